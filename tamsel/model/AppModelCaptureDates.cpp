// Capture dates: read in the background once per item, only while a step needs them.
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

#include "NameMill/Renamer.h"
#include "model/AppModel.h"

using NameMill::Uuid;
using CaptureDates = std::map<Uuid, NameMill::Date>;

namespace {

// What the background task gets: its own copy, so it never touches the model.
struct PendingLookup {
    Uuid id;
    std::filesystem::path url;
    bool isDirectory = false;
};

CaptureDates readCaptureDates(const std::vector<PendingLookup>& pending) {
    CaptureDates found;
    for (const auto& entry : pending) {
        if (entry.isDirectory) continue;
        if (const auto date = NameMill::Renamer::captureDate(entry.url)) found.emplace(entry.id, *date);
    }
    return found;
}

}  // namespace

void AppModel::loadCaptureDatesIfNeeded() {
    if (loadingCaptureDates_) return;
    if (std::ranges::none_of(steps_, &NameMill::RenameStep::needsCaptureDate)) return;

    std::vector<PendingLookup> pending;
    std::set<Uuid> lookedUp;
    for (const auto& item : list_->items) {
        if (item.capturedLoaded) continue;
        pending.push_back({item.id, item.url, item.isDirectory});
        lookedUp.insert(item.id);
    }
    if (pending.empty()) return;

    setLoadingCaptureDates(true);
    auto* watcher = new QFutureWatcher<CaptureDates>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, lookedUp = std::move(lookedUp)] {
        applyCaptureDates(lookedUp, watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run([pending = std::move(pending)] { return readCaptureDates(pending); }));
}

void AppModel::applyCaptureDates(const std::set<Uuid>& lookedUp, const CaptureDates& found) {
    // The list as it is now: items removed meanwhile stay removed, items added meanwhile stay pending.
    auto items = list_->items;
    for (auto& item : items) {
        if (!lookedUp.contains(item.id)) continue;
        const auto date = found.find(item.id);
        item.captured = date == found.end() ? NameMill::OptionalDate{} : NameMill::OptionalDate{date->second};
        item.capturedLoaded = true;
    }
    // Cleared first, so the refresh of the assignment can start the lookup of newer items.
    setLoadingCaptureDates(false);
    setItems(std::move(items));
}

// Capture dates: read in the background once per item, only while a step needs them.
#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <atomic>

#include "NameMill/Renamer.h"
#include "model/AppModel.h"

using NameMill::Uuid;

// The lookup in progress, shared with its background task.
struct AppModel::CaptureLookup {
    std::atomic<bool> stop{false};
    std::atomic<std::size_t> done{0};  // files read so far
    std::size_t total = 0;             // files to read
    // The model's count of renamings and undos when the lookup started.
    std::uint64_t diskChanges = 0;
};

namespace {

// Often enough for a count that moves smoothly, rarely enough to cost nothing.
constexpr int pollMilliseconds = 100;

// What the background task gets: its own copy, so it never touches the model.
struct PendingLookup {
    Uuid id;
    std::string url;
    bool isDirectory = false;
};

struct LookupResult {
    std::set<Uuid> lookedUp;
    std::map<Uuid, NameMill::Date> found;
};

// Stops between two files when asked to; what was not read stays pending.
LookupResult readCaptureDates(const std::vector<PendingLookup>& pending, const std::atomic<bool>& stop,
                              std::atomic<std::size_t>& done) {
    LookupResult result;
    for (const auto& entry : pending) {
        if (stop) break;
        ++done;
        if (!entry.isDirectory)
            if (const auto date = NameMill::Renamer::captureDate(entry.url)) result.found.emplace(entry.id, *date);
        result.lookedUp.insert(entry.id);
    }
    return result;
}

}  // namespace

bool AppModel::awaitsCaptureDate(const FileItem& item) const {
    return !item.capturedLoaded && !item.isDirectory &&
           std::ranges::any_of(steps_, &NameMill::RenameStep::needsCaptureDate);
}

void AppModel::loadCaptureDatesIfNeeded() {
    // Files may move while work runs: the lookup starts once it has ended.
    if (loadingCaptureDates_ || lookupsEnded_ || work_) return;
    if (std::ranges::none_of(steps_, &NameMill::RenameStep::needsCaptureDate)) return;

    std::vector<PendingLookup> pending;
    for (const auto& item : list_->items)
        if (!item.capturedLoaded) pending.push_back({item.id, item.url, item.isDirectory});
    if (pending.empty()) return;

    auto lookup = std::make_shared<CaptureLookup>();
    lookup->diskChanges = diskChanges_;
    lookup->total = pending.size();
    lookup_ = lookup;
    setLoadingCaptureDates(true);
    auto* watcher = new QFutureWatcher<LookupResult>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, lookup] {
        const auto result = watcher->result();
        applyCaptureDates(*lookup, result.lookedUp, result.found);
        watcher->deleteLater();
    });
    auto* poll = new QTimer(watcher);
    connect(poll, &QTimer::timeout, this, &AppModel::captureDatesReadChanged);
    poll->start(pollMilliseconds);
    watcher->setFuture(QtConcurrent::run(
        [pending = std::move(pending), lookup] { return readCaptureDates(pending, lookup->stop, lookup->done); }));
}

std::pair<std::size_t, std::size_t> AppModel::captureDatesRead() const {
    if (!lookup_) return {0, 0};
    return {lookup_->done, lookup_->total};
}

void AppModel::applyCaptureDates(const CaptureLookup& lookup, const std::set<Uuid>& lookedUp,
                                 const std::map<Uuid, NameMill::Date>& found) {
    lookup_.reset();
    // Files were moved while they were read: a date may belong to another file. All stay pending.
    if (lookup.diskChanges != diskChanges_) {
        setLoadingCaptureDates(false);
        refresh();
        return;
    }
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

void AppModel::noteDiskChange() {
    ++diskChanges_;
    if (lookup_) lookup_->stop = true;
}

void AppModel::endBackgroundWork() {
    lookupsEnded_ = true;
    if (lookup_) lookup_->stop = true;
    // Renamings and undos run to their end, which the process waits for.
    if (work_ && work_->kind == WorkKind::adding) cancelWork();
}

// The preview rows: computed at once for short lists, off the main thread for long ones.
#include <QCoreApplication>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

#include "model/AppModel.h"

std::shared_ptr<const AppModel::ItemList> AppModel::makeList(std::vector<FileItem> items) {
    auto list = std::make_shared<ItemList>();
    list->entries.reserve(items.size());
    for (const auto& item : items)
        list->entries.push_back({item.url, item.isDirectory, item.created, item.modified, item.captured});
    list->items = std::move(items);
    return list;
}

AppModel::ComputedRows AppModel::rowsOf(const std::shared_ptr<const ItemList>& list, NameMill::Preview preview) {
    ComputedRows computed;
    computed.list = list;
    // Rows hold the item list itself, through its items.
    const std::shared_ptr<const std::vector<FileItem>> items(list, &list->items);
    computed.rows.reserve(items->size());
    for (std::size_t i = 0; i < items->size(); ++i)
        computed.rows.emplace_back(items, i, std::move(preview.newNames[i]), preview.problems[i]);
    computed.changedCount = static_cast<int>(preview.changed.size());
    computed.problemCount =
        static_cast<int>(std::ranges::count_if(preview.problems, [](const auto& p) { return p.has_value(); }));
    computed.stoppedSteps = std::move(preview.stoppedSteps);
    return computed;
}

AppModel::ComputedRows AppModel::computeRows(const std::shared_ptr<const ItemList>& list,
                                             const std::vector<NameMill::RenameStep>& steps,
                                             const std::atomic<bool>* stop) {
    return rowsOf(list, NameMill::computePreview(list->entries, steps, /*checkDisk=*/true, nullptr, stop));
}

void AppModel::showRows(ComputedRows computed) {
    setRefreshing(false);
    changedCount_ = computed.changedCount;
    problemCount_ = computed.problemCount;
    rowsKeptIds_ = computed.list == rowsList_;
    // Set while the old rows, which hold the old list too, are still there: they free it elsewhere.
    rowsList_ = std::move(computed.list);
    setRows(std::move(computed.rows));
    if (store(stoppedSteps_, std::move(computed.stoppedSteps))) emit stoppedStepsChanged();
    loadCaptureDatesIfNeeded();
}

void AppModel::supersedeRefresh() {
    ++refreshRequest_;
    if (refreshStop_) *refreshStop_ = true;
}

void AppModel::refresh() {
    supersedeRefresh();
    if (list_->items.size() < backgroundRefreshFrom_) {
        showRows(computeRows(list_, steps_));
        return;
    }
    setRefreshing(true);
    // One computation at a time: a newer request starts when the running one ends.
    if (!refreshWatcher_) startRefresh();
}

void AppModel::startRefresh() {
    auto* watcher = new QFutureWatcher<ComputedRows>(this);
    refreshWatcher_ = watcher;
    auto stop = std::make_shared<std::atomic<bool>>(false);
    refreshStop_ = stop;
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, request = refreshRequest_] {
        auto computed = watcher->future().takeResult();
        watcher->deleteLater();
        refreshWatcher_ = nullptr;
        if (request == refreshRequest_) {
            showRows(std::move(computed));
            return;
        }
        if (refreshing_) startRefresh();
    });
    watcher->setFuture(QtConcurrent::run(&refreshThread_, [list = list_, steps = steps_, stop]() -> ComputedRows {
        try {
            return computeRows(list, steps, stop.get());
        } catch (const NameMill::PreviewStopped&) {
            return {};  // superseded: dropped when it arrives
        }
    }));
}

void AppModel::waitForRefresh() {
    // Earlier rows are freed on the refresh thread, and a computation waits there behind that:
    // whatever this thread goes on to do (a wait for the future alone takes the computation over
    // into this thread) would otherwise contend with the freeing for the heap, and for a hundred
    // thousand rows both take several times as long.
    for (;;) {
        refreshThread_.waitForDone();
        auto* const watcher = refreshWatcher_;
        if (!watcher) return;
        watcher->waitForFinished();
        // The rows arrive as an event to the watcher: deliver it now.
        QCoreApplication::sendPostedEvents(watcher);
    }
}

void AppModel::setBackgroundRefreshFrom(std::size_t count) {
    backgroundRefreshFrom_ = count;
}

void AppModel::setRefreshing(bool refreshing) {
    if (store(refreshing_, refreshing)) emit refreshingChanged();
}

// Long work off the main thread: one job at a time, its progress polled, its result applied on
// the main thread when it has ended.
#include <QCoreApplication>
#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include "model/AppModel.h"

namespace {

// Often enough for a progress bar that moves smoothly, rarely enough to cost nothing.
constexpr int pollMilliseconds = 100;

}  // namespace

AppModel::~AppModel() {
    endBackgroundWork();
    // The job works on copies, but on the files of whoever made this model: let it end first.
    if (workWatcher_) workWatcher_->waitForFinished();
    if (refreshWatcher_) refreshWatcher_->waitForFinished();
}

void AppModel::startWork(WorkKind kind, std::function<WorkFinish(NameMill::MoveProgress&)> job) {
    auto progress = std::make_shared<NameMill::MoveProgress>();
    workProgress_ = progress;
    setWork(WorkState{kind, 0, 0});

    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [this, poll, progress] {
        if (work_) setWork(WorkState{work_->kind, progress->done, progress->total});
    });
    poll->start(pollMilliseconds);

    workWatcher_ = new QFutureWatcher<WorkFinish>(this);
    // The progress outlives the hand-back, which may still look at it.
    connect(workWatcher_, &QFutureWatcherBase::finished, this, [this, poll, progress] {
        const auto finish = workWatcher_->future().takeResult();
        workWatcher_->deleteLater();
        workWatcher_ = nullptr;
        poll->deleteLater();
        workProgress_.reset();
        setWork(std::nullopt);
        finish();
        loadCaptureDatesIfNeeded();
    });
    workWatcher_->setFuture(QtConcurrent::run([this, job = std::move(job), progress]() -> WorkFinish {
        // Jobs report their own failures; anything else (memory ran out) still ends the work.
        try {
            return job(*progress);
        } catch (const std::exception& error) {
            return [this, message = QString::fromStdString(error.what())] { setErrorMessage(message); };
        }
    }));
}

void AppModel::cancelWork() {
    if (workProgress_) workProgress_->stopRequested = true;
}

void AppModel::waitForWork() {
    auto* const watcher = workWatcher_;
    if (!watcher) return;
    watcher->waitForFinished();
    // The hand-back arrives as an event to the watcher: deliver it now.
    QCoreApplication::sendPostedEvents(watcher);
}

void AppModel::setWork(std::optional<WorkState> work) {
    if (store(work_, work)) emit workChanged();
}

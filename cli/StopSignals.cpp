#include "StopSignals.h"

#include <atomic>

namespace {

constexpr int stopping[3] = {SIGINT, SIGTERM, SIGHUP};

// Lock-free, so setting it is safe in a signal handler.
std::atomic<std::atomic<bool>*> stopFlag{nullptr};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<std::atomic<bool>*>::is_always_lock_free);

void requestStop(int) {
    if (auto* flag = stopFlag.load()) flag->store(true);
}

}  // namespace

StopSignals::StopSignals(NameMill::MoveProgress& progress) {
    stopFlag = &progress.stopRequested;
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls resume: nothing between the moves should fail because of the signal.
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i) sigaction(stopping[i], &action, &previous_[i]);
}

StopSignals::~StopSignals() {
    for (int i = 0; i < 3; ++i) sigaction(stopping[i], &previous_[i], nullptr);
    stopFlag = nullptr;
}

#pragma once

#include <csignal>

#include "NameMill/MoveProgress.h"

// While it lives, SIGINT, SIGTERM and SIGHUP do not end the process but ask `progress` to stop:
// a renaming then rolls back at its next move, an undo stops there. Further signals during the
// rollback change nothing, so a second Ctrl-C never cuts it short. The previous handlers come back
// at the end. One at a time per process.
class StopSignals {
public:
    explicit StopSignals(NameMill::MoveProgress& progress);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction previous_[3];
};

#pragma once

#include <condition_variable>
#include <iosfwd>
#include <mutex>
#include <thread>

#include "Arguments.h"
#include "CliContext.h"
#include "NameMill/MoveProgress.h"
#include "shared/WorkState.h"

// One line on the error stream that counts the moves of a renaming, an undo or a recovery
// ("Renaming: 1,200 of 5,000"), rewritten in place from about half a second on and erased when
// the work has ended. Only where the error stream is a terminal, and neither --json nor --quiet
// was given. Must end before anything else is written to the error stream.
class ProgressLine {
public:
    ProgressLine(const CliContext& context, const Arguments& arguments, WorkKind kind,
                 const NameMill::MoveProgress& progress);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Whether a line is shown for these arguments.
    static bool shown(const CliContext& context, const Arguments& arguments);

private:
    void run(std::ostream& err, WorkKind kind, const NameMill::MoveProgress& progress);

    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread thread_;
};

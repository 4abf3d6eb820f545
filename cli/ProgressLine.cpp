/*
 * Shows the progress from a thread of its own while the caller's thread does the work. The
 * destructor sets done_, wakes the thread and joins it, so the line is erased before the
 * destructor returns. The thread uses the error stream and `progress` by reference, so both must
 * outlive this object.
 */
#include "ProgressLine.h"

#include <chrono>
#include <ostream>

#include "shared/CountTexts.h"

namespace {

constexpr std::chrono::milliseconds firstAfter{500};
constexpr std::chrono::milliseconds every{100};
// Back to the start of the line, and the rest of it cleared.
constexpr const char* rewrite = "\r\x1b[K";

}  // namespace

bool ProgressLine::shown(const CliContext& context, const Arguments& arguments) {
    return context.services.errIsTerminal && !arguments.json && !arguments.quiet;
}

ProgressLine::ProgressLine(const CliContext& context, const Arguments& arguments, WorkKind kind,
                           const NameMill::MoveProgress& progress) {
    if (shown(context, arguments))
        thread_ = std::thread([this, &err = context.err, kind, &progress] { run(err, kind, progress); });
}

ProgressLine::~ProgressLine() {
    if (!thread_.joinable()) return;
    {
        // Without the lock, the change could fall between run()'s check of done_ and its wait, and
        // the wake-up would be lost until the next timeout.
        const std::lock_guard lock(mutex_);
        done_ = true;
    }
    ended_.notify_one();
    thread_.join();
}

void ProgressLine::run(std::ostream& err, WorkKind kind, const NameMill::MoveProgress& progress) {
    std::unique_lock lock(mutex_);
    // Work that ends within the first 500 ms writes nothing, so there is nothing to erase.
    if (ended_.wait_for(lock, firstAfter, [this] { return done_; })) return;
    do {
        err << rewrite << CountTexts::progress(kind, progress.done, progress.total) << std::flush;
    } while (!ended_.wait_for(lock, every, [this] { return done_; }));
    err << rewrite << std::flush;
}

/*
 * Forks a child to do the work and turns its exit code into a ChildEnd. The child wraps
 * FailingMover in a mover that checks the call count before passing a move on, while the parent
 * waits.
 */
#include "CrashingRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include "FailingMover.h"

namespace {

constexpr int finishedCode = 0;
constexpr int crashedCode = 70;
constexpr int threwCode = 71;

}  // namespace

ChildEnd crashingRun(int crashAt, const std::function<void(const NameMill::Renamer::Mover&)>& work,
                     std::set<int> failingCalls) {
    const pid_t child = ::fork();
    if (child == 0) {
        const FailingMover failing(std::move(failingCalls));
        const NameMill::Renamer::Mover crashing = [&](const std::filesystem::path& from,
                                                      const std::filesystem::path& to) {
            // With crashAt 3, two calls have been counted when the third arrives, so the child
            // ends before that move touches the disk.
            if (failing.calls() + 1 == crashAt) ::_exit(crashedCode);
            failing(from, to);
        };
        int code = finishedCode;
        try {
            work(crashing);
        } catch (...) {
            code = threwCode;
        }
        ::_exit(code);
    }
    int status = 0;
    // A failed fork, a failed wait and a child killed by a signal are all reported as threw.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return ChildEnd::threw;
    switch (WEXITSTATUS(status)) {
        case finishedCode:
            return ChildEnd::finished;
        case crashedCode:
            return ChildEnd::crashed;
        default:
            return ChildEnd::threw;
    }
}

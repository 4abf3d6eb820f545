#pragma once

// The exit codes of tamsel-cli.
namespace ExitCode {

constexpr int done = 0;
constexpr int problemsFound = 1;      // preview found problems, or rename refused because of them
constexpr int usageError = 2;         // bad argument or input; the message names it
constexpr int renameRolledBack = 3;   // renaming failed, everything was moved back
constexpr int renameNotRestored = 4;  // renaming failed, some items could not be moved back
constexpr int undoStopped = 5;        // the journal keeps the moves still to undo

}  // namespace ExitCode

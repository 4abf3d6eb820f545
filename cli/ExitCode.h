#pragma once

// The exit codes of tamsel-cli.
namespace ExitCode {

constexpr int done = 0;
constexpr int problemsFound = 1;      // preview found problems, or rename refused because of them
constexpr int usageError = 2;         // bad argument or input; the message names it
constexpr int renameRolledBack = 3;   // renaming failed or was stopped, everything was moved back
constexpr int renameNotRestored = 4;  // renaming failed, or recover found, items that could not be moved back
constexpr int undoStopped = 5;        // the journal keeps the moves still to undo
constexpr int nothingToUndo = 6;      // the journal holds no moves, or they were undone already
constexpr int journalNotWritten = 7;  // renamed, but --journal FILE could not be written

}  // namespace ExitCode

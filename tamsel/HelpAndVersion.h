#pragma once

// Answers `--help` and `--version` on standard output before any window or display is needed.
// Returns true when it printed one of them and the program should end with exit code 0.
bool printHelpOrVersion(int argc, char** argv);

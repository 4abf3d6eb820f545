#pragma once

#include <iosfwd>

// Runs one tamsel-cli invocation with the given streams; returns the process exit code.
int runCli(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err);

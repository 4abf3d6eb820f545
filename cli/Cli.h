#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "CliContext.h"

// Runs one tamsel-cli invocation with the given streams; returns the process exit code.
// Reads the application's settings from the user's preferences store.
int runCli(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err);

// The same with the arguments after the program name and the services given (tests pass their own).
int runCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
           const CliServices& services);

#pragma once

#include "Arguments.h"
#include "CliContext.h"

// The commands of tamsel-cli; each returns the exit code and throws UsageError for bad input.
int runPreview(const Arguments& arguments, CliContext& context);
int runRename(const Arguments& arguments, CliContext& context);
int runUndo(const Arguments& arguments, CliContext& context);
int runPresets(const Arguments& arguments, CliContext& context);
int runRecover(const Arguments& arguments, CliContext& context);

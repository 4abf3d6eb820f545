#pragma once

#include <vector>

#include "Arguments.h"
#include "CliContext.h"
#include "NameMill/RenameStep.h"

// The steps an invocation applies: a steps file (a list of stored steps, or one stored preset), a
// saved preset by name, or else the steps the window remembers — falling back, like the window, to
// one new replace step. Never empty; throws UsageError for a file or preset that yields no step.
std::vector<NameMill::RenameStep> loadSteps(const Arguments& arguments, CliContext& context);

#pragma once

#include <string>

#include "NameMill/NameProblem.h"

// The text shown for a problem, in the interface language.
std::string problemText(NameMill::NameProblem problem);

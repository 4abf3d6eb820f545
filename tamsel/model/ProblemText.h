#pragma once

#include <QString>

#include "NameMill/NameProblem.h"

// The text shown for a problem, in the interface language.
QString problemText(NameMill::NameProblem problem);

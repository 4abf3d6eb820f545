#pragma once

#include <cstddef>
#include <string>

#include "shared/WorkState.h"

// Texts built from counts, shared by the window and the command line so both say the same.
namespace CountTexts {

// "3 items · 2 will be renamed · 1 problem – fix it before renaming", or the empty-list text.
std::string status(std::size_t itemCount, std::size_t changedCount, std::size_t problemCount);
// "1 item renamed" or "12 items renamed".
std::string renamedCount(std::size_t count);

// "Renaming: 1,200 of 5,000", and for the other kinds of long work alike; "Listing folders …"
// while adding does not know its total yet.
std::string progress(WorkKind kind, std::size_t done, std::size_t total);
// "Reading capture dates: 1,200 of 5,000".
std::string captureDateProgress(std::size_t done, std::size_t total);

}  // namespace CountTexts

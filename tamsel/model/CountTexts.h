#pragma once

#include <QString>
#include <cstddef>

// Texts built from counts, shared by the window and the command line so both say the same.
namespace CountTexts {

// "3 items · 2 will be renamed · 1 problem – fix it before renaming", or the empty-list text.
QString status(std::size_t itemCount, std::size_t changedCount, std::size_t problemCount);
// "1 item renamed" or "12 items renamed".
QString renamedCount(std::size_t count);

}  // namespace CountTexts

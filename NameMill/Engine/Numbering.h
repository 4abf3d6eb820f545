#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "NameMill/RenameStep.h"

namespace NameMill {

// The running number of the file at `position` for a number or pattern step.
std::int64_t numberAt(std::int64_t position, const RenameStep& step);

// A number written like printf("%0*lld") with the digit count clamped to 1...12, appended to `out`.
void appendPadded(std::int64_t number, std::int64_t digits, std::string& out);

// A number or date put before, after or instead of the stem, as the step's place and separator say.
void placed(std::string_view stem, std::string_view value, const RenameStep& step, std::string& out);

}  // namespace NameMill

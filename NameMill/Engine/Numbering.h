#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "NameMill/RenameStep.h"

namespace NameMill {

// The running number of the file at `position` for a number or pattern step.
std::int64_t numberAt(std::int64_t position, const RenameStep& step);

// A number or date put before, after or instead of the stem, as the step's place and separator say.
std::string placed(std::string_view stem, std::string_view value, const RenameStep& step);

}  // namespace NameMill

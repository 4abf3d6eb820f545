#pragma once

#include <string>
#include <string_view>

namespace NameMill {

bool isValidUtf8(std::string_view bytes);

// The text with every byte of an invalid sequence shown as \xHH, for error messages.
std::string escapedUtf8(std::string_view bytes);

}  // namespace NameMill

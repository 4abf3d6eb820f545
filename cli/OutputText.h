#pragma once

#include <string>
#include <string_view>

// Appending text to an output buffer, so that large outputs are built in one string and written
// at once, with no allocation per item beyond the buffer's growth.
namespace OutputText {

// `text` as a JSON string literal. The text is valid UTF-8 (paths are checked on input).
void appendJsonString(std::string& out, std::string_view text);

// `text` for one line of a terminal: control characters (a line break in a file name) as \xHH.
void appendShown(std::string& out, std::string_view text);

}  // namespace OutputText

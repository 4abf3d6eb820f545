#pragma once

#include <string>
#include <string_view>

#include "UnicodeText.h"

namespace NameMill::TextSteps {

// Title case as ICU's toTitle gives it with a root word-break iterator: the first letter, digit or
// symbol of each word in title case, the rest of the word in lower case. Names of ASCII and common
// Latin letters are done without ICU's break iterator, which is several times slower, with the
// same result.
void title(std::string_view text, Unicode::TextBreaks& breaks, std::string& out);

}  // namespace NameMill::TextSteps

#pragma once

#include <string>
#include <string_view>

#include "NameMill/RenameStep.h"

namespace NameMill::TextSteps {

// The clean-up step: transliteration, special characters, white space, trimming and spaces, in
// this order and each as the step asks. Writes to `out`, which must not overlap `stem`.
void clean(std::string_view stem, const RenameStep& step, std::string& out);

}  // namespace NameMill::TextSteps

#pragma once

#include <string>
#include <string_view>

#include "NameMill/RenameStep.h"
#include "UnicodeText.h"

// The steps that work on the text of a name alone. The pipeline passes its own break iterators so
// that one engine call creates them only once, and its own output buffers so that their memory is
// reused from file to file. `out` never overlaps the input.
namespace NameMill::TextSteps {

void insert(std::string_view text, std::string_view stem, const RenameStep& step, Unicode::TextBreaks& breaks,
            std::string& out);
void remove(std::string_view stem, const RenameStep& step, Unicode::TextBreaks& breaks, std::string& out);
void changeCase(std::string_view stem, CaseStyle style, Unicode::TextBreaks& breaks, std::string& out);
// `newExtension` without the dots and spaces around it.
std::string strippedExtension(std::string_view newExtension);
std::string changeExtension(std::string_view ext, const RenameStep& step, std::string_view strippedNewExtension);

}  // namespace NameMill::TextSteps

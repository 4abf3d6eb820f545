#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "DateRenderer.h"
#include "NameMill/FileFacts.h"
#include "NameMill/Placeholder.h"
#include "NameMill/RenameStep.h"

namespace NameMill {

// The new stem from a pattern whose placeholders were recognised beforehand (once per call).
// `stem` is the file's current stem; folder and dates come from `file`. `scratch` is a buffer the
// caller keeps for reuse.
void fillPattern(std::string_view pattern, const std::vector<PlaceholderMatch>& matches, std::string_view stem,
                 const FileFacts& file, const RenameStep& step, std::int64_t position, DateRenderer& dates,
                 std::string& scratch, std::string& out);

}  // namespace NameMill

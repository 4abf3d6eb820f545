#pragma once

#include <cstddef>
#include <set>
#include <string_view>
#include <vector>

namespace NameMill::Renamer {

// occupied() over the sources' path texts and the new names, one pair per planned rename, for
// callers that would otherwise build a path object per item only to ask this.
std::set<std::size_t> occupied(const std::vector<std::string_view>& sources,
                               const std::vector<std::string_view>& newNames);

}  // namespace NameMill::Renamer

#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "NameMill/RawValues.h"

namespace NameMill {

// A placeholder of a name pattern, written as one of its words in braces: "{name}", "{nummer}".
enum class Placeholder { name, number, date, folder };

template <>
struct RawValues<Placeholder> {
    static constexpr std::array<std::pair<Placeholder, std::string_view>, 4> table{{{Placeholder::name, "name"},
                                                                                    {Placeholder::number, "number"},
                                                                                    {Placeholder::date, "date"},
                                                                                    {Placeholder::folder, "folder"}}};
};

// The words of a placeholder, German first where there is one.
const std::vector<std::string_view>& words(Placeholder placeholder);

// The placeholder that has `word` (compared in lower case) as one of its words.
std::optional<Placeholder> placeholderForWord(std::string_view word);

// One recognised placeholder in a pattern: its byte range including the braces.
struct PlaceholderMatch {
    Placeholder placeholder;
    std::size_t begin = 0;
    std::size_t end = 0;
    bool operator==(const PlaceholderMatch&) const = default;
};

// The placeholders of a pattern, left to right, matched by the shared expression \{([A-Za-z]+)\};
// words in braces that belong to no placeholder are left out.
std::vector<PlaceholderMatch> placeholderMatches(std::string_view pattern);

}  // namespace NameMill

#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace NameMill {

// Each enumeration that is stored or shown by its case name specialises this with a table of
// (case, raw value) pairs in declaration order. The table is also the list of all cases.
template <typename E>
struct RawValues;

template <typename E>
constexpr std::string_view toString(E value) {
    for (const auto& [candidate, name] : RawValues<E>::table)
        if (candidate == value) return name;
    return {};
}

template <typename E>
constexpr std::optional<E> fromString(std::string_view raw) {
    for (const auto& [candidate, name] : RawValues<E>::table)
        if (name == raw) return candidate;
    return std::nullopt;
}

template <typename E>
constexpr auto allCases() {
    constexpr auto& table = RawValues<E>::table;
    std::array<E, table.size()> cases{};
    for (std::size_t i = 0; i < table.size(); ++i) cases[i] = table[i].first;
    return cases;
}

}  // namespace NameMill

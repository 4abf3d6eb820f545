#pragma once

#include <array>
#include <cstddef>
#include <type_traits>

namespace NameMill {

// Calls visit(i, ahead(i)) for every i < count, in order, with each ahead(i) made `distance` visits
// earlier; ahead is called once for each i, in order, so it may walk a sequence of its own.
// Lookups in tables larger than the cache hash their keys in `ahead` and fetch their places there,
// so that memory answers while earlier lookups settle instead of each waiting alone.
template <std::size_t distance, typename Ahead, typename Visit>
void forEachAhead(std::size_t count, const Ahead& ahead, const Visit& visit) {
    std::array<std::invoke_result_t<Ahead, std::size_t>, distance> made{};
    for (std::size_t i = 0; i < distance && i < count; ++i) made[i] = ahead(i);
    for (std::size_t i = 0; i < count; ++i) {
        const auto now = made[i % distance];
        if (i + distance < count) made[i % distance] = ahead(i + distance);
        visit(i, now);
    }
}

}  // namespace NameMill

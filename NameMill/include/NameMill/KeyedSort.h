#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace NameMill {

// A (sort key, text) pair, as NaturalOrder::sortKey() gives keys for many texts.
using Keyed = std::pair<std::string, std::string>;

// The texts of `keyed` in the order std::sort gives the pairs (by key bytes, then by text), at a
// cost linear in the key bytes that tell the keys apart: the keys of a million names like
// IMG_000123.jpg share long prefixes, which every comparison of a comparison sort goes through again.
std::vector<std::string> textsInKeyOrder(std::vector<Keyed> keyed);

// The positions of `keyed` in that order, at the same cost; equal pairs in any order.
std::vector<std::size_t> positionsInKeyOrder(const std::vector<Keyed>& keyed);

}  // namespace NameMill

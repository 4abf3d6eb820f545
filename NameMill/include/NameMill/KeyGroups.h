#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "NameMill/LookAhead.h"

namespace NameMill {

// A fast hash of a byte string, eight bytes at a time. With `ignoringCase` every byte counts with
// its 0x20 bit set, which makes A and a (and a few punctuation pairs) hash alike.
inline std::uint64_t hashBytes(std::string_view bytes, std::uint64_t seed, bool ignoringCase) {
    const std::uint64_t caseBits = ignoringCase ? 0x2020202020202020ull : 0;
    const auto mix = [](std::uint64_t hash, std::uint64_t chunk) {
        hash = (hash ^ chunk) * 0xBF58476D1CE4E5B9ull;
        return hash ^ (hash >> 31);
    };
    std::uint64_t hash = mix(0x9E3779B97F4A7C15ull, seed);
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, bytes.data() + i, 8);
        hash = mix(hash, chunk | caseBits);
    }
    std::uint64_t tail = bytes.size();
    for (; i < bytes.size(); ++i) tail = (tail << 8) | (static_cast<unsigned char>(bytes[i]) | (caseBits & 0xFF));
    return mix(hash, tail);
}

// The group of every key: equal keys share a group, groups are numbered from 0 in the order of
// their first key. Open addressing over a table at most half full keeps this linear in the
// number of keys, however many there are. A place holds a key's position and the high half of
// its hash, so that a probe mostly settles on the place alone: in a long list every visit to a key
// elsewhere in memory is a cache miss. Keys are hashed a few ahead of their probe, and their
// places fetched meanwhile: in a table larger than the cache each probe would otherwise wait on
// memory alone.
template <typename Key, typename Hash, typename Equal>
std::vector<std::uint32_t> keyGroups(const std::vector<Key>& keys, Hash hash, Equal equal, std::uint32_t& groupCount) {
    struct Place {
        std::uint32_t position;
        std::uint32_t tag;
    };
    struct Ahead {
        bool likePrevious;  // equal keys often follow each other (the files of one folder): those skip the table
        std::uint64_t hashed;
    };
    constexpr std::uint32_t free = UINT32_MAX;
    constexpr std::size_t distance = 16;
    // Twice the keys rather than the next power of two: the table is memory touched afresh.
    const std::size_t size = keys.size() * 2 + 1;
    // The low half of the hash scaled to the table, the high half kept as the tag.
    const auto startOf = [size](std::uint64_t hashed) {
        return static_cast<std::size_t>(((hashed & UINT32_MAX) * size) >> 32);
    };
    std::vector<Place> places(size, Place{free, 0});
    std::vector<std::uint32_t> groups(keys.size());
    groupCount = 0;
    const auto lookAhead = [&](std::size_t i) {
        Ahead next{i > 0 && equal(keys[i - 1], keys[i]), 0};
        if (next.likePrevious) return next;
        next.hashed = hash(keys[i]);
        __builtin_prefetch(&places[startOf(next.hashed)]);
        return next;
    };
    forEachAhead<distance>(keys.size(), lookAhead, [&](std::size_t i, const Ahead& now) {
        if (now.likePrevious) {
            groups[i] = groups[i - 1];
            return;
        }
        const auto tag = static_cast<std::uint32_t>(now.hashed >> 32);
        std::size_t place = startOf(now.hashed);
        while (places[place].position != free &&
               !(places[place].tag == tag && equal(keys[places[place].position], keys[i])))
            if (++place == size) place = 0;
        if (places[place].position == free) {
            places[place] = {static_cast<std::uint32_t>(i), tag};
            groups[i] = groupCount++;
        } else {
            groups[i] = groups[places[place].position];
        }
    });
    return groups;
}

}  // namespace NameMill

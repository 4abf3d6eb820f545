#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "NameMill/LookAhead.h"

namespace NameMill::Renamer {

// Names that a case-insensitive or normalising file system may treat as the same get the same
// key. Keys may match more often than the file system does, also by hash collision; that only
// costs an extra test.
std::uint64_t matchKey(std::string_view name);

// The match keys of every name of a folder, as a set with one place per lookup: a binary search
// through a million sorted keys would miss the cache at nearly every step. A place holds the high
// half of a key, the low half chooses where it goes: half the table of whole keys, which a million
// lookups at random places feel, for a false match in about one lookup of four billion per name.
class MatchKeys {
public:
    void add(std::uint64_t key) { keys_.push_back(key); }
    // Makes the added keys searchable; call once, after the last add().
    void index();
    // Keys whose high halves differ only in their lowest bit count as one: that only costs an
    // extra test.
    bool contains(std::uint64_t key) const;
    // Calls found(j) for every j < count whose key keyOf(j) contains() finds. Keys are made a few
    // ahead of their lookup, and their places fetched meanwhile: in a table larger than the cache
    // each lookup would otherwise wait on memory alone.
    template <typename KeyOf, typename Found>
    void forEachContained(std::size_t count, const KeyOf& keyOf, const Found& found) const {
        const auto lookAhead = [&](std::size_t j) {
            const std::uint64_t key = keyOf(j);
            __builtin_prefetch(&table_[key & (table_.size() - 1)]);
            return key;
        };
        forEachAhead<16>(count, lookAhead, [&](std::size_t j, std::uint64_t key) {
            if (contains(key)) found(j);
        });
    }

private:
    static std::uint32_t stored(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32) | 1; }  // 0: free

    std::vector<std::uint64_t> keys_;
    std::vector<std::uint32_t> table_;
};

}  // namespace NameMill::Renamer

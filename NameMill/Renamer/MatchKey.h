#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace NameMill::Renamer {

// Names that a case-insensitive or normalising file system may treat as the same get the same
// key. Keys may match more often than the file system does, also by hash collision; that only
// costs an extra test.
std::uint64_t matchKey(std::string_view name);

// The match keys of every name of a folder, as a set with one place per lookup: a binary search
// through a million sorted keys would miss the cache at nearly every step.
class MatchKeys {
public:
    void add(std::uint64_t key) { keys_.push_back(key | 1); }  // 0 marks a free place
    // Makes the added keys searchable; call once, after the last add().
    void index();
    // Keys that differ only in their lowest bit count as one: that only costs an extra test.
    bool contains(std::uint64_t key) const;

private:
    std::vector<std::uint64_t> keys_;
    std::vector<std::uint64_t> table_;
};

}  // namespace NameMill::Renamer

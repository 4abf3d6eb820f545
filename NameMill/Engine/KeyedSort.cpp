#include "NameMill/KeyedSort.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace NameMill {

namespace {

// An entry and a copy of a few of its key's bytes, from the byte `base` the sort has reached: the
// passes over a million entries read these in order instead of each key wherever it lies.
struct Slot {
    static constexpr std::size_t width = 12;
    const Keyed* entry;
    std::uint32_t keySize;
    std::array<unsigned char, width> window;

    void load(std::size_t base) {
        window.fill(0);
        if (base < keySize) std::ranges::copy(std::string_view(entry->first).substr(base, width), window.begin());
    }

    // Byte `depth` of the key plus one; 0 where the key has ended, which orders first.
    unsigned bucket(std::size_t depth, std::size_t base) const {
        return depth < keySize ? window[depth - base] + 1u : 0u;
    }
};

using Slots = std::span<Slot>;

// Below this many entries a comparison sort beats another pass over all 257 buckets.
constexpr std::size_t smallBucket = 32;
// Buckets within buckets deeper than this (keys that part one at a time over long runs of bytes)
// are left to a comparison sort, which bounds the stack the recursion takes.
constexpr int deepestLevel = 64;

// For entries whose keys agree on their first `depth` bytes.
bool orderedBefore(const Slot& a, const Slot& b, std::size_t depth, std::size_t base) {
    for (; depth < base + Slot::width; ++depth) {
        const unsigned byA = a.bucket(depth, base);
        const unsigned byB = b.bucket(depth, base);
        if (byA != byB) return byA < byB;
        if (byA == 0) return a.entry->second < b.entry->second;
    }
    const int byKey =
        std::string_view(a.entry->first).substr(depth).compare(std::string_view(b.entry->first).substr(depth));
    return byKey != 0 ? byKey < 0 : a.entry->second < b.entry->second;
}

// Insertion for small buckets, for which it is quickest; std::sort for the rest.
void comparisonSort(Slots slots, std::size_t depth, std::size_t base) {
    const auto before = [&](const Slot& a, const Slot& b) { return orderedBefore(a, b, depth, base); };
    if (slots.size() >= smallBucket) {
        std::sort(slots.begin(), slots.end(), before);
        return;
    }
    for (std::size_t i = 1; i < slots.size(); ++i) {
        const Slot slot = slots[i];
        std::size_t j = i;
        for (; j > 0 && before(slot, slots[j - 1]); --j) slots[j] = slots[j - 1];
        slots[j] = slot;
    }
}

// Most significant byte first; `scratch` is as long as `slots`, whose windows start at `base`.
void radixSort(Slots slots, Slots scratch, std::size_t depth, std::size_t base, int level) {
    while (slots.size() >= smallBucket && level < deepestLevel) {
        if (depth == base + Slot::width) {
            base = depth;
            for (Slot& slot : slots) slot.load(base);
        }
        std::array<std::size_t, 258> start{};
        for (const Slot& slot : slots) ++start[slot.bucket(depth, base) + 1];
        // Keys that share this byte go on to the next one without being moved.
        if (std::ranges::find(start, slots.size()) != start.end() && start[1] != slots.size()) {
            ++depth;
            continue;
        }
        for (std::size_t bucket = 1; bucket < start.size(); ++bucket) start[bucket] += start[bucket - 1];
        auto next = start;
        for (const Slot& slot : slots) scratch[next[slot.bucket(depth, base)]++] = slot;
        std::ranges::copy(scratch, slots.begin());
        // Keys that end here are equal: their texts decide.
        std::sort(slots.begin(), slots.begin() + static_cast<std::ptrdiff_t>(start[1]),
                  [](const Slot& a, const Slot& b) { return a.entry->second < b.entry->second; });
        for (std::size_t bucket = 1; bucket + 1 < start.size(); ++bucket) {
            const std::size_t size = start[bucket + 1] - start[bucket];
            radixSort(slots.subspan(start[bucket], size), scratch.subspan(start[bucket], size), depth + 1, base,
                      level + 1);
        }
        return;
    }
    comparisonSort(slots, depth, base);
}

}  // namespace

std::vector<std::size_t> positionsInKeyOrder(const std::vector<Keyed>& keyed) {
    std::vector<Slot> slots(keyed.size());
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        slots[i].entry = &keyed[i];
        slots[i].keySize = static_cast<std::uint32_t>(keyed[i].first.size());
        slots[i].load(0);
    }
    {
        std::vector<Slot> scratch(keyed.size());
        radixSort(slots, scratch, 0, 0, 0);
    }
    std::vector<std::size_t> positions;
    positions.reserve(keyed.size());
    for (const Slot& slot : slots) positions.push_back(static_cast<std::size_t>(slot.entry - keyed.data()));
    return positions;
}

std::vector<std::string> textsInKeyOrder(std::vector<Keyed> keyed) {
    std::vector<std::string> texts;
    texts.reserve(keyed.size());
    for (const std::size_t position : positionsInKeyOrder(keyed)) texts.push_back(std::move(keyed[position].second));
    return texts;
}

}  // namespace NameMill

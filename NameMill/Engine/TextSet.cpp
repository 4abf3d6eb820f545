/*
 * Keeps a set of distinct texts in a linearly probed table that stores pointers, not copies, so
 * the callers' bytes must outlive the set unchanged. Lookup and insertion share one probe, which
 * ends because growth keeps at least half the places free.
 */
#include "NameMill/TextSet.h"

#include "NameMill/KeyGroups.h"

namespace NameMill {

namespace {

std::uint32_t hashOf(std::string_view text) {
    return static_cast<std::uint32_t>(hashBytes(text, 0, false) >> 32);
}

// The hash scaled to the table: any size, no modulo.
std::size_t startOf(std::uint32_t hash, std::size_t size) {
    // Always below `size`: hash 0x80000000 with 22 places gives 11.
    return static_cast<std::size_t>((std::uint64_t{hash} * size) >> 32);
}

// A place for an empty text must still tell it from a free one.
const char* addressOf(std::string_view text) {
    return text.data() ? text.data() : "";
}

}  // namespace

// Ten expected texts get 22 places and never cause growth; zero still gets two.
TextSet::TextSet(std::size_t expected) : places_(expected * 2 + 2) {}

std::size_t TextSet::find(std::string_view text, std::uint32_t hash) const {
    std::size_t at = startOf(hash, places_.size());
    while (places_[at].data &&
           !(places_[at].hash == hash && std::string_view(places_[at].data, places_[at].size) == text))
        if (++at == places_.size()) at = 0;
    return at;
}

bool TextSet::contains(std::string_view text) const {
    return places_[find(text, hashOf(text))].data != nullptr;
}

bool TextSet::insert(std::string_view text) {
    const std::uint32_t hash = hashOf(text);
    const std::size_t at = find(text, hash);
    if (places_[at].data) return false;
    places_[at] = {addressOf(text), static_cast<std::uint32_t>(text.size()), hash};
    if (++count_ * 2 > places_.size()) grow();
    return true;
}

void TextSet::grow() {
    std::vector<Place> old(places_.size() * 2);
    std::swap(old, places_);
    // Starting places depend on the table's size, so entries are probed anew, reusing their stored
    // hashes.
    for (const Place& place : old)
        if (place.data) places_[find(std::string_view(place.data, place.size), place.hash)] = place;
}

}  // namespace NameMill

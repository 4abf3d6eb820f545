#include "NameMill/TextSet.h"

#include <bit>

#include "KeyGroups.h"

namespace NameMill {

namespace {

std::uint64_t hashOf(std::string_view text) {
    return hashBytes(text, 0, false);
}

// A place for an empty text must still tell it from a free one.
const char* addressOf(std::string_view text) {
    return text.data() ? text.data() : "";
}

}  // namespace

TextSet::TextSet(std::size_t expected) : places_(std::bit_ceil(expected * 2 + 2)) {}

std::size_t TextSet::find(std::string_view text, std::uint64_t hash) const {
    const std::size_t mask = places_.size() - 1;
    std::size_t at = hash & mask;
    while (places_[at].data &&
           !(places_[at].hash == hash && std::string_view(places_[at].data, places_[at].size) == text))
        at = (at + 1) & mask;
    return at;
}

bool TextSet::contains(std::string_view text) const {
    return places_[find(text, hashOf(text))].data != nullptr;
}

bool TextSet::insert(std::string_view text) {
    const std::uint64_t hash = hashOf(text);
    const std::size_t at = find(text, hash);
    if (places_[at].data) return false;
    places_[at] = {addressOf(text), text.size(), hash};
    if (++count_ * 2 > places_.size()) grow();
    return true;
}

void TextSet::grow() {
    std::vector<Place> old(places_.size() * 2);
    std::swap(old, places_);
    for (const Place& place : old)
        if (place.data) places_[find(std::string_view(place.data, place.size), place.hash)] = place;
}

}  // namespace NameMill

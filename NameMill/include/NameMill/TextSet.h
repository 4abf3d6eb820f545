#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace NameMill {

// Texts kept elsewhere, each once: for telling new paths from known ones in lists of a million.
// The set holds only where each text lies, so a text must neither move nor change while it is in
// the set. Open addressing over a table at most half full, each place with half the text's hash, so
// that a probe mostly settles without reading a text elsewhere in memory; no allocation per text.
// The table is twice the expected count, not the next power of two: in a list of a million, memory
// touched is what a probe waits for. Texts are shorter than 4 GiB.
class TextSet {
public:
    // Room for `expected` texts before the table grows.
    explicit TextSet(std::size_t expected);

    bool contains(std::string_view text) const;
    // False where an equal text is in the set already.
    bool insert(std::string_view text);

private:
    struct Place {
        const char* data = nullptr;  // none: a free place
        std::uint32_t size = 0;
        std::uint32_t hash = 0;
    };

    // The place of the equal text, else the free place where it would go.
    std::size_t find(std::string_view text, std::uint32_t hash) const;
    void grow();

    std::vector<Place> places_;
    std::size_t count_ = 0;
};

}  // namespace NameMill

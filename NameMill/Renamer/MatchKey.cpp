#include "MatchKey.h"

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>

#include <algorithm>
#include <bit>
#include <string>

namespace NameMill::Renamer {

namespace {

std::uint64_t fnv1a(std::string_view bytes, bool lowerAscii) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (char c : bytes) {
        if (lowerAscii && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    return hash;
}

std::string_view withoutTrailingDotsAndSpaces(std::string_view name) {
    const auto last = name.find_last_not_of(". ");
    return last == std::string_view::npos ? std::string_view() : name.substr(0, last + 1);
}

}  // namespace

// The hash of the name's compatibility case folding (which covers canonical equivalence too),
// without trailing dots or spaces, which FAT-family file systems ignore.
std::uint64_t matchKey(std::string_view name) {
    const bool ascii =
        std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* fold = icu::Normalizer2::getNFKCCasefoldInstance(status);
        std::string folded;
        if (U_SUCCESS(status)) {
            icu::StringByteSink<std::string> sink(&folded);
            fold->normalizeUTF8(0, icu::StringPiece(name.data(), static_cast<int32_t>(name.size())), sink, nullptr,
                                status);
        }
        // ASCII folds to lower case under every rule above, so this fallback agrees with the fold.
        if (U_SUCCESS(status)) return fnv1a(withoutTrailingDotsAndSpaces(folded), true);
    }
    return fnv1a(withoutTrailingDotsAndSpaces(name), true);
}

void MatchKeys::index() {
    const std::size_t mask = std::bit_ceil(2 * keys_.size()) - 1;
    table_.assign(mask + 1, 0);
    for (const std::uint64_t key : keys_) {
        std::size_t place = key & mask;
        while (table_[place] != 0 && table_[place] != stored(key)) place = (place + 1) & mask;
        table_[place] = stored(key);
    }
    keys_ = std::vector<std::uint64_t>();  // `= {}` would keep the memory
}

bool MatchKeys::contains(std::uint64_t key) const {
    const std::size_t mask = table_.size() - 1;
    for (std::size_t place = key & mask; table_[place] != 0; place = (place + 1) & mask)
        if (table_[place] == stored(key)) return true;
    return false;
}

}  // namespace NameMill::Renamer

/*
 * Carries out the steps that insert, remove or re-case text in a stem, or change an extension.
 * Positions count grapheme clusters, not bytes, so an accented letter or a joined emoji is never
 * split; the boundaries found by the break iterators turn them back into byte offsets. The
 * RenameEngine functions at the end wrap the same steps for a single call, each with break
 * iterators of its own.
 */
#include "TextSteps.h"

#include <algorithm>
#include <cstdint>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "NameMill/RenameEngine.h"
#include "TitleCase.h"

namespace NameMill::TextSteps {

namespace {

// Clamps a stored count or position to 0...limit without signed/unsigned surprises.
std::size_t clamped(std::int64_t value, std::size_t limit) {
    // Negative values leave here, before the cast below would turn them into huge ones.
    if (value <= 0) return 0;
    return static_cast<std::uint64_t>(value) >= limit ? limit : static_cast<std::size_t>(value);
}

// The text must not be empty, as U8_NEXT reads its first byte without a check. Malformed UTF-8
// gives a negative value.
UChar32 firstCodePoint(std::string_view text) {
    int32_t i = 0;
    UChar32 c = 0;
    U8_NEXT(text.data(), i, static_cast<int32_t>(text.size()), c);
    return c;
}

// Lowers everything, then raises the first cluster that begins with a letter: "12 ABC DEF" becomes
// "12 Abc def". Text without letters is only lowered.
void sentence(std::string_view text, Unicode::TextBreaks& breaks, std::string& out) {
    const std::string lowered = Unicode::lower(text);
    out = lowered;
    const std::vector<std::size_t> boundaries = breaks.graphemeBoundaries(lowered);
    for (std::size_t i = 0; i + 1 < boundaries.size(); ++i) {
        const std::string_view cluster =
            std::string_view(lowered).substr(boundaries[i], boundaries[i + 1] - boundaries[i]);
        if (!u_hasBinaryProperty(firstCodePoint(cluster), UCHAR_ALPHABETIC)) continue;
        // The upper-case form may differ in length, which would shift the later boundaries;
        // returning at once means they are not used again.
        out.replace(boundaries[i], cluster.size(), Unicode::upper(cluster));
        return;
    }
}

}  // namespace

void insert(std::string_view text, std::string_view stem, const RenameStep& step, Unicode::TextBreaks& breaks,
            std::string& out) {
    std::size_t at = 0;
    switch (step.insertPosition) {
        case InsertPosition::start:
            break;
        case InsertPosition::end:
            at = stem.size();
            break;
        case InsertPosition::index: {
            const std::vector<std::size_t> boundaries = breaks.graphemeBoundaries(stem);
            // The boundaries include both ends of the stem, so there is one more of them than
            // clusters.
            const std::size_t count = boundaries.size() - 1;
            const std::size_t k = clamped(step.index, count);
            // In "abcde", index 2 is the place after "b", or from the end the place after "c". An
            // index past the stem lands on its far end.
            at = boundaries[step.fromEnd ? count - k : k];
            break;
        }
    }
    out.assign(stem.substr(0, at)).append(text).append(stem.substr(at));
}

void remove(std::string_view stem, const RenameStep& step, Unicode::TextBreaks& breaks, std::string& out) {
    out.assign(stem);
    // The copy above comes first, so every early return leaves the stem unchanged in `out`.
    if (step.removeCount <= 0 || step.removeFrom <= 0) return;
    const std::vector<std::size_t> boundaries = breaks.graphemeBoundaries(stem);
    const std::size_t count = boundaries.size() - 1;
    // `removeFrom` counts from 1, and a start beyond the last cluster removes nothing.
    if (static_cast<std::uint64_t>(step.removeFrom) > count) return;
    const auto from = static_cast<std::size_t>(step.removeFrom);
    const std::size_t removed = clamped(step.removeCount, count - from + 1);
    // From the end, the removal runs back towards the start. In "abcdef" with from 2 and count 3,
    // `first` is 6 - 2 + 1 - 3 = 2, so "cde" goes and "abf" stays; from the start it is 1 and
    // "aef" stays.
    const std::size_t first = step.fromEnd ? count - from + 1 - removed : from - 1;
    out.erase(boundaries[first], boundaries[first + removed] - boundaries[first]);
}

void changeCase(std::string_view stem, CaseStyle style, Unicode::TextBreaks& breaks, std::string& out) {
    switch (style) {
        case CaseStyle::lower:
            return Unicode::lower(stem, out);
        case CaseStyle::upper:
            return Unicode::upper(stem, out);
        case CaseStyle::title:
            return title(stem, breaks, out);
        case CaseStyle::sentence:
            return sentence(stem, breaks, out);
    }
}

// Inner dots stay: " .tar.gz" gives "tar.gz". Text made only of dots and spaces gives an empty
// extension.
std::string strippedExtension(std::string_view newExtension) {
    const std::size_t begin = newExtension.find_first_not_of(". ");
    if (begin == std::string_view::npos) return {};
    const std::size_t end = newExtension.find_last_not_of(". ");
    return std::string(newExtension.substr(begin, end - begin + 1));
}

// Only the replace mode reads `strippedNewExtension`; it is inserted as given, so the caller
// strips it beforehand.
std::string changeExtension(std::string_view ext, const RenameStep& step, std::string_view strippedNewExtension) {
    switch (step.extensionMode) {
        case ExtensionMode::lower:
            return Unicode::lower(ext);
        case ExtensionMode::upper:
            return Unicode::upper(ext);
        case ExtensionMode::replace:
            // No extension is ever added, so a folder never gains one.
            return ext.empty() ? std::string() : std::string(strippedNewExtension);
        case ExtensionMode::remove:
            return {};
    }
    __builtin_unreachable();
}

}  // namespace NameMill::TextSteps

namespace NameMill {

std::string RenameEngine::insert(std::string_view text, std::string_view stem, const RenameStep& step) {
    Unicode::TextBreaks breaks;
    std::string result;
    TextSteps::insert(text, stem, step, breaks, result);
    return result;
}

std::string RenameEngine::remove(std::string_view stem, const RenameStep& step) {
    Unicode::TextBreaks breaks;
    std::string result;
    TextSteps::remove(stem, step, breaks, result);
    return result;
}

std::string RenameEngine::changeCase(std::string_view stem, CaseStyle style) {
    Unicode::TextBreaks breaks;
    std::string result;
    TextSteps::changeCase(stem, style, breaks, result);
    return result;
}

}  // namespace NameMill

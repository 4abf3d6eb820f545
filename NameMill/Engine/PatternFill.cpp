/*
 * Builds a name from a pattern by copying the literal text between placeholder matches and writing
 * each match's value in its place. The matches are found beforehand, so a caller with many files
 * can scan the pattern once and reuse them with one date renderer and scratch string.
 * RenameEngine::fill() does all of that for a single file.
 */
#include "PatternFill.h"

#include <unicode/unistr.h>

#include "NameGrowth.h"
#include "NameMill/RenameEngine.h"
#include "NameMill/Utf8.h"
#include "Numbering.h"

namespace NameMill {

namespace {

// The last component of a folder path; the root folder is "/". Bytes that are not UTF-8 become
// U+FFFD, so that the new name stays valid text.
std::string folderName(std::string_view folder) {
    // Trailing slashes are skipped: for "/a/b//" `end` is 3, the slash before it is at 2, and the
    // name is "b".
    const std::size_t end = folder.find_last_not_of('/');
    if (end == std::string_view::npos) return folder.empty() ? std::string() : std::string("/");
    const std::size_t slash = folder.rfind('/', end);
    const std::string_view name = folder.substr(slash == std::string_view::npos ? 0 : slash + 1,
                                                end - (slash == std::string_view::npos ? 0 : slash + 1) + 1);
    if (isValidUtf8(name)) return std::string(name);
    std::string repaired;
    icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())))
        .toUTF8String(repaired);
    return repaired;
}

void appendValue(Placeholder placeholder, std::string_view stem, const FileFacts& file, const RenameStep& step,
                 std::int64_t position, DateRenderer& dates, std::string& scratch, std::string& out) {
    switch (placeholder) {
        case Placeholder::name:
            out += stem;
            return;
        case Placeholder::number:
            appendPadded(numberAt(position, step), step.digits, out);
            return;
        case Placeholder::date:
            // A file without the chosen date adds nothing here, while the literal text around the
            // placeholder stays.
            if (const OptionalDate date = chosenDate(file, step.dateSource)) {
                dates.render(*date, scratch);
                out += scratch;
            }
            return;
        case Placeholder::folder:
            out += folderName(file.folder);
            return;
    }
}

}  // namespace

void fillPattern(std::string_view pattern, const std::vector<PlaceholderMatch>& matches, std::string_view stem,
                 const FileFacts& file, const RenameStep& step, std::int64_t position, DateRenderer& dates,
                 std::string& scratch, std::string& out) {
    // `out` may hold text from an earlier step, and `stem` must not point into it, since it is
    // read after this.
    out.clear();
    std::size_t read = 0;
    // Matches must be in ascending order without overlap. With one match from 2 to 5 in an 8-byte
    // pattern, bytes 0-1, the value and bytes 5-7 are written.
    for (const PlaceholderMatch& match : matches) {
        out.append(pattern.substr(read, match.begin - read));
        appendValue(match.placeholder, stem, file, step, position, dates, scratch, out);
        // Stops repeated placeholders from multiplying a long stem; the partial result is still
        // over the limit, so the caller can recognise it and cut it.
        if (isOvergrown(out)) return;
        read = match.end;
    }
    out.append(pattern.substr(read));
}

std::string RenameEngine::fill(std::string_view pattern, const FileFacts& file, const RenameStep& step,
                               std::int64_t position) {
    DateRenderer dates(step.dateFormat);
    std::string scratch, filled;
    fillPattern(pattern, placeholderMatches(pattern), file.stem, file, step, position, dates, scratch, filled);
    return filled;
}

std::set<Placeholder> RenameEngine::placeholders(std::string_view pattern) {
    std::set<Placeholder> found;
    for (const PlaceholderMatch& match : placeholderMatches(pattern)) found.insert(match.placeholder);
    return found;
}

}  // namespace NameMill

#include "PatternFill.h"

#include <unicode/unistr.h>

#include "NameMill/RenameEngine.h"
#include "NameMill/Utf8.h"
#include "Numbering.h"

namespace NameMill {

namespace {

// The last component of a folder path; the root folder is "/". Bytes that are not UTF-8 become
// U+FFFD, so that the new name stays valid text.
std::string folderName(std::string_view folder) {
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

std::string value(Placeholder placeholder, std::string_view stem, const FileFacts& file, const RenameStep& step,
                  std::int64_t position, DateRenderer& dates) {
    switch (placeholder) {
        case Placeholder::name:
            return std::string(stem);
        case Placeholder::number:
            return RenameEngine::padded(numberAt(position, step), step.digits);
        case Placeholder::date: {
            const OptionalDate date = chosenDate(file, step.dateSource);
            return date ? dates.render(*date) : std::string();
        }
        case Placeholder::folder:
            return folderName(file.folder);
    }
    __builtin_unreachable();
}

}  // namespace

std::string fillPattern(std::string_view pattern, const std::vector<PlaceholderMatch>& matches, std::string_view stem,
                        const FileFacts& file, const RenameStep& step, std::int64_t position, DateRenderer& dates) {
    std::string filled;
    std::size_t read = 0;
    for (const PlaceholderMatch& match : matches) {
        filled.append(pattern.substr(read, match.begin - read));
        filled += value(match.placeholder, stem, file, step, position, dates);
        read = match.end;
    }
    filled.append(pattern.substr(read));
    return filled;
}

std::string RenameEngine::fill(std::string_view pattern, const FileFacts& file, const RenameStep& step,
                               std::int64_t position) {
    DateRenderer dates(step.dateFormat);
    return fillPattern(pattern, placeholderMatches(pattern), file.stem, file, step, position, dates);
}

std::set<Placeholder> RenameEngine::placeholders(std::string_view pattern) {
    std::set<Placeholder> found;
    for (const PlaceholderMatch& match : placeholderMatches(pattern)) found.insert(match.placeholder);
    return found;
}

}  // namespace NameMill

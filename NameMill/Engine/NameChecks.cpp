#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "FolderGroups.h"
#include "NameMill/RenameEngine.h"
#include "NameMill/Utf8.h"
#include "UnicodeText.h"

namespace NameMill {

namespace {

constexpr std::size_t maximumNameBytes = 255;

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A new name as the duplicate check compares it. ASCII names are used as they are and compared
// ignoring ASCII case; other names are reduced to NFC of their full lower-case mapping, which
// leaves no ASCII upper case, so the same comparison serves both. Bytes that are not UTF-8 only
// lose their ASCII case.
struct NameKey {
    std::size_t folder;
    std::string_view name;

    bool operator==(const NameKey& other) const {
        return folder == other.folder && name.size() == other.name.size() &&
               std::equal(name.begin(), name.end(), other.name.begin(),
                          [](char a, char b) { return asciiLower(a) == asciiLower(b); });
    }
};

struct NameKeyHash {
    std::size_t operator()(const NameKey& key) const {
        std::uint64_t hash = 14695981039346656037ull ^ key.folder;
        for (const char c : key.name) hash = (hash ^ static_cast<unsigned char>(asciiLower(c))) * 1099511628211ull;
        return static_cast<std::size_t>(hash);
    }
};

bool needsFolding(std::string_view name) {
    return !Unicode::isAscii(name) && isValidUtf8(name);
}

std::string folded(std::string_view name) {
    return Unicode::nfc(Unicode::lower(Unicode::nfc(name)));
}

bool isEmptyName(std::string_view name) {
    return name.empty() || name == "." || name == "..";
}

bool hasInvalidCharacter(std::string_view name) {
    return name.find_first_of(std::string_view("/:\0", 3)) != std::string_view::npos;
}

}  // namespace

bool RenameEngine::sameName(std::string_view a, std::string_view b) {
    if (a == b) return true;
    if (Unicode::isAscii(a) && Unicode::isAscii(b)) return false;
    if (!isValidUtf8(a) || !isValidUtf8(b)) return false;
    return Unicode::nfc(a) == Unicode::nfc(b);
}

std::vector<std::optional<NameProblem>> RenameEngine::problems(const std::vector<std::string>& oldNames,
                                                               const std::vector<std::string>& newNames,
                                                               const std::vector<std::string>& folders) {
    const std::size_t count = newNames.size();
    std::vector<std::optional<NameProblem>> found(count);
    if (count == 0) return found;

    const FolderGroups groups = groupFolders(std::vector<std::string_view>(folders.begin(), folders.end()));
    // Reserved up front: the keys point into these strings, which must not move.
    std::vector<std::string> foldedNames;
    foldedNames.reserve(count);
    std::vector<NameKey> keys;
    keys.reserve(count);
    std::unordered_map<NameKey, std::size_t, NameKeyHash> occurrences;
    occurrences.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::string_view name = newNames[i];
        if (needsFolding(name)) name = foldedNames.emplace_back(folded(name));
        keys.push_back({groups.ofItem[i], name});
        ++occurrences[keys.back()];
    }

    for (std::size_t i = 0; i < count; ++i) {
        const std::string& name = newNames[i];
        const bool duplicate = occurrences[keys[i]] > 1;
        if (sameName(oldNames[i], name))
            found[i] = duplicate ? std::optional(NameProblem::duplicate) : std::nullopt;
        else if (isEmptyName(name))
            found[i] = NameProblem::empty;
        else if (hasInvalidCharacter(name))
            found[i] = NameProblem::invalidCharacters;
        else if (name.size() > maximumNameBytes)
            found[i] = NameProblem::tooLong;
        else if (duplicate)
            found[i] = NameProblem::duplicate;
    }
    return found;
}

}  // namespace NameMill

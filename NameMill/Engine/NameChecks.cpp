#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "FolderGroups.h"
#include "KeyGroups.h"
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
    constexpr char invalid[] = {'/', ':', '\0'};
    return std::any_of(std::begin(invalid), std::end(invalid),
                       [name](char c) { return std::memchr(name.data(), c, name.size()) != nullptr; });
}

}  // namespace

bool RenameEngine::sameName(std::string_view a, std::string_view b) {
    if (a == b) return true;
    if (Unicode::isAscii(a) && Unicode::isAscii(b)) return false;
    if (!isValidUtf8(a) || !isValidUtf8(b)) return false;
    // The normal form is unique: two different texts that are both in it are not equivalent.
    if (Unicode::isNfc(a) && Unicode::isNfc(b)) return false;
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
    for (std::size_t i = 0; i < count; ++i) {
        std::string_view name = newNames[i];
        if (needsFolding(name)) name = foldedNames.emplace_back(folded(name));
        keys.push_back({groups.ofItem[i], name});
    }
    std::uint32_t groupCount = 0;
    const std::vector<std::uint32_t> groupOfKey = keyGroups(
        keys, [](const NameKey& key) { return hashBytes(key.name, key.folder, true); }, std::equal_to<NameKey>(),
        groupCount);
    std::vector<std::uint32_t> groupSizes(groupCount, 0);
    for (const std::uint32_t group : groupOfKey) ++groupSizes[group];

    for (std::size_t i = 0; i < count; ++i) {
        const std::string& name = newNames[i];
        const bool duplicate = groupSizes[groupOfKey[i]] > 1;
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

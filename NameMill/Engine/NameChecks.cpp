#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "FolderGroups.h"
#include "NameMill/KeyGroups.h"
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

// Whether each new name occurs more than once in its folder: keys of folder group and folded
// name, grouped in a hash table.
std::vector<bool> duplicates(const std::vector<std::string>& newNames, const std::vector<std::string_view>& folders) {
    const FolderGroups groups = groupFolders(folders);
    // A deque never moves its strings, which the keys point into.
    std::deque<std::string> foldedNames;
    std::vector<NameKey> keys;
    keys.reserve(newNames.size());
    for (std::size_t i = 0; i < newNames.size(); ++i) {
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
    std::vector<bool> duplicate(newNames.size());
    for (std::size_t i = 0; i < newNames.size(); ++i) duplicate[i] = groupSizes[groupOfKey[i]] > 1;
    return duplicate;
}

std::optional<NameProblem> problemOf(std::string_view oldName, std::string_view newName, bool duplicate) {
    // An item that keeps its name can only collide.
    if (RenameEngine::sameName(oldName, newName))
        return duplicate ? std::optional(NameProblem::duplicate) : std::nullopt;
    if (isEmptyName(newName)) return NameProblem::empty;
    if (hasInvalidCharacter(newName)) return NameProblem::invalidCharacters;
    if (newName.size() > maximumNameBytes) return NameProblem::tooLong;
    if (duplicate) return NameProblem::duplicate;
    return std::nullopt;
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

std::vector<std::optional<NameProblem>> RenameEngine::problems(const std::vector<std::string_view>& oldNames,
                                                               const std::vector<std::string>& newNames,
                                                               const std::vector<std::string_view>& folders) {
    // The lists have equal lengths; should a caller get that wrong, missing entries read as empty.
    const std::size_t count = newNames.size();
    const auto resized = [count](std::vector<std::string_view> list) {
        list.resize(count);
        return list;
    };
    const std::vector<bool> duplicate =
        folders.size() == count ? duplicates(newNames, folders) : duplicates(newNames, resized(folders));
    std::vector<std::optional<NameProblem>> found(count);
    for (std::size_t i = 0; i < count; ++i)
        found[i] = problemOf(i < oldNames.size() ? oldNames[i] : std::string_view(), newNames[i], duplicate[i]);
    return found;
}

}  // namespace NameMill

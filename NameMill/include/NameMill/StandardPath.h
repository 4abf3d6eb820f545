#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace NameMill {

// The one rule for which entry a path names, used wherever a path comes in and wherever two paths
// are compared: the standard path is absolute (a relative path is taken from `base`), has no
// trailing separator, has the folders on the way resolved as the kernel resolves them (".", "..",
// symbolic links), and keeps its last component as given, so that a symbolic link stands for
// itself, never for its target. A last component "." or ".." is no name: the folder it names is
// resolved whole. Folders on the way that cannot be resolved (missing, unreadable) are resolved by
// the text alone. StandardPaths resolves each folder once, for long lists of paths.
class StandardPaths {
public:
    std::string operator()(std::string_view path, std::string_view base = {});

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    const std::string& resolvedFolder(std::string_view folder);

    std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> folders_;
};

// One path by that rule.
std::string standardPath(std::string_view path, std::string_view base = {});

// The same rule by the text alone, for paths that need not exist and a disk that must not be read:
// "." and ".." resolved as components, symbolic links not at all.
std::string lexicalStandardPath(std::string_view path, std::string_view base = {});

// Whether the path is absolute, without empty, "." or ".." components and without a trailing
// separator: lexicalStandardPath() would give it back unchanged.
bool isLexicallyStandard(std::string_view path);

// A name that stays one entry of its folder: not empty, not "." or "..", no "/" and no NUL.
bool isPlainName(std::string_view name);

}  // namespace NameMill

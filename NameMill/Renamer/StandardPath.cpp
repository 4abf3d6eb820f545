/*
 * Brings paths into one comparable form by resolving the symbolic links of the folder part while
 * leaving the last name as it stands, so a link is named itself and not its target. Resolved
 * folders are kept in a table and built from their parents, which spares the kernel repeated
 * walks. Where the kernel cannot resolve a folder, the form is worked out from the text alone.
 */
#include "NameMill/StandardPath.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace NameMill {

namespace {

// A relative path with an empty base stays relative.
std::string absoluteText(std::string_view path, std::string_view base) {
    if (path.starts_with('/') || base.empty()) return std::string(path);
    std::string absolute(base);
    if (!absolute.ends_with('/')) absolute += '/';
    return absolute.append(path);
}

void dropTrailingSeparators(std::string& path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
}

// Only text that needs it pays for the normalisation: "/a/./b/../c/" becomes "/a/c", while "/a/c"
// returns at once.
std::string lexicalForm(std::string path) {
    if (isLexicallyStandard(path)) return path;
    std::string normal = std::filesystem::path(std::move(path)).lexically_normal().native();
    dropTrailingSeparators(normal);
    return normal;
}

// The kernel's resolution of a whole path; none when a component is missing or unreadable.
std::optional<std::string> kernelResolution(const std::string& path) {
    // Given no buffer, realpath() allocates the result with malloc(), so it must be released with
    // free().
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    if (!resolved) return std::nullopt;
    return std::string(resolved.get());
}

// A folder that is no symbolic link is its parent's resolution plus its name: the folders of one
// parent cost one look each instead of one per component.
template <typename ParentResolution>
std::string resolution(const std::string& folder, const ParentResolution& parentResolution) {
    const auto slash = folder.rfind('/');
    // A folder directly below the root, or one ending in "..", goes to the kernel whole; a
    // parent's resolution plus ".." would not be resolved.
    if (slash != std::string::npos && slash > 0 && isPlainName(std::string_view(folder).substr(slash + 1))) {
        char target;
        // The link's target is not needed, only the error: EINVAL says the entry exists and is no
        // symbolic link. A link or a missing entry falls through to the full resolution.
        if (::readlink(folder.c_str(), &target, 1) < 0 && errno == EINVAL) {
            std::string resolved = parentResolution(std::string_view(folder).substr(0, slash));
            if (!resolved.ends_with('/')) resolved += '/';
            return resolved.append(folder, slash + 1);
        }
    }
    return kernelResolution(folder).value_or(lexicalForm(folder));
}

}  // namespace

std::string StandardPaths::operator()(std::string_view path, std::string_view base) {
    // Copied only where a base must go in front: this runs for every path of a long list.
    std::string absolute;
    std::string_view text = path;
    // The view points into the local string, which therefore has to outlive every use of it below.
    if (!path.starts_with('/') && !base.empty()) text = absolute = absoluteText(path, base);
    while (text.size() > 1 && text.back() == '/') text.remove_suffix(1);
    const auto slash = text.rfind('/');
    if (slash == std::string_view::npos) return lexicalForm(std::string(text));
    const std::string_view name = text.substr(slash + 1);
    // These name no entry of their own folder, so the last component has to be resolved too.
    if (name == "." || name == "..") {
        const std::string whole(text);
        return kernelResolution(whole).value_or(lexicalForm(whole));
    }
    if (name.empty()) return std::string(text);  // the root
    // For "/b" the folder is "/" itself, not the empty text before the slash.
    const std::string& folder = resolvedFolder(slash == 0 ? text.substr(0, 1) : text.substr(0, slash));
    std::string standard;
    standard.reserve(folder.size() + 1 + name.size());
    standard.append(folder);
    if (!standard.ends_with('/')) standard += '/';
    return standard.append(name);
}

const std::string& StandardPaths::resolvedFolder(std::string_view folder) {
    if (const auto known = folders_.find(folder); known != folders_.end()) return known->second;
    std::string key(folder);
    // The recursion enters the parents first, so after "/a/b/c" a lookup of "/a/b/d" finds "/a/b"
    // in the table.
    std::string resolved = resolution(key, [this](std::string_view parent) { return resolvedFolder(parent); });
    return folders_.emplace(std::move(key), std::move(resolved)).first->second;
}

bool isLexicallyStandard(std::string_view path) {
    if (!path.starts_with('/')) return false;
    if (path.size() == 1) return true;
    for (std::size_t begin = 1;;) {
        const std::size_t end = path.find('/', begin);
        // At the last component the length is huge and substr() cuts it to the rest. A trailing
        // slash leaves an empty component, so "/a/" is not standard.
        const std::string_view component = path.substr(begin, end - begin);
        if (component.empty() || component == "." || component == "..") return false;
        if (end == std::string_view::npos) return true;
        begin = end + 1;
    }
}

// The table lasts for this one call; for many paths, one shared StandardPaths saves the repeated
// lookups.
std::string standardPath(std::string_view path, std::string_view base) {
    return StandardPaths()(path, base);
}

// Never looks at the disk, so "/link/../x" becomes "/x" wherever the link points.
std::string lexicalStandardPath(std::string_view path, std::string_view base) {
    std::string absolute = absoluteText(path, base);
    return lexicalForm(std::move(absolute));
}

bool isPlainName(std::string_view name) {
    // Two scans for one byte each: find_first_of() would look up the set once per character.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

}  // namespace NameMill

#pragma once

#include <filesystem>
#include <string>

namespace NameMill::Renamer {

// lexically_normal() without a trailing separator and without resolving symlinks: the form in
// which the transaction and the undo compare locations.
inline std::filesystem::path standardPath(const std::filesystem::path& path) {
    std::string text = path.lexically_normal().native();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

}  // namespace NameMill::Renamer

#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "NameMill/DirectoryStream.h"
#include "NameMill/RawValues.h"

namespace NameMill {

// What to take from a dropped folder.
enum class FolderChoice { filesInFolder, filesIncludingSubfolders, folderItself };

template <>
struct RawValues<FolderChoice> {
    static constexpr std::array<std::pair<FolderChoice, std::string_view>, 3> table{
        {{FolderChoice::filesInFolder, "filesInFolder"},
         {FolderChoice::filesIncludingSubfolders, "filesIncludingSubfolders"},
         {FolderChoice::folderItself, "folderItself"}}};
};

// The locations a choice yields for each folder, folder after folder. Hidden entries (a leading
// "." or listed in the folder's .hidden file) are skipped; each folder's files are in natural
// path order; a folder that cannot be opened contributes nothing, one whose listing fails part way
// what was read before; symlinked folders are not entered. `read` is the listing's reader (readdir()
// when empty). Locations come as text: a path object per entry of a folder of a million files would
// split each into component objects.
std::vector<std::string> expandFolders(const std::vector<std::filesystem::path>& folders, FolderChoice choice,
                                       const ReadDirectory& read = {});

}  // namespace NameMill

#include "NameMill/FolderExpansion.h"

#include <sys/stat.h>

#include <fstream>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>

#include "NameMill/DirectoryStream.h"
#include "NameMill/KeyedSort.h"
#include "NameMill/NaturalOrder.h"

namespace NameMill {

namespace {

// Names a Linux file manager hides besides dot files: one per line in the folder's ".hidden".
std::unordered_set<std::string> hiddenList(const std::filesystem::path& folder) {
    std::unordered_set<std::string> names;
    const auto file = folder / ".hidden";
    std::error_code error;
    // Only a plain file: opening a pipe of that name would block.
    if (!std::filesystem::is_regular_file(file, error)) return names;
    std::ifstream list(file);
    for (std::string line; std::getline(list, line);)
        if (!line.empty()) names.insert(line);
    return names;
}

// The listing's own type where the file system gives one, else lstat(); a symlink is never a
// folder here, and an entry whose kind cannot be read counts as a file.
bool isPlainDirectory(const dirent& entry, const std::string& folderPrefix) {
    if (entry.d_type != DT_UNKNOWN) return entry.d_type == DT_DIR;
    struct stat info;
    return ::lstat((folderPrefix + entry.d_name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// One allocation of the exact size: a million of these are made in a row.
std::string joined(std::string_view head, std::string_view tail) {
    std::string text;
    text.reserve(head.size() + tail.size());
    return text.append(head).append(tail);
}

// The folder's path with a separator to append names to.
std::string prefixOf(const std::string& folder) {
    return folder.ends_with('/') ? folder : folder + '/';
}

// Collects the files of a folder, walking into subfolders when asked; never follows a symlink, and
// never enters the same folder twice (a bind mount may loop). Files are collected by their paths
// under the folder: the full paths are made once they are sorted, one after another in memory, for
// the passes over them that follow.
class Walk {
public:
    Walk(const std::filesystem::path& root, bool recursive, const ReadDirectory& read)
        : root_(root.native()), recursive_(recursive), read_(read) {}

    // The folder `under` the root ("" for the root itself).
    void collect(const std::string& under) {
        const std::string folder = under.empty() ? root_ : prefixOf(root_) + under;
        struct stat info;
        if (::stat(folder.c_str(), &info) != 0 || !visited_.insert({info.st_dev, info.st_ino}).second) return;
        DirectoryStream directory(folder, read_);
        if (!directory) return;
        const auto hidden = hiddenList(folder);
        const std::string folderPrefix = prefixOf(folder);
        const std::string underPrefix = under.empty() ? under : under + '/';
        std::vector<std::string> subfolders;
        // An error part way through ends this folder's listing with what was read so far.
        while (const dirent* entry = directory.next()) {
            const std::string_view name = entry->d_name;
            if (name.starts_with('.') || (!hidden.empty() && hidden.contains(std::string(name)))) continue;
            if (!isPlainDirectory(*entry, folderPrefix))
                found_.push_back(joined(underPrefix, name));
            else if (recursive_)
                subfolders.push_back(joined(underPrefix, name));
        }
        for (const auto& subfolder : subfolders) collect(subfolder);
    }

    std::vector<std::string> take() { return std::exchange(found_, {}); }

private:
    std::string root_;
    bool recursive_;
    const ReadDirectory& read_;
    std::set<std::pair<dev_t, ino_t>> visited_;
    std::vector<std::string> found_;
};

}  // namespace

std::vector<std::string> expandFolders(const std::vector<std::filesystem::path>& folders, FolderChoice choice,
                                       const ReadDirectory& read) {
    std::vector<std::string> locations;
    bool recursive = false;
    switch (choice) {
        case FolderChoice::folderItself:
            for (const auto& folder : folders) locations.push_back(folder.native());
            return locations;
        case FolderChoice::filesIncludingSubfolders:
            recursive = true;
            break;
        case FolderChoice::filesInFolder:
            break;
    }
    const NaturalOrder order;
    for (const auto& folder : folders) {
        Walk walk(folder, recursive, read);
        walk.collect({});
        auto found = walk.take();
        // Keys once per path rather than a collation per comparison: folders may hold a million
        // files. Keys of the paths under the folder order the full paths alike without collating
        // the folder's own each time.
        std::vector<Keyed> keyed;
        keyed.reserve(found.size());
        for (auto& under : found) keyed.emplace_back(order.sortKey(under), std::move(under));
        found = std::vector<std::string>();  // `= {}` would keep the memory
        const auto sorted = textsInKeyOrder(std::move(keyed));
        const std::string prefix = prefixOf(folder.native());
        locations.reserve(locations.size() + sorted.size());
        for (const auto& under : sorted) locations.push_back(joined(prefix, under));
    }
    return locations;
}

}  // namespace NameMill

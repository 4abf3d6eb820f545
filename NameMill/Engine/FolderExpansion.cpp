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
bool isPlainDirectory(const dirent& entry, const std::string& location) {
    if (entry.d_type != DT_UNKNOWN) return entry.d_type == DT_DIR;
    struct stat info;
    return ::lstat(location.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Collects the files of folders, walking into subfolders when asked; never follows a symlink, and
// never enters the same folder twice (a bind mount may loop).
class Walk {
public:
    Walk(bool recursive, const ReadDirectory& read) : recursive_(recursive), read_(read) {}

    void collect(const std::filesystem::path& folder) {
        struct stat info;
        if (::stat(folder.c_str(), &info) != 0 || !visited_.insert({info.st_dev, info.st_ino}).second) return;
        DirectoryStream directory(folder, read_);
        if (!directory) return;
        const auto hidden = hiddenList(folder);
        std::string prefix = folder.native();
        if (!prefix.ends_with('/')) prefix += '/';
        std::vector<std::filesystem::path> subfolders;
        // An error part way through ends this folder's listing with what was read so far.
        while (const dirent* entry = directory.next()) {
            const std::string_view name = entry->d_name;
            if (name.starts_with('.') || (!hidden.empty() && hidden.contains(std::string(name)))) continue;
            std::string location = prefix + entry->d_name;
            if (!isPlainDirectory(*entry, location))
                found_.push_back(std::move(location));
            else if (recursive_)
                subfolders.push_back(std::move(location));
        }
        for (const auto& subfolder : subfolders) collect(subfolder);
    }

    std::vector<std::string> take() { return std::exchange(found_, {}); }

private:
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
        Walk walk(recursive, read);
        walk.collect(folder);
        auto found = walk.take();
        // Keys once per path rather than a collation per comparison: folders may hold a million
        // files. Every path begins with the folder's own and a separator, so keys of the rest order
        // them alike without collating that common part each time.
        const std::string_view root = folder.native();
        const std::size_t common = root.size() + (root.ends_with('/') ? 0 : 1);
        std::vector<Keyed> keyed;
        keyed.reserve(found.size());
        for (auto& path : found)
            keyed.emplace_back(order.sortKey(std::string_view(path).substr(common)), std::move(path));
        found = std::vector<std::string>();  // `= {}` would keep the memory
        auto sorted = textsInKeyOrder(std::move(keyed));
        if (locations.empty())
            locations = std::move(sorted);
        else
            locations.insert(locations.end(), std::make_move_iterator(sorted.begin()),
                             std::make_move_iterator(sorted.end()));
    }
    return locations;
}

}  // namespace NameMill

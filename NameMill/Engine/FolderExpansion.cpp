#include "NameMill/FolderExpansion.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>

#include "NameMill/NaturalOrder.h"

namespace NameMill {

namespace {

// Names a Linux file manager hides besides dot files: one per line in the folder's ".hidden".
std::unordered_set<std::string> hiddenList(const std::filesystem::path& folder) {
    std::unordered_set<std::string> names;
    std::ifstream list(folder / ".hidden");
    for (std::string line; std::getline(list, line);)
        if (!line.empty()) names.insert(line);
    return names;
}

// Collects the files of folders, walking into subfolders when asked; never follows a symlink, and
// never enters the same folder twice (a bind mount may loop).
class Walk {
public:
    explicit Walk(bool recursive) : recursive_(recursive) {}

    void collect(const std::filesystem::path& folder) {
        struct stat info;
        if (::stat(folder.c_str(), &info) != 0 || !visited_.insert({info.st_dev, info.st_ino}).second) return;
        std::error_code error;
        std::filesystem::directory_iterator entry(folder, error);
        if (error) return;
        const auto hidden = hiddenList(folder);
        std::vector<std::filesystem::path> subfolders;
        for (; entry != std::filesystem::directory_iterator(); entry.increment(error)) {
            const std::string name = entry->path().filename().string();
            if (name.starts_with('.') || hidden.contains(name)) continue;
            std::error_code kindError;
            const auto status = entry->symlink_status(kindError);
            if (kindError || !std::filesystem::is_directory(status))
                found_.push_back(entry->path());
            else if (recursive_)
                subfolders.push_back(entry->path());
        }
        for (const auto& subfolder : subfolders) collect(subfolder);
    }

    std::vector<std::filesystem::path> take() { return std::exchange(found_, {}); }

private:
    bool recursive_;
    std::set<std::pair<dev_t, ino_t>> visited_;
    std::vector<std::filesystem::path> found_;
};

}  // namespace

std::vector<std::filesystem::path> expandFolders(const std::vector<std::filesystem::path>& folders,
                                                 FolderChoice choice) {
    std::vector<std::filesystem::path> locations;
    bool recursive = false;
    switch (choice) {
        case FolderChoice::folderItself:
            return folders;
        case FolderChoice::filesIncludingSubfolders:
            recursive = true;
            break;
        case FolderChoice::filesInFolder:
            break;
    }
    const NaturalOrder order;
    for (const auto& folder : folders) {
        Walk walk(recursive);
        walk.collect(folder);
        auto found = walk.take();
        std::sort(found.begin(), found.end(),
                  [&](const auto& a, const auto& b) { return order(a.native(), b.native()); });
        locations.insert(locations.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
    return locations;
}

}  // namespace NameMill

/*
 * Walks a folder recursively and turns its entries into strings in an ordered map, so two states
 * compare with ==.
 */
#include "TreeSnapshot.h"

#include "TempDir.h"

TreeSnapshot snapshot(const std::filesystem::path& root) {
    TreeSnapshot tree;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        const std::string relative = std::filesystem::relative(it->path(), root).string();
        // Links come first because is_directory() follows them and would report a link to a folder
        // as a folder.
        if (it->is_symlink())
            tree[relative] = "link:" + std::filesystem::read_symlink(it->path()).string();
        else if (it->is_directory())
            tree[relative] = "folder";
        else
            tree[relative] = "file:" + readText(it->path());
    }
    return tree;
}

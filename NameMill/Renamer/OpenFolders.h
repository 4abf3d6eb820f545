#pragma once

#include <fcntl.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "NameMill/FileDescriptor.h"
#include "NameMill/FileIdentity.h"

namespace NameMill::Renamer {

// Folders held open while a renaming, an undo or a recovery tests and moves entries inside them,
// so that each call names the entry in its folder and the kernel does not walk the whole path
// again. A folder is opened at its first use and is the one used from then on, wherever it is
// moved; the never-replacing move stays the guard against whatever takes its place. A folder that
// cannot be opened, and a path that names no plain entry of a folder, are used as paths.
class OpenFolders {
public:
    // Where an entry is reached: its folder's descriptor and its name there, or AT_FDCWD and the path.
    struct Place {
        int folder;
        const char* name;
    };
    Place of(const std::string& path);
    // The descriptor of the folder holding both entries, or AT_FDCWD where there is none.
    int holding(const std::string& from, const std::string& to);

    // The existence test of every check (stat: a dangling symlink counts as free).
    bool exists(const std::string& path);
    // The identity of the entry, not following a final symlink, or none.
    std::optional<FileIdentity> identity(const std::string& path);

private:
    int descriptor(std::string_view folder);

    // Looked up by the path's own text, without building a string per call.
    struct FolderHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view folder) const { return std::hash<std::string_view>()(folder); }
    };

    // Bounded well below the usual limit of descriptors per process; past it, all are closed.
    static constexpr std::size_t maxOpen = 256;
    std::unordered_map<std::string, FileDescriptor, FolderHash, std::equal_to<>> open_;
    std::string_view lastFolder_;  // a key of open_, or empty
    int lastDescriptor_ = AT_FDCWD;
};

}  // namespace NameMill::Renamer

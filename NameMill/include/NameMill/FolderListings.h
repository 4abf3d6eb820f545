#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace NameMill {

namespace Renamer {
class ListedNames;
}

// The folders that one renaming looks into, each listed once, where first needed, and the listing
// shared by all of that renaming's checks: the facts of its items, the targets already taken, its
// plan and the identities it records. Made for one renaming and dropped with it: a listing is only
// a fast pre-check; every move is still guarded by a test right before it and by a rename that
// never replaces.
class FolderListings {
public:
    FolderListings();
    FolderListings(FolderListings&&) noexcept;
    FolderListings& operator=(FolderListings&&) noexcept;
    FolderListings(const FolderListings&) = delete;
    FolderListings& operator=(const FolderListings&) = delete;
    ~FolderListings();

    // The folder's listing where one is worth reading for `nameCount` lookups and shows every name
    // a lookup can find, else null. The engine's checks use it.
    Renamer::ListedNames* of(std::string_view folder, std::size_t nameCount);

private:
    struct Folders;
    std::unique_ptr<Folders> folders_;
};

}  // namespace NameMill

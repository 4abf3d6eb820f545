#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace NameMill {

namespace Renamer {
class ListedNames;
class MatchKeys;
}  // namespace Renamer

// What one renaming learns from listing the folders it looks into, each read where first needed
// and shared by that renaming's checks: the match keys that tell the preview and the plan which
// targets may be taken, and the exact names that give the plan the identities it records. Made for
// one renaming and dropped with it: a listing is only a fast pre-check; every move is still guarded
// by a test right before it and by a rename that never replaces.
class FolderListings {
public:
    FolderListings();
    FolderListings(FolderListings&&) noexcept;
    FolderListings& operator=(FolderListings&&) noexcept;
    FolderListings(const FolderListings&) = delete;
    FolderListings& operator=(const FolderListings&) = delete;
    ~FolderListings();

    // The folder's exact names, or the match keys of its names (taken from its exact names where
    // those were read already), where a listing is worth reading for `nameCount` lookups and shows
    // every name a lookup can find; else null. The engine's checks use them.
    const Renamer::ListedNames* names(std::string_view folder, std::size_t nameCount);
    const Renamer::MatchKeys* keys(std::string_view folder, std::size_t nameCount);

    // Keeps of each listing read so far only the match keys of its names, a fraction of its
    // memory; its exact names are listed again where they are asked for.
    void keepOnlyKeys();

private:
    struct Folders;
    std::unique_ptr<Folders> folders_;
};

}  // namespace NameMill

#include <set>
#include <string_view>
#include <system_error>

#include "FolderListing.h"
#include "NameMill/Renamer.h"

namespace NameMill::Renamer {

namespace {

// The folder, or where it would be made: its nearest existing folder, without symlinks.
std::filesystem::path existingFolder(std::filesystem::path folder) {
    std::error_code error;
    while (!std::filesystem::exists(folder, error) && folder.has_relative_path()) folder = folder.parent_path();
    auto resolved = std::filesystem::canonical(folder, error);
    return error ? std::filesystem::path() : resolved;
}

}  // namespace

const RenameOperation* movingFolder(const std::filesystem::path& folder,
                                    const std::vector<RenameOperation>& operations) {
    const auto existing = existingFolder(std::filesystem::absolute(folder));
    if (existing.empty()) return nullptr;
    std::set<FileIdentity> around;
    std::set<std::string, std::less<>> names;
    for (auto above = existing; above.has_relative_path(); above = above.parent_path()) {
        if (const auto identity = identifier(above)) around.insert(*identity);
        names.insert(above.filename().native());
    }
    // A folder keeps its name under every path that reaches it (a mount point cannot be renamed), so
    // only entries of those names need their identity read.
    for (const auto& operation : operations) {
        if (!names.contains(folderAndName(operation.source).second)) continue;
        const auto identity = identifier(operation.source);
        if (identity && around.contains(*identity)) return &operation;
    }
    return nullptr;
}

}  // namespace NameMill::Renamer

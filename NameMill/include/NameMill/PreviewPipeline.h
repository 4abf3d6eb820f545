#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "NameMill/Dates.h"
#include "NameMill/NameProblem.h"
#include "NameMill/RenameOperation.h"
#include "NameMill/RenameStep.h"

namespace NameMill {

// One item of the list as the preview sees it.
struct PreviewEntry {
    std::filesystem::path url;
    bool isDirectory = false;
    OptionalDate created;
    OptionalDate modified;
    OptionalDate captured;
};

struct Preview {
    std::vector<std::string> newNames;                    // one per entry
    std::vector<std::optional<NameProblem>> problems;     // one per entry, `exists` included
    std::vector<std::size_t> changed;                     // ascending positions whose name changes
};

// The whole preview in three engine calls: names, checks, and (with `checkDisk`) the taken targets
// of the changed entries. The window and the command line both use this.
Preview computePreview(const std::vector<PreviewEntry>& entries, const std::vector<RenameStep>& steps, bool checkDisk);

// The renaming list: one operation per changed entry, in list order.
std::vector<RenameOperation> renamingList(const std::vector<PreviewEntry>& entries, const Preview& preview);

// The last path component, as the preview compares it.
std::string currentName(const std::filesystem::path& url);
// The full path of the parent folder.
std::string folderPath(const std::filesystem::path& url);

}  // namespace NameMill

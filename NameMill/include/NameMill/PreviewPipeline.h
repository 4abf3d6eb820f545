#pragma once

#include <atomic>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "NameMill/Dates.h"
#include "NameMill/FolderListings.h"
#include "NameMill/NameProblem.h"
#include "NameMill/RenameOperation.h"
#include "NameMill/RenameStep.h"
#include "NameMill/Uuid.h"

namespace NameMill {

// One item of the list as the preview sees it. The location is kept as text: the preview only
// ever takes it apart by its separators, and a path object per item would cost more than that.
struct PreviewEntry {
    std::string path;
    bool isDirectory = false;
    OptionalDate created;
    OptionalDate modified;
    OptionalDate captured;
};

struct Preview {
    std::vector<std::string> newNames;                 // one per entry
    std::vector<std::optional<NameProblem>> problems;  // one per entry, `exists` included
    std::vector<std::size_t> changed;                  // ascending positions whose name changes
    std::vector<Uuid> stoppedSteps;                    // replace steps whose expression gave up: they changed no name
};

// Thrown by computePreview() once its `stop` is set: nobody wants that preview any more.
struct PreviewStopped : std::exception {
    const char* what() const noexcept override { return "preview stopped"; }
};

// The whole preview in three engine calls: names, checks, and (with `checkDisk`) the taken targets
// of the changed entries, read from the renaming's shared `listings` where given. The window and
// the command line both use this. `stop`, where given, is looked at between the stages.
Preview computePreview(const std::vector<PreviewEntry>& entries, const std::vector<RenameStep>& steps, bool checkDisk,
                       FolderListings* listings = nullptr, const std::atomic<bool>* stop = nullptr);

// The renaming list: one operation per changed entry, in list order.
std::vector<RenameOperation> renamingList(const std::vector<PreviewEntry>& entries, const Preview& preview);

// The last path component, as the preview compares it.
std::string currentName(std::string_view path);
// The full path of the parent folder.
std::string folderPath(std::string_view path);

}  // namespace NameMill

#pragma once

#include <filesystem>
#include <vector>

#include "NameMill/RenameRecord.h"
#include "model/FileItem.h"

// One finished renaming in the undo history.
struct Completed {
    // The moves still to be undone (all of them until an undo stops part-way).
    std::vector<NameMill::RenameRecord> records;
    // The whole list right before the renaming, unchanged items included, in its order.
    std::vector<FileItem> originalItems;
    // Where each renamed item is now, in the order of the renaming list.
    std::vector<std::filesystem::path> renamedURLs;

    bool operator==(const Completed&) const = default;
};

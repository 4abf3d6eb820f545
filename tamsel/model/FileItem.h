#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "NameMill/Dates.h"
#include "NameMill/DiskFacts.h"
#include "NameMill/Uuid.h"

// One file or folder the user added. The id stays fixed for the item's life; lists, selections
// and drags address the item by it.
struct FileItem {
    NameMill::Uuid id;
    // A standard path (NameMill/StandardPath.h), kept as text: a path object splits itself into
    // component objects, several allocations per item, and a list may hold a million items.
    std::string url;
    bool isDirectory = false;
    NameMill::OptionalDate created;
    NameMill::OptionalDate modified;
    NameMill::OptionalDate captured;  // filled in by the capture-date lookup
    bool capturedLoaded = false;

    FileItem() = default;
    // A fresh item whose kind and dates are read from the disk in one request; an entry that
    // cannot be read becomes a file without dates. Does not check that the entry exists.
    explicit FileItem(const std::filesystem::path& url);
    // The same with facts that were already read (none: unreadable).
    FileItem(std::string url, const std::optional<NameMill::DiskFacts>& facts);

    bool operator==(const FileItem&) const = default;
};

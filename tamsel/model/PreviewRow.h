#pragma once

#include <optional>
#include <string>

#include "NameMill/Dates.h"
#include "NameMill/NameProblem.h"
#include "model/FileItem.h"

// One line of the preview: an item as it was when the rows were computed, the name it will get,
// and what blocks that name. A row shares its id with its item.
struct PreviewRow {
    FileItem item;
    std::string newName;
    std::optional<NameMill::NameProblem> problem;

    const NameMill::Uuid& id() const { return item.id; }
    // The current name, with extension.
    std::string oldName() const;
    // The name of the folder that holds the item.
    std::string folderName() const;
    // The modification date, or the earliest representable date, so undated rows sort first.
    NameMill::Date modified() const;
    // Whether newName differs from oldName under canonical equivalence.
    bool changesName() const;

    bool operator==(const PreviewRow&) const = default;
};

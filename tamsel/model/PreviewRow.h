#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NameMill/Dates.h"
#include "NameMill/NameProblem.h"
#include "model/FileItem.h"

// One line of the preview: an item as it was when the rows were computed, the name it will get,
// and what blocks that name. A row shares its id with its item.
//
// The item is read from the item list the rows were computed from, which nobody changes once it
// is shared (the model replaces its list whole), so a row still holds its item by value while a
// refresh over an unchanged list copies no item.
class PreviewRow {
public:
    // The row of `items[index]`.
    PreviewRow(std::shared_ptr<const std::vector<FileItem>> items, std::size_t index, std::string newName,
               std::optional<NameMill::NameProblem> problem);
    // A row of an item of its own.
    PreviewRow(const FileItem& item, std::string newName, std::optional<NameMill::NameProblem> problem);

    const FileItem& item() const { return (*items_)[index_]; }
    std::string newName;
    std::optional<NameMill::NameProblem> problem;

    const NameMill::Uuid& id() const { return item().id; }
    // The current name, with extension.
    std::string oldName() const;
    // The name of the folder that holds the item.
    std::string folderName() const;
    // The modification date, or the earliest representable date, so undated rows sort first.
    NameMill::Date modified() const;
    // Whether newName differs from oldName under canonical equivalence.
    bool changesName() const;

    bool operator==(const PreviewRow& other) const;

private:
    std::shared_ptr<const std::vector<FileItem>> items_;
    std::size_t index_;
};

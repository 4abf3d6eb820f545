/*
 * Answers questions about one preview row by reading its item in the shared list. Names are worked
 * out from the item's URL on each call, so nothing has to be kept in step with it.
 */
#include "model/PreviewRow.h"

#include "NameMill/PreviewPipeline.h"
#include "NameMill/RenameEngine.h"

// `items` must not be null and `index` must lie inside the list, since item() checks neither.
PreviewRow::PreviewRow(std::shared_ptr<const std::vector<FileItem>> items, std::size_t index, std::string newName,
                       std::optional<NameMill::NameProblem> problem)
    : newName(std::move(newName)), problem(problem), items_(std::move(items)), index_(index) {}

PreviewRow::PreviewRow(const FileItem& item, std::string newName, std::optional<NameMill::NameProblem> problem)
    : PreviewRow(std::make_shared<const std::vector<FileItem>>(1, item), 0, std::move(newName), problem) {}

bool PreviewRow::operator==(const PreviewRow& other) const {
    // Rows of the same list and index skip the comparison of items; rows of different lists can
    // still be equal by content.
    const bool sameItem = (items_ == other.items_ && index_ == other.index_) || item() == other.item();
    return sameItem && newName == other.newName && problem == other.problem;
}

std::string PreviewRow::oldName() const {
    return NameMill::currentName(item().url);
}

std::string PreviewRow::folderName() const {
    // Taken apart as the preview does, so that a location given with a trailing separator still
    // names its parent.
    const std::string folder = NameMill::folderPath(item().url);
    // The root has no name of its own, so its items get an empty folder name.
    return folder == "/" ? std::string() : NameMill::currentName(folder);
}

NameMill::Date PreviewRow::modified() const {
    return item().modified.value_or(NameMill::Date::min());
}

bool PreviewRow::changesName() const {
    return !NameMill::RenameEngine::sameName(newName, oldName());
}

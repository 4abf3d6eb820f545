#include "model/PreviewRow.h"

#include "NameMill/PreviewPipeline.h"
#include "NameMill/RenameEngine.h"

std::string PreviewRow::oldName() const {
    return NameMill::currentName(item.url);
}

std::string PreviewRow::folderName() const {
    return item.url.parent_path().filename().string();
}

NameMill::Date PreviewRow::modified() const {
    return item.modified.value_or(NameMill::Date::min());
}

bool PreviewRow::changesName() const {
    return !NameMill::RenameEngine::sameName(newName, oldName());
}

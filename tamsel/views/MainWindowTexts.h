#pragma once

#include <QString>
#include <cstddef>
#include <filesystem>
#include <vector>

// The main window's texts that depend on counts or names, in the interface language.
namespace MainWindowTexts {

// "3 items · 2 will be renamed · 1 problem – fix it before renaming", or the empty-list text.
QString status(std::size_t itemCount, int changedCount, int problemCount);
// "Rename" or "Rename 5".
QString renameButton(int changedCount);
// "Add folder “Photos”" or "Add 2 folders".
QString folderQuestionTitle(const std::vector<std::filesystem::path>& folders);
// "1 item renamed" or "12 items renamed".
QString renamedCount(std::size_t count);

}  // namespace MainWindowTexts

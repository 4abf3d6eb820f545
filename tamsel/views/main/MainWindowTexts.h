#pragma once

#include <QString>
#include <cstddef>
#include <filesystem>
#include <vector>

// The main window's texts that depend on counts or names, in the interface language (the status
// line and the result count are CountTexts, shared with the command line).
namespace MainWindowTexts {

// "Rename" or "Rename 5".
QString renameButton(int changedCount);
// "Add folder “Photos”" or "Add 2 folders".
QString folderQuestionTitle(const std::vector<std::filesystem::path>& folders);

}  // namespace MainWindowTexts

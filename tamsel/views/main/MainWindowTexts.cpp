/*
 * Puts counts and folder names into German or English wording.
 */
#include "views/main/MainWindowTexts.h"

#include "model/Language.h"
#include "views/desktop/LocalPaths.h"

namespace MainWindowTexts {

namespace {

// Plain decimal, never grouped.
QString number(long long count) {
    return QString::number(count);
}

}  // namespace

QString renameButton(int changedCount) {
    // Zero and negative counts give the bare verb; 5 gives "Rename 5" or "5 umbenennen".
    if (changedCount < 1) return tr2("Rename", "Umbenennen");
    return isGerman() ? number(changedCount) + QStringLiteral(" umbenennen")
                      : QStringLiteral("Rename ") + number(changedCount);
}

QString folderQuestionTitle(const std::vector<std::filesystem::path>& folders) {
    if (folders.size() == 1) {
        // A path with a trailing slash has an empty filename: "/home/a/Photos/" is cut to
        // "/home/a/Photos" first, so that the title can show "Photos".
        auto folder = folders.front().lexically_normal();
        if (!folder.has_filename()) folder = folder.parent_path();
        const QString name = displayText(folder.filename());
        return isGerman() ? QStringLiteral("Ordner „%1“ hinzufügen").arg(name)
                          : QStringLiteral("Add folder “%1”").arg(name);
    }
    const QString count = number(static_cast<long long>(folders.size()));
    return isGerman() ? QStringLiteral("%1 Ordner hinzufügen").arg(count) : QStringLiteral("Add %1 folders").arg(count);
}

}  // namespace MainWindowTexts

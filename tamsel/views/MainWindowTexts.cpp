/*
 * Composes the main window's short texts from counts and folder names, in German or English.
 * Singular and plural are separate phrases, and status() joins its parts with a middle dot. Where
 * the word order differs between the languages, isGerman() picks the whole pattern.
 */
#include "views/MainWindowTexts.h"

#include "model/Language.h"
#include "views/LocalPaths.h"

namespace MainWindowTexts {

namespace {

// Plain decimal, never grouped.
QString number(long long count) {
    return QString::number(count);
}

// There is no form for 0 because status() answers an empty list before it gets here.
QString itemCount(std::size_t count) {
    if (count == 1) return tr2("1 item", "1 Eintrag");
    return number(static_cast<long long>(count)) + tr2(" items", " Einträge");
}

QString changedPart(int count) {
    if (count == 0) return tr2("none will be renamed", "keiner wird umbenannt");
    if (count == 1) return tr2("1 will be renamed", "1 wird umbenannt");
    return number(count) + tr2(" will be renamed", " werden umbenannt");
}

// Called only for a count above 0, so it needs no wording for "no problems".
QString problemPart(int count) {
    if (count == 1) return tr2("1 problem – fix it before renaming", "1 Problem – erst beheben, dann umbenennen");
    return number(count) + tr2(" problems – fix them before renaming", " Probleme – erst beheben, dann umbenennen");
}

}  // namespace

QString status(std::size_t itemCountValue, int changedCount, int problemCount) {
    if (itemCountValue == 0) return tr2("No items in the list", "Keine Einträge in der Liste");
    // With 3 items, 0 changes and 0 problems the result is "3 items · none will be renamed"; the
    // problem part appears only when there is one.
    QString text = itemCount(itemCountValue) + QStringLiteral(" · ") + changedPart(changedCount);
    if (problemCount > 0) text += QStringLiteral(" · ") + problemPart(problemCount);
    return text;
}

QString renameButton(int changedCount) {
    if (changedCount < 1) return tr2("Rename", "Umbenennen");
    // German puts the number before the verb: 5 gives "5 umbenennen" but "Rename 5".
    return isGerman() ? number(changedCount) + QStringLiteral(" umbenennen")
                      : QStringLiteral("Rename ") + number(changedCount);
}

QString folderQuestionTitle(const std::vector<std::filesystem::path>& folders) {
    if (folders.size() == 1) {
        auto folder = folders.front().lexically_normal();
        // A trailing slash leaves the file name empty: "/data/Photos/" becomes "/data/Photos"
        // here, and the title can then show "Photos".
        if (!folder.has_filename()) folder = folder.parent_path();
        const QString name = displayText(folder.filename());
        return isGerman() ? QStringLiteral("Ordner „%1“ hinzufügen").arg(name)
                          : QStringLiteral("Add folder “%1”").arg(name);
    }
    const QString count = number(static_cast<long long>(folders.size()));
    return isGerman() ? QStringLiteral("%1 Ordner hinzufügen").arg(count) : QStringLiteral("Add %1 folders").arg(count);
}

QString renamedCount(std::size_t count) {
    if (count == 1) return tr2("1 item renamed", "1 Eintrag umbenannt");
    return number(static_cast<long long>(count)) + tr2(" items renamed", " Einträge umbenannt");
}

}  // namespace MainWindowTexts

/*
 * Asks through a window-modal message box what to take from the folders pending in the model.
 * pendingFoldersChanged compares the model with the box: it opens one, retitles the one already
 * open, or closes it once no folders are left. However the box ends, finished runs, and either
 * hands the choice to the model or clears the pending folders. dialog_ is the sole record of
 * whether a question is open, so finished resets it.
 */
#include "views/main/FolderQuestion.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "model/AppModel.h"
#include "model/Language.h"
#include "views/main/MainWindowTexts.h"
#include "views/widgets/DialogTitle.h"

using NameMill::FolderChoice;

namespace {

// Each choice button carries its enum value under this name; Cancel has none, which is how
// finished tells them apart.
const char* const choiceProperty = "folderChoice";

QString buttonText(FolderChoice choice) {
    switch (choice) {
        case FolderChoice::filesInFolder:
            return tr2("Files in the Folder", "Dateien im Ordner");
        case FolderChoice::filesIncludingSubfolders:
            return tr2("Files Including Subfolders", "Dateien einschließlich Unterordnern");
        case FolderChoice::folderItself:
            return tr2("The Folder Itself", "Den Ordner selbst");
    }
    return {};
}

QString buttonName(FolderChoice choice) {
    switch (choice) {
        case FolderChoice::filesInFolder:
            return QStringLiteral("filesInFolderButton");
        case FolderChoice::filesIncludingSubfolders:
            return QStringLiteral("filesIncludingSubfoldersButton");
        case FolderChoice::folderItself:
            return QStringLiteral("folderItselfButton");
    }
    return {};
}

}  // namespace

FolderQuestion::FolderQuestion(AppModel& model, QWidget* window) : QObject(window), model_(model), window_(window) {
    connect(&model_, &AppModel::pendingFoldersChanged, this, &FolderQuestion::pendingFoldersChanged);
    // A question the model already asks appears once the window is on screen.
    QTimer::singleShot(0, this, &FolderQuestion::pendingFoldersChanged);
}

void FolderQuestion::pendingFoldersChanged() {
    const auto& pending = model_.pendingFolders();
    if (pending.empty()) {
        // Closing emits the finished signal, so finished runs here too and resets dialog_.
        if (dialog_) dialog_->done(QDialog::Rejected);
        return;
    }
    // Folders that arrive while the question is open change its title instead of stacking a second
    // box.
    if (!dialog_) open();
    const QString title = MainWindowTexts::folderQuestionTitle(pending);
    dialog_->setWindowTitle(title);
    dialog_->setText(title);
}

void FolderQuestion::open() {
    dialog_ = new QMessageBox(QMessageBox::Question, QString(), QString(), QMessageBox::NoButton, window_);
    dialog_->setObjectName(QStringLiteral("folderQuestion"));
    // Folder names must never be read as markup.
    dialog_->setTextFormat(Qt::PlainText);
    emphasiseTitle(*dialog_);
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setInformativeText(tr2("What should be renamed?", "Was soll umbenannt werden?"));
    QFont bold = dialog_->font();
    bold.setBold(true);
    for (const FolderChoice choice :
         {FolderChoice::filesInFolder, FolderChoice::filesIncludingSubfolders, FolderChoice::folderItself}) {
        QPushButton* button = dialog_->addButton(buttonText(choice), QMessageBox::AcceptRole);
        button->setObjectName(buttonName(choice));
        // Stored as an int because a QVariant holds that directly; finished casts it back.
        button->setProperty(choiceProperty, static_cast<int>(choice));
    }
    QPushButton* cancel = dialog_->addButton(tr2("Cancel", "Abbrechen"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelFoldersButton"));
    // Escape and the close button count as Cancel, and so carry no choice.
    dialog_->setEscapeButton(cancel);
    dialog_->setDefaultButton(qobject_cast<QPushButton*>(dialog_->buttons().constFirst()));
    connect(dialog_, &QDialog::finished, this, &FolderQuestion::finished);
    dialog_->open();
}

void FolderQuestion::finished() {
    // The button has to be read before dialog_ is reset below. It is null when the box was closed
    // from code.
    const QAbstractButton* clicked = dialog_ ? dialog_->clickedButton() : nullptr;
    const QVariant choice = clicked ? clicked->property(choiceProperty) : QVariant();
    // Reset before the model is touched, because its change signal can lead straight back into
    // pendingFoldersChanged, which must not find the finished box.
    dialog_ = nullptr;
    // Validity is tested rather than the number, so a choice with the value 0 would still count.
    if (choice.isValid() && !model_.pendingFolders().empty()) {
        model_.addFolders(static_cast<FolderChoice>(choice.toInt()));
        return;
    }
    model_.setPendingFolders({});
}

/*
 * Turns the model's interrupted renamings into one window-modal message box. A change of that list
 * opens the box, updates its text or closes it. Closing, by the user or from here, leads to
 * finished, which clears dialog_ and hands the user's answer to the model. A set dialog_ therefore
 * means that a box is up, and keeps a second one from opening.
 */
#include "views/main/RecoveryQuestion.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "model/AppModel.h"
#include "model/Language.h"
#include "shared/RecoveryTexts.h"
#include "views/widgets/DialogTitle.h"

RecoveryQuestion::RecoveryQuestion(AppModel& model, QWidget* window) : QObject(window), model_(model), window_(window) {
    connect(&model_, &AppModel::interruptedRenamingsChanged, this, &RecoveryQuestion::interruptedRenamingsChanged);
    // A question the model already asks appears once the window is on screen.
    QTimer::singleShot(0, this, &RecoveryQuestion::interruptedRenamingsChanged);
}

void RecoveryQuestion::interruptedRenamingsChanged() {
    const auto& waiting = model_.interruptedRenamings();
    if (waiting.empty()) {
        // Calling done emits the finished signal too; with the model's list already empty, that
        // handler clears dialog_ and gives no answer.
        if (dialog_) dialog_->done(QDialog::Rejected);
        return;
    }
    // A box that is already up is kept and gets the new text.
    if (!dialog_) open();
    dialog_->setInformativeText(QString::fromStdString(RecoveryTexts::question(waiting)));
    // Folder names must never be read as markup.
    if (auto* label = dialog_->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        label->setTextFormat(Qt::PlainText);
}

void RecoveryQuestion::open() {
    const QString title = tr2("A renaming was interrupted", "Eine Umbenennung wurde unterbrochen");
    dialog_ = new QMessageBox(QMessageBox::Warning, title, title, QMessageBox::NoButton, window_);
    dialog_->setObjectName(QStringLiteral("recoveryQuestion"));
    dialog_->setTextFormat(Qt::PlainText);
    emphasiseTitle(*dialog_);
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
    dialog_->setWindowModality(Qt::WindowModal);
    QPushButton* restore =
        dialog_->addButton(QString::fromStdString(RecoveryTexts::restoreButton()), QMessageBox::AcceptRole);
    restore->setObjectName(QStringLiteral("restoreNamesButton"));
    QPushButton* leave =
        dialog_->addButton(QString::fromStdString(RecoveryTexts::leaveButton()), QMessageBox::RejectRole);
    leave->setObjectName(QStringLiteral("leaveNamesButton"));
    dialog_->setDefaultButton(restore);
    // Escape and the window's close button count as leaving the names alone.
    dialog_->setEscapeButton(leave);
    connect(dialog_, &QDialog::finished, this, &RecoveryQuestion::finished);
    // QDialog::open returns at once, so the answer arrives later through the finished signal.
    dialog_->open();
}

void RecoveryQuestion::finished() {
    // The clicked button must be read before dialog_ is cleared. A close without a click on the
    // restore button counts as "leave".
    const bool restore = dialog_ && dialog_->clickedButton() &&
                         dialog_->clickedButton()->objectName() == QLatin1String("restoreNamesButton");
    // Cleared before the model is called, because its changes may lead back into
    // interruptedRenamingsChanged, which would otherwise close this box a second time.
    dialog_ = nullptr;
    if (model_.interruptedRenamings().empty()) return;
    if (restore)
        model_.recoverInterruptedRenamings();
    else
        model_.setInterruptedRenamings({});
}

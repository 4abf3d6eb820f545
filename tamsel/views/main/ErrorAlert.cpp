#include "views/main/ErrorAlert.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "model/AppModel.h"
#include "model/Language.h"
#include "views/widgets/DialogTitle.h"
#include "views/widgets/PlaceOver.h"

namespace {

// Wide enough that a file name and its reason stay on one line.
constexpr int messageWidth = 380;

}  // namespace

ErrorAlert::ErrorAlert(AppModel& model, QWidget* window) : QObject(window), model_(model), window_(window) {
    connect(&model_, &AppModel::errorMessageChanged, this, &ErrorAlert::errorMessageChanged);
    // A question the model already asks appears once the window is on screen.
    QTimer::singleShot(0, this, &ErrorAlert::errorMessageChanged);
}

void ErrorAlert::errorMessageChanged() {
    const auto& message = model_.errorMessage();
    if (!message) {
        if (dialog_) dialog_->done(QDialog::Accepted);
        return;
    }
    const bool opening = !dialog_;
    if (opening) {
        const QString title = tr2("That did not work", "Das hat nicht geklappt");
        dialog_ = new QMessageBox(QMessageBox::Warning, title, title, QMessageBox::NoButton, window_);
        dialog_->setObjectName(QStringLiteral("errorAlert"));
        dialog_->setTextFormat(Qt::PlainText);
        emphasiseTitle(*dialog_);
        dialog_->setAttribute(Qt::WA_DeleteOnClose);
        dialog_->setWindowModality(Qt::WindowModal);
        QPushButton* ok = dialog_->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        ok->setObjectName(QStringLiteral("errorOkButton"));
        dialog_->setEscapeButton(ok);
        dialog_->setDefaultButton(ok);
        connect(dialog_, &QDialog::finished, this, [this] {
            dialog_ = nullptr;
            model_.setErrorMessage(std::nullopt);
        });
    }
    dialog_->setInformativeText(*message);
    // Messages carry file names, which must never be read as markup.
    if (auto* label = dialog_->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
        label->setTextFormat(Qt::PlainText);
        label->setMinimumWidth(messageWidth);
    }
    if (opening) dialog_->open();
    // Placed once it has its final size.
    placeOver(dialog_, window_);
}

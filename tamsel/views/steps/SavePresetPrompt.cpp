/*
 * Asks for the name of a preset and saves nothing itself. The button box turns its two buttons
 * into accept and reject, and the dialog's result tells the caller whether the text from name() is
 * to be used.
 */
#include "views/steps/SavePresetPrompt.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/Language.h"

SavePresetPrompt::SavePresetPrompt(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("savePresetPrompt"));
    const QString title = tr2("Save Preset", "Vorlage sichern");
    setWindowTitle(title);

    auto* heading = new QLabel(title, this);
    // Starts from the label's own font, so family and size stay and just the weight changes.
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* message = new QLabel(tr2("The current steps can be loaded again later with one click.",
                                   "Die aktuellen Schritte lassen sich später mit einem Klick wieder laden."),
                               this);
    // Lets the sentence break into lines instead of forcing the dialog to its full width.
    message->setWordWrap(true);

    nameField_ = new QLineEdit(this);
    nameField_->setObjectName(QStringLiteral("presetNameField"));
    nameField_->setPlaceholderText(tr2("Preset name", "Name der Vorlage"));
    // The field has no label beside it, so screen readers get the placeholder text as its name.
    nameField_->setAccessibleName(nameField_->placeholderText());
    nameField_->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* save = buttons->addButton(tr2("Save", "Sichern"), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("savePresetButton"));
    // Return in the name field presses this button.
    save->setDefault(true);
    buttons->addButton(tr2("Cancel", "Abbrechen"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cancelPresetButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->addWidget(heading);
    layout->addWidget(message);
    layout->addWidget(nameField_);
    layout->addWidget(buttons);
    setMinimumWidth(320);
}

// Returns the text as typed, neither trimmed nor checked, so it can be empty.
QString SavePresetPrompt::name() const {
    return nameField_->text();
}

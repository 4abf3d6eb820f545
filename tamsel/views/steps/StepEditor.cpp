/*
 * Binds form controls to the fields of one step in both directions. Each factory connects the
 * control's user signal to edit(), which looks the step up in the model by id, changes a copy and
 * writes it back if it differs. It also registers a function in shows_ that puts the field's value
 * into the control. setStep() runs those functions in the order they were added and then shows or
 * hides the rows by their conditions.
 */
#include "views/steps/StepEditor.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "model/AppModel.h"
#include "views/steps/IntField.h"
#include "views/widgets/TextRoles.h"
#include "views/widgets/WrappingCheckBox.h"

using NameMill::RenameStep;

namespace {

constexpr int columnSpacing = 8;

// The controls of a row's content that a screen reader would otherwise announce without a name.
void nameUnnamedControls(QWidget* content, const QString& name) {
    // findChildren() leaves out the content itself, which may be the bare field, so it is put in
    // front. Controls added to the content after addRow() get no name from here.
    QList<QWidget*> controls = content->findChildren<QWidget*>();
    controls.prepend(content);
    for (QWidget* control : controls) {
        const bool needsName = qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control);
        if (needsName && control->accessibleName().isEmpty()) control->setAccessibleName(name);
    }
}

}  // namespace

StepEditor::StepEditor(AppModel& model, const NameMill::Uuid& stepId, QWidget* parent)
    : QWidget(parent), model_(model), stepId_(stepId) {
    form_ = new QFormLayout(this);
    form_->setContentsMargins(0, 0, 0, 0);
    form_->setHorizontalSpacing(columnSpacing);
    form_->setVerticalSpacing(6);
    form_->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form_->setFormAlignment(Qt::AlignLeft | Qt::AlignTop);
    form_->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Only a row whose content cannot shrink enough (a long pop-up entry in a narrow pane) moves
    // under its label; all others keep the labels lined up on their right ends.
    form_->setRowWrapPolicy(QFormLayout::WrapLongRows);
}

void StepEditor::setStep(const RenameStep& step) {
    for (const auto& show : shows_) show(step);
    for (auto& row : rows_) {
        const bool shown = !row.shownWhen || row.shownWhen(step);
        // An optional without a value equals neither true nor false, so the first setStep() passes
        // this test for each row and settles its visibility.
        if (row.shown == shown) continue;
        row.shown = shown;
        form_->setRowVisible(row.index, shown);
    }
}

void StepEditor::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The form measured its rows while they were hidden with a new card, and keeps one-line heights
    // for captions that wrap at the width the pane settles on; measured again once that is known.
    QTimer::singleShot(0, this, [this] {
        // The timer has the editor as its context and does not fire once the editor is gone.
        // activate() does nothing for a layout it takes as up to date, so invalidate() has to come
        // first.
        form_->invalidate();
        form_->activate();
    });
}

void StepEditor::addRow(const QString& label, QWidget* content, StepCondition shownWhen) {
    if (label.isEmpty()) {
        // The null label keeps the content in the field column; addRow() with the content alone
        // would let it span both columns.
        form_->addRow(static_cast<QWidget*>(nullptr), content);
    } else {
        auto* labelWidget = new QLabel(label, this);
        TextRoles::makeSecondary(labelWidget);
        form_->addRow(labelWidget, content);
        nameUnnamedControls(content, label);
    }
    // The row just added is the last: the third one gets index 2. Stored indexes hold as long as
    // rows are just appended; inserting or removing one would shift them.
    rows_.push_back({form_->rowCount() - 1, std::move(shownWhen), std::nullopt});
}

QLineEdit* StepEditor::textField(const char* name, std::string RenameStep::*field, const QString& placeholder) {
    auto* lineEdit = new QLineEdit(this);
    lineEdit->setObjectName(QString::fromLatin1(name));
    lineEdit->setPlaceholderText(placeholder);
    lineEdit->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    // Drops belong to the card (steps, files); a dragged step must not land as text in a field.
    lineEdit->setAcceptDrops(false);
    // textEdited reports typing and not setText(). Capturing by reference in the inner lambda
    // works because edit() runs the change before it returns.
    connect(lineEdit, &QLineEdit::textEdited, this,
            [this, field](const QString& text) { edit([&](RenameStep& step) { step.*field = text.toStdString(); }); });
    onStep([lineEdit, field](const RenameStep& step) {
        const QString text = QString::fromStdString(step.*field);
        if (lineEdit->text() == text) return;
        const QSignalBlocker blocker(lineEdit);
        lineEdit->setText(text);
    });
    return lineEdit;
}

WrappingCheckBox* StepEditor::checkBox(const char* name, const QString& text, bool RenameStep::*field) {
    auto* check = new WrappingCheckBox(text, this);
    QCheckBox* box = check->checkBox();
    // The name and the signal belong to the inner box, while the caller gets the wrapper to place
    // in a row.
    box->setObjectName(QString::fromLatin1(name));
    connect(box, &QCheckBox::clicked, this,
            [this, field](bool checked) { edit([&](RenameStep& step) { step.*field = checked; }); });
    onStep([box, field](const RenameStep& step) {
        if (box->isChecked() == step.*field) return;
        const QSignalBlocker blocker(box);
        box->setChecked(step.*field);
    });
    return check;
}

IntField* StepEditor::intField(const char* name, std::int64_t RenameStep::*field, std::int64_t lowest,
                               std::int64_t highest) {
    auto* intField = new IntField(lowest, highest, this);
    intField->setObjectName(QString::fromLatin1(name));
    connect(intField, &IntField::valueCommitted, this,
            [this, field](std::int64_t value) { edit([&](RenameStep& step) { step.*field = value; }); });
    onStep([intField, field](const RenameStep& step) { intField->setValue(step.*field); });
    return intField;
}

QComboBox* StepEditor::popUpOf(const char* name, const QStringList& texts,
                               std::function<int(const RenameStep&)> indexOf,
                               std::function<void(RenameStep&, int)> choose) {
    auto* popUp = new QComboBox(this);
    popUp->setObjectName(QString::fromLatin1(name));
    popUp->addItems(texts);
    // Has to follow addItems(), as the width is taken from the entries present now.
    keepWhole(popUp);
    // activated also fires when the current entry is picked again; edit() then finds no difference
    // and writes nothing.
    connect(popUp, &QComboBox::activated, this,
            [this, choose = std::move(choose)](int index) { edit([&](RenameStep& step) { choose(step, index); }); });
    onStep([popUp, indexOf = std::move(indexOf)](const RenameStep& step) {
        const int index = indexOf(step);
        // indexOf gives -1 for a value that is not among the options, and the pop-up then shows no
        // entry.
        if (popUp->currentIndex() == index) return;
        const QSignalBlocker blocker(popUp);
        popUp->setCurrentIndex(index);
    });
    return popUp;
}

QLabel* StepEditor::caption(const QString& text) {
    return TextRoles::caption(text, this);
}

void StepEditor::onStep(std::function<void(const RenameStep&)> show) {
    // The function is kept for the editor's lifetime, so the widgets it captures must live as
    // long.
    shows_.push_back(std::move(show));
}

void StepEditor::edit(const std::function<void(RenameStep&)>& change) {
    const auto& steps = model_.steps();
    const auto found = std::ranges::find(steps, stepId_, &RenameStep::id);
    // The step may have left the model while its card still exists, for the pane deletes cards
    // later; an edit arriving then is dropped.
    if (found == steps.end()) return;
    RenameStep step = *found;
    change(step);
    if (step != *found) model_.updateStep(step);
}

// A size hint of 150 gives a minimum of 158, so the form wraps the row before the spacing would
// cut into the entry.
void keepWhole(QComboBox* popUp) {
    // QFormLayout decides whether a row still fits beside its label without the column spacing.
    popUp->setMinimumWidth(popUp->sizeHint().width() + columnSpacing);
}

// Hiding a new widget must reach setVisible(false) although isHidden() is already true, or Qt
// would show the widget together with its parent.
void setShown(QWidget* widget, bool shown) {
    // A widget not yet explicitly shown or hidden reports hidden until its parent appears.
    const bool settled = widget->testAttribute(Qt::WA_WState_ExplicitShowHide) && widget->isHidden() != shown;
    if (!settled) widget->setVisible(shown);
}

// The widgets become children of the row through its layout. The row itself has no parent until
// the caller places it.
QWidget* controlRow(std::initializer_list<QWidget*> widgets) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    for (QWidget* widget : widgets) layout->addWidget(widget);
    layout->addStretch(1);
    return row;
}

QWidget* controlColumn(std::initializer_list<QWidget*> widgets) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (QWidget* widget : widgets) layout->addWidget(widget);
    return column;
}

/*
 * Lays out the card of one step, wires its header and decides which drags it accepts. The move and
 * delete buttons and the drop handler call the model directly, while the on/off box goes through
 * the editor's edit(), which changes the model's current copy of the step. New values return
 * through setStep(), which StepsPane calls with the card's position. The drag handlers share
 * takesDrop(), and the outline they switch is kept in dropTarget_, which paintEvent() reads.
 */
#include "views/steps/StepCard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/AppModel.h"
#include "model/Language.h"
#include "views/desktop/LocalPaths.h"
#include "views/steps/StepDragHandle.h"
#include "views/steps/StepSymbols.h"
#include "views/steps/WheelNeedsFocus.h"
#include "views/steps/editors/CaseEditor.h"
#include "views/steps/editors/CleanEditor.h"
#include "views/steps/editors/DateEditor.h"
#include "views/steps/editors/ExtensionEditor.h"
#include "views/steps/editors/InsertEditor.h"
#include "views/steps/editors/NumberEditor.h"
#include "views/steps/editors/PatternEditor.h"
#include "views/steps/editors/RemoveEditor.h"
#include "views/steps/editors/ReplaceEditor.h"
#include "views/widgets/SymbolIcon.h"

using NameMill::StepType;

namespace {

// The constructor uses the result without a null check, so a new kind needs a case here before a
// card can be built for it.
StepEditor* editorFor(StepType type, AppModel& model, const NameMill::Uuid& id, QWidget* parent) {
    switch (type) {
        case StepType::replace:
            return new ReplaceEditor(model, id, parent);
        case StepType::insert:
            return new InsertEditor(model, id, parent);
        case StepType::remove:
            return new RemoveEditor(model, id, parent);
        case StepType::number:
            return new NumberEditor(model, id, parent);
        case StepType::date:
            return new DateEditor(model, id, parent);
        case StepType::pattern:
            return new PatternEditor(model, id, parent);
        case StepType::changeCase:
            return new CaseEditor(model, id, parent);
        case StepType::clean:
            return new CleanEditor(model, id, parent);
        case StepType::fileExtension:
            return new ExtensionEditor(model, id, parent);
    }
    return nullptr;
}

QToolButton* headerButton(const char* name, const QString& symbol, const QString& tip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    button->setIcon(symbolIcon(symbol));
    button->setIconSize(QSize(14, 14));
    // Compact, so a long title keeps to one line wherever the pane leaves room for it.
    button->setFixedSize(20, 20);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    return button;
}

// Files are copied into the list, never moved: a file manager must not take the drop as a move.
Qt::DropAction dropActionFor(const QDropEvent& event) {
    // A source that offers copy and move and proposes move gets copy; its proposal counts just
    // where copy is not on offer.
    return event.possibleActions().testFlag(Qt::CopyAction) ? Qt::CopyAction : event.proposedAction();
}

// What a card takes: another step's card, or files. Anything else is refused as it enters, so no
// outline and no drop action promise a drop the model would refuse.
bool takesDrop(const QMimeData& mime, const NameMill::Uuid& cardStep) {
    if (!droppedFiles(mime).empty()) return true;
    const QString text = mime.hasText() ? mime.text() : QString();
    // The card's own payload is refused, so a step dragged over itself shows no outline. Of
    // another payload just the prefix is tested here; the id after it is left to the model when
    // the drop comes.
    return text.startsWith(QLatin1String("step:")) && text != StepDragHandle::payload(cardStep);
}

}  // namespace

StepCard::StepCard(AppModel& model, const NameMill::RenameStep& step, QWidget* parent)
    : QWidget(parent), model_(model), stepId_(step.id), type_(step.type) {
    useStepSymbols();
    setObjectName(QStringLiteral("stepCard"));
    setAcceptDrops(true);

    enabledBox_ = new QCheckBox(this);
    enabledBox_->setObjectName(QStringLiteral("enabledToggle"));
    enabledBox_->setToolTip(tr2("Turn step on or off", "Schritt ein- oder ausschalten"));
    enabledBox_->setAccessibleName(enabledBox_->toolTip());
    handle_ = new StepDragHandle(stepId_, type_, this);
    up_ = headerButton("moveUp", QStringLiteral("chevron.up"), tr2("Move up", "Nach oben"), this);
    down_ = headerButton("moveDown", QStringLiteral("chevron.down"), tr2("Move down", "Nach unten"), this);
    QToolButton* remove =
        headerButton("deleteStep", QStringLiteral("trash"), tr2("Delete step", "Schritt löschen"), this);
    editor_ = editorFor(type_, model_, stepId_, this);
    // findChildren() also reaches pop-ups nested in rows, but just those the editor has made by
    // now; one added later would still change its value when the wheel turns over it.
    for (QComboBox* popUp : editor_->findChildren<QComboBox*>()) changeByWheelOnlyWithFocus(popUp);

    // clicked comes from the user and not from setChecked(), so showing a step cannot write it
    // back.
    connect(enabledBox_, &QCheckBox::clicked, this,
            [this](bool on) { editor_->edit([on](NameMill::RenameStep& edited) { edited.enabled = on; }); });
    connect(up_, &QToolButton::clicked, this, [this] { model_.moveStep(stepId_, -1); });
    connect(down_, &QToolButton::clicked, this, [this] { model_.moveStep(stepId_, 1); });
    // The model may announce the change while this click is still running. The pane therefore
    // defers deleting a retired card, or the button would be destroyed inside its own signal.
    connect(remove, &QToolButton::clicked, this, [this] { model_.removeStep(stepId_); });

    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    header->addWidget(enabledBox_, 0, Qt::AlignVCenter);
    header->addWidget(handle_, 1);
    header->addWidget(up_, 0, Qt::AlignVCenter);
    header->addWidget(down_, 0, Qt::AlignVCenter);
    header->addWidget(remove, 0, Qt::AlignVCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);
    layout->addLayout(header);
    layout->addWidget(editor_);

    // Position 1 of 1 turns both move buttons off, as neither 1 > 1 nor 1 < 1 holds, until the
    // pane passes the real place.
    setStep(step, 1, 1);
}

void StepCard::setStep(const NameMill::RenameStep& step, int number, int count) {
    if (enabledBox_->isChecked() != step.enabled) {
        const QSignalBlocker blocker(enabledBox_);
        enabledBox_->setChecked(step.enabled);
    }
    handle_->setNumber(number);
    // Of three steps, number 1 can move down, 2 both ways and 3 up.
    up_->setEnabled(number > 1);
    down_->setEnabled(number < count);
    setEditorActive(step.enabled);
    editor_->setStep(step);
}

void StepCard::setEditorActive(bool active) {
    // Both signs must agree with the wanted state. isEnabled() is also false when just a parent is
    // disabled, so the missing dim effect is what tells that the editor itself still has to be
    // switched off.
    if (editor_->isEnabled() == active && (editor_->graphicsEffect() == nullptr) == active) return;
    editor_->setEnabled(active);
    if (active) {
        // The widget owns its effect and deletes it here, so each dimming has to make a new one.
        editor_->setGraphicsEffect(nullptr);
    } else {
        auto* dim = new QGraphicsOpacityEffect(editor_);
        dim->setOpacity(0.5);
        editor_->setGraphicsEffect(dim);
    }
}

void StepCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline lies inside the edge, so a thicker one never leaves the card's rectangle.
    const qreal width = dropTarget_ ? 2.0 : 1.0;
    const QRectF edge = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
    QPainterPath shape;
    // The pen is centred on the path, so half its width comes off the corner radius too: 8 - 0.5 =
    // 7.5 for the thin line, 8 - 1 = 7 for the thick one. The outer corner thus keeps a radius of
    // 8 in both states.
    shape.addRoundedRect(edge, 8 - width / 2, 8 - width / 2);
    painter.fillPath(shape, palette().color(QPalette::Base));
    QColor separator = palette().color(QPalette::Text);
    separator.setAlphaF(0.16);
    painter.setPen(QPen(dropTarget_ ? palette().color(QPalette::Highlight) : separator, width));
    painter.drawPath(shape);
}

void StepCard::dragEnterEvent(QDragEnterEvent* event) {
    if (!takesDrop(*event->mimeData(), stepId_)) return event->ignore();
    event->setDropAction(dropActionFor(*event));
    // accept() keeps the action just set; acceptProposedAction() would put the source's proposal
    // back.
    event->accept();
    setDropTarget(true);
}

void StepCard::dragMoveEvent(QDragMoveEvent* event) {
    if (!takesDrop(*event->mimeData(), stepId_)) return event->ignore();
    event->setDropAction(dropActionFor(*event));
    event->accept();
}

void StepCard::dragLeaveEvent(QDragLeaveEvent*) {
    setDropTarget(false);
}

void StepCard::dropEvent(QDropEvent* event) {
    // Qt sends no leave event after a drop, so the outline is cleared here, whatever the model
    // answers.
    setDropTarget(false);
    if (model_.handleDrop(listDrops(*event->mimeData()), std::nullopt, stepId_)) {
        event->setDropAction(dropActionFor(*event));
        event->accept();
    } else {
        event->ignore();
    }
}

void StepCard::setDropTarget(bool target) {
    if (dropTarget_ == target) return;
    dropTarget_ = target;
    update();
}

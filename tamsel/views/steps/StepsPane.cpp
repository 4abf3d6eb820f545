/*
 * Keeps the list of step cards and the preset menu in line with the model. stepsChanged leads to
 * showSteps(), which matches cards to steps by id and kind, reorders them where needed and passes
 * new values to each. presetsChanged leads to showPresets(), which builds a fresh menu. User
 * actions go to the model and come back through these two signals. Cards and menus that are
 * replaced are deleted later, because their own signal may still be running.
 */
#include "views/steps/StepsPane.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "model/AppModel.h"
#include "model/Language.h"
#include "views/steps/SavePresetPrompt.h"
#include "views/steps/StepCard.h"
#include "views/steps/StepSymbols.h"
#include "views/steps/StepTypePresentation.h"
#include "views/widgets/SymbolIcon.h"
#include "views/widgets/TextRoles.h"
#include "views/widgets/ViewColours.h"

using NameMill::RenameStep;
using NameMill::StepType;

namespace {

// An icon-only, borderless menu button at its natural size; its label is the accessible name.
QToolButton* menuButton(const char* name, const QString& symbol, const QString& label, const QString& tip,
                        QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(symbolIcon(symbol));
    button->setIconSize(QSize(18, 18));
    button->setAutoRaise(true);
    // A click opens the menu directly, which makes the arrow superfluous; the style sheet below
    // removes it.
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setText(label);
    button->setAccessibleName(label);
    button->setToolTip(tip);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    return button;
}

// A preset's name as a menu entry: "&" would mark a mnemonic unless doubled, a tab would start
// the shortcut column, and a line break would cut the entry short.
QString menuText(const std::string& name) {
    // "R&D" becomes "R&&D" and is shown as "R&D". Of the characters replaced below each gives one
    // space, so a carriage return with a line feed gives two.
    QString text = QString::fromStdString(name).replace(QLatin1Char('&'), QStringLiteral("&&"));
    for (const QChar breaking : {QChar(u'\t'), QChar(u'\n'), QChar(u'\r')}) text.replace(breaking, QLatin1Char(' '));
    return text;
}

}  // namespace

StepsPane::StepsPane(AppModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    // Must run before the first symbolIcon() call, which makeEmptyState() and makeHeader() lead
    // to.
    useStepSymbols();
    setObjectName(QStringLiteral("stepsPane"));

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    QPalette dividerPalette = divider->palette();
    // A plain line frame is drawn in the WindowText colour, so a fainter line needs a changed
    // palette and still follows the theme's text colour.
    QColor line = dividerPalette.color(QPalette::WindowText);
    line.setAlphaF(0.16);
    dividerPalette.setColor(QPalette::WindowText, line);
    divider->setPalette(dividerPalette);

    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("stepColumn"));
    column_ = new QVBoxLayout(column);
    column_->setContentsMargins(12, 12, 12, 12);
    column_->setSpacing(10);
    QLabel* hint = TextRoles::caption(tr2("Steps are applied top to bottom to the name without its extension.",
                                          "Die Schritte wirken von oben nach unten auf den Namen ohne Erweiterung."),
                                      column, TextRoles::Surface::pane);
    hint->setObjectName(QStringLiteral("stepsHint"));
    column_->addWidget(hint);
    // Cards are inserted from index 0, so the hint and this stretch stay below them: with two
    // cards the hint is at index 2 and the stretch at 3. The stretch keeps the cards at the top
    // when they do not fill the pane.
    column_->addStretch(1);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("stepsScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // The column follows the width of the pane, so long texts wrap in it and no horizontal bar is
    // needed.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidget(column);
    scroll_->viewport()->setAutoFillBackground(false);
    // Has to come after setWidget(), which turns the background filling of its widget on.
    column->setAutoFillBackground(false);

    emptyState_ = makeEmptyState();
    stack_ = new QStackedWidget(this);
    stack_->addWidget(scroll_);
    stack_->addWidget(emptyState_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // makeHeader() creates presetButton_ and saveAction_, which showPresets() and showSteps() use,
    // so it must run before the first calls below.
    layout->addWidget(makeHeader());
    layout->addWidget(divider);
    layout->addWidget(stack_, 1);

    connect(&model_, &AppModel::stepsChanged, this, &StepsPane::showSteps);
    connect(&model_, &AppModel::presetsChanged, this, &StepsPane::showPresets);
    // The signals report changes from now on; what the model already holds has to be shown by
    // hand.
    showPresets();
    showSteps();
}

QWidget* StepsPane::makeHeader() {
    auto* header = new QWidget(this);
    auto* title = new QLabel(tr2("Steps", "Schritte"), header);
    QFont headline = title->font();
    headline.setBold(true);
    title->setFont(headline);

    presetButton_ =
        menuButton("presetMenu", QStringLiteral("bookmark"), tr2("Presets", "Vorlagen"),
                   tr2("Presets: save and reload steps", "Vorlagen: Schritte sichern und wieder laden"), header);
    // Owned by the pane and not by a menu: showPresets() puts this one action into each new menu,
    // and it must outlive the old one.
    saveAction_ = new QAction(tr2("Save Current Steps as Preset…", "Aktuelle Schritte als Vorlage sichern …"), this);
    saveAction_->setObjectName(QStringLiteral("savePresetAction"));
    connect(saveAction_, &QAction::triggered, this, &StepsPane::askForPresetName);

    QToolButton* add = menuButton("addMenu", QStringLiteral("plus"), tr2("Add Step", "Schritt hinzufügen"),
                                  tr2("Add step", "Schritt hinzufügen"), header);
    add->setMenu(makeAddMenu());

    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->addWidget(title, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    layout->addWidget(presetButton_, 0, Qt::AlignVCenter);
    layout->addWidget(add, 0, Qt::AlignVCenter);
    return header;
}

QMenu* StepsPane::makeAddMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("addStepMenu"));
    for (const StepType type : NameMill::allCases<StepType>()) {
        QAction* action =
            menu->addAction(symbolIcon(StepTypePresentation::symbolName(type)), StepTypePresentation::title(type));
        connect(action, &QAction::triggered, this, [this, type] {
            model_.addStep(type);
            // Relies on the new step standing last and on showSteps() having already run within
            // addStep(), so that the last card is the new one.
            if (!cards_.empty()) showWhole(cards_.back());
        });
    }
    return menu;
}

// The card is the timer's context, so the scrolling is dropped if the card is deleted first. The
// column's spacing serves as a margin above and below it.
void StepsPane::showWhole(StepCard* card) {
    // The column takes its new height only once the posted layout requests have run: scrolled
    // now, the pane would stop at the card's header.
    QTimer::singleShot(0, card, [this, card] { scroll_->ensureWidgetVisible(card, 0, column_->spacing()); });
}

QWidget* StepsPane::makeEmptyState() {
    auto* view = new QWidget(this);
    view->setObjectName(QStringLiteral("emptyState"));
    auto* icon = new QLabel(view);
    const QColor secondary = ViewColours::secondary(palette(), QPalette::WindowText, QPalette::Window);
    icon->setPixmap(symbolIcon(QStringLiteral("list.bullet.indent"), secondary).pixmap(40, 40));
    icon->setAlignment(Qt::AlignCenter);
    auto* label = new QLabel(tr2("No steps yet", "Noch kein Schritt"), view);
    label->setObjectName(QStringLiteral("emptyStateLabel"));
    label->setAlignment(Qt::AlignCenter);
    QFont large = label->font();
    large.setBold(true);
    // A font sized in pixels reports a point size of -1, which cannot be scaled; otherwise 10
    // points become 13.
    if (large.pointSizeF() > 0) large.setPointSizeF(large.pointSizeF() * 1.3);
    label->setFont(large);
    auto* description = new QLabel(
        tr2("Use “+” to define how the names are changed.", "Mit „+“ legst du fest, wie die Namen geändert werden."),
        view);
    description->setAlignment(Qt::AlignCenter);
    description->setWordWrap(true);
    TextRoles::makeSecondary(description, TextRoles::Surface::pane);

    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(8);
    layout->addStretch(1);
    layout->addWidget(icon);
    layout->addWidget(label);
    layout->addWidget(description);
    layout->addStretch(1);
    return view;
}

void StepsPane::showSteps() {
    const auto& steps = model_.steps();
    // Reuse the card of every id (of the same kind) still present; the rest are retired.
    std::vector<StepCard*> pool = std::move(cards_);
    // A moved-from vector is valid but its content is not specified, so it is emptied before being
    // filled again.
    cards_.clear();
    cards_.reserve(steps.size());
    for (const RenameStep& step : steps) {
        // The kind is compared too, because a card's editor is built for one kind; a step with the
        // same id and another kind gets a new card.
        const auto found = std::ranges::find_if(
            pool, [&](const StepCard* card) { return card->stepId() == step.id && card->type() == step.type; });
        if (found != pool.end()) {
            cards_.push_back(*found);
            // Taking the card out keeps it from being matched twice and leaves in the pool exactly
            // the cards without a step.
            pool.erase(found);
        } else {
            cards_.push_back(new StepCard(model_, step, scroll_->widget()));
        }
    }
    // Comes before the order is tested: when the first of three steps goes, the other two move up
    // to index 0 and 1 and need no reordering.
    for (StepCard* card : pool) retire(card);

    // indexOf() gives -1 for a card not yet in the column, so a new card counts as out of order
    // and is inserted by the same branch. A card appended as the third is found at -1 instead of
    // 2.
    const bool reordered =
        std::ranges::any_of(cards_, [this, i = 0](StepCard* card) mutable { return column_->indexOf(card) != i++; });
    if (reordered) {
        // Taken out and put back without being hidden, so a focused field keeps its focus.
        for (StepCard* card : cards_) column_->removeWidget(card);
        // With every card taken out first, each index is exact and the cards end up in front of
        // the hint.
        for (std::size_t i = 0; i < cards_.size(); ++i) column_->insertWidget(static_cast<int>(i), cards_[i]);
        for (StepCard* card : cards_) card->show();
    }

    const int count = static_cast<int>(steps.size());
    // Cards whose step did not change are included, as their number or the count may have:
    // deleting the first of three turns 2 and 3 into 1 and 2 and switches off a move button.
    for (int i = 0; i < count; ++i)
        cards_[static_cast<std::size_t>(i)]->setStep(steps[static_cast<std::size_t>(i)], i + 1, count);
    stack_->setCurrentWidget(steps.empty() ? emptyState_ : static_cast<QWidget*>(scroll_));
    saveAction_->setEnabled(!steps.empty());
}

void StepsPane::retire(StepCard* card) {
    // Later, not now: the card may be the sender of the click that removed its step.
    column_->removeWidget(card);
    // Leaving the layout does not hide a widget; it would stay drawn at its old place until it is
    // deleted.
    card->hide();
    card->deleteLater();
}

void StepsPane::showPresets() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("presetMenuList"));
    const auto& presets = model_.presets();
    if (presets.empty()) menu->addAction(tr2("No presets yet", "Noch keine Vorlagen"))->setEnabled(false);
    for (const Preset& preset : presets) {
        // The id is copied into the lambda, not a reference to the preset, because the model's
        // list may have changed by the time the entry is chosen.
        const NameMill::Uuid id = preset.id;
        connect(menu->addAction(menuText(preset.name)), &QAction::triggered, this, [this, id] {
            if (const Preset* chosen = presetWithId(id)) model_.apply(*chosen);
        });
    }
    menu->addSeparator();
    menu->addAction(saveAction_);
    if (!presets.empty()) {
        QMenu* remove = menu->addMenu(tr2("Delete Preset", "Vorlage löschen"));
        remove->setObjectName(QStringLiteral("deletePresetMenu"));
        for (const Preset& preset : presets) {
            const NameMill::Uuid id = preset.id;
            connect(remove->addAction(menuText(preset.name)), &QAction::triggered, this, [this, id] {
                if (const Preset* chosen = presetWithId(id)) model_.deletePreset(*chosen);
            });
        }
    }
    // The old menu may be the one whose entry caused this change.
    if (QMenu* old = presetButton_->menu()) old->deleteLater();
    // The button does not own its menu, so the previous one had to be deleted by hand above. Its
    // delete submenu is its child and goes with it, while saveAction_ stays.
    presetButton_->setMenu(menu);
}

// The pointer leads into the model's own list and holds until that list changes, so callers use it
// at once and do not keep it. It is null when the preset no longer exists.
const Preset* StepsPane::presetWithId(const NameMill::Uuid& id) const {
    const auto& presets = model_.presets();
    const auto found = std::ranges::find(presets, id, &Preset::id);
    return found != presets.end() ? &*found : nullptr;
}

SavePresetPrompt* StepsPane::presetPrompt() const {
    return prompt_;
}

// open() returns at once, so the name is read when accepted arrives. The dialog is deleted later
// and not within that signal, which leaves prompt->name() readable in the handler; cancelling
// saves nothing.
void StepsPane::askForPresetName() {
    auto* prompt = new SavePresetPrompt(this);
    prompt->setAttribute(Qt::WA_DeleteOnClose);
    connect(prompt, &QDialog::accepted, this, [this, prompt] { model_.savePreset(prompt->name()); });
    prompt_ = prompt;
    prompt->open();
}

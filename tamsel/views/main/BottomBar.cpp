/*
 * Lays out one row under the list: the status column at the left, a stretch, then the progress
 * view, the undo button and the rename column. The two column builders create the labels and the
 * button that updateCounts and updateBackupHint write to, so both have to run before the first
 * update. After that, model signals drive the texts and the visibility of warning and hint, while
 * followCommand ties the undo and rename buttons to the shared actions.
 */
#include "views/main/BottomBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/AppModel.h"
#include "model/Language.h"
#include "shared/CountTexts.h"
#include "views/main/FollowCommand.h"
#include "views/main/MainActions.h"
#include "views/main/MainWindowTexts.h"
#include "views/main/WorkProgressView.h"
#include "views/widgets/SymbolIcon.h"
#include "views/widgets/ViewColours.h"
#include "views/widgets/WrappingLabel.h"
#include "views/windows/AppInfo.h"

namespace {

constexpr int renameMinimumWidth = 110;
// Keeps the hint wrapped; on a single line it would claim much of the bar's width.
constexpr int hintMaximumWidth = 300;
// At the window's narrowest the hint still reads in two or three lines.
constexpr int hintMinimumWidth = 240;

// Scales the size in points, so 10 pt becomes 8.5 pt. The base font must have a point size,
// because Qt reports -1 for one set in pixels.
QFont captionFont(const QFont& base) {
    QFont caption = base;
    caption.setPointSizeF(base.pointSizeF() * 0.85);
    return caption;
}

// Changes a copy of the label's palette and sets it back, so other widgets keep their colours.
// WindowText is the role a label draws its text with.
void setTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// The prominent look of the main action: filled with the accent colour.
const char* const renameStyle = R"(
QPushButton#renameButton {
    background-color: palette(highlight);
    color: palette(highlighted-text);
    border: 1px solid palette(highlight);
    border-radius: 6px;
    padding: 6px 18px;
    font-weight: 600;
}
QPushButton#renameButton:hover { background-color: palette(highlight); border-color: palette(dark); }
QPushButton#renameButton:pressed { background-color: palette(dark); }
QPushButton#renameButton:focus { border: 2px solid palette(text); }
QPushButton#renameButton:disabled {
    background-color: palette(button);
    color: palette(mid);
    border: 1px solid palette(mid);
}
)";

}  // namespace

BottomBar::BottomBar(AppModel& model, const MainActions& actions, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("bottomBar"));
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 8, 14, 8);
    layout->setSpacing(12);
    layout->addWidget(makeStatusColumn(), 0, Qt::AlignVCenter);
    // Takes up the spare width, so the status column stays at the left and the rest at the right.
    layout->addStretch(1);
    layout->addWidget(new WorkProgressView(model_, this), 0, Qt::AlignVCenter);

    // The parent is given at once because followCommand may show the button immediately, and a
    // button without a parent would appear as a window of its own.
    auto* undo = new QPushButton(tr2("Undo Last Renaming", "Letzte Umbenennung rückgängig"), this);
    undo->setObjectName(QStringLiteral("undoLastButton"));
    // Shown only while there is something to undo.
    followCommand(undo, actions.undoLastRenaming, true);
    layout->addWidget(undo, 0, Qt::AlignVCenter);
    layout->addWidget(makeRenameColumn(actions.rename), 0, Qt::AlignVCenter);

    // The status line joins row counts, problems and reading progress, so a change to any of them
    // rebuilds it as a whole.
    connect(&model_, &AppModel::rowsChanged, this, &BottomBar::updateCounts);
    connect(&model_, &AppModel::itemsChanged, this, &BottomBar::updateCounts);
    connect(&model_, &AppModel::loadingCaptureDatesChanged, this, &BottomBar::updateCounts);
    connect(&model_, &AppModel::captureDatesReadChanged, this, &BottomBar::updateCounts);
    connect(&model_, &AppModel::showBackupHintChanged, this, &BottomBar::updateBackupHint);
    // The signals report later changes; these two calls fill in what the model holds already.
    updateCounts();
    updateBackupHint();
}

QWidget* BottomBar::makeStatusColumn() {
    auto* column = new QWidget(this);
    auto* lines = new QVBoxLayout(column);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);

    auto* statusLine = new QHBoxLayout;
    statusLine->setSpacing(6);
    warning_ = new QLabel(column);
    warning_->setObjectName(QStringLiteral("statusWarning"));
    // The symbol is as high as a line of the bar's text, so it grows with the font.
    const int size = fontMetrics().height();
    warning_->setPixmap(symbolIcon(QStringLiteral("exclamationmark.triangle.fill"), ViewColours::problem(palette()))
                            .pixmap(size, size));
    statusLine->addWidget(warning_);
    status_ = new QLabel(column);
    status_->setObjectName(QStringLiteral("statusText"));
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The text gets the spare width, which keeps the symbol right beside it.
    statusLine->addWidget(status_, 1);
    lines->addLayout(statusLine);

    auto* version = new QLabel(AppInfo::line(), column);
    version->setObjectName(QStringLiteral("versionLine"));
    version->setFont(captionFont(font()));
    setTextColour(version, ViewColours::tertiary(palette(), QPalette::WindowText, QPalette::Window));
    lines->addWidget(version);
    return column;
}

QWidget* BottomBar::makeRenameColumn(QAction* rename) {
    auto* column = new QWidget(this);
    auto* lines = new QVBoxLayout(column);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(4);

    rename_ = new QPushButton(column);
    rename_->setObjectName(QStringLiteral("renameButton"));
    rename_->setMinimumWidth(renameMinimumWidth);
    rename_->setStyleSheet(QString::fromLatin1(renameStyle));
    QFont large = rename_->font();
    large.setPointSizeF(large.pointSizeF() * 1.1);
    rename_->setFont(large);
    // Without the hiding option the button stays in place and is greyed out while nothing can be
    // renamed. Its text comes from updateCounts, since it depends on the number of changes.
    followCommand(rename_, rename);
    lines->addWidget(rename_, 0, Qt::AlignRight);

    backupHint_ =
        new WrappingLabel(tr2("tamsel only changes names and can undo every rename while it is running. Back up "
                              "important folders first.",
                              "tamsel ändert nur Namen und kann jede Umbenennung zurücknehmen, solange es läuft. "
                              "Für wichtige Ordner vorher ein Backup machen."),
                          column);
    backupHint_->setObjectName(QStringLiteral("backupHint"));
    backupHint_->setAlignment(Qt::AlignRight);
    backupHint_->setMinimumWidth(hintMinimumWidth);
    backupHint_->setMaximumWidth(hintMaximumWidth);
    backupHint_->setFont(captionFont(font()));
    setTextColour(backupHint_, ViewColours::secondary(palette(), QPalette::WindowText, QPalette::Window));
    lines->addWidget(backupHint_, 0, Qt::AlignRight);
    return column;
}

// Reads the counts afresh on each call and keeps none of them, so calling it once too often does
// no harm. It needs warning_, status_ and rename_ to exist.
void BottomBar::updateCounts() {
    const int changed = model_.changedCount();
    const int problems = model_.problemCount();
    // Counted from the rows, so the line matches the table while a long list is computed.
    std::string status =
        CountTexts::status(model_.rows().size(), static_cast<std::size_t>(changed), static_cast<std::size_t>(problems));
    // While capture dates are being read, their progress follows the counts after a dot; the next
    // call after loading ends drops it again.
    if (model_.loadingCaptureDates()) {
        const auto [read, total] = model_.captureDatesRead();
        status += " · " + CountTexts::captureDateProgress(read, total);
    }
    status_->setText(QString::fromStdString(status));
    // One problem is enough to show the symbol; with none it is hidden and the layout gives its
    // room to the text.
    warning_->setVisible(problems > 0);
    const QString label = MainWindowTexts::renameButton(changed);
    rename_->setText(label);
    // Set together with the text, so a screen reader announces the same label that is on screen.
    rename_->setAccessibleName(label);
}

void BottomBar::updateBackupHint() {
    backupHint_->setVisible(model_.showBackupHint());
}

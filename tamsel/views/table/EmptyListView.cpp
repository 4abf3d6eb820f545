/*
 * Fills the empty list with the drop zone and, above it, a block about the last renaming with its
 * count and buttons to show or undo it. The model's last result drives the block: each change
 * signal leads to updateResult, which shows or hides it and refreshes the count. DropZone listens
 * to the same signal for its own wording, so neither has to tell the other.
 */
#include "views/table/EmptyListView.h"
#include "shared/CountTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/AppModel.h"
#include "model/Language.h"
#include "views/main/MainWindowTexts.h"
#include "views/table/DropZone.h"
#include "views/widgets/SymbolIcon.h"
#include "views/widgets/ViewColours.h"

namespace {

constexpr int checkmarkSize = 44;

}  // namespace

EmptyListView::EmptyListView(AppModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("emptyListView"));
    setBackgroundRole(QPalette::Base);
    // Without this the background role would have no visible effect, as a plain child widget does
    // not fill its own background.
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(18);
    // Equal stretches above and below keep the contents vertically centred, with or without the
    // result block.
    layout->addStretch(1);
    layout->addWidget(makeResultBlock(), 0, Qt::AlignHCenter);
    layout->addWidget(new DropZone(model_, this), 0, Qt::AlignHCenter);
    layout->addStretch(1);

    // Must come after makeResultBlock, which creates the block and the count label that
    // updateResult uses.
    connect(&model_, &AppModel::lastResultChanged, this, &EmptyListView::updateResult);
    updateResult();
}

// Sets resultBlock_ and resultCount_ as well as returning the block, and leaves the count empty
// for updateResult to fill.
QWidget* EmptyListView::makeResultBlock() {
    resultBlock_ = new QWidget(this);
    resultBlock_->setObjectName(QStringLiteral("resultBlock"));
    auto* block = new QVBoxLayout(resultBlock_);
    block->setSpacing(10);
    block->setContentsMargins(0, 0, 0, 8);

    auto* checkmark = new QLabel(resultBlock_);
    checkmark->setPixmap(symbolIcon(QStringLiteral("checkmark.circle.fill"), ViewColours::success(palette()))
                             .pixmap(checkmarkSize, checkmarkSize));
    checkmark->setAlignment(Qt::AlignCenter);
    block->addWidget(checkmark);

    resultCount_ = new QLabel(resultBlock_);
    resultCount_->setObjectName(QStringLiteral("resultCount"));
    resultCount_->setAlignment(Qt::AlignCenter);
    QFont title = resultCount_->font();
    title.setPointSizeF(title.pointSizeF() * 1.35);
    title.setWeight(QFont::DemiBold);
    resultCount_->setFont(title);
    block->addWidget(resultCount_);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    auto* reveal = new QPushButton(tr2("Show in File Manager", "Im Dateimanager zeigen"), resultBlock_);
    reveal->setObjectName(QStringLiteral("showResultButton"));
    connect(reveal, &QPushButton::clicked, this, [this] {
        // The result is read at the time of the click, not captured, so the button acts on the
        // latest renaming and does nothing when there is none.
        if (const auto& result = model_.lastResult()) model_.revealInFinder(result->renamedURLs);
    });
    auto* undo = new QPushButton(tr2("Undo", "Rückgängig"), resultBlock_);
    undo->setObjectName(QStringLiteral("undoResultButton"));
    connect(undo, &QPushButton::clicked, &model_, &AppModel::undoLastRename);
    buttons->addStretch(1);
    buttons->addWidget(reveal);
    buttons->addWidget(undo);
    buttons->addStretch(1);
    block->addLayout(buttons);
    return resultBlock_;
}

void EmptyListView::updateResult() {
    const auto& result = model_.lastResult();
    // A hidden widget takes no room in the layout, so the drop zone moves to the middle when there
    // is no result.
    resultBlock_->setVisible(result.has_value());
    // Without a result the old count stays in the hidden label; it is replaced before the block
    // can show a new result.
    if (result) resultCount_->setText(QString::fromStdString(CountTexts::renamedCount(result->renamedURLs.size())));
}

/*
 * Stacks the toolbar, a horizontal splitter that takes the spare height, a divider line and the
 * bottom bar into the content of the main window. The constructor wires this once; after that the
 * model drives the view by signals, with itemsChanged choosing the page of the list area and
 * workChanged enabling or disabling the steps pane. Drops go the other way, from Qt's drag events
 * through droppedFiles into AppModel::add.
 */
#include "views/main/MainView.h"

#include <QDragEnterEvent>
#include <QFrame>
#include <QMimeData>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "model/AppModel.h"
#include "views/desktop/LocalPaths.h"
#include "views/main/BottomBar.h"
#include "views/main/ErrorAlert.h"
#include "views/main/FolderQuestion.h"
#include "views/main/MainSymbols.h"
#include "views/main/MainToolBar.h"
#include "views/main/RecoveryQuestion.h"
#include "views/steps/SavePresetPrompt.h"  // StepsPane.h converts a QPointer to it inline
#include "views/steps/StepsPane.h"
#include "views/table/EmptyListView.h"
#include "views/table/FileTable.h"

namespace {

constexpr int stepsMinimumWidth = 330;
constexpr int stepsIdealWidth = 350;
constexpr int stepsMaximumWidth = 380;
constexpr int listMinimumWidth = 460;
// The width of 820 holds the two pane minimums, 330 + 460 = 790, and leaves 30 for the splitter
// handle.
constexpr QSize contentMinimumSize(820, 480);

// Looks for URLs of whatever kind, so passing this test does not mean there is a file to add;
// dropEvent checks that separately.
bool carriesUrls(const QMimeData* data) {
    return data && data->hasUrls();
}

}  // namespace

MainView::MainView(AppModel& model, const MainActions& actions, QWidget* parent) : QWidget(parent), model_(model) {
    useMainSymbols();
    setObjectName(QStringLiteral("mainView"));
    setMinimumSize(contentMinimumSize);
    setAcceptDrops(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new MainToolBar(actions, this));
    layout->addWidget(makeSplitView(actions), 1);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);
    layout->addWidget(divider);
    layout->addWidget(new BottomBar(model_, actions, this));

    // No pointer is kept to these helpers. RecoveryQuestion, for one, becomes a child of this view
    // and is deleted with it.
    new FolderQuestion(model_, this);
    new ErrorAlert(model_, this);
    new RecoveryQuestion(model_, this);

    connect(&model_, &AppModel::itemsChanged, this, &MainView::updateListArea);
    // The signal reports later changes, so the first page is chosen by hand. This must come after
    // makeSplitView, which sets the three pointers that updateListArea uses.
    updateListArea();
}

QWidget* MainView::makeSplitView(const MainActions& actions) {
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("mainSplit"));
    // Without this a pane could be dragged shut in spite of its minimum width.
    split->setChildrenCollapsible(false);

    auto* steps = new StepsPane(model_, split);
    // Step editors write straight into the model, which takes no edits while work runs.
    connect(&model_, &AppModel::workChanged, steps, [this, steps] { steps->setEnabled(!model_.work()); });
    steps->setMinimumWidth(stepsMinimumWidth);
    steps->setMaximumWidth(stepsMaximumWidth);
    steps->setBackgroundRole(QPalette::Window);
    steps->setAutoFillBackground(true);
    split->addWidget(steps);

    listArea_ = new QStackedWidget(split);
    listArea_->setObjectName(QStringLiteral("listArea"));
    listArea_->setMinimumWidth(listMinimumWidth);
    emptyList_ = new EmptyListView(model_, listArea_);
    table_ = new FileTable(model_, actions, listArea_);
    listArea_->addWidget(emptyList_);
    listArea_->addWidget(table_);
    split->addWidget(listArea_);

    // Width gained by enlarging the window goes to the list, while the steps pane keeps its own.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    // The sizes are a request that QSplitter fits into the real width, within the limits of 330 to
    // 380 for the steps and at least 460 for the list.
    split->setSizes({stepsIdealWidth, 10000});
    return split;
}

void MainView::updateListArea() {
    // The cast gives both branches one type, as the two page classes do not convert to each other.
    listArea_->setCurrentWidget(model_.items().empty() ? static_cast<QWidget*>(emptyList_) : table_);
}

void MainView::dragEnterEvent(QDragEnterEvent* event) {
    if (!carriesUrls(event->mimeData())) return;
    // Copy is set instead of taking the proposed action, because a drag source that is told "move"
    // may remove its originals.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void MainView::dragMoveEvent(QDragMoveEvent* event) {
    if (!carriesUrls(event->mimeData())) return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void MainView::dropEvent(QDropEvent* event) {
    if (!carriesUrls(event->mimeData())) return;
    // The drop is accepted even if no path comes out of it; the model is then left untouched.
    const auto files = droppedFiles(*event->mimeData());
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (!files.empty()) model_.add(files);
}

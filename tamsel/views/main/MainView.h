#pragma once

#include <QWidget>

class AppModel;
class BottomBar;
class EmptyListView;
class FileTable;
class MainActions;
class QStackedWidget;

// The content of the main window: the toolbar, the steps pane beside the list area (the drop
// zone while the list is empty, the preview table otherwise), and the bottom bar. Files dropped
// anywhere on it are added to the list; the folder question and the error alert appear while the
// model asks for them.
class MainView : public QWidget {
    Q_OBJECT

public:
    MainView(AppModel& model, const MainActions& actions, QWidget* parent = nullptr);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QWidget* makeSplitView(const MainActions& actions);
    void updateListArea();

    AppModel& model_;
    QStackedWidget* listArea_ = nullptr;
    EmptyListView* emptyList_ = nullptr;
    FileTable* table_ = nullptr;
};

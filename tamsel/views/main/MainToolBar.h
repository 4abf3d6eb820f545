#pragma once

#include <QToolBar>

#include "views/main/WindowOpener.h"

class AppModel;
class QAction;

// The main window's toolbar: Add, Remove from List, Clear List, Help. The buttons carry no
// shortcuts of their own (the menus do), so a shortcut never has two owners.
class MainToolBar : public QToolBar {
    Q_OBJECT

public:
    MainToolBar(AppModel& model, WindowOpener openWindow, QWidget* parent = nullptr);

private:
    QAction* addButton(const QString& objectName, const QString& symbol, const QString& label, const QString& toolTip);
    void updateEnabled();

    AppModel& model_;
    QAction* remove_ = nullptr;
    QAction* clear_ = nullptr;
};

#pragma once

#include <QToolBar>

class MainActions;

// The main window's toolbar: Add, Remove from List, Clear List, Help, as the shared actions. The
// toolbar shows their icon texts and tooltips; their shortcuts work through the menus too, as one
// action has one shortcut.
class MainToolBar : public QToolBar {
    Q_OBJECT

public:
    explicit MainToolBar(const MainActions& actions, QWidget* parent = nullptr);

private:
    void addButton(QAction* action, const QString& objectName);
};

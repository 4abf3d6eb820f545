#pragma once

#include <QKeySequence>
#include <QObject>

#include "views/main/WindowOpener.h"

class AppModel;
class QAction;
class QMenu;
class QMenuBar;
class UpdaterModel;

// The main window's menus: File (Add Files…, Quit), Edit (Settings…), List (the list and
// renaming commands) and Help (help, licenses, the update check, About). The enabled states
// follow the model as it changes. Each action has an object name for tests and scripts.
class MainMenus : public QObject {
    Q_OBJECT

public:
    MainMenus(QMenuBar* bar, AppModel& model, UpdaterModel& updater, WindowOpener openWindow);

private:
    void addFileMenu(QMenuBar* bar);
    void addEditMenu(QMenuBar* bar);
    void addListMenu(QMenuBar* bar);
    void addHelpMenu(QMenuBar* bar, UpdaterModel& updater);
    QAction* addCommand(QMenu* menu, const QString& objectName, const QString& title,
                        const QKeySequence& shortcut = {});
    void updateEnabled();

    AppModel& model_;
    WindowOpener openWindow_;
    QAction* rename_ = nullptr;
    QAction* undoLast_ = nullptr;
    QAction* moveUp_ = nullptr;
    QAction* moveDown_ = nullptr;
    QAction* removeSelected_ = nullptr;
    QAction* clearList_ = nullptr;
};

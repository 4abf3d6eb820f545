#pragma once

#include <QObject>

#include "views/main/WindowOpener.h"

class AppModel;
class QAction;
class QKeySequence;

// One action per command of the main window, shared by the menus, the toolbar, the bottom bar and
// the table's context menu, so a command has one shortcut, one behaviour and one enabled state,
// which follows the model here and nowhere else. Each action has an object name for tests and
// scripts; the toolbar shows an action's icon text, the menus its text.
class MainActions : public QObject {
    Q_OBJECT

public:
    MainActions(AppModel& model, const WindowOpener& openWindow, QObject* parent = nullptr);

    QAction* const addFiles;
    QAction* const quit;
    QAction* const settings;
    QAction* const rename;
    QAction* const undoLastRenaming;
    QAction* const moveSelectedUp;
    QAction* const moveSelectedDown;
    QAction* const removeSelected;
    QAction* const clearList;
    QAction* const help;
    QAction* const licenses;
    QAction* const about;

private:
    QAction* command(const char* objectName, const QString& text, const QKeySequence& shortcut);
    void connectCommands(const WindowOpener& openWindow);
    void updateEnabled();

    AppModel& model_;
};

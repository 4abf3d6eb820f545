/*
 * Creates the actions shared by menus, toolbar and bottom bar, and wires them to the model, the
 * application or the window opener. The constructor builds each action through command, adds menu
 * roles and toolbar looks, connects the triggers and then subscribes to the model. From there on
 * updateEnabled is the one place that turns actions on or off. Widgets that show an action follow
 * its enabled state, so they need no knowledge of the model.
 */
#include "views/main/MainActions.h"

#include <QAction>
#include <QApplication>

#include "model/AppModel.h"
#include "model/Language.h"
#include "views/main/Shortcuts.h"
#include "views/widgets/SymbolIcon.h"
#include "views/windows/AppInfo.h"

namespace {

// What the toolbar shows of an action: its own short label, symbol and tooltip.
void showOnToolBar(QAction* action, const QString& label, const QString& symbol, const QString& toolTip) {
    // The icon text is separate from the action's text, so the toolbar can say "Add" where the
    // menu says "Add Files…".
    action->setIconText(label);
    action->setIcon(symbolIcon(symbol));
    action->setIconVisibleInMenu(false);
    action->setToolTip(toolTip);
}

}  // namespace

// The initialisers call command, which uses this object as parent; that works because the QObject
// base is constructed before the members. The actions are const pointers and must be set here. An
// empty shortcut, {}, leaves an action without a key.
MainActions::MainActions(AppModel& model, const WindowOpener& openWindow, QObject* parent)
    : QObject(parent),
      addFiles(command("addFilesAction", tr2("Add Files…", "Dateien hinzufügen …"), Shortcuts::addFiles())),
      quit(command("quitAction", tr2("Quit", "Beenden"), Shortcuts::quit())),
      settings(command("settingsAction", tr2("Settings…", "Einstellungen …"), Shortcuts::settings())),
      rename(command("renameAction", tr2("Rename", "Umbenennen"), Shortcuts::rename())),
      undoLastRenaming(command("undoLastRenamingAction", tr2("Undo Last Renaming", "Letzte Umbenennung rückgängig"),
                               Shortcuts::undoLastRenaming())),
      moveSelectedUp(
          command("moveSelectedUpAction", tr2("Move Selected Up", "Markierte nach oben"), Shortcuts::moveSelectedUp())),
      moveSelectedDown(command("moveSelectedDownAction", tr2("Move Selected Down", "Markierte nach unten"),
                               Shortcuts::moveSelectedDown())),
      removeSelected(
          command("removeSelectedAction", tr2("Remove Selected from List", "Markierte aus Liste entfernen"), {})),
      clearList(command("clearListAction", tr2("Clear List", "Liste leeren"), Shortcuts::clearList())),
      help(command("helpAction", tr2("tamsel Help", "tamsel Hilfe"), Shortcuts::help())),
      licenses(command("licensesAction", tr2("Licenses", "Lizenzen"), {})),
      about(command("aboutAction", tr2("About tamsel", "Über tamsel"), {})),
      model_(model) {
    // On macOS these roles move the entries into the application menu; elsewhere they stay where
    // the menus put them.
    quit->setMenuRole(QAction::QuitRole);
    settings->setMenuRole(QAction::PreferencesRole);
    about->setMenuRole(QAction::AboutRole);
    showOnToolBar(
        addFiles, tr2("Add", "Hinzufügen"), QStringLiteral("plus.rectangle.on.folder"),
        Shortcuts::withShortcut(tr2("Add files or folders", "Dateien oder Ordner hinzufügen"), Shortcuts::addFiles()));
    showOnToolBar(removeSelected, tr2("Remove from List", "Aus Liste entfernen"), QStringLiteral("minus.circle"),
                  tr2("Remove selected items from the list – the files stay untouched",
                      "Markierte Einträge aus der Liste nehmen – die Dateien bleiben unberührt"));
    showOnToolBar(clearList, tr2("Clear List", "Liste leeren"), QStringLiteral("xmark.circle"),
                  tr2("Clear the list – the files stay untouched", "Liste leeren – die Dateien bleiben unberührt"));
    showOnToolBar(help, tr2("Help", "Hilfe"), QStringLiteral("questionmark.circle"),
                  Shortcuts::withShortcut(tr2("Help", "Hilfe"), Shortcuts::help()));
    connectCommands(openWindow);

    // Each signal stands for something updateEnabled or canRename may depend on. A new condition
    // there needs its signal here, or the action keeps an outdated state.
    connect(&model_, &AppModel::rowsChanged, this, &MainActions::updateEnabled);
    connect(&model_, &AppModel::itemsChanged, this, &MainActions::updateEnabled);
    connect(&model_, &AppModel::loadingCaptureDatesChanged, this, &MainActions::updateEnabled);
    connect(&model_, &AppModel::historyChanged, this, &MainActions::updateEnabled);
    connect(&model_, &AppModel::selectionChanged, this, &MainActions::updateEnabled);
    connect(&model_, &AppModel::workChanged, this, &MainActions::updateEnabled);
    connect(&model_, &AppModel::refreshingChanged, this, &MainActions::updateEnabled);
    // Sets the first state, since no signal has arrived yet.
    updateEnabled();
}

// The action belongs to this object and is deleted with it, so menus and buttons merely borrow it.
// The object name must be Latin-1.
QAction* MainActions::command(const char* objectName, const QString& text, const QKeySequence& shortcut) {
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(objectName));
    action->setShortcut(shortcut);
    return action;
}

void MainActions::connectCommands(const WindowOpener& openWindow) {
    connect(addFiles, &QAction::triggered, &model_, &AppModel::chooseFiles);
    // Closing the windows, rather than quitting outright, lets each one receive its close event
    // and refuse.
    connect(quit, &QAction::triggered, qApp, &QApplication::closeAllWindows);
    connect(rename, &QAction::triggered, &model_, &AppModel::rename);
    connect(undoLastRenaming, &QAction::triggered, &model_, &AppModel::undoLastRename);
    // The argument is the direction: -1 moves the selection towards the top, 1 towards the bottom.
    connect(moveSelectedUp, &QAction::triggered, this, [this] { model_.moveSelection(-1); });
    connect(moveSelectedDown, &QAction::triggered, this, [this] { model_.moveSelection(1); });
    connect(removeSelected, &QAction::triggered, &model_, &AppModel::removeSelected);
    connect(clearList, &QAction::triggered, &model_, &AppModel::clearList);
    connect(about, &QAction::triggered, this, [] { AppInfo::showAbout(); });
    // The three windows differ just in their id. The lambda copies the opener, because the
    // reference passed in may not outlive the constructor, and id = id makes a real variable of
    // the structured binding, which C++17 cannot capture directly.
    for (const auto& [action, id] : {std::pair{settings, WindowId::settings}, std::pair{help, WindowId::help},
                                     std::pair{licenses, WindowId::licenses}})
        connect(action, &QAction::triggered, this, [openWindow, id = id] { openWindow(id); });
}

// Works out every state from the model anew. Quit, settings, help, licenses and about are not
// touched, so they stay available during long work.
void MainActions::updateEnabled() {
    // The list takes no edits while long work runs.
    const bool idle = !model_.work();
    // With two rows selected this is true while idle and false as soon as work starts, although
    // the selection remains.
    const bool hasSelection = idle && !model_.selection().empty();
    addFiles->setEnabled(idle);
    // The model decides this one by itself; idle is not applied here.
    rename->setEnabled(model_.canRename());
    undoLastRenaming->setEnabled(idle && !model_.history().empty());
    moveSelectedUp->setEnabled(hasSelection);
    moveSelectedDown->setEnabled(hasSelection);
    removeSelected->setEnabled(hasSelection);
    clearList->setEnabled(idle && !model_.items().empty());
}

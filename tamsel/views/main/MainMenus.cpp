#include "views/main/MainMenus.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include "model/AppModel.h"
#include "model/Language.h"
#include "views/main/Shortcuts.h"
#include "views/windows/AppInfo.h"
#include "views/windows/UpdateMenuButton.h"

MainMenus::MainMenus(QMenuBar* bar, AppModel& model, UpdaterModel& updater, WindowOpener openWindow)
    : QObject(bar), model_(model), openWindow_(std::move(openWindow)) {
    addFileMenu(bar);
    addEditMenu(bar);
    addListMenu(bar);
    addHelpMenu(bar, updater);

    connect(&model_, &AppModel::rowsChanged, this, &MainMenus::updateEnabled);
    connect(&model_, &AppModel::itemsChanged, this, &MainMenus::updateEnabled);
    connect(&model_, &AppModel::loadingCaptureDatesChanged, this, &MainMenus::updateEnabled);
    connect(&model_, &AppModel::historyChanged, this, &MainMenus::updateEnabled);
    connect(&model_, &AppModel::selectionChanged, this, &MainMenus::updateEnabled);
    updateEnabled();
}

QAction* MainMenus::addCommand(QMenu* menu, const QString& objectName, const QString& title,
                               const QKeySequence& shortcut) {
    QAction* action = menu->addAction(title);
    action->setObjectName(objectName);
    action->setShortcut(shortcut);
    return action;
}

void MainMenus::addFileMenu(QMenuBar* bar) {
    QMenu* menu = bar->addMenu(tr2("&File", "&Datei"));
    menu->setObjectName(QStringLiteral("fileMenu"));
    QAction* add = addCommand(menu, QStringLiteral("addFilesAction"), tr2("Add Files…", "Dateien hinzufügen …"),
                              Shortcuts::addFiles());
    connect(add, &QAction::triggered, &model_, &AppModel::chooseFiles);
    menu->addSeparator();
    QAction* quit = addCommand(menu, QStringLiteral("quitAction"), tr2("Quit", "Beenden"), Shortcuts::quit());
    quit->setMenuRole(QAction::QuitRole);
    connect(quit, &QAction::triggered, qApp, &QApplication::closeAllWindows);
}

void MainMenus::addEditMenu(QMenuBar* bar) {
    QMenu* menu = bar->addMenu(tr2("&Edit", "&Bearbeiten"));
    menu->setObjectName(QStringLiteral("editMenu"));
    QAction* settings =
        addCommand(menu, QStringLiteral("settingsAction"), tr2("Settings…", "Einstellungen …"), Shortcuts::settings());
    settings->setMenuRole(QAction::PreferencesRole);
    connect(settings, &QAction::triggered, this, [this] { openWindow_(QStringLiteral("settings")); });
}

void MainMenus::addListMenu(QMenuBar* bar) {
    QMenu* menu = bar->addMenu(tr2("&List", "&Liste"));
    menu->setObjectName(QStringLiteral("listMenu"));
    rename_ = addCommand(menu, QStringLiteral("renameAction"), tr2("Rename", "Umbenennen"), Shortcuts::rename());
    connect(rename_, &QAction::triggered, &model_, &AppModel::rename);
    undoLast_ = addCommand(menu, QStringLiteral("undoLastRenamingAction"),
                           tr2("Undo Last Renaming", "Letzte Umbenennung rückgängig"), Shortcuts::undoLastRenaming());
    connect(undoLast_, &QAction::triggered, &model_, &AppModel::undoLastRename);
    menu->addSeparator();
    moveUp_ = addCommand(menu, QStringLiteral("moveSelectedUpAction"), tr2("Move Selected Up", "Markierte nach oben"),
                         Shortcuts::moveSelectedUp());
    connect(moveUp_, &QAction::triggered, this, [this] { model_.moveSelection(-1); });
    moveDown_ = addCommand(menu, QStringLiteral("moveSelectedDownAction"),
                           tr2("Move Selected Down", "Markierte nach unten"), Shortcuts::moveSelectedDown());
    connect(moveDown_, &QAction::triggered, this, [this] { model_.moveSelection(1); });
    menu->addSeparator();
    removeSelected_ = addCommand(menu, QStringLiteral("removeSelectedAction"),
                                 tr2("Remove Selected from List", "Markierte aus Liste entfernen"));
    connect(removeSelected_, &QAction::triggered, &model_, &AppModel::removeSelected);
    clearList_ =
        addCommand(menu, QStringLiteral("clearListAction"), tr2("Clear List", "Liste leeren"), Shortcuts::clearList());
    connect(clearList_, &QAction::triggered, &model_, &AppModel::clearList);
}

void MainMenus::addHelpMenu(QMenuBar* bar, UpdaterModel& updater) {
    QMenu* menu = bar->addMenu(tr2("&Help", "&Hilfe"));
    menu->setObjectName(QStringLiteral("helpMenu"));
    QAction* help =
        addCommand(menu, QStringLiteral("helpAction"), tr2("tamsel Help", "tamsel Hilfe"), Shortcuts::help());
    connect(help, &QAction::triggered, this, [this] { openWindow_(QStringLiteral("help")); });
    QAction* licenses = addCommand(menu, QStringLiteral("licensesAction"), tr2("Licenses", "Lizenzen"));
    connect(licenses, &QAction::triggered, this, [this] { openWindow_(QStringLiteral("licenses")); });
    menu->addSeparator();
    UpdateMenuButton::addTo(menu, updater);
    QAction* about = addCommand(menu, QStringLiteral("aboutAction"), tr2("About tamsel", "Über tamsel"));
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this, [] { AppInfo::showAbout(); });
}

void MainMenus::updateEnabled() {
    const bool hasSelection = !model_.selection().empty();
    rename_->setEnabled(model_.canRename());
    undoLast_->setEnabled(!model_.history().empty());
    moveUp_->setEnabled(hasSelection);
    moveDown_->setEnabled(hasSelection);
    removeSelected_->setEnabled(hasSelection);
    clearList_->setEnabled(!model_.items().empty());
}

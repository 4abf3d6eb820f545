/*
 * Builds the four menus of the menu bar from the shared actions, so shortcuts and enabled states
 * come with them and nothing is connected here.
 */
#include "views/main/MainMenus.h"

#include <QMenu>
#include <QMenuBar>

#include "model/Language.h"
#include "views/main/MainActions.h"
#include "views/windows/UpdateMenuButton.h"

namespace {

// The menu bar owns the menu it creates; the object name lets it be found whatever the language.
QMenu* addMenu(QMenuBar* bar, const char* objectName, const QString& title) {
    QMenu* menu = bar->addMenu(title);
    menu->setObjectName(QString::fromLatin1(objectName));
    return menu;
}

}  // namespace

namespace MainMenus {

void addTo(QMenuBar* bar, const MainActions& actions, UpdaterModel& updater) {
    // The ampersand marks the letter that opens the menu together with Alt.
    QMenu* file = addMenu(bar, "fileMenu", tr2("&File", "&Datei"));
    file->addAction(actions.addFiles);
    file->addSeparator();
    file->addAction(actions.quit);

    addMenu(bar, "editMenu", tr2("&Edit", "&Bearbeiten"))->addAction(actions.settings);

    QMenu* list = addMenu(bar, "listMenu", tr2("&List", "&Liste"));
    list->addActions({actions.rename, actions.undoLastRenaming});
    list->addSeparator();
    list->addActions({actions.moveSelectedUp, actions.moveSelectedDown});
    list->addSeparator();
    list->addActions({actions.removeSelected, actions.clearList});

    QMenu* help = addMenu(bar, "helpMenu", tr2("&Help", "&Hilfe"));
    help->addActions({actions.help, actions.licenses});
    help->addSeparator();
    // This entry depends on the updater, not on MainActions. The call's position places it between
    // the separator and About.
    UpdateMenuButton::addTo(help, updater);
    help->addAction(actions.about);
}

}  // namespace MainMenus

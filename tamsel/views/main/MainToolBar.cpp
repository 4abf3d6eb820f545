/*
 * Fills a fixed toolbar with four of the shared actions and names the button made for each.
 */
#include "views/main/MainToolBar.h"

#include <QAction>

#include "model/Language.h"
#include "views/main/MainActions.h"

MainToolBar::MainToolBar(const MainActions& actions, QWidget* parent) : QToolBar(parent) {
    setObjectName(QStringLiteral("mainToolBar"));
    setWindowTitle(tr2("Toolbar", "Symbolleiste"));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(20, 20));
    addButton(actions.addFiles, QStringLiteral("addButton"));
    addButton(actions.removeSelected, QStringLiteral("removeButton"));
    addButton(actions.clearList, QStringLiteral("clearButton"));
    addButton(actions.help, QStringLiteral("helpButton"));
}

void MainToolBar::addButton(QAction* action, const QString& objectName) {
    addAction(action);
    // The tool bar creates the button inside addAction, so it can be looked up only afterwards.
    QWidget* button = widgetForAction(action);
    button->setObjectName(objectName);
    // Uses the short label, which showOnToolBar must have set before the toolbar is built.
    button->setAccessibleName(action->iconText());
}

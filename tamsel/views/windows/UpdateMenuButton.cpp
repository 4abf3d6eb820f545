/*
 * Ties a menu action to the updater in both directions: the updater's state enables the action,
 * and triggering it starts a check.
 */
#include "views/windows/UpdateMenuButton.h"

#include <QMenu>

#include "model/Language.h"
#include "updater/UpdaterModel.h"
#include "views/windows/UpdatePrompt.h"

UpdateMenuButton* UpdateMenuButton::addTo(QMenu* menu, UpdaterModel& updater) {
    if (!updater.controller()) return nullptr;
    auto* button = new UpdateMenuButton(updater, menu);
    // addAction() does not take ownership; the menu owns the item because it was passed as parent.
    menu->addAction(button);
    return button;
}

UpdateMenuButton::UpdateMenuButton(UpdaterModel& updater, QObject* parent)
    : QAction(tr2("Check for Updates…", "Nach Updates suchen …"), parent) {
    setObjectName(QStringLiteral("checkForUpdates"));
    // A macOS build moves the item into the application menu.
    setMenuRole(QAction::ApplicationSpecificRole);
    // The signal reports only later changes, so the starting state is set here.
    setEnabled(updater.canCheck());
    connect(&updater, &UpdaterModel::canCheckChanged, this, &QAction::setEnabled);
    connect(this, &QAction::triggered, &updater, &UpdaterModel::checkForUpdates);
    UpdatePrompt::install(updater);
}

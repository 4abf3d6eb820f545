#pragma once

#include <QAction>

#include "updater/UpdaterModel.h"

class QMenu;

// The "Check for Updates…" menu item: asks the updater to check now, enabled only while it can.
// A build without an updater has no such item.
class UpdateMenuButton : public QAction {
    Q_OBJECT

public:
    // Adds the item to the menu and returns it; adds nothing and returns null without an updater.
    static UpdateMenuButton* addTo(QMenu* menu, UpdaterModel& updater);

    UpdateMenuButton(UpdaterModel& updater, QObject* parent);
};

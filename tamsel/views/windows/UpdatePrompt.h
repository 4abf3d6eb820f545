#pragma once

#include <QObject>

#include "updater/UpdateCheckResult.h"

class UpdaterModel;

// The updater's own dialogs: a newer version with a button that opens its download page, and,
// for checks the person asked for, "up to date" or what went wrong. Automatic checks speak only
// when they find a newer version. One prompt per updater, installed by the views that can start a
// check.
class UpdatePrompt : public QObject {
    Q_OBJECT

public:
    // Attaches the prompt to the updater unless it already has one.
    static void install(UpdaterModel& updater);

private:
    explicit UpdatePrompt(UpdaterModel& updater);
    void show(const UpdateCheckResult& result);
};

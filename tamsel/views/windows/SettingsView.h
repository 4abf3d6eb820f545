#pragma once

#include <QWidget>

class UpdaterModel;

// The settings window's content, 480 wide and as high as its content: the update settings when the
// build has an updater, otherwise a line saying that it has none.
class SettingsView : public QWidget {
    Q_OBJECT

public:
    explicit SettingsView(UpdaterModel& updater, QWidget* parent = nullptr);

private:
    void fitHeight();
};

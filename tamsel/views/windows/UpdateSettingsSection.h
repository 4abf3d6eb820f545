#pragma once

#include <QGroupBox>

class QCheckBox;
class QLabel;
class QPushButton;
class UpdaterModel;

// The "Updates" group of the settings window: the automatic-check switch (read from the updater
// each time the section is shown), Check Now with the last-check date, and the privacy note.
// Without an updater it shows nothing.
class UpdateSettingsSection : public QGroupBox {
    Q_OBJECT

public:
    explicit UpdateSettingsSection(UpdaterModel& updater, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showAutomaticCheck();
    void showLastCheck();

    UpdaterModel& updater_;
    QCheckBox* automaticCheck_ = nullptr;
    QLabel* lastCheck_ = nullptr;
};

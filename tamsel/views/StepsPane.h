#pragma once

#include <QWidget>

class AppModel;

// The left pane of the main window: the ordered list of rename steps, presets and the add menu.
class StepsPane : public QWidget {
    Q_OBJECT
public:
    explicit StepsPane(AppModel& model, QWidget* parent = nullptr);

private:
    AppModel& model_;
};

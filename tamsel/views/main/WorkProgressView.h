#pragma once

#include <QWidget>

class AppModel;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// How far the model's long work has got ("Renaming: 1,200 of 5,000", a bar) with a Cancel button.
// Appears only when the work lasts longer than about half a second, so short work shows no flicker.
class WorkProgressView : public QWidget {
    Q_OBJECT

public:
    explicit WorkProgressView(AppModel& model, QWidget* parent = nullptr);

private:
    void updateWork();
    void updateShown();

    AppModel& model_;
    QTimer* delay_ = nullptr;
    QLabel* text_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

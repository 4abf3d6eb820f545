#pragma once

#include <QWidget>

class AppModel;
class QLabel;

// The invitation to add files in the empty list: a symbol, a line of text and the "Choose Files…"
// button inside a dashed rounded outline. Its wording follows whether a renaming was just shown.
class DropZone : public QWidget {
    Q_OBJECT

public:
    explicit DropZone(AppModel& model, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateText();
    void updateSymbol();

    AppModel& model_;
    QLabel* symbol_;
    QLabel* text_;
};

#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;

// A checkbox whose text wraps onto further lines when the pane is narrow (a plain QCheckBox would
// be cut off). Clicking the text toggles the box like clicking the box itself; the box carries the
// text as its accessible name.
class WrappingCheckBox : public QWidget {
    Q_OBJECT
public:
    explicit WrappingCheckBox(const QString& text, QWidget* parent = nullptr);

    QCheckBox* checkBox() const { return box_; }
    QString text() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCheckBox* box_;
    QLabel* label_;
};

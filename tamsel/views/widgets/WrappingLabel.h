#pragma once

#include <QLabel>

// A label that wraps its text onto further lines only when its width needs it. A word-wrapping
// QLabel prefers a narrow shape of several lines and claims that height even where one line
// fits, which leaves gaps in wide layouts.
class WrappingLabel : public QLabel {
    Q_OBJECT
public:
    explicit WrappingLabel(const QString& text = {}, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

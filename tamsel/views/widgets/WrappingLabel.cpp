/*
 * Reports the whole text on one line as the preferred width, with the height that width needs, so
 * that a layout gives further lines only when space is short.
 */
#include "views/widgets/WrappingLabel.h"

WrappingLabel::WrappingLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

QSize WrappingLabel::sizeHint() const {
    const QMargins margins = contentsMargins();
    const int oneLine = fontMetrics().horizontalAdvance(text()) + margins.left() + margins.right() + 2 * margin() + 1;
    return {oneLine, heightForWidth(oneLine)};
}

QSize WrappingLabel::minimumSizeHint() const {
    const QMargins margins = contentsMargins();
    // The height of a single line, whatever the text's length.
    return {QLabel::minimumSizeHint().width(),
            fontMetrics().height() + margins.top() + margins.bottom() + 2 * margin()};
}

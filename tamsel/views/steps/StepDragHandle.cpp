/*
 * Draws the title area of a card and turns a left press followed by enough movement into a drag.
 * pressed_ and pressedAt_ carry the press from mousePressEvent() to mouseMoveEvent(), which clears
 * pressed_ and calls startDrag(). The drag carries payload() as plain text, which StepCard
 * examines as it enters a card. The title stays empty until setNumber() is called, which the card
 * does while it is being built.
 */
#include "views/steps/StepDragHandle.h"

#include <QApplication>
#include <QDrag>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "model/Language.h"
#include "views/steps/StepTypePresentation.h"
#include "views/widgets/SymbolIcon.h"
#include "views/widgets/ViewColours.h"
#include "views/widgets/WrappingLabel.h"

namespace {

constexpr int iconSize = 16;

QLabel* iconLabel(const QIcon& icon, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(icon.pixmap(iconSize, iconSize));
    return label;
}

}  // namespace

StepDragHandle::StepDragHandle(const NameMill::Uuid& stepId, NameMill::StepType type, QWidget* parent)
    : QWidget(parent), stepId_(stepId), type_(type) {
    setObjectName(QStringLiteral("dragHandle"));
    setToolTip(tr2("Drag to change the order", "Ziehen, um die Reihenfolge zu ändern"));
    setAccessibleDescription(toolTip());
    setCursor(Qt::OpenHandCursor);

    // In a narrow pane a long title takes a second line rather than being cut off.
    title_ = new WrappingLabel({}, this);
    title_->setObjectName(QStringLiteral("stepTitle"));
    QFont semibold = title_->font();
    semibold.setWeight(QFont::DemiBold);
    title_->setFont(semibold);

    const QColor tertiary = ViewColours::tertiary(palette());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(iconLabel(symbolIcon(StepTypePresentation::symbolName(type)), this), 0, Qt::AlignVCenter);
    layout->addWidget(title_, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    layout->addWidget(iconLabel(symbolIcon(QStringLiteral("line.3.horizontal"), tertiary), this), 0, Qt::AlignVCenter);
}

void StepDragHandle::setNumber(int number) {
    const QString text = QStringLiteral("%1. %2").arg(number).arg(StepTypePresentation::title(type_));
    // Number 3 of a replace step reads "3. Replace" in English. The same text again returns here
    // and spares the label a new layout.
    if (title_->text() == text) return;
    title_->setText(text);
    setAccessibleName(text);
}

QString StepDragHandle::title() const {
    return title_->text();
}

QString StepDragHandle::payload(const NameMill::Uuid& stepId) {
    // StepCard tests for this prefix and compares the whole text with its own payload, so a change
    // of format has to be made in both places.
    return QStringLiteral("step:") + QString::fromStdString(stepId.toString());
}

void StepDragHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    pressed_ = true;
    pressedAt_ = event->position().toPoint();
    setCursor(Qt::ClosedHandCursor);
}

void StepDragHandle::mouseMoveEvent(QMouseEvent* event) {
    // The distance is the sum of both axes: with a start distance of 10, a move of 6 across and 3
    // down does nothing yet, while 6 and 4 starts the drag.
    if (!pressed_ || (event->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance())
        return QWidget::mouseMoveEvent(event);
    // Cleared first, since startDrag() returns only when the drag is over and the release that
    // ends it does not arrive here. For the same reason the cursor is reset below and not left to
    // mouseReleaseEvent().
    pressed_ = false;
    startDrag();
    setCursor(Qt::OpenHandCursor);
}

void StepDragHandle::mouseReleaseEvent(QMouseEvent* event) {
    pressed_ = false;
    setCursor(Qt::OpenHandCursor);
    QWidget::mouseReleaseEvent(event);
}

void StepDragHandle::startDrag() {
    auto* mime = new QMimeData;
    mime->setText(payload(stepId_));
    auto* drag = new QDrag(this);
    // The drag takes ownership of the mime data, and Qt deletes the drag itself once it is done.
    drag->setMimeData(mime);
    const QPixmap preview = dragPreview();
    drag->setPixmap(preview);
    // height() counts device pixels: at a ratio of 2, 64 / 2 / 2 = 16 is the middle of a preview
    // 32 high. 12 from the left falls on the icon, which spans 8 to 24.
    drag->setHotSpot(QPoint(12, static_cast<int>(preview.height() / preview.devicePixelRatio() / 2)));
    // Copy, so no drop target ever takes it as a request to delete anything at the source.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

QPixmap StepDragHandle::dragPreview() const {
    constexpr int margin = 8;
    constexpr int gap = 6;
    const QString text = StepTypePresentation::title(type_);
    const QFontMetrics metrics(title_->font());
    // A title 50 wide in a font 14 high gives 8 + 16 + 6 + 50 + 8 = 88 by 8 + 16 + 8 = 32.
    const QSize size(margin + iconSize + gap + metrics.horizontalAdvance(text) + margin,
                     margin + std::max(iconSize, metrics.height()) + margin);
    const qreal scale = devicePixelRatioF();
    // Allocated in device pixels, 176 by 64 for that size at a scale of 2, and drawn below in
    // logical ones.
    QPixmap pixmap(size * scale);
    pixmap.setDevicePixelRatio(scale);
    // A new pixmap holds undefined pixels, which would show outside the rounded corners.
    pixmap.fill(Qt::transparent);

    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(QPointF(0, 0), size), 6, 6);
    painter.fillPath(plate, palette().color(QPalette::Base));
    const int middle = size.height() / 2;
    painter.drawPixmap(margin, middle - iconSize / 2,
                       symbolIcon(StepTypePresentation::symbolName(type_)).pixmap(iconSize, iconSize));
    painter.setFont(title_->font());
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QRect(margin + iconSize + gap, 0, size.width(), size.height()), Qt::AlignVCenter, text);
    return pixmap;
}

/*
 * Shows the model's optional work() value as a text, a bar and a Cancel button. Changes of the
 * work arrive in updateWork, which refreshes the widgets even while they are hidden and controls a
 * delay timer. When the timer runs out, updateShown makes the view visible if there is still work.
 */
#include "views/main/WorkProgressView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <limits>

#include "model/AppModel.h"
#include "model/Language.h"
#include "shared/CountTexts.h"

namespace {

constexpr int appearAfterMilliseconds = 500;
constexpr int barWidth = 160;

// QProgressBar counts in int: large counts are scaled down together.
int barValue(std::size_t value, std::size_t total) {
    constexpr auto limit = static_cast<std::size_t>(std::numeric_limits<int>::max());
    // The divisor is rounded up so that the result fits: a total of 5,000,000,000 gives 2 + 1 = 3
    // and becomes 1,666,666,666, and a value of 3,000,000,000 becomes 1,000,000,000 on the same
    // scale.
    return static_cast<int>(total <= limit ? value : value / (total / limit + 1));
}

}  // namespace

WorkProgressView::WorkProgressView(AppModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("workProgress"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("workText"));
    layout->addWidget(text_);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("workBar"));
    bar_->setTextVisible(false);
    bar_->setFixedWidth(barWidth);
    layout->addWidget(bar_);
    cancel_ = new QPushButton(tr2("Cancel", "Abbrechen"), this);
    cancel_->setObjectName(QStringLiteral("cancelWorkButton"));
    connect(cancel_, &QPushButton::clicked, &model_, &AppModel::cancelWork);
    layout->addWidget(cancel_);

    delay_ = new QTimer(this);
    delay_->setSingleShot(true);
    delay_->setInterval(appearAfterMilliseconds);
    connect(delay_, &QTimer::timeout, this, &WorkProgressView::updateShown);
    connect(&model_, &AppModel::workChanged, this, &WorkProgressView::updateWork);
    setVisible(false);
}

void WorkProgressView::updateWork() {
    const auto& work = model_.work();
    if (!work) {
        // Without the stop, new work starting soon after would inherit the rest of the old delay
        // and show up too early.
        delay_->stop();
        setVisible(false);
        return;
    }
    // A running timer is not started again; otherwise frequent progress reports would keep pushing
    // the moment of appearance away.
    if (!isVisible() && !delay_->isActive()) delay_->start();
    text_->setText(QString::fromStdString(CountTexts::progress(work->kind, work->done, work->total)));
    // A recovery stopped half way would be one more to recover.
    cancel_->setVisible(work->kind != WorkKind::recovering);
    // An unknown total shows a busy bar.
    const int maximum = barValue(work->total, work->total);
    // The range is set before the value, as QProgressBar ignores a value outside its current
    // range.
    bar_->setRange(0, maximum);
    bar_->setValue(barValue(work->done, work->total));
}

void WorkProgressView::updateShown() {
    setVisible(model_.work().has_value());
}

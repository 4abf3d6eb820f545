/*
 * Builds a settings group that is wired both ways to the updater: clicks go straight to it, and
 * its change signals refresh the check box and the last-check text. Two small refresh methods read
 * the updater's current values; they run at the end of construction, on each show and on the
 * matching signal. When the updater has no controller, the constructor stops early and leaves both
 * widget pointers null, which is the state the show handler tests for.
 */
#include "views/windows/UpdateSettingsSection.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/Language.h"
#include "updater/UpdaterModel.h"
#include "views/widgets/TextRoles.h"
#include "views/windows/ShortDateFormatter.h"
#include "views/windows/UpdatePrompt.h"

namespace {

// Secondary text a little smaller than the body.
QLabel* calloutLabel(const QString& text, const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    // Relative to the label's own font, so it follows the size in use: 10 pt becomes 9.2 pt.
    font.setPointSizeF(font.pointSizeF() * 0.92);
    label->setFont(font);
    TextRoles::makeSecondary(label, TextRoles::Surface::pane);
    return label;
}

}  // namespace

UpdateSettingsSection::UpdateSettingsSection(UpdaterModel& updater, QWidget* parent)
    : QGroupBox(tr2("Updates", "Aktualisierung"), parent), updater_(updater) {
    setObjectName(QStringLiteral("updateSettings"));
    setAccessibleName(title());
    // The explicit hide() keeps the group hidden when its window is shown. No widgets or
    // connections exist in this state, so the refresh methods, which dereference the widgets, must
    // not run.
    if (!updater.controller()) {
        hide();
        return;
    }
    UpdatePrompt::install(updater);

    auto* column = new QVBoxLayout(this);
    column->setSpacing(10);

    automaticCheck_ = new QCheckBox(tr2("Check for updates automatically", "Automatisch nach Updates suchen"), this);
    automaticCheck_->setObjectName(QStringLiteral("automaticCheck"));
    automaticCheck_->setAccessibleName(automaticCheck_->text());
    // clicked fires for the person's action only. setChecked() does not emit it, so refreshing the
    // box never writes the value back to the updater.
    connect(automaticCheck_, &QCheckBox::clicked, &updater, &UpdaterModel::setAutomaticallyChecksForUpdates);
    connect(&updater, &UpdaterModel::automaticallyChecksForUpdatesChanged, this,
            &UpdateSettingsSection::showAutomaticCheck);
    column->addWidget(automaticCheck_);

    auto* row = new QHBoxLayout;
    auto* checkNow = new QPushButton(tr2("Check Now", "Jetzt suchen"), this);
    checkNow->setObjectName(QStringLiteral("checkNow"));
    checkNow->setAccessibleName(checkNow->text());
    // Its own width, also while the last-check text beside it is hidden.
    checkNow->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The signal connected next reports later changes only, so the starting state has to be read
    // here.
    checkNow->setEnabled(updater.canCheck());
    connect(&updater, &UpdaterModel::canCheckChanged, checkNow, &QPushButton::setEnabled);
    connect(checkNow, &QPushButton::clicked, &updater, &UpdaterModel::checkForUpdates);
    row->addWidget(checkNow, 0, Qt::AlignLeft | Qt::AlignVCenter);
    lastCheck_ = calloutLabel(QString(), QStringLiteral("lastChecked"), this);
    connect(&updater, &UpdaterModel::lastUpdateCheckDateChanged, this, &UpdateSettingsSection::showLastCheck);
    row->addWidget(lastCheck_, 1, Qt::AlignVCenter);
    column->addLayout(row);

    column->addWidget(calloutLabel(
        tr2("tamsel only fetches the developer’s version list. No information about you or your computer is sent. "
            "The list’s signature is verified before tamsel trusts anything in it.",
            "Dabei ruft tamsel nur die Versionsliste des Herstellers ab. Es werden keine Angaben über dich oder "
            "deinen Computer gesendet. Die Signatur der Liste wird geprüft, bevor tamsel etwas daraus übernimmt."),
        QStringLiteral("updateNote"), this));

    showAutomaticCheck();
    showLastCheck();
}

void UpdateSettingsSection::showEvent(QShowEvent* event) {
    // Null when the constructor stopped early.
    if (automaticCheck_) {
        showAutomaticCheck();
        showLastCheck();
    }
    QGroupBox::showEvent(event);
}

void UpdateSettingsSection::showAutomaticCheck() {
    automaticCheck_->setChecked(updater_.automaticallyChecksForUpdates());
}

void UpdateSettingsSection::showLastCheck() {
    const auto date = updater_.lastUpdateCheckDate();
    // Without a date the label is both hidden and emptied, so no stale date stays behind.
    lastCheck_->setVisible(date.has_value());
    lastCheck_->setText(date ? tr2("Last checked: ", "Zuletzt geprüft: ") + ShortDateFormatter::shared().format(*date)
                             : QString());
}

/*
 * Chooses its content once, at construction, by whether the updater has a controller, and then
 * fixes its own size to fit. Because the size is fixed, a change in content needs another
 * fitHeight() call, which the signal connection provides.
 */
#include "views/windows/SettingsView.h"

#include <QLabel>
#include <QVBoxLayout>

#include "model/Language.h"
#include "updater/UpdaterModel.h"
#include "views/widgets/TextRoles.h"
#include "views/windows/UpdateSettingsSection.h"

namespace {

constexpr int settingsWidth = 480;

}  // namespace

SettingsView::SettingsView(UpdaterModel& updater, QWidget* parent) : QWidget(parent) {
    setWindowTitle(tr2("Settings", "Einstellungen"));
    setAccessibleName(windowTitle());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    if (updater.controller()) {
        column->addWidget(new UpdateSettingsSection(updater, this));
        // The last-check line may appear after a check.
        connect(&updater, &UpdaterModel::lastUpdateCheckDateChanged, this, &SettingsView::fitHeight);
    } else {
        auto* none = new QLabel(
            tr2("This build does not check for updates itself.", "Diese Fassung sucht nicht selbst nach Updates."),
            this);
        none->setObjectName(QStringLiteral("noUpdates"));
        none->setWordWrap(true);
        TextRoles::makeSecondary(none, TextRoles::Surface::pane);
        column->addWidget(none);
    }
    fitHeight();
}

void SettingsView::fitHeight() {
    setFixedWidth(settingsWidth);
    // Brings the layout up to date first, so the heights below are measured from the current
    // content.
    layout()->activate();
    const int height = hasHeightForWidth() ? heightForWidth(settingsWidth) : sizeHint().height();
    // A wrapped text's height depends on the width, but the size hint remains the lower bound: 150
    // against a hint of 170 gives 170.
    setFixedHeight(std::max(height, sizeHint().height()));
}

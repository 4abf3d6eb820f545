/*
 * Listens for finished update checks and answers with a message box that does not block. One
 * prompt lives as a child of the updater, and each result is turned into a box by its outcome. The
 * boxes are found again by object name, which is how a new one replaces its predecessor. They
 * delete themselves when closed, so nothing here keeps a pointer to them.
 */
#include "views/windows/UpdatePrompt.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "model/Language.h"
#include "updater/UpdaterModel.h"
#include "views/windows/AppInfo.h"
#include "views/windows/SingleWindow.h"

namespace {

// Version "1.2" with build "34" gives "1.2 (Build 34)"; without a build only "1.2" remains.
QString versionText(const QString& version, const QString& build) {
    return build.isEmpty() ? version : QStringLiteral("%1 (Build %2)").arg(version, build);
}

QMessageBox* messageBox(QMessageBox::Icon icon, const QString& objectName, const QString& title, const QString& text) {
    // A newer answer replaces an older one of the same kind, so daily offers do not pile up.
    if (QWidget* earlier = findSingleWindow(objectName)) earlier->close();
    // The title is placed inside markup and therefore escaped. The closed predecessor may still
    // exist under the same name until its deletion, but it is hidden and no longer found.
    auto* box = new QMessageBox(icon, QStringLiteral("tamsel"), QStringLiteral("<b>%1</b>").arg(title.toHtmlEscaped()),
                                QMessageBox::NoButton, QApplication::activeWindow());
    box->setObjectName(objectName);
    box->setTextFormat(Qt::RichText);
    box->setInformativeText(text);
    // Release notes and error texts are shown as they are, never as markup, and get room to read.
    if (auto* informative = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
        // QMessageBox creates this label when the informative text is set, so the lookup has to
        // come after that call.
        informative->setTextFormat(Qt::PlainText);
        informative->setMinimumWidth(340);
    }
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box;
}

QPushButton* addButton(QMessageBox* box, const QString& text, QMessageBox::ButtonRole role) {
    QPushButton* button = box->addButton(text, role);
    button->setAccessibleName(text);
    return button;
}

QMessageBox* offerBox(const AvailableVersion& version) {
    QString text =
        tr2("tamsel %1 is available – you have %2. Its download page explains how to install it.",
            "tamsel %1 ist verfügbar – du hast %2. Die Download-Seite erklärt, wie du es installierst.")
            .arg(versionText(version.version, version.build), versionText(AppInfo::version(), AppInfo::build()));
    // Appended after the arg() call, so a "%1" in the notes stays as written.
    if (!version.notes.isEmpty()) text += QStringLiteral("\n\n") + version.notes;
    auto* box =
        messageBox(QMessageBox::Information, QStringLiteral("updateOffer"),
                   tr2("A new version of tamsel is available", "Eine neue Version von tamsel ist verfügbar"), text);
    QPushButton* open = addButton(box, tr2("Open Download Page", "Download-Seite öffnen"), QMessageBox::AcceptRole);
    addButton(box, tr2("Later", "Später"), QMessageBox::RejectRole);
    box->setDefaultButton(open);
    // A copy for the click handler, which runs after this function has returned and must not
    // depend on the reference.
    const QUrl page = version.downloadUrl;
    QObject::connect(open, &QPushButton::clicked, [page] { QDesktopServices::openUrl(page); });
    return box;
}

}  // namespace

void UpdatePrompt::install(UpdaterModel& updater) {
    // Looking for an existing child makes repeated calls harmless; a second prompt would handle
    // each finished check again.
    if (!updater.findChild<UpdatePrompt*>(QString(), Qt::FindDirectChildrenOnly)) new UpdatePrompt(updater);
}

UpdatePrompt::UpdatePrompt(UpdaterModel& updater) : QObject(&updater) {
    connect(&updater, &UpdaterModel::checkFinished, this, &UpdatePrompt::show);
}

void UpdatePrompt::show(const UpdateCheckResult& result) {
    QMessageBox* box = nullptr;
    switch (result.outcome) {
        case UpdateCheckResult::Outcome::newerVersion:
            box = offerBox(result.version);
            break;
        case UpdateCheckResult::Outcome::upToDate:
            // Only a newer version is announced after an automatic check. This outcome and a
            // failure are shown just to a user who asked.
            if (!result.userInitiated) return;
            box = messageBox(QMessageBox::Information, QStringLiteral("updateUpToDate"),
                             tr2("You’re up to date", "Du bist auf dem neuesten Stand"),
                             tr2("tamsel %1 is the newest version.", "tamsel %1 ist die neueste Version.")
                                 .arg(versionText(AppInfo::version(), AppInfo::build())));
            addButton(box, QStringLiteral("OK"), QMessageBox::AcceptRole);
            break;
        case UpdateCheckResult::Outcome::failed:
            if (!result.userInitiated) return;
            box =
                messageBox(QMessageBox::Warning, QStringLiteral("updateFailed"),
                           tr2("The update check failed", "Die Suche nach Updates ist fehlgeschlagen"), result.message);
            addButton(box, QStringLiteral("OK"), QMessageBox::AcceptRole);
            break;
    }
    // show() returns at once, unlike exec(), so the code that reported the result is not held up
    // by an open box.
    box->show();
    box->raise();
    box->activateWindow();
}

/*
 * Reads the build's entries from BuildInfo as text and builds the About dialog from them. The
 * AppInfo functions are the shared source of these texts: the dialog uses them for its labels and
 * links, and the help window for its footer and addresses. The language is read on each call, so a
 * dialog keeps the texts it was built with. showAbout passes createAboutDialog on as a factory
 * under the key "about".
 */
#include "views/windows/AppInfo.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "BuildInfo.h"
#include "model/Language.h"
#include "views/windows/SingleWindow.h"

namespace {

QString entryOr(const char* entry, const QString& fallback) {
    // fromUtf8 turns a null pointer into an empty string, so a null and an empty entry both give
    // the fallback.
    const QString text = QString::fromUtf8(entry);
    return text.isEmpty() ? fallback : text;
}

QString link(const QString& address, const QString& text) {
    // Both parts are escaped because they go into rich text. The two-argument arg() replaces both
    // markers in one pass, so a "%2F" inside the address is not mistaken for the second marker.
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), text.toHtmlEscaped());
}

// The credits below the copyright: terms of use, source code, tamsel's license, where the others are.
QString creditsHtml() {
    const QString terms = AppInfo::termsUrl();
    // The link leads to the full address while its text shows the shortened one.
    QString html = link(terms, AppInfo::shownAddress(terms));
    html += QStringLiteral("<br>&nbsp;") +
            link(QString::fromUtf8(BuildInfo::sourceUrl), tr2("Source code on GitHub", "Quelltext auf GitHub"));
    html += QStringLiteral("<br>") + link(QStringLiteral("https://www.gnu.org/licenses/gpl-3.0.html"),
                                          tr2("Free software under the GNU GPL, version 3 or later",
                                              "Freie Software unter der GNU GPL, Version 3 oder neuer"));
    // Only the text is escaped, not the line break before it, which must stay markup.
    html += QStringLiteral("<br>") + tr2("Licenses of included software: menu “Help” ▸ “Licenses”.",
                                         "Lizenzen enthaltener Software: Menü „Hilfe“ ▸ „Lizenzen“.")
                                         .toHtmlEscaped();
    return html;
}

QLabel* centredLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QWidget* createAboutDialog() {
    auto* dialog = new QDialog;
    dialog->setWindowTitle(tr2("About tamsel", "Über tamsel"));
    auto* layout = new QVBoxLayout(dialog);
    layout->setSpacing(8);
    layout->setContentsMargins(28, 22, 28, 18);

    const QIcon icon = QApplication::windowIcon();
    // Without an application icon the dialog simply starts with the name.
    if (!icon.isNull()) {
        auto* iconLabel = new QLabel(dialog);
        iconLabel->setPixmap(icon.pixmap(64, 64));
        iconLabel->setAlignment(Qt::AlignHCenter);
        iconLabel->setAccessibleName(QStringLiteral("tamsel"));
        layout->addWidget(iconLabel);
    }
    auto* name = centredLabel(QStringLiteral("tamsel"), dialog);
    QFont nameFont = name->font();
    nameFont.setBold(true);
    // Relative to the label's own font: 10 points become 13.
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.3);
    name->setFont(nameFont);
    layout->addWidget(name);
    auto* version = centredLabel(QStringLiteral("Version %1 (%2)").arg(AppInfo::version(), AppInfo::build()), dialog);
    version->setObjectName(QStringLiteral("aboutVersion"));
    layout->addWidget(version);
    auto* copyright = centredLabel(AppInfo::copyright(), dialog);
    layout->addWidget(copyright);

    auto* credits = new QLabel(creditsHtml(), dialog);
    credits->setObjectName(QStringLiteral("aboutCredits"));
    credits->setTextFormat(Qt::RichText);
    credits->setAlignment(Qt::AlignHCenter);
    credits->setOpenExternalLinks(true);
    // Makes the links reachable by keyboard as well as by mouse, and the text selectable. The
    // centred labels above allow selection by mouse only.
    credits->setTextInteractionFlags(Qt::TextBrowserInteraction);
    credits->setAccessibleName(tr2("Credits", "Danksagung"));
    QFont small = credits->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    credits->setFont(small);
    layout->addSpacing(6);
    layout->addWidget(credits);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, dialog);
    buttons->setCenterButtons(true);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    // Removes the icon that some desktop styles put on standard buttons.
    ok->setIcon(QIcon());
    ok->setAccessibleName(ok->text());
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    layout->addWidget(buttons);
    // Ties the dialog to the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return dialog;
}

}  // namespace

namespace AppInfo {

QString version() {
    return entryOr(BuildInfo::version, QStringLiteral("–"));
}

QString build() {
    return entryOr(BuildInfo::build, QStringLiteral("–"));
}

QString copyright() {
    return QString::fromUtf8(BuildInfo::copyright);
}

QString line() {
    return QStringLiteral("tamsel %1 (Build %2) · %3").arg(version(), build(), copyright());
}

QString termsUrl() {
    // The choice is made on each call, so callers need not keep the address in step with the
    // language.
    return QString::fromUtf8(isGerman() ? BuildInfo::termsUrlGerman : BuildInfo::termsUrl);
}

QString shownAddress(const QString& address) {
    const qsizetype separator = address.indexOf(QLatin1String("://"));
    QString shown = separator < 0 ? address : address.mid(separator + 3);
    if (shown.endsWith(QLatin1Char('/'))) shown.chop(1);
    return shown;
}

void showAbout() {
    showSingleWindow(QStringLiteral("about"), createAboutDialog);
}

}  // namespace AppInfo

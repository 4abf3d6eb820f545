/*
 * Builds the window from top to bottom: introduction, heading, then one read-only text view filled
 * from the license file. The file is read and decoded in one go, parsed into notices, and written
 * into the view's document through a text cursor, with character formats derived from the view's
 * own font. Reading comes before the text view is made, so that a failure leaves no empty view
 * behind. Nothing is read again after construction.
 */
#include "views/windows/LicensesView.h"

#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

#include "model/Language.h"
#include "views/windows/LicenseNotices.h"

// The resource is compiled into this static library; referencing it keeps the linker from
// dropping it. Outside any namespace, as Q_INIT_RESOURCE requires.
static void ensureLicenseResource() {
    // The static's initializer runs once per process, so repeated reads do not register the
    // resource again.
    static const bool registered = [] {
        Q_INIT_RESOURCE(licenses);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {

const char* const frameworkName = "NameMill";

// The scale is relative to the base font: 10 points at 1.25 give 12.5, while 1.0 changes only the
// weight.
QTextCharFormat headingFormat(const QFont& base, qreal scale) {
    QTextCharFormat format;
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * scale);
    font.setWeight(QFont::DemiBold);
    format.setFont(font);
    return format;
}

// Each library under its name and version, with its licenses and copyright, then the text of
// each license in the monospaced caption font.
void writeNotices(QPlainTextEdit& view, const QList<LicenseNotice>& notices) {
    const QFont& base = view.font();
    QTextCharFormat body;
    body.setFont(base);
    QTextCharFormat mono;
    QFont monoFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The floor of 7 points keeps small fonts readable: a base of 10 gives 8.5, a base of 8 would
    // give 6.8 and is raised to 7.
    monoFont.setPointSizeF(std::max(7.0, base.pointSizeF() * 0.85));
    mono.setFont(monoFont);

    QTextCursor cursor(view.document());
    bool first = true;
    const auto block = [&](const QString& text, const QTextCharFormat& format) {
        // A new document already holds one empty block. The first text goes into it; inserting a
        // block there too would leave a blank line at the top.
        if (!first) cursor.insertBlock();
        first = false;
        cursor.setCharFormat(format);
        cursor.insertText(text);
    };
    for (const LicenseNotice& notice : notices) {
        // An empty version leaves a trailing space after joining, which trimming removes.
        block(QStringList{notice.software, notice.version}.join(QLatin1Char(' ')).trimmed(), headingFormat(base, 1.25));
        if (!notice.licenses.isEmpty())
            block(tr2("License: ", "Lizenz: ") + notice.licenses.join(QStringLiteral(" · ")), body);
        if (!notice.copyright.isEmpty()) block(QStringLiteral("Copyright: ") + notice.copyright, body);
        for (const auto& text : notice.texts) {
            block(QString(), body);
            if (!text.license.isEmpty()) block(text.license, headingFormat(base, 1.0));
            block(text.text, mono);
        }
        block(QString(), body);
    }
}

QLabel* wrappingLabel(const QString& text, const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

}  // namespace

QString LicensesView::resourcePath() {
    return QStringLiteral(":/licenses/Lizenz-%1.txt").arg(QLatin1String(frameworkName));
}

QString LicensesView::readLicenseText(const QString& path) {
    // Has to come before the file is opened, since a resource path can be found only once its
    // resource is registered.
    ensureLicenseResource();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(file.readAll());
    // The error state is known only after decoding. Invalid bytes discard the whole text instead
    // of showing replacement characters, and callers see the same empty string as for a file that
    // did not open.
    return decoder.hasError() ? QString() : text;
}

LicensesView::LicensesView(const QString& licenseFile, QWidget* parent) : QWidget(parent) {
    setWindowTitle(tr2("Licenses", "Lizenzen"));
    setAccessibleName(windowTitle());
    setMinimumSize(480, 320);
    resize(620, 560);

    auto* column = new QVBoxLayout(this);
    column->setSpacing(12);
    column->setContentsMargins(22, 22, 22, 22);
    column->addWidget(wrappingLabel(
        tr2("tamsel contains free software: Qt, ICU, Exiv2, libheif, nlohmann-json, libuuid and libsodium (update "
            "check), including the components they use. Their licenses are reproduced here, after tamsel's own: "
            "tamsel is free software under the GNU General Public License, version 3 or later "
            "(GPL-3.0-or-later).",
            "tamsel enthält freie Software: Qt, ICU, Exiv2, libheif, nlohmann-json, libuuid und libsodium (Suche "
            "nach Updates) samt den darin verwendeten Bausteinen. Hier stehen ihre Lizenzen im Wortlaut, nach der "
            "von tamsel selbst: tamsel ist freie Software unter der GNU General Public License, Version 3 oder "
            "neuer (GPL-3.0-or-later)."),
        QStringLiteral("licensesIntroduction"), this));

    auto* heading = wrappingLabel(tr2("Included free software", "Enthaltene freie Software"),
                                  QStringLiteral("licensesHeading"), this);
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    headingFont.setWeight(QFont::DemiBold);
    heading->setFont(headingFont);
    column->addWidget(heading);

    const QString text = readLicenseText(licenseFile);
    if (text.isEmpty()) {
        // The stretch takes up the free height, so the two labels stay at the top instead of
        // spreading over the window.
        column->addStretch();
        return;
    }
    // The texts run to hundreds of kilobytes: a plain-text view lays out only what is visible.
    auto* licenseText = new QPlainTextEdit(this);
    licenseText->setObjectName(QStringLiteral("licensesText"));
    licenseText->setAccessibleName(tr2("License texts", "Lizenztexte"));
    licenseText->setReadOnly(true);
    // Must follow setReadOnly(), which resets the interaction flags and would take selection by
    // keyboard away again.
    licenseText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    licenseText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    licenseText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    licenseText->setFrameShape(QFrame::NoFrame);
    // The texts sit on the window like the introduction above them, not in an input field.
    QPalette palette = licenseText->palette();
    // Only this view's copy of the palette changes, so other text fields keep their own
    // background.
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    licenseText->setPalette(palette);
    licenseText->document()->setDocumentMargin(0);
    writeNotices(*licenseText, parseLicenseNotices(text));
    // Inserting text at a cursor's position pushes that cursor along, so the view's own cursor is
    // now at the end. Moving it back makes the window open at the first library.
    licenseText->moveCursor(QTextCursor::Start);
    // The stretch factor gives all extra height to the texts; the labels above keep theirs.
    column->addWidget(licenseText, 1);
}

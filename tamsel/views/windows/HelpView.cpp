/*
 * Builds the help window as one scrolling column of titled sections with a footer below a divider.
 * A function per section returns its title and text in the interface language, with shortcuts and
 * build data filled in; sections() puts them in reading order, and the constructor turns each into
 * a pair of labels. Texts are chosen while the window is being built, so an open window keeps its
 * language. They are shown as plain text, which is why the line breaks in the strings matter and
 * markup would appear literally.
 */
#include "views/windows/HelpView.h"

#include <QFrame>
#include <QLabel>
#include <QSysInfo>
#include <QVBoxLayout>

#include "BuildInfo.h"
#include "model/Language.h"
#include "updater/UpdaterModel.h"
#include "views/main/Shortcuts.h"
#include "views/widgets/TextRoles.h"
#include "views/windows/AppInfo.h"

namespace {

QString keys(const QKeySequence& shortcut) {
    // The shortcuts come from the Shortcuts functions rather than being written into the prose, so
    // the help follows when a key is changed there. NativeText spells them the way the platform
    // shows them to users.
    return shortcut.toString(QKeySequence::NativeText);
}

HelpView::Section howItWorks() {
    // A section is its title, then its text. tr2 takes the English wording first and the German
    // second, and arg() runs on the one it returns. Both wordings must therefore contain the same
    // markers: here %1 is the key for adding files and %2 the one for renaming.
    return {tr2("How it works", "So geht's"),
            tr2("1. Drag files or folders into the window (or press %1).\n"
                "2. Define on the left how the names change – one step or several in a row.\n"
                "3. The right side immediately shows what each file will be called.\n"
                "4. Click “Rename” (%2).\n\n"
                "No file is touched until you click “Rename”.",
                "1. Dateien oder Ordner ins Fenster ziehen (oder %1).\n"
                "2. Links festlegen, wie die Namen geändert werden – ein Schritt oder mehrere hintereinander.\n"
                "3. Rechts steht sofort, wie jede Datei danach heißt.\n"
                "4. „Umbenennen“ klicken (%2).\n\n"
                "Solange du nicht auf „Umbenennen“ klickst, wird keine Datei angefasst.")
                .arg(keys(Shortcuts::addFiles()), keys(Shortcuts::rename()))};
}

HelpView::Section steps() {
    // No arg() is applied here, so "$1" and the braces reach the reader unchanged. The placeholder
    // words differ by language: {number}, {date} and {folder} in English are {nummer}, {datum} and
    // {ordner} in German, while {name} is the same in both. When a placeholder or a step is
    // renamed, both wordings need the change, including the example at the end of the pattern
    // paragraph, where the folder Holiday gives "Holiday_001" and the folder Urlaub "Urlaub_001".
    return {tr2("Steps", "Schritte"),
            tr2("Replace – find and replace text; optionally with regular expressions ($1, $2 for groups).\n"
                "Insert Text – at the start, at the end or at a given position.\n"
                "Remove Characters – a number of characters from a position, counted from the start or the end.\n"
                "Number – a running number before or after the name, or instead of it.\n"
                "Insert Date – the photo's capture date, the creation date or the modification date; pick a format "
                "or define your own under “Custom format…” (yyyy year, MM month, dd day, HH hour, mm minute, ss "
                "second).\n"
                "New Name from Pattern – the name is built from text and placeholders: {name} current name, {number} "
                "running number, {date} date, {folder} name of the folder. Example: “{folder}_{number}” turns all "
                "files in the folder Holiday into “Holiday_001”, “Holiday_002” …\n"
                "Change Case – lowercase, uppercase, every word capitalized, only the first letter.\n"
                "Clean Up – superfluous spaces, umlauts and special characters.\n"
                "Change Extension – lowercase or uppercase, replace, remove.\n\n"
                "Steps are applied top to bottom. They change the name without its extension; the extension has its "
                "own step. Use the checkbox to switch a step off temporarily.",
                "Ersetzen – Text suchen und ersetzen; auf Wunsch mit regulären Ausdrücken ($1, $2 für Gruppen).\n"
                "Text einfügen – am Anfang, am Ende oder an einer bestimmten Stelle.\n"
                "Zeichen entfernen – eine Anzahl Zeichen ab einer Stelle, von vorn oder von hinten gezählt.\n"
                "Nummerieren – fortlaufende Nummer vor oder nach dem Namen, oder statt des Namens.\n"
                "Datum einfügen – Aufnahmedatum des Fotos, Erstellungs- oder Änderungsdatum; das Format wählst du aus "
                "oder gibst es unter „Eigenes Format …“ selbst vor (yyyy Jahr, MM Monat, dd Tag, HH Stunde, mm Minute, "
                "ss Sekunde).\n"
                "Neuer Name nach Muster – der Name wird aus Text und Platzhaltern zusammengesetzt: {name} bisheriger "
                "Name, {nummer} fortlaufende Nummer, {datum} Datum, {ordner} Name des Ordners. Beispiel: "
                "„{ordner}_{nummer}“ macht aus allen Dateien im Ordner Urlaub „Urlaub_001“, „Urlaub_002“ …\n"
                "Groß-/Kleinschreibung – klein, groß, jedes Wort groß, nur der erste Buchstabe groß.\n"
                "Bereinigen – überflüssige Leerzeichen, Umlaute und Sonderzeichen.\n"
                "Erweiterung ändern – klein oder groß schreiben, ersetzen, entfernen.\n\n"
                "Die Schritte wirken von oben nach unten. Sie ändern den Namen ohne Erweiterung; für die Erweiterung "
                "gibt es den eigenen Schritt. Mit dem Häkchen lässt sich ein Schritt vorübergehend ausschalten.")};
}

HelpView::Section orderAndNumbers() {
    // %1 is the key for moving the selected rows up and %2 the one for moving them down. The
    // German sentence names them in the same order, so the arguments fit both.
    return {tr2("Order and numbers", "Reihenfolge und Nummern"),
            tr2("Numbering follows the order of the list. Click a column header to sort. Drag rows to another "
                "position with the mouse – a selected row takes the whole selection along – or move them with %1 and "
                "%2.\n\n"
                "Steps can be reordered too: grab the title and drag it onto another step, or use the arrows in the "
                "card.",
                "Die Nummerierung folgt der Reihenfolge der Liste. Ein Klick auf einen Spaltentitel sortiert sie. "
                "Zeilen lassen sich mit der Maus an eine andere Stelle ziehen – eine markierte Zeile nimmt die ganze "
                "Markierung mit – oder mit %1 und %2 verschieben.\n\n"
                "Auch die Schritte lassen sich umordnen: am Titel anfassen und auf einen anderen Schritt ziehen, oder "
                "die Pfeile in der Karte benutzen.")
                .arg(keys(Shortcuts::moveSelectedUp()), keys(Shortcuts::moveSelectedDown()))};
}

HelpView::Section folders() {
    // Fixed prose without markers. It names the three choices offered when a folder is added, so a
    // change to those choices has to be repeated here in both languages.
    return {tr2("Folders", "Ordner"),
            tr2("When you add a folder, tamsel asks what you mean: the files in it, the files including all "
                "subfolders, or the folder itself. Invisible files are left out.",
                "Beim Hinzufügen eines Ordners fragt tamsel, was gemeint ist: die Dateien darin, die Dateien "
                "einschließlich aller Unterordner oder der Ordner selbst. Unsichtbare Dateien bleiben außen vor.")};
}

HelpView::Section safety() {
    // The single marker is the undo key. The text also quotes things the user will look for on
    // screen or on disk: the labels of the rename and undo commands and the "tamsel-" prefix of
    // temporary names. They are plain text in both wordings and do not follow a change made
    // elsewhere.
    return {tr2("Safety", "Sicherheit"),
            tr2("Names marked in red are not possible – for example because two files would get the same name or "
                "the folder already contains a file with that name. “Rename” stays disabled while such items exist. "
                "An existing file is never overwritten. tamsel only changes names and can undo every rename while it "
                "is running. Back up important folders first.\n\n"
                "If something goes wrong while renaming, tamsel restores the previous state. If even that fails (very "
                "rare, for example when a drive disappears), no file is lost: tamsel shows where the affected files "
                "are now. A temporary name then starts with “tamsel-” and contains the previous name.\n\n"
                "“Undo Last Renaming” (%1) gives all files their old names back – repeatedly, until you quit the app. "
                "If an old name has been taken in the meantime, “Undo” stops there without overwriting anything; once "
                "that is fixed, another attempt continues from that point.",
                "Rot markierte Namen sind nicht möglich – etwa weil zwei Dateien gleich heißen würden oder im Ordner "
                "schon eine Datei mit dem Namen liegt. Solange es solche Einträge gibt, bleibt „Umbenennen“ gesperrt. "
                "Es wird nie eine vorhandene Datei überschrieben. tamsel ändert nur Namen und kann jede Umbenennung "
                "zurücknehmen, solange es läuft. Für wichtige Ordner vorher ein Backup machen.\n\n"
                "Geht beim Umbenennen etwas schief, stellt tamsel den vorherigen Zustand wieder her. Klappt auch das "
                "nicht (sehr selten, etwa wenn ein Laufwerk verschwindet), geht trotzdem keine Datei verloren: tamsel "
                "zeigt, wo die betroffenen Dateien jetzt liegen. Ein Zwischenname beginnt dann mit „tamsel-“ und "
                "enthält den bisherigen Namen.\n\n"
                "„Letzte Umbenennung rückgängig“ (%1) gibt allen Dateien ihre alten Namen zurück – auch mehrfach "
                "hintereinander, bis das Programm beendet wird. Ist ein alter Name inzwischen anders belegt, hält "
                "„Rückgängig“ dort an, ohne etwas zu überschreiben; nach dem Beheben setzt ein weiterer Versuch an "
                "dieser Stelle fort.")
                .arg(keys(Shortcuts::undoLastRenaming()))};
}

HelpView::Section presets() {
    // Also without markers. The button is described by its bookmark symbol, so the sentence
    // depends on that icon.
    return {tr2("Presets", "Vorlagen"),
            tr2("Use the bookmark button to save the current steps as a preset and load them again with one click. "
                "tamsel remembers the most recently used steps by itself.",
                "Über das Lesezeichen-Symbol lassen sich die aktuellen Schritte als Vorlage sichern und später mit "
                "einem Klick wieder laden. Die zuletzt benutzten Schritte merkt sich tamsel von selbst.")};
}

// What our own updater does: it announces a newer version and opens its download page; the
// package tools install it.
HelpView::Section updates() {
    // The title is the same word in both languages and so needs no tr2. sections() includes this
    // section only when it is told that updates are configured. %1 is the settings key; the name
    // of the settings group after it differs by language, "Updates" in English and
    // "Aktualisierung" in German.
    return {QStringLiteral("Updates"),
            tr2("In the “Help” menu, “Check for Updates…” looks for a newer version. Whether tamsel also does this "
                "regularly by itself (once a day while it runs) you decide in Settings (%1) under “Updates”; it is "
                "off until you turn it on. If there is a newer version, tamsel says so and opens its download page "
                "on request; you install it with your system’s package tools.\n\n"
                "Only the developer’s version list is fetched; nothing about you, your computer or your files is "
                "sent. The list’s signature is verified before tamsel trusts anything in it, and a list that has "
                "expired or is older than one seen before is refused. If the check fails: "
                "check your internet connection and try again later – the current version is also available on the "
                "website.",
                "Im Menü „Hilfe“ sucht „Nach Updates suchen …“ nach einer neueren Version. Ob tamsel das auch "
                "regelmäßig selbst tut (einmal täglich, solange es läuft), legst du in den Einstellungen (%1) unter "
                "„Aktualisierung“ fest; ab Werk ist es aus. Gibt es eine neuere Version, sagt tamsel Bescheid und "
                "öffnet auf Wunsch ihre Download-Seite; installiert wird sie mit der Paketverwaltung deines "
                "Systems.\n\n"
                "Dabei wird nur die Versionsliste des Herstellers abgerufen; über dich, deinen Computer oder deine "
                "Dateien wird nichts gesendet. Die Signatur der Liste wird geprüft, bevor tamsel etwas daraus "
                "übernimmt, und eine abgelaufene Liste oder eine, die älter ist als eine schon gesehene, wird "
                "verworfen. Schlägt die Suche fehl: Internetverbindung prüfen und später erneut versuchen – die "
                "aktuelle Version gibt es auch auf der Website.")
                .arg(keys(Shortcuts::settings()))};
}

// The requirements are this build's own: its Qt and its processor architecture.
HelpView::Section requirementsAndContact() {
    // The website has an address for each language, unlike the source code address below. It is
    // shortened for reading, since plain text offers no link to click.
    const QString website =
        AppInfo::shownAddress(QString::fromUtf8(isGerman() ? BuildInfo::websiteGerman : BuildInfo::website));
    // Five arguments fill six places, because %4, the website, appears both with the terms and
    // with the contact. The multi-argument arg() replaces every occurrence of a marker in one
    // pass, so a percent sign inside an address is not read as a marker. QT_VERSION_STR is fixed
    // when this code is compiled, and buildCpuArchitecture() names the processor type Qt was built
    // for, not that of the running machine: a 32-bit x86 build on a 64-bit system still says i386.
    return {tr2("Requirements and contact", "Voraussetzungen und Kontakt"),
            tr2("tamsel needs Linux with a graphical desktop (X11 or Wayland), Qt %1 or later and the libraries it "
                "was built with (ICU, Exiv2, libheif), as in Debian 12 or later. This build is for %2 processors.\n\n"
                " The source code is on GitHub: %3. The terms of use at %4 apply. The licenses of the included free "
                "software are in the “Help” menu under “Licenses”.\n\n"
                "Help and contact: %4 · %5",
                "tamsel braucht Linux mit grafischer Oberfläche (X11 oder Wayland), Qt %1 oder neuer und die "
                "Bibliotheken, mit denen es gebaut ist (ICU, Exiv2, libheif), wie in Debian 12 oder neuer. Diese "
                "Fassung ist für %2-Prozessoren gebaut.\n\n"
                " Den Quelltext gibt es auf GitHub: %3. Es gelten die Nutzungsbedingungen auf %4. Die Lizenzen der "
                "enthaltenen freien Software stehen im Menü „Hilfe“ unter „Lizenzen“.\n\n"
                "Hilfe und Kontakt: %4 · %5")
                .arg(QStringLiteral(QT_VERSION_STR), QSysInfo::buildCpuArchitecture(),
                     AppInfo::shownAddress(QString::fromUtf8(BuildInfo::sourceUrl)), website,
                     QString::fromUtf8(BuildInfo::contactEmail))};
}

QLabel* titleLabel(const QString& title, QWidget* parent) {
    auto* label = new QLabel(title, parent);
    label->setObjectName(QStringLiteral("helpSectionTitle"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    // Scales the inherited font, so the heading follows the desktop's text size: 10 points become
    // 14.
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    return label;
}

QLabel* bodyLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("helpSectionText"));
    // Set explicitly because QLabel otherwise guesses the format from the content. As plain text,
    // a single "\n" starts a new line and "\n\n" leaves an empty one; rich text would run the
    // lines together.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // Lets the reader copy the addresses, placeholders and date patterns given in the text. The
    // I-beam cursor below shows that the text can be selected.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setCursor(Qt::IBeamCursor);
    return label;
}

}  // namespace

QList<HelpView::Section> HelpView::sections(bool updatesConfigured) {
    // This is the order on screen. The update section goes in before the closing one, so the list
    // has eight sections with updates configured and seven without.
    QList<Section> list{howItWorks(), steps(), orderAndNumbers(), folders(), safety(), presets()};
    if (updatesConfigured) list.append(updates());
    list.append(requirementsAndContact());
    return list;
}

HelpView::HelpView(const UpdaterModel& updater, QWidget* parent) : QScrollArea(parent) {
    setWindowTitle(tr2("tamsel Help", "tamsel Hilfe"));
    // Takes over the title just set, so the title must be set first.
    setAccessibleName(windowTitle());
    // The content follows the width of the visible area, which makes the labels wrap. The next
    // settings rely on this: with the horizontal bar switched off, content of a fixed greater
    // width would be cut off with no way to reach it.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A permanent bar keeps the width for the text constant. If it came and went with the
    // content's height, each change would wrap the lines anew.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setMinimumSize(460, 360);
    resize(560, 640);

    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setSpacing(18);
    column->setContentsMargins(22, 22, 22, 22);
    // An updater without a controller counts as not configured, and the help then leaves out the
    // section on updates. This is decided once, while the window is being built.
    for (const Section& section : sections(updater.controller() != nullptr)) {
        // Each section has its own inner layout, so its title stays 6 pixels from its text while
        // the column keeps 18 between sections. The inner layout is created without a parent;
        // addLayout() hands it to the column.
        auto* part = new QVBoxLayout;
        part->setSpacing(6);
        part->addWidget(titleLabel(section.title, content));
        part->addWidget(bodyLabel(section.text, content));
        column->addLayout(part);
    }
    auto* divider = new QFrame(content);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    column->addWidget(divider);
    auto* footer = new QLabel(AppInfo::line(), content);
    footer->setObjectName(QStringLiteral("helpFooter"));
    footer->setTextFormat(Qt::PlainText);
    // The footer stands directly on the window background, not on a card, so the pane surface is
    // given to blend its colour against the right background. The call also turns on wrapping and
    // shrinks the font to 85 percent, with 7 points as the lower limit: 10 points become 8.5, and
    // 8 points become 7 instead of 6.8.
    TextRoles::makeCaption(footer, TextRoles::Surface::pane);
    column->addWidget(footer);
    // Takes up the spare height when the window is taller than the text; otherwise the layout
    // would spread it among the sections.
    column->addStretch();
    // Comes after the layout is in place, as QScrollArea requires: a layout added to the content
    // later would not make it visible. From here on the scroll area owns the content and, through
    // it, the labels.
    setWidget(content);
}

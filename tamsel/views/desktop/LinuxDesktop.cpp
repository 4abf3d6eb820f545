/*
 * Lets the user pick files in a modal panel and shows given items in the file manager over D-Bus.
 * A reveal returns at once, and its outcome arrives later in the watcher's handler. A missing bus
 * connection and a failed call both end in openFolderOf(), which opens only the parent folder of
 * the first item.
 */
#include "views/desktop/LinuxDesktop.h"

#include <QApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>

#include "views/desktop/LocalPaths.h"
#include "views/desktop/OpenPanel.h"

namespace fs = std::filesystem;

namespace {

constexpr int fileManagerTimeoutMs = 5000;

}  // namespace

LinuxDesktop::LinuxDesktop(QDBusConnection bus, FolderOpener openFolder, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), openFolder_(std::move(openFolder)) {
    // Calling an empty std::function throws, so a default is set here and openFolderOf() can call
    // it untested.
    if (!openFolder_) openFolder_ = [](const QUrl& folder) { QDesktopServices::openUrl(folder); };
}

std::vector<fs::path> LinuxDesktop::openPanel(const QString& prompt, const QString& message) {
    OpenPanel panel(prompt, message, QApplication::activeWindow());
    if (panel.exec() != QDialog::Accepted) return {};
    return panel.chosen();
}

void LinuxDesktop::revealInFileManager(const std::vector<fs::path>& urls) {
    if (urls.empty()) return;
    const fs::path& first = urls.front();
    if (!bus_.isConnected()) {
        openFolderOf(first);
        return;
    }
    QStringList uris;
    uris.reserve(static_cast<qsizetype>(urls.size()));
    for (const auto& url : urls) uris.push_back(fileUri(url));
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // ShowItems takes a list of URIs and a startup id, so both arguments must be present for the
    // signature to match.
    call << uris << QString();
    // Asynchronous, so a file manager that is slow to start never freezes the window.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, fileManagerTimeoutMs), this);
    // The first path is captured by value, because the caller's list may be gone when the reply
    // arrives.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, first] {
        if (watcher->isError()) openFolderOf(first);
        watcher->deleteLater();
    });
}

void LinuxDesktop::openFolderOf(const fs::path& item) {
    // The URI is pure ASCII after percent-encoding, so toLatin1() loses nothing, and fromEncoded()
    // keeps the escapes of unusual bytes.
    openFolder_(QUrl::fromEncoded(fileUri(item.parent_path()).toLatin1()));
}

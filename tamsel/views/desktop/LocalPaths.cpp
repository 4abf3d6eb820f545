/*
 * Converts between URLs, launch arguments, dropped data and file system paths. Paths are built
 * from raw bytes, and percent-encoding carries those bytes through the text forms. Input that does
 * not name a local file yields no path, and droppedFiles() leaves such entries out.
 */
#include "views/desktop/LocalPaths.h"

#include <QMimeData>

namespace fs = std::filesystem;

namespace {

fs::path pathFromBytes(const QByteArray& bytes) {
    return fs::path(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace

std::optional<fs::path> localPath(const QUrl& url) {
    if (!url.isLocalFile()) return std::nullopt;
    // The encoded form keeps bytes that are not UTF-8 as escapes; decoding it gives them back.
    const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    // An escape such as "%00" decodes to a NUL, which would cut the path short in system calls.
    if (bytes.isEmpty() || !bytes.startsWith('/') || bytes.contains('\0')) return std::nullopt;
    return pathFromBytes(bytes);
}

std::optional<fs::path> launchPath(const QByteArray& argument, const fs::path& workingFolder) {
    if (argument.isEmpty() || argument.contains('\0')) return std::nullopt;
    if (argument.startsWith("file:")) return localPath(QUrl::fromEncoded(argument));
    // "scheme://…" of any other kind is not a location on this machine.
    const qsizetype schemeEnd = argument.indexOf("://");
    if (schemeEnd > 0 && !argument.left(schemeEnd).contains('/')) return std::nullopt;
    const fs::path path = pathFromBytes(argument);
    // "a.jpg" with the working folder "/data" becomes "/data/a.jpg".
    return path.is_absolute() ? path : workingFolder / path;
}

QString fileUri(const fs::path& path) {
    const std::string& bytes = path.native();
    return QStringLiteral("file://") +
           QString::fromLatin1(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toPercentEncoding("/"));
}

QString displayText(const fs::path& path) {
    const std::string& bytes = path.native();
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::vector<ListDrop> listDrops(const QMimeData& data) {
    std::vector<ListDrop> drops;
    for (const auto& url : droppedFiles(data)) drops.push_back({url, std::nullopt});
    // Text counts only when no local file was found, so a drop holding just a web link can still
    // arrive as its text.
    if (drops.empty() && data.hasText()) drops.push_back({std::nullopt, data.text().toStdString()});
    return drops;
}

std::vector<fs::path> droppedFiles(const QMimeData& data) {
    std::vector<fs::path> paths;
    if (!data.hasUrls()) return paths;
    const QList<QUrl> urls = data.urls();
    paths.reserve(static_cast<std::size_t>(urls.size()));
    for (const QUrl& url : urls)
        if (auto path = localPath(url)) paths.push_back(std::move(*path));
    return paths;
}

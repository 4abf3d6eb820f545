/*
 * Finds an icon in steps: the theme's specific icon for the MIME type, then its generic icon, then
 * the icon provider's own. Folders share one slot and files one entry per lower-cased extension,
 * so an icon stays as it was first found.
 */
#include "views/table/FileIconCache.h"

#include "model/FileItem.h"
#include "views/desktop/LocalPaths.h"

namespace {

QIcon themed(const QMimeType& type) {
    for (const QString& name : {type.iconName(), type.genericIconName()})
        if (!name.isEmpty() && QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
    return {};
}

}  // namespace

QIcon FileIconCache::icon(const FileItem& item) {
    if (item.isDirectory) {
        if (folder_.isNull()) {
            folder_ = themed(mimeTypes_.mimeTypeForName(QStringLiteral("inode/directory")));
            if (folder_.isNull()) folder_ = fallback_.icon(QFileIconProvider::Folder);
        }
        return folder_;
    }
    const QString fileName = displayText(std::filesystem::path(item.url).filename());
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // Names without an extension share the generic icon; a leading dot is no extension.
    const QString key = dot > 0 ? fileName.mid(dot).toLower() : QString();
    const auto found = byExtension_.constFind(key);
    if (found != byExtension_.constEnd()) return *found;
    // The name looked up is made up from the key: "Photo.JPG" has the key ".jpg" and is asked for
    // as "file.jpg". An empty key goes on as an empty name, which lookUp takes as plain binary
    // data.
    return *byExtension_.insert(key, lookUp(key.isEmpty() ? QString() : QStringLiteral("file") + key));
}

QIcon FileIconCache::lookUp(const QString& fileName) {
    const QMimeType type = fileName.isEmpty() ? mimeTypes_.mimeTypeForName(QStringLiteral("application/octet-stream"))
                                              : mimeTypes_.mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    const QIcon icon = themed(type);
    return icon.isNull() ? fallback_.icon(QFileIconProvider::File) : icon;
}

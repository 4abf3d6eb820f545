#pragma once

#include <QFileIconProvider>
#include <QHash>
#include <QIcon>
#include <QMimeDatabase>

struct FileItem;

// The file manager's icon for an item, from the desktop's icon theme by the item's type. The type
// is read from the name's extension only (never the content), and each extension is looked up
// once, so painting a row costs one hash lookup. Without a themed icon, the style's file or
// folder icon stands in.
class FileIconCache {
public:
    QIcon icon(const FileItem& item);

private:
    QIcon lookUp(const QString& fileName);

    QHash<QString, QIcon> byExtension_;
    QIcon folder_;
    QMimeDatabase mimeTypes_;
    QFileIconProvider fallback_;
};

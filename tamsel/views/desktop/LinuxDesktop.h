#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QUrl>
#include <functional>

#include "model/DesktopServices.h"

// The desktop for the model on Linux: the open panel of OpenPanel, and revealing items through
// the file manager's D-Bus interface (org.freedesktop.FileManager1.ShowItems). Where no file
// manager answers, the folder of the first item is opened instead.
class LinuxDesktop : public QObject, public DesktopServices {
    Q_OBJECT

public:
    using FolderOpener = std::function<void(const QUrl&)>;

    // `openFolder` is the fallback (the desktop's default handler when none is given).
    explicit LinuxDesktop(QDBusConnection bus = QDBusConnection::sessionBus(), FolderOpener openFolder = {},
                          QObject* parent = nullptr);

    std::vector<std::filesystem::path> openPanel(const QString& prompt, const QString& message) override;
    void revealInFileManager(const std::vector<std::filesystem::path>& urls) override;

private:
    void openFolderOf(const std::filesystem::path& item);

    QDBusConnection bus_;
    FolderOpener openFolder_;
};

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <filesystem>
#include <system_error>

#include "HelpAndVersion.h"
#include "ProcessHeap.h"
#include "TamselApp.h"
#include "model/AppModel.h"
#include "updater/UpdaterModel.h"
#include "views/desktop/InstanceChannel.h"
#include "views/desktop/LocalPaths.h"
#include "views/desktop/QtTranslations.h"
#include "views/main/MainSymbols.h"
#include "views/windows/AppInfo.h"

namespace {

// The locations named on the command line (paths or file URIs, as a file manager passes them).
std::vector<std::filesystem::path> launchPaths(int argc, char** argv) {
    std::error_code error;
    const auto workingFolder = std::filesystem::current_path(error);
    std::vector<std::filesystem::path> paths;
    for (int i = 1; i < argc; ++i)
        if (auto path = launchPath(QByteArray(argv[i]), workingFolder)) paths.push_back(std::move(*path));
    return paths;
}

}  // namespace

int main(int argc, char** argv) {
    if (printHelpOrVersion(argc, argv)) return 0;
    prepareHeapForLongLists();
    QApplication app(argc, argv);
    installQtTranslations(app);
    QApplication::setOrganizationName(QStringLiteral("tamsel"));
    QApplication::setApplicationName(QStringLiteral("tamsel"));
    QApplication::setApplicationVersion(AppInfo::version());
    QApplication::setDesktopFileName(QStringLiteral("tamsel"));
    // File icons come from the desktop's theme; a session that names none still gets Adwaita's.
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    useMainSymbols();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tamsel.svg")));

    // QApplication has taken its own options out of argv.
    const auto paths = launchPaths(argc, argv);
    InstanceChannel channel;
    if (channel.sendToRunning(paths)) return 0;
    channel.listen();

    TamselApp tamsel(AppModel::shared(), UpdaterModel::shared());
    QObject::connect(&channel, &InstanceChannel::pathsReceived, &tamsel, &TamselApp::open);
    tamsel.openWindow(WindowId::main);
    // Handed-over files arrive after the window is up, as those of a later launch do.
    QTimer::singleShot(0, &tamsel, [&tamsel, paths] { tamsel.open(paths); });
    return app.exec();
}

#pragma once

#include <QString>
#include <filesystem>
#include <vector>

// What the model needs from the desktop, supplied by the view layer so that the model itself
// never touches a widget and runs under QCoreApplication.
class DesktopServices {
public:
    virtual ~DesktopServices() = default;

    // A modal open panel in which files and folders can be chosen together, several at once,
    // with `prompt` on the confirming button and `message` above the list. Empty when cancelled.
    virtual std::vector<std::filesystem::path> openPanel(const QString& prompt, const QString& message) = 0;

    // Brings up the file manager with the given entries selected.
    virtual void revealInFileManager(const std::vector<std::filesystem::path>& urls) = 0;
};

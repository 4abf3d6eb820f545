#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <filesystem>
#include <optional>
#include <vector>

#include "model/ListDrop.h"

class QMimeData;

// Conversions between the desktop's forms of a location (URLs, command-line arguments, dropped
// data) and the model's paths. File names are byte strings on Linux and may be invalid UTF-8, so
// paths travel as raw bytes and are never round-tripped through QString.

// The local path of a file URL with its bytes kept exactly; none for any other URL.
std::optional<std::filesystem::path> localPath(const QUrl& url);

// A command-line argument as a location: a file URI (as a file manager passes with %U) or a path,
// made absolute against `workingFolder`. None for URLs of other schemes.
std::optional<std::filesystem::path> launchPath(const QByteArray& argument, const std::filesystem::path& workingFolder);

// The file URI of a path, percent-encoded byte by byte, for D-Bus and other processes.
QString fileUri(const std::filesystem::path& path);

// A path or name for display; bytes that are not UTF-8 show as replacement characters.
QString displayText(const std::filesystem::path& path);

// The dropped elements: every local file as a location; without files, the text.
std::vector<ListDrop> listDrops(const QMimeData& data);

// Only the dropped local files, in order.
std::vector<std::filesystem::path> droppedFiles(const QMimeData& data);

#pragma once

#include <QString>
#include <QUrl>

// The newest version the developer's version list announces.
struct AvailableVersion {
    QString version;
    QString build;
    QUrl downloadUrl;
    QString notes;

    bool operator==(const AvailableVersion&) const = default;
};

#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

// Where and how the updater checks: the signed version list's address, the Ed25519 key that signs
// it (base64, as configured) and the version of this build. The application takes it from the
// build entries; tests inject their own.
struct UpdateConfig {
    QUrl feedUrl;
    QByteArray publicKey;
    QString currentVersion;
    QString currentBuild;

    // True when both entries are non-empty text.
    static bool isConfigured(const char* feedUrl, const char* publicKey);
    // This build's configuration; none when the build has no updater.
    static std::optional<UpdateConfig> fromBuildInfo();
};

// The only addresses the updater fetches: https, or plain http to 127.0.0.1 (a local test server).
bool isAllowedFeedUrl(const QUrl& url);

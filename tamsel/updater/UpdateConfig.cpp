/*
 * Takes the updater's settings from the build information and decides which addresses may be
 * fetched.
 */
#include "updater/UpdateConfig.h"

#include <cstring>

#include "BuildInfo.h"

bool UpdateConfig::isConfigured(const char* feedUrl, const char* publicKey) {
    // The null tests come first because strlen must not get a null pointer.
    return feedUrl && publicKey && std::strlen(feedUrl) > 0 && std::strlen(publicKey) > 0;
}

std::optional<UpdateConfig> UpdateConfig::fromBuildInfo() {
    if (!isConfigured(BuildInfo::updateFeedUrl, BuildInfo::updatePublicKey)) return std::nullopt;
    return UpdateConfig{QUrl(QString::fromUtf8(BuildInfo::updateFeedUrl)), QByteArray(BuildInfo::updatePublicKey),
                        QString::fromUtf8(BuildInfo::version), QString::fromUtf8(BuildInfo::build)};
}

bool isAllowedFeedUrl(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty()) return false;
    if (url.scheme() == QLatin1String("https")) return true;
    // The host is compared as text, so "localhost" is refused over http although it usually means
    // the same machine.
    return url.scheme() == QLatin1String("http") && url.host() == QLatin1String("127.0.0.1");
}

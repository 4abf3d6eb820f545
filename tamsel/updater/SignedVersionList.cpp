#include "updater/SignedVersionList.h"

#include <sodium.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "model/Language.h"

namespace SignedVersionList {
namespace {

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

bool signatureMatches(const QByteArray& signature, const QByteArray& document, const QByteArray& publicKey) {
    return sodiumReady() && signature.size() == crypto_sign_BYTES && publicKey.size() == crypto_sign_PUBLICKEYBYTES &&
           crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                       reinterpret_cast<const unsigned char*>(document.constData()),
                                       static_cast<unsigned long long>(document.size()),
                                       reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
}

QString unreadable(const char* field) {
    return tr2("The version list is signed but not readable: “%1” is missing or invalid.",
               "Die Versionsliste ist signiert, aber nicht lesbar: „%1“ fehlt oder ist ungültig.")
        .arg(QLatin1String(field));
}

bool isVersionNumber(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9}){0,5}$"));
    return pattern.match(text).hasMatch();
}

// Reads the verified document; a field of the wrong type counts as missing.
std::variant<AvailableVersion, QString> readDocument(const QByteArray& document) {
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(document, &error);
    if (error.error != QJsonParseError::NoError || !json.isObject())
        return tr2("The version list is signed but not readable: it is not a JSON object.",
                   "Die Versionsliste ist signiert, aber nicht lesbar: Sie ist kein JSON-Objekt.");
    const QJsonObject object = json.object();
    AvailableVersion version;
    version.version = object.value(QLatin1String("version")).toString();
    if (!isVersionNumber(version.version)) return unreadable("version");
    const QJsonValue build = object.value(QLatin1String("build"));
    if (!build.isUndefined() && !build.isString()) return unreadable("build");
    version.build = build.toString();
    version.downloadUrl = QUrl(object.value(QLatin1String("downloadURL")).toString(), QUrl::StrictMode);
    if (!version.downloadUrl.isValid() || version.downloadUrl.scheme() != QLatin1String("https") ||
        version.downloadUrl.host().isEmpty())
        return unreadable("downloadURL");
    const QJsonValue notes = object.value(QLatin1String("notes"));
    if (!notes.isUndefined() && !notes.isString()) return unreadable("notes");
    version.notes = notes.toString();
    return version;
}

}  // namespace

std::optional<QByteArray> decodePublicKey(const QByteArray& base64) {
    const auto decoded = QByteArray::fromBase64Encoding(base64.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != crypto_sign_PUBLICKEYBYTES) return std::nullopt;
    return decoded.decoded;
}

std::variant<AvailableVersion, QString> read(const QByteArray& feed, const QByteArray& publicKey) {
    const qsizetype lineEnd = feed.indexOf('\n');
    const auto signature = QByteArray::fromBase64Encoding(lineEnd < 0 ? QByteArray() : feed.left(lineEnd).trimmed(),
                                                          QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray document = lineEnd < 0 ? QByteArray() : feed.mid(lineEnd + 1);
    if (!signature || !signatureMatches(signature.decoded, document, publicKey))
        return tr2("The version list does not carry the developer’s valid signature and was ignored.",
                   "Die Versionsliste trägt keine gültige Signatur des Herstellers und wurde verworfen.");
    return readDocument(document);
}

}  // namespace SignedVersionList

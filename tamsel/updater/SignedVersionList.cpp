/*
 * Turns the bytes of a response into either a checked VersionList or a message saying why it was
 * refused. read() splits off the first line, verifies it as the signature of all bytes after it,
 * and only then lets readDocument() parse the JSON, check the fields and compare the dates with
 * Freshness. The first check that fails decides the message. Nothing is stored here: the caller
 * supplies the current time and the newest issue date seen, and has to remember a newer one
 * itself.
 */
#include "updater/SignedVersionList.h"

#include <sodium.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <optional>

#include "model/Language.h"

namespace SignedVersionList {
namespace {

bool sodiumReady() {
    // sodium_init() has to succeed before the library is used; it returns a negative number on
    // failure and 1 if it had already run. The static keeps the first answer, so after a failure
    // every later signature check fails too.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

bool signatureMatches(const QByteArray& signature, const QByteArray& document, const QByteArray& publicKey) {
    // The lengths are compared first because the verify call gets no length for the signature or
    // the key and reads a fixed 64 and 32 bytes from them; shorter arrays would be read past their
    // end.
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
    // One to six parts of one to nine digits: "1.2.10" matches, "v1.2" and "1." do not. Nine
    // digits keep each part within a 32-bit integer.
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9}){0,5}$"));
    return pattern.match(text).hasMatch();
}

// A date with its offset from UTC ("2026-12-01T00:00:00Z"); a date without one means different
// moments in different places and counts as missing.
std::optional<QDateTime> dateField(const QJsonObject& object, const char* field) {
    const QDateTime date = QDateTime::fromString(object.value(QLatin1String(field)).toString(), Qt::ISODateWithMs);
    if (!date.isValid() || date.timeSpec() == Qt::LocalTime) return std::nullopt;
    // "2026-12-01T02:00:00+02:00" becomes midnight UTC, so later comparisons and texts use one
    // time base.
    return date.toUTC();
}

QString shownDate(const QDateTime& date) {
    return date.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm 'UTC'"));
}

std::optional<QString> staleness(const QDateTime& issued, const QDateTime& expires, const Freshness& freshness) {
    // Both comparisons are strict: a list is still accepted at the very moment it expires, and one
    // with the same issue date as the newest seen passes, so an unchanged list can be read at
    // every check.
    if (freshness.now > expires)
        return tr2("The version list expired on %1 and was ignored. It may be held back by someone who is hiding "
                   "a newer version; try again later.",
                   "Die Versionsliste ist am %1 abgelaufen und wurde verworfen. Vielleicht hält jemand eine neuere "
                   "Version zurück; versuche es später noch einmal.")
            .arg(shownDate(expires));
    if (freshness.newestIssued && issued < *freshness.newestIssued)
        return tr2("The version list was issued on %1, before the one of %2 seen earlier, and was ignored. It may "
                   "be held back by someone who is hiding a newer version; try again later.",
                   "Die Versionsliste wurde am %1 ausgestellt, vor der schon gesehenen vom %2, und wurde verworfen. "
                   "Vielleicht hält jemand eine neuere Version zurück; versuche es später noch einmal.")
            .arg(shownDate(issued), shownDate(*freshness.newestIssued));
    return std::nullopt;
}

// Reads the verified document; a field of the wrong type counts as missing.
std::variant<VersionList, QString> readDocument(const QByteArray& document, const Freshness& freshness) {
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(document, &error);
    if (error.error != QJsonParseError::NoError || !json.isObject())
        return tr2("The version list is signed but not readable: it is not a JSON object.",
                   "Die Versionsliste ist signiert, aber nicht lesbar: Sie ist kein JSON-Objekt.");
    const QJsonObject object = json.object();
    AvailableVersion version;
    // A missing or non-text value becomes an empty string here, which the pattern then rejects.
    version.version = object.value(QLatin1String("version")).toString();
    if (!isVersionNumber(version.version)) return unreadable("version");
    // This field and "notes" may be absent and are then empty, but a value of another type, null
    // included, refuses the list.
    const QJsonValue build = object.value(QLatin1String("build"));
    if (!build.isUndefined() && !build.isString()) return unreadable("build");
    version.build = build.toString();
    version.downloadUrl = QUrl(object.value(QLatin1String("downloadURL")).toString(), QUrl::StrictMode);
    // The download has to be https with a host, even though the list is signed.
    if (!version.downloadUrl.isValid() || version.downloadUrl.scheme() != QLatin1String("https") ||
        version.downloadUrl.host().isEmpty())
        return unreadable("downloadURL");
    const QJsonValue notes = object.value(QLatin1String("notes"));
    if (!notes.isUndefined() && !notes.isString()) return unreadable("notes");
    version.notes = notes.toString();
    const auto issued = dateField(object, "issued");
    if (!issued) return unreadable("issued");
    const auto expires = dateField(object, "expires");
    // An expiry equal to the issue date passes; an earlier one is refused as invalid.
    if (!expires || *expires < *issued) return unreadable("expires");
    if (auto stale = staleness(*issued, *expires, freshness)) return *stale;
    return VersionList{version, *issued};
}

}  // namespace

std::optional<QByteArray> decodePublicKey(const QByteArray& base64) {
    // Trimming tolerates a line break around the configured text; other characters outside the
    // base64 alphabet abort the decoding instead of being skipped.
    const auto decoded = QByteArray::fromBase64Encoding(base64.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != crypto_sign_PUBLICKEYBYTES) return std::nullopt;
    return decoded.decoded;
}

std::variant<VersionList, QString> read(const QByteArray& feed, const QByteArray& publicKey,
                                        const Freshness& freshness) {
    const qsizetype lineEnd = feed.indexOf('\n');
    // Without a line break the signature stays empty and the list is refused as unsigned. Trimming
    // also removes the '\r' of a "\r\n" line end.
    const auto signature = QByteArray::fromBase64Encoding(lineEnd < 0 ? QByteArray() : feed.left(lineEnd).trimmed(),
                                                          QByteArray::AbortOnBase64DecodingErrors);
    // The document must not be trimmed or re-encoded, because the signature covers exactly these
    // bytes.
    const QByteArray document = lineEnd < 0 ? QByteArray() : feed.mid(lineEnd + 1);
    if (!signature || !signatureMatches(signature.decoded, document, publicKey))
        return tr2("The version list does not carry the developer’s valid signature and was ignored.",
                   "Die Versionsliste trägt keine gültige Signatur des Herstellers und wurde verworfen.");
    return readDocument(document, freshness);
}

}  // namespace SignedVersionList

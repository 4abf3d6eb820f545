#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <variant>

#include "updater/AvailableVersion.h"

// The signed version list (see docs/updates.md): a first line with the base64 Ed25519 signature,
// then the JSON document exactly as signed. Nothing in the document is looked at before its
// signature has been verified against the build's public key. The signed document carries the
// date it was issued and the date it expires, so that nobody who can answer the request can keep
// serving an old list to hide a newer version.
namespace SignedVersionList {

// A verified list: what it announces and when it was issued.
struct VersionList {
    AvailableVersion version;
    QDateTime issued;
};

// What a list is measured against.
struct Freshness {
    QDateTime now;
    // The issue date of the newest list accepted before; none before the first.
    std::optional<QDateTime> newestIssued;
};

// Responses larger than this are refused unread.
inline constexpr qint64 maximumSize = qint64{64} * 1024;

// The raw 32-byte key from its base64 text; none when the text is not such a key.
std::optional<QByteArray> decodePublicKey(const QByteArray& base64);

// The list, or a message in the interface language saying why it was refused: a list past its
// expiry or older than the newest one accepted before is refused like a forged one.
std::variant<VersionList, QString> read(const QByteArray& feed, const QByteArray& publicKey,
                                        const Freshness& freshness);

}  // namespace SignedVersionList

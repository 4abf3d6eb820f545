#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <variant>

#include "updater/AvailableVersion.h"

// The signed version list (see docs/updates.md): a first line with the base64 Ed25519 signature,
// then the JSON document exactly as signed. Nothing in the document is looked at before its
// signature has been verified against the build's public key.
namespace SignedVersionList {

// Responses larger than this are refused unread.
inline constexpr qint64 maximumSize = 64 * 1024;

// The raw 32-byte key from its base64 text; none when the text is not such a key.
std::optional<QByteArray> decodePublicKey(const QByteArray& base64);

// The announced version, or a message in the interface language saying why the list was refused.
std::variant<AvailableVersion, QString> read(const QByteArray& feed, const QByteArray& publicKey);

}  // namespace SignedVersionList

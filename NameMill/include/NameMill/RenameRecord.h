#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "NameMill/FileIdentity.h"

namespace NameMill {

// One move that was actually performed. `identity` is the entry that moved, as the transaction read
// it before its first move (none in records made by hand), so that an undo or a recovery can tell
// that entry from anything else that appears under its names later. Encoded as {"from": path,
// "to": path} plus "device" and "inode" when the identity is known.
struct RenameRecord {
    std::string from;  // absolute paths as text
    std::string to;
    std::optional<FileIdentity> identity = std::nullopt;

    // The same move, whatever identity each side knows of.
    bool operator==(const RenameRecord& other) const { return from == other.from && to == other.to; }
};

nlohmann::json toJson(const RenameRecord& record);
// Appends the text of toJson(record).dump() without building the JSON value, for journals of
// many records.
void appendJson(std::string& text, const RenameRecord& record);
// The same for a move given by its parts.
void appendJson(std::string& text, const std::string& from, const std::string& to,
                const std::optional<FileIdentity>& identity);
// None unless the value is an object with string members "from" and "to" holding absolute paths,
// and, if it has "device" or "inode", both as unsigned numbers.
std::optional<RenameRecord> recordFromJson(const nlohmann::json& value);
// The path a "from" or "to" member's text stands for; none unless it is absolute and free of NUL.
std::optional<std::string> absolutePathFromJson(std::string text);

}  // namespace NameMill

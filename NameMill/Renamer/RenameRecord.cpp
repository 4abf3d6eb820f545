/*
 * Turns rename records into JSON and back, either as a JSON object or as text appended straight to
 * a string. Both writers pass paths through the same encoding, which keeps bytes that are not
 * UTF-8, and the reader undoes it. The reader yields no record at all when a path or the identity
 * is malformed, rather than a partly filled one.
 */
#include "NameMill/RenameRecord.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "NameMill/Utf8.h"

namespace NameMill {

namespace {

// JSON text must be UTF-8, but Linux paths are bytes. A path that is not valid UTF-8 is written as
// a percent-encoded file URL, which a plain absolute path (starting with "/") can never be mistaken for.
constexpr std::string_view urlPrefix = "file://";

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}

std::string encodePath(const std::string& bytes) {
    if (isValidUtf8(bytes)) return bytes;
    std::string url(urlPrefix);
    for (const unsigned char c : bytes) {
        if (isUnreserved(c)) {
            url += static_cast<char>(c);
        } else {
            // Room for the percent sign, two digits and the terminating NUL; the byte is unsigned,
            // so it never prints as more than two digits.
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", c);
            url += escape;
        }
    }
    return url;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::string> decodePath(std::string text) {
    // Without the prefix the text is the path itself, so a percent sign in it is an ordinary
    // character and must not be decoded.
    if (!text.starts_with(urlPrefix)) return text;
    std::string bytes;
    for (std::size_t i = urlPrefix.size(); i < text.size(); ++i) {
        if (text[i] != '%') {
            bytes += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        // "%41" gives 4 * 16 + 1 = 65, the letter A.
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return bytes;
}

// The type is checked before the conversion because get() throws on a value that is no string; a
// missing member and a wrong type both give none.
std::optional<std::string> absolutePathMember(const nlohmann::json& object, const char* key) {
    const auto member = object.find(key);
    if (member == object.end() || !member->is_string()) return std::nullopt;
    return absolutePathFromJson(member->get<std::string>());
}

}  // namespace

std::optional<std::string> absolutePathFromJson(std::string text) {
    auto path = decodePath(std::move(text));
    // Checked after decoding, since "%00" or a relative path may only show then. A NUL inside
    // would cut the path short once it is passed on as a C string.
    if (!path || !path->starts_with('/') || path->find('\0') != std::string::npos) return std::nullopt;
    return path;
}

nlohmann::json toJson(const RenameRecord& record) {
    nlohmann::json object = nlohmann::json::object();
    object["from"] = encodePath(record.from);
    object["to"] = encodePath(record.to);
    // Device and inode are written together or not at all, which is what recordFromJson() demands.
    if (record.identity) {
        object["device"] = static_cast<std::uint64_t>(record.identity->device);
        object["inode"] = static_cast<std::uint64_t>(record.identity->inode);
    }
    return object;
}

namespace {

// A JSON string as nlohmann::json writes it: UTF-8 kept, quote, backslash and control characters
// escaped.
// Whether the text holds nothing JSON escapes: one pass without an early exit, which the compiler
// turns into vector code.
bool escapeFree(std::string_view value) {
    bool special = false;
    for (const char c : value) special |= c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
    return !special;
}

void appendJsonString(std::string& text, std::string_view value) {
    text += '"';
    if (escapeFree(value)) {
        text.append(value);
        // Emptied so that the loop below is skipped and only the closing quote follows.
        value = {};
    }
    while (!value.empty()) {
        // Plain characters are copied in runs; a path rarely holds anything to escape.
        const auto special = std::find_if(value.begin(), value.end(), [](char c) {
            // The cast keeps the bytes of multi-byte UTF-8 characters, 0x80 and above, from
            // comparing as negative and being escaped as control characters.
            return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
        });
        text.append(value.begin(), special);
        if (special == value.end()) break;
        switch (const char c = *special) {
            case '"':
                text += "\\\"";
                break;
            case '\\':
                text += "\\\\";
                break;
            case '\b':
                text += "\\b";
                break;
            case '\f':
                text += "\\f";
                break;
            case '\n':
                text += "\\n";
                break;
            case '\r':
                text += "\\r";
                break;
            case '\t':
                text += "\\t";
                break;
            default: {
                char escape[7];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                text += escape;
            }
        }
        // Drops the plain run and the one character just escaped, so every round makes progress.
        value.remove_prefix(static_cast<std::size_t>(special - value.begin()) + 1);
    }
    text += '"';
}

void appendJsonPath(std::string& text, const std::string& path) {
    // The encoded string is a temporary that lives until the call has returned, so the view of it
    // stays valid while it is copied.
    appendJsonString(text, isValidUtf8(path) ? std::string_view(path) : std::string_view(encodePath(path)));
}

void appendNumber(std::string& text, std::uint64_t number) {
    // The largest 64-bit value, 18446744073709551615, has 20 digits, so the conversion always
    // fits.
    char digits[20];
    text.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

}  // namespace

void appendJson(std::string& text, const RenameRecord& record) {
    appendJson(text, record.from, record.to, record.identity);
}

// Takes the parts separately, so text can be written without first building a record.
void appendJson(std::string& text, const std::string& from, const std::string& to,
                const std::optional<FileIdentity>& identity) {
    // Members in the order of the JSON object's sorted keys.
    text += '{';
    if (identity) {
        text += "\"device\":";
        appendNumber(text, identity->device);
        text += ',';
    }
    text += "\"from\":";
    appendJsonPath(text, from);
    if (identity) {
        text += ",\"inode\":";
        appendNumber(text, identity->inode);
    }
    text += ",\"to\":";
    appendJsonPath(text, to);
    text += '}';
}

std::optional<RenameRecord> recordFromJson(const nlohmann::json& value) {
    if (!value.is_object()) return std::nullopt;
    auto from = absolutePathMember(value, "from");
    auto to = absolutePathMember(value, "to");
    if (!from || !to) return std::nullopt;
    RenameRecord record{std::move(*from), std::move(*to), std::nullopt};
    const auto device = value.find("device");
    const auto inode = value.find("inode");
    // A record without an identity is valid; one with only half of it is refused below.
    if (device == value.end() && inode == value.end()) return record;
    // Negative and fractional numbers fail the unsigned test: 5 passes, -5 and 5.0 do not.
    if (device == value.end() || inode == value.end() || !device->is_number_unsigned() || !inode->is_number_unsigned())
        return std::nullopt;
    record.identity =
        FileIdentity{static_cast<dev_t>(device->get<std::uint64_t>()), static_cast<ino_t>(inode->get<std::uint64_t>())};
    return record;
}

}  // namespace NameMill

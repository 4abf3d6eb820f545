/*
 * Checks bytes for well-formed UTF-8 and makes ill-formed bytes visible as escapes. Both public
 * functions step through the text by sequenceLength(): on its 0, isValidUtf8() gives up, while
 * escapedUtf8() escapes one byte and tries again at the next.
 */
#include "NameMill/Utf8.h"

#include <cstdint>
#include <cstring>

namespace NameMill {

namespace {

// Length of the well-formed UTF-8 sequence at `at` (RFC 3629: no overlong forms, no surrogates,
// nothing above U+10FFFF), or 0 when the bytes there do not form one.
std::size_t sequenceLength(std::string_view bytes, std::size_t at) {
    // char may be signed, so bytes are compared as unsigned. `at` must lie inside the text; the
    // bytes after it need not, as continuation() is false past the end and a cut-off sequence thus
    // gives 0.
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    const auto continuation = [&](std::size_t i) { return i < bytes.size() && (byte(i) & 0xC0) == 0x80; };
    const std::uint8_t lead = byte(at);
    if (lead < 0x80) return 1;
    // 80 to BF can only continue a sequence, and C0 and C1 could only begin overlong forms.
    if (lead < 0xC2) return 0;
    if (lead < 0xE0) return continuation(at + 1) ? 2 : 0;
    if (lead < 0xF0) {
        if (!continuation(at + 1) || !continuation(at + 2)) return 0;
        const std::uint8_t second = byte(at + 1);
        if (lead == 0xE0 && second < 0xA0) return 0;   // overlong
        if (lead == 0xED && second >= 0xA0) return 0;  // surrogate
        return 3;
    }
    if (lead < 0xF5) {
        if (!continuation(at + 1) || !continuation(at + 2) || !continuation(at + 3)) return 0;
        const std::uint8_t second = byte(at + 1);
        if (lead == 0xF0 && second < 0x90) return 0;   // overlong
        if (lead == 0xF4 && second >= 0x90) return 0;  // above U+10FFFF
        return 4;
    }
    return 0;
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
    std::size_t at = 0;
    // Skip plain ASCII eight bytes at a time.
    for (std::uint64_t chunk; at + 8 <= bytes.size(); at += 8) {
        std::memcpy(&chunk, bytes.data() + at, 8);
        // `at` stays at the start of this chunk, so the loop below looks at its eight bytes one
        // sequence at a time.
        if (chunk & 0x8080808080808080ull) break;
    }
    while (at < bytes.size()) {
        if (static_cast<std::uint8_t>(bytes[at]) < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = sequenceLength(bytes, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

std::string escapedUtf8(std::string_view bytes) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(bytes.size());
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t length = sequenceLength(bytes, at);
        if (length > 0) {
            escaped.append(bytes.substr(at, length));
            at += length;
            continue;
        }
        // Only this byte is consumed, so a good sequence right after it survives: the bytes 61 FF
        // 62 become a\xFFb. A backslash already in the text is copied as it is, so the result
        // cannot be decoded back without doubt.
        const auto byte = static_cast<std::uint8_t>(bytes[at++]);
        escaped += "\\x";
        escaped += hex[byte >> 4];
        escaped += hex[byte & 0x0F];
    }
    return escaped;
}

}  // namespace NameMill

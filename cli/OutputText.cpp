#include "OutputText.h"

#include <ostream>

namespace OutputText {

namespace {

constexpr std::size_t bufferSize = 1 << 20;

constexpr char hexDigits[] = "0123456789ABCDEF";

// The length of the escape-worthy sequence at `i`, or 0. For one terminal line: C0 controls and
// DEL, and the code points a terminal acts on instead of showing them, so that a name can neither
// recolour the screen nor reorder what is shown around it: C1 controls (U+0080–U+009F, CSI among
// them) and the bidirectional embeddings, overrides (U+202A–U+202E) and isolates (U+2066–U+2069).
std::size_t shownEscapeLength(std::string_view text, std::size_t i) {
    const auto byte = [&text](std::size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0; };
    const unsigned char c = byte(i);
    if (c < 0x20 || c == 0x7F) return 1;
    if (c == 0xC2 && byte(i + 1) >= 0x80 && byte(i + 1) <= 0x9F) return 2;
    if (c == 0xE2 && byte(i + 1) == 0x80 && byte(i + 2) >= 0xAA && byte(i + 2) <= 0xAE) return 3;
    if (c == 0xE2 && byte(i + 1) == 0x81 && byte(i + 2) >= 0xA6 && byte(i + 2) <= 0xA9) return 3;
    return 0;
}

void appendHex(std::string& out, unsigned value, int digits) {
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += hexDigits[(value >> shift) & 0xF];
}

// The code point of a UTF-8 sequence of two or three bytes.
unsigned codePoint(std::string_view sequence) {
    const auto byte = [&sequence](std::size_t k) { return static_cast<unsigned char>(sequence[k]); };
    if (sequence.size() == 2) return (byte(0) & 0x1Fu) << 6 | (byte(1) & 0x3Fu);
    return (byte(0) & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
}

// Appends the runs of `text` that need no escape in one go, and `escape` for each sequence for
// which `escapeLength` is not 0.
template <typename EscapeLength, typename Escape>
void appendEscaped(std::string& out, std::string_view text, EscapeLength escapeLength, Escape escape) {
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = escapeLength(text, i);
        if (length == 0) {
            ++i;
            continue;
        }
        out.append(text.data() + runStart, i - runStart);
        escape(text.substr(i, length));
        i += length;
        runStart = i;
    }
    out.append(text.data() + runStart, text.size() - runStart);
}

}  // namespace

Buffer::Buffer(std::ostream& out) : out_(out) {
    text_.reserve(bufferSize + 4096);
}

Buffer::~Buffer() {
    out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
}

void Buffer::itemDone() {
    if (text_.size() < bufferSize) return;
    out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    text_.clear();
}

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    appendEscaped(
        out, text,
        [](std::string_view all, std::size_t i) -> std::size_t {
            const auto c = static_cast<unsigned char>(all[i]);
            return c < 0x20 || c == '"' || c == '\\' ? 1 : 0;
        },
        [&out](std::string_view sequence) {
            const auto c = static_cast<unsigned char>(sequence[0]);
            switch (c) {
                case '"':
                    out += "\\\"";
                    return;
                case '\\':
                    out += "\\\\";
                    return;
                case '\n':
                    out += "\\n";
                    return;
                case '\r':
                    out += "\\r";
                    return;
                case '\t':
                    out += "\\t";
                    return;
                default:
                    out += "\\u";
                    appendHex(out, c, 4);
            }
        });
    out += '"';
}

namespace {

// Whether every byte is printable ASCII, which is shown as it is: one pass without an early exit,
// which the compiler turns into vector code.
bool printableAscii(std::string_view text) {
    bool other = false;
    for (const char c : text) other |= static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F;
    return !other;
}

}  // namespace

void appendShown(std::string& out, std::string_view text) {
    if (printableAscii(text)) {
        out.append(text);
        return;
    }
    appendEscaped(out, text, shownEscapeLength, [&out](std::string_view sequence) {
        if (sequence.size() == 1) {
            out += "\\x";
            appendHex(out, static_cast<unsigned char>(sequence[0]), 2);
            return;
        }
        out += "\\u";
        appendHex(out, codePoint(sequence), 4);
    });
}

}  // namespace OutputText

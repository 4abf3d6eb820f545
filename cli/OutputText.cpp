#include "OutputText.h"

#include <ostream>

namespace OutputText {

namespace {

constexpr std::size_t bufferSize = 1 << 20;

constexpr char hexDigits[] = "0123456789ABCDEF";

bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// Appends the runs of `text` that need no escape in one go, and `escape` for each other byte.
template <typename NeedsEscape, typename Escape>
void appendEscaped(std::string& out, std::string_view text, NeedsEscape needsEscape, Escape escape) {
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!needsEscape(c)) continue;
        out.append(text.data() + runStart, i - runStart);
        escape(c);
        runStart = i + 1;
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
        out, text, [](unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; },
        [&out](unsigned char c) {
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
                    out += "\\u00";
                    out += hexDigits[c >> 4];
                    out += hexDigits[c & 0xF];
            }
        });
    out += '"';
}

void appendShown(std::string& out, std::string_view text) {
    appendEscaped(out, text, isControl, [&out](unsigned char c) {
        out += "\\x";
        out += hexDigits[c >> 4];
        out += hexDigits[c & 0xF];
    });
}

}  // namespace OutputText

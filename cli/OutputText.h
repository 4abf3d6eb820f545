#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

// Building large outputs: text is appended to a buffer that goes to the stream in large pieces, so
// there is no flush per line and no allocation per item, and memory stays small however long the
// output is.
namespace OutputText {

class Buffer {
public:
    explicit Buffer(std::ostream& out);
    ~Buffer();
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    std::string& text() { return text_; }
    // Called after each item: hands the text to the stream once enough has gathered.
    void itemDone();

private:
    std::ostream& out_;
    std::string text_;
};

// `text` as a JSON string literal. The text is valid UTF-8 (paths are checked on input).
void appendJsonString(std::string& out, std::string_view text);

// `text` for one line of a terminal: C0 controls (a line break in a file name) and DEL as \xHH; C1
// controls and bidirectional overrides and isolates as \uHHHH.
void appendShown(std::string& out, std::string_view text);

}  // namespace OutputText

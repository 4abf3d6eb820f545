#pragma once

#include <string>
#include <string_view>

#include "NameMill/Dates.h"

namespace NameMill {

// What the engine knows about one file when names are computed.
struct FileFacts {
    std::string stem;
    std::string ext;  // without the dot; empty: no extension
    // Absolute path of the containing folder. A view: whoever makes the facts keeps the text alive
    // while they are used, so that a long list holds each folder once instead of once per file.
    std::string_view folder;
    OptionalDate created;
    OptionalDate modified;
    OptionalDate captured;

    // Splits a complete name into stem and extension after converting it to NFC. A directory has no
    // extension; a leading or trailing dot does not start an extension. A name that is not valid
    // UTF-8 is kept byte for byte as the stem (the pipeline then leaves it unchanged).
    static FileFacts fromFileName(std::string_view fileName, bool isDirectory, std::string_view folder,
                                  OptionalDate created = {}, OptionalDate modified = {}, OptionalDate captured = {});

    // stem, or stem + "." + ext.
    std::string fileName() const;

    bool operator==(const FileFacts&) const = default;
};

}  // namespace NameMill

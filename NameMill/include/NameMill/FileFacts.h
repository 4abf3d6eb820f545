#pragma once

#include <string>
#include <string_view>

#include "NameMill/Dates.h"

namespace NameMill {

// What the engine knows about one file when names are computed.
struct FileFacts {
    std::string stem;
    std::string ext;     // without the dot; empty: no extension
    std::string folder;  // absolute path of the containing folder
    OptionalDate created;
    OptionalDate modified;
    OptionalDate captured;

    // Splits a complete name into stem and extension after converting it to NFC. A directory has no
    // extension; a leading or trailing dot does not start an extension. A name that is not valid
    // UTF-8 is kept byte for byte as the stem (the pipeline then leaves it unchanged).
    static FileFacts fromFileName(std::string_view fileName, bool isDirectory, std::string folder,
                                  OptionalDate created = {}, OptionalDate modified = {}, OptionalDate captured = {});

    // stem, or stem + "." + ext.
    std::string fileName() const;

    bool operator==(const FileFacts&) const = default;
};

}  // namespace NameMill

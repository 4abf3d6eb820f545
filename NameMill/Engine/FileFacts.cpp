#include "NameMill/FileFacts.h"

#include "NameMill/Utf8.h"
#include "UnicodeText.h"

namespace NameMill {

FileFacts FileFacts::fromFileName(std::string_view fileName, bool isDirectory, std::string_view folder,
                                  OptionalDate created, OptionalDate modified, OptionalDate captured) {
    FileFacts facts{{}, {}, folder, created, modified, captured};
    // Bytes that are not UTF-8 stay exactly as they are, so such a name is never rewritten.
    if (!isValidUtf8(fileName)) {
        facts.stem = fileName;
        return facts;
    }
    facts.stem = Unicode::nfc(fileName);
    if (isDirectory) return facts;
    // A dot at the very start or the very end does not begin an extension.
    const std::size_t dot = facts.stem.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == facts.stem.size()) return facts;
    facts.ext = facts.stem.substr(dot + 1);
    facts.stem.resize(dot);
    return facts;
}

std::string FileFacts::fileName() const {
    return ext.empty() ? stem : stem + "." + ext;
}

}  // namespace NameMill

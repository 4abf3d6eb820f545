/*
 * Reads the capture-time tag with Exiv2, from an image file or from a bare EXIF block. Both entry
 * points prepare Exiv2, fill an ExifData and leave the choice of tag to captureTag(). They catch
 * every exception, since none may leave through the C interface, and return a Found value as int.
 */
#include "ExifTags.h"

#include <exiv2/exiv2.hpp>

#include <cstdint>
#include <mutex>

namespace {

using NameMill::ExifTags::Found;

// Has to run before any other use of Exiv2 here; threads that arrive during the first run wait
// until it is done.
void prepareExiv2() {
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::enableBMFF(true);
        // Not thread-safe on first use, so done here once for all threads.
        Exiv2::XmpParser::initialize();
    });
}

Found captureTag(const Exiv2::ExifData& exif, std::string& value) {
    for (const char* key : {"Exif.Photo.DateTimeOriginal", "Exif.Photo.DateTimeDigitized"}) {
        const auto found = exif.findKey(Exiv2::ExifKey(key));
        if (found == exif.end()) continue;
        // A tag that is present but not text ends the search: the second key is tried only when
        // the first is absent.
        if (found->typeId() != Exiv2::asciiString) return Found::notText;
        value = found->toString();
        return Found::text;
    }
    return Found::noTag;
}

}  // namespace

// C names, so that the engine finds them with dlsym.
extern "C" __attribute__((visibility("default"))) int tamselExifTagOfFile(const char* file, std::string* value) {
    try {
        prepareExiv2();
        // open() throws for a file type it does not know, which ends as `unreadable`, not `noTag`.
        const auto image = Exiv2::ImageFactory::open(file, false);
        if (!image.get()) return Found::noTag;
        image->readMetadata();
        return captureTag(image->exifData(), *value);
    } catch (...) {
        return Found::unreadable;
    }
}

extern "C" __attribute__((visibility("default"))) int tamselExifTagOfBlock(const unsigned char* tiff, std::size_t size,
                                                                           std::string* value) {
    try {
        prepareExiv2();
        Exiv2::ExifData exif;
        // `tiff` must point at the TIFF header itself, with any prefix already skipped.
        Exiv2::ExifParser::decode(exif, tiff, static_cast<std::uint32_t>(size));
        return captureTag(exif, *value);
    } catch (...) {
        return Found::unreadable;
    }
}

#pragma once

#include <cstddef>
#include <string>

// The capture-time tag of an image, read with Exiv2 in a module of its own: Exiv2 and the
// libraries it brings along cost every start of a program more than renaming thousands of files
// does, so the engine loads the module on the first capture date it reads.
namespace NameMill::ExifTags {

// What the EXIF block says about the capture time: DateTimeOriginal, or DateTimeDigitized only
// when the first is absent.
enum Found : int {
    unreadable = -1,  // not an image Exiv2 knows, or the block cannot be parsed
    noTag = 0,
    notText = 1,  // a tag that is not text
    text = 2,     // the tag's text is in `*value`
};

// The module's entry points, by these names; they never throw.
using TagOfFile = int (*)(const char* file, std::string* value);
using TagOfBlock = int (*)(const unsigned char* tiff, std::size_t size, std::string* value);
inline constexpr const char* tagOfFileName = "tamselExifTagOfFile";
inline constexpr const char* tagOfBlockName = "tamselExifTagOfBlock";

}  // namespace NameMill::ExifTags

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Image files with EXIF blocks, written byte by byte so tests need no tools and no sample files.
namespace ExifFixture {

constexpr std::uint16_t dateTimeOriginal = 0x9003;
constexpr std::uint16_t dateTimeDigitized = 0x9004;

// One tag of the EXIF sub-IFD: text (ASCII type), or a number (SHORT type) when `text` is empty.
struct Tag {
    std::uint16_t id;
    std::string text;
    std::uint16_t number = 0;
};

// A little-endian TIFF structure whose IFD0 points to an EXIF IFD holding the tags.
std::vector<std::uint8_t> tiffBlock(const std::vector<Tag>& tags);

// A JPEG holding only an APP1 "Exif" segment with the tags (no image data).
void writeJpeg(const std::filesystem::path& file, const std::vector<Tag>& tags);

// A valid 1×1 PNG without metadata.
void writePng(const std::filesystem::path& file);

// A small HEIC image with the tags as its EXIF metadata block; false when this machine's libheif
// has no HEVC encoder.
bool writeHeic(const std::filesystem::path& file, const std::vector<Tag>& tags);

}  // namespace ExifFixture

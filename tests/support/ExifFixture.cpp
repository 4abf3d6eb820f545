/*
 * Writes small image files for tests that read metadata. tiffBlock() lays out the given tags as a
 * little-endian TIFF block; writeJpeg() wraps it in an Exif segment and writeHeic() hands it to
 * libheif, while writePng() makes an image without tags. The formats differ in byte order, so
 * there are helpers for both: PNG lengths and checksums are big-endian.
 */
#include "ExifFixture.h"

#include <libheif/heif.h>

#include <array>
#include <cstring>
#include <fstream>
#include <memory>

namespace ExifFixture {

namespace {

// Low byte first, as the II header of tiffBlock() announces: 0x8769 becomes 69 87.
void put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void putBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The CRC that PNG requires, one bit at a time. The term 0 - (crc & 1) is all ones when the lowest
// bit is set and zero otherwise, so the polynomial is mixed in only for a set bit.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

void pngChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    putBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    // Marked after the length, because the checksum covers the type and the data but not the
    // length.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBigEndian32(out, crc32(out.data() + start, out.size() - start));
}

}  // namespace

std::vector<std::uint8_t> tiffBlock(const std::vector<Tag>& tags) {
    // Header, entry count, one entry and the offset of a next directory: 8 + 2 + 12 + 4 = 26,
    // where the EXIF directory starts.
    constexpr std::uint32_t exifIfdOffset = 8 + 2 + 12 + 4;
    // Texts go behind the directory. With two tags that is 26 + 2 + 24 + 4 = 56; a 19-character
    // text and its final zero fill 56 to 75, so the next text starts at 76.
    const std::uint32_t dataOffset = exifIfdOffset + 2 + 12 * static_cast<std::uint32_t>(tags.size()) + 4;
    std::vector<std::uint8_t> out{'I', 'I', 42, 0};
    put32(out, 8);
    put16(out, 1);
    put16(out, 0x8769);  // pointer to the EXIF IFD
    put16(out, 4);
    put32(out, 1);
    put32(out, exifIfdOffset);
    put32(out, 0);
    put16(out, static_cast<std::uint16_t>(tags.size()));
    std::vector<std::uint8_t> data;
    for (const auto& tag : tags) {
        put16(out, tag.id);
        // An empty text marks a numeric tag, so a tag with an empty string cannot be written. The
        // 16-bit value takes the first half of a four-byte field and a zero the rest.
        if (tag.text.empty()) {
            put16(out, 3);
            put32(out, 1);
            put16(out, tag.number);
            put16(out, 0);
        } else {
            put16(out, 2);
            // The count includes the final zero but not the padding byte that keeps the next text
            // at an even offset.
            put32(out, static_cast<std::uint32_t>(tag.text.size() + 1));
            put32(out, dataOffset + static_cast<std::uint32_t>(data.size()));
            data.insert(data.end(), tag.text.begin(), tag.text.end());
            data.push_back(0);
            if (data.size() % 2) data.push_back(0);
        }
    }
    put32(out, 0);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

void writeJpeg(const std::filesystem::path& file, const std::vector<Tag>& tags) {
    const auto tiff = tiffBlock(tags);
    // The segment length counts its own two bytes and the six of the Exif prefix, but not the
    // marker. One numeric tag gives a 44-byte block and a length of 52. It has to fit in 16 bits,
    // so the block may have at most 65527 bytes.
    const std::size_t length = 2 + 6 + tiff.size();
    std::vector<std::uint8_t> out{0xFF,
                                  0xD8,
                                  0xFF,
                                  0xE1,
                                  static_cast<std::uint8_t>(length >> 8),
                                  static_cast<std::uint8_t>(length & 0xFF),
                                  'E',
                                  'x',
                                  'i',
                                  'f',
                                  0,
                                  0};
    out.insert(out.end(), tiff.begin(), tiff.end());
    out.insert(out.end(), {0xFF, 0xD9});
    write(file, out);
}

void writePng(const std::filesystem::path& file) {
    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    pngChunk(out, "IHDR", {0, 0, 0, 1, 0, 0, 0, 1, 8, 0, 0, 0, 0});
    // One grey pixel: filter byte and value, deflate-compressed (stored block).
    pngChunk(out, "IDAT", {0x78, 0x01, 0x01, 0x02, 0x00, 0xFD, 0xFF, 0x00, 0x80, 0x00, 0x82, 0x00, 0x81});
    pngChunk(out, "IEND", {});
    write(file, out);
}

// Returns false when libheif has no HEVC encoder, and also when a checked call fails. Each raw
// pointer gets an owner as soon as its call has succeeded, so the early returns release what
// exists by then.
bool writeHeic(const std::filesystem::path& file, const std::vector<Tag>& tags) {
    if (!heif_have_encoder_for_format(heif_compression_HEVC)) return false;
    const std::unique_ptr<heif_context, decltype(&heif_context_free)> context(heif_context_alloc(), heif_context_free);
    heif_encoder* rawEncoder = nullptr;
    if (heif_context_get_encoder_for_format(context.get(), heif_compression_HEVC, &rawEncoder).code != heif_error_Ok)
        return false;
    const std::unique_ptr<heif_encoder, decltype(&heif_encoder_release)> encoder(rawEncoder, heif_encoder_release);
    heif_image* rawImage = nullptr;
    constexpr int side = 64;
    if (heif_image_create(side, side, heif_colorspace_YCbCr, heif_chroma_420, &rawImage).code != heif_error_Ok)
        return false;
    const std::unique_ptr<heif_image, decltype(&heif_image_release)> image(rawImage, heif_image_release);
    // 4:2:0 halves the chroma planes in both directions: 32 by 32 for a side of 64.
    for (const auto& [channel, size] : std::array<std::pair<heif_channel, int>, 3>{
             {{heif_channel_Y, side}, {heif_channel_Cb, side / 2}, {heif_channel_Cr, side / 2}}}) {
        heif_image_add_plane(image.get(), channel, size, size, 8);
        int stride = 0;
        std::memset(heif_image_get_plane(image.get(), channel, &stride), 128,
                    static_cast<std::size_t>(stride) * static_cast<std::size_t>(size));
    }
    heif_image_handle* rawHandle = nullptr;
    if (heif_context_encode_image(context.get(), image.get(), encoder.get(), nullptr, &rawHandle).code != heif_error_Ok)
        return false;
    const std::unique_ptr<heif_image_handle, decltype(&heif_image_handle_release)> handle(rawHandle,
                                                                                          heif_image_handle_release);
    const auto tiff = tiffBlock(tags);
    // The metadata has to be in the context before the file is written, and a failure to add it
    // skips the writing. The block goes in without the Exif prefix that writeJpeg() puts before
    // it.
    return heif_context_add_exif_metadata(context.get(), handle.get(), tiff.data(), static_cast<int>(tiff.size()))
                   .code == heif_error_Ok &&
           heif_context_write_to_file(context.get(), file.c_str()).code == heif_error_Ok;
}

}  // namespace ExifFixture

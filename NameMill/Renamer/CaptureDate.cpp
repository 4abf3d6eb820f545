#include <dlfcn.h>
#include <libheif/heif.h>
#include <sys/stat.h>

#include <exiv2/exiv2.hpp>

#include <array>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/LocalZone.h"
#include "NameMill/Renamer.h"

namespace NameMill::Renamer {

namespace {

// What the EXIF block says about the capture time: no tag at all, a tag that is not text, or text.
struct CaptureTag {
    bool present = false;
    std::optional<std::string> text;
};

void prepareExiv2() {
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::enableBMFF(true);
        // Not thread-safe on first use, so done here once for all threads.
        Exiv2::XmpParser::initialize();
    });
}

// DateTimeOriginal, or DateTimeDigitized only when the first is absent.
CaptureTag captureTag(const Exiv2::ExifData& exif) {
    for (const char* key : {"Exif.Photo.DateTimeOriginal", "Exif.Photo.DateTimeDigitized"}) {
        const auto found = exif.findKey(Exiv2::ExifKey(key));
        if (found == exif.end()) continue;
        if (found->typeId() != Exiv2::asciiString) return {true, std::nullopt};
        return {true, found->toString()};
    }
    return {};
}

CaptureTag tagFromExiv2(const std::filesystem::path& file) {
    const auto image = Exiv2::ImageFactory::open(file.string(), false);
    if (!image.get()) return {};
    image->readMetadata();
    return captureTag(image->exifData());
}

// libheif and the codecs it brings along cost every start of a program more than renaming thousands
// of files does, so it is loaded on the first file that needs it. Where it cannot be loaded, such
// files have no capture date.
struct Heif {
    decltype(&heif_check_filetype) checkFiletype;
    decltype(&heif_context_alloc) contextAlloc;
    decltype(&heif_context_free) contextFree;
    decltype(&heif_context_read_from_file) readFromFile;
    decltype(&heif_context_get_primary_image_handle) primaryImageHandle;
    decltype(&heif_image_handle_release) handleRelease;
    decltype(&heif_image_handle_get_list_of_metadata_block_IDs) metadataBlockIds;
    decltype(&heif_image_handle_get_metadata_size) metadataSize;
    decltype(&heif_image_handle_get_metadata) metadata;
};

template <typename Function>
bool find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

// Loaded once, never unloaded; null where the library or one of its functions is missing.
const Heif* heif() {
    static const std::optional<Heif> loaded = []() -> std::optional<Heif> {
        void* library = ::dlopen(TAMSEL_HEIF_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        Heif h{};
        if (!library || !find(library, "heif_check_filetype", h.checkFiletype) ||
            !find(library, "heif_context_alloc", h.contextAlloc) ||
            !find(library, "heif_context_free", h.contextFree) ||
            !find(library, "heif_context_read_from_file", h.readFromFile) ||
            !find(library, "heif_context_get_primary_image_handle", h.primaryImageHandle) ||
            !find(library, "heif_image_handle_release", h.handleRelease) ||
            !find(library, "heif_image_handle_get_list_of_metadata_block_IDs", h.metadataBlockIds) ||
            !find(library, "heif_image_handle_get_metadata_size", h.metadataSize) ||
            !find(library, "heif_image_handle_get_metadata", h.metadata))
            return std::nullopt;
        return h;
    }();
    return loaded ? &*loaded : nullptr;
}

bool isHeifFamily(const std::filesystem::path& file) {
    std::array<char, 12> start{};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(start.data(), start.size())) return false;
    // Every file of the family opens with an "ftyp" box; anything else needs no library to tell.
    if (std::string_view(start.data() + 4, 4) != "ftyp" || !heif()) return false;
    return heif()->checkFiletype(reinterpret_cast<const uint8_t*>(start.data()), static_cast<int>(start.size())) !=
           heif_filetype_no;
}

// The EXIF block of the primary image, read from the container's metadata items without decoding
// any image data. Only for files isHeifFamily() accepted, so the library is loaded.
CaptureTag tagFromHeif(const std::filesystem::path& file) {
    const Heif& h = *heif();
    const std::unique_ptr<heif_context, decltype(h.contextFree)> context(h.contextAlloc(), h.contextFree);
    if (!context || h.readFromFile(context.get(), file.c_str(), nullptr).code != heif_error_Ok) return {};
    heif_image_handle* rawHandle = nullptr;
    if (h.primaryImageHandle(context.get(), &rawHandle).code != heif_error_Ok) return {};
    const std::unique_ptr<heif_image_handle, decltype(h.handleRelease)> handle(rawHandle, h.handleRelease);
    heif_item_id block = 0;
    if (h.metadataBlockIds(handle.get(), "Exif", &block, 1) < 1) return {};
    std::vector<std::uint8_t> data(h.metadataSize(handle.get(), block));
    if (data.size() < 4 || h.metadata(handle.get(), block, data.data()).code != heif_error_Ok) return {};
    // The block starts with the big-endian offset of the TIFF header, counted after these four bytes.
    const std::size_t offset =
        4 + ((std::size_t{data[0]} << 24) | (std::size_t{data[1]} << 16) | (std::size_t{data[2]} << 8) | data[3]);
    if (offset >= data.size()) return {};
    Exiv2::ExifData exif;
    Exiv2::ExifParser::decode(exif, data.data() + offset, static_cast<uint32_t>(data.size() - offset));
    return captureTag(exif);
}

// The EXIF form "2023:07:14 18:05:32" as local time; the whole text must match and name a date
// that exists.
OptionalDate parseExifDate(const std::string& text) {
    static constexpr char separators[] = {':', ':', ' ', ':', ':', '\0'};
    static constexpr std::size_t widths[] = {4, 2, 2, 2, 2, 2};
    std::array<int, 6> fields{};
    std::size_t at = 0;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const std::size_t begin = at;
        while (at < text.size() && at - begin < widths[k] && text[at] >= '0' && text[at] <= '9')
            fields[k] = fields[k] * 10 + (text[at++] - '0');
        if (at == begin) return std::nullopt;
        if (separators[k] == '\0') break;
        if (at == text.size() || text[at] != separators[k]) return std::nullopt;
        ++at;
    }
    if (at != text.size()) return std::nullopt;
    const auto seconds = LocalZone::moment(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
    if (!seconds) return std::nullopt;
    return Date(std::chrono::seconds(*seconds));
}

}  // namespace

OptionalDate captureDate(const std::filesystem::path& file) {
    try {
        // Opening a pipe or a device could block the lookup for good; only plain files are read.
        struct stat info;
        if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
        prepareExiv2();
        CaptureTag tag;
        try {
            tag = tagFromExiv2(file);
        } catch (...) {
            // Not an image Exiv2 knows; a HEIF-family file may still carry an EXIF block.
        }
        if (!tag.present && isHeifFamily(file)) tag = tagFromHeif(file);
        return tag.text ? parseExifDate(*tag.text) : std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace NameMill::Renamer

#include <dlfcn.h>
#include <libheif/heif.h>
#include <sys/stat.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/LocalZone.h"
#include "ExifTags/ExifTags.h"
#include "NameMill/Renamer.h"

namespace NameMill::Renamer {

namespace {

using ExifTags::Found;

// The Exiv2 module, loaded on the first capture date to read, never unloaded; null where it or one
// of its entry points is missing.
struct ExifModule {
    ExifTags::TagOfFile tagOfFile;
    ExifTags::TagOfBlock tagOfBlock;
};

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

// Found by the search path of the program: beside the installed programs' private libraries, or in
// the build tree.
const ExifModule* exifModule() {
    static const std::optional<ExifModule> loaded = []() -> std::optional<ExifModule> {
        void* library = ::dlopen(TAMSEL_EXIF_MODULE, RTLD_NOW | RTLD_LOCAL);
        ExifModule m{};
        if (!library || !find(library, ExifTags::tagOfFileName, m.tagOfFile) ||
            !find(library, ExifTags::tagOfBlockName, m.tagOfBlock))
            return std::nullopt;
        return m;
    }();
    return loaded ? &*loaded : nullptr;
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

// The capture tag in the EXIF block of the primary image, read from the container's metadata
// items without decoding any image data. Only for files isHeifFamily() accepted, so the library is
// loaded.
int tagFromHeif(const std::filesystem::path& file, const ExifModule& exif, std::string& value) {
    const Heif& h = *heif();
    const std::unique_ptr<heif_context, decltype(h.contextFree)> context(h.contextAlloc(), h.contextFree);
    if (!context || h.readFromFile(context.get(), file.c_str(), nullptr).code != heif_error_Ok) return Found::noTag;
    heif_image_handle* rawHandle = nullptr;
    if (h.primaryImageHandle(context.get(), &rawHandle).code != heif_error_Ok) return Found::noTag;
    const std::unique_ptr<heif_image_handle, decltype(h.handleRelease)> handle(rawHandle, h.handleRelease);
    heif_item_id block = 0;
    if (h.metadataBlockIds(handle.get(), "Exif", &block, 1) < 1) return Found::noTag;
    std::vector<std::uint8_t> data(h.metadataSize(handle.get(), block));
    if (data.size() < 4 || h.metadata(handle.get(), block, data.data()).code != heif_error_Ok) return Found::noTag;
    // The block starts with the big-endian offset of the TIFF header, counted after these four bytes.
    const std::size_t offset =
        4 + ((std::size_t{data[0]} << 24) | (std::size_t{data[1]} << 16) | (std::size_t{data[2]} << 8) | data[3]);
    if (offset >= data.size()) return Found::noTag;
    return exif.tagOfBlock(data.data() + offset, data.size() - offset, &value);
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
        const ExifModule* exif = exifModule();
        if (!exif) return std::nullopt;
        std::string value;
        int found = exif->tagOfFile(file.c_str(), &value);
        // Not an image Exiv2 knows, or one without the tag: a HEIF-family file may still carry an EXIF block.
        if (found <= Found::noTag && isHeifFamily(file)) found = tagFromHeif(file, *exif, value);
        return found == Found::text ? parseExifDate(value) : std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace NameMill::Renamer

/*
 * Owns an open directory and hands out its entries one by one, through the caller's read function
 * if there is one. A failed open leaves no stream, and next() then returns null at once.
 */
#include "NameMill/DirectoryStream.h"

#include <cerrno>
#include <utility>

namespace NameMill {

DirectoryStream::DirectoryStream(const std::filesystem::path& folder, ReadDirectory read)
    : stream_(::opendir(folder.c_str())), read_(std::move(read)) {}

// Ownership of the descriptor passes to the stream only on success; otherwise it stays with
// `folder`.
DirectoryStream::DirectoryStream(FileDescriptor folder, ReadDirectory read) : read_(std::move(read)) {
    stream_ = ::fdopendir(folder.get());
    if (stream_) folder.release();
}

DirectoryStream::DirectoryStream(DirectoryStream&& other) noexcept
    : stream_(std::exchange(other.stream_, nullptr)), read_(std::move(other.read_)), failed_(other.failed_) {}

DirectoryStream& DirectoryStream::operator=(DirectoryStream&& other) noexcept {
    if (this != &other) {
        if (stream_) ::closedir(stream_);
        stream_ = std::exchange(other.stream_, nullptr);
        read_ = std::move(other.read_);
        failed_ = other.failed_;
    }
    return *this;
}

DirectoryStream::~DirectoryStream() {
    if (stream_) ::closedir(stream_);
}

const dirent* DirectoryStream::next() {
    if (!stream_ || failed_) return nullptr;
    // A null entry means either the end or an error, and only errno tells them apart, so it must
    // be cleared first.
    errno = 0;
    const dirent* entry = read_ ? read_(stream_) : ::readdir(stream_);
    if (!entry && errno != 0) failed_ = true;
    return entry;
}

}  // namespace NameMill

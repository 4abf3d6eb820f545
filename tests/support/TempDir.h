#pragma once

#include <filesystem>
#include <string_view>

// A fresh, empty folder under the system's temporary directory, removed with everything in it
// when the value goes away. Every file-system test works inside one.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Creates a file (and its parent folders) with the given content; returns its path.
    std::filesystem::path file(std::string_view relative, std::string_view content = "") const;
    // Creates a folder (and its parents); returns its path.
    std::filesystem::path folder(std::string_view relative) const;

private:
    std::filesystem::path path_;
};

// The content of a file, or an empty string when it cannot be read.
std::string readText(const std::filesystem::path& file);

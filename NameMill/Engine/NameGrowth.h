#pragma once

#include <cstddef>
#include <string>

namespace NameMill {

// How far a stem may grow while the steps run: as long as the longest path (PATH_MAX). No file
// system takes a name over 255 bytes, so a stem this long is too long anyway; stopping here keeps
// steps that double a name, or insert megabytes, from taking all time and memory.
inline constexpr std::size_t nameGrowthLimit = 4096;
// What is kept of a stem that went past the limit: still far too long, and small in a long list.
inline constexpr std::size_t overgrownStemLength = 1024;

inline bool isOvergrown(const std::string& stem) {
    return stem.size() > nameGrowthLimit;
}

// Cuts an overgrown stem short, at the start of a UTF-8 sequence.
inline void cutOvergrown(std::string& stem) {
    std::size_t end = overgrownStemLength;
    while (end > 0 && (static_cast<unsigned char>(stem[end]) & 0xC0) == 0x80) --end;
    stem.resize(end);
    stem.shrink_to_fit();
}

}  // namespace NameMill

#pragma once

#include <chrono>
#include <optional>

namespace NameMill {

// Microseconds since 1970 in UTC: covers every date a file system or EXIF can hold (years 1 to
// 9999 and far beyond), which 64-bit nanoseconds do not (they end in 1677 and 2262).
using Date = std::chrono::sys_time<std::chrono::microseconds>;
using OptionalDate = std::optional<Date>;

}  // namespace NameMill

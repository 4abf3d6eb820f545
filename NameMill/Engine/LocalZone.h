#pragma once

#include <cstdint>
#include <optional>

// The machine's time zone as the C library understands it: a zone file or a POSIX rule in TZ
// ("CET-1CEST,M3.5.0,M10.5.0/3", "<+0530>-5:30"), whichever the user set.
namespace NameMill::LocalZone {

// Re-reads TZ, so that one engine call sees the zone as it is now.
void update();

// The offset of local time from UTC, in seconds, at a moment given in seconds since 1970 (UTC).
// None when the C library cannot represent the moment.
std::optional<std::int64_t> offsetAt(std::int64_t utcSeconds);

// The moment of a local wall-clock time, in seconds since 1970 (UTC); none for a date that does
// not exist (month 13, 30 February). A time skipped or repeated by a clock change is taken as the
// C library's mktime() takes it.
std::optional<std::int64_t> moment(int year, int month, int day, int hour, int minute, int second);

}  // namespace NameMill::LocalZone

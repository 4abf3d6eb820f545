/*
 * Converts between UTC seconds and local wall-clock time using the C library's process-wide zone
 * state, which update() loads from TZ before the other two functions rely on it.
 */
#include "LocalZone.h"

#include <cerrno>
#include <ctime>

namespace NameMill::LocalZone {

namespace {

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// `month` must be 1 to 12, as it indexes the table.
int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

}  // namespace

void update() {
    ::tzset();
}

std::optional<std::int64_t> offsetAt(std::int64_t utcSeconds) {
    const auto time = static_cast<std::time_t>(utcSeconds);
    std::tm fields{};
    if (!::localtime_r(&time, &fields)) return std::nullopt;
    return fields.tm_gmtoff;
}

std::optional<std::int64_t> moment(int year, int month, int day, int hour, int minute, int second) {
    // The month is tested before daysInMonth() uses it. Without these checks mktime() would
    // normalise 30 February into a date in March instead of failing.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // A negative value makes mktime() work out whether summer time applies.
    fields.tm_isdst = -1;
    // -1 is also the moment one second before 1970; only errno tells a failure.
    errno = 0;
    const std::time_t result = ::mktime(&fields);
    if (result == -1 && errno != 0) return std::nullopt;
    return static_cast<std::int64_t>(result);
}

}  // namespace NameMill::LocalZone

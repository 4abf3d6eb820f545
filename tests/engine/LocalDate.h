#pragma once

#include <ctime>

#include "NameMill/Dates.h"

// A moment given by its local wall-clock time in the process's time zone (the tests run in
// Europe/Berlin), so that expectations hold whatever zone that is.
inline NameMill::Date localDate(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;
    return NameMill::Date(std::chrono::seconds(std::mktime(&fields)));
}

/*
 * Renders a moment as text for a file name by one of two routes. The constructor splits the
 * pattern once into literal and numeric pieces; render() then looks up the zone offset and either
 * fills the pieces by integer arithmetic or hands the moment to ICU, when the pattern has other
 * fields or the local year is out of range. Both routes take the same offset and a proleptic
 * calendar, so they agree. Day offsets and the ICU formatter are kept between calls, so rendering
 * changes the object and threads cannot share one without locking.
 */
#include "DateRenderer.h"

#include <algorithm>
#include <limits>

#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/simpletz.h>

#include "LocalZone.h"
#include "NameMill/RenameEngine.h"
#include "Numbering.h"
#include "UnicodeText.h"

namespace NameMill {

namespace {

constexpr std::int64_t millisPerDay = 86'400'000;
constexpr std::int64_t secondsPerDay = 86'400;

// Rounds down where C++ division rounds towards zero, so that moments before 1970 fall into the
// right day: -1 second over 86400 gives -1, not 0, and -86400 still gives -1. The divisor must be
// positive.
std::int64_t floorDivide(std::int64_t value, std::int64_t divisor) {
    return value >= 0 ? value / divisor : -((-value - 1) / divisor) - 1;
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The width decides as much as the letter: MM is a number but MMM is a month name, which needs
// ICU. A letter added here needs a case in fieldValue() too, or it renders as 0.
bool isNumericField(char field, int width) {
    switch (field) {
        case 'y':
            return width <= 4;
        case 'M':
        case 'L':
        case 'd':
        case 'H':
        case 'k':
        case 'h':
        case 'K':
        case 'm':
        case 's':
            return width <= 2;
        default:
            return false;
    }
}

struct CivilTime {
    std::int64_t year;
    int month, day, hour, minute, second;
};

// Proleptic Gregorian date of a day count from 1970-01-01 (H. Hinnant's civil_from_days), which
// agrees with ICU's calendar for every year after its 1582 Julian cutover.
CivilTime civilTime(std::int64_t localMillis) {
    // Rounding down keeps `inDay` from 0 to 86399999 before 1970 as well, so the clock fields
    // below are never negative.
    const std::int64_t days = floorDivide(localMillis, millisPerDay);
    const std::int64_t inDay = localMillis - days * millisPerDay;
    // Counts from 0000-03-01, so that a leap day is the last day of its year. Day 0 gives z
    // 719468, era 4, dayOfEra 135080, yearOfEra 369, dayOfYear 306 and shiftedMonth 10, which is 1
    // January 1970.
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    // The corrections take out leap days before the division: dayOfEra 1460 is the leap day ending
    // year 3, and 1459 / 365 gives 3 where 1460 / 365 would give 4.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    // January and February close a year that began in March, so they belong to the next calendar
    // year.
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {year,
            month,
            day,
            static_cast<int>(inDay / 3'600'000),
            static_cast<int>(inDay / 60'000 % 60),
            static_cast<int>(inDay / 1000 % 60)};
}

std::int64_t fieldValue(char field, int width, const CivilTime& time) {
    switch (field) {
        case 'y':
            // The year is at least 1 here, as renderNumeric() checks first, so the remainder is
            // not negative. 2005 gives 5, and the padding to two digits is left to appendPadded().
            return width == 2 ? time.year % 100 : time.year;
        case 'M':
        case 'L':
            return time.month;
        case 'd':
            return time.day;
        case 'H':
            return time.hour;
        case 'k':
            // The four hour letters differ at midnight and noon: H gives 0 and 12, k gives 24 and
            // 12, h gives 12 and 12, K gives 0 and 0.
            return time.hour == 0 ? 24 : time.hour;
        case 'h':
            return time.hour % 12 == 0 ? 12 : time.hour % 12;
        case 'K':
            return time.hour % 12;
        case 'm':
            return time.minute;
        case 's':
            return time.second;
        default:
            return 0;
    }
}

// Replacing single bytes is sound in UTF-8, where no byte of a multibyte character equals an ASCII
// one.
void replaceSeparators(std::string& text) {
    std::replace(text.begin(), text.end(), ':', '-');
    std::replace(text.begin(), text.end(), '/', '-');
}

}  // namespace

// The result is empty when no date in the chain is present. Only the captured source ever looks at
// the captured date.
OptionalDate chosenDate(const FileFacts& file, DateSource source) {
    switch (source) {
        case DateSource::captured:
            return file.captured ? file.captured : file.created ? file.created : file.modified;
        case DateSource::created:
            return file.created ? file.created : file.modified;
        case DateSource::modified:
            return file.modified ? file.modified : file.created;
    }
    // A new DateSource needs its own case above, since reaching this point is undefined behaviour.
    __builtin_unreachable();
}

DateRenderer::DateRenderer(std::string_view pattern) : pattern_(pattern) {
    if (auto pieces = numericPieces(pattern)) {
        pieces_ = std::move(*pieces);
        // Fields render as digits, so the literal text holds every ":" and "/" there will be.
        for (Piece& piece : pieces_) replaceSeparators(piece.text);
        numeric_ = true;
    }
    LocalZone::update();
}

DateRenderer::~DateRenderer() = default;

// Splits a pattern the way SimpleDateFormat reads it: ASCII letters are fields, a run of one
// letter is one field, text in single quotes is literal and '' is a quote. None when a field is
// not one of the numeric ones.
std::optional<std::vector<DateRenderer::Piece>> DateRenderer::numericPieces(std::string_view pattern) {
    std::vector<Piece> pieces;
    char field = 0;
    int width = 0;
    bool quoted = false;
    // Neighbouring literal characters share one piece; a new one starts only at the beginning or
    // after a field.
    const auto appendLiteral = [&](char c) {
        if (pieces.empty() || pieces.back().field != 0) pieces.emplace_back();
        pieces.back().text += c;
    };
    const auto endField = [&] {
        if (width == 0) return true;
        if (!isNumericField(field, width)) return false;
        pieces.push_back({field, width, {}});
        width = 0;
        return true;
    };
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Closes the running field before `c` is handled, which keeps the pieces in pattern order:
        // "yyyy-MM" becomes y of width 4, "-", and M of width 2.
        if (c != field && !endField()) return std::nullopt;
        if (c == '\'') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                appendLiteral('\'');
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (!quoted && isAsciiLetter(c)) {
            field = c;
            ++width;
            if (width > 4) return std::nullopt;
        } else {
            appendLiteral(c);
        }
    }
    // A field at the very end has no later character to close it.
    if (!endField()) return std::nullopt;
    return pieces;
}

void DateRenderer::render(Date date, std::string& out) {
    out.clear();
    const auto millis = std::chrono::floor<std::chrono::milliseconds>(date.time_since_epoch()).count();
    const auto offset = offsetAt(floorDivide(millis, 1000));
    if (!offset) return;
    // A refusal from renderNumeric() comes before it appends anything, so ICU starts with an empty
    // `out`.
    if (numeric_ && renderNumeric(millis, *offset * 1000, out)) return;
    renderWithIcu(millis, *offset * 1000, out);
    replaceSeparators(out);
}

bool DateRenderer::renderNumeric(std::int64_t millis, std::int64_t offsetMillis, std::string& out) {
    const CivilTime time = civilTime(millis + offsetMillis);
    if (time.year < 1 || time.year > 9999) return false;
    for (const Piece& piece : pieces_) {
        if (piece.field == 0)
            out += piece.text;
        else
            appendPadded(fieldValue(piece.field, piece.width, time), piece.width, out);
    }
    return true;
}

// The zone's offset at a moment. Zones change their offset at most a few times a year, never twice
// in a day: a day with the same offset at its first and last second keeps it throughout, and a
// call over many files asks the C library about each day once.
std::optional<std::int64_t> DateRenderer::offsetAt(std::int64_t utcSeconds) {
    const std::int64_t day = floorDivide(utcSeconds, secondsPerDay);
    if (const auto known = dayOffsets_.find(day); known != dayOffsets_.end()) return known->second;
    // Second 90000 lies in day 1, so this asks about 86400 and 172799. A day whose offsets differ
    // or are unknown is not cached, and each moment in it is looked up by itself.
    const auto first = LocalZone::offsetAt(day * secondsPerDay);
    const auto last = LocalZone::offsetAt(day * secondsPerDay + secondsPerDay - 1);
    if (first && last && *first == *last) {
        dayOffsets_.emplace(day, *first);
        return first;
    }
    return LocalZone::offsetAt(utcSeconds);
}

void DateRenderer::renderWithIcu(std::int64_t millis, std::int64_t offsetMillis, std::string& out) {
    // The formatter is built on first need, and a failure is remembered so that later dates do not
    // try again.
    if (!icuFormat_ && !icuFailed_) {
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeString pattern;
        Unicode::assignUtf8(pattern, pattern_);
        const icu::Locale locale("en_US_POSIX");
        auto calendar = std::make_unique<icu::GregorianCalendar>(locale, status);
        // Proleptic, as the numeric path and the file systems count.
        if (U_SUCCESS(status)) calendar->setGregorianChange(-std::numeric_limits<double>::max(), status);
        icuFormat_ = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
        // The formatter takes ownership, hence the release(); after an earlier failure the
        // calendar stays with its unique_ptr and is freed there.
        if (U_SUCCESS(status)) icuFormat_->adoptCalendar(calendar.release());
        if (U_FAILURE(status)) {
            icuFormat_.reset();
            icuFailed_ = true;
        }
    }
    if (!icuFormat_) return;
    // The C library's offset stands in for ICU's own idea of the zone.
    if (icuOffset_ != offsetMillis) {
        // The formatter owns the new zone, which has one fixed offset and no daylight saving
        // rules. It is therefore swapped whenever a date's offset differs from the last one;
        // `icuOffset_` starts empty, so the first call sets it.
        icuFormat_->adoptTimeZone(new icu::SimpleTimeZone(static_cast<int32_t>(offsetMillis), u"Local"));
        icuOffset_ = offsetMillis;
    }
    icu::UnicodeString text;
    UErrorCode status = U_ZERO_ERROR;
    icuFormat_->format(static_cast<UDate>(millis), text, static_cast<icu::FieldPositionIterator*>(nullptr), status);
    // toUTF8String() appends, which relies on render() having cleared `out`.
    if (U_SUCCESS(status)) text.toUTF8String(out);
}

// Builds a renderer for a single date, so nothing is cached across calls; for many dates keep one
// DateRenderer.
std::string RenameEngine::format(Date date, std::string_view pattern) {
    std::string text;
    DateRenderer(pattern).render(date, text);
    return text;
}

// These patterns hold only numeric fields, so years 1 to 9999 take the direct route.
const std::vector<std::string>& RenameEngine::offeredDateFormats() {
    static const std::vector<std::string> formats{
        "yyyy-MM-dd", "yyyyMMdd", "yyyy-MM-dd_HH-mm-ss", "yyyyMMdd_HHmmss", "dd.MM.yyyy", "yyyy-MM", "yyyy"};
    return formats;
}

}  // namespace NameMill

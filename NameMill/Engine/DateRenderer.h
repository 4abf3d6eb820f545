#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <unicode/smpdtfmt.h>

#include "NameMill/Dates.h"
#include "NameMill/FileFacts.h"
#include "NameMill/StepOptions.h"

namespace NameMill {

// The first present date of a file for a date source: captured falls back to created, then
// modified; created and modified fall back to each other.
OptionalDate chosenDate(const FileFacts& file, DateSource source);

// Renders dates with one UTS #35 pattern in the en_US_POSIX locale and the local time zone as the C
// library understands it (POSIX rules in TZ included), as they stand in a name (":" and "/" become
// "-"). Built once per engine call. The calendar is the proleptic Gregorian one for every year.
// Patterns made only of numeric year, month, day, hour, minute and second fields are rendered
// directly from the local time, for the years 1 to 9999; everything else goes through ICU's
// SimpleDateFormat, with identical results.
class DateRenderer {
public:
    explicit DateRenderer(std::string_view pattern);
    ~DateRenderer();
    DateRenderer(const DateRenderer&) = delete;
    DateRenderer& operator=(const DateRenderer&) = delete;

    // Writes the rendered date to `out`; empty when ICU cannot render the pattern.
    void render(Date date, std::string& out);

private:
    // One piece of a numeric pattern: literal text, or a field letter repeated `width` times.
    struct Piece {
        char field = 0;  // 0 for literal text
        int width = 0;
        std::string text;
    };

    static std::optional<std::vector<Piece>> numericPieces(std::string_view pattern);
    bool renderNumeric(std::int64_t millis, std::int64_t offsetMillis, std::string& out);
    void renderWithIcu(std::int64_t millis, std::int64_t offsetMillis, std::string& out);
    std::optional<std::int64_t> offsetAt(std::int64_t utcSeconds);

    std::string pattern_;
    bool numeric_ = false;
    std::vector<Piece> pieces_;
    // The zone's offset in seconds by day (since 1970, UTC) for the days it does not change on.
    std::unordered_map<std::int64_t, std::int64_t> dayOffsets_;
    std::unique_ptr<icu::SimpleDateFormat> icuFormat_;
    std::optional<std::int64_t> icuOffset_;
    bool icuFailed_ = false;
};

}  // namespace NameMill

/*
 * Runs number, date and pattern steps through the engine and compares the names that come out with
 * literal lists. file() builds the facts of an item in memory, renamed() applies a single step to
 * a list of them, and the result at each index belongs to the item at the same index. Padding,
 * date rendering and pattern filling are also called directly, without a step list around them.
 * Dates built by localDate must come back with the same clock fields, while the time zone test
 * starts from fixed instants and installs its own zone. The last date test takes its expected text
 * from ICU instead of literals.
 */
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>

#include "LocalDate.h"
#include "NameMill/RenameEngine.h"
#include "ScopedTimeZone.h"

using namespace NameMill;

namespace {

constexpr std::int64_t maxInt = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t minInt = std::numeric_limits<std::int64_t>::min();

// Dates left out are empty, so a test that passes none takes the path without a date. The three
// dates share one type and come in the order created, modified, captured; two of them swapped
// would still compile and merely test another case.
FileFacts file(const std::string& name, std::string_view folder = "/f", OptionalDate created = {},
               OptionalDate modified = {}, OptionalDate captured = {}) {
    return FileFacts::fromFileName(name, false, folder, created, modified, captured);
}

// Applies a list of just one step, so what several steps do to each other is not covered here.
std::vector<std::string> renamed(const std::vector<FileFacts>& files, const RenameStep& step) {
    return RenameEngine::newNames(files, {step});
}

// The digit count is a minimum width limited to 12: 20 and maxInt both give twelve characters,
// while 0 and minInt add no padding. As with printf's %03d the minus sign takes up one place, so
// -5 at width 3 is "-05". A number longer than the width is written in full, as 12345 at width 3
// shows.
TEST(Padded, ClampsDigitsAndWritesLikePrintf) {
    struct Case {
        std::int64_t number, digits;
        const char* expected;
    };
    const Case cases[] = {
        {7, 0, "7"},
        {7, 1, "7"},
        {7, 3, "007"},
        {7, 20, "000000000007"},
        {7, maxInt, "000000000007"},
        {7, minInt, "7"},
        {-5, 3, "-05"},
        {-5, 1, "-5"},
        {12345, 3, "12345"},
        {0, 2, "00"},
        {minInt, 12, "-9223372036854775808"},
        {maxInt, 3, "9223372036854775807"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RenameEngine::padded(c.number, c.digits), c.expected) << c.number << " " << c.digits;
}

RenameStep numberStep() {
    return RenameStep(StepType::number);
}

// The first list relies on the defaults of a number step: start 1, increment 1, three digits, and
// the number placed after the stem with "_", ahead of the extension.
TEST(NumberStep, CountsThroughTheList) {
    const std::vector<FileFacts> five = {file("a.jpg"), file("b.jpg"), file("c.jpg"), file("d.jpg"), file("e.jpg")};
    EXPECT_EQ(renamed(five, numberStep()),
              (std::vector<std::string>{"a_001.jpg", "b_002.jpg", "c_003.jpg", "d_004.jpg", "e_005.jpg"}));

    // The number is start plus index times increment: 10, 15, 20. Zero digits means no padding.
    RenameStep tens = numberStep();
    tens.start = 10;
    tens.increment = 5;
    tens.digits = 0;
    EXPECT_EQ(renamed({file("a"), file("b"), file("c")}, tens), (std::vector<std::string>{"a_10", "b_15", "c_20"}));

    // A negative increment counts down through zero: 1, -2, -5. The sign counts towards the three
    // places, hence "-02" rather than "-002".
    RenameStep down = numberStep();
    down.start = 1;
    down.increment = -3;
    EXPECT_EQ(renamed({file("a"), file("b"), file("c")}, down), (std::vector<std::string>{"a_001", "b_-02", "c_-05"}));
}

TEST(NumberStep, PlacesTheNumber) {
    RenameStep prefix = numberStep();
    prefix.place = Place::prefix;
    prefix.separator = " - ";
    EXPECT_EQ(renamed({file("Beach.jpg")}, prefix).front(), "001 - Beach.jpg");
    // The copy keeps the separator " - ", yet the result is "001.jpg": with the stem replaced
    // there is nothing to separate. The extension survives.
    RenameStep instead = prefix;
    instead.place = Place::replaceName;
    EXPECT_EQ(renamed({file("Beach.jpg")}, instead).front(), "001.jpg");
}

// Each folder has a counter that is kept while other folders come in between: d is the third item
// of /P although c from /Q precedes it. Folders that differ in letter case count separately (/P
// and /p), but the composed and the decomposed spelling of é are one folder, so g continues with
// 002 after f.
TEST(NumberStep, PerFolderRestartsInEachCanonicalFolder) {
    RenameStep step = numberStep();
    step.perFolder = true;
    const std::vector<FileFacts> files = {file("a", "/P"),           file("b", "/P"), file("c", "/Q"),
                                          file("d", "/P"),           file("e", "/p"), file("f", "/Caf\xC3\xA9"),
                                          file("g", "/Cafe\xCC\x81")};
    EXPECT_EQ(renamed(files, step),
              (std::vector<std::string>{"a_001", "b_002", "c_001", "d_003", "e_001", "f_001", "g_002"}));
}

// Signed overflow is undefined behaviour in C++, so plain signed arithmetic gives no promise of
// these results. They are the two's complement ones: one past the largest value is the smallest.
TEST(NumberStep, OverflowWrapsAround) {
    RenameStep step = numberStep();
    step.start = maxInt;
    step.digits = 1;
    EXPECT_EQ(renamed({file("a"), file("b")}, step),
              (std::vector<std::string>{"a_9223372036854775807", "b_-9223372036854775808"}));
    // The third item has index 2, and 2 * maxInt is 2^64 - 2, which reads as -2 in 64 signed bits.
    // A large increment has to wrap in the multiplication just as a large start does in the
    // addition.
    step.start = 0;
    step.increment = maxInt;
    EXPECT_EQ(renamed({file("a"), file("b"), file("c")}, step).back(), "c_-2");
}

// Three different dates make the chosen one readable from the result. Captured falls back to
// created and then to modified, while created and modified stand in for each other. The captured
// date does not replace either of them, so "modified without either" leaves the name alone
// although a captured date is there. Without a usable date the separator is dropped too, giving
// "x" and not "_x".
TEST(DateChoice, FallsBackInTheOrderOfTheSource) {
    const Date captured = localDate(2020, 1, 1), created = localDate(2021, 2, 2), modified = localDate(2022, 3, 3);
    struct Case {
        const char* label;
        DateSource source;
        OptionalDate created, modified, captured;
        const char* expected;
    };
    const Case cases[] = {
        {"captured", DateSource::captured, created, modified, captured, "2020-01-01_x"},
        {"captured falls back to created", DateSource::captured, created, modified, {}, "2021-02-02_x"},
        {"then to modified", DateSource::captured, {}, modified, {}, "2022-03-03_x"},
        {"no date at all", DateSource::captured, {}, {}, {}, "x"},
        {"created", DateSource::created, created, modified, captured, "2021-02-02_x"},
        {"created falls back to modified", DateSource::created, {}, modified, captured, "2022-03-03_x"},
        {"modified", DateSource::modified, created, modified, captured, "2022-03-03_x"},
        {"modified falls back to created, not captured", DateSource::modified, created, {}, captured, "2021-02-02_x"},
        {"modified without either", DateSource::modified, {}, {}, captured, "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new step for each case keeps the default place, separator and format: prefix, "_" and
        // yyyy-MM-dd.
        RenameStep step(StepType::date);
        step.dateSource = c.source;
        EXPECT_EQ(renamed({file("x", "/f", c.created, c.modified, c.captured)}, step).front(), c.expected);
    }
}

// One step is changed bit by bit, so each expectation depends on the settings made above it.
TEST(DateStep, PlacesTheDateOrLeavesTheStem) {
    const Date date = localDate(2024, 3, 3, 14, 5, 9);
    RenameStep step(StepType::date);
    step.dateSource = DateSource::created;
    EXPECT_EQ(renamed({file("photo.jpg", "/f", date)}, step).front(), "2024-03-03_photo.jpg");
    step.place = Place::suffix;
    step.separator = " ";
    EXPECT_EQ(renamed({file("photo.jpg", "/f", date)}, step).front(), "photo 2024-03-03.jpg");
    step.place = Place::replaceName;
    // The colon of the pattern comes out as a hyphen, giving "14-05".
    step.dateFormat = "HH:mm";
    EXPECT_EQ(renamed({file("photo.jpg", "/f", date)}, step).front(), "14-05.jpg");
    // The step still replaces the name at this point. An empty date text would leave nothing but
    // ".jpg", so the stem is kept instead.
    step.dateFormat = "";
    EXPECT_EQ(renamed({file("photo.jpg", "/f", date)}, step).front(), "photo.jpg");
    step.dateFormat = "today";  // "t" is no pattern letter: ICU renders nothing
    EXPECT_EQ(renamed({file("photo.jpg", "/f", date)}, step).front(), "photo.jpg");
}

// Besides the letters this fixes the quoting rules: quoted text is copied, two quotes in a row
// give one, and a quote left open makes the rest literal, so "yyyy" after it is not a year. Colons
// and slashes turn into hyphens. At 14:05 k counts hours from 1 to 24 and gives 14, K counts from
// 0 to 11 and gives 2.
TEST(DateFormat, RendersPatternsInTheLocalZone) {
    const Date date = localDate(2024, 3, 3, 14, 5, 9);
    const std::pair<const char*, const char*> cases[] = {
        {"yyyy-MM-dd_HH-mm-ss", "2024-03-03_14-05-09"},
        {"dd.MM.yyyy", "03.03.2024"},
        {"HH:mm", "14-05"},
        {"dd/MM/yyyy", "03-03-2024"},
        {"yyyyMMdd_HHmmss", "20240303_140509"},
        {"yy-M-d h:mm a", "24-3-3 2-05 PM"},
        {"EEE, d MMM yyyy", "Sun, 3 Mar 2024"},
        {"EEEE MMMM", "Sunday March"},
        {"'Foto' yyyy", "Foto 2024"},
        {"yyyy''MM", "2024'03"},
        {"'unterminated yyyy", "unterminated yyyy"},
        {"k K", "14 2"},
        {"", ""},
        {"today", ""},
    };
    for (const auto& [pattern, expected] : cases) EXPECT_EQ(RenameEngine::format(date, pattern), expected) << pattern;
    EXPECT_EQ(RenameEngine::format(localDate(2024, 12, 31), "dd/MM/yyyy"), "31-12-2024");
}

// Each date is rendered by a purely numeric pattern and by one with a weekday name, because
// numeric patterns take a way of their own. The weekdays follow the Gregorian calendar extended
// backwards: 1 January of year 1 is a Monday there, but a Saturday in the Julian calendar, which
// ICU uses by default before October 1582. The year 2263 lies past the end of 64-bit nanoseconds
// since 1970, reached in April 2262.
TEST(DateFormat, EveryYearFromOneTo9999) {
    struct Case {
        Date date;
        const char* numeric;
        const char* withNames;
    };
    const Case cases[] = {
        {localDate(1, 1, 1, 0, 0, 0), "0001-01-01_00-00-00", "Mon 0001-01-01"},
        {localDate(1600, 2, 29, 12, 0, 0), "1600-02-29_12-00-00", "Tue 1600-02-29"},
        {localDate(1601, 1, 1, 0, 0, 0), "1601-01-01_00-00-00", "Mon 1601-01-01"},
        {localDate(2263, 1, 1, 8, 0, 0), "2263-01-01_08-00-00", "Thu 2263-01-01"},
        {localDate(2446, 5, 10, 22, 38, 55), "2446-05-10_22-38-55", "Thu 2446-05-10"},
        {localDate(9999, 12, 31, 23, 59, 59), "9999-12-31_23-59-59", "Fri 9999-12-31"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RenameEngine::format(c.date, "yyyy-MM-dd_HH-mm-ss"), c.numeric);
        EXPECT_EQ(RenameEngine::format(c.date, "EEE yyyy-MM-dd"), c.withNames) << c.numeric;
    }
}

// POSIX offsets count westwards, so CET-1 is one hour ahead of UTC and EST5 five hours behind.
// Noon UTC is therefore 13:00 in winter and 14:00 in summer for the first zone, and 08:00 for the
// last one in July, when daylight-saving time makes it four hours.
TEST(DateFormat, FollowsPosixRulesInTZ) {
    const Date summer(std::chrono::seconds(1'719'835'200));  // 2024-07-01 12:00 UTC
    const Date winter(std::chrono::seconds(1'704'110'400));  // 2024-01-01 12:00 UTC
    struct Case {
        const char* zone;
        Date date;
        const char* expected;
    };
    const Case cases[] = {
        {"CET-1CEST,M3.5.0,M10.5.0/3", summer, "2024-07-01_14-00"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", winter, "2024-01-01_13-00"},
        {"<+0530>-5:30", winter, "2024-01-01_17-30"},
        {"EST5EDT,M3.2.0,M11.1.0", summer, "2024-07-01_08-00"},
    };
    for (const auto& c : cases) {
        // Has to be a named variable: an unnamed temporary would be destroyed at the end of this
        // statement, before the dates below are formatted.
        const ScopedTimeZone zone(c.zone);
        EXPECT_EQ(RenameEngine::format(c.date, "yyyy-MM-dd_HH-mm"), c.expected) << c.zone;
        // The added letter asks for AM or PM, so the pattern is no longer purely numeric. Its
        // first 16 characters, the length of "2024-07-01_14-00", must match the numeric result.
        EXPECT_EQ(RenameEngine::format(c.date, "yyyy-MM-dd_HH-mm a").substr(0, 16), c.expected) << c.zone;
    }
}

TEST(DateFormat, OfferedPatterns) {
    EXPECT_EQ(RenameEngine::offeredDateFormats(),
              (std::vector<std::string>{"yyyy-MM-dd", "yyyyMMdd", "yyyy-MM-dd_HH-mm-ss", "yyyyMMdd_HHmmss",
                                        "dd.MM.yyyy", "yyyy-MM", "yyyy"}));
}

// Numeric patterns take a shortcut around SimpleDateFormat; it must agree with ICU everywhere,
// including around daylight-saving changes and outside the shortcut's years.
TEST(DateFormat, AgreesWithIcuSimpleDateFormat) {
    // The days in March and October 2024 are those of the European clock changes. In such a zone
    // 02:30 on 27 October happens twice; elsewhere these are ordinary times.
    std::vector<Date> dates = {localDate(2024, 3, 31, 1, 59, 59),
                               localDate(2024, 3, 31, 3, 0, 0),
                               localDate(2024, 10, 27, 2, 30, 0),
                               localDate(2024, 10, 27, 3, 0, 0),
                               localDate(1900, 1, 1, 0, 0, 0),
                               localDate(1899, 12, 31, 23, 59, 59),
                               localDate(1700, 6, 1),
                               localDate(2200, 2, 29, 0, 0, 1),
                               localDate(2000, 2, 29, 23, 59, 59),
                               NameMill::Date(std::chrono::seconds(0))};
    // The fixed seed gives the same dates in each run, so a failure can be reproduced.
    std::mt19937_64 random(3);
    // Spreads the instants over roughly 1897 to 2118, with a random part of a second. The
    // remainder is cast to a signed type before the addition; otherwise the negative start would
    // be converted to a huge unsigned number.
    for (int i = 0; i < 1000; ++i)
        dates.push_back(NameMill::Date(std::chrono::seconds(-2'300'000'000LL +
                                                            static_cast<std::int64_t>(random() % 7'000'000'000ULL))) +
                        std::chrono::milliseconds(random() % 1000));
    std::vector<std::string> patterns = RenameEngine::offeredDateFormats();
    for (const char* extra :
         {"y yy yyy yyyy", "M MM L LL d dd", "H HH k kk h hh K KK m mm s ss", "yyyy-MM-dd'T'HH:mm:ss", "'It''s' yy/MM",
          "dd.MM.yyyy HH:mm", "yyyyy", "MMM", "S", "yyyyMMdd-HHmmss"})
        patterns.push_back(extra);
    for (const std::string& pattern : patterns) {
        // ICU functions return at once if the status they are given already holds a failure, so it
        // starts at zero for each pattern.
        UErrorCode status = U_ZERO_ERROR;
        icu::SimpleDateFormat icuFormat(icu::UnicodeString::fromUTF8(pattern), icu::Locale("en_US_POSIX"), status);
        ASSERT_TRUE(U_SUCCESS(status)) << pattern;
        for (const Date date : dates) {
            icu::UnicodeString text;
            // floor rounds towards the past before 1970 as well, where duration_cast would round
            // towards zero.
            const auto millis = std::chrono::floor<std::chrono::milliseconds>(date.time_since_epoch()).count();
            icuFormat.format(static_cast<UDate>(millis), text);
            std::string expected;
            text.toUTF8String(expected);
            // The engine replaces these two characters and ICU does not, so the expected text is
            // adapted before comparing.
            std::replace(expected.begin(), expected.end(), ':', '-');
            std::replace(expected.begin(), expected.end(), '/', '-');
            // ASSERT stops at the first difference; 17 patterns times 1010 dates could otherwise
            // report thousands.
            ASSERT_EQ(RenameEngine::format(date, pattern), expected) << pattern << " at " << millis;
        }
    }
}

// Number and date settings keep their defaults, which is why {number} gives 001 below.
RenameStep patternStep(std::string pattern) {
    RenameStep step(StepType::pattern);
    step.pattern = std::move(pattern);
    return step;
}

// Words match in either language and any letter case, and the case of the word does not affect the
// text put in: {NAME} still gives "x". An unknown word stays with its braces. A known one without
// a value gives empty text, so a stem may end up empty, unlike in the date step, which keeps the
// old one. The folder is the last part of its path, or "/" for the root, and a byte that is not
// UTF-8 becomes U+FFFD.
TEST(PatternStep, FillsPlaceholders) {
    const Date may = localDate(2023, 5, 1);
    struct Case {
        const char* label;
        FileFacts file;
        RenameStep step;
        const char* expected;
    };
    const Case cases[] = {
        {"name and number", file("IMG_0042.JPG"), patternStep("{name}_{number}"), "IMG_0042_001.JPG"},
        {"letter case of the word", file("x.txt"), patternStep("{NAME}-{Nummer}"), "x-001.txt"},
        {"date and folder", file("x.jpg", "/Volumes/Archiv/Urlaub", may), patternStep("{datum} {ordner}"),
         "2023-05-01 Urlaub.jpg"},
        {"unknown word stays", file("x.txt"), patternStep("{foo}-{name}"), "{foo}-x.txt"},
        {"spaces in braces stay", file("x.txt"), patternStep("{ name }"), "{ name }.txt"},
        {"no date", file("x.txt"), patternStep("{date}"), ".txt"},
        {"empty pattern", file("x.txt"), patternStep(""), ".txt"},
        {"empty pattern without extension", file("README"), patternStep(""), ""},
        {"twice", file("ab.c"), patternStep("{name}{name}"), "abab.c"},
        {"root folder", file("x.txt", "/"), patternStep("{folder}"), "/.txt"},
        {"trailing slash", file("x.txt", "/a/b/"), patternStep("{folder}"), "b.txt"},
        {"folder that is not UTF-8", file("x.txt", "/a/b\xFF"), patternStep("{folder}"), "b\xEF\xBF\xBD.txt"},
        {"non-ASCII around placeholders", file("x.txt"), patternStep("\xC3\xA4{name}\xC3\xB6"),
         "\xC3\xA4x\xC3\xB6.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(renamed({c.file}, c.step).front(), c.expected);
    }
}

// Counters per folder apply to placeholders too: c is the second item of /P and gets 0 + 1 * 10.
TEST(PatternStep, NumberUsesTheStepsOwnCounting) {
    RenameStep step = patternStep("{number}-{name}");
    step.start = 0;
    step.increment = 10;
    step.digits = 2;
    step.perFolder = true;
    EXPECT_EQ(renamed({file("a", "/P"), file("b", "/Q"), file("c", "/P")}, step),
              (std::vector<std::string>{"00-a", "00-b", "10-c"}));
    // Here the caller supplies the zero-based position itself: 0 + 3 * 10 = 30.
    EXPECT_EQ(RenameEngine::fill("{number}", file("a"), step, 3), "30");
}

}  // namespace

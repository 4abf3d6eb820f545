/*
 * Checks how a RenameStep judges itself, with no files involved. One step object carries the
 * fields for every step type, so most tests set a type together with fields that belong to another
 * type and check which combination counts. The answers tested are whether two steps are equal,
 * whether the search expression compiles, and whether the step needs a date or a number.
 */
#include <gtest/gtest.h>

#include "NameMill/RenameStep.h"

using namespace NameMill;

namespace {

// Fields that a number step has no obvious use for, such as the date format or the pattern, are
// checked too: the constructor gives them their defaults whatever the type.
TEST(RenameStep, NewStepHasTheDefaults) {
    const RenameStep step(StepType::number);
    EXPECT_EQ(step.type, StepType::number);
    EXPECT_TRUE(step.enabled);
    EXPECT_EQ(step.find, "");
    EXPECT_FALSE(step.caseSensitive);
    EXPECT_EQ(step.insertPosition, InsertPosition::start);
    EXPECT_EQ(step.index, 0);
    EXPECT_EQ(step.removeFrom, 1);
    EXPECT_EQ(step.removeCount, 1);
    EXPECT_EQ(step.start, 1);
    EXPECT_EQ(step.increment, 1);
    EXPECT_EQ(step.digits, 3);
    EXPECT_EQ(step.separator, "_");
    EXPECT_EQ(step.dateSource, DateSource::captured);
    EXPECT_EQ(step.dateFormat, "yyyy-MM-dd");
    EXPECT_EQ(step.pattern, "{name}");
    EXPECT_EQ(step.caseStyle, CaseStyle::lower);
    EXPECT_TRUE(step.trim);
    EXPECT_TRUE(step.collapseSpaces);
    EXPECT_EQ(step.spaces, SpaceHandling::keep);
    EXPECT_EQ(step.extensionMode, ExtensionMode::lower);
}

TEST(RenameStep, OnlyADateStepIsPlacedBeforeTheStem) {
    // Walks all step types through allCases, so a type listed there later is expected to use the
    // suffix place unless it is the date step.
    for (const StepType type : allCases<StepType>())
        EXPECT_EQ(RenameStep(type).place, type == StepType::date ? Place::prefix : Place::suffix) << toString(type);
}

// Equality includes the id. Two steps built alike differ, while a copy keeps the id of its source
// and stays equal until a field changes, here digits from the default 3 to 4.
TEST(RenameStep, EachNewStepHasItsOwnIdentity) {
    const RenameStep a(StepType::replace), b(StepType::replace);
    EXPECT_NE(a.id, b.id);
    EXPECT_NE(a, b);
    RenameStep copy = a;
    EXPECT_EQ(copy, a);
    copy.digits = 4;
    EXPECT_NE(copy, a);
}

// An error needs three things at once: a replace step, useRegex switched on, and a find text that
// does not compile. The lone "(" therefore gives an error in the first row but none as a literal
// or in an insert step, and an empty expression counts as valid.
TEST(RenameStep, RegexErrorOnlyForAnExpressionThatDoesNotCompile) {
    struct Case {
        const char* label;
        StepType type;
        bool useRegex;
        const char* find;
        bool hasError;
    };
    const Case cases[] = {
        {"open paren", StepType::replace, true, "(", true},
        {"bad escape", StepType::replace, true, "\\x", true},
        {"valid", StepType::replace, true, "(\\d+)-(\\d+)", false},
        {"literal", StepType::replace, false, "(", false},
        {"empty", StepType::replace, true, "", false},
        {"insert step", StepType::insert, true, "(", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        RenameStep step(c.type);
        step.useRegex = c.useRegex;
        step.find = c.find;
        const auto error = step.regexError();
        EXPECT_EQ(error.has_value(), c.hasError);
        // A missing error becomes "x" and passes, so this only demands that an error which is
        // present carries some text.
        EXPECT_FALSE(error.value_or("x").empty());
    }
}

// Starts from a row that needs the date and then changes one condition at a time: the step
// disabled, another date source, a pattern without a date placeholder, or a type that does not
// read the pattern.
TEST(RenameStep, NeedsCaptureDateOnlyWhenAnEnabledStepReadsTheCaptureDate) {
    struct Case {
        const char* label;
        StepType type;
        bool enabled;
        DateSource source;
        const char* pattern;
        bool needs;
    };
    const Case cases[] = {
        {"date step", StepType::date, true, DateSource::captured, "{name}", true},
        {"disabled date step", StepType::date, false, DateSource::captured, "{name}", false},
        {"created date", StepType::date, true, DateSource::created, "{name}", false},
        {"pattern without date", StepType::pattern, true, DateSource::captured, "{name}_{number}", false},
        {"pattern with datum", StepType::pattern, true, DateSource::captured, "{datum}", true},
        {"pattern modified date", StepType::pattern, true, DateSource::modified, "{date}", false},
        {"replace step with date pattern", StepType::replace, true, DateSource::captured, "{date}", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        RenameStep step(c.type);
        step.enabled = c.enabled;
        step.dateSource = c.source;
        step.pattern = c.pattern;
        EXPECT_EQ(step.needsCaptureDate(), c.needs);
    }
}

// Unlike needsCaptureDate, these two ignore the type and the enabled flag, which is why a disabled
// replace step still answers yes for "{number}".
TEST(RenameStep, UsesDateAndNumberLookOnlyAtThePattern) {
    RenameStep step(StepType::replace);
    step.enabled = false;
    step.pattern = "{number}";
    EXPECT_TRUE(step.usesNumber());
    EXPECT_FALSE(step.usesDate());
    // The German placeholder counts as a date as well, here with a capital letter.
    step.pattern = "{Datum}";
    EXPECT_TRUE(step.usesDate());
    // A fresh pattern step holds "{name}", which uses neither.
    EXPECT_FALSE(RenameStep(StepType::pattern).usesDate());
    EXPECT_FALSE(RenameStep(StepType::pattern).usesNumber());
}

}  // namespace

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "NameMill/StepOptions.h"
#include "NameMill/StepType.h"
#include "NameMill/Uuid.h"

namespace NameMill {

// One step as the user configured it. A flat record with the settings of every kind of step:
// only the fields that belong to `type` are consulted, the others are kept and stored all the same.
// Two steps are equal when all 32 fields are equal, `id` included.
struct RenameStep {
    // A new step of the given kind with the defaults of a new step (fresh id).
    explicit RenameStep(StepType type);

    Uuid id;
    StepType type = StepType::replace;
    bool enabled = true;
    std::string find;
    std::string replacement;
    bool caseSensitive = false;
    bool useRegex = false;
    bool firstOnly = false;
    std::string text;
    InsertPosition insertPosition = InsertPosition::start;
    std::int64_t index = 0;
    bool fromEnd = false;
    std::int64_t removeFrom = 1;
    std::int64_t removeCount = 1;
    std::int64_t start = 1;
    std::int64_t increment = 1;
    std::int64_t digits = 3;
    bool perFolder = false;
    Place place = Place::suffix;
    std::string separator = "_";
    DateSource dateSource = DateSource::captured;
    std::string dateFormat = "yyyy-MM-dd";
    bool customDateFormat = false;
    std::string pattern = "{name}";
    CaseStyle caseStyle = CaseStyle::lower;
    bool trim = true;
    bool collapseSpaces = true;
    SpaceHandling spaces = SpaceHandling::keep;
    bool transliterate = false;
    bool removeSpecial = false;
    ExtensionMode extensionMode = ExtensionMode::lower;
    std::string newExtension;

    bool operator==(const RenameStep&) const = default;

    // The regular-expression engine's own message when this is an enabled-or-not replace step
    // with useRegex on, a non-empty find, and a find that does not compile; otherwise none.
    std::optional<std::string> regexError() const;
    // Enabled, and a date step or a pattern step whose pattern uses the date: the entry's dates
    // count (a capture date falls back to them).
    bool needsFileDate() const;
    // The same with dateSource captured.
    bool needsCaptureDate() const;
    // Whether the placeholders recognised in `pattern` include the date / the number.
    bool usesDate() const;
    bool usesNumber() const;
};

}  // namespace NameMill

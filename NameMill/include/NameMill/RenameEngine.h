#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "NameMill/Dates.h"
#include "NameMill/FileFacts.h"
#include "NameMill/NameProblem.h"
#include "NameMill/Placeholder.h"
#include "NameMill/RenameStep.h"
#include "NameMill/Uuid.h"

namespace NameMill::RenameEngine {

// One complete new name per file, in order: every enabled step, in order, over every file, in order.
// Never fails: a setting that cannot be applied leaves the name unchanged. A replace step whose
// expression runs out of its work budget changes no name; its id goes to `stoppedSteps` when given.
std::vector<std::string> newNames(const std::vector<FileFacts>& files, const std::vector<RenameStep>& steps,
                                  std::vector<Uuid>* stoppedSteps = nullptr);

// One optional problem per item (never `exists`). The three lists have equal lengths.
std::vector<std::optional<NameProblem>> problems(const std::vector<std::string_view>& oldNames,
                                                 const std::vector<std::string>& newNames,
                                                 const std::vector<std::string_view>& folders);

// Whether two names are equal under canonical equivalence.
bool sameName(std::string_view a, std::string_view b);

// The set of placeholders recognised in a pattern.
std::set<Placeholder> placeholders(std::string_view pattern);

// A number as text, at least `digits` wide (clamped to 1...12), as printf("%0*lld") writes it.
std::string padded(std::int64_t number, std::int64_t digits);

// A date rendered with a UTS #35 pattern, en_US_POSIX, the current time zone; ":" and "/" become "-".
std::string format(Date date, std::string_view pattern);

// The date patterns the date editor offers, in order; the first is the default.
const std::vector<std::string>& offeredDateFormats();

// Single-step operations, exposed for the editors and tests. Each takes and returns a stem.
std::string replace(std::string_view stem, const RenameStep& step);
std::string insert(std::string_view text, std::string_view stem, const RenameStep& step);
std::string remove(std::string_view stem, const RenameStep& step);
std::string changeCase(std::string_view stem, CaseStyle style);
std::string clean(std::string_view stem, const RenameStep& step);
std::string fill(std::string_view pattern, const FileFacts& file, const RenameStep& step, std::int64_t position);

}  // namespace NameMill::RenameEngine

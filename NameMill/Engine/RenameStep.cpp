/*
 * Sets up a rename step and works out from its settings whether its expression compiles and
 * whether it needs a date. needsCaptureDate builds on needsFileDate, which for a pattern step asks
 * usesDate.
 */
#include "NameMill/RenameStep.h"

#include "NameMill/RenameEngine.h"
#include "Replace.h"

namespace NameMill {

RenameStep::RenameStep(StepType type)
    : id(Uuid::random()), type(type), place(type == StepType::date ? Place::prefix : Place::suffix) {}

std::optional<std::string> RenameStep::regexError() const {
    if (type != StepType::replace || !useRegex || find.empty()) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    if (compileSearch(*this, status)) return std::nullopt;
    return std::string(u_errorName(status));
}

bool RenameStep::needsFileDate() const {
    return enabled && (type == StepType::date || (type == StepType::pattern && usesDate()));
}

bool RenameStep::needsCaptureDate() const {
    return dateSource == DateSource::captured && needsFileDate();
}

// Looks at the pattern alone; the step's type and `enabled` are checked in needsFileDate.
bool RenameStep::usesDate() const {
    return RenameEngine::placeholders(pattern).contains(Placeholder::date);
}

bool RenameStep::usesNumber() const {
    return RenameEngine::placeholders(pattern).contains(Placeholder::number);
}

}  // namespace NameMill

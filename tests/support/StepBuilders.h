#pragma once

#include <string>
#include <utility>

#include "NameMill/RenameStep.h"

// A replace step: find → replacement, plain text unless `useRegex`.
inline NameMill::RenameStep replaceStep(std::string find, std::string replacement, bool useRegex = false) {
    NameMill::RenameStep step(NameMill::StepType::replace);
    step.find = std::move(find);
    step.replacement = std::move(replacement);
    step.useRegex = useRegex;
    return step;
}

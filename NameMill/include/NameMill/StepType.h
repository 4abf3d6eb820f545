/*
 * Pairs each kind of rename step with a text equal to its case name, in a constexpr RawValues
 * table.
 */
#pragma once

#include "NameMill/RawValues.h"

namespace NameMill {

// The kind of a rename step.
enum class StepType { replace, insert, remove, number, date, pattern, changeCase, clean, fileExtension };

template <>
struct RawValues<StepType> {
    // A tenth kind needs a larger array size here, since ten pairs do not fit nine places.
    static constexpr std::array<std::pair<StepType, std::string_view>, 9> table{{
        {StepType::replace, "replace"},
        {StepType::insert, "insert"},
        {StepType::remove, "remove"},
        {StepType::number, "number"},
        {StepType::date, "date"},
        {StepType::pattern, "pattern"},
        {StepType::changeCase, "changeCase"},
        {StepType::clean, "clean"},
        {StepType::fileExtension, "fileExtension"},
    }};
};

}  // namespace NameMill

#pragma once

#include "NameMill/RawValues.h"

namespace NameMill {

// Why a new name cannot be used. The engine's checks never give `exists`; the caller adds it for
// targets that are taken on disk. Texts belong to the application.
enum class NameProblem { empty, invalidCharacters, tooLong, duplicate, exists };

template <>
struct RawValues<NameProblem> {
    static constexpr std::array<std::pair<NameProblem, std::string_view>, 5> table{
        {{NameProblem::empty, "empty"},
         {NameProblem::invalidCharacters, "invalidCharacters"},
         {NameProblem::tooLong, "tooLong"},
         {NameProblem::duplicate, "duplicate"},
         {NameProblem::exists, "exists"}}};
};

}  // namespace NameMill

#pragma once

#include "NameMill/JsonCoding.h"
#include "NameMill/RenameStep.h"

namespace NameMill {

// A stored step: all 32 fields by name. Reading fails only when the value is not an object or
// "type" is missing or unknown; every other unreadable key keeps the new-step default.
template <>
struct JsonCoding<RenameStep> {
    static nlohmann::json encode(const RenameStep& step);
    static std::optional<RenameStep> decode(const nlohmann::json& value);
};

}  // namespace NameMill

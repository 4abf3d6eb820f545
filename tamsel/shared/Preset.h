#pragma once

#include <string>
#include <vector>

#include "NameMill/JsonCoding.h"
#include "NameMill/RenameStep.h"
#include "NameMill/Uuid.h"

// A saved step list under a name (trimmed, never empty).
struct Preset {
    NameMill::Uuid id;
    std::string name;
    std::vector<NameMill::RenameStep> steps;

    bool operator==(const Preset&) const = default;
};

// {"id", "name", "steps"}, all required; one unreadable step spoils the whole preset.
template <>
struct NameMill::JsonCoding<Preset> {
    static nlohmann::json encode(const Preset& preset);
    static std::optional<Preset> decode(const nlohmann::json& value);
};

/*
 * Converts a preset to and from JSON, leaving each step to the coding of RenameStep. Decoding
 * checks the presence and type of all three fields first and gives up at the first failure, so a
 * half-filled preset is never returned.
 */
#include "shared/Preset.h"

#include "NameMill/StepCoding.h"

using NameMill::JsonCoding;
using NameMill::RenameStep;

nlohmann::json JsonCoding<Preset>::encode(const Preset& preset) {
    auto steps = nlohmann::json::array();
    for (const auto& step : preset.steps) steps.push_back(JsonCoding<RenameStep>::encode(step));
    return {{"id", preset.id.toString()}, {"name", preset.name}, {"steps", std::move(steps)}};
}

std::optional<Preset> JsonCoding<Preset>::decode(const nlohmann::json& value) {
    if (!value.is_object()) return std::nullopt;
    const auto id = value.find("id");
    const auto name = value.find("name");
    const auto steps = value.find("steps");
    if (id == value.end() || !id->is_string() || name == value.end() || !name->is_string() || steps == value.end() ||
        !steps->is_array())
        return std::nullopt;
    // The checks above must come first: get_ref and get throw when the JSON value has another
    // type.
    const auto uuid = NameMill::Uuid::parse(id->get_ref<const std::string&>());
    if (!uuid) return std::nullopt;
    Preset preset{*uuid, name->get<std::string>(), {}};
    for (const auto& element : *steps) {
        auto step = JsonCoding<RenameStep>::decode(element);
        if (!step) return std::nullopt;
        preset.steps.push_back(std::move(*step));
    }
    return preset;
}

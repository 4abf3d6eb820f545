#pragma once

#include <filesystem>
#include <optional>

#include <nlohmann/json_fwd.hpp>

namespace NameMill {

// One move that was actually performed. Encoded as {"from": path, "to": path}.
struct RenameRecord {
    std::filesystem::path from;
    std::filesystem::path to;

    bool operator==(const RenameRecord&) const = default;
};

nlohmann::json toJson(const RenameRecord& record);
// None unless the value is an object with string members "from" and "to" holding absolute paths.
std::optional<RenameRecord> recordFromJson(const nlohmann::json& value);

}  // namespace NameMill

#pragma once

#include <optional>

#include <nlohmann/json.hpp>

namespace NameMill {

// How a value type is written to and tolerantly read from JSON. Specialised per stored type;
// LossyDecoder reads arrays of any type that has a specialisation.
template <typename T>
struct JsonCoding;

}  // namespace NameMill

#pragma once

#include <chrono>
#include <optional>

namespace NameMill {

using Date = std::chrono::system_clock::time_point;
using OptionalDate = std::optional<Date>;

}  // namespace NameMill

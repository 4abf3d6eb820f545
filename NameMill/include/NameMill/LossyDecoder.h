#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "NameMill/JsonCoding.h"

namespace NameMill::LossyDecoder {

template <typename T>
struct Result {
    std::vector<T> items;
    std::size_t skipped = 0;
};

// Reads a JSON array, keeping the elements that decode and counting the others.
// None when the bytes are not JSON or not an array.
template <typename T>
std::optional<Result<T>> decode(std::string_view bytes) {
    const auto document = nlohmann::json::parse(bytes, nullptr, /*allow_exceptions=*/false);
    if (!document.is_array()) return std::nullopt;
    Result<T> result;
    for (const auto& element : document) {
        if (auto value = JsonCoding<T>::decode(element))
            result.items.push_back(std::move(*value));
        else
            ++result.skipped;
    }
    return result;
}

// A plain JSON array of the encoded elements, no indentation.
template <typename T>
std::string encode(const std::vector<T>& values) {
    auto array = nlohmann::json::array();
    for (const auto& value : values) array.push_back(JsonCoding<T>::encode(value));
    return array.dump();
}

}  // namespace NameMill::LossyDecoder

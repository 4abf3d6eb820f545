#pragma once

#include <filesystem>
#include <optional>
#include <string>

// One dropped element, as the views receive it: a local file location, or plain text such as the
// "item:" and "step:" payloads of dragged rows and step cards.
struct ListDrop {
    std::optional<std::filesystem::path> url;  // absolute local path
    std::optional<std::string> text;

    bool operator==(const ListDrop&) const = default;
};

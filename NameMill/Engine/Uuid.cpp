#include "NameMill/Uuid.h"

#include <uuid/uuid.h>

#include <cstring>

namespace NameMill {

Uuid Uuid::random() {
    uuid_t raw;
    uuid_generate_random(raw);
    Uuid id;
    std::memcpy(id.bytes_.data(), raw, sizeof raw);
    return id;
}

std::optional<Uuid> Uuid::parse(std::string_view text) {
    if (text.size() != 36) return std::nullopt;
    const std::string terminated(text);
    uuid_t raw;
    if (uuid_parse(terminated.c_str(), raw) != 0) return std::nullopt;
    Uuid id;
    std::memcpy(id.bytes_.data(), raw, sizeof raw);
    return id;
}

std::string Uuid::toString() const {
    uuid_t raw;
    std::memcpy(raw, bytes_.data(), sizeof raw);
    char text[37];
    uuid_unparse_upper(raw, text);
    return text;
}

}  // namespace NameMill

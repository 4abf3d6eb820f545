#include "NameMill/Uuid.h"

#include <sys/random.h>
#include <uuid/uuid.h>

#include <cstring>

namespace NameMill {

namespace {

// Adding a folder of 100,000 files makes 100,000 ids: one getrandom call per 256 of them instead of
// one per id keeps that from costing more than reading the files' metadata.
class RandomPool {
public:
    bool take(std::uint8_t* out, std::size_t count) {
        if (used_ + count > buffer_.size() && !refill()) return false;
        std::memcpy(out, buffer_.data() + used_, count);
        used_ += count;
        return true;
    }

private:
    bool refill() {
        std::size_t filled = 0;
        while (filled < buffer_.size()) {
            const ssize_t got = getrandom(buffer_.data() + filled, buffer_.size() - filled, 0);
            if (got <= 0) return false;
            filled += static_cast<std::size_t>(got);
        }
        used_ = 0;
        return true;
    }

    std::array<std::uint8_t, 4096> buffer_{};
    std::size_t used_ = 4096;
};

}  // namespace

Uuid Uuid::random() {
    thread_local RandomPool pool;
    Uuid id;
    if (!pool.take(id.bytes_.data(), id.bytes_.size())) {
        uuid_t raw;
        uuid_generate_random(raw);
        std::memcpy(id.bytes_.data(), raw, sizeof raw);
        return id;
    }
    id.bytes_[6] = static_cast<std::uint8_t>((id.bytes_[6] & 0x0F) | 0x40);  // version 4
    id.bytes_[8] = static_cast<std::uint8_t>((id.bytes_[8] & 0x3F) | 0x80);  // RFC 4122 variant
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

/*
 * Makes random version 4 UUIDs and converts UUIDs to and from text with libuuid. Random bytes come
 * from a RandomPool, one per thread for the system source, so no lock is needed. When the pool's
 * source fails, libuuid generates the bytes instead.
 */
#include "NameMill/Uuid.h"

#include <sys/random.h>
#include <uuid/uuid.h>

#include <array>
#include <cstring>
#include <utility>

namespace NameMill {

namespace {

// Adding a folder of 100,000 files makes 100,000 ids: one getrandom call per 256 of them instead of
// one per id keeps that from costing more than reading the files' metadata.
class RandomPool {
public:
    explicit RandomPool(Uuid::RandomSource source) : source_(std::move(source)) {}

    // `count` must not exceed the buffer's 4096 bytes. At 16 bytes an id, the take at used_ = 4080
    // is the last that fits; the next one refills, dropping any rest too short for it.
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
            const long got = source_(buffer_.data() + filled, buffer_.size() - filled);
            if (got <= 0) return false;
            // A source may deliver less than asked, so the loop goes on until the buffer is full.
            // used_ is reset only then, so that a failed refill is tried again by the next take.
            filled += static_cast<std::size_t>(got);
        }
        used_ = 0;
        return true;
    }

    Uuid::RandomSource source_;
    std::array<std::uint8_t, 4096> buffer_{};
    // Starts as used up, so the first take() fills the buffer.
    std::size_t used_ = 4096;
};

long systemRandom(std::uint8_t* buffer, std::size_t length) {
    return getrandom(buffer, length, 0);
}

Uuid fromPool(RandomPool& pool) {
    std::array<std::uint8_t, 16> bytes;
    if (!pool.take(bytes.data(), bytes.size())) {
        uuid_t raw;
        uuid_generate_random(raw);
        std::memcpy(bytes.data(), raw, sizeof raw);
    }
    // Both sources pass through here. The upper bits are overwritten and the rest stays random: AB
    // becomes 4B in byte 6, FF becomes BF in byte 8.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return Uuid(bytes);
}

}  // namespace

Uuid Uuid::random() {
    thread_local RandomPool pool(systemRandom);
    return fromPool(pool);
}

// The pool lives for this one id, yet still asks `source` for a full 4096 bytes.
Uuid Uuid::random(const RandomSource& source) {
    RandomPool pool(source);
    return fromPool(pool);
}

std::optional<Uuid> Uuid::parse(std::string_view text) {
    if (text.size() != 36) return std::nullopt;
    // uuid_parse() needs a terminated string, which a view does not promise.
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
    // 36 characters and the terminator.
    char text[37];
    uuid_unparse_upper(raw, text);
    return text;
}

}  // namespace NameMill

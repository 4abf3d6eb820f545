#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace NameMill {

// A 128-bit identifier over libuuid. Text form: upper case, 36 characters, 8-4-4-4-12.
class Uuid {
public:
    // The nil UUID; use Uuid::random() for a fresh identity.
    Uuid() = default;
    explicit Uuid(const std::array<std::uint8_t, 16>& bytes) : bytes_(bytes) {}
    static Uuid random();
    // Reads up to `length` random bytes as getrandom() does: how many it read, or -1 on failure.
    // Tests inject sources that fail.
    using RandomSource = std::function<long(std::uint8_t* buffer, std::size_t length)>;
    // A fresh identity from `source`, or from libuuid's own generator where the source fails.
    static Uuid random(const RandomSource& source);
    // Accepts the 36-character form in either letter case; anything else gives none.
    static std::optional<Uuid> parse(std::string_view text);

    std::string toString() const;
    const std::array<std::uint8_t, 16>& bytes() const { return bytes_; }

    auto operator<=>(const Uuid&) const = default;
    bool operator==(const Uuid&) const = default;

private:
    std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace NameMill

template <>
struct std::hash<NameMill::Uuid> {
    std::size_t operator()(const NameMill::Uuid& id) const noexcept {
        std::size_t h = 0;
        for (auto b : id.bytes()) h = h * 131 + b;
        return h;
    }
};

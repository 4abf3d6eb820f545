#pragma once

#include <chrono>
#include <optional>

namespace NameMill {

// Microseconds since 1970 in UTC: covers every date a file system or EXIF can hold (years 1 to
// 9999 and far beyond), which 64-bit nanoseconds do not (they end in 1677 and 2262).
using Date = std::chrono::sys_time<std::chrono::microseconds>;

// A date or none, in the space of the date alone: every item of a list holds three, and at a
// million items std::optional's flag and padding would add 24 MB to each copy of the list. The
// earliest representable moment, some 292,000 years before 1970, stands for none; no file system
// or EXIF block can name it. Used as std::optional<Date> is.
class OptionalDate {
public:
    constexpr OptionalDate() noexcept = default;
    constexpr OptionalDate(std::nullopt_t) noexcept {}           // NOLINT(google-explicit-constructor)
    constexpr OptionalDate(Date date) noexcept : date_(date) {}  // NOLINT(google-explicit-constructor)

    constexpr bool has_value() const noexcept { return date_ != none(); }
    constexpr explicit operator bool() const noexcept { return has_value(); }
    constexpr const Date& operator*() const noexcept { return date_; }
    constexpr const Date* operator->() const noexcept { return &date_; }
    constexpr Date value_or(Date other) const noexcept { return has_value() ? date_ : other; }
    constexpr void reset() noexcept { date_ = none(); }

    friend constexpr bool operator==(const OptionalDate&, const OptionalDate&) = default;

private:
    static constexpr Date none() noexcept { return Date::min(); }

    Date date_ = none();
};
static_assert(sizeof(OptionalDate) == sizeof(Date));

}  // namespace NameMill

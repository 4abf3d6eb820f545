#include "Numbering.h"

#include <algorithm>
#include <cstdio>

#include "NameMill/RenameEngine.h"

namespace NameMill {

std::int64_t numberAt(std::int64_t position, const RenameStep& step) {
    // Stored values beyond the editors' ranges may overflow: the result then wraps around (two's complement).
    std::int64_t product = 0, number = 0;
    __builtin_mul_overflow(position, step.increment, &product);
    __builtin_add_overflow(product, step.start, &number);
    return number;
}

std::string placed(std::string_view stem, std::string_view value, const RenameStep& step) {
    switch (step.place) {
        case Place::prefix:
            return std::string(value).append(step.separator).append(stem);
        case Place::suffix:
            return std::string(stem).append(step.separator).append(value);
        case Place::replaceName:
            return std::string(value);
    }
    __builtin_unreachable();
}

std::string RenameEngine::padded(std::int64_t number, std::int64_t digits) {
    const int width = static_cast<int>(std::clamp<std::int64_t>(digits, 1, 12));
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%0*lld", width, static_cast<long long>(number));
    return std::string(text, static_cast<std::size_t>(std::max(length, 0)));
}

}  // namespace NameMill

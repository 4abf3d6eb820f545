#include "Numbering.h"

#include <algorithm>
#include <iterator>

#include "NameMill/RenameEngine.h"

namespace NameMill {

std::int64_t numberAt(std::int64_t position, const RenameStep& step) {
    // Stored values beyond the editors' ranges may overflow: the result then wraps around (two's complement).
    std::int64_t product = 0, number = 0;
    __builtin_mul_overflow(position, step.increment, &product);
    __builtin_add_overflow(product, step.start, &number);
    return number;
}

void appendPadded(std::int64_t number, std::int64_t digits, std::string& out) {
    const auto width = static_cast<std::size_t>(std::clamp<std::int64_t>(digits, 1, 12));
    // Written backwards from the end of a buffer that fits the widest case: 12 digits, or a sign
    // and 19 digits. The magnitude is unsigned so that the most negative number has one too.
    char text[24];
    char* begin = std::end(text);
    std::uint64_t magnitude = number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    do {
        *--begin = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    // As printf does, the sign counts toward the width.
    const std::size_t signWidth = number < 0 ? 1 : 0;
    while (static_cast<std::size_t>(std::end(text) - begin) + signWidth < width) *--begin = '0';
    if (number < 0) *--begin = '-';
    out.append(begin, static_cast<std::size_t>(std::end(text) - begin));
}

void placed(std::string_view stem, std::string_view value, const RenameStep& step, std::string& out) {
    out.reserve(stem.size() + step.separator.size() + value.size());
    switch (step.place) {
        case Place::prefix:
            out.assign(value).append(step.separator).append(stem);
            return;
        case Place::suffix:
            out.assign(stem).append(step.separator).append(value);
            return;
        case Place::replaceName:
            out.assign(value);
            return;
    }
}

std::string RenameEngine::padded(std::int64_t number, std::int64_t digits) {
    std::string text;
    appendPadded(number, digits, text);
    return text;
}

}  // namespace NameMill

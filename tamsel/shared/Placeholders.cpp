/*
 * Copies a template text and puts numbered values in while scanning it once.
 */
#include "shared/Placeholders.h"

std::string filled(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool placeholder = text[at] == '%' && at + 1 < text.size() && text[at + 1] >= '1' && text[at + 1] <= '9';
        // With two values, "%3" gives index 2, which is not below values.size(), so its '%' is
        // copied like ordinary text.
        const auto index = placeholder ? static_cast<std::size_t>(text[at + 1] - '1') : values.size();
        if (index < values.size()) {
            result += values.begin()[index];
            ++at;
        } else {
            result += text[at];
        }
    }
    return result;
}

/*
 * Turns the stored "presets" data into a list: data that cannot be decoded gives an empty list and
 * one warning, partly readable data gives the readable presets and a count of the rest.
 */
#include "SavedPresets.h"

#include <ostream>

#include "CliText.h"
#include "NameMill/LossyDecoder.h"

using CliText::say;

std::vector<Preset> savedPresets(const NameMill::PreferencesStore& settings, std::ostream& err) {
    const auto data = settings.data("presets");
    // Absent data is not an error, so nothing is printed; stepsOfPreset then simply finds no
    // match.
    if (!data) return {};
    auto decoded = NameMill::LossyDecoder::decode<Preset>(*data);
    if (!decoded) {
        err << "tamsel-cli: "
            << say("the saved presets cannot be read", "die gesicherten Vorlagen lassen sich nicht lesen") << '\n';
        return {};
    }
    if (decoded->skipped > 0)
        err << "tamsel-cli: "
            << say("%1 saved presets cannot be read and are left out",
                   "%1 gesicherte Vorlagen lassen sich nicht lesen und fehlen", std::to_string(decoded->skipped))
            << '\n';
    return std::move(decoded->items);
}

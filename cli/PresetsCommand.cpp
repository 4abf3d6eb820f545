/*
 * Lists the saved presets on the output stream, either as a JSON array or as one line each with
 * the name and the number of steps. runPresets() loads them once and hands them to one of the two
 * formatters.
 */
#include <ostream>

#include "CliText.h"
#include "Commands.h"
#include "ExitCode.h"
#include "OutputText.h"
#include "SavedPresets.h"

using CliText::say;

namespace {

// The stored form, one preset per line: an element can be saved and passed to --steps.
std::string presetsJson(const std::vector<Preset>& presets) {
    std::string out = "[";
    for (std::size_t i = 0; i < presets.size(); ++i) {
        // The separator goes before each element, so no comma follows the last one; without
        // presets the result is just [] and a line break.
        out += i == 0 ? "\n" : ",\n";
        out += NameMill::JsonCoding<Preset>::encode(presets[i]).dump();
    }
    return out + (presets.empty() ? "]\n" : "\n]\n");
}

std::string presetsText(const std::vector<Preset>& presets) {
    if (presets.empty()) return say("No presets yet", "Noch keine Vorlagen") + '\n';
    std::string out;
    for (const auto& preset : presets) {
        // Escaped, so that a name containing a line break still takes one line.
        OutputText::appendShown(out, preset.name);
        const auto count = preset.steps.size();
        out += "  (" +
               (count == 1 ? say("1 step", "1 Schritt") : say("%1 steps", "%1 Schritte", std::to_string(count))) +
               ")\n";
    }
    return out;
}

}  // namespace

int runPresets(const Arguments& arguments, CliContext& context) {
    const auto presets = savedPresets(context.settings(), context.err);
    context.out << (arguments.json ? presetsJson(presets) : presetsText(presets));
    return ExitCode::done;
}

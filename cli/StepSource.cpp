/*
 * Picks the rename steps for one run from a single source, in fixed order: a steps file wins over
 * a preset name, and that over the remembered steps. The two explicit sources throw UsageError
 * when they give no step, while the remembered steps fall back silently to one new replace step.
 * That is why a returned list has at least one entry.
 */
#include "StepSource.h"

#include <ostream>
#include <system_error>

#include "CliText.h"
#include "FileContent.h"
#include "NameMill/LossyDecoder.h"
#include "NameMill/RenameEngine.h"
#include "NameMill/StepCoding.h"
#include "SavedPresets.h"
#include "UsageError.h"

using CliText::inQuotes;
using CliText::say;
using NameMill::RenameStep;

namespace {

std::vector<RenameStep> stepsFromFile(const std::string& file, CliContext& context) {
    const bool fromStdin = file == "-";
    const std::string shown = fromStdin ? say("standard input", "Standardeingabe") : inQuotes(file);
    std::string content;
    if (fromStdin) {
        content = readStreamContent(context.in);
    } else {
        try {
            content = readFileContent(file);
        } catch (const std::system_error& error) {
            throw UsageError(say("cannot read the steps file %1: %2", "die Schrittdatei %1 lässt sich nicht lesen: %2",
                                 inQuotes(file), error.code().message()));
        }
    }
    // With exceptions off, a syntax error gives a discarded value. That is not an object, so
    // broken JSON moves on to the list decoder and is reported there if the decoder refuses it.
    const auto document = nlohmann::json::parse(content, nullptr, /*allow_exceptions=*/false);
    if (document.is_object()) {
        auto preset = NameMill::JsonCoding<Preset>::decode(document);
        if (!preset)
            throw UsageError(say("%1 holds a preset that cannot be read", "%1 enthält eine unlesbare Vorlage", shown));
        if (preset->steps.empty())
            throw UsageError(say("%1 holds a preset without steps", "%1 enthält eine Vorlage ohne Schritte", shown));
        return std::move(preset->steps);
    }
    auto decoded = NameMill::LossyDecoder::decode<RenameStep>(content);
    if (!decoded)
        throw UsageError(say("%1 is neither a JSON list of steps nor a preset",
                             "%1 ist weder eine JSON-Liste von Schritten noch eine Vorlage", shown));
    // Checked before the skipped count: of 5 entries with 2 unreadable, 3 steps come back with a
    // warning about 2; with all 5 unreadable this error appears alone.
    if (decoded->items.empty())
        throw UsageError(say("%1 contains no readable step", "%1 enthält keinen lesbaren Schritt", shown));
    if (decoded->skipped > 0)
        context.err << "tamsel-cli: "
                    << say("%1 steps in %2 cannot be read and are left out",
                           "%1 Schritte in %2 lassen sich nicht lesen und fehlen", std::to_string(decoded->skipped),
                           shown)
                    << '\n';
    return std::move(decoded->items);
}

// The first preset that sameName accepts decides. If it has no steps the search ends with an
// error, even when a later preset would match too.
std::vector<RenameStep> stepsOfPreset(const std::string& name, CliContext& context) {
    for (auto& preset : savedPresets(context.settings(), context.err)) {
        if (!NameMill::RenameEngine::sameName(preset.name, name)) continue;
        if (preset.steps.empty())
            throw UsageError(say("the preset %1 has no steps", "die Vorlage %1 hat keine Schritte", inQuotes(name)));
        return std::move(preset.steps);
    }
    throw UsageError(say("there is no saved preset named %1 (tamsel-cli presets lists them)",
                         "es gibt keine gesicherte Vorlage namens %1 (tamsel-cli presets zeigt sie)", inQuotes(name)));
}

// The window's start-up rule, without its write-back.
std::vector<RenameStep> rememberedSteps(const NameMill::PreferencesStore& settings) {
    if (const auto data = settings.data("steps")) {
        auto decoded = NameMill::LossyDecoder::decode<RenameStep>(*data);
        // Missing, undecodable and empty data all reach the fallback below. Skipped entries are
        // dropped without a warning here, unlike in stepsFromFile.
        if (decoded && !decoded->items.empty()) return std::move(decoded->items);
    }
    return {RenameStep(NameMill::StepType::replace)};
}

}  // namespace

std::vector<RenameStep> loadSteps(const Arguments& arguments, CliContext& context) {
    if (arguments.stepsFile) return stepsFromFile(*arguments.stepsFile, context);
    if (arguments.presetName) return stepsOfPreset(*arguments.presetName, context);
    return rememberedSteps(context.settings());
}

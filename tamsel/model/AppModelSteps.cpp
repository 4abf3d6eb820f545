// Steps, presets and what the model remembers between launches.
#include <algorithm>

#include "NameMill/LossyDecoder.h"
#include "NameMill/NaturalOrder.h"
#include "NameMill/RenameEngine.h"
#include "NameMill/StepCoding.h"
#include "model/AppModel.h"
#include "shared/ModelTexts.h"

using NameMill::RenameStep;
using NameMill::Uuid;

namespace {

const std::string stepsKey = "steps";
const std::string presetsKey = "presets";
const std::string presetsBackupKey = "presets-unreadable";

// Spaces of any width and tabs; line breaks are part of the name.
bool isTrimmedSpace(QChar c) {
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

QString trimmedName(const QString& name) {
    qsizetype begin = 0;
    qsizetype end = name.size();
    while (begin < end && isTrimmedSpace(name[begin])) ++begin;
    while (end > begin && isTrimmedSpace(name[end - 1])) --end;
    // For "  a b " the loops stop at begin 2 and end 5, giving "a b". A name of nothing but spaces
    // makes them meet and comes out empty, which savePreset turns away.
    return name.mid(begin, end - begin);
}

// Writes the encoded list; a list that cannot be encoded leaves the stored value as it was.
template <typename T>
void storeList(NameMill::PreferencesStore& defaults, const std::string& key, const std::vector<T>& values) {
    // Only JSON errors are swallowed; whatever else encode or setData throws reaches the caller.
    try {
        defaults.setData(key, NameMill::LossyDecoder::encode(values));
    } catch (const nlohmann::json::exception&) {
    }
}

}  // namespace

void AppModel::addStep(NameMill::StepType type) {
    RenameStep step(type);
    if (type == NameMill::StepType::pattern) step.pattern = ModelTexts::newPatternStepPattern();
    auto steps = steps_;
    steps.push_back(std::move(step));
    setSteps(std::move(steps));
}

void AppModel::removeStep(const Uuid& id) {
    auto steps = steps_;
    std::erase_if(steps, [&](const RenameStep& step) { return step.id == id; });
    setSteps(std::move(steps));
}

// Exchanges the step with the one `by` places away; those in between stay put. With three steps,
// moving the last by 1 gives j = 3, outside the list, so nothing changes. An unknown id is ignored
// too.
void AppModel::moveStep(const Uuid& id, int by) {
    const auto found = std::ranges::find(steps_, id, &RenameStep::id);
    if (found == steps_.end()) return;
    const auto i = found - steps_.begin();
    const auto j = i + by;
    if (j < 0 || j >= static_cast<std::ptrdiff_t>(steps_.size())) return;
    auto steps = steps_;
    std::swap(steps[static_cast<std::size_t>(i)], steps[static_cast<std::size_t>(j)]);
    setSteps(std::move(steps));
}

// Presets whose name sameName treats as equal are removed first, so the new one takes their place,
// under a fresh id.
void AppModel::savePreset(const QString& name) {
    const std::string trimmed = trimmedName(name).toStdString();
    if (trimmed.empty()) return;

    auto presets = presets_;
    std::erase_if(presets,
                  [&](const Preset& preset) { return NameMill::RenameEngine::sameName(preset.name, trimmed); });
    setPresets(presets);

    presets.push_back({Uuid::random(), trimmed, steps_});
    setPresets(presets);

    const NameMill::NaturalOrder order;
    // Stable, so presets whose names the order treats as equal keep their sequence.
    std::ranges::stable_sort(presets, [&](const Preset& a, const Preset& b) { return order(a.name, b.name); });
    setPresets(std::move(presets));
}

void AppModel::apply(const Preset& preset) {
    auto steps = preset.steps;
    // The copies get ids of their own, since removeStep and moveStep address steps by id; the
    // preset's steps keep theirs.
    for (auto& step : steps) step.id = Uuid::random();
    setSteps(std::move(steps));
}

void AppModel::deletePreset(const Preset& preset) {
    auto presets = presets_;
    std::erase_if(presets, [&](const Preset& candidate) { return candidate.id == preset.id; });
    setPresets(std::move(presets));
}

void AppModel::saveSteps() {
    storeList(defaults_, stepsKey, steps_);
    // Has to follow the write, because it reads the error the store holds afterwards.
    tellIfNotSaved();
}

void AppModel::savePresets() {
    storeList(defaults_, presetsKey, presets_);
    tellIfNotSaved();
}

// The flag covers steps and presets together: once the alert has been shown, further failed writes
// stay silent while it is set, so editing does not raise it again and again.
void AppModel::tellIfNotSaved() {
    if (toldNotSaved_) return;
    const auto error = defaults_.lastWriteError();
    if (!error) return;
    toldNotSaved_ = true;
    setErrorMessage(QString::fromStdString(ModelTexts::settingsNotSaved() + *error));
}

void AppModel::loadSteps() {
    std::vector<RenameStep> steps;
    if (const auto data = defaults_.data(stepsKey))
        if (auto decoded = NameMill::LossyDecoder::decode<RenameStep>(*data)) steps = std::move(decoded->items);
    // Reached with no stored value, an undecodable one or an empty list: in each case the model
    // starts with one replace step.
    if (steps.empty()) steps.emplace_back(NameMill::StepType::replace);
    setSteps(std::move(steps));
}

// Without a stored value the presets stay as they are; a value that cannot be decoded at all
// leaves an empty list.
void AppModel::loadPresets() {
    const auto data = defaults_.data(presetsKey);
    if (!data) return;
    auto decoded = NameMill::LossyDecoder::decode<Preset>(*data);
    // The damaged value is kept once, verbatim, before the cleaned list replaces it; a backup
    // already made is never overwritten.
    if ((!decoded || decoded->skipped > 0) && !defaults_.data(presetsBackupKey))
        defaults_.setData(presetsBackupKey, *data);
    setPresets(decoded ? std::move(decoded->items) : std::vector<Preset>{});
}

#pragma once

#include <iosfwd>
#include <vector>

#include "NameMill/PreferencesStore.h"
#include "shared/Preset.h"

// The presets saved by the window ("presets"), read the window's tolerant way. Presets that cannot
// be read are left out with a warning on `err`; nothing is ever written back.
std::vector<Preset> savedPresets(const NameMill::PreferencesStore& settings, std::ostream& err);

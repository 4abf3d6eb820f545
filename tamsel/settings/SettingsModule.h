#pragma once

#include "NameMill/PreferencesStore.h"

// The window's settings store in a module of its own, for the command line: Qt Core and the
// libraries it brings along cost every start more than a preview of thousands of names, and most
// commands never read the settings. The module is loaded by name when a command first needs them.
namespace SettingsModule {

// The user's settings, opened for reading only; owned by the caller.
using OpenReadOnly = NameMill::PreferencesStore* (*)();
inline constexpr const char* openReadOnlyName = "tamselSettingsOpenReadOnly";

}  // namespace SettingsModule

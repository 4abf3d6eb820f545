#pragma once

#include <memory>

#include "NameMill/PreferencesStore.h"

// The application's settings, read through the settings module, which is loaded on this first
// call. Throws a UsageError naming the reason when the module cannot be loaded.
std::unique_ptr<NameMill::PreferencesStore> openUserSettings();

/*
 * Exports the function that opens the settings read-only, unmangled so that it can be looked up by
 * name.
 */
#include "settings/SettingsModule.h"

#include "model/SettingsStore.h"

extern "C" __attribute__((visibility("default"))) NameMill::PreferencesStore* tamselSettingsOpenReadOnly() {
    return new SettingsStore(SettingsStore::Use::readOnly);
}

#include "UserSettings.h"

#include <dlfcn.h>

#include <string>

#include "CliText.h"
#include "UsageError.h"
#include "settings/SettingsModule.h"

using CliText::say;

namespace {

[[noreturn]] void cannotRead(const std::string& reason) {
    throw UsageError(say("the application's settings cannot be read: %1",
                         "die Einstellungen des Programms lassen sich nicht lesen: %1", reason));
}

}  // namespace

std::unique_ptr<NameMill::PreferencesStore> openUserSettings() {
    // Found by the program's run path, beside the installed programs' private libraries or in the
    // build tree; never unloaded, as the store's code lives in it.
    void* module = ::dlopen(TAMSEL_SETTINGS_MODULE, RTLD_NOW | RTLD_LOCAL);
    if (!module) cannotRead(::dlerror());
    const auto open = reinterpret_cast<SettingsModule::OpenReadOnly>(::dlsym(module, SettingsModule::openReadOnlyName));
    if (!open) cannotRead(::dlerror());
    return std::unique_ptr<NameMill::PreferencesStore>(open());
}

#pragma once

#include <string>

#include "NameMill/PreferencesStore.h"

namespace NameMill {

// A notice that shows until the user has seen it once, remembered under `key` in `defaults`.
class OneTimeNotice {
public:
    OneTimeNotice(std::string key, PreferencesStore& defaults) : key_(std::move(key)), defaults_(&defaults) {}

    const std::string& key() const { return key_; }
    // True unless the store holds a true Boolean under the key.
    bool isPending() const;
    void markSeen();

private:
    std::string key_;
    PreferencesStore* defaults_;
};

}  // namespace NameMill

#pragma once

#include <QString>
#include <memory>

#include "NameMill/PreferencesStore.h"

class QSettings;

// The preferences store over QSettings (organisation and application "tamsel"). Tests pass a file
// of their own so they never touch the user's settings. A Boolean of the wrong type reads as
// absent; data of the wrong type reads as its text, so that it can be backed up before it is
// replaced. A file that cannot be parsed is copied once to "<file>.unreadable" before any write.
class SettingsStore : public NameMill::PreferencesStore {
public:
    // The user's store.
    SettingsStore();
    // A store in the given INI file.
    explicit SettingsStore(const QString& iniFile);
    ~SettingsStore() override;

    std::optional<bool> boolValue(const std::string& key) const override;
    void setBool(const std::string& key, bool value) override;
    std::optional<std::string> data(const std::string& key) const override;
    void setData(const std::string& key, const std::string& bytes) override;

private:
    std::unique_ptr<QSettings> settings_;
};

#pragma once

#include <QString>
#include <memory>

#include "NameMill/PreferencesStore.h"

class QSettings;

// The preferences store over QSettings (organisation and application "tamsel"). Tests pass a file
// of their own so they never touch the user's settings. A Boolean of the wrong type reads as
// absent; data of the wrong type reads as its text, so that it can be backed up before it is
// replaced. A file that cannot be parsed is copied once to "<file>.unreadable" before any write;
// a store opened only for reading (the command line's) leaves the file and its folder alone.
// Every write goes to the file at once; one that fails is reported by lastWriteError().
class SettingsStore : public NameMill::PreferencesStore {
public:
    enum class Use { readWrite, readOnly };

    // The user's store.
    explicit SettingsStore(Use use = Use::readWrite);
    // A store in the given INI file.
    explicit SettingsStore(const QString& iniFile, Use use = Use::readWrite);
    ~SettingsStore() override;

    std::optional<bool> boolValue(const std::string& key) const override;
    void setBool(const std::string& key, bool value) override;
    std::optional<std::string> data(const std::string& key) const override;
    void setData(const std::string& key, const std::string& bytes) override;
    std::optional<std::string> lastWriteError() const override;

private:
    // Writes the pending change to the file and notes whether that worked.
    void write();

    std::unique_ptr<QSettings> settings_;
    std::optional<std::string> lastWriteError_;
};

#pragma once

#include <map>
#include <optional>
#include <string>

namespace NameMill {

// The per-user preferences store as the engine sees it: Boolean and data values by key.
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;
    // None when the key is absent or does not hold a Boolean.
    virtual std::optional<bool> boolValue(const std::string& key) const = 0;
    virtual void setBool(const std::string& key, bool value) = 0;
    // None when the key is absent or does not hold data.
    virtual std::optional<std::string> data(const std::string& key) const = 0;
    virtual void setData(const std::string& key, const std::string& bytes) = 0;
    // Why the last write could not be kept, when it could not (a store that never fails: none).
    virtual std::optional<std::string> lastWriteError() const { return std::nullopt; }
};

// A store that lives only in memory, for tests and tools.
class MemoryPreferencesStore : public PreferencesStore {
public:
    std::optional<bool> boolValue(const std::string& key) const override;
    void setBool(const std::string& key, bool value) override;
    std::optional<std::string> data(const std::string& key) const override;
    void setData(const std::string& key, const std::string& bytes) override;

private:
    std::map<std::string, bool> bools_;
    std::map<std::string, std::string> data_;
};

}  // namespace NameMill

/*
 * Keeps preferences in two maps, one for bools and one for bytes; each setter erases the key from
 * the other map first, so a key never holds both kinds and the last write decides which getter
 * finds it.
 */
#include "NameMill/PreferencesStore.h"

namespace NameMill {

std::optional<bool> MemoryPreferencesStore::boolValue(const std::string& key) const {
    const auto found = bools_.find(key);
    if (found == bools_.end()) return std::nullopt;
    return found->second;
}

void MemoryPreferencesStore::setBool(const std::string& key, bool value) {
    data_.erase(key);
    bools_[key] = value;
}

std::optional<std::string> MemoryPreferencesStore::data(const std::string& key) const {
    const auto found = data_.find(key);
    if (found == data_.end()) return std::nullopt;
    return found->second;
}

void MemoryPreferencesStore::setData(const std::string& key, const std::string& bytes) {
    bools_.erase(key);
    data_[key] = bytes;
}

}  // namespace NameMill

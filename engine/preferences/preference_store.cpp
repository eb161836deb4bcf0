/*
 * Keeps typed values in a map and puts one mutex around it for stores that live in memory. Setters
 * go through one private Set, and changes are reported to the derived store through OnChanged only
 * when the map really changed. The functions at the end hand out the stores the process has bound.
 */
#include "engine/preferences/preference_store.h"

namespace engine {

bool PreferenceValues::Set(std::string_view key, PreferenceValue value) {
    auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
        return true;
    }
    // Variants compare the kind first, so integer 1 over float 1.0 counts as a change. A NaN never
    // equals itself, so setting it again counts as one too.
    if (found->second == value) return false;
    found->second = std::move(value);
    return true;
}

bool PreferenceValues::Delete(std::string_view key) {
    auto found = values_.find(key);
    if (found == values_.end()) return false;
    values_.erase(found);
    return true;
}

float MemoryBackedPreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard guard(lock_);
    return values_.Get<float>(key).value_or(defaultValue);
}

std::int32_t MemoryBackedPreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    std::lock_guard guard(lock_);
    return values_.Get<std::int32_t>(key).value_or(defaultValue);
}

std::string MemoryBackedPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard guard(lock_);
    // The optional already holds a copy, so moving out of it leaves the stored text alone.
    if (std::optional<std::string> value = values_.Get<std::string>(key)) return std::move(*value);
    return std::string(defaultValue);
}

void MemoryBackedPreferenceStore::Set(std::string_view key, PreferenceValue value) {
    std::lock_guard guard(lock_);
    // OnChanged runs with lock_ held, and the mutex is not recursive: an override that calls a
    // public method of the store would deadlock.
    if (values_.Set(key, std::move(value))) OnChanged();
}

void MemoryBackedPreferenceStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void MemoryBackedPreferenceStore::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void MemoryBackedPreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool MemoryBackedPreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard guard(lock_);
    return values_.Has(key);
}

void MemoryBackedPreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard guard(lock_);
    if (values_.Delete(key)) OnChanged();
}

PreferenceValues MemoryBackedPreferenceStore::Values() const {
    std::lock_guard guard(lock_);
    return values_;
}

std::shared_ptr<PreferenceStore> CurrentPreferenceStore() {
    return PreferenceStoreBinding::Require("No preference store is bound");
}

std::shared_ptr<SecureStore> CurrentSecureStore() {
    return SecureStoreBinding::Require("No secure store is bound");
}

}  // namespace engine

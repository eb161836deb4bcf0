#pragma once
// The device's key-value stores: the preference store (settings and
// seen-markers) and the secure store (the saved refresh token).
//
// A preference key holds one float, 32-bit integer or text; setting another
// kind replaces it, and reading it as a kind it does not hold gives the
// caller's default. Wider values (dates as tick counts, 64-bit numbers) are
// stored as decimal text by the layer above: the store does not guess.
//
// The application binds the process's current stores; tests bind fakes.
// Implementations are safe to use from any thread.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "common/singleton/binding.h"

namespace engine {

using PreferenceValue = std::variant<float, std::int32_t, std::string>;

// The typed values of a store.
class PreferenceValues {
public:
    using Map = std::map<std::string, PreferenceValue, std::less<>>;

    template <class T>
    std::optional<T> Get(std::string_view key) const {
        auto found = values_.find(key);
        if (found == values_.end()) return std::nullopt;
        if (const T* value = std::get_if<T>(&found->second)) return *value;
        return std::nullopt;
    }
    // Answers whether anything changed.
    bool Set(std::string_view key, PreferenceValue value);
    bool Delete(std::string_view key);
    bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }
    bool Empty() const noexcept { return values_.empty(); }
    const Map& All() const noexcept { return values_; }

    friend bool operator==(const PreferenceValues&, const PreferenceValues&) = default;

private:
    Map values_;
};

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual float GetFloat(std::string_view key, float defaultValue = 0.0F) const = 0;
    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // Writes what changed to the device now.
    virtual void Save() = 0;
};

// A preference store over PreferenceValues under a lock; a derived store
// decides what a change and a save do.
class MemoryBackedPreferenceStore : public PreferenceStore {
public:
    float GetFloat(std::string_view key, float defaultValue = 0.0F) const override;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetFloat(std::string_view key, float value) override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;

    PreferenceValues Values() const;

protected:
    explicit MemoryBackedPreferenceStore(PreferenceValues values = {}) : values_(std::move(values)) {}
    // Under the lock, after a change.
    virtual void OnChanged() {}

    mutable std::mutex lock_;
    PreferenceValues values_;

private:
    void Set(std::string_view key, PreferenceValue value);
};

class SecureStore {
public:
    virtual ~SecureStore() = default;

    virtual std::optional<std::string> Get(std::string_view key) const = 0;
    // Kept on the device before it returns.
    virtual void Set(std::string_view key, std::string_view value) = 0;
    virtual void Delete(std::string_view key) = 0;
};

using PreferenceStoreBinding = common::singleton::Binding<PreferenceStore>;
using SecureStoreBinding = common::singleton::Binding<SecureStore>;

// The bound stores; InvalidOperationError when none is bound (a wiring fault).
std::shared_ptr<PreferenceStore> CurrentPreferenceStore();
std::shared_ptr<SecureStore> CurrentSecureStore();

}  // namespace engine

#pragma once
// The parameters a caller hands to a screen or popup when it opens, reloads
// or replaces it: typed values under identifiers, and an optional ID text
// (the id of the record to show).
//
// Keys compare by identifier text alone, whatever value type an identifier
// carries. A value type is copied in and out and reads back only as exactly
// its type; a reference type is a std::shared_ptr shared with whoever added
// it, and a stored null reads back as null through any reference type.
// Adding a key twice raises a duplicate-key error and keeps the first value;
// reading a value as the wrong type raises CastError and changes nothing.
// There is no removal: a changed parameter set is a new context.
//
// Main thread only.

#include <any>
#include <concepts>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "common/containers/boxed_value.h"
#include "game/framework/core/identifiers/unique_identifier.h"
#include "platform/errors/library_errors.h"

namespace game::framework::core::identifiers {

class DataContext {
public:
    // Empty, without ID, the marker clear.
    DataContext() = default;
    // Empty, without ID, the marker as given. (Only a bool: a text is an ID.)
    template <std::same_as<bool> Locked>
    explicit DataContext(Locked locked) : locked_(locked) {}
    // Empty, with that ID, the marker clear.
    explicit DataContext(std::string id) : id_(std::move(id)) {}

    // The ID, or the empty text when there is none.
    const std::string& ID() const noexcept { return id_; }

    template <class T>
    void Add(const UniqueIdentifier<T>& valueIdentifier, std::type_identity_t<T> data) {
        std::string key = KeyOf(valueIdentifier);
        if (values_.contains(key)) throw platform::errors::MakeDuplicateKeyError(key);
        values_.emplace(std::move(key), common::containers::Box<T>(std::move(data)));
    }

    // True and the stored value when present; false and T's default when
    // absent.
    template <class T>
    bool TryGet(const UniqueIdentifier<T>& valueIdentifier, std::type_identity_t<T>& data) const {
        return TryGet(valueIdentifier, data, T{});
    }
    // As above, with `defaultValue` for an absent entry.
    template <class T>
    bool TryGet(const UniqueIdentifier<T>& valueIdentifier, std::type_identity_t<T>& data,
                std::type_identity_t<T> defaultValue) const {
        const auto found = values_.find(KeyOf(valueIdentifier));
        if (found == values_.end()) {
            data = std::move(defaultValue);
            return false;
        }
        data = common::containers::Unbox<T>(found->second);
        return true;
    }

    template <class T>
    bool Contains(const UniqueIdentifier<T>& valueIdentifier) const {
        return values_.contains(KeyOf(valueIdentifier));
    }

    // The marker set when the context is handed to a screen; no operation
    // of the context reads it.
    void MarkAsLocked() noexcept { locked_ = true; }
    bool IsLocked() const noexcept { return locked_; }

    // The ID, or the empty text.
    const std::string& ToString() const noexcept { return ID(); }

private:
    static std::string KeyOf(const UniqueIdentifier<>& identifier) {
        identifier.RefreshIdentifier();
        return identifier.ToString();
    }

    std::unordered_map<std::string, std::any> values_;
    bool locked_ = false;
    std::string id_;
};

}  // namespace game::framework::core::identifiers

#pragma once
// Values of any type held in a std::any, as the game layer's parameter bags
// and request results hold them. A value type is copied in and out and reads
// back only as exactly its own type. A reference type is a std::shared_ptr
// shared with whoever boxed it; a null one is boxed as the empty box, so it
// reads back as null through any std::shared_ptr type, and the empty box
// (also a value never set) fits no value type.

#include <any>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "common/containers/type_name.h"
#include "platform/errors/errors.h"

namespace common::containers {

template <class T>
inline constexpr bool IsSharedHandle = false;
template <class U>
inline constexpr bool IsSharedHandle<std::shared_ptr<U>> = true;

template <class T>
std::any Box(T value) {
    if constexpr (IsSharedHandle<T>) {
        if (!value) return {};
    }
    return std::any(std::move(value));
}

// Whether Unbox<T> of `box` succeeds.
template <class T>
bool FitsBox(const std::any& box) {
    if (!box.has_value()) return IsSharedHandle<T>;
    return box.type() == typeid(T);
}

// The boxed value as T; CastError when it does not fit (see the top).
template <class T>
T Unbox(const std::any& box) {
    if (!box.has_value()) {
        if constexpr (IsSharedHandle<T>) {
            return T{};
        } else {
            throw platform::errors::CastError("Unable to cast a null value to type '" +
                                              TypeShortName(typeid(T)) + "'.");
        }
    }
    if (const T* value = std::any_cast<T>(&box)) return *value;
    throw platform::errors::CastError("Unable to cast object of type '" + TypeShortName(box.type()) +
                                      "' to type '" + TypeShortName(typeid(T)) + "'.");
}

// The short name of the boxed value's type; "null" for the empty box.
inline std::string BoxedTypeShortName(const std::any& box) {
    return box.has_value() ? TypeShortName(box.type()) : std::string("null");
}

}  // namespace common::containers

#pragma once
// Member-by-member copies of described records (see common/reflection),
// driven by their type descriptions. Values are copied as they are: members
// that refer to lists, arrays or records refer to the same objects in both.
// Two members match only when their names are equal (ordinal) and their
// declared types are the very same type (no conversion; Int32 is not Int64).
// Nothing is locked: callers copy objects that nobody changes meanwhile.

#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "common/reflection/class_desc.h"

namespace common::extensions {

namespace detail {
// Every member of `desc` with a public write accessor, from src into copy;
// both are instances of desc's class (or derived from it).
void CopyPublicMembers(const reflection::ClassDesc& desc, const reflection::Described& src,
                       reflection::Described& copy);
// Every member of src's run-time class into each member of copy's run-time
// class with the same name and type that can be written (any visibility).
void ReflectMembers(const reflection::Described& src, reflection::Described& copy);
}  // namespace detail

// A new T holding the public state of src; absent for an absent src. The
// members are those of T's own description even when src is of a derived
// class: the copy is a T, so the derived class's members have no place in it.
template <reflection::DescribedClass T>
std::shared_ptr<T> ShallowCopy(const std::shared_ptr<T>& src) {
    if (!src) return nullptr;
    auto copy = std::make_shared<T>();
    detail::CopyPublicMembers(T::Desc(), *src, *copy);
    return copy;
}

// Copies the matching members of src into copy (both by their run-time
// classes); members without a counterpart are left alone. Nothing happens
// when either is absent.
template <std::derived_from<reflection::Described> S, std::derived_from<reflection::Described> TOut>
void ReflectInto(const std::shared_ptr<S>& src, const std::shared_ptr<TOut>& copy) {
    if (src && copy) detail::ReflectMembers(*src, *copy);
}

// A new TOut filled from src by the form above; absent for an absent src.
template <reflection::DescribedClass TOut, std::derived_from<reflection::Described> S>
std::shared_ptr<TOut> ReflectInto(const std::shared_ptr<S>& src) {
    if (!src) return nullptr;
    auto copy = std::make_shared<TOut>();
    detail::ReflectMembers(*src, *copy);
    return copy;
}

// An array of TOut of the list's length, element i filled from element i
// (absent for an absent element); absent for an absent list.
template <reflection::DescribedClass TOut, std::derived_from<reflection::Described> S>
reflection::Array<std::shared_ptr<TOut>> ReflectInto(const std::shared_ptr<std::vector<std::shared_ptr<S>>>& src) {
    if (!src) return nullptr;
    auto out = std::make_shared<std::vector<std::shared_ptr<TOut>>>();
    out->reserve(src->size());
    for (const auto& e : *src) out->push_back(ReflectInto<TOut>(e));
    return out;
}

// A new array whose element i is elementAssignment(element i); absent for an
// absent array. The element type is what elementAssignment returns.
template <class TIn, class F, class TOut = std::decay_t<std::invoke_result_t<F&, const TIn&>>>
reflection::Array<TOut> CopyArray(const reflection::Array<TIn>& src, F&& elementAssignment) {
    if (!src) return nullptr;
    auto out = std::make_shared<std::vector<TOut>>();
    out->reserve(src->size());
    for (const TIn& e : *src) out->push_back(elementAssignment(e));
    return out;
}

// A new array holding the same elements (for records, the same objects).
template <class T>
reflection::Array<T> CopyArrayAssignElements(const reflection::Array<T>& src) {
    return src ? std::make_shared<std::vector<T>>(*src) : nullptr;
}

// A new array whose element i is ShallowCopy of element i.
template <reflection::DescribedClass T>
reflection::Array<std::shared_ptr<T>> CopyArrayShallowCopyElements(const reflection::Array<std::shared_ptr<T>>& src) {
    return CopyArray(src, [](const std::shared_ptr<T>& e) { return ShallowCopy(e); });
}

}  // namespace common::extensions

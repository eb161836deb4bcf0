#pragma once
// What the generated message classes (tools/codegen, emitter "messages") call:
// the pair adapter, the member options of their descriptions, the writer of
// list-shaped members and the small checks their validation rules are made
// of. Rule texts are complete literals in the generated code; the checks only
// decide and report.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/json/serializer.h"
#include "common/reflection/class_desc.h"
#include "common/reflection/type_info.h"
#include "network/core/message/network_message_content.h"
#include "network/core/message/patch_operation.h"

namespace network::core::messages {

using AppendError = message::NetworkMessageContent::AppendError;

// IPair<F, S> over the members C::kPairFirst and C::kPairSecond (member
// pointers). As a base of its own per class it lets a class implement a pair
// beside one that it inherits: each adapter overrides only its own IPair.
template <class C, class F, class S>
class PairOf : public message::IPair<F, S> {
public:
    F GetPairFirst() const override { return static_cast<const C&>(*this).*C::kPairFirst; }
    S GetPairSecond() const override { return static_cast<const C&>(*this).*C::kPairSecond; }
    void SetPairFirst(F value) override { static_cast<C&>(*this).*C::kPairFirst = std::move(value); }
    void SetPairSecond(S value) override { static_cast<C&>(*this).*C::kPairSecond = std::move(value); }

protected:
    ~PairOf() = default;
};

// The description flags of generated members: left out when default (date-times
// are always written and keep the plain options).
inline constexpr common::reflection::MemberOptions kOmitDefault{.emit_default = false};
inline constexpr common::reflection::MemberOptions kOmitDefaultJsonText{.emit_default = false,
                                                                         .json_string = true};
// The same for members marked secret.
inline constexpr common::reflection::MemberOptions kOmitDefaultSecret{.emit_default = false, .secret = true};
inline constexpr common::reflection::MemberOptions kOmitDefaultJsonTextSecret{
    .emit_default = false, .json_string = true, .secret = true};

// "key":value for a list or array member written by its declared shape D
// (ListOf / ArrayOf tags), so a list of bytes stays a list of numbers.
template <class D>
void WriteMemberAs(common::json::SerializationContainer& container, std::int32_t& count, std::string_view key,
                   const common::reflection::StorageOf<D>& value) {
    common::json::Serializer::WriteKey(container, count, key);
    common::json::Serializer::SerializeValue(common::reflection::ConstSlot(&common::reflection::TypeOf<D>(), &value),
                                             container);
}

// A pre-filled configuration array: one new element per key, each made by its
// own constructor and then given its key (`key` may be a member of a base of E).
template <class E, class B, class K, std::size_t N>
common::reflection::Array<std::shared_ptr<E>> Prefilled(K B::*key, const K (&keys)[N]) {
    auto out = std::make_shared<std::vector<std::shared_ptr<E>>>();
    out->reserve(N);
    for (const K& k : keys) {
        auto element = std::make_shared<E>();
        (*element).*key = k;
        out->push_back(std::move(element));
    }
    return out;
}

// `count` new elements, each keeping what its constructor gives it.
template <class E>
common::reflection::Array<std::shared_ptr<E>> Prefilled(std::size_t count) {
    auto out = std::make_shared<std::vector<std::shared_ptr<E>>>();
    out->reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        out->push_back(std::make_shared<E>());
    return out;
}

namespace check {

// Hands `text` to `appendError` when it is set; always false.
bool Fail(const AppendError& appendError, std::string_view text);

// value < bound / value > bound, integers compared exactly whatever their
// signedness; false for a NaN.
template <class T, class B>
constexpr bool Below(T value, B bound) {
    if constexpr (std::integral<T> && std::integral<B>) {
        return std::cmp_less(value, bound);
    } else {
        return value < bound;
    }
}
template <class T, class B>
constexpr bool Above(T value, B bound) {
    if constexpr (std::integral<T> && std::integral<B>) {
        return std::cmp_greater(value, bound);
    } else {
        return value > bound;
    }
}

// The length of a text in UTF-16 units, as rules count it.
std::size_t Length(const std::string& text);

}  // namespace check

}  // namespace network::core::messages

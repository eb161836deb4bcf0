#pragma once
// The one Serialize of every message class: a walk over the class's fields in
// wire order. Each generated class lists its fields in Fields() (its base's,
// then its own, each a name and a member pointer); SerializeFields writes or
// reads them, attempts every field even after one failed, and gives true only
// when all succeeded. Nothing is padded except before the bytes of a text.
//
// Encodings: bool 1 bit; int32, uint32, float and enumerations 32 bits; a
// text its 32-bit byte count, then (when not empty) padding to the next byte
// and the bytes; a Guid 96 bits; a nested record its own fields, without a
// header; a list its 32-bit signed count, then each element. A nested record
// a caller replaced by nothing fails the field.
//
// Lists: an element that is absent is replaced by a default one, then
// encoded, so a writer sends it as a default element and keeps it. A reader
// refuses a negative count, and a count whose elements could not fit in the
// bits left even at their smallest, before the list grows.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "network/link/protocol/extensions.h"
#include "network/link/protocol/guid.h"
#include "network/link/rpc/message_base.h"
#include "network/link/serialization/serialization.h"
#include "network/link/serialization/stream.h"
#include "platform/errors/errors.h"

namespace KLDMatchProtocol::wire {

using network::link::serialization::Stream;

// One field of a class: its wire name and where it is kept.
template <class Class, class Member>
struct Field {
    using MemberType = Member;

    std::string_view name;
    Member Class::*member;
};
template <class Class, class Member>
Field(std::string_view, Member Class::*) -> Field<Class, Member>;

template <class T>
inline constexpr bool kIsRecordPointer = false;
template <class R>
requires std::derived_from<R, MessageBase>
inline constexpr bool kIsRecordPointer<std::shared_ptr<R>> = true;

template <class T>
inline constexpr bool kIsList = false;
template <class E>
inline constexpr bool kIsList<std::vector<E>> = true;

template <class T>
inline constexpr bool kUnsupported = false;

template <class Message>
constexpr std::uint64_t MinBits();

// The fewest bits a field of type T takes.
template <class T>
constexpr std::uint64_t MinBitsOf() {
    if constexpr (std::same_as<T, bool>)
        return 1;
    else if constexpr (std::same_as<T, Guid>)
        return 8 * Guid::GUID_BYTES;
    else if constexpr (kIsRecordPointer<T>)
        return MinBits<typename T::element_type>();
    else
        return 32;  // numbers, enumerations, a text's count, a list's count
}

// The fewest bits a message of the class takes: empty texts and lists.
template <class Message>
constexpr std::uint64_t MinBits() {
    return std::apply(
        [](const auto&... field) {
            return (std::uint64_t{0} + ... +
                    MinBitsOf<typename std::remove_cvref_t<decltype(field)>::MemberType>());
        },
        Message::Fields());
}

template <class T>
bool SerializeField(Stream& stream, T& value);

template <class E>
bool SerializeList(Stream& stream, std::vector<E>& list) {
    using network::link::serialization::Serialization;
    std::int32_t count = 0;
    if (stream.IsWriting()) {
        if (!std::in_range<std::int32_t>(list.size()))
            return false;
        count = static_cast<std::int32_t>(list.size());
    }
    if (!Serialization::SerializeInt32(stream, count))
        return false;
    if (stream.IsReading()) {
        // The only streams are the two final classes, so the type tells which.
        const auto& reader = static_cast<const network::link::serialization::StreamReader&>(stream);
        constexpr std::uint64_t elementBits = MinBitsOf<E>();
        static_assert(elementBits > 0, "a list element takes at least one bit");
        if (count < 0 || static_cast<std::uint64_t>(count) * elementBits > reader.GetBitsLeft())
            return false;
    }
    Extensions::Resize(list, static_cast<std::size_t>(count), E{});
    bool ok = true;
    for (E& element : list) {
        if constexpr (kIsRecordPointer<E>) {
            if (!element)
                element = std::make_shared<typename E::element_type>();
        }
        ok = SerializeField(stream, element) && ok;
    }
    return ok;
}

template <class T>
bool SerializeField(Stream& stream, T& value) {
    using network::link::serialization::Serialization;
    if constexpr (std::same_as<T, bool>)
        return Serialization::SerializeBool(stream, value);
    else if constexpr (std::same_as<T, std::int32_t>)
        return Serialization::SerializeInt32(stream, value);
    else if constexpr (std::same_as<T, std::uint32_t>)
        return Serialization::SerializeUInt32(stream, value);
    else if constexpr (std::same_as<T, float>)
        return Serialization::SerializeFloat(stream, value);
    else if constexpr (std::same_as<T, std::string>)
        return Serialization::SerializeString(stream, value);
    else if constexpr (std::is_enum_v<T>)
        return Extensions::Serialize(value, stream);
    else if constexpr (std::same_as<T, Guid>)
        return value.Serialize(stream);
    else if constexpr (kIsRecordPointer<T>)
        return value != nullptr && value->Serialize(stream);
    else if constexpr (kIsList<T>)
        return SerializeList(stream, value);
    else
        static_assert(kUnsupported<T>, "a field type without a wire encoding");
}

// Writes or reads every field of the message in the order of its Fields().
template <class Message>
bool SerializeFields(Message& message, Stream& stream) {
    return std::apply(
        [&](const auto&... field) {
            bool ok = true;
            ((ok = SerializeField(stream, message.*(field.member)) && ok), ...);
            return ok;
        },
        Message::Fields());
}

// The list accessors' checked indexing: an index past the end is an
// ArgumentOutOfRangeError.
template <class E>
const E& ElementAt(const std::vector<E>& list, std::size_t index) {
    if (index >= list.size())
        throw platform::errors::MakeArgumentOutOfRangeError("index");
    return list[index];
}

template <class E>
void RemoveAt(std::vector<E>& list, std::size_t index) {
    if (index >= list.size())
        throw platform::errors::MakeArgumentOutOfRangeError("index");
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace KLDMatchProtocol::wire

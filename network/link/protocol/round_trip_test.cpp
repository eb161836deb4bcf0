// Every message class over its own field list: filled with a distinct value
// per field, written and read back equal with the bit count the sum of its
// fields; every cut of its image fails cleanly; a default one is as short as
// its fields allow.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "network/link/protocol/message_classes.h"
#include "network/link/protocol/protocol_test_support.h"
#include "network/link/protocol/wire_fields.h"
#include "network/link/serialization/word_bytes.h"

namespace KLDMatchProtocol::protocol_test {
namespace {

using wire::kIsList;
using wire::kIsRecordPointer;

// Runs the same checks over the whole MessageClasses tuple by walking each class's Fields(), so a
// class added to that tuple is covered without a test of its own. Three pairs of templates do the
// walking: one fills, one predicts the end bit, one compares. In each pair the message function
// and the value function call each other, which lets them descend into nested records and lists.
// The tests combine them with Encode and Decode, which must be given non-const messages because
// both directions go through the same Serialize.
template <class T>
void Fill(T& message, std::uint32_t& counter);

// Takes the next number from the shared counter on every call, for a record or list too before its
// contents, so no two fields work from the same number. A bool cannot be distinct and is just
// true.
template <class V>
void FillValue(V& value, std::uint32_t& counter) {
    const std::uint32_t n = ++counter;
    if constexpr (std::is_same_v<V, bool>) {
        value = true;
    } else if constexpr (std::is_same_v<V, std::int32_t>) {
        // Negative, so the sign has to survive: n = 1 gives -7919.
        value = -static_cast<std::int32_t>(n * 7919);
    } else if constexpr (std::is_same_v<V, std::uint32_t>) {
        value = 0x80000000u + n;
    } else if constexpr (std::is_same_v<V, float>) {
        value = static_cast<float>(n) + 0.25f;
    } else if constexpr (std::is_same_v<V, std::string>) {
        value = "f\xC3\xA9ld " + std::to_string(n);  // two-byte UTF-8 in it
    } else if constexpr (std::is_enum_v<V>) {
        // Stays within -15000 to 14999, because an enumeration that does not fit 16 signed bits is
        // refused on writing.
        value = static_cast<V>(static_cast<std::int32_t>(n % 30000) - 15000);
    } else if constexpr (std::is_same_v<V, Guid>) {
        value.bytes.emplace();
        // Neighbouring bytes differ, so a changed byte order shows: n = 1 gives 13, 14 and so on
        // up to 24.
        for (std::size_t i = 0; i < Guid::GUID_BYTES; ++i)
            (*value.bytes)[i] = static_cast<std::uint8_t>(n * 13 + i);
    } else if constexpr (kIsRecordPointer<V>) {
        // Relies on the message's constructor having made the nested record; a null one would be
        // dereferenced here.
        Fill(*value, counter);
    } else {
        static_assert(kIsList<V>);
        using E = typename V::value_type;
        // With two elements, the second is right only if the first ended at the correct bit.
        for (int i = 0; i < 2; ++i) {
            E element{};
            if constexpr (kIsRecordPointer<E>) {
                // A value-initialised pointer is null, so the record has to be made before it can
                // be filled.
                element = std::make_shared<typename E::element_type>();
                Fill(*element, counter);
            } else {
                FillValue(element, counter);
            }
            value.push_back(element);
        }
    }
}

template <class T>
void Fill(T& message, std::uint32_t& counter) {
    // The comma fold runs left to right, so the numbers are given out in wire order.
    std::apply([&](const auto&... field) { (FillValue(message.*(field.member), counter), ...); },
               T::Fields());
}

// The bit count of a message that starts at bit `position`, walked field by field.
template <class T>
std::uint64_t EndOf(const T& message, std::uint64_t position);

// Carries an absolute position instead of adding up sizes, because the padding before a text
// depends on the bit where it starts.
template <class V>
std::uint64_t EndOfValue(const V& value, std::uint64_t position) {
    if constexpr (std::is_same_v<V, bool>) {
        return position + 1;
    } else if constexpr (std::is_same_v<V, std::string>) {
        position += 32;
        // For 7 bytes starting at bit 1, the count ends at 33, padding moves on to 40 and the text
        // ends at 96.
        return value.empty() ? position : (position + 7) / 8 * 8 + 8 * value.size();
    } else if constexpr (std::is_same_v<V, Guid>) {
        return position + 96;
    } else if constexpr (kIsRecordPointer<V>) {
        return EndOf(*value, position);
    } else if constexpr (kIsList<V>) {
        position += 32;
        for (const auto& element : value) position = EndOfValue(element, position);
        return position;
    } else {
        return position + 32;
    }
}

template <class T>
std::uint64_t EndOf(const T& message, std::uint64_t position) {
    std::apply(
        [&](const auto&... field) {
            ((position = EndOfValue(message.*(field.member), position)), ...);
        },
        T::Fields());
    return position;
}

template <class T>
void ExpectEqual(const T& a, const T& b);

template <class V>
void ExpectEqualValue(const V& a, const V& b, std::string_view name) {
    SCOPED_TRACE(name);
    if constexpr (std::is_same_v<V, float>) {
        // Compared as bits, so that -0 and 0 would count as different.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(a), std::bit_cast<std::uint32_t>(b));
    } else if constexpr (kIsRecordPointer<V>) {
        ASSERT_TRUE(a && b);
        EXPECT_NE(a, b);  // read into an object of its own
        ExpectEqual(*a, *b);
    } else if constexpr (kIsList<V>) {
        // The sizes must match before b is indexed; the assertion leaves only this call.
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) ExpectEqualValue(a[i], b[i], "element");
    } else {
        EXPECT_TRUE(a == b);
    }
}

template <class T>
void ExpectEqual(const T& a, const T& b) {
    std::apply(
        [&](const auto&... field) {
            (ExpectEqualValue(a.*(field.member), b.*(field.member), field.name), ...);
        },
        T::Fields());
}

// A message with a distinct value in every field.
template <class T>
T Filled() {
    T message;
    std::uint32_t counter = 0;
    Fill(message, counter);
    return message;
}

template <class F>
void ForEachClass(F&& f) {
    // type_identity hands over the type as an empty object, so no message is built just to name
    // its class.
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (f(std::type_identity<std::tuple_element_t<I, MessageClasses>>()), ...);
    }(std::make_index_sequence<std::tuple_size_v<MessageClasses>>());
}

TEST(ProtocolRoundTripTest, EveryClassReadsBackWhatItWrote) {
    ForEachClass([](auto type) {
        using T = typename decltype(type)::type;
        SCOPED_TRACE(T::ID_STR);
        T original = Filled<T>();
        const Image image = Encode(original);
        // Inside the lambda a failed assertion returns from this class only, and the remaining
        // classes still run.
        ASSERT_TRUE(image.ok);
        EXPECT_EQ(image.bits, EndOf(original, 0));

        T read;
        const Read result = Decode(read, image.bytes);
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(result.bits, image.bits);
        ExpectEqual(original, read);
        // Writing the read message again also compares what Fields() or operator== might treat as
        // equal, down to the unused bits of the last byte.
        EXPECT_EQ(Encode(read).bytes, image.bytes);
    });
}

TEST(ProtocolRoundTripTest, ADefaultMessageTakesItsFewestBits) {
    ForEachClass([](auto type) {
        using T = typename decltype(type)::type;
        SCOPED_TRACE(T::ID_STR);
        T message;
        const Image image = Encode(message);
        ASSERT_TRUE(image.ok);
        // MinBits is worked out from the field types alone, so this holds only while default texts
        // and lists are empty and the nested records exist.
        EXPECT_EQ(image.bits, wire::MinBits<T>());
        T read;
        EXPECT_TRUE(Decode(read, image.bytes).ok);
    });
}

// The reader's words still hold the whole image when it gets a cut of it, so
// a read past the cut would find real data there.
TEST(ProtocolRoundTripTest, EveryCutOfAnImageFailsWithoutReadingPastIt) {
    ForEachClass([](auto type) {
        using T = typename decltype(type)::type;
        SCOPED_TRACE(T::ID_STR);
        T original = Filled<T>();
        const Image image = Encode(original);
        ASSERT_TRUE(image.ok);
        if (image.bits == 0)
            return;  // nothing to cut
        network::link::serialization::ReceiveBuffer buffer;
        // Even the longest cut drops the last byte, which holds at least one written bit, so each
        // size has to fail.
        for (std::size_t size = 0; size < image.bytes.size(); ++size) {
            SCOPED_TRACE(size);
            // Loads the whole image first to leave its data in the buffer's words; the reader of
            // the cut is made from the same buffer.
            buffer.Load(image.bytes);
            auto reader = buffer.Load(std::span(image.bytes).first(size));
            T cut;
            EXPECT_FALSE(cut.Serialize(reader));
            EXPECT_LE(reader.GetBufferPosition(), size);
        }
    });
}

}  // namespace
}  // namespace KLDMatchProtocol::protocol_test

/*
 * Fills records with random values through reflection and writes values back to text so that two
 * reads can be compared. FillRandomly hands each settable member to FillSlot, which picks a value
 * by the kind of the slot; nested records lead back to FillRandomly, and optionals and lists back
 * to FillSlot. The depth falls on the way down and ends the recursion. All randomness comes from
 * the caller's generator, so the same seed can replay a failing case.
 */
#include "testing/json/read_paths.h"

#include <cmath>
#include <limits>

#include "platform/time/date_time.h"

namespace test_kit::json {

namespace {

using common::reflection::Slot;
using common::reflection::TypeKind;

// Letters of several bytes are single entries, so joining pieces can't split one. The "u" may land
// right after a backslash, which gives text that looks like the start of an escape but isn't one.
constexpr std::string_view kPieces[] = {"a", "Z", "7", " ", "\"", "\\", "/", "\n", "\t", "\r", "\b", "\f",
                                        "\x01", "\x1f", "\xc3\xbc", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "u"};

std::string RandomText(std::mt19937_64& rng) {
    std::string text;
    // Gives 0 to 23 pieces, so empty text turns up too.
    const auto n = rng() % 24;
    for (std::uint64_t i = 0; i < n; ++i) text += kPieces[rng() % std::size(kPieces)];
    return text;
}

template <class T>
T RandomBits(std::mt19937_64& rng) {
    // The limits and small numbers get a quarter of the draws each, as a plain draw over 64 bits
    // would hardly ever hit them.
    switch (rng() % 4) {
        case 0:
            return std::numeric_limits<T>::min();
        case 1:
            return std::numeric_limits<T>::max();
        case 2:
            // At most 99, which fits even the 8-bit types.
            return static_cast<T>(rng() % 100);
        default:
            return static_cast<T>(rng());
    }
}

template <class F>
F RandomFloating(std::mt19937_64& rng) {
    // Four of the eight outcomes are special values; the other half of the draws are ordinary
    // numbers.
    switch (rng() % 8) {
        case 0:
            return std::numeric_limits<F>::quiet_NaN();
        case 1:
            return rng() % 2 ? std::numeric_limits<F>::infinity() : -std::numeric_limits<F>::infinity();
        case 2:
            return rng() % 2 ? F{0} : -F{0};
        case 3:
            return std::numeric_limits<F>::max();
        default: {
            std::uniform_real_distribution<double> mantissa(-10, 10);
            std::uniform_int_distribution<int> exponent(-40, 40);
            // Drawing the exponent apart from the mantissa spreads the values over many
            // magnitudes; a uniform draw over the whole range would give almost only huge ones.
            return static_cast<F>(mantissa(rng) * std::pow(10.0, exponent(rng)));
        }
    }
}

void FillSlot(Slot slot, std::mt19937_64& rng, int depth) {
    const common::reflection::TypeInfo& type = *slot.type;
    void* p = slot.address;
    switch (type.kind) {
        case TypeKind::Text:
            // One text in eight is absent, which is not the same as the empty text RandomText may
            // return.
            slot.As<std::optional<std::string>>() =
                rng() % 8 == 0 ? std::nullopt : std::optional<std::string>(RandomText(rng));
            return;
        case TypeKind::Bool:
            slot.As<bool>() = rng() % 2 == 0;
            return;
        case TypeKind::Int8:
            slot.As<std::int8_t>() = RandomBits<std::int8_t>(rng);
            return;
        case TypeKind::UInt8:
            slot.As<std::uint8_t>() = RandomBits<std::uint8_t>(rng);
            return;
        case TypeKind::Int16:
            slot.As<std::int16_t>() = RandomBits<std::int16_t>(rng);
            return;
        case TypeKind::UInt16:
            slot.As<std::uint16_t>() = RandomBits<std::uint16_t>(rng);
            return;
        case TypeKind::Int32:
            slot.As<std::int32_t>() = RandomBits<std::int32_t>(rng);
            return;
        case TypeKind::UInt32:
            slot.As<std::uint32_t>() = RandomBits<std::uint32_t>(rng);
            return;
        case TypeKind::Int64:
            slot.As<std::int64_t>() = RandomBits<std::int64_t>(rng);
            return;
        case TypeKind::UInt64:
            slot.As<std::uint64_t>() = RandomBits<std::uint64_t>(rng);
            return;
        case TypeKind::Float:
            slot.As<float>() = RandomFloating<float>(rng);
            return;
        case TypeKind::Double:
            slot.As<double>() = RandomFloating<double>(rng);
            return;
        case TypeKind::DateTime: {
            using platform::time::DateTime;
            // Days stop at 28 so that the date exists in every month, February included. `minute`
            // also serves for the seconds, which have the same range.
            std::uniform_int_distribution<int> year(1, 9999), month(1, 12), day(1, 28), hour(0, 23), minute(0, 59),
                ms(0, 999);
            slot.As<DateTime>() = DateTime::FromCivil(year(rng), month(rng), day(rng), hour(rng), minute(rng),
                                                      minute(rng), ms(rng), platform::time::DateTimeKind::Utc);
            return;
        }
        case TypeKind::Enum:
            // Gives -2 to 5. The cast comes before the subtraction because the draw is unsigned: a
            // draw of 0 must become -2 and not wrap round.
            type.enumeration->set(p, static_cast<std::int64_t>(rng() % 8) - 2);
            return;
        case TypeKind::Record: {
            const common::reflection::ClassDesc& declared = type.record_desc();
            // Reset comes first, so each early return below leaves the slot reset and not with an
            // old record.
            type.reset(p);
            // The depth check is what stops a record type that contains itself from recursing
            // without end.
            if (depth <= 0 || rng() % 3 == 0 || !declared.DataContract())
                return;
            std::shared_ptr<common::reflection::Described> record = declared.Create();
            if (!record)
                return;  // abstract
            FillRandomly(*record, rng, depth - 1);
            type.record->set(p, std::move(record));
            return;
        }
        case TypeKind::Optional:
            type.reset(p);
            // Two optionals in three get a value. The depth is passed on unchanged, since an
            // optional is not a level of nesting.
            if (rng() % 3 != 0)
                FillSlot(Slot{type.element, type.optional->emplace(p)}, rng, depth);
            return;
        case TypeKind::Bytes:
        case TypeKind::List:
        case TypeKind::Array: {
            type.reset(p);
            if (rng() % 5 == 0)
                return;
            // Up to three elements, and none once the depth is used up. With a depth of 2, a list
            // of lists of lists gets elements in its two outer levels and empty or reset lists
            // inside.
            const std::size_t n = depth <= 0 ? 0 : rng() % 4;
            type.list->resize(p, n);
            for (std::size_t i = 0; i < n; ++i)
                common::reflection::WithElement(slot, i, [&](Slot element) { FillSlot(element, rng, depth - 1); });
            return;
        }
    }
}

}  // namespace

void FillRandomly(common::reflection::Described& record, std::mt19937_64& rng, int depth) {
    for (const common::reflection::MemberDesc* m : record.GetClassDesc().SerializedMembers()) {
        if (m->settable)
            FillSlot(m->Of(record), rng, depth);
    }
}

std::string WrittenForComparison(common::reflection::ConstSlot value) {
    std::string text;
    // The value is written in both modes and the texts are joined, so a difference that shows in
    // only one mode still makes the results unequal.
    for (const bool all : {true, false}) {
        common::json::SerializationContainer container(common::json::SerializationArguments{all, true});
        common::json::Serializer::SerializeValue(value, container);
        text += container.StringBuilder();
        text += '\n';
    }
    return text;
}

}  // namespace test_kit::json

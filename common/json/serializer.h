#pragma once
// The JSON writer: compact JSON text of described objects (class_desc.h) and
// of the values they hold, the escaping of texts and its inverse.
//
// Value rules (a member, a list element, or SerializeValue):
//   absent text / list / record  null
//   text                         "escaped"            (EncodeJSONString; JSON-text members too)
//   bool                         true / false
//   integers                     decimal
//   float / double               general form, 7 / 15 significant digits, "E+07" exponents;
//                                NaN, Infinity, -Infinity as the words (what the peers read)
//   DateTime                     "MMddyyyyHHmmssfff" in UTC
//   bytes (Array<uint8_t>)       "Base64"
//   enumeration                  its integer value
//   record                       object form by its run-time class; a class without the
//                                data-contract mark is rejected (NotSupportedError)
//   list / array                 [v,v,...]
//
// Object form: "{", then (with EnableCustomSerialization and a self-writing
// object) what SerializeJson writes, then the serialized members of the first
// class up the base chain that does not write itself (the object's own class
// when it does not, or custom writing is off), each skipped when its
// emit-default flag is off and it holds its default, then "}". A self-writer
// that also writes the keys of that class therefore yields them twice; the
// reader keeps the last.
//
// No process-wide state: one container per write, used by one thread. The
// writer has no cycle detection; object graphs must be trees.

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/json/constants.h"
#include "common/reflection/class_desc.h"
#include "platform/text/number_text.h"
#include "platform/time/date_text.h"

// The value kinds that Serializer::WriteMember takes by one out-of-line call
// each: X(parameter type) once per kind, for the declarations and the
// definitions alike.
#define KLD_JSON_WRITE_MEMBER_KINDS(X)   \
    X(const std::optional<std::string>&) \
    X(bool)                              \
    X(std::int8_t)                       \
    X(std::uint8_t)                      \
    X(std::int16_t)                      \
    X(std::uint16_t)                     \
    X(std::int32_t)                      \
    X(std::uint32_t)                     \
    X(std::int64_t)                      \
    X(std::uint64_t)                     \
    X(float)                             \
    X(double)                            \
    X(platform::time::DateTime)

namespace common::json {

struct SerializationArguments {
    bool EmitAllFields = false;
    bool EnableCustomSerialization = true;

    static const SerializationArguments DEFAULT;  // (false, true)
};
inline constexpr SerializationArguments SerializationArguments::DEFAULT{false, true};

// The state of one write: its options and the growing text.
class SerializationContainer {
public:
    SerializationContainer() : SerializationContainer(SerializationArguments::DEFAULT) {}
    explicit SerializationContainer(SerializationArguments args) : args_(args), buffer_(&own_) {}
    // Appends to `buffer`, which must outlive the container.
    SerializationContainer(std::string& buffer, SerializationArguments args) : args_(args), buffer_(&buffer) {}
    SerializationContainer(const SerializationContainer&) = delete;
    SerializationContainer& operator=(const SerializationContainer&) = delete;

    const SerializationArguments& Args() const { return args_; }
    std::string& StringBuilder() { return *buffer_; }

private:
    SerializationArguments args_;
    std::string own_;
    std::string* buffer_;
};

// Implemented by classes that write their own members. Called inside the
// object form right after "{": writes each member as "key":value with ","
// before all but the first one written in this object, continuing the count
// of a base class's SerializeJson when it calls that first; skips members
// holding their default unless Args().EmitAllFields; writes nested records and
// lists through Serializer::Serialize(value, container). Returns the running
// count of members written (0 when none). Must not write "{" or "}".
class ICustomSerialize {
public:
    virtual std::int32_t SerializeJson(SerializationContainer& container) const = 0;

protected:
    ~ICustomSerialize() = default;
};

class Serializer {
public:
    // The JSON text of `obj`: null for an absent object, list form for a list
    // or array, object form for anything else (a bare text or number has no
    // members and gives "{}").
    template <class T>
    static std::string Serialize(const T& obj, SerializationArguments args = SerializationArguments::DEFAULT) {
        SerializationContainer container(args);
        Serialize(obj, container);
        return std::move(container.StringBuilder());
    }

    // Appends the JSON text of `obj` (rules above); self-writing classes call
    // it for nested records, lists and arrays.
    template <class T>
    static void Serialize(const T& obj, SerializationContainer& container) {
        using reflection::Described;
        static_assert(IsModelValue<T>(),
                      "the JSON writer writes only the object model: described records (held or "
                      "pointed to), lists and arrays of model values, texts, numbers, enumerations "
                      "and date-times");
        if constexpr (std::is_base_of_v<Described, T>) {
            SerializeObject(obj, container);
        } else if constexpr (std::is_pointer_v<T> || IsSharedPtr<T>::value) {
            using P = std::remove_cv_t<std::remove_pointer_t<decltype(&*obj)>>;
            if (!obj) {
                container.StringBuilder().append(Constants::OBJECT_NULL);
            } else if constexpr (std::is_base_of_v<Described, P>) {
                SerializeObject(*obj, container);
            } else if constexpr (IsSharedVector<T>::value) {
                SerializeList(reflection::ConstSlot(&reflection::TypeOf<T>(), &obj), container);
            } else {
                WriteEmptyObject(container);
            }
        } else if constexpr (std::is_null_pointer_v<T>) {
            container.StringBuilder().append(Constants::OBJECT_NULL);
        } else if constexpr (IsOptional<T>::value) {
            if (!obj) {
                container.StringBuilder().append(Constants::OBJECT_NULL);
            } else {
                WriteEmptyObject(container);
            }
        } else {
            WriteEmptyObject(container);
        }
    }

    // Object form of one described object.
    static void SerializeObject(const reflection::Described& obj, SerializationContainer& container);

    // One value by the value rules.
    static void SerializeValue(reflection::ConstSlot value, SerializationContainer& container);
    template <class T>
    static void SerializeValue(const T& value, SerializationContainer& container) {
        std::string& out = container.StringBuilder();
        if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            if (value) {
                AppendText(*value, out);
            } else {
                out.append(Constants::OBJECT_NULL);
            }
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            AppendText(value, out);
        } else if constexpr (std::is_same_v<T, bool>) {
            out.append(value ? "true" : "false");
        } else if constexpr (std::is_integral_v<T>) {
            platform::text::AppendInteger(out, value);
        } else if constexpr (std::is_same_v<T, float>) {
            platform::text::AppendFloat(out, value);
        } else if constexpr (std::is_same_v<T, double>) {
            platform::text::AppendDouble(out, value);
        } else if constexpr (std::is_same_v<T, platform::time::DateTime>) {
            out.push_back(Constants::STRING_DEFINER);
            platform::time::AppendCompactUtc(out, value);
            out.push_back(Constants::STRING_DEFINER);
        } else if constexpr (std::is_enum_v<T>) {
            platform::text::AppendInteger(out, static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(value)));
        } else {
            SerializeValue(reflection::ConstSlot(&reflection::TypeOf<T>(), &value), container);
        }
    }

    // For self-writing classes: "," when `count` is above 0, "key":, the value
    // by the value rules; then increments `count`. The common kinds take one
    // call each.
    template <class T>
    static void WriteMember(SerializationContainer& container, std::int32_t& count, std::string_view key,
                            const T& value) {
        WriteKey(container, count, key);
        SerializeValue(value, container);
    }
#define KLD_JSON_WRITE_MEMBER(T) \
    static void WriteMember(SerializationContainer& container, std::int32_t& count, std::string_view key, T value);
    KLD_JSON_WRITE_MEMBER_KINDS(KLD_JSON_WRITE_MEMBER)
#undef KLD_JSON_WRITE_MEMBER
    // The part of WriteMember before the value.
    static void WriteKey(SerializationContainer& container, std::int32_t& count, std::string_view key);

    // The date-time in UTC as "MMddyyyyHHmmssfff", without quotes.
    static std::string SerializeDateTime(platform::time::DateTime value);

    // Escapes tab, line feed, carriage return, double quote and backslash as
    // \t \n \r \" \\, and every other character below U+0020 as \u00XX (lower-
    // case hexadecimal); everything else is copied as it is.
    static std::string EncodeJSONString(std::string_view text);
    static void EncodeJSONString(std::string_view text, std::string& out);

    // The inverse: \t \n \r give tab, line feed, carriage return; \uXXXX (any
    // case) gives that UTF-16 unit, a surrogate pair joined and a lone
    // surrogate U+FFFD; a backslash before any other character gives that
    // character (so \u without four hexadecimal digits gives "u"); a backslash
    // that ends the text is dropped. DecodeJSONString(EncodeJSONString(x)) == x.
    static std::string DecodeJSONString(std::string_view text);
    static void DecodeJSONString(std::string_view text, std::string& out);

private:
    template <class T>
    struct IsSharedPtr : std::false_type {};
    template <class T>
    struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
    template <class T>
    struct IsSharedVector : std::false_type {};
    template <class E>
    struct IsSharedVector<std::shared_ptr<std::vector<E>>> : std::true_type {};
    template <class T>
    struct IsOptional : std::false_type {};
    template <class T>
    struct IsOptional<std::optional<T>> : std::true_type {};

    // What a member, a list element or an array element may be.
    template <class T>
    struct IsModelElement
        : std::bool_constant<std::is_enum_v<T> || std::is_same_v<T, std::optional<std::string>> ||
                             std::is_same_v<T, bool> || std::is_same_v<T, std::int8_t> ||
                             std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::int16_t> ||
                             std::is_same_v<T, std::uint16_t> || std::is_same_v<T, std::int32_t> ||
                             std::is_same_v<T, std::uint32_t> || std::is_same_v<T, std::int64_t> ||
                             std::is_same_v<T, std::uint64_t> || std::is_same_v<T, float> ||
                             std::is_same_v<T, double> || std::is_same_v<T, platform::time::DateTime>> {};
    template <class R>
    struct IsModelElement<std::shared_ptr<R>> : std::is_base_of<reflection::Described, R> {};
    template <class E>
    struct IsModelElement<std::shared_ptr<std::vector<E>>> : IsModelElement<E> {};

    // What Serialize takes: a model element, a record itself or through a
    // pointer, nothing, or a bare text or number (written as "{}").
    template <class T>
    static constexpr bool IsModelValue() {
        if constexpr (std::is_convertible_v<const T&, std::string_view> || std::is_arithmetic_v<T> ||
                      std::is_enum_v<T> || std::is_null_pointer_v<T> ||
                      std::is_base_of_v<reflection::Described, T>) {
            return true;
        } else if constexpr (std::is_pointer_v<T>) {
            return std::is_base_of_v<reflection::Described, std::remove_cv_t<std::remove_pointer_t<T>>>;
        } else if constexpr (IsOptional<T>::value) {
            return IsModelValue<typename T::value_type>();
        } else {
            return IsModelElement<T>::value;
        }
    }

    static void SerializeList(reflection::ConstSlot list, SerializationContainer& container);
    static void WriteEmptyObject(SerializationContainer& container);
    // A double quote, the escaped text, a double quote.
    static void AppendText(std::string_view text, std::string& out);
    // "," when `comma`, the key as a text, ":".
    static void AppendKey(std::string& out, bool comma, std::string_view key);
};

}  // namespace common::json

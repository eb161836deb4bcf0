#pragma once
// The JSON reader: records and lists of described classes (class_desc.h) from
// JSON text, the inverse of the writer (serializer.h). Lenient: the text is
// tokenized without validation (json_tokenizer.h), then bound to the wanted
// type by its description. Keys are matched to serialized members that have a
// setter; unknown keys are skipped, a key given twice sets its member twice
// (the last stays), and members whose key is absent keep their constructor
// values.
//
// Conversion of a node value to a member's declared type:
//   null                  no value, or the type's zero value
//   text                  the text, or a word's raw characters
//   bool                  true exactly for "true"
//   DateTime              "MMddyyyyHHmmssfff" in UTC; anything else logs
//                         "DateTime.TryParseExact with arg: <text> failed" at
//                         ERROR and fails with an ArgumentError of that message
//   bytes                 Base64 (FormatError when it is not)
//   enumeration           a decimal integer (any value, member or not) or a
//                         member name (case-sensitive); else ArgumentError
//   data-contract record  a new instance of the declared class, filled
//   list / array          a new one, each element converted
//   numbers               invariant parse, integers exactly; a text that does
//                         not parse, and an object or array, give 0; so does a
//                         record without the data-contract mark (no value)
// An object or array where a text, bool, date-time, bytes or enumeration is
// declared, and a text where a record, list or array is declared, fail with a
// CastError.
//
// A read creates the declared class (records are never chosen by what the
// text holds); a class that cannot be created fails with NotSupportedError.
// Errors reach the caller; DeserializeInto keeps what it changed before one.
// No process-wide state: every read has its own member tables.
//
// A fresh read (Deserialize) first binds plain JSON straight from the text in
// one pass; on anything else that pass gives up and the tree reads the text,
// so both give the same result, errors and log lines included.
//
// Array<E> and List<E> share one storage type; a bare
// std::shared_ptr<std::vector<E>> declares an array, so name a list with
// ListOf<E> (type_info.h) where it matters (DeserializeInto).

#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>

#include "common/reflection/class_desc.h"
#include "platform/time/date_time.h"

namespace common::json {

class Deserializer {
public:
    // The value of declared type D read from the text: D a described class
    // (gives std::shared_ptr<D>), a std::shared_ptr to one, or a list or
    // array type. No text: ArgumentNullError naming "jsonString". "null" or
    // an empty text: no value. A list holds the top-level objects, each
    // converted to the element type; a record is filled from the first one
    // (IndexOutOfRangeError when there is none).
    template <class D>
    static auto Deserialize(std::optional<std::string_view> jsonString) {
        if constexpr (std::is_base_of_v<reflection::Described, D>) {
            return Deserialize<std::shared_ptr<D>>(jsonString);
        } else {
            static_assert(IsTopLevel<reflection::StorageOf<D>>::value,
                          "a read gives a record or a list or array");
            reflection::StorageOf<D> result{};
            Deserialize(jsonString, reflection::Slot{&reflection::TypeOf<D>(), &result});
            return result;
        }
    }

    // The same for a record class known at run time: a new instance of `type`.
    static std::shared_ptr<reflection::Described> Deserialize(
        const reflection::ClassDesc& type, std::optional<std::string_view> jsonString);

    // The same into `result`, a record, list or array slot (NotSupportedError
    // for any other declared type); its old value is replaced.
    static void Deserialize(std::optional<std::string_view> jsonString, reflection::Slot result);

    // Fills an existing record or list in place, D naming its declared type
    // (a described class, a std::shared_ptr to one, or ListOf<E>). A record's
    // matched members are read into their current values: a nested record is
    // filled in place (created when absent), a list keeps its object and is
    // cut or padded at the end to the array's length before element i is read
    // into element i, an array is kept when its length matches (else a new one
    // receives the old leading elements); everything else is replaced, and
    // null clears. A list is filled from the top-level objects the same way.
    // An array type: ArgumentError "'DeserializeInto' does not support array
    // types, only objects and lists".
    template <class D>
    static void DeserializeInto(
        std::optional<std::string_view> jsonString,
        std::type_identity_t<std::conditional_t<std::is_base_of_v<reflection::Described, D>, D,
                                                reflection::StorageOf<D>>>& value) {
        if constexpr (std::is_base_of_v<reflection::Described, D>) {
            DeserializeInto(jsonString, static_cast<reflection::Described&>(value));
        } else {
            DeserializeInto(jsonString, reflection::Slot{&reflection::TypeOf<D>(), &value});
        }
    }
    // Fills `value` by the description of its run-time class.
    static void DeserializeInto(std::optional<std::string_view> jsonString,
                                reflection::Described& value);
    // Fills a record, list or array slot (an absent record is created first).
    static void DeserializeInto(std::optional<std::string_view> jsonString, reflection::Slot value);

    // "MMddyyyyHHmmssfff" as a UTC date-time; FormatError when it is not that.
    static platform::time::DateTime DeserializeDateTime(std::string_view value);

private:
    template <class S>
    struct IsTopLevel : std::false_type {};
    template <class R>
    struct IsTopLevel<std::shared_ptr<R>> : std::is_base_of<reflection::Described, R> {};
    template <class E>
    struct IsTopLevel<std::shared_ptr<std::vector<E>>> : std::true_type {};
};

namespace detail {

// Test seams: a fresh read into `result` by one path alone. ReadSinglePass
// returns false when it gives up (`result` is then unspecified).
bool ReadSinglePass(std::string_view json, reflection::Slot result);
void ReadThroughTree(std::string_view json, reflection::Slot result);

}  // namespace detail

}  // namespace common::json

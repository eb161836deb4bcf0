#pragma once
// The reader's first stage: one lenient pass over a JSON text that builds a
// tree of generic nodes (objects with named members, arrays, texts and raw
// words) without validating it. Numbers, true and false stay raw words until
// the binder (json_reader.h) knows the member's type.
//
// The scan, character by character:
//   inside a text    a backslash steps over the next character; a double quote
//                    ends the text. Its decoded content is a key when the
//                    current object has no member in progress and no open
//                    array, otherwise a value.
//   blank, \t \n \r  ends a pending word that has characters (stored); a new
//                    word is pending only inside an open array
//   :                a word is pending after it
//   ,                ends a pending word (stored unless empty; a new one is
//                    pending only inside an open array); with none pending, a
//                    word becomes pending after it
//   [                inside an object opens an array (element of the open
//                    array, or the value of the member in progress); ignored
//                    outside every object
//   ]                stores a pending non-empty word and closes the innermost
//                    open array of the current object; ignored otherwise
//   {                a new top-level object when there is no current object;
//                    the value of the member in progress or an element of the
//                    open array; ignored otherwise
//   }                stores a pending word, even an empty one (as ""), and
//                    closes the current object with its open arrays
// The word "null" is no value, any other word its raw characters. A value
// with neither an open array nor a member in progress is dropped, and so is
// everything outside every object: a top-level array of objects reads as its
// objects, any other top-level value as nothing.
//
// Escapes in texts: \n \r \t \b \f give their control characters; \u or \U
// with four hexadecimal digits (either case) gives that UTF-16 unit, a
// surrogate pair joined, a lone surrogate U+FFFD; a backslash before any other
// character (or before a \u without four digits) gives that character.
//
// Objects and arrays nest at most kMaxDepth deep; a deeper text is malformed
// (FormatError), so no input can exhaust the stack of the stages that follow.

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace common::json {

class DeserializationObject;
class MemberList;
class DeserializationTree;

// One node value: no value (JSON null), a text (decoded content of a quoted
// text, or a word's raw characters), an object or an array.
struct NodeValue {
    enum class Kind : std::uint8_t { None, Text, Object, List };

    Kind kind = Kind::None;
    std::string_view text;                          // Text
    const DeserializationObject* object = nullptr;  // Object
    const MemberList* list = nullptr;               // List
};

// One key and its value.
struct Member {
    std::string_view Name;
    NodeValue Value;
};

// One JSON object: its members in text order (a key given twice is there twice).
class DeserializationObject {
public:
    // Objects and arrays nested deeper than this make a text malformed.
    static constexpr std::size_t kMaxDepth = 256;

    // Tokenizes `serializedObject`. The tree views the text, which must
    // outlive it. FormatError when the nesting is deeper than kMaxDepth.
    static DeserializationTree Create(std::string_view serializedObject);

    std::span<const Member> Members;
};

// One JSON array: its elements in text order.
class MemberList {
public:
    std::span<const NodeValue> Objects;
};

// The nodes of one tokenized text; its top-level objects in text order.
// Texts and words view the source text or the tree's own store.
class DeserializationTree {
public:
    explicit DeserializationTree(std::string_view text);
    DeserializationTree(const DeserializationTree&) = delete;
    DeserializationTree& operator=(const DeserializationTree&) = delete;

    // Each of kind Object.
    std::span<const NodeValue> Objects() const { return objects_; }

private:
    class Scan;

    std::pmr::monotonic_buffer_resource arena_;
    std::vector<NodeValue> objects_;
};

inline DeserializationTree DeserializationObject::Create(std::string_view serializedObject) {
    return DeserializationTree(serializedObject);
}

}  // namespace common::json

#pragma once
// The vocabulary of the JSON text form.

#include <string_view>

namespace common::json {

struct Constants {
    static constexpr std::string_view OBJECT_NULL = "null";
    static constexpr char OBJECT_BEGIN = '{';
    static constexpr char OBJECT_END = '}';
    static constexpr char ARRAY_BEGIN = '[';
    static constexpr char ARRAY_END = ']';
    static constexpr char GENERIC_SEPARATOR = ',';
    static constexpr char MEMBER_SEPARATOR = ':';
    static constexpr char STRING_DEFINER = '"';
    static constexpr char BACKSLASH = '\\';
    static constexpr char NEWLINE = '\n';
    static constexpr char CARRIAGE_RETURN = '\r';
    static constexpr char TABULATION = '\t';
    static constexpr char SPACE = ' ';
};

}  // namespace common::json

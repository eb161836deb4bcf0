#pragma once
// Composite formatting: Format("{0} of {1}", a, b). "{n}" is replaced by the
// text of argument n (any number of times, in any order); "{{" and "}}" write
// a single brace. A malformed pattern (a lone brace, anything but digits
// between braces) or an index past the arguments raises
// platform::errors::FormatError; FormatTo then keeps what it appended so far.
//
// Arguments become text through ToText, found by argument-dependent lookup, so
// a type gets its text by declaring ToText(const T&) in its own namespace. A
// type may also declare AppendText(std::string&, const T&) to skip the
// temporary. Built in: texts, characters, integers, float/double in the
// invariant general form, bool as "True"/"False", and any type with a
// ToString() member.

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/text/number_text.h"

namespace platform::text {

inline std::string ToText(std::string_view s) { return std::string(s); }
inline std::string ToText(const std::string& s) { return s; }
inline std::string ToText(const char* s) { return s ? std::string(s) : std::string(); }

// The scalar kinds match exactly, so a pointer or an enumeration never slips in
// through a conversion to bool or a number.
template <std::same_as<char> T>
std::string ToText(T c) {
    return std::string(1, c);
}
template <std::same_as<bool> T>
std::string ToText(T b) {
    return b ? "True" : "False";
}
template <std::same_as<float> T>
std::string ToText(T v) {
    return FormatFloat(v);
}
template <std::same_as<double> T>
std::string ToText(T v) {
    return FormatDouble(v);
}
template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
std::string ToText(T v) {
    return FormatInteger(v);
}

template <class T>
    requires requires(const T& t) {
        { t.ToString() } -> std::convertible_to<std::string>;
    }
std::string ToText(const T& v) {
    return v.ToString();
}

// Appending forms used by Format; they avoid a temporary for the built-in kinds.
inline void AppendText(std::string& out, std::string_view s) { out.append(s); }
inline void AppendText(std::string& out, const std::string& s) { out.append(s); }
inline void AppendText(std::string& out, const char* s) {
    if (s) out.append(s);
}
template <std::same_as<char> T>
void AppendText(std::string& out, T c) {
    out.push_back(c);
}
template <std::same_as<bool> T>
void AppendText(std::string& out, T b) {
    out.append(b ? "True" : "False");
}
template <std::same_as<float> T>
void AppendText(std::string& out, T v) {
    AppendFloat(out, v);
}
template <std::same_as<double> T>
void AppendText(std::string& out, T v) {
    AppendDouble(out, v);
}
template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
void AppendText(std::string& out, T v) {
    AppendInteger(out, v);
}

namespace detail {

template <class T>
concept HasAppendText = requires(std::string& out, const T& v) { AppendText(out, v); };

// One argument, type-erased; it is turned into text only where a placeholder
// names it.
struct FormatArg {
    const void* value;
    void (*append)(std::string& out, const void* value);
};

template <class T>
void AppendArg(std::string& out, const void* value) {
    const T& v = *static_cast<const T*>(value);
    if constexpr (HasAppendText<T>) {
        AppendText(out, v);
    } else {
        out.append(ToText(v));
    }
}

template <class T>
FormatArg MakeFormatArg(const T& v) {
    return FormatArg{&v, &AppendArg<T>};
}

void FormatTo(std::string& out, std::string_view pattern, const FormatArg* args, std::size_t count);

}  // namespace detail

// Appends the formatted pattern to `out`.
template <class... A>
void FormatTo(std::string& out, std::string_view pattern, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        detail::FormatTo(out, pattern, nullptr, 0);
    } else {
        const detail::FormatArg list[] = {detail::MakeFormatArg(args)...};
        detail::FormatTo(out, pattern, list, sizeof...(A));
    }
}

template <class... A>
std::string Format(std::string_view pattern, const A&... args) {
    std::string out;
    FormatTo(out, pattern, args...);
    return out;
}

}  // namespace platform::text

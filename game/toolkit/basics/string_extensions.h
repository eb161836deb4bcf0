#pragma once
// Filling the placeholder of a localised text.
//
// A placeholder is "{[", any text, then "]}" ("{[name]}"). The texts come
// from server translations, so a malformed one never fails: a "{[" without a
// closing "]}" is left as it is.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/text/format.h"

namespace game::toolkit::basics {

struct StringExtensions {
    // The text with its first placeholder replaced by the parameter, as is
    // (nothing in it is read as markup or as a placeholder); the text
    // unchanged when it has none.
    static std::string InsertParameters(std::string_view text, std::string_view parameter);
    // The placeholders filled in order, one parameter each; the text after
    // an inserted parameter is searched for the next one, so a parameter is
    // never filled itself. Placeholders beyond the parameters stay.
    static std::string InsertParameters(std::string_view text, const std::vector<std::string>& parameters);
    // No parameter removes the placeholder.
    template <class T>
    static std::string InsertParameters(std::string_view text, const std::optional<T>& parameter) {
        return parameter ? InsertParameters(text, *parameter) : InsertParameters(text, std::string_view());
    }
    // Any other value by its invariant text (numbers, values with ToString).
    template <class T>
        requires(!std::is_convertible_v<const T&, std::string_view>) &&
                requires(const T& value) { platform::text::ToText(value); }
    static std::string InsertParameters(std::string_view text, const T& parameter) {
        const std::string value = platform::text::ToText(parameter);
        return InsertParameters(text, std::string_view(value));
    }
};

}  // namespace game::toolkit::basics

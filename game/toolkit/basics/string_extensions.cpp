/*
 * Builds a new string from the source text with its "{[...]}" placeholders replaced. Both
 * overloads search only the source, never the string being built, so brackets inside a parameter
 * are copied and not matched.
 */
#include "game/toolkit/basics/string_extensions.h"

namespace game::toolkit::basics {

std::string StringExtensions::InsertParameters(std::string_view text, std::string_view parameter) {
    // The first "{[" that is closed at all is the first placeholder: a later
    // opening would be closed by the same "]}".
    const std::size_t open = text.find("{[");
    if (open == std::string_view::npos) return std::string(text);
    // The search starts past the opening, so an empty "{[]}" has open 0 and close 2 and is still
    // replaced.
    const std::size_t close = text.find("]}", open + 2);
    if (close == std::string_view::npos) return std::string(text);
    std::string filled;
    filled.reserve(text.size() - (close + 2 - open) + parameter.size());
    filled.append(text.substr(0, open));
    filled.append(parameter);
    filled.append(text.substr(close + 2));
    return filled;
}

std::string StringExtensions::InsertParameters(std::string_view text, const std::vector<std::string>& parameters) {
    std::string filled;
    std::size_t from = 0;
    for (const std::string& parameter : parameters) {
        const std::size_t open = text.find("{[", from);
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find("]}", open + 2);
        if (close == std::string_view::npos) break;
        filled.append(text.substr(from, open - from));
        filled.append(parameter);
        from = close + 2;
    }
    // With no placeholder filled, from is still 0 and the whole text is copied. After a closing at
    // the very end, from equals the size and substr gives an empty tail.
    filled.append(text.substr(from));
    return filled;
}

}  // namespace game::toolkit::basics

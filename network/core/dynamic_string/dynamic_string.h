#pragma once
// Placeholders in display texts, filled from named values with an optional
// change of letter case: "Welcome, {name:capital_first}!" with name = alex
// gives "Welcome, Alex!". A placeholder is "{", a key, optionally ":" and a
// format name, "}"; the last ":" separates them, so keys may hold ":". Outside
// placeholders a backslash right before "{" or "}" makes the brace literal.
// Stateless; safe on any thread as long as each call has its own notFound.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/reflection/type_info.h"
#include "network/core/messages/shared.h"

namespace network::core::dynamic_string {

enum class DynamicStringFormat : std::int32_t {
    DEFAULT = 0,
    LOWERCASE_ALL = 1,       // "lower_all"
    UPPERCASE_ALL = 2,       // "upper_all"
    CAPITALIZED_SINGLE = 3,  // "capital_first"
    CAPITALIZED_ALL = 4,     // "capital_all"
};

struct DynamicString {
    // `source` with every placeholder replaced by the value of the first entry
    // of its key (ordinal), in the placeholder's format. A key without an entry,
    // or whose entry has no value, is appended to notFound (created when
    // absent; never cleared) and its placeholder left out; an unfinished
    // placeholder is dropped with everything after it. True when notFound is
    // absent or empty afterwards. Absent entries are passed over.
    static bool StringApplyDynamicValues(
        std::string_view source,
        const common::reflection::Array<std::shared_ptr<Message::Shared::StringKeyValue>>& dynamicValues,
        std::string& result, std::shared_ptr<std::vector<std::string>>& notFound);

    // The format a placeholder names; DEFAULT for any other text.
    static DynamicStringFormat DynamicStringFormatFromString(std::string_view str);

    // `str` in the letter case of `format`, by the rules of the current
    // locale; a letter is a character of a Unicode letter category.
    // CAPITALIZED_SINGLE: the first character upper case, the rest lower case;
    // CAPITALIZED_ALL: upper case at the start and after a non-letter, lower
    // case after a letter; DEFAULT and unknown values: unchanged.
    static std::string ApplyDynamicStringFormat(std::string_view str, DynamicStringFormat format);
};

}  // namespace network::core::dynamic_string

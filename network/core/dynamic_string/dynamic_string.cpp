/*
 * Fills placeholders in one pass from left to right. Outside a placeholder the scan looks for
 * braces and copies the literal text between them; inside one it notes the last colon until the
 * closing brace, then looks up the key and appends its value in the requested letter case. Values
 * go straight to the output and aren't scanned again, so braces inside them stay as they are.
 */
#include "network/core/dynamic_string/dynamic_string.h"

#include "platform/unicode/case_mapping.h"

namespace network::core::dynamic_string {

namespace {

constexpr std::size_t kNone = std::string_view::npos;
// Display texts follow the player's locale.
constexpr auto kRules = platform::unicode::Rules::CurrentLocale;

// The result points into an entry owned by the array, so it is valid only while that entry lives.
const Message::Shared::StringKeyValue* Find(
    const common::reflection::Array<std::shared_ptr<Message::Shared::StringKeyValue>>& values, std::string_view key) {
    if (!values)
        return nullptr;
    for (const auto& entry : *values) {
        if (entry && entry->Key && *entry->Key == key)
            return entry.get();
    }
    return nullptr;
}

}  // namespace

bool DynamicString::StringApplyDynamicValues(
    std::string_view source,
    const common::reflection::Array<std::shared_ptr<Message::Shared::StringKeyValue>>& dynamicValues, std::string& result,
    std::shared_ptr<std::vector<std::string>>& notFound) {
    std::string out;
    out.reserve(source.size());
    std::size_t pending = 0;        // start of the literal text not yet appended
    std::size_t keyStart = kNone;   // inside a placeholder: where its key starts
    std::size_t lastColon = kNone;  // the placeholder's last ":"
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (keyStart == kNone) {
            // Drops the backslash and keeps the brace: for a\{b, i is 2, "a" is appended, then
            // "{", and pending moves to 3.
            if ((c == '{' || c == '}') && i != 0 && source[i - 1] == '\\') {
                out.append(source.substr(pending, i - 1 - pending));
                out.push_back(c);
                pending = i + 1;
            } else if (c == '{') {
                out.append(source.substr(pending, i - pending));
                keyStart = i + 1;
                lastColon = kNone;
            }
            continue;
        }
        if (c == ':') {
            lastColon = i;
        } else if (c == '}') {
            // In {a:b:upper_all} the last colon is at 4, so the key is "a:b" and the format
            // "upper_all". In {a:b} the key is just "a", and "b" names no format, which means
            // DEFAULT.
            std::string_view key = source.substr(keyStart, (lastColon == kNone ? i : lastColon) - keyStart);
            const DynamicStringFormat format = lastColon == kNone
                                                   ? DynamicStringFormat::DEFAULT
                                                   : DynamicStringFormatFromString(
                                                         source.substr(lastColon + 1, i - lastColon - 1));
            const auto* entry = Find(dynamicValues, key);
            if (entry && entry->Value) {
                out.append(ApplyDynamicStringFormat(*entry->Value, format));
            } else {
                // The list is created at the first miss, so a null list means that no key was
                // missing. A key missing twice is listed twice.
                if (!notFound)
                    notFound = std::make_shared<std::vector<std::string>>();
                notFound->emplace_back(key);
            }
            keyStart = kNone;
            pending = i + 1;
        }
    }
    // A key still open here means the closing brace never came: "Hi {na" gives "Hi ".
    if (keyStart == kNone)
        out.append(source.substr(pending));
    // Assigned only after the last read of source, so source may be a view of the old result.
    result = std::move(out);
    // Keys left in the list by an earlier call also make this false.
    return !notFound || notFound->empty();
}

DynamicStringFormat DynamicString::DynamicStringFormatFromString(std::string_view str) {
    if (str == "lower_all")
        return DynamicStringFormat::LOWERCASE_ALL;
    if (str == "upper_all")
        return DynamicStringFormat::UPPERCASE_ALL;
    if (str == "capital_first")
        return DynamicStringFormat::CAPITALIZED_SINGLE;
    if (str == "capital_all")
        return DynamicStringFormat::CAPITALIZED_ALL;
    return DynamicStringFormat::DEFAULT;
}

std::string DynamicString::ApplyDynamicStringFormat(std::string_view str, DynamicStringFormat format) {
    switch (format) {
        case DynamicStringFormat::LOWERCASE_ALL:
            return platform::unicode::ToLower(str, kRules);
        case DynamicStringFormat::UPPERCASE_ALL:
            return platform::unicode::ToUpper(str, kRules);
        case DynamicStringFormat::CAPITALIZED_SINGLE:
            return platform::unicode::CapitalizeFirst(str, kRules);
        case DynamicStringFormat::CAPITALIZED_ALL:
            return platform::unicode::CapitalizeAfterNonLetters(str, kRules);
        case DynamicStringFormat::DEFAULT:
            break;
    }
    return std::string(str);
}

}  // namespace network::core::dynamic_string

/*
 * Expands {key} and {key:format} placeholders in UTF-8 text from a list of key/value pairs. One
 * pass copies the literal text in runs, looks up each key, sends its value through the case
 * formatter and collects the keys that had no value. Case changes are made by ICU in the process's
 * default locale, on UTF-16 text converted from UTF-8 and back.
 */
#include "common/dynamic_string/dynamic_string.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace common::dynamic_string {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

icu::UnicodeString FromUtf8(std::string_view s) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<std::int32_t>(s.size())));
}

std::string ToUtf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

// One character (a code point) in upper or lower case, appended to `out`.
void AppendCased(icu::UnicodeString& out, UChar32 c, bool upper) {
    // A string rather than a single code point, because casing can lengthen the text: "ß" in upper
    // case is "SS".
    icu::UnicodeString one(c);
    if (upper)
        one.toUpper(icu::Locale::getDefault());
    else
        one.toLower(icu::Locale::getDefault());
    out.append(one);
}

// Linear search; the first matching key wins. Null entries and entries without a key are skipped,
// and a null array finds nothing. The result is borrowed from the array, so it must not outlive
// the entry there.
const Message::Shared::StringKeyValue* Find(
    const reflection::Array<std::shared_ptr<Message::Shared::StringKeyValue>>& values, std::string_view key) {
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
    const reflection::Array<std::shared_ptr<Message::Shared::StringKeyValue>>& dynamicValues, std::string& result,
    std::shared_ptr<std::vector<std::string>>& notFound) {
    std::string out;
    out.reserve(source.size());
    std::size_t pending = 0;        // start of the literal text not yet appended
    std::size_t keyStart = kNone;   // inside a placeholder: where its key starts
    std::size_t lastColon = kNone;  // the placeholder's last ":"
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (keyStart == kNone) {
            if ((c == '{' || c == '}') && i != 0 && source[i - 1] == '\\') {
                // Drops the backslash and keeps the brace: in "a\{b" the brace is at 2, so "a" is
                // copied, then "{", and pending becomes 3. The length cannot go negative, since
                // pending is 0 or just after a brace and so never lies past the backslash.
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
            // In "Hi {name:upper_all}!" keyStart is 4, lastColon 8 and i 18, which gives the key
            // "name" and the format "upper_all". Only the last colon splits, so "{a:b:lower_all}"
            // has the key "a:b".
            std::string_view key = source.substr(keyStart, (lastColon == kNone ? i : lastColon) - keyStart);
            const DynamicStringFormat format = lastColon == kNone
                                                   ? DynamicStringFormat::DEFAULT
                                                   : DynamicStringFormatFromString(
                                                         source.substr(lastColon + 1, i - lastColon - 1));
            const auto* entry = Find(dynamicValues, key);
            if (entry && entry->Value) {
                out.append(ApplyDynamicStringFormat(*entry->Value, format));
            } else {
                // Made on the first miss only. Keys the caller already had in the list stay there
                // and also turn the return value false.
                if (!notFound)
                    notFound = std::make_shared<std::vector<std::string>>();
                notFound->emplace_back(key);
            }
            keyStart = kNone;
            pending = i + 1;
        }
    }
    if (keyStart == kNone)
        out.append(source.substr(pending));
    // Assigned last, so source may be a view of the old contents of result.
    result = std::move(out);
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
            return ToUtf8(FromUtf8(str).toLower(icu::Locale::getDefault()));
        case DynamicStringFormat::UPPERCASE_ALL:
            return ToUtf8(FromUtf8(str).toUpper(icu::Locale::getDefault()));
        case DynamicStringFormat::CAPITALIZED_SINGLE: {
            icu::UnicodeString text = FromUtf8(str);
            if (text.isEmpty())
                return std::string();
            // Moves by code point, so a surrogate pair is not cut in half. "éCOLE Bleue" splits
            // after "é" and becomes "École bleue".
            const std::int32_t first = text.moveIndex32(0, 1);
            icu::UnicodeString head(text, 0, first);
            icu::UnicodeString rest(text, first);
            head.toUpper(icu::Locale::getDefault());
            rest.toLower(icu::Locale::getDefault());
            return ToUtf8(head.append(rest));
        }
        case DynamicStringFormat::CAPITALIZED_ALL: {
            const icu::UnicodeString text = FromUtf8(str);
            icu::UnicodeString out;
            bool afterLetter = false;
            for (std::int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
                const UChar32 c = text.char32At(i);
                // Whatever is not a letter starts a new word, so "it's o2x" becomes "It'S O2X".
                AppendCased(out, c, !afterLetter);
                afterLetter = u_isalpha(c);
            }
            return ToUtf8(out);
        }
        case DynamicStringFormat::DEFAULT:
            break;
    }
    return std::string(str);
}

}  // namespace common::dynamic_string

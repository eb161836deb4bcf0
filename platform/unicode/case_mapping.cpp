/*
 * Maps the case of UTF-8 text by converting it to ICU's UTF-16 string, mapping there and
 * converting back. Each function picks its locale through LocaleOf, so Rules has the same meaning
 * in all of them. The result can differ in length from the input.
 */
#include "platform/unicode/case_mapping.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <cstdint>

namespace platform::unicode {

namespace {

// ICU takes 32-bit lengths, so the text must stay below 2 GiB.
icu::UnicodeString FromUtf8(std::string_view s) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<std::int32_t>(s.size())));
}

std::string ToUtf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

// The default locale is looked up on each call, so a change to it takes effect at the next
// mapping.
const icu::Locale& LocaleOf(Rules rules) {
    return rules == Rules::Root ? icu::Locale::getRoot() : icu::Locale::getDefault();
}

}  // namespace

std::string ToLower(std::string_view text, Rules rules) {
    return ToUtf8(FromUtf8(text).toLower(LocaleOf(rules)));
}

std::string ToUpper(std::string_view text, Rules rules) {
    return ToUtf8(FromUtf8(text).toUpper(LocaleOf(rules)));
}

std::string CapitalizeFirst(std::string_view text, Rules rules) {
    const icu::UnicodeString whole = FromUtf8(text);
    if (whole.isEmpty())
        return std::string();
    // Steps over one code point, which may be two UTF-16 units, so a surrogate pair is not split.
    // The head may grow: "ßx" becomes "SSx".
    const std::int32_t first = whole.moveIndex32(0, 1);
    icu::UnicodeString head(whole, 0, first);
    icu::UnicodeString rest(whole, first);
    head.toUpper(LocaleOf(rules));
    rest.toLower(LocaleOf(rules));
    return ToUtf8(head.append(rest));
}

std::string CapitalizeAfterNonLetters(std::string_view text, Rules rules) {
    const icu::Locale& locale = LocaleOf(rules);
    const icu::UnicodeString whole = FromUtf8(text);
    icu::UnicodeString out;
    bool afterLetter = false;
    for (std::int32_t i = 0; i < whole.length(); i = whole.moveIndex32(i, 1)) {
        const UChar32 c = whole.char32At(i);
        // Mapped alone, a character loses its context, so rules such as the Greek final sigma do
        // not apply here.
        icu::UnicodeString one(c);
        if (afterLetter)
            one.toLower(locale);
        else
            one.toUpper(locale);
        out.append(one);
        // Tests the source character. A digit or apostrophe is no letter, so "2nd" gives "2Nd" and
        // "o'neil" gives "O'Neil".
        afterLetter = u_isalpha(c);
    }
    return ToUtf8(out);
}

// Word boundaries decide here, not letters: "o'neil" is one word and gives "O'neil".
std::string ToTitle(std::string_view text, Rules rules) {
    // No break iterator given: ICU uses the word instance of the locale.
    return ToUtf8(FromUtf8(text).toTitle(nullptr, LocaleOf(rules)));
}

}  // namespace platform::unicode

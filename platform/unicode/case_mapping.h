#pragma once
// Unicode case mapping of UTF-8 text (full mappings: "ß" upper-cases to "SS"). Invalid UTF-8 comes
// out as U+FFFD. `Rules::Root` is the same on every device; `Rules::CurrentLocale` follows the
// process's default locale (Turkish "i" upper-cases to a dotted capital I).

#include <string>
#include <string_view>

namespace platform::unicode {

enum class Rules { Root, CurrentLocale };

std::string ToLower(std::string_view text, Rules rules = Rules::Root);
std::string ToUpper(std::string_view text, Rules rules = Rules::Root);
// The first character in upper case, the rest in lower case.
std::string CapitalizeFirst(std::string_view text, Rules rules = Rules::Root);
// Every character that follows a non-letter (or starts the text) in upper case, the others in
// lower case.
std::string CapitalizeAfterNonLetters(std::string_view text, Rules rules = Rules::Root);
// Title case: in every word (Unicode's default word boundaries) the first letter in title case, the
// rest in lower case.
std::string ToTitle(std::string_view text, Rules rules = Rules::Root);

}  // namespace platform::unicode

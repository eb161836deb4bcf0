#pragma once
// Ordering UTF-8 texts the way people of a language expect (accents, case and
// letters such as "Å" placed by that language's rules), over ICU's collator.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::unicode {

// The positions of `texts` in ascending order under the collation rules of
// `locale` (an ICU locale name such as "sv" or "de"; empty or unknown: the
// root rules). Equal texts keep no fixed order. Invalid UTF-8 compares as
// U+FFFD.
std::vector<std::size_t> CollationOrder(const std::vector<std::string_view>& texts, const std::string& locale);

}  // namespace platform::unicode

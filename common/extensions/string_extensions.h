#pragma once
// Removing enclosing quote characters from texts ("'x'" -> "x").

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace common::extensions {

// A trimmer: takes a text and the `repeated` flag, returns the trimmed text.
using TrimFunc = std::string (*)(std::string_view s, bool repeated);

// While s has at least two characters and both its first and its last are
// `c`, drops those two; stops after one drop unless `repeated`. A surrogate
// never matches (it cannot stand alone in UTF-8).
std::string TrimEnclosingChar(std::string_view s, char16_t c, bool repeated);

// At most one pair of apostrophes / quotation marks, whatever `repeated` says.
std::string TrimEnclosingQuotesSingle(std::string_view s, bool repeated);
std::string TrimEnclosingQuotesDouble(std::string_view s, bool repeated);

// The quote trimmers in the order TrimEnclosingQuotes applies them.
inline constexpr std::array<TrimFunc, 2> TRIM_QUOTES_FUNCS{&TrimEnclosingQuotesSingle,
                                                           &TrimEnclosingQuotesDouble};

// Passes of every function of `funcs` in order, each called with the text so
// far and `repeated`. One pass when !repeated; otherwise passes until one
// leaves the length unchanged. `funcs` is any range of such callables.
template <class Funcs>
std::string TrimEnclosingFuncMultiple(std::string_view s, const Funcs& funcs, bool repeated) {
    std::string text(s);
    while (true) {
        const std::size_t before = text.size();
        for (const auto& f : funcs) text = f(std::string_view(text), repeated);
        if (!repeated || text.size() == before) return text;
    }
}

// TrimEnclosingFuncMultiple with TRIM_QUOTES_FUNCS.
std::string TrimEnclosingQuotes(std::string_view s, bool repeated);

}  // namespace common::extensions

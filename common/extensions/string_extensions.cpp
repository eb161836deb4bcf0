#include "common/extensions/string_extensions.h"

#include "platform/text/utf.h"

namespace common::extensions {

std::string TrimEnclosingChar(std::string_view s, char16_t c, bool repeated) {
    if (c >= 0xD800 && c <= 0xDFFF) return std::string(s);
    std::string encoded;
    platform::text::AppendUtf8(encoded, c);
    const std::size_t n = encoded.size();
    while (s.size() >= 2 * n && s.starts_with(encoded) && s.ends_with(encoded)) {
        s = s.substr(n, s.size() - 2 * n);
        if (!repeated) break;
    }
    return std::string(s);
}

std::string TrimEnclosingQuotesSingle(std::string_view s, bool) { return TrimEnclosingChar(s, u'\'', false); }

std::string TrimEnclosingQuotesDouble(std::string_view s, bool) { return TrimEnclosingChar(s, u'"', false); }

std::string TrimEnclosingQuotes(std::string_view s, bool repeated) {
    return TrimEnclosingFuncMultiple(s, TRIM_QUOTES_FUNCS, repeated);
}

}  // namespace common::extensions

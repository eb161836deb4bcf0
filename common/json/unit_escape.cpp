#include "common/json/unit_escape.h"

#include "platform/text/utf.h"

namespace common::json {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The UTF-16 unit of the four hexadecimal digits at `pos`; -1 when there are not four.
int ReadUnit(std::string_view s, std::size_t pos) {
    if (pos + 4 > s.size())
        return -1;
    int unit = 0;
    for (std::size_t i = pos; i < pos + 4; ++i) {
        const int d = HexDigit(s[i]);
        if (d < 0)
            return -1;
        unit = unit << 4 | d;
    }
    return unit;
}

}  // namespace

std::size_t AppendUnitEscape(std::string_view s, std::size_t pos, bool upper_letter,
                             std::string& out) {
    const int unit = ReadUnit(s, pos);
    if (unit < 0)
        return std::string_view::npos;
    std::size_t end = pos + 4;
    char32_t cp = static_cast<char32_t>(unit);
    if (unit >= 0xD800 && unit <= 0xDBFF && end + 1 < s.size() && s[end] == '\\' &&
        (s[end + 1] == 'u' || (upper_letter && s[end + 1] == 'U'))) {
        // A failed read gives -1 and misses the range below, so `end` stays before the second
        // escape and the caller decodes that one separately.
        const int low = ReadUnit(s, end + 2);
        if (low >= 0xDC00 && low <= 0xDFFF) {
            // For D83D followed by DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + static_cast<char32_t>(low - 0xDC00);
            end += 6;
        }
    }
    platform::text::AppendUtf8(out, cp);  // a lone surrogate becomes U+FFFD
    return end;
}

void AppendTextContent(std::string_view s, std::string& out) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        // A lone backslash at the end of the text is dropped.
        if (++i == s.size())
            break;
        const char e = s[i];
        switch (e) {
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'u':
            case 'U': {
                const std::size_t end = AppendUnitEscape(s, i + 1, true, out);
                if (end == std::string_view::npos) {
                    out.push_back(e);
                    break;
                }
                // One less than `end`, because the loop's ++i steps onto the next unread
                // character.
                i = end - 1;
                break;
            }
            default:
                out.push_back(e);
                break;
        }
    }
}


}  // namespace common::json

/*
 * Decodes, checks, repairs and encodes UTF-8, and measures or cuts it by UTF-16 code units.
 * NextCodePoint is the only decoder: checking, repairing and measuring go through it, so they
 * agree on what is malformed. Advance turns a budget of units into a byte offset between code
 * points, and the prefix and substring functions cut there. Those two return views into the
 * caller's bytes, which must outlive the result.
 */
#include "platform/text/utf.h"

#include <limits>

namespace platform::text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

std::size_t Units(char32_t cp) { return cp > 0xFFFF ? 2 : 1; }

// Byte offset after the code points that fit in `units` UTF-16 units from
// `pos`; `used` receives the units they take.
std::size_t Advance(std::string_view s, std::size_t pos, std::size_t units, std::size_t& used) {
    used = 0;
    while (pos < s.size()) {
        if (static_cast<unsigned char>(s[pos]) < 0x80) {  // ASCII needs no decoding
            if (used == units) break;
            ++used;
            ++pos;
            continue;
        }
        std::size_t next = pos;
        char32_t cp;
        NextCodePoint(s, next, cp);
        const std::size_t n = Units(cp);
        // A pair that finds one unit left is not split: the walk stops before it, with `used` one
        // short of `units`. Since `used` never exceeds `units`, the subtraction cannot wrap.
        if (units - used < n) break;
        used += n;
        pos = next;
    }
    return pos;
}

}  // namespace

bool NextCodePoint(std::string_view s, std::size_t& pos, char32_t& cp) {
    if (pos >= s.size()) return false;
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        cp = b0;
        ++pos;
        return true;
    }
    // Lead byte: sequence length and the smallest value it may encode.
    std::size_t length;
    char32_t value, minimum;
    // C0 and C1 could only start overlong forms, and F5 and up only values past U+10FFFF, so they
    // get length 0.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2, value = b0 & 0x1F, minimum = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3, value = b0 & 0x0F, minimum = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4, value = b0 & 0x07, minimum = 0x10000;
    } else {
        length = 0, value = 0, minimum = 0;
    }
    if (length != 0 && pos + length <= s.size()) {
        bool ok = true;
        for (std::size_t i = 1; i < length && ok; ++i) {
            const auto b = static_cast<unsigned char>(s[pos + i]);
            ok = IsContinuation(b);
            value = (value << 6) | (b & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed.
        if (ok && value >= minimum && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF)) {
            cp = value;
            pos += length;
            return true;
        }
    }
    // Only one byte is consumed, so decoding resumes at the next one: E2 82 41 gives U+FFFD,
    // U+FFFD, 'A'.
    cp = kReplacement;
    ++pos;
    return true;
}

bool IsValidUtf8(std::string_view text) {
    std::size_t pos = 0;
    char32_t cp;
    while (pos < text.size()) {
        const std::size_t start = pos;
        NextCodePoint(text, pos, cp);
        // A U+FFFD that is in the text takes three bytes; a replaced byte one.
        if (cp == kReplacement && pos - start == 1) return false;
    }
    return true;
}

std::string ToValidUtf8(std::string_view text) {
    if (IsValidUtf8(text)) return std::string(text);
    std::string out;
    // A replaced byte grows to three, so this is a starting size, not a bound.
    out.reserve(text.size() + text.size() / 2);
    std::size_t pos = 0;
    char32_t cp;
    while (NextCodePoint(text, pos, cp)) AppendUtf8(out, cp);
    return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // For U+00A4, 0xA4 >> 6 is 2, giving C2, and the low six bits, 0x24, give A4.
        const char b[] = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
        out.append(b, 2);
    } else if (cp < 0x10000) {
        const char b[] = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                          static_cast<char>(0x80 | (cp & 0x3F))};
        out.append(b, 3);
    } else {
        const char b[] = {static_cast<char>(0xF0 | (cp >> 18)), static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
                          static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
        out.append(b, 4);
    }
}

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t used;
    Advance(utf8, 0, std::numeric_limits<std::size_t>::max(), used);
    return used;
}

std::string_view Utf16Prefix(std::string_view utf8, std::size_t units) {
    std::size_t used;
    return utf8.substr(0, Advance(utf8, 0, units, used));
}

std::string_view Utf16Substring(std::string_view utf8, std::size_t start, std::size_t length) {
    // Skip whole code points up to `start`; a pair that straddles it is dropped
    // too, so the part begins one unit late.
    std::size_t skipped;
    std::size_t begin = Advance(utf8, 0, start, skipped);
    // With start 1 on a pair followed by 'a', nothing fits in one unit, so the pair is passed over
    // and `skipped` becomes 2.
    if (skipped < start && begin < utf8.size()) {
        std::size_t next = begin;
        char32_t cp;
        NextCodePoint(utf8, next, cp);
        begin = next;
        skipped += Units(cp);
    }
    // A sum that wraps is clamped to the maximum, so a huge length means up to the end of the
    // text.
    const std::size_t end = start + length < start ? std::numeric_limits<std::size_t>::max() : start + length;
    // The part can end inside the dropped pair: start 1 and length 1 give end 2. Returning here
    // also keeps `end - skipped` from wrapping.
    if (skipped >= end) return utf8.substr(begin, 0);
    std::size_t used;
    return utf8.substr(begin, Advance(utf8, begin, end - skipped, used) - begin);
}

}  // namespace platform::text

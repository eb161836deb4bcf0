#include "network/routing/frame/path_text.h"

#include <charconv>

namespace network::routing {
namespace {

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
    }
    return out;
}

std::string EncodePathElement(std::string_view text) {
    if (text == ".") return "%2E";
    if (text == "..") return "%2E%2E";
    return PercentEncode(text);
}

void OptionsText::Key(std::string_view key) {
    text_.push_back(text_.empty() ? '?' : '&');
    text_.append(key).push_back('=');
}

OptionsText& OptionsText::Flag(std::string_view key, bool value) {
    if (value) {
        Key(key);
        text_.append("true");
    }
    return *this;
}

OptionsText& OptionsText::Integer(std::string_view key, std::int32_t value) {
    if (value != 0) {
        Key(key);
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        text_.append(digits, end);
    }
    return *this;
}

OptionsText& OptionsText::Text(std::string_view key, const std::optional<std::string>& value) {
    if (value) {
        Key(key);
        text_.append(PercentEncode(*value));
    }
    return *this;
}

}  // namespace network::routing

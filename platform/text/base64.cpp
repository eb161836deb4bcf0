#include "platform/text/base64.h"

#include <array>

#include "platform/errors/errors.h"

namespace platform::text {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}
constexpr auto kDecode = MakeDecodeTable();

[[noreturn]] void ThrowInvalid() {
    throw errors::FormatError(
        "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two padding "
        "characters, or an illegal character among the padding characters.");
}

}  // namespace

void AppendBase64(std::string& out, std::span<const std::uint8_t> bytes) {
    out.reserve(out.size() + (bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = std::uint32_t(bytes[i]) << 16 | std::uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
        const char group[4] = {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63],
                               kAlphabet[v & 63]};
        out.append(group, 4);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        std::uint32_t v = std::uint32_t(bytes[i]) << 16;
        if (rest == 2) v |= std::uint32_t(bytes[i + 1]) << 8;
        const char group[4] = {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63],
                               rest == 2 ? kAlphabet[(v >> 6) & 63] : '=', '='};
        out.append(group, 4);
    }
}

std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
    std::string out;
    AppendBase64(out, bytes);
    return out;
}

std::vector<std::uint8_t> DecodeBase64(std::string_view text, Base64WhiteSpace white_space) {
    std::string chars;
    if (white_space == Base64WhiteSpace::kSkipped) {
        chars.reserve(text.size());
        for (char c : text) {
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n') chars.push_back(c);
        }
        text = chars;
    }
    if (text.size() % 4 != 0) throw errors::FormatError("Invalid length for a Base-64 char array or string.");
    std::size_t padding = 0;
    while (padding < text.size() && padding < 3 && text[text.size() - 1 - padding] == '=') ++padding;
    if (padding > 2) ThrowInvalid();

    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t acc = 0;
    const std::size_t data = text.size() - padding;
    for (std::size_t i = 0; i < data; ++i) {
        const std::int8_t d = kDecode[static_cast<unsigned char>(text[i])];
        if (d < 0) ThrowInvalid();
        acc = acc << 6 | std::uint32_t(d);
        if (i % 4 == 3) {
            bytes.push_back(std::uint8_t(acc >> 16));
            bytes.push_back(std::uint8_t(acc >> 8));
            bytes.push_back(std::uint8_t(acc));
            acc = 0;
        }
    }
    if (padding == 2) {
        bytes.push_back(std::uint8_t(acc >> 4));
    } else if (padding == 1) {
        bytes.push_back(std::uint8_t(acc >> 10));
        bytes.push_back(std::uint8_t(acc >> 2));
    }
    return bytes;
}

}  // namespace platform::text

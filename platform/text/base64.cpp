#include "platform/text/base64.h"

#include <array>

#include "platform/errors/errors.h"

namespace platform::text {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kUrlAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

constexpr std::array<std::int8_t, 256> MakeDecodeTable(bool both) {
    std::array<std::int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    if (both) {
        for (int i = 62; i < 64; ++i)
            table[static_cast<unsigned char>(kUrlAlphabet[i])] = static_cast<std::int8_t>(i);
    }
    return table;
}
constexpr auto kDecode = MakeDecodeTable(false);
constexpr auto kDecodeEither = MakeDecodeTable(true);

void AppendWith(std::string& out, std::span<const std::uint8_t> bytes, const char* alphabet, bool padded) {
    out.reserve(out.size() + (bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = std::uint32_t(bytes[i]) << 16 | std::uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
        const char group[4] = {alphabet[v >> 18], alphabet[(v >> 12) & 63], alphabet[(v >> 6) & 63],
                               alphabet[v & 63]};
        out.append(group, 4);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        std::uint32_t v = std::uint32_t(bytes[i]) << 16;
        if (rest == 2) v |= std::uint32_t(bytes[i + 1]) << 8;
        out.push_back(alphabet[v >> 18]);
        out.push_back(alphabet[(v >> 12) & 63]);
        if (rest == 2) out.push_back(alphabet[(v >> 6) & 63]);
        if (padded) out.append(rest == 2 ? 1 : 2, '=');
    }
}

// Decodes `data` (no padding) with `table`; a lone character in the last
// group, or a character outside the table, is invalid.
std::vector<std::uint8_t> DecodeGroups(std::string_view data, const std::array<std::int8_t, 256>& table);

[[noreturn]] void ThrowInvalid() {
    throw errors::FormatError(
        "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two padding "
        "characters, or an illegal character among the padding characters.");
}

}  // namespace

void AppendBase64(std::string& out, std::span<const std::uint8_t> bytes) { AppendWith(out, bytes, kAlphabet, true); }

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

    return DecodeGroups(text.substr(0, text.size() - padding), kDecode);
}

void AppendBase64Url(std::string& out, std::span<const std::uint8_t> bytes, bool padded) {
    AppendWith(out, bytes, kUrlAlphabet, padded);
}

std::string EncodeBase64Url(std::span<const std::uint8_t> bytes, bool padded) {
    std::string out;
    AppendBase64Url(out, bytes, padded);
    return out;
}

std::vector<std::uint8_t> DecodeBase64Url(std::string_view text) {
    std::size_t padding = 0;
    while (padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    if (padding > 0 && (padding > 2 || text.size() % 4 != 0)) ThrowInvalid();
    return DecodeGroups(text.substr(0, text.size() - padding), kDecodeEither);
}

namespace {

std::vector<std::uint8_t> DecodeGroups(std::string_view data, const std::array<std::int8_t, 256>& table) {
    if (data.size() % 4 == 1) ThrowInvalid();
    std::vector<std::uint8_t> bytes;
    bytes.reserve(data.size() / 4 * 3 + 2);
    std::uint32_t acc = 0;
    for (std::size_t i = 0; i < data.size(); ++i) {
        const std::int8_t d = table[static_cast<unsigned char>(data[i])];
        if (d < 0) ThrowInvalid();
        acc = acc << 6 | std::uint32_t(d);
        if (i % 4 == 3) {
            bytes.push_back(std::uint8_t(acc >> 16));
            bytes.push_back(std::uint8_t(acc >> 8));
            bytes.push_back(std::uint8_t(acc));
            acc = 0;
        }
    }
    switch (data.size() % 4) {
        case 2:
            bytes.push_back(std::uint8_t(acc >> 4));
            break;
        case 3:
            bytes.push_back(std::uint8_t(acc >> 10));
            bytes.push_back(std::uint8_t(acc >> 2));
            break;
        default:
            break;
    }
    return bytes;
}

}  // namespace

}  // namespace platform::text

#include "common/containers/encoding.h"

#include <array>
#include <cstdint>

#include "platform/errors/errors.h"
#include "platform/text/utf.h"

namespace common::containers {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}
constexpr auto kDecode = MakeDecodeTable();

constexpr std::string_view kTrimmed = "{}\n\r \t";

platform::errors::FormatError InvalidBase64() {
    return platform::errors::FormatError(
        "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two padding "
        "characters, or an illegal character among the padding characters.");
}

std::string ToAsciiBytes(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    std::size_t pos = 0;
    char32_t cp;
    while (platform::text::NextCodePoint(text, pos, cp)) {
        if (cp < 0x80) {
            bytes.push_back(static_cast<char>(cp));
        } else {
            bytes.append(cp > 0xFFFF ? "??" : "?");
        }
    }
    return bytes;
}

}  // namespace

std::string Encoding::EncodeBase64(std::string_view source) {
    const std::string bytes = ToAsciiBytes(source);
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = std::uint32_t(std::uint8_t(bytes[i])) << 16 | std::uint32_t(std::uint8_t(bytes[i + 1])) << 8 |
                                std::uint8_t(bytes[i + 2]);
        out.push_back(kAlphabet[v >> 18]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back(kAlphabet[v & 63]);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        std::uint32_t v = std::uint32_t(std::uint8_t(bytes[i])) << 16;
        if (rest == 2) v |= std::uint32_t(std::uint8_t(bytes[i + 1])) << 8;
        out.push_back(kAlphabet[v >> 18]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::string Encoding::DecodeBase64(std::string_view source) {
    std::string padded(source);
    padded.append((4 - padded.size() % 4) % 4, '=');

    std::string bytes;
    bytes.reserve(padded.size() / 4 * 3);
    for (std::size_t i = 0; i < padded.size(); i += 4) {
        const bool last = i + 4 == padded.size();
        // Padding only at the end of the last group, at most two signs.
        const int pad = (padded[i + 3] == '=') + (padded[i + 2] == '=');
        if (pad > 0 && !last) throw InvalidBase64();
        if (pad == 1 && padded[i + 2] == '=') throw InvalidBase64();
        std::uint32_t v = 0;
        for (int k = 0; k < 4 - pad; ++k) {
            const std::int8_t d = kDecode[static_cast<unsigned char>(padded[i + k])];
            if (d < 0) throw InvalidBase64();
            v |= std::uint32_t(d) << (18 - 6 * k);
        }
        bytes.push_back(static_cast<char>(v >> 16));
        if (pad < 2) bytes.push_back(static_cast<char>((v >> 8) & 0xFF));
        if (pad < 1) bytes.push_back(static_cast<char>(v & 0xFF));
    }

    for (char& c : bytes) {
        if (static_cast<unsigned char>(c) > 127) c = '?';
    }
    const std::size_t begin = bytes.find_first_not_of(kTrimmed);
    if (begin == std::string::npos) return {};
    const std::size_t end = bytes.find_last_not_of(kTrimmed);
    return bytes.substr(begin, end - begin + 1);
}

}  // namespace common::containers

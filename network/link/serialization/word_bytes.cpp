#include "network/link/serialization/word_bytes.h"

#include "platform/errors/errors.h"

namespace network::link::serialization {
namespace {

void CheckWords(std::size_t words, std::size_t bytes) {
    if (WordsForBytes(bytes) > words)
        throw platform::errors::MakeArgumentOutOfRangeError("words",
                                                            "Too few words for the bytes.");
}

}  // namespace

void CopyWordsToBytes(std::span<const std::uint32_t> words, std::span<std::uint8_t> bytes) {
    CheckWords(words.size(), bytes.size());
    const std::size_t whole = bytes.size() / 4;
    for (std::size_t k = 0; k < whole; ++k) {
        const std::uint32_t word = words[k];  // a local, so the byte stores merge
        std::uint8_t* b = &bytes[k * 4];
        b[0] = static_cast<std::uint8_t>(word);
        b[1] = static_cast<std::uint8_t>(word >> 8);
        b[2] = static_cast<std::uint8_t>(word >> 16);
        b[3] = static_cast<std::uint8_t>(word >> 24);
    }
    for (std::size_t i = whole * 4; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(words[whole] >> (i % 4 * 8));
}

void CopyBytesToWords(std::span<const std::uint8_t> bytes, std::span<std::uint32_t> words) {
    CheckWords(words.size(), bytes.size());
    const std::size_t whole = bytes.size() / 4;
    for (std::size_t k = 0; k < whole; ++k) {
        const std::uint8_t* b = &bytes[k * 4];
        words[k] = std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
                   std::uint32_t{b[3]} << 24;
    }
    if (const std::size_t rest = bytes.size() % 4; rest != 0) {
        std::uint32_t word = 0;
        for (std::size_t i = 0; i < rest; ++i)
            word |= std::uint32_t{bytes[whole * 4 + i]} << (i * 8);
        words[whole] = word;
    }
}

StreamReader ReceiveBuffer::Load(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > UINT32_MAX - 3)
        throw platform::errors::MakeArgumentOutOfRangeError("bytes", "More than 4294967292 bytes.");
    const std::size_t needed = WordsForBytes(bytes.size());
    if (words_.size() < needed)
        words_.resize(needed);
    CopyBytesToWords(bytes, words_);
    const std::span<const std::uint32_t> words(words_.data(), needed);
    return StreamReader(words, static_cast<std::uint32_t>(needed * 4),
                        static_cast<std::uint32_t>(bytes.size()));
}

}  // namespace network::link::serialization

// Received bytes decoded as a match-protocol message: the first byte of the
// input picks one of the 32 classes, the rest is read into a fresh object of
// it through a limited reader. The read may allocate only a small multiple of
// the bytes it was given (a count must never size an allocation by itself).
// It runs twice: over a buffer whose words past the bytes are zero, and over
// one that holds the bytes again behind them; both must agree, or the read
// went past its limit. What reads back must write again, and that image must
// read back to itself.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "fuzz/allocation_meter.h"
#include "network/link/protocol/message_classes.h"
#include "network/link/serialization/stream.h"
#include "network/link/serialization/word_bytes.h"

namespace {

using network::link::serialization::ReceiveBuffer;
using network::link::serialization::StreamWriter;
using Bytes = std::vector<std::uint8_t>;

void Require(bool condition) {
    if (!condition)
        std::abort();
}

// The message's image, or none when it does not write.
std::optional<Bytes> Write(KLDMatchProtocol::MessageBase& message, std::size_t capacity) {
    std::vector<std::uint32_t> words(network::link::serialization::WordsForBytes(capacity));
    StreamWriter writer(words, static_cast<std::uint32_t>(words.size() * 4));
    if (!message.Serialize(writer))
        return std::nullopt;
    Bytes bytes(writer.GetBufferPosition());
    writer.Flush();
    network::link::serialization::CopyWordsToBytes(words, bytes);
    return bytes;
}

// The result of one read and, when it read, the image it writes again.
template <class T>
std::pair<bool, std::optional<Bytes>> Read(ReceiveBuffer& buffer, std::span<const std::uint8_t> body) {
    std::shared_ptr<T> message;
    bool ok = false;
    {
        const fuzz::AllocationMeter meter;
        auto reader = buffer.Load(body);
        message = std::make_shared<T>();
        ok = message->Serialize(reader);
        Require(reader.GetBufferPosition() <= body.size());
        Require(meter.Requested() <= 16 * body.size() + 16384);
    }
    if (!ok)
        return {false, std::nullopt};
    // A repaired text takes three bytes for each malformed one.
    std::optional<Bytes> image = Write(*message, 3 * body.size() + 64);
    Require(image.has_value());
    return {true, std::move(image)};
}

template <class T>
void Check(std::span<const std::uint8_t> body) {
    ReceiveBuffer clean;
    const auto alone = Read<T>(clean, body);

    Bytes twice(body.begin(), body.end());
    twice.insert(twice.end(), body.begin(), body.end());
    ReceiveBuffer stale;
    stale.Load(twice);
    const auto withStale = Read<T>(stale, body);
    Require(alone == withStale);

    if (alone.first) {
        ReceiveBuffer again;
        const auto second = Read<T>(again, *alone.second);
        Require(second.first && second.second == alone.second);
    }
}

template <std::size_t... I>
void Dispatch(std::size_t pick, std::span<const std::uint8_t> body, std::index_sequence<I...>) {
    ((pick == I ? Check<std::tuple_element_t<I, KLDMatchProtocol::MessageClasses>>(body) : void()),
     ...);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    constexpr std::size_t kClasses = std::tuple_size_v<KLDMatchProtocol::MessageClasses>;
    Dispatch(data[0] % kClasses, std::span<const std::uint8_t>(data + 1, size - 1),
             std::make_index_sequence<kClasses>());
    return 0;
}

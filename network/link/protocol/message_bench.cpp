// Rows of the serialization benchmark for the real message classes: a
// position update of 22 players (469 bytes, against the 469-byte memcpy of
// the other rows) and a match update of 22 and 22 players' levels (1068
// bytes, against a memcpy of its own), written to wire bytes and read back
// through the classes. Compare the times of one run: Writer / Reference and
// Reader / Reference.
//
// The writer's row includes zeroing the words it fills and copying the bytes
// out; the reader's includes copying the received bytes into words and
// making a fresh message, as the frame does for each one it reads.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "network/link/protocol/simulator_outbound_protocol.h"
#include "network/link/serialization/serialization_bench.h"
#include "network/link/serialization/stream.h"
#include "network/link/serialization/word_bytes.h"

namespace {

using KLDMatchProtocol::Guid;
using KLDMatchProtocol::SimulatorOutboundProtocol::MatchUpdateMessage;
using KLDMatchProtocol::SimulatorOutboundProtocol::PositionUpdateMessage;
using network::link::serialization::CopyWordsToBytes;
using network::link::serialization::ReceiveBuffer;
using network::link::serialization::StreamReader;
using network::link::serialization::StreamWriter;
using network::link::serialization::WordsForBytes;

Guid PlayerGuid(std::size_t i) {
    Guid guid;
    guid.bytes.emplace();
    for (std::size_t b = 0; b < Guid::GUID_BYTES; ++b)
        (*guid.bytes)[b] = static_cast<std::uint8_t>(i * 12 + b);
    return guid;
}

PositionUpdateMessage Positions() {
    PositionUpdateMessage message;
    for (std::size_t i = 0; i < 22; ++i) {
        auto player = std::make_shared<PositionUpdateMessage::PlayerPosition>();
        player->SetPlayerGuid(PlayerGuid(i));
        player->GetPosition()->SetX(1.5f * static_cast<float>(i));
        player->GetPosition()->SetY(-0.25f * static_cast<float>(i));
        message.AddPlayerPositions(std::move(player));
    }
    const auto& ball = message.GetBall();
    ball->GetPosition()->SetX(52.5f);
    ball->GetPosition()->SetY(34.0f);
    ball->GetPosition()->SetZ(0.3f);
    ball->SetLinearVelocity(12.0f);
    ball->SetAngularVelocity(-3.0f);
    ball->SetIsShot(true);
    message.SetTimeElapsedRealTime(2712.5f);
    return message;
}

MatchUpdateMessage Levels() {
    MatchUpdateMessage message;
    for (std::size_t i = 0; i < 44; ++i) {
        auto levels = std::make_shared<MatchUpdateMessage::PlayerLevels>();
        levels->SetPlayerGuid(PlayerGuid(i));
        levels->SetEnergy(90.0f - static_cast<float>(i));
        levels->SetMorale(50.0f + static_cast<float>(i));
        levels->SetRating(6.5f);
        if (i < 22)
            message.AddUsersTeamPlayerLevels(std::move(levels));
        else
            message.AddOpponentsTeamPlayerLevels(std::move(levels));
    }
    message.SetBallPossessionPercent(55.5f);
    return message;
}

template <class Message>
void Writer(benchmark::State& state, Message message, std::size_t byteCount) {
    std::vector<std::uint32_t> words(WordsForBytes(byteCount) + 1);
    std::vector<std::uint8_t> bytes(byteCount);
    StreamWriter writer(words);
    for (auto _ : state) {
        std::fill(words.begin(), words.end(), 0);
        writer.ClearBuffer();
        if (!message.Serialize(writer))
            state.SkipWithError("write failed");
        const std::uint32_t size = writer.GetBufferPosition();
        writer.Flush();
        CopyWordsToBytes(words, std::span(bytes).first(size));
        benchmark::DoNotOptimize(bytes.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * byteCount));
}

template <class Message>
void Reader(benchmark::State& state, Message sample, std::size_t byteCount) {
    std::vector<std::uint32_t> words(WordsForBytes(byteCount) + 1);
    StreamWriter writer(words);
    sample.Serialize(writer);
    std::vector<std::uint8_t> bytes(writer.GetBufferPosition());
    writer.Flush();
    CopyWordsToBytes(words, bytes);
    if (bytes.size() != byteCount)
        state.SkipWithError("unexpected size");

    ReceiveBuffer received(bytes.size());
    for (auto _ : state) {
        StreamReader reader = received.Load(bytes);
        const auto message = std::make_shared<Message>();
        if (!message->Serialize(reader))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(message.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * byteCount));
}

constexpr std::size_t kPositionBytes = 469;   // 225 + 160 * 22 bits
constexpr std::size_t kLevelsBytes = 1068;    // 96 + 192 * 44 bits

void BM_PositionWriter(benchmark::State& state) {
    Writer(state, Positions(), kPositionBytes);
}
BENCHMARK(BM_PositionWriter)->Name("PositionUpdateMessage/Writer");

void BM_PositionReader(benchmark::State& state) {
    Reader(state, Positions(), kPositionBytes);
}
BENCHMARK(BM_PositionReader)->Name("PositionUpdateMessage/Reader");

void BM_LevelsWriter(benchmark::State& state) {
    Writer(state, Levels(), kLevelsBytes);
}
BENCHMARK(BM_LevelsWriter)->Name("MatchUpdateMessage/Writer");

void BM_LevelsReader(benchmark::State& state) {
    Reader(state, Levels(), kLevelsBytes);
}
BENCHMARK(BM_LevelsReader)->Name("MatchUpdateMessage/Reader");

using network::link::serialization::bench::MemcpyReference;
BENCHMARK_CAPTURE(MemcpyReference, MatchUpdate, kLevelsBytes)->Name("Reference/Memcpy1068");

}  // namespace

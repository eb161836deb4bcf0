// The field sequence of a typical state packet, a position update of 22
// players (a 32-bit count; per player a 12-byte id and two 32-bit values; the
// ball's five 32-bit values and one bit; a 32-bit time: 469 bytes), written
// to wire bytes and read back from them, against a memcpy of the same bytes.
// Compare the times of one run: Writer / Reference and Reader / Reference.
//
// The writer's row includes zeroing the words it fills and copying the bytes
// out; the reader's includes copying the received bytes into words.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "network/link/serialization/serialization.h"
#include "network/link/serialization/serialization_bench.h"
#include "network/link/serialization/stream.h"
#include "network/link/serialization/word_bytes.h"

namespace {

using network::link::serialization::CopyWordsToBytes;
using network::link::serialization::ReceiveBuffer;
using network::link::serialization::Serialization;
using network::link::serialization::Stream;
using network::link::serialization::StreamReader;
using network::link::serialization::StreamWriter;
using network::link::serialization::WordsForBytes;

struct PlayerPosition {
    std::array<std::uint8_t, 12> id{};
    float x = 0;
    float y = 0;
};

struct PositionUpdate {
    std::uint32_t count = 0;
    std::array<PlayerPosition, 22> players{};
    std::array<float, 5> ball{};
    bool ballInPlay = false;
    std::uint32_t time = 0;
};

constexpr std::size_t kBytes =
    4 + 22 * 20 + 5 * 4 + 1 + 4;  // the ball's bit takes a byte of its own

bool SerializePositionUpdate(Stream& stream, PositionUpdate& update) {
    bool ok = Serialization::SerializeUInt32(stream, update.count);
    for (auto& player : update.players) {
        ok &= stream.SerializeBytes(player.id);
        ok &= Serialization::SerializeFloat(stream, player.x);
        ok &= Serialization::SerializeFloat(stream, player.y);
    }
    for (auto& value : update.ball) ok &= Serialization::SerializeFloat(stream, value);
    ok &= Serialization::SerializeBool(stream, update.ballInPlay);
    ok &= Serialization::SerializeUInt32(stream, update.time);
    return ok;
}

PositionUpdate SampleUpdate() {
    PositionUpdate update;
    update.count = 22;
    for (std::size_t i = 0; i < update.players.size(); ++i) {
        for (std::size_t b = 0; b < 12; ++b)
            update.players[i].id[b] = static_cast<std::uint8_t>(i * 12 + b);
        update.players[i].x = 1.5f * static_cast<float>(i);
        update.players[i].y = -0.25f * static_cast<float>(i);
    }
    update.ball = {52.5f, 34.0f, 0.3f, 12.0f, -3.0f};
    update.ballInPlay = true;
    update.time = 2712;
    return update;
}

void BM_Writer(benchmark::State& state) {
    PositionUpdate update = SampleUpdate();
    std::vector<std::uint32_t> words(WordsForBytes(kBytes) + 1);
    std::vector<std::uint8_t> bytes(kBytes);
    StreamWriter writer(words);
    for (auto _ : state) {
        std::fill(words.begin(), words.end(), 0);
        writer.ClearBuffer();
        if (!SerializePositionUpdate(writer, update))
            state.SkipWithError("write failed");
        const std::uint32_t size = writer.GetBufferPosition();
        writer.Flush();
        CopyWordsToBytes(words, std::span(bytes).first(size));
        benchmark::DoNotOptimize(bytes.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_Writer)->Name("PositionUpdate/Writer");

void BM_Reader(benchmark::State& state) {
    PositionUpdate sample = SampleUpdate();
    std::vector<std::uint32_t> words(WordsForBytes(kBytes) + 1);
    StreamWriter writer(words);
    SerializePositionUpdate(writer, sample);
    std::vector<std::uint8_t> bytes(writer.GetBufferPosition());
    writer.Flush();
    CopyWordsToBytes(words, bytes);

    ReceiveBuffer received(bytes.size());
    PositionUpdate update;
    for (auto _ : state) {
        StreamReader reader = received.Load(bytes);
        if (!SerializePositionUpdate(reader, update))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(&update);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_Reader)->Name("PositionUpdate/Reader");

}  // namespace

namespace network::link::serialization::bench {

void MemcpyReference(benchmark::State& state, std::size_t bytes) {
    std::vector<std::uint8_t> from(bytes, 0x5A);
    std::vector<std::uint8_t> to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

BENCHMARK_CAPTURE(MemcpyReference, PositionUpdate, kBytes)->Name("Reference/Memcpy");

}  // namespace network::link::serialization::bench

BENCHMARK_MAIN();

// The hot path of a live match: one position update of 22 players, received
// as a frame body (read and queued by the frame), handled in one tick (a
// player item per player and a ball item, each queued by its forwarder for
// one listener) and run by RunQueuedCallbacks. Against it, reading the same
// message alone from its bytes. Compare the per-iteration times of one run:
// Handled / DecodeOnly.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "network/link/serialization/word_bytes.h"
#include "live_match/service/match_client.h"
#include "live_match/service/match_service.h"
#include "testing/live_match/in_memory_link.h"
#include "testing/live_match/scripted_simulator.h"
#include "testing/live_match/test_messages.h"

namespace {

using live_match::service::MatchClient;
using live_match::service::MatchProtocol;
using live_match::service::MatchService;
namespace Out = KLDMatchProtocol::SimulatorOutboundProtocol;

// Players 1 to 22 by their protocol ids.
std::shared_ptr<Out::PositionUpdateMessage> Positions() {
    std::vector<KLDMatchProtocol::Guid> players;
    for (std::uint32_t id = 1; id <= 22; ++id) {
        std::string text(24, '0');
        text[22] = "0123456789abcdef"[id / 16];
        text[23] = "0123456789abcdef"[id % 16];
        players.emplace_back(text);
    }
    return test_kit::live_match::PositionUpdate(players, 0.5f, 12.5f);
}

void BM_Handled(benchmark::State& state) {
    test_kit::live_match::InMemoryLink link;
    auto protocol = std::make_shared<MatchProtocol>(link.Left().SendFunction(), link.Left().ReadyFunction());
    auto simulator = std::make_shared<test_kit::live_match::ScriptedSimulator>(link.Right().SendFunction(),
                                                                              link.Right().ReadyFunction());
    protocol->Setup();
    link.Left().Attach(*protocol);
    simulator->Setup();
    link.Right().Attach(*simulator);
    link.Connect();
    MatchClient::Update(protocol);
    std::int64_t items = 0;
    MatchService::RegisterMatchPlayerUpdateCallback([&items](client_data::match::live::LivePlayerUpdateDataContainer) { ++items; });
    MatchService::RegisterMatchBallUpdateCallback([&items](client_data::match::live::LiveBallUpdateDataContainer) { ++items; });

    link.Right().Hold(true);
    simulator->Notify(Positions());
    const auto frames = link.Right().TakeHeld();
    if (frames.size() != 1) {
        state.SkipWithError("no frame");
        return;
    }
    const std::vector<std::uint8_t> body = frames.front().bytes;
    for (auto _ : state) {
        link.Left().Receive(body);
        MatchClient::Update(protocol);
        client_data::callbacks::CallbackQueue::RunQueuedCallbacks();
    }
    if (items != state.iterations() * 23) state.SkipWithError("items lost");
    MatchService::ClearCallbacks();
}
BENCHMARK(BM_Handled);

void BM_DecodeOnly(benchmark::State& state) {
    auto message = Positions();
    std::vector<std::uint32_t> words(1 << 14);
    network::link::serialization::StreamWriter writer(words, static_cast<std::uint32_t>(words.size() * 4));
    if (!message->Serialize(writer)) {
        state.SkipWithError("not written");
        return;
    }
    std::vector<std::uint8_t> bytes(writer.GetBufferPosition());
    writer.Flush();
    network::link::serialization::CopyWordsToBytes(words, bytes);
    network::link::serialization::ReceiveBuffer buffer;
    for (auto _ : state) {
        Out::PositionUpdateMessage read;
        auto reader = buffer.Load(bytes);
        benchmark::DoNotOptimize(read.Serialize(reader));
        benchmark::DoNotOptimize(read.NumPlayerPositions());
    }
}
BENCHMARK(BM_DecodeOnly);

}  // namespace

BENCHMARK_MAIN();

// The loopback round trip of a pause request: the match client's callback
// form on the real packet client, the simulator double's server and owner
// thread answering at once, and the callback run by the client's owner
// (here the benchmark's thread, processing until it ran). Against it, a
// plain TCP ping-pong on 127.0.0.1 of the same byte counts (a 21-byte packet
// out, a 29-byte packet back). Each iteration is one call: compare the
// per-call times of one run, Protocol / TcpPingPong.

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

#include "network/link/client/binary_client.h"
#include "network/link/protocol/simulator_shared.h"
#include "platform/net/address.h"
#include "platform/net/tcp.h"
#include "testing/live_match/recording_match_client.h"
#include "testing/live_match/simulator_double.h"

namespace {

using KLDMatchProtocol::MsgStatus;
using KLDMatchProtocol::MsgStatusCode;
using KLDMatchProtocol::SimulatorInboundProtocol::ResponseMessage;
using KLDMatchProtocol::SimulatorShared::UserInputMessage;
using network::link::client::BinaryClient;
using test_kit::live_match::RecordingMatchClient;
using test_kit::live_match::SimulatorDouble;

constexpr std::size_t kRequestBytes = 9 + 12;      // header, type, size and call id
constexpr std::size_t kAnswerBytes = 9 + 16 + 4;   // header, frame fields, the response code

void BM_Protocol(benchmark::State& state) {
    SimulatorDouble::Options options;
    options.udpKeepAliveIntervalSec = 3600;
    SimulatorDouble simulator(options);
    auto socket = BinaryClient::Create(true, 3600, 0.25);
    auto client = std::make_shared<RecordingMatchClient>(socket->GetSendFunction(),
                                                         socket->GetReadyFunction());
    client->Setup();
    socket->SetMessageHandler(client->GetMessageHandlerFunction(), client->GetEventHandlerFunction());
    if (!socket->Start(simulator.EndPoint(), "bench_team") || !simulator.WaitForClient("bench_team")) {
        state.SkipWithError("no connection");
        return;
    }
    const auto request = std::make_shared<UserInputMessage>();
    for (auto _ : state) {
        std::atomic<bool> answered{false};
        const MsgStatusCode sent = client->SendPauseRequestAsync(
            request,
            [&answered](MsgStatusCode status, std::shared_ptr<ResponseMessage>) {
                answered = status == MsgStatus::SUCCESS;
            },
            30000);
        if (sent != MsgStatus::SUCCESS) {
            state.SkipWithError("send failed");
            break;
        }
        while (!answered) client->ProcessIncoming();
    }
    socket.reset();
}
BENCHMARK(BM_Protocol)->Name("PauseRoundTrip/Protocol")->UseRealTime();

void BM_TcpPingPong(benchmark::State& state) {
    using namespace platform::net;
    TcpListener listener;
    listener.Open(EndPoint{IpAddress::Loopback(AddressFamily::InterNetwork), 0});
    TcpConnection near;
    std::thread far([&listener] {
        TcpConnection connection = listener.Accept();
        connection.SetNoDelay(true);
        std::array<std::uint8_t, kRequestBytes> in{};
        const std::array<std::uint8_t, kAnswerBytes> out{};
        try {
            for (;;) {
                connection.ReadExactly(in);
                connection.WriteAll(out);
            }
        } catch (const std::exception&) {
            // the benchmark closed its end
        }
    });
    near.Connect(listener.LocalEndPoint(), std::chrono::seconds(5));
    near.SetNoDelay(true);
    const std::array<std::uint8_t, kRequestBytes> out{};
    std::array<std::uint8_t, kAnswerBytes> in{};
    for (auto _ : state) {
        near.WriteAll(out);
        near.ReadExactly(in);
        benchmark::DoNotOptimize(in.data());
    }
    near.Shutdown();
    far.join();
}
BENCHMARK(BM_TcpPingPong)->Name("PauseRoundTrip/TcpPingPong")->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

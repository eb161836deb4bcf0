/*
 * Gives each test a connected client and server whose connect events have already been processed.
 * A request goes out on the left side of the link and is queued at the server; Pump lets the
 * server's handler run, which stores an answer object in pauses. The test fetches that object with
 * PauseAnswer and answers through it, and the next Pump brings the answer to the client's
 * callback. The helpers at the top build frames by hand and read codes back.
 */
#pragma once
// Two services back to back on an in-memory link, on a manual clock: a
// client that makes pause and echo calls and takes notices, and a server
// that keeps the answer objects of pause requests for the test to answer and
// answers echo requests at once with their own code.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <vector>

#include "network/link/rpc/service_base.h"
#include "platform/time/clock.h"
#include "testing/client_data/headless_loop.h"
#include "testing/live_match/in_memory_link.h"
#include "testing/live_match/test_messages.h"

namespace KLDMatchProtocol::rpc_test {

using test_kit::live_match::CodeMessage;
using test_kit::live_match::Creates;
using test_kit::live_match::EmptyMessage;
using test_kit::live_match::InMemoryLink;
using test_kit::live_match::TableService;
using Bytes = std::vector<std::uint8_t>;
// What a call's callback got.
using Outcomes =
    test_kit::client_data::CallbackRecorder<MsgStatusCode, std::shared_ptr<MessageBase>>;

constexpr std::uint32_t kPauseRequest = 11596487;
constexpr std::uint32_t kPauseAnswer = 10289117;
constexpr std::uint32_t kEchoRequest = 13797085;
constexpr std::uint32_t kEchoAnswer = 14357149;
constexpr std::uint32_t kNotice = 14624221;
// Stands in neither service's tables.
constexpr std::uint32_t kUnknownType = 999;

// Lowest byte first, whatever the host's byte order: 11596487 becomes C7 F2 B0 00.
inline Bytes Le32(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

inline Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes joined;
    for (const Bytes& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// The code of a CodeMessage; -1 for none or another class.
inline std::int32_t CodeOf(const std::shared_ptr<MessageBase>& message) {
    // A null message gives a null pointer here as well, so one test covers both cases. A real code
    // of -1 looks the same as no message.
    const auto* code = dynamic_cast<const CodeMessage*>(message.get());
    return code ? code->code : -1;
}

struct ServicePair {
    ServicePair() {
        // The first table holds the requests a service takes, the second the answers it expects.
        // An entry in the second is keyed by the answer's type and names the request it belongs
        // to.
        client = std::make_shared<TableService>(
            link.Left().SendFunction(), link.Left().ReadyFunction(),
            ServiceBase::RpcLookup{{kNotice, {0, Creates<CodeMessage>(), notices.Callback(), {}}}},
            ServiceBase::RpcLookup{{kPauseAnswer, {kPauseRequest, Creates<CodeMessage>(), {}, {}}},
                                   {kEchoAnswer, {kEchoRequest, Creates<CodeMessage>(), {}, {}}}});
        server = std::make_shared<TableService>(
            link.Right().SendFunction(), link.Right().ReadyFunction(),
            ServiceBase::RpcLookup{
                {kPauseRequest,
                 {kPauseAnswer,
                  Creates<EmptyMessage>(),
                  {},
                  [this](std::shared_ptr<MessageBase>, RpcResponseBase response) {
                      // The test thread reads the same list through PauseAnswer and PausesSeen,
                      // which take this lock too.
                      std::lock_guard lock(pausesLock);
                      pauses.push_back(response);
                  }}},
                {kEchoRequest,
                 {kEchoAnswer,
                  Creates<CodeMessage>(),
                  {},
                  [](std::shared_ptr<MessageBase> request, RpcResponseBase response) {
                      // Answers inside the handler, so an echo needs no help from the test.
                      response.SetBase(std::make_shared<CodeMessage>(CodeOf(request)));
                  }}}},
            ServiceBase::RpcLookup{});
        // Both services are set up and attached before the link connects, so both hear of the
        // connect. The Pump then processes it, and tests start with a connect count of 1.
        client->Setup();
        server->Setup();
        link.Left().Attach(*client);
        link.Right().Attach(*server);
        link.Connect();
        Pump();
    }

    // The client goes first, so an answer the server sends in this round waits for the next one.
    void Pump() {
        client->ProcessIncoming();
        server->ProcessIncoming();
    }

    MsgStatusCode Pause(const Outcomes& outcomes, std::int32_t msTimeout = 30000) {
        return client->SendRpcRequestCallbackResponse(
            std::make_shared<EmptyMessage>(), kPauseRequest, msTimeout, outcomes.Callback());
    }

    // The server's answer object for the n-th pause request it has run.
    RpcResponseBase PauseAnswer(std::size_t n) {
        // Returns a copy, so the caller answers without holding the lock. An n that has not been
        // reached throws.
        std::lock_guard lock(pausesLock);
        return pauses.at(n);
    }
    std::size_t PausesSeen() {
        std::lock_guard lock(pausesLock);
        return pauses.size();
    }

    // Just moves the clock. An overdue call ends when the client next processes.
    void Advance(std::int64_t ms) {
        clock.Advance(
            platform::time::TimeSpan(ms * platform::time::TimeSpan::kTicksPerMillisecond));
    }

    // The order of these members matters: the clock is replaced before the services exist, and
    // these are destroyed first, before the recorder, lock and list that their handlers use.
    platform::time::ManualClock clock;
    platform::time::ScopedClockOverride useClock{clock};
    InMemoryLink link;
    test_kit::client_data::CallbackRecorder<std::shared_ptr<MessageBase>> notices;
    std::mutex pausesLock;
    std::vector<RpcResponseBase> pauses;
    std::shared_ptr<TableService> client;
    std::shared_ptr<TableService> server;
};

class BackToBack : public ::testing::Test, public ServicePair {};

}  // namespace KLDMatchProtocol::rpc_test

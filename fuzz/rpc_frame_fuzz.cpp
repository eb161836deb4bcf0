// Arbitrary bodies into a remote-call service while three calls wait: two
// with callbacks (the first due after 10 ms) and one blocked in the waiting
// form on a thread of its own. The first byte of the input steers (bit 0:
// the clock passes 10 ms after the body is read; bits 1 and 2: the service,
// see below); the rest is the body. After the body the owner runs, the clock
// may move, the owner runs again and the link is lost, so every call must
// have ended, each exactly once, with an answer exactly when it succeeded.
//
// The services: 0, a test service with a request type (answered at once), a
// notification type and an answer type; 1, the match client with its real
// tables, its calls pause requests; 2, the simulator end with its real
// tables, answering every request at once (it makes no calls).
//
// Each input runs twice: once with the body alone and once with frames after
// it that the reader may hold but the body's size excludes. Both runs must
// see the same, or the service read past the body.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "network/link/protocol/message_classes.h"
#include "network/link/rpc/service_base.h"
#include "network/link/serialization/word_bytes.h"
#include "platform/time/clock.h"
#include "testing/live_match/in_memory_link.h"
#include "testing/live_match/recording_match_client.h"
#include "testing/live_match/scripted_simulator.h"
#include "testing/live_match/test_messages.h"

namespace {

using KLDMatchProtocol::MessageBase;
using KLDMatchProtocol::MsgStatus;
using KLDMatchProtocol::MsgStatusCode;
using KLDMatchProtocol::RpcResponseBase;
using KLDMatchProtocol::ServiceBase;
using test_kit::live_match::CodeMessage;
using test_kit::live_match::Creates;
using test_kit::live_match::EmptyMessage;
using test_kit::live_match::InMemoryLink;
using test_kit::live_match::RecordingMatchClient;
using test_kit::live_match::ScriptedSimulator;
using test_kit::live_match::TableService;
using test_kit::live_match::TextMessage;

constexpr std::uint32_t kPauseRequest = 11596487;
constexpr std::uint32_t kPauseAnswer = 10289117;
constexpr std::uint32_t kEchoRequest = 13797085;
constexpr std::uint32_t kEchoAnswer = 14357149;
constexpr std::uint32_t kNotice = 14624221;

void Require(bool condition) {
    if (!condition)
        std::abort();
}

// What one run saw, in order.
using Seen = std::vector<std::string>;

std::string Outcome(MsgStatusCode status, const std::shared_ptr<MessageBase>& answer) {
    const auto* code = dynamic_cast<const CodeMessage*>(answer.get());
    // An answer comes exactly with SUCCESS, and of the answer type's class.
    Require((status == MsgStatus::SUCCESS) == (code != nullptr));
    Require(answer == nullptr || code != nullptr);
    return status.ToString() + (code ? " " + std::to_string(code->code) : "");
}

// How a client end makes its calls: a callback call with a time-out that
// reports its outcome, and a waiting call that returns it.
struct WaitingCalls {
    std::function<void(std::int32_t msTimeout, std::function<void(std::string)> ended)> callback;
    std::function<std::string()> wait;
};

// Three calls wait on the client end while the body arrives: two with
// callbacks (the first due after 10 ms) and one blocked in the waiting form
// on a thread of its own. Then the owner runs, the clock may move, the owner
// runs again and the link is lost: every call must have ended, each once.
void RunCalls(ServiceBase& service, InMemoryLink& link, platform::time::ManualClock& clock,
              std::span<const std::uint8_t> body, std::span<const std::uint8_t> after,
              bool timeOut, const WaitingCalls& calls, Seen& seen) {
    int ended[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        calls.callback(i == 0 ? 10 : 30000, [&, i](std::string outcome) {
            ++ended[i];
            seen.push_back("call " + std::to_string(i) + " " + outcome);
        });
    }
    std::atomic<bool> waited{false};
    std::string waitOutcome;
    std::thread waiter([&] {
        waitOutcome = calls.wait();
        waited = true;
    });
    while (link.Left().SentCount() < 3)  // the waiting call is registered
        std::this_thread::yield();

    std::vector<std::uint8_t> bytes(body.begin(), body.end());
    bytes.insert(bytes.end(), after.begin(), after.end());
    network::link::serialization::ReceiveBuffer buffer;
    auto reader = buffer.Load(bytes);
    service.GetMessageHandlerFunction()(reader, static_cast<std::uint32_t>(body.size()));

    service.ProcessIncoming();
    if (timeOut)
        clock.Advance(
            platform::time::TimeSpan(10 * platform::time::TimeSpan::kTicksPerMillisecond));
    service.ProcessIncoming();
    link.Disconnect();
    service.ProcessIncoming();
    waiter.join();

    Require(ended[0] == 1 && ended[1] == 1 && waited);
    seen.push_back("waiting call " + waitOutcome);
}

Seen Run(std::span<const std::uint8_t> body, std::span<const std::uint8_t> after, bool timeOut) {
    platform::time::ManualClock clock;
    const platform::time::ScopedClockOverride useClock(clock);
    InMemoryLink link;
    Seen seen;
    const auto note = [&seen](std::string line) { seen.push_back(std::move(line)); };

    const ServiceBase::RpcLookup requests{
        {kEchoRequest,
         {kEchoAnswer,
          Creates<CodeMessage>(),
          {},
          [&](std::shared_ptr<MessageBase> request, RpcResponseBase response) {
              Require(dynamic_cast<const CodeMessage*>(request.get()) != nullptr);
              note("echo " + std::to_string(response.callId));
              response.SetBase(request);
          }}},
        {kNotice,
         {0,
          Creates<TextMessage>(),
          [&](std::shared_ptr<MessageBase> request) {
              const auto* text = dynamic_cast<const TextMessage*>(request.get());
              Require(text != nullptr && text->text.size() <= 3 * body.size());  // repaired UTF-8
              note("notice " + text->text);
          },
          {}}}};
    const ServiceBase::RpcLookup answers{
        {kPauseAnswer, {kPauseRequest, Creates<CodeMessage>(), {}, {}}}};
    const auto service = std::make_shared<TableService>(
        link.Left().SendFunction(), link.Left().ReadyFunction(), requests, answers);
    service->Setup();
    link.Left().Attach(*service);
    link.Connect();
    service->ProcessIncoming();

    RunCalls(*service, link, clock, body, after, timeOut,
             {[&](std::int32_t msTimeout, std::function<void(std::string)> ended) {
                  service->SendRpcRequestCallbackResponse(
                      std::make_shared<EmptyMessage>(), kPauseRequest, msTimeout,
                      [ended](MsgStatusCode status, std::shared_ptr<MessageBase> answer) {
                          ended(Outcome(status, answer));
                      });
              },
              [&] {
                  std::shared_ptr<MessageBase> answer;
                  const MsgStatusCode status = service->SendRpcRequestWaitResponse(
                      std::make_shared<EmptyMessage>(), kPauseRequest, 30000, answer);
                  return Outcome(status, answer);
              }},
             seen);
    Require(service->Disconnects() == 1);
    return seen;
}

void Le32(std::vector<std::uint8_t>& bytes, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Frames the body's size leaves out: a notice, and answers for every call.
std::vector<std::uint8_t> FramesAfter() {
    std::vector<std::uint8_t> frames;
    Le32(frames, kNotice);
    Le32(frames, 12);
    Le32(frames, 0);
    Le32(frames, 4);
    for (const char c : std::string("past")) frames.push_back(static_cast<std::uint8_t>(c));
    for (std::uint32_t callId = 0; callId < 3; ++callId) {
        Le32(frames, kPauseAnswer);
        Le32(frames, 12);
        Le32(frames, callId);
        Le32(frames, 1);
        Le32(frames, 99);
    }
    return frames;
}

// The match client: three pause calls wait while the body arrives.
Seen RunMatchClient(std::span<const std::uint8_t> body, std::span<const std::uint8_t> after,
                    bool timeOut) {
    using KLDMatchProtocol::SimulatorInboundProtocol::ResponseMessage;
    using KLDMatchProtocol::SimulatorShared::UserInputMessage;
    platform::time::ManualClock clock;
    const platform::time::ScopedClockOverride useClock(clock);
    InMemoryLink link;
    Seen seen;
    const auto client = std::make_shared<RecordingMatchClient>(link.Left().SendFunction(),
                                                               link.Left().ReadyFunction());
    client->Setup();
    link.Left().Attach(*client);
    link.Connect();
    client->ProcessIncoming();

    const auto outcome = [](MsgStatusCode status, const std::shared_ptr<ResponseMessage>& answer) {
        Require((status == MsgStatus::SUCCESS) == (answer != nullptr));
        return status.ToString() +
               (answer ? " " + std::to_string(static_cast<int>(answer->GetResponseCode())) : "");
    };
    RunCalls(*client, link, clock, body, after, timeOut,
             {[&](std::int32_t msTimeout, std::function<void(std::string)> ended) {
                  client->SendPauseRequestAsync(
                      std::make_shared<UserInputMessage>(),
                      [ended, outcome](MsgStatusCode status, std::shared_ptr<ResponseMessage> answer) {
                          ended(outcome(status, answer));
                      },
                      msTimeout);
              },
              [&] {
                  std::shared_ptr<ResponseMessage> answer;
                  const MsgStatusCode status =
                      client->SendPauseRequest(std::make_shared<UserInputMessage>(), answer, 30000);
                  return outcome(status, answer);
              }},
             seen);
    Require(client->Disconnects() == 1);
    for (const auto& notification : client->Notifications()) {
        Require(notification.message != nullptr);
        seen.push_back(notification.handler + " " +
                       std::to_string(notification.message->GetTypeId()));
    }
    return seen;
}

// The simulator end answers every request it reads.
Seen RunSimulator(std::span<const std::uint8_t> body, std::span<const std::uint8_t> after) {
    InMemoryLink link;
    const auto simulator = std::make_shared<ScriptedSimulator>(link.Right().SendFunction(),
                                                               link.Right().ReadyFunction());
    simulator->Setup();
    link.Right().Attach(*simulator);
    link.Connect();
    std::vector<std::uint8_t> bytes(body.begin(), body.end());
    bytes.insert(bytes.end(), after.begin(), after.end());
    network::link::serialization::ReceiveBuffer buffer;
    auto reader = buffer.Load(bytes);
    simulator->GetMessageHandlerFunction()(reader, static_cast<std::uint32_t>(body.size()));
    simulator->ProcessIncoming();
    link.Disconnect();
    simulator->ProcessIncoming();

    Seen seen;
    for (const auto& call : simulator->Received()) {
        Require(call.request != nullptr);
        seen.push_back(std::to_string(call.requestId) + " " + std::to_string(call.callId) + " " +
                       std::to_string(call.request->GetTypeId()));
    }
    // Every request is answered once.
    Require(link.Right().SentCount() == seen.size());
    return seen;
}

// A pause request and a notification for the client, and answers to its calls.
std::vector<std::uint8_t> ProtocolFramesAfter() {
    using namespace KLDMatchProtocol::SimulatorInboundProtocol;
    using KLDMatchProtocol::SimulatorOutboundProtocol::MatchEndRpc;
    std::vector<std::uint8_t> frames;
    Le32(frames, PauseRequestRpc::REQUEST_ID);
    Le32(frames, 4);
    Le32(frames, 5);
    Le32(frames, MatchEndRpc::REQUEST_ID);
    Le32(frames, 8);
    Le32(frames, 6);
    Le32(frames, 1);
    for (std::uint32_t callId = 0; callId < 3; ++callId) {
        Le32(frames, PauseRequestRpc::RESPONSE_ID);
        Le32(frames, 12);
        Le32(frames, callId);
        Le32(frames, 1);
        Le32(frames, 1);
    }
    return frames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    static const std::vector<std::uint8_t> after = FramesAfter();
    static const std::vector<std::uint8_t> protocolAfter = ProtocolFramesAfter();
    const std::span<const std::uint8_t> body(data + 1, size - 1);
    const bool timeOut = (data[0] & 1) != 0;
    switch ((data[0] >> 1) % 3) {
        case 0:
            Require(Run(body, {}, timeOut) == Run(body, after, timeOut));
            break;
        case 1:
            Require(RunMatchClient(body, {}, timeOut) == RunMatchClient(body, protocolAfter, timeOut));
            break;
        default:
            Require(RunSimulator(body, {}) == RunSimulator(body, protocolAfter));
            break;
    }
    return 0;
}

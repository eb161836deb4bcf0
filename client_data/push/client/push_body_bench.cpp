// The handler path of one currency-change push (the body read through a
// limited reader, decoded as a push, dispatched by type to the landed
// receiver, whose handler reads the message) against its reference in the
// same run: decoding the push and reading its message as JSON by hand.

#include <benchmark/benchmark.h>

#include <span>
#include <string>
#include <vector>

#include "client_data/push/client/push_service.h"
#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "network/link/serialization/word_bytes.h"
#include "network/core/push/push_types.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/push/push.h"
#include "network/rules/push/push_utils.h"

namespace {

using Message::Services::Push::GameCurrencyChangeRequest;

std::vector<std::uint8_t> CurrencyChangeBody() {
    GameCurrencyChangeRequest change;
    change.ChangeType = Enum::Services::GameAccount::GameCurrencyType::CASH;
    change.ChangeAmount = -250;
    change.Label = static_cast<Enum::Services::GameAccount::TransactionLabel>(5);
    change.UpdatedAccount = std::make_shared<Message::Services::GameAccount::GameAccountResponse>();
    change.UpdatedAccount->Identifier = "ga-5f3a9c1d2e4b";
    change.UpdatedAccount->Cash = 125000;
    change.UpdatedAccount->Coins = 340;
    network::core::push::PushRequest request;
    request.MessageType = static_cast<std::int32_t>(network::core::push::PushType::PushGameCurrencyChange);
    request.Message = common::json::Serializer::Serialize(change);
    return network::rules::PushUtils::EncodePushRequest(request);
}

void BM_HandlerPath(benchmark::State& state) {
    const auto body = CurrencyChangeBody();
    network::link::serialization::ReceiveBuffer buffer(body.size());
    for (auto _ : state) {
        auto reader = buffer.Load(body);
        client_data::push::PushService::HandlePushBody(reader, static_cast<std::uint32_t>(body.size()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_HandlerPath)->Name("CurrencyChangePush/HandlerPath");

void BM_Reference(benchmark::State& state) {
    const auto body = CurrencyChangeBody();
    for (auto _ : state) {
        const auto request = network::rules::PushUtils::DecodePushRequest(body);
        auto change = common::json::Deserializer::Deserialize<GameCurrencyChangeRequest>(request->Message);
        benchmark::DoNotOptimize(change.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_Reference)->Name("Reference/DecodeAndReadMessage");

}  // namespace

BENCHMARK_MAIN();

/*
 * Runs the developer requests as coroutines and answers the placeholder requests inline. A
 * developer request checks the sign-in, then hands a body to RunRequest; the body sends the call
 * and queues the caller's callback with the status. The currency requests first load the debug
 * configuration, which holds the amount, while the restore request passes its players to steps
 * bound from a higher layer. Those steps are the only state kept here between calls, and a mutex
 * guards them.
 */
#include "client_data/debug/debug_requests.h"

#include <cstdint>
#include <mutex>
#include <utility>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/validator.h"
#include "client_data/runner/request_run.h"
#include "client_data/runner/tracked_task.h"
#include "common/random/random_generator.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/platform/debug_document.h"
#include "network/core/requests/request_factory.h"
#include "network/messages/game_account/payments.h"
#include "network/routing/services/game_account_routing.h"
#include "network/routing/services/player_routing.h"
#include "platform/errors/errors.h"

namespace client_data::debug {

using common::random::RandomGenerator;

#ifdef KLD_DEVELOPER_REQUESTS

namespace {

namespace G = Message::Services::GameAccount;
using callbacks::CallbackQueue;
using callbacks::Validator;
using Enum::Services::GameAccount::PaymentCurrencyType;
using network::core::requests::RequestFactory;
using platform::async::Task;
using Settings = RequestFactory::Swizzle::Record<Config::DebugConfigExtensions::Document>;

// These names travel as string views into coroutines that outlive the requesting call, which works
// because they refer to literals.
constexpr std::string_view CREATE_CASH = "RequestCreateMoreCash";
constexpr std::string_view CREATE_COINS = "RequestCreateMoreCoins";
constexpr std::string_view RESTORE_PLAYERS = "RequestRestoreAllPlayers";

struct Binding {
    std::mutex mutex;
    std::shared_ptr<PlayerRestoreSteps> steps;
};
Binding& TheBinding() {
    static Binding* const binding = new Binding;
    return *binding;
}
// Returns a copy, so a restore already under way keeps its steps alive even if they are unbound or
// replaced meanwhile.
std::shared_ptr<PlayerRestoreSteps> BoundSteps() {
    Binding& binding = TheBinding();
    std::lock_guard lock(binding.mutex);
    return binding.steps;
}

// Both callers are coroutines, so a missing host raises the error while the task runs, not in the
// function that made the request.
template <class R>
std::shared_ptr<R> DefaultRouting() {
    auto routing = R::Default();
    if (routing == nullptr) throw platform::errors::InvalidOperationError("No host is set for the service");
    return routing;
}

// The callback and the identifier are taken by value because the coroutine frame outlives the
// caller's variables. callingFunction stays a view and must therefore refer to text that lasts,
// such as the constants above.
Task<> GiveCurrency(DebugRequests::Callback callback, std::string identifier, PaymentCurrencyType type,
                    std::uint32_t amount, std::string_view callingFunction) {
    auto payment = std::make_shared<G::PaymentAmountFixed>();
    payment->Type = type;
    payment->Amount = amount;
    auto request = std::make_shared<G::PaymentRequestSimple>();
    request->Identifier = std::move(identifier);
    request->Payment = std::move(payment);
    // Named before it is awaited: GCC 12 destroys temporaries of an awaited call twice.
    Task<RequestStatus> sending =
        DefaultRouting<network::routing::GameAccountRouting>()->DebugGiveCurrency(request)->SendUnwrapCodeAsync();
    const RequestStatus status = co_await sending;
    // The status is passed on whatever it is, through the queue and not by a direct call.
    CallbackQueue::Enqueue(callback, callingFunction, status);
}

void RequestCurrency(DebugRequests::Callback callback, PaymentCurrencyType type, std::string_view callingFunction) {
    std::optional<std::string> identifier;
    // On failure the validator has been given the callback, so there is nothing left to do here.
    // The identifier may be dereferenced only after this check.
    if (!Validator::IsLoggedIn(identifier, callback, callingFunction)) return;
    // The callback is copied into the body because the original is moved into RunRequest below.
    auto body = [callback, identifier = std::move(*identifier), type, callingFunction](const Settings& settings) {
        const auto config = Config::DebugConfigExtensions::DebugConfig(settings);
        if (config == nullptr) throw platform::errors::InvalidOperationError("The debug configuration is missing");
        // Every type other than the cash one takes the coin amount, so a further currency would
        // need a branch of its own.
        const std::uint32_t amount =
            type == PaymentCurrencyType::CASH_ABSOLUE ? config->ClientGiveCashAmount : config->ClientGiveCoinsAmount;
        // The lambda is not a coroutine itself: it copies its captures into the parameters of
        // GiveCurrency, so the task does not depend on the lambda staying alive.
        return GiveCurrency(callback, identifier, type, amount, callingFunction);
    };
    runner::RunRequest(std::move(callback), callingFunction,
                       RequestFactory::Swizzle::Create(Config::DebugConfig::Request()),
                       std::move(body));
}

Task<> RestorePlayers(DebugRequests::Callback callback, std::string identifier) {
    // Read before the call is sent. Taken after the await, it would already include a clear made
    // during the wait, and the players of a signed-out user would be stored.
    const std::uint64_t generation = network::cache::registry::CacheManager::ClearAllGeneration();
    // Fetched once, so the alias step and the store step come from the same object even if the
    // binding changes during the call.
    const std::shared_ptr<PlayerRestoreSteps> steps = BoundSteps();
    std::shared_ptr<PlayerRestoreSteps::PlayersRequest> request =
        DefaultRouting<network::routing::PlayerRouting>()->DebugRestorePlayerByOwner(std::move(identifier));
    // Has to come before the send, since the alias step works on an unsent request; the returned
    // request is the one that goes out.
    if (steps != nullptr) request = steps->WithAliases(std::move(request));
    Task<std::pair<RequestStatus, PlayerRestoreSteps::Players>> sending = request->SendUnwrapAsync();
    const auto [status, players] = co_await sending;
    // A failed call or missing steps skips the store, but the callback below still receives the
    // status.
    if (status.IsSuccess() && steps != nullptr) {
        // An answer that arrives after a logout's clear brings nothing back.
        network::cache::registry::CacheManager::StoreUnlessClearedSince(
            generation, [&steps, &answered = players] { steps->AddOrRefreshData(answered); });
    }
    // Queued after the store, so a caller that looks in the player cache on success finds the
    // players there, unless a clear prevented the store.
    CallbackQueue::Enqueue(callback, RESTORE_PLAYERS, status);
}

}  // namespace

// Swaps under the lock and returns the old steps, so a caller can put them back later and their
// release happens outside the lock.
std::shared_ptr<PlayerRestoreSteps> BindPlayerRestoreSteps(std::shared_ptr<PlayerRestoreSteps> steps) {
    Binding& binding = TheBinding();
    std::lock_guard lock(binding.mutex);
    return std::exchange(binding.steps, std::move(steps));
}

void DebugRequests::RequestCreateMoreCash(Callback callback) {
    RequestCurrency(std::move(callback), PaymentCurrencyType::CASH_ABSOLUE, CREATE_CASH);
}

void DebugRequests::RequestCreateMoreCoins(Callback callback) {
    RequestCurrency(std::move(callback), PaymentCurrencyType::COIN_ABSOLUTE, CREATE_COINS);
}

void DebugRequests::RequestRestoreAllPlayers(Callback callback) {
    std::optional<std::string> identifier;
    if (!Validator::IsLoggedIn(identifier, callback, RESTORE_PLAYERS)) return;
    // Needs no configuration, so unlike the currency body it takes no settings. The captures are
    // copied into the coroutine's parameters here too.
    auto body = [callback, identifier = std::move(*identifier)] { return RestorePlayers(callback, identifier); };
    runner::RunRequest(std::move(callback), RESTORE_PLAYERS, std::move(body));
}

#endif  // KLD_DEVELOPER_REQUESTS

// The upper bound is exclusive, so 255 itself is not drawn. As in the requests below, an empty
// callback is skipped, because calling an empty std::function throws.
void TempTestRequests::RequestGetRandomByte(const std::function<void(RequestStatus, std::uint8_t)>& callback) {
    const auto value = static_cast<std::uint8_t>(RandomGenerator::NextExclusive(0, 255));
    if (callback) callback(RequestStatus::SUCCESS, value);
}

void TempTestRequests::RequestGetRandomInt(const std::function<void(RequestStatus, std::int32_t)>& callback) {
    const std::int32_t value = RandomGenerator::NextExclusive(0, 1000);
    if (callback) callback(RequestStatus::SUCCESS, value);
}

void TempTestRequests::RequestGetRandomFloat(const std::function<void(RequestStatus, float)>& callback) {
    const float fraction = RandomGenerator::NextFloat();
    // Two separate draws are multiplied: a fraction of 0.5 and an integer of 300 give 150, and an
    // integer of 0 gives 0 whatever the fraction.
    const float value = fraction * static_cast<float>(RandomGenerator::NextExclusive(0, 1000));
    if (callback) callback(RequestStatus::SUCCESS, value);
}

void TempTestRequests::RequestGetRandomDouble(const std::function<void(RequestStatus, double)>& callback) {
    const double fraction = RandomGenerator::NextDouble();
    const double value = fraction * RandomGenerator::NextExclusive(0, 1000);
    if (callback) callback(RequestStatus::SUCCESS, value);
}

void TempTestRequests::RequestGetRandomBool(const std::function<void(RequestStatus, bool)>& callback) {
    const bool value = RandomGenerator::NextExclusive(0, 2) == 1;
    if (callback) callback(RequestStatus::SUCCESS, value);
}

// With 6 characters every bound from 7 to 19 is larger, so the loop goes on; with 19 none is, so
// it ends. In between it may stop at any length: at 10 characters, the bounds 7 to 10 end it, four
// of the thirteen.
void TempTestRequests::RequestGetRandomString(const std::function<void(RequestStatus, std::string)>& callback) {
    std::string text;
    // The bound is drawn again before every character.
    while (static_cast<std::int32_t>(text.size()) < RandomGenerator::NextInclusive(7, 19)) {
        // In ASCII this runs from 'A' to 'y', including the six punctuation characters between 'Z'
        // and 'a', so the text is not purely letters.
        text.push_back(static_cast<char>(RandomGenerator::NextInclusive(65, 121)));
    }
    if (callback) callback(RequestStatus::SUCCESS, std::move(text));
}

}  // namespace client_data::debug

#pragma once
// A local world's stored records as the service keeps them, read and changed
// behind the client's back (a test's set-up and its checks).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "network/messages/game_account/currency_transactions.h"
#include "platform/time/clock.h"
#include "testing/local_service/local_world.h"

namespace test_kit::local_service {

// The account's stored record of `Record` with that id; null when none.
template <class Record>
std::shared_ptr<Record> Stored(LocalWorld& world, std::string_view id) {
    return std::dynamic_pointer_cast<Record>(
        world.Service().Store().Begin(world.Account())->Find(Record::Desc(), id));
}

// Runs `change` on the account's stored world and commits it at the clock's time.
inline void Change(LocalWorld& world, const std::function<void(tools::local_service::world::Transaction&)>& change) {
    auto transaction = world.Service().Store().Begin(world.Account());
    change(*transaction);
    transaction->Commit(platform::time::CurrentClock().UtcNow());
}

// Changes the account's stored `Record` of that id as a request of the
// service would, and has the client read everything anew. False when there
// is no such record.
template <class Record>
bool Reshape(LocalWorld& world, std::string_view id, const std::function<void(Record&)>& change) {
    auto transaction = world.Service().Store().Begin(world.Account());
    if (!transaction) return false;
    const auto stored = std::dynamic_pointer_cast<Record>(transaction->Find(Record::Desc(), id));
    if (!stored) return false;
    change(*stored);
    transaction->Put(*stored);
    transaction->Commit(platform::time::DateTime::UtcNow());
    transaction.reset();
    world.ReadAnew();
    return true;
}

// The account's currency transactions of `label`, in id order.
inline std::vector<std::shared_ptr<::Message::Services::GameAccount::CurrencyTransactionResponse>> Transactions(
    LocalWorld& world, ::Enum::Services::GameAccount::TransactionLabel label) {
    using ::Message::Services::GameAccount::CurrencyTransactionResponse;
    std::vector<std::shared_ptr<CurrencyTransactionResponse>> found;
    for (auto& record : world.Service().Store().Begin(world.Account())->OwnedBy(CurrencyTransactionResponse::Desc(),
                                                                                world.Account())) {
        auto transaction = std::static_pointer_cast<CurrencyTransactionResponse>(record);
        if (transaction->Label == label) found.push_back(std::move(transaction));
    }
    return found;
}

// The time of the account's waiting work `identifier` on the service clock; none when it is not waiting.
inline std::optional<platform::time::DateTime> PendingAt(LocalWorld& world, std::string_view identifier) {
    const auto pending = world.Service().Clock().Pending(world.Account());
    for (const auto& event : *pending.Events)
        if (event && event->Identifier == identifier) return event->Time;
    return std::nullopt;
}

// Moves the loop's clock, and with it the service's, a second past `time` (not back).
inline void AdvancePast(LocalWorld& world, platform::time::DateTime time) {
    const platform::time::DateTime now = platform::time::CurrentClock().UtcNow();
    if (time > now) world.Loop().Advance(time - now + platform::time::TimeSpan::FromTicks(platform::time::TimeSpan::kTicksPerSecond));
}

}  // namespace test_kit::local_service

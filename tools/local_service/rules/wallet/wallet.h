#pragma once
// The wallet of an account inside a request's transaction: every cost and
// gain of the local service's rules goes through it, so a balance is checked
// and changed in the same transaction as what it pays for, never falls below
// 0, and each change leaves a CurrencyTransactionResponse with its reason
// (the boardroom's log and balance graph read them).
//
// Reserved cash (a bid's) leaves Cash for ReservedCash: the user sees and
// spends only Cash. A release moves it back; paying a reserve takes it from
// ReservedCash.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "network/core/enums/game_account.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/game_account/currency_transactions.h"
#include "network/messages/game_account/game_account.h"
#include "platform/time/date_time.h"
#include "tools/local_service/world/world_store.h"

namespace tools::local_service::rules {

using network::core::status::RequestStatusCode;
using Currency = ::Enum::Services::GameAccount::GameCurrencyType;
using TransactionLabel = ::Enum::Services::GameAccount::TransactionLabel;

// 702 for cash, 703 for coins.
RequestStatusCode ShortOf(Currency currency);

class Wallet {
public:
    // The wallet of `account` (a game account of `world`; std::runtime_error
    // when there is none). Changes are stamped `now`.
    Wallet(world::Transaction& world, std::string account, platform::time::DateTime now);

    std::int64_t Balance(Currency currency) const;
    std::int64_t ReservedCash() const;
    // The game account as the wallet left it.
    const std::shared_ptr<::Message::Services::GameAccount::GameAccountResponse>& Account() const { return account_; }

    // ShortOf(currency) with nothing changed when the balance is below
    // `amount`; else takes it (a payment). 0 changes and writes nothing.
    RequestStatusCode Charge(Currency currency, std::uint32_t amount, TransactionLabel label,
                             std::string_view contentId = {});
    // Adds `amount` (an income).
    void Credit(Currency currency, std::uint32_t amount, TransactionLabel label, std::string_view contentId = {});
    // 702 with nothing changed when Cash is below `amount`; else moves it to ReservedCash.
    RequestStatusCode Reserve(std::uint32_t cash, TransactionLabel label, std::string_view contentId = {});
    // Moves up to `cash` of ReservedCash back to Cash.
    void Release(std::uint32_t cash, TransactionLabel label, std::string_view contentId = {});
    // Takes up to `cash` of ReservedCash for good (a won bid).
    void PayReserved(std::uint32_t cash, TransactionLabel label, std::string_view contentId = {});

    // The transactions this wallet wrote, in order.
    const std::vector<std::shared_ptr<::Message::Services::GameAccount::CurrencyTransactionResponse>>& Written() const {
        return written_;
    }

private:
    using TransactionType = ::Enum::Services::GameAccount::TransactionType;
    void Write(Currency currency, TransactionType type, std::uint32_t amount, TransactionLabel label,
               std::string_view contentId);

    world::Transaction& world_;
    const std::string owner_;
    const platform::time::DateTime now_;
    std::shared_ptr<::Message::Services::GameAccount::GameAccountResponse> account_;
    std::vector<std::shared_ptr<::Message::Services::GameAccount::CurrencyTransactionResponse>> written_;
};

// The account's balances when made; Queue queues a currency-change push for
// each that has changed since, carrying the game account as it is then.
// For work the user did not ask for (a bot's bid, an auction's end): the
// answer of the user's own call carries its result.
class BalanceWatch {
public:
    explicit BalanceWatch(const world::Transaction& world);
    void Queue(const world::Transaction& world, TransactionLabel label) const;

private:
    std::int64_t cash_ = 0;
    std::int64_t coins_ = 0;
};

}  // namespace tools::local_service::rules

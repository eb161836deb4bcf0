/*
 * Changes the balances of one game account inside an open transaction and records each change. A
 * wallet loads the account once and edits that copy; each method checks or limits its amount,
 * adjusts the balances and then calls Write, which stores both a transaction record and the
 * account. Nothing is committed here, so the caller must commit the transaction it passed in.
 * BalanceWatch stands beside the wallet: it remembers the balances at one moment and later queues
 * pushes for the differences.
 */
#include "tools/local_service/rules/wallet/wallet.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "common/json/serializer.h"
#include "network/messages/game_account/currency_transactions.h"
#include "network/messages/push/push.h"
#include "network/rules/currency/game_account_utils.h"
#include "tools/local_service/push/push_outbox.h"

namespace tools::local_service::rules {
namespace {

using ::Message::Services::GameAccount::CurrencyTransactionResponse;
using ::Message::Services::GameAccount::GameAccountResponse;

// A free id of the account's transactions; the ones staged by this request count.
std::string NextTransactionId(const world::Transaction& world, const std::string& owner) {
    // Starts after the number of existing records, so the first try is usually free: with two
    // records it is 000003. If records 000001 and 000003 are the two, that id is taken and the
    // loop goes on to 000004.
    std::size_t n = world.OwnedBy(CurrencyTransactionResponse::Desc(), owner).size() + 1;
    for (;; ++n) {
        // Room for the 20 digits of the largest 64-bit number and the terminator. The zero padding
        // keeps ids of one owner in numeric order when sorted as text, up to 999999.
        char number[24];
        std::snprintf(number, sizeof number, "%06zu", n);
        std::string id = owner + "-transaction-" + number;
        if (!world.Find(CurrencyTransactionResponse::Desc(), id)) return id;
    }
}

}  // namespace

RequestStatusCode ShortOf(Currency currency) {
    return currency == Currency::CASH ? RequestStatusCode::InsufficientCash : RequestStatusCode::InsufficientCoins;
}

Wallet::Wallet(world::Transaction& world, std::string account, platform::time::DateTime now)
    : world_(world), owner_(std::move(account)), now_(now) {
    // The cast gives null both for a missing record and for one of another type, so the check
    // below covers the two. The wallet keeps a reference to the transaction and must not outlive
    // it.
    account_ = std::dynamic_pointer_cast<GameAccountResponse>(world_.Find(GameAccountResponse::Desc(), owner_));
    if (!account_) throw std::runtime_error("no game account " + owner_);
}

std::int64_t Wallet::Balance(Currency currency) const {
    // Any currency other than CASH is treated as coins, here and in the other methods.
    return currency == Currency::CASH ? account_->Cash : account_->Coins;
}

std::int64_t Wallet::ReservedCash() const { return account_->ReservedCash; }

RequestStatusCode Wallet::Charge(Currency currency, std::uint32_t amount, TransactionLabel label,
                                 std::string_view contentId) {
    std::int64_t& balance = currency == Currency::CASH ? account_->Cash : account_->Coins;
    // The 32-bit amount is widened to 64 bits for the comparison, so nothing wraps. With 100 cash,
    // a charge of 100 passes and leaves 0, while 101 is refused before anything changes.
    if (balance < amount) return ShortOf(currency);
    if (amount == 0) return RequestStatusCode::HttpOK;
    balance -= amount;
    // Write comes after the subtraction because it records the balance it finds as the new total.
    Write(currency, TransactionType::PAYMENT, amount, label, contentId);
    return RequestStatusCode::HttpOK;
}

void Wallet::Credit(Currency currency, std::uint32_t amount, TransactionLabel label, std::string_view contentId) {
    if (amount == 0) return;
    std::int64_t& balance = currency == Currency::CASH ? account_->Cash : account_->Coins;
    balance += amount;
    Write(currency, TransactionType::INCOME, amount, label, contentId);
}

// With 100 cash, reserving 60 leaves 40 in Cash and 60 in ReservedCash. A further reserve of 41 is
// then refused, since only Cash is compared.
RequestStatusCode Wallet::Reserve(std::uint32_t cash, TransactionLabel label, std::string_view contentId) {
    if (account_->Cash < cash) return RequestStatusCode::InsufficientCash;
    if (cash == 0) return RequestStatusCode::HttpOK;
    account_->Cash -= cash;
    account_->ReservedCash += cash;
    Write(Currency::CASH, TransactionType::RESERVE, cash, label, contentId);
    return RequestStatusCode::HttpOK;
}

void Wallet::Release(std::uint32_t cash, TransactionLabel label, std::string_view contentId) {
    // Limited to what is reserved, so ReservedCash cannot fall below 0 and no cash is created:
    // releasing 100 with 40 reserved moves 40. The minimum is taken in 64 bits, and the result
    // fits 32 because it is at most `cash`.
    const auto amount = static_cast<std::uint32_t>(std::min<std::int64_t>(cash, account_->ReservedCash));
    if (amount == 0) return;
    account_->ReservedCash -= amount;
    account_->Cash += amount;
    Write(Currency::CASH, TransactionType::INCOME, amount, label, contentId);
}

void Wallet::PayReserved(std::uint32_t cash, TransactionLabel label, std::string_view contentId) {
    const auto amount = static_cast<std::uint32_t>(std::min<std::int64_t>(cash, account_->ReservedCash));
    if (amount == 0) return;
    account_->ReservedCash -= amount;
    // Cash was lowered when the amount was reserved and is not touched again, so the total in this
    // record equals the one before the payment.
    Write(Currency::CASH, TransactionType::PAYMENT, amount, label, contentId);
}

// The one place where the wallet stores anything. Callers return before it for refused or zero
// amounts, which is why those leave the transaction unchanged.
void Wallet::Write(Currency currency, TransactionType type, std::uint32_t amount, TransactionLabel label,
                   std::string_view contentId) {
    auto transaction = std::make_shared<CurrencyTransactionResponse>();
    // The id is chosen before the record is put. Once put, the record is found by the next search,
    // so several changes in one transaction get different ids.
    transaction->Identifier = NextTransactionId(world_, owner_);
    transaction->UserId = owner_;
    transaction->Date = now_;
    transaction->CreationDate = now_;
    transaction->Label = label;
    if (!contentId.empty()) transaction->ContentId = std::string(contentId);
    transaction->TransactionType = type;
    transaction->CurrencyType = network::rules::GameAccountUtils::ToCurrencyType(currency);
    transaction->CurrencyAmount = amount;
    // For a reserve, a release or the payment of a reserve this is Cash alone, without what is
    // still reserved.
    transaction->TotalCurrencyAmount = Balance(currency);
    world_.Put(*transaction);
    world_.Put(*account_);
    written_.push_back(std::move(transaction));
}

namespace {

std::shared_ptr<::Message::Services::GameAccount::GameAccountResponse> AccountOf(const world::Transaction& world) {
    return std::dynamic_pointer_cast<::Message::Services::GameAccount::GameAccountResponse>(
        world.Find(::Message::Services::GameAccount::GameAccountResponse::Desc(), world.Account()));
}

}  // namespace

BalanceWatch::BalanceWatch(const world::Transaction& world) {
    // Without an account both balances stay 0. If the account exists by the time Queue is called,
    // its whole balance then counts as the change.
    if (const auto account = AccountOf(world)) {
        cash_ = account->Cash;
        coins_ = account->Coins;
    }
}

// Compares against the balances taken at construction and does not move them, so a second call on
// the same watch would report the same differences again.
void BalanceWatch::Queue(const world::Transaction& world, TransactionLabel label) const {
    const auto account = AccountOf(world);
    if (!account) return;
    const auto queue = [&](Currency currency, std::int64_t change) {
        if (change == 0) return;
        push::Outbox::QueueText(world.Account(), network::core::push::PushType::PushGameCurrencyChange,
                            [&world, account, currency, change, label] {
                                push::Outbox::Stamp(world, *account);
                                ::Message::Services::Push::GameCurrencyChangeRequest message;
                                message.ChangeType = currency;
                                // The change is signed: from 100 to 60 it is -40. As only Cash is
                                // compared, releasing a reserve of 60 appears as +60.
                                message.ChangeAmount = change;
                                message.Label = label;
                                message.UpdatedAccount = account;
                                return common::json::Serializer::Serialize(message);
                            });
    };
    queue(Currency::CASH, account->Cash - cash_);
    queue(Currency::COIN, account->Coins - coins_);
}

}  // namespace tools::local_service::rules

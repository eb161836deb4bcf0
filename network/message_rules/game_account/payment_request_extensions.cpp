#include "network/message_rules/game_account/payment_request_extensions.h"

#include <algorithm>
#include <limits>

#include "platform/errors/errors.h"
#include "platform/time/clock.h"

namespace Message::Services::GameAccount::PaymentRequestExtensions {

namespace {

using ::Enum::Services::GameAccount::PaymentCurrencyType;
using ::network::rules::GameAccountUtils;
using platform::async::Task;
using platform::errors::InvalidOperationError;
using Text = std::optional<std::string>;

const PaymentRequest& Need(const std::shared_ptr<PaymentRequest>& payment) {
    if (!payment) throw platform::errors::MakeArgumentNullError("payment");
    return *payment;
}

const PaymentAmountFixed& AmountOf(const PaymentRequest& payment) {
    if (!payment.Payment) throw InvalidOperationError("Cannot convert a payment request without a payment");
    return *payment.Payment;
}

std::string Quoted(const Text& userId) { return "'" + userId.value_or("") + "'"; }

// The current league of a fetched team record; none when it names none.
Text LeagueOf(const std::shared_ptr<::Message::Services::Team::TeamResponse>& team, const Text& userId) {
    if (!team) throw InvalidOperationError("No team record was fetched for user " + Quoted(userId));
    if (!team->League) throw InvalidOperationError("The team record of user " + Quoted(userId) + " has no league data");
    return team->League->CurrentId;
}

std::shared_ptr<::Message::Services::Team::TeamResponse> TeamOf(const Teams::element_type& teams, const Text& userId) {
    for (const auto& team : teams) {
        if (team && team->Identifier == userId) return team;
    }
    return nullptr;
}

bool SameCombination(const CurrencyRequest& a, const CurrencyRequest& b) {
    return a.UserId == b.UserId && a.GameCurrencyType == b.GameCurrencyType && a.Label == b.Label &&
           a.ContentId == b.ContentId && a.TransactionType == b.TransactionType;
}

// Money is never lost by wrapping: the sum stops at the largest amount.
std::uint32_t SaturatedSum(std::uint32_t a, std::uint32_t b) {
    const std::uint64_t sum = std::uint64_t{a} + b;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(sum, std::numeric_limits<std::uint32_t>::max()));
}

}  // namespace

std::shared_ptr<PaymentRequest> FromConfiguredPayment(const ::Config::GameAccount::PaymentAmountFixed& configured) {
    auto amount = std::make_shared<PaymentAmountFixed>();
    amount->Type = configured.Type;
    amount->Amount = configured.Amount;
    if (configured.Rounding) {
        amount->Rounding = std::make_shared<RoundingValues>();
        amount->Rounding->SignificantFigures = configured.Rounding->SignificantFigures;
        amount->Rounding->Multiplier = configured.Rounding->Multiplier;
    }
    auto request = std::make_shared<PaymentRequest>();
    request->Payment = std::move(amount);
    return request;
}

std::shared_ptr<CurrencyTransactionRequest> ToTransaction(const CurrencyRequest& currencyRequest,
                                                          std::int64_t currentTotal) {
    auto transaction = std::make_shared<CurrencyTransactionRequest>();
    transaction->UserId = currencyRequest.UserId;
    transaction->Date = platform::time::CurrentClock().UtcNow();
    transaction->Label = currencyRequest.Label;
    transaction->ContentId = currencyRequest.ContentId;
    transaction->TransactionType = currencyRequest.TransactionType;
    transaction->CurrencyType = GameAccountUtils::ToCurrencyType(currencyRequest.GameCurrencyType);
    transaction->CurrencyAmount = currencyRequest.Amount;
    transaction->TotalCurrencyAmount = currentTotal;
    return transaction;
}

Task<std::tuple<RequestStatus, ConversionConfig, Teams>> GetValuesForConversionIfRequired(Payments payments) {
    bool required = false;
    for (const auto& payment : payments) {
        if (AmountOf(Need(payment)).Type == PaymentCurrencyType::CASH_DAILY_SALARIES) {
            required = true;
            break;
        }
    }
    if (!required) co_return std::tuple{RequestStatus::SUCCESS, ConversionConfig{}, Teams()};
    auto userIds = std::make_shared<std::vector<Text>>();
    for (const auto& payment : payments) {
        if (std::find(userIds->begin(), userIds->end(), Need(payment).Identifier) == userIds->end()) {
            userIds->push_back(payment->Identifier);
        }
    }
    auto values = co_await GameAccountUtils::GetValuesForConversion(std::move(userIds));
    co_return values;
}

CurrencyRequest ToGameCurrency(const PaymentRequest& payment, const ConversionConfig& config, const Text& leagueId,
                               TransactionType transactionType) {
    const auto [currency, amount] = GameAccountUtils::ToGameCurrency(config, leagueId, AmountOf(payment));
    return CurrencyRequest(payment, currency, transactionType, amount);
}

Task<std::tuple<RequestStatus, std::optional<CurrencyRequest>>> ToGameCurrency(std::shared_ptr<PaymentRequest> payment,
                                                                               TransactionType transactionType) {
    Need(payment);
    auto fetch = GetValuesForConversionIfRequired(Payments{payment});
    auto [status, config, teams] = co_await fetch;
    if (!status.IsSuccess()) co_return std::tuple{status, std::optional<CurrencyRequest>()};
    Text league;
    if (teams) league = LeagueOf(teams->empty() ? nullptr : teams->front(), payment->Identifier);
    co_return std::tuple{RequestStatus::SUCCESS,
                         std::optional<CurrencyRequest>(ToGameCurrency(*payment, config, league, transactionType))};
}

Task<std::tuple<RequestStatus, CurrencyRequests>> detail::ToGameCurrency(std::vector<Selected> selected) {
    Payments payments;
    payments.reserve(selected.size());
    for (const auto& entry : selected) payments.push_back(entry.payment);
    auto fetch = GetValuesForConversionIfRequired(std::move(payments));
    auto [status, config, teams] = co_await fetch;
    if (!status.IsSuccess()) co_return std::tuple{status, CurrencyRequests()};
    auto list = std::make_shared<std::vector<CurrencyRequest>>();
    list->reserve(selected.size());
    for (const auto& entry : selected) {
        const PaymentRequest& payment = Need(entry.payment);
        Text league;
        if (teams) league = LeagueOf(TeamOf(*teams, payment.Identifier), payment.Identifier);
        auto converted = PaymentRequestExtensions::ToGameCurrency(payment, config, league, entry.transactionType);
        const auto same = std::find_if(list->begin(), list->end(),
                                       [&](const CurrencyRequest& e) { return SameCombination(e, converted); });
        if (same != list->end()) {
            same->Amount = SaturatedSum(same->Amount, converted.Amount);
        } else {
            list->push_back(std::move(converted));
        }
    }
    co_return std::tuple{RequestStatus::SUCCESS, list};
}

Task<std::tuple<RequestStatus, CurrencyRequests>> ToGameCurrency(const Payments& payments,
                                                                 TransactionType transactionType) {
    return ToGameCurrency(
        payments, [](const std::shared_ptr<PaymentRequest>& payment) { return payment; },
        [transactionType](const std::shared_ptr<PaymentRequest>&) { return transactionType; });
}

}  // namespace Message::Services::GameAccount::PaymentRequestExtensions

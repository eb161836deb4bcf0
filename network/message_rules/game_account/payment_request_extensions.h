#pragma once
// PaymentRequestExtensions: payments turned into currency requests and those
// into currency transactions. The conversions fetch the league, player and
// account documents and the payers' team records only when a payment counts
// daily salaries; they keep no state, change no payment and pass a failed
// fetch's status on unchanged. A payment without Payment, a payer without a
// fetched team record, and a record without league data fault the task with
// InvalidOperationError. The collection must not change while it is being
// converted.

#include <concepts>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "network/config/platform/account.h"
#include "network/core/enums/game_account.h"
#include "network/core/status/request_status.h"
#include "network/messages/game_account/currency_transactions.h"
#include "network/messages/game_account/payment_requests.h"
#include "network/rules/currency/game_account_utils.h"
#include "platform/async/task.h"

namespace Message::Services::GameAccount::PaymentRequestExtensions {

using RequestStatus = ::network::core::status::RequestStatus;
using TransactionType = ::Enum::Services::GameAccount::TransactionType;
using ConversionConfig = ::network::rules::GameAccountUtils::ConversionConfig;
using Teams = ::network::rules::GameAccountUtils::Teams;
using CurrencyRequest = PaymentRequest::CurrencyRequest;
// Absent on failure.
using CurrencyRequests = std::shared_ptr<std::vector<CurrencyRequest>>;
using Payments = std::vector<std::shared_ptr<PaymentRequest>>;

// A new request whose Payment copies the configured type, amount and
// rounding (absent when the configured payment has none); nothing is shared
// with the configuration. Identifier, Label and ContentId stay unset.
std::shared_ptr<PaymentRequest> FromConfiguredPayment(const ::Config::GameAccount::PaymentAmountFixed& configured);

// A new transaction of the request's user, label, content, transaction type
// and amount, in CASH or COIN, stamped with the current clock's time, with
// `currentTotal` as its TotalCurrencyAmount; RealMoneyData stays unset.
std::shared_ptr<CurrencyTransactionRequest> ToTransaction(const CurrencyRequest& currencyRequest,
                                                          std::int64_t currentTotal);

// SUCCESS with absent documents and no teams, sending nothing, unless some
// payment counts daily salaries; then the documents and the team records of
// the payers (in order, without repeats), or the failed fetch's triple.
platform::async::Task<std::tuple<RequestStatus, ConversionConfig, Teams>> GetValuesForConversionIfRequired(
    Payments payments);

// One payment over fetched documents: the currency and amount of
// GameAccountUtils::ToGameCurrency, the user, content and label of the
// payment. The documents are read only for daily salaries.
CurrencyRequest ToGameCurrency(const PaymentRequest& payment, const ConversionConfig& config,
                               const std::optional<std::string>& leagueId, TransactionType transactionType);

// One payment, its league that of the first fetched team record (none when
// no records were fetched); no result on a failed fetch.
platform::async::Task<std::tuple<RequestStatus, std::optional<CurrencyRequest>>> ToGameCurrency(
    std::shared_ptr<PaymentRequest> payment, TransactionType transactionType);

namespace detail {
struct Selected {
    std::shared_ptr<PaymentRequest> payment;
    TransactionType transactionType{};
};
platform::async::Task<std::tuple<RequestStatus, CurrencyRequests>> ToGameCurrency(std::vector<Selected> selected);
}  // namespace detail

// Every element converted in collection order, each with its payer's league;
// entries of equal user, currency, label, content and transaction type merge
// into the first one's place (the sum saturating at 4294967295). Both
// selectors are called once per element, before the fetch; an error they
// raise faults the task.
template <std::ranges::sized_range Range, class PaymentSelector, class TransactionTypeSelector>
    requires std::convertible_to<std::invoke_result_t<PaymentSelector&, std::ranges::range_reference_t<const Range>>,
                                 std::shared_ptr<PaymentRequest>> &&
             std::convertible_to<
                 std::invoke_result_t<TransactionTypeSelector&, std::ranges::range_reference_t<const Range>>,
                 TransactionType>
platform::async::Task<std::tuple<RequestStatus, CurrencyRequests>> ToGameCurrency(
    const Range& payments, PaymentSelector paymentSelector, TransactionTypeSelector transactionTypeSelector) {
    using Result = std::tuple<RequestStatus, CurrencyRequests>;
    std::vector<detail::Selected> selected;
    try {
        selected.reserve(static_cast<std::size_t>(std::ranges::size(payments)));
        for (auto&& element : payments) {
            selected.push_back({paymentSelector(element), transactionTypeSelector(element)});
        }
    } catch (...) {
        return platform::async::Task<Result>::FromException(std::current_exception());
    }
    return detail::ToGameCurrency(std::move(selected));
}

// Every payment with the same transaction type.
platform::async::Task<std::tuple<RequestStatus, CurrencyRequests>> ToGameCurrency(const Payments& payments,
                                                                                 TransactionType transactionType);

}  // namespace Message::Services::GameAccount::PaymentRequestExtensions

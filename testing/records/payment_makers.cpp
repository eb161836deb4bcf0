/*
 * Wraps plain values into shared payment messages. Amount takes the record that Rounding makes, or
 * null for a payment without rounding.
 */
#include "testing/records/payment_makers.h"

namespace test_kit::records {

std::shared_ptr<::Message::Services::GameAccount::RoundingValues> Rounding(
    std::int32_t figures, std::uint32_t multiplier) {
    auto rounding = std::make_shared<::Message::Services::GameAccount::RoundingValues>();
    rounding->SignificantFigures = figures;
    rounding->Multiplier = multiplier;
    return rounding;
}

std::shared_ptr<::Message::Services::GameAccount::PaymentAmountFixed> Amount(
    ::Enum::Services::GameAccount::PaymentCurrencyType type, std::uint32_t amount,
    std::shared_ptr<::Message::Services::GameAccount::RoundingValues> rounding) {
    auto payment = std::make_shared<::Message::Services::GameAccount::PaymentAmountFixed>();
    payment->Type = type;
    // The amount is stored as given; the rounding record only travels along and is not applied to
    // it here. A caller that keeps its own pointer to that record shares it with the payment.
    payment->Amount = amount;
    payment->Rounding = std::move(rounding);
    return payment;
}

}  // namespace test_kit::records

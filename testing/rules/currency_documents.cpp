#include "testing/rules/currency_documents.h"

namespace test_kit::rules {

std::shared_ptr<::Config::AccountConfig> AccountRounding(std::int32_t figures,
                                                         std::uint32_t multiplier) {
    auto account = std::make_shared<::Config::AccountConfig>();
    account->Transactions = std::make_shared<::Config::CurrencyTransactionValues>();
    if (!account->Transactions->Payments)
        account->Transactions->Payments = std::make_shared<::Config::PaymentValues>();
    auto rounding = std::make_shared<::Config::GameAccount::RoundingValues>();
    rounding->SignificantFigures = figures;
    rounding->Multiplier = multiplier;
    account->Transactions->Payments->DefaultRounding = rounding;
    return account;
}

}  // namespace test_kit::rules

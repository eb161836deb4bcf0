// Payments: the contract checks of every class, their rules, and what
// readers create for a held payment.

#include <gtest/gtest.h>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "common/reflection/class_desc.h"
#include "network/core/message/network_request.h"
#include "network/messages/game_account/payment_requests.h"
#include "network/messages/game_account/currency_transactions.h"
#include "network/messages/game_account/payments.h"
#include "platform/time/clock.h"
#include "testing/messages/message_checks.h"
#include "testing/records/payment_makers.h"

namespace Message::Services::GameAccount {
namespace {

using common::json::Deserializer;
using common::json::Serializer;
using Enum::Services::GameAccount::CurrencyType;
using Enum::Services::GameAccount::GameCurrencyType;
using Enum::Services::GameAccount::PaymentCurrencyType;
using Enum::Services::GameAccount::TransactionLabel;
using Enum::Services::GameAccount::TransactionType;
using network::core::message::NetworkDatabaseRequest;
using network::core::message::NetworkMessageContent;
using test_kit::messages::CheckRuleCases;
using test_kit::records::Amount;
using test_kit::records::Rounding;
using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using Text = std::optional<std::string>;

std::shared_ptr<PaymentRequest> Payment(std::shared_ptr<PaymentAmountFixed> amount) {
    auto payment = std::make_shared<PaymentRequest>();
    payment->Identifier = "u1";
    payment->Payment = std::move(amount);
    return payment;
}

std::shared_ptr<MultiTransaction> Transaction(std::shared_ptr<PaymentRequest> payment) {
    auto transaction = std::make_shared<MultiTransaction>();
    transaction->TransactionType = TransactionType::RESERVE;
    transaction->Transaction = std::move(payment);
    return transaction;
}

std::shared_ptr<CurrencyTransactionRealMoneyData> RealMoney() {
    auto data = std::make_shared<CurrencyTransactionRealMoneyData>();
    data->UniqueId = "receipt";
    data->PriceTier = 3;
    return data;
}

template <class T>
void FillPayment(T& m) {
    m.Identifier = "u1";
    m.Payment = Amount(PaymentCurrencyType::CASH_DAILY_SALARIES, 3, Rounding(2, 0));
    m.Label = TransactionLabel::OPEN_PACK;
    m.ContentId = "pack\tgold";
}

template <class T>
void FillRealMoney(T& m) {
    m.Identifier = "u1";
    m.Label = TransactionLabel::SHOP_CASH;
    m.ContentId = "cash";
    m.RealMoneyData = RealMoney();
}

// A database request writes "id" before and after its members.
constexpr const char* kNoId = R"({"id":null,"id":null})";
constexpr const char* kPaymentSample =
    R"({"id":"u1","payment":{"type":2,"amount":3,"rounding":{"significantfigures":2}},"label":6,)"
    R"("contentid":"pack\tgold","id":"u1"})";
constexpr const char* kRealMoneySample =
    R"({"id":"u1","label":13,"contentid":"cash","realmoneydata":{"uniqueid":"receipt","pricetier":3},"id":"u1"})";

template <class T>
MessageRow PaymentRow(std::string name) {
    return WithPair<T, TransactionLabel, Text>(
        Row<T, NetworkDatabaseRequest>(std::move(name), [](auto& m) { FillPayment(m); }, kNoId,
                                       kPaymentSample),
        &T::Label, &T::ContentId, TransactionLabel::NONE, Text("other"));
}

std::vector<MessageRow> PaymentsRows() {
    using NMC = NetworkMessageContent;
    std::vector<MessageRow> rows;
    rows.push_back(WithPair<RoundingValues, std::int32_t, std::uint32_t>(
        Row<RoundingValues, NMC>(
            "RoundingValues", [](auto& m) { m = *Rounding(-1, 2); }, "{}",
            R"({"significantfigures":-1,"multiplier":2})"),
        &RoundingValues::SignificantFigures, &RoundingValues::Multiplier, 3, 0u));
    rows.push_back(Row<PaymentAmountFixed, NMC>(
        "PaymentAmountFixed", [](auto& m) { m = *Amount(PaymentCurrencyType::CASH_ABSOLUE, 250, Rounding(0, 5)); }, "{}",
        R"({"type":1,"amount":250,"rounding":{"multiplier":5}})"));
    rows.push_back(Row<PaymentRequestSimple, NetworkDatabaseRequest>(
        "PaymentRequestSimple",
        [](auto& m) {
            m.Identifier = "u1";
            m.Payment = Amount(PaymentCurrencyType::COIN_ABSOLUTE, 10);
        },
        kNoId, R"({"id":"u1","payment":{"amount":10},"id":"u1"})"));
    rows.push_back(PaymentRow<PaymentRequestBase>("PaymentRequestBase"));
    rows.push_back(PaymentRow<PaymentRequest>("PaymentRequest"));
    rows.push_back(Row<PaymentRealMoneyRequestBase, NetworkDatabaseRequest>(
        "PaymentRealMoneyRequestBase", [](auto& m) { FillRealMoney(m); }, kNoId, kRealMoneySample));
    rows.push_back(Row<PaymentRealMoneyRequest, NetworkDatabaseRequest>(
        "PaymentRealMoneyRequest", [](auto& m) { FillRealMoney(m); }, kNoId, kRealMoneySample));
    rows.push_back(WithPair<MultiTransaction, TransactionType, std::shared_ptr<PaymentRequest>>(
        Row<MultiTransaction, NMC>(
            "MultiTransaction", [](auto& m) { m = *Transaction(Payment(Amount(PaymentCurrencyType::COIN_ABSOLUTE, 1))); },
            "{}", R"({"transactiontype":2,"transaction":{"id":"u1","payment":{"amount":1},"id":"u1"}})"),
        &MultiTransaction::TransactionType, &MultiTransaction::Transaction, TransactionType::PAYMENT, nullptr));
    rows.push_back(Row<MultiTransactionRequest, NetworkDatabaseRequest>(
        "MultiTransactionRequest",
        [](auto& m) {
            m.Identifier = "u1";
            m.Transactions = Vec<std::shared_ptr<MultiTransaction>>(
                {nullptr, Transaction(Payment(Amount(PaymentCurrencyType::COIN_ABSOLUTE, 1)))});
        },
        kNoId, R"({"id":"u1","transactions":[null,{"transactiontype":2,"transaction":{"id":"u1","payment":{"amount":1},"id":"u1"}}],"id":"u1"})"));
    return rows;
}

class PaymentRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(PaymentRowTest, FollowsTheContract) { test_kit::messages::CheckMessageClass(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Payments, PaymentRowTest, ::testing::ValuesIn(PaymentsRows()),
                         [](const auto& info) { return info.param.name; });

TEST(PaymentRulesTest, Cases) {
    const std::string rounding = "RoundingValues: 'this.SignificantFigures' is less than minimum of -1, or is null";
    const std::string payment = "PaymentRequestSimple: 'this.Payment' is null";
    const std::string transactions = "MultiTransactionRequest: 'this.Transactions' is less than minimum of 1, or is null";
    const auto valid = [] { return Payment(Amount(PaymentCurrencyType::COIN_ABSOLUTE, 1)); };
    const std::vector<RuleCase> cases = {
        {"rounding off", Made<RoundingValues>([](auto& m) { m.SignificantFigures = -1; }), {}},
        {"rounding below -1", Made<RoundingValues>([](auto& m) { m.SignificantFigures = -2; }), {rounding}},
        {"amount with a bad rounding",
         Made<PaymentAmountFixed>([](auto& m) { m.Rounding = Rounding(-2, 0); }), {rounding}},
        {"simple without payment", Made<PaymentRequestSimple>([](auto&) {}), {payment}},
        // The classes over it report through its rules, with its name.
        {"base without payment", Made<PaymentRequestBase>([](auto& m) { m.Label = TransactionLabel::ADMIN; }), {payment}},
        {"payment without payment", Made<PaymentRequest>([](auto&) {}), {payment}},
        {"payment with a bad rounding",
         Made<PaymentRequest>([](auto& m) { m.Payment = Amount(PaymentCurrencyType::CASH_ABSOLUE, 1, Rounding(-5, 1)); }),
         {rounding}},
        {"real money", Made<PaymentRealMoneyRequest>([](auto& m) { m.RealMoneyData = RealMoney(); }), {}},
        {"transaction without payment", Made<MultiTransaction>([](auto& m) { m.Transaction = std::make_shared<PaymentRequest>(); }),
         {payment}},
        {"no transactions", Made<MultiTransactionRequest>([](auto&) {}), {transactions}},
        {"empty transactions",
         Made<MultiTransactionRequest>([](auto& m) { m.Transactions = Vec<std::shared_ptr<MultiTransaction>>({}); }),
         {transactions}},
        {"an absent and a valid transaction",
         Made<MultiTransactionRequest>(
             [&](auto& m) { m.Transactions = Vec<std::shared_ptr<MultiTransaction>>({nullptr, Transaction(valid())}); }),
         {}},
        {"an invalid transaction",
         Made<MultiTransactionRequest>([](auto& m) {
             m.Transactions = Vec<std::shared_ptr<MultiTransaction>>({Transaction(std::make_shared<PaymentRequest>())});
         }),
         {payment}},
        // Plain validation: patch operations narrow nothing.
        {"no transactions with patch operations",
         Made<MultiTransactionRequest>([](auto& m) { m.AddPatchOperationSet({"id"}); }), {transactions}},
    };
    CheckRuleCases(cases);
}

TEST(PaymentReadingTest, AHeldPaymentIsReadAsPaymentRequest) {
    const auto read = Deserializer::Deserialize<MultiTransactionRequest>(
        R"({"id":"u1","transactions":[null,{"transactiontype":1,"transaction":{"id":"u2","payment":{"type":2,"amount":4},"label":6}}]})");
    ASSERT_TRUE(read->Transactions);
    ASSERT_EQ(read->Transactions->size(), 2u);
    EXPECT_EQ(read->Transactions->at(0), nullptr);
    const auto& transaction = read->Transactions->at(1);
    ASSERT_TRUE(transaction && transaction->Transaction);
    EXPECT_EQ(&transaction->Transaction->GetClassDesc(), &PaymentRequest::Desc());
    EXPECT_EQ(transaction->Transaction->Identifier, Text("u2"));
    EXPECT_EQ(transaction->Transaction->Label, TransactionLabel::OPEN_PACK);
    ASSERT_TRUE(transaction->Transaction->Payment);
    EXPECT_EQ(transaction->Transaction->Payment->Type, PaymentCurrencyType::CASH_DAILY_SALARIES);
    EXPECT_EQ(transaction->Transaction->Payment->Amount, 4u);
    EXPECT_TRUE(read->Validate());
}

TEST(PaymentSecretsTest, OnlyTheRealMoneyPurchaseHoldsACredential) {
    using common::reflection::HoldsSecrets;
    EXPECT_TRUE(HoldsSecrets(PaymentRealMoneyRequestBase::Desc()));
    EXPECT_TRUE(HoldsSecrets(PaymentRealMoneyRequest::Desc()));
    EXPECT_FALSE(HoldsSecrets(PaymentRequest::Desc()));
    EXPECT_FALSE(HoldsSecrets(MultiTransactionRequest::Desc()));
    EXPECT_FALSE(HoldsSecrets(PaymentAmountFixed::Desc()));
}

TEST(CurrencyRequestTest, BothConstructors) {
    const PaymentRequest::CurrencyRequest byValues("u1", "pack", TransactionLabel::OPEN_PACK, GameCurrencyType::CASH,
                                                   TransactionType::RESERVE, 40);
    EXPECT_EQ(byValues.UserId, Text("u1"));
    EXPECT_EQ(byValues.ContentId, Text("pack"));
    EXPECT_EQ(byValues.Label, TransactionLabel::OPEN_PACK);
    EXPECT_EQ(byValues.GameCurrencyType, GameCurrencyType::CASH);
    EXPECT_EQ(byValues.TransactionType, TransactionType::RESERVE);
    EXPECT_EQ(byValues.Amount, 40u);

    // The payment gives the user, content and label only; its amount is not read.
    PaymentRequest payment;
    payment.Identifier = "u1";
    payment.ContentId = "pack";
    payment.Label = TransactionLabel::OPEN_PACK;
    payment.Payment = Amount(PaymentCurrencyType::COIN_ABSOLUTE, 7);
    EXPECT_EQ(PaymentRequest::CurrencyRequest(payment, GameCurrencyType::CASH, TransactionType::RESERVE, 40), byValues);
    payment.ContentId = std::nullopt;
    const PaymentRequest::CurrencyRequest noContent(payment, GameCurrencyType::COIN, TransactionType::INCOME, 0);
    EXPECT_EQ(noContent.ContentId, std::nullopt);
    EXPECT_EQ(noContent.GameCurrencyType, GameCurrencyType::COIN);
}

TEST(RealMoneyTransactionTest, RealMoneyWithBothAmountsZeroAndTheSameData) {
    platform::time::ManualClock clock(platform::time::DateTime::FromCivil(2025, 3, 4, 5, 6, 7, 8,
                                                                          platform::time::DateTimeKind::Utc));
    const platform::time::ScopedClockOverride useClock(clock);
    PaymentRealMoneyRequest purchase;
    FillRealMoney(purchase);
    const auto transaction = purchase.ToTransaction(TransactionType::INCOME);
    ASSERT_TRUE(transaction);
    EXPECT_EQ(transaction->Identifier, std::nullopt);
    EXPECT_EQ(transaction->UserId, Text("u1"));
    EXPECT_EQ(transaction->Date, clock.UtcNow());
    EXPECT_EQ(transaction->Label, TransactionLabel::SHOP_CASH);
    EXPECT_EQ(transaction->ContentId, Text("cash"));
    EXPECT_EQ(transaction->RealMoneyData, purchase.RealMoneyData);
    EXPECT_EQ(transaction->TransactionType, TransactionType::INCOME);
    EXPECT_EQ(transaction->CurrencyType, CurrencyType::REAL_MONEY);
    EXPECT_EQ(transaction->CurrencyAmount, 0u);
    EXPECT_EQ(transaction->TotalCurrencyAmount, 0);
}

}  // namespace
}  // namespace Message::Services::GameAccount

// Payments converted into currency requests and transactions: the documents
// come from the config-service double, the team records from the kit's one
// double behind the default routings.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "network/config/league/league_document.h"
#include "network/config/league/league_values.h"
#include "network/config/player/contract.h"
#include "network/config/platform/account_document.h"
#include "network/config/player/player_document.h"
#include "network/message_rules/game_account/payment_request_extensions.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "testing/config/config_service_double.h"
#include "testing/config/document_fetch_test.h"
#include "testing/http/service_double.h"
#include "testing/records/payment_makers.h"
#include "testing/routing/default_routing_service.h"
#include "testing/routing/fake_access_token_source.h"

namespace Message::Services::GameAccount {

// Checks the conversion of payments into currency requests, and of those into transactions,
// against hand-computed results. Pay builds an input and Entry the request expected from it; both
// default to the same label and content, so a test spells out just what differs. The fixture
// answers the three configuration documents, and ServeTeams adds the payers' team records at the
// exact path the conversion asks for. Conversions run through Get, which hands back a status with
// a list or rethrows the task's fault. Request counts on the two doubles show which fetches took
// place.
void PrintTo(const PaymentRequest::CurrencyRequest& r, std::ostream* os) {
    *os << "{" << r.UserId.value_or("(null)") << ", " << r.ContentId.value_or("(null)") << ", label "
        << static_cast<int>(r.Label) << ", currency " << static_cast<int>(r.GameCurrencyType) << ", type "
        << static_cast<int>(r.TransactionType) << ", " << r.Amount << "}";
}

namespace {

namespace X = PaymentRequestExtensions;
using ::Config::AccountConfig;
using ::Config::LeagueConfig;
using ::Config::PlayerConfig;
using ::Enum::Services::GameAccount::CurrencyType;
using ::Enum::Services::GameAccount::GameCurrencyType;
using ::Enum::Services::GameAccount::PaymentCurrencyType;
using ::Enum::Services::GameAccount::TransactionLabel;
using ::Enum::Services::GameAccount::TransactionType;
using platform::errors::InvalidOperationError;
using test_kit::config::ConfigServiceDouble;
using test_kit::http::Reply;
using test_kit::records::Rounding;
using Code = network::core::status::RequestStatusCode;
using CurrencyRequest = PaymentRequest::CurrencyRequest;
using Text = std::optional<std::string>;

// A null rounding leaves the choice to the account document's default, which the fixture sets to
// two figures. It matters for SALARIES; COIN and CASH amounts pass through unchanged.
std::shared_ptr<PaymentRequest> Pay(Text user, PaymentCurrencyType type, std::uint32_t amount,
                                    TransactionLabel label = TransactionLabel::OPEN_PACK, Text content = "pack",
                                    std::shared_ptr<RoundingValues> rounding = nullptr) {
    auto payment = std::make_shared<PaymentRequest>();
    payment->Identifier = std::move(user);
    payment->Label = label;
    payment->ContentId = std::move(content);
    payment->Payment = test_kit::records::Amount(type, amount, std::move(rounding));
    return payment;
}

constexpr auto COIN = PaymentCurrencyType::COIN_ABSOLUTE;
constexpr auto CASH = PaymentCurrencyType::CASH_ABSOLUE;
// Counts days, not money: an amount of 3 stands for three daily salaries and comes out as
// GameCurrencyType::CASH, so it can merge with CASH payments.
constexpr auto SALARIES = PaymentCurrencyType::CASH_DAILY_SALARIES;

// Takes the amount third, while the constructor wants content and label second and third and the
// amount last; keep the two orders apart when adding a field.
CurrencyRequest Entry(Text user, GameCurrencyType currency, std::uint32_t amount,
                      TransactionLabel label = TransactionLabel::OPEN_PACK, Text content = "pack",
                      TransactionType type = TransactionType::PAYMENT) {
    return CurrencyRequest(std::move(user), std::move(content), label, currency, type, amount);
}

TEST(CurrencyRequestTransactionTest, FillsEveryMember) {
    // Freezes the time so Date can be compared exactly; the override has to stay in scope until
    // ToTransaction has read the clock.
    platform::time::ManualClock clock(
        platform::time::DateTime::FromCivil(2025, 6, 7, 8, 9, 10, 11, platform::time::DateTimeKind::Utc));
    const platform::time::ScopedClockOverride useClock(clock);
    const auto cash = X::ToTransaction(
        Entry("u1", GameCurrencyType::CASH, 300, TransactionLabel::SHOP_CASH, "cash", TransactionType::RESERVE),
        -5000000000);
    ASSERT_TRUE(cash);
    EXPECT_EQ(cash->Identifier, std::nullopt);
    EXPECT_EQ(cash->UserId, Text("u1"));
    EXPECT_EQ(cash->Date, clock.UtcNow());
    EXPECT_EQ(cash->Label, TransactionLabel::SHOP_CASH);
    EXPECT_EQ(cash->ContentId, Text("cash"));
    EXPECT_EQ(cash->RealMoneyData, nullptr);
    EXPECT_EQ(cash->TransactionType, TransactionType::RESERVE);
    EXPECT_EQ(cash->CurrencyType, CurrencyType::CASH);
    EXPECT_EQ(cash->CurrencyAmount, 300u);
    // The total is a signed 64-bit number passed through as given: -5000000000 is below the 32-bit
    // minimum of -2147483648, so narrowing it on the way would change it.
    EXPECT_EQ(cash->TotalCurrencyAmount, -5000000000);
    EXPECT_EQ(X::ToTransaction(Entry("u1", GameCurrencyType::COIN, 1), 0)->CurrencyType, CurrencyType::COIN);
    EXPECT_EQ(X::ToTransaction(Entry("u1", static_cast<GameCurrencyType>(7), 1), 0)->CurrencyType, CurrencyType::COIN);
}

TEST(ConfiguredPaymentTest, CopiesAndSharesNothing) {
    ::Config::GameAccount::PaymentAmountFixed configured;
    configured.Type = SALARIES;
    configured.Amount = 4;
    configured.Rounding->SignificantFigures = 3;
    configured.Rounding->Multiplier = 2;
    const auto request = X::FromConfiguredPayment(configured);
    // The source is changed after the conversion, the rounding through its pointer before the
    // pointer is dropped: a request that shared the RoundingValues object would now show 1 figure
    // instead of 3.
    configured.Amount = 9;
    configured.Rounding->SignificantFigures = 1;
    configured.Rounding = nullptr;
    ASSERT_TRUE(request && request->Payment && request->Payment->Rounding);
    EXPECT_EQ(request->Payment->Type, SALARIES);
    EXPECT_EQ(request->Payment->Amount, 4u);
    EXPECT_EQ(request->Payment->Rounding->SignificantFigures, 3);
    EXPECT_EQ(request->Payment->Rounding->Multiplier, 2u);
    EXPECT_EQ(request->Identifier, std::nullopt);
    EXPECT_EQ(request->Label, TransactionLabel::NONE);
    EXPECT_EQ(request->ContentId, std::nullopt);

    // The source has lost its Rounding by now, so this covers the absent case; the copy must carry
    // null through rather than dereference it.
    const auto unrounded = X::FromConfiguredPayment(configured);
    ASSERT_TRUE(unrounded->Payment);
    EXPECT_EQ(unrounded->Payment->Rounding, nullptr);
}

// The league "gold" pays a daily salary of 1024 (base team skill 10,
// coefficient 2, multiplier 1); the account rounds to 2 figures by default.
class PaymentCurrencyRequestsTest : public test_kit::config::DocumentFetchTest<LeagueConfig, PlayerConfig, AccountConfig> {
public:
    // Runs before each test, so a test can override one answer, as the 503 for the player document
    // does. Ten skill points with coefficient 2 give 2 to the power 10, which is the 1024 that the
    // expected amounts build on.
    PaymentCurrencyRequestsTest() {
        auto league = std::make_shared<::Config::LeagueConfigResponse>();
        auto gold = std::make_shared<::Config::LeagueValues>();
        gold->Identifier = "gold";
        gold->BaseTeamSkill = 10;
        league->Leagues = std::make_shared<std::vector<std::shared_ptr<::Config::LeagueValues>>>(
            std::vector<std::shared_ptr<::Config::LeagueValues>>{gold});
        config.Answer<LeagueConfig>(league);
        auto player = std::make_shared<::Config::PlayerConfigResponse>();
        player->Salary = std::make_shared<::Config::SalaryValues>();
        player->Salary->SalaryCoefficient = 2;
        player->Salary->SalaryMultiplier = 1;
        config.Answer<PlayerConfig>(player);
        auto account = std::make_shared<::Config::AccountConfigResponse>();
        account->Transactions = std::make_shared<::Config::CurrencyTransactionValues>();
        account->Transactions->Payments = std::make_shared<::Config::PaymentValues>();
        // Applies to a salary payment whose own Rounding is null: 3072 becomes 3100 and 1024
        // becomes 1000.
        account->Transactions->Payments->DefaultRounding = std::make_shared<::Config::GameAccount::RoundingValues>();
        account->Transactions->Payments->DefaultRounding->SignificantFigures = 2;
        account->Transactions->Payments->DefaultRounding->Multiplier = 1;
        config.Answer<AccountConfig>(account);
    }
    // Undoes the Bind done by the member initializer, so the fake token source does not stay bound
    // after the test.
    ~PaymentCurrencyRequestsTest() override { token->Unbind(); }

    // The ids are joined by commas in the order the payers first appear, so "u2,u1" and "u1,u2"
    // are different routes and a wrong order misses the reply.
    static std::string TeamPath(const std::string& ids) { return "/api/team/getteam/" + ids; }

    // Serves team records at the path of `ids`: each user with its current
    // league, or without league data when `withLeague` is false.
    void ServeTeams(const std::string& ids, const std::vector<std::pair<std::string, Text>>& users,
                    bool withLeague = true) {
        std::vector<std::shared_ptr<::Message::Services::Team::TeamResponse>> teams;
        for (const auto& [id, league] : users) {
            auto team = std::make_shared<::Message::Services::Team::TeamResponse>();
            team->Identifier = id;
            if (withLeague) {
                team->League = std::make_shared<::Message::Services::Team::TeamLeagueData>();
                team->League->CurrentId = league;
            }
            teams.push_back(team);
        }
        // Serving a path again has to replace its earlier reply: the fault test first answers "u1"
        // with a league and later without one.
        cluster.Route(TeamPath(ids), Reply{.body = ConfigServiceDouble::EnvelopeOf(teams)});
    }

    static std::vector<CurrencyRequest> Converted(const X::Payments& payments,
                                                  TransactionType type = TransactionType::PAYMENT) {
        const auto [status, list] = X::ToGameCurrency(payments, type).Get();
        EXPECT_TRUE(status.IsSuccess()) << static_cast<int>(status.Code());
        // The status check above does not stop the test, so a failed conversion's null list
        // becomes an empty one instead of being dereferenced.
        return list ? *list : std::vector<CurrencyRequest>{};
    }

protected:
    // The double that the default routings of the whole test program address.
    test_kit::http::ServiceDouble& cluster = test_kit::routing::DefaultRoutingService();
    std::shared_ptr<test_kit::routing::FakeAccessTokenSource> token = test_kit::routing::FakeAccessTokenSource::Bind();
};

TEST_F(PaymentCurrencyRequestsTest, WithoutDailySalariesNothingIsSent) {
    // No payments still give a list, empty but not null; null is kept for failure.
    const auto [status, list] = X::ToGameCurrency(X::Payments{}, TransactionType::PAYMENT).Get();
    EXPECT_TRUE(status.IsSuccess());
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->empty());

    EXPECT_EQ(Converted({Pay("u1", COIN, 5), Pay("u1", CASH, 7)}),
              (std::vector{Entry("u1", GameCurrencyType::COIN, 5), Entry("u1", GameCurrencyType::CASH, 7)}));
    const auto [one, entry] = X::ToGameCurrency(Pay("u2", CASH, 8), TransactionType::INCOME).Get();
    EXPECT_TRUE(one.IsSuccess());
    EXPECT_EQ(entry, Entry("u2", GameCurrencyType::CASH, 8, TransactionLabel::OPEN_PACK, "pack",
                           TransactionType::INCOME));
    // Success here does not mean that documents are present, so a caller must expect nulls in
    // both.
    const auto [fetch, documents, teams] = X::GetValuesForConversionIfRequired({Pay("u1", CASH, 1)}).Get();
    EXPECT_TRUE(fetch.IsSuccess());
    EXPECT_FALSE(documents.Value1() || documents.Value2() || documents.Value3());
    EXPECT_EQ(teams, nullptr);
    EXPECT_EQ(config.Service().RequestCount(), 0u);
    EXPECT_EQ(cluster.RequestCount(), 0u);
}

TEST_F(PaymentCurrencyRequestsTest, DailySalariesFetchOnceForThePayersInOrder) {
    // u2 pays three times but stands once in the path, and u1 comes second although its first
    // payment is in coins. The records are returned in another order, with u1 first, so they are
    // to be matched by Identifier, not by position.
    ServeTeams("u2,u1,u3", {{"u1", "gold"}, {"u2", "gold"}, {"u3", "silver"}});
    const auto list = Converted({
        Pay("u2", SALARIES, 3),                                                  // 3072, default rounding
        Pay("u1", COIN, 5),                                                      //
        Pay("u2", SALARIES, 3, TransactionLabel::SHOP_CASH, "pack", Rounding(3, 1)),  // 3072 to 3 figures
        Pay("u1", SALARIES, 3, TransactionLabel::SHOP_CASH, "pack", Rounding(-1, 0)),  // not rounded
        Pay("u3", SALARIES, 3),                                                  // a league not configured
        Pay("u2", SALARIES, 1, TransactionLabel::NONE),                          // 1024 to 2 figures
    });
    // Nothing merges: u2's three cash entries differ in label, u1's two in currency and label.
    // 3072 gives 3100 at two figures, 3070 at three and stays 3072 for Rounding(-1, 0); one salary
    // of 1024 gives 1000. An unknown league yields 0 and keeps its entry rather than failing.
    EXPECT_EQ(list, (std::vector{
                        Entry("u2", GameCurrencyType::CASH, 3100),
                        Entry("u1", GameCurrencyType::COIN, 5),
                        Entry("u2", GameCurrencyType::CASH, 3070, TransactionLabel::SHOP_CASH),
                        Entry("u1", GameCurrencyType::CASH, 3072, TransactionLabel::SHOP_CASH),
                        Entry("u3", GameCurrencyType::CASH, 0),
                        Entry("u2", GameCurrencyType::CASH, 1000, TransactionLabel::NONE),
                    }));
    // Checked before the part below, which sends a further team request and would raise the total
    // count.
    EXPECT_EQ(test_kit::routing::RequestsAt(cluster, TeamPath("u2,u1,u3")).size(), 1u);
    EXPECT_EQ(config.Service().RequestCount(), 3u);  // the three documents
    EXPECT_EQ(cluster.RequestCount(), 1u);           // the teams

    // One payment: the league of the first record fetched for it.
    ServeTeams("u4", {{"u4", "gold"}});
    // Two salaries of 1024 give 2048 unrounded, and the absent content id comes through as absent,
    // not as an empty string.
    const auto [status, entry] =
        X::ToGameCurrency(Pay("u4", SALARIES, 2, TransactionLabel::OPEN_PACK, Text(), Rounding(-1, 0)),
                          TransactionType::INCOME)
            .Get();
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_EQ(entry, Entry("u4", GameCurrencyType::CASH, 2048, TransactionLabel::OPEN_PACK, Text(),
                           TransactionType::INCOME));
}

TEST_F(PaymentCurrencyRequestsTest, AFailedFetchEndsWithItsStatus) {
    const X::Payments payments{Pay("u1", SALARIES, 1)};
    cluster.Route(TeamPath("u1"), Reply{.status = 401});
    const auto [teamStatus, noList] = X::ToGameCurrency(payments, TransactionType::PAYMENT).Get();
    EXPECT_EQ(teamStatus.Code(), Code::HttpUnauthorized);
    EXPECT_EQ(noList, nullptr);
    const auto [oneStatus, noEntry] = X::ToGameCurrency(payments[0], TransactionType::PAYMENT).Get();
    EXPECT_EQ(oneStatus.Code(), Code::HttpUnauthorized);
    EXPECT_EQ(noEntry, std::nullopt);

    // The conversions above have already fetched the player document; without clearing it the
    // stored copy would be used and the 503 would not be met.
    PlayerConfig::Clear();
    config.Reply<PlayerConfig>(Reply{.status = 503});
    // Taken before the conversion, because the path was already requested above; an equal count
    // afterwards shows that a failed document fetch ends the work before the teams are asked for.
    const auto teamRequests = test_kit::routing::RequestsAt(cluster, TeamPath("u1")).size();
    const auto [documentStatus, none] = X::ToGameCurrency(payments, TransactionType::PAYMENT).Get();
    EXPECT_EQ(documentStatus.Code(), Code::HttpServiceUnavailable);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(test_kit::routing::RequestsAt(cluster, TeamPath("u1")).size(), teamRequests);
}

TEST_F(PaymentCurrencyRequestsTest, Merging) {
    // Needed by the salary case and the generic form; the other cases send no request, which is
    // why u2 needs no record.
    ServeTeams("u1", {{"u1", "gold"}});
    struct Case {
        const char* name;
        X::Payments payments;
        // Compared in order, so it also fixes where merged entries stand: 10 and 5 in cash give 15
        // in the first place, ahead of the coins. Coins with absent content merge with each other,
        // 2 + 3 = 5, but not with those for "pack". At the limit, 4294967295 + 1 stays 4294967295
        // where 32-bit arithmetic would wrap to 0.
        std::vector<CurrencyRequest> expected;
    } cases[] = {
        {"equal combinations merge into the first one's place",
         {Pay("u1", CASH, 10), Pay("u1", COIN, 1), Pay("u1", CASH, 5), Pay("u1", COIN, 2, TransactionLabel::OPEN_PACK, Text()),
          Pay("u1", COIN, 3, TransactionLabel::OPEN_PACK, Text())},
         {Entry("u1", GameCurrencyType::CASH, 15), Entry("u1", GameCurrencyType::COIN, 1),
          Entry("u1", GameCurrencyType::COIN, 5, TransactionLabel::OPEN_PACK, Text())}},
        {"only the label differs",
         {Pay("u1", CASH, 10), Pay("u1", CASH, 5, TransactionLabel::SHOP_CASH)},
         {Entry("u1", GameCurrencyType::CASH, 10), Entry("u1", GameCurrencyType::CASH, 5, TransactionLabel::SHOP_CASH)}},
        {"other users and contents stay apart",
         {Pay("u1", CASH, 10), Pay("u2", CASH, 5), Pay("u1", CASH, 4, TransactionLabel::OPEN_PACK, "Pack")},
         {Entry("u1", GameCurrencyType::CASH, 10), Entry("u2", GameCurrencyType::CASH, 5),
          Entry("u1", GameCurrencyType::CASH, 4, TransactionLabel::OPEN_PACK, "Pack")}},
        {"absolute and salary-based cash merge",
         {Pay("u1", CASH, 100), Pay("u1", SALARIES, 3)},
         {Entry("u1", GameCurrencyType::CASH, 3200)}},
        {"coins and cash stay apart",
         {Pay("u1", COIN, 100), Pay("u1", CASH, 100)},
         {Entry("u1", GameCurrencyType::COIN, 100), Entry("u1", GameCurrencyType::CASH, 100)}},
        {"a sum past 32 bits saturates",
         {Pay("u1", CASH, 4294967295u), Pay("u1", CASH, 1), Pay("u1", CASH, 4294967295u)},
         {Entry("u1", GameCurrencyType::CASH, 4294967295u)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Converted(c.payments), c.expected);
    }

    // The generic form: each element's payment and transaction type.
    auto bundle = [](std::shared_ptr<PaymentRequest> payment, TransactionType type) {
        auto transaction = std::make_shared<MultiTransaction>();
        transaction->Transaction = std::move(payment);
        transaction->TransactionType = type;
        return transaction;
    };
    // The RESERVE entry sits between two PAYMENT entries, so the third has to merge backwards past
    // it into the first.
    const std::vector<std::shared_ptr<MultiTransaction>> transactions{
        bundle(Pay("u1", CASH, 10), TransactionType::PAYMENT), bundle(Pay("u1", CASH, 5), TransactionType::RESERVE),
        bundle(Pay("u1", SALARIES, 1), TransactionType::PAYMENT)};
    const auto [status, list] =
        X::ToGameCurrency(
            transactions, [](const std::shared_ptr<MultiTransaction>& t) { return t->Transaction; },
            [](const std::shared_ptr<MultiTransaction>& t) { return t->TransactionType; })
            .Get();
    EXPECT_TRUE(status.IsSuccess());
    ASSERT_TRUE(list);
    // The salary is rounded before the sum: 1024 becomes 1000, and 1000 + 10 is 1010. Rounding the
    // sum of 1034 to two figures would give 1000 instead.
    EXPECT_EQ(*list, (std::vector{Entry("u1", GameCurrencyType::CASH, 1010),
                                  Entry("u1", GameCurrencyType::CASH, 5, TransactionLabel::OPEN_PACK, "pack",
                                        TransactionType::RESERVE)}));
}

TEST_F(PaymentCurrencyRequestsTest, WhatCannotBeConvertedFaultsTheTask) {
    auto unpaid = Pay("u1", CASH, 1);
    unpaid->Payment = nullptr;
    EXPECT_THROW(X::ToGameCurrency(X::Payments{unpaid}, TransactionType::PAYMENT).Get(), InvalidOperationError);
    EXPECT_THROW(X::ToGameCurrency(unpaid, TransactionType::PAYMENT).Get(), InvalidOperationError);
    EXPECT_THROW(X::ToGameCurrency(*unpaid, X::ConversionConfig{}, std::nullopt, TransactionType::PAYMENT),
                 InvalidOperationError);
    // Found by the scan after the fetch.
    ServeTeams("u1", {{"u1", "gold"}});
    // The salary payment comes first and alone settles that a fetch is needed. Both payers are u1,
    // so the path stays "u1".
    EXPECT_THROW(X::ToGameCurrency(X::Payments{Pay("u1", SALARIES, 1), unpaid}, TransactionType::PAYMENT).Get(),
                 InvalidOperationError);

    // A payer without a fetched record.
    ServeTeams("u1,u9", {{"u1", "gold"}});
    // u9 pays plain cash, which needs no league, but once u1's salary triggers the fetch a record
    // is required for each payer. Without the salary the same payment would convert.
    EXPECT_THROW(
        X::ToGameCurrency(X::Payments{Pay("u1", SALARIES, 1), Pay("u9", CASH, 1)}, TransactionType::PAYMENT).Get(),
        InvalidOperationError);
    // An empty list is still a successful reply, so the fault comes from the single form finding
    // no first record, not from the status.
    ServeTeams("u9", {});
    EXPECT_THROW(X::ToGameCurrency(Pay("u9", SALARIES, 1), TransactionType::PAYMENT).Get(), InvalidOperationError);

    // A record without league data.
    ServeTeams("u1", {{"u1", "gold"}}, false);
    EXPECT_THROW(X::ToGameCurrency(X::Payments{Pay("u1", SALARIES, 1)}, TransactionType::PAYMENT).Get(),
                 InvalidOperationError);
    EXPECT_THROW(X::ToGameCurrency(Pay("u1", SALARIES, 1), TransactionType::PAYMENT).Get(), InvalidOperationError);
}

}  // namespace
}  // namespace Message::Services::GameAccount

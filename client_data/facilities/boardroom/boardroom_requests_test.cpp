// The boardroom requests end to end: on the headless loop, through the
// request frame and the default routings, against the loopback services and
// the configuration double, the server clock three hours ahead. Every answer
// is checked for its thread (the test's, the main thread) and its tag.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/facilities/boardroom/boardroom_requests.h"
#include "client_data/match/finish/match_finish_manager.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/user/data/user_manager.h"
#include "network/config/club/arena_values.h"
#include "network/config/club/boardroom_values.h"
#include "network/config/club/club_document.h"
#include "network/config/economy/shop_document.h"
#include "network/config/league/league_document.h"
#include "network/config/league/league_values.h"
#include "network/config/player/contract.h"
#include "network/config/player/player_document.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "network/messages/game_account/currency_transaction_query.h"
#include "network/messages/game_account/currency_transactions.h"
#include "network/messages/player/player_contract.h"
#include "testing/client_data/frame_events.h"
#include "testing/client_data/game_account.h"
#include "testing/client_data/headless_loop.h"
#include "testing/client_data/request_answers.h"
#include "testing/config/config_service_double.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/contract_config.h"
#include "testing/player_data/league_config.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/squad.h"
#include "testing/player_data/translation_map.h"

namespace client_data::facilities::test {
namespace {

using ::Enum::Services::GameAccount::CurrencyType;
using ::Enum::Services::GameAccount::TransactionLabel;
using ::Enum::Services::GameAccount::TransactionType;
using ::Message::Services::GameAccount::CurrencyTransactionQuery;
using ::Message::Services::GameAccount::CurrencyTransactionResponse;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using test_kit::client_data::CallerOf;
using test_kit::client_data::Code;
using test_kit::client_data::HeadlessLoop;
using test_kit::client_data::Listed;
using test_kit::http::Reply;
using test_kit::player_data::Member;
using R = BoardroomRequests;
using ContractType = ::Enum::Services::Player::PlayerContractType;
using PlayerResponse = ::Message::Services::Player::PlayerResponse;
using Point = BankBalanceGraphDataContainer::DataPoint;
using TransactionPtr = std::shared_ptr<CurrencyTransactionResponse>;

const std::string kQuery = "/api/gameaccount/querycurrencytransactions";
const Reply kUnavailable{.status = 503};

// A contract of `type` with `daysLeft` whole days left on the server clock.
std::shared_ptr<::Message::Services::Player::PlayerContract> ContractWith(ContractType type, std::int32_t daysLeft) {
    auto contract = std::make_shared<::Message::Services::Player::PlayerContract>();
    contract->ContractType = type;
    const DateTime now = ServerTime::UtcNow();
    // Started 20 days ago, so a run-out contract has a length too.
    contract->StartTime = now - TimeSpan::FromDays(20);
    contract->EndTime = contract->StartTime + TimeSpan::FromDays(20 + daysLeft);
    return contract;
}

class BoardroomRequestsTest : public test_kit::player_data::CachedDataTest {
public:
    void SetUp() override {
        CachedDataTest::SetUp();
        me = Id("me");
        test_kit::player_data::ServeEmptyTranslationMap(service, config);
        ServeSeasons(10.5);
        playerConfig = test_kit::player_data::ContainerPlayerConfig();
        // The cost modifier is never applied to the renewal cost.
        playerConfig->Contract = test_kit::player_data::RenewableContract(0.5);
        ServeDocument<::Config::PlayerConfig>(::Config::PlayerConfig::GetResponseFromValue(playerConfig));
        clubConfig = ClubConfigWithArena();
        ServeDocument<::Config::ClubConfig>(clubConfig);
        ServeShop(144);
    }
    void TearDown() override {
        callbacks::MyIdentifier::Clear();
        loop.RunWorkers();
        test_kit::cache::DrainDefaultPool();
        test_kit::client_data::ForgetUsers();
        test_kit::player_data::ClearTranslationMap();
        ::Config::PlayerConfig::Clear();
        ::Config::ShopConfig::Clear();
        CachedDataTest::TearDown();
    }

    // Serves `document`; the next request fetches it anew.
    template <class Document, class Response>
    void ServeDocument(const std::shared_ptr<Response>& response) {
        Document::Clear();
        config.Answer<Document>(response);
    }
    // Seasons of 30 day-long rounds, `daysLeft` days left of the current one
    // on the server clock; the one league "L" of at most 800 fans.
    void ServeSeasons(double daysLeft, std::uint32_t seasonLengthRounds = 29, double roundLengthMinutes = 1440) {
        const double seasonDays = (seasonLengthRounds + 1.0) * roundLengthMinutes / 1440.0;
        auto league = test_kit::player_data::LeagueWithSeasons(
            {ServerTime::UtcNow() - TimeSpan::FromDays(seasonDays - daysLeft), roundLengthMinutes, seasonLengthRounds});
        auto values = std::make_shared<::Config::LeagueValues>();
        values->Identifier = "L";
        values->MaxAttendance = 800;
        league->Leagues = std::make_shared<std::vector<std::shared_ptr<::Config::LeagueValues>>>(1, values);
        ServeDocument<::Config::LeagueConfig>(league);
    }
    void ServeShop(std::uint32_t sponsorIntervalMinutes) {
        auto shop = std::make_shared<::Config::ShopConfigResponse>();
        shop->Sponsor->IntervalMinutes = sponsorIntervalMinutes;
        ServeDocument<::Config::ShopConfig>(shop);
    }
    // An arena whose first level earns 10849 cash a home match in "L" (the
    // rules' worked example); the boardroom settings the requests read.
    static std::shared_ptr<::Config::ClubConfigResponse> ClubConfigWithArena(std::uint32_t ticketPrice = 10) {
        using Type = ::Enum::Services::Club::ArenaUpgradeType;
        auto club = std::make_shared<::Config::ClubConfigResponse>();
        club->ArenaFacility = std::make_shared<::Config::ArenaFacilityValues>();
        auto& arena = *club->ArenaFacility;
        auto level = std::make_shared<::Config::ArenaFacilityLevels>();
        level->SubUpgrades = std::make_shared<std::vector<std::shared_ptr<::Config::ArenaFacilityUpgrade>>>();
        for (const auto& [type, add] : std::vector<std::pair<Type, double>>{{Type::STANDS, 600},
                                                                            {Type::SEATS, 300},
                                                                            {Type::VIPSEATS, 100},
                                                                            {Type::SCOREBOARD, 0.5},
                                                                            {Type::SUPPORTER_AREA, 0.4},
                                                                            {Type::FAST_FOOD, 2},
                                                                            {Type::BAR, 2.5}}) {
            auto upgrade = std::make_shared<::Config::ArenaFacilityUpgrade>();
            upgrade->Type = type;
            upgrade->AddValue = add;
            level->SubUpgrades->push_back(std::move(upgrade));
        }
        arena.FacilityLevels = std::make_shared<std::vector<std::shared_ptr<::Config::ArenaFacilityLevels>>>(1, level);
        (*arena.TicketCashPrices)[0]->CashPrice = ticketPrice;
        (*arena.TicketCashPrices)[1]->CashPrice = 20;
        (*arena.TicketCashPrices)[2]->CashPrice = 50;
        (*arena.IncomeCashPrices)[0]->CashPrice = 1;
        (*arena.IncomeCashPrices)[1]->CashPrice = 0.5;
        arena.Happiness->AttendanceBounds->Min = 0.4;
        arena.Happiness->AttendanceBounds->Max = 0.8;
        arena.Happiness->AttendanceRandom = 1;
        arena.Happiness->MatchCount = 10;
        auto& boardroom = *club->BoardroomFacility;
        boardroom.ClientFanHappinesWins = 5;
        boardroom.ClientTransactionLogLength = 25;
        boardroom.ClientSponsorClaimDays = 25;
        boardroom.BankBalanceGraphIntervalDays = std::make_shared<std::vector<std::uint32_t>>(std::vector{7u, 30u, 90u});
        return club;
    }

    void SignIn() { callbacks::MyIdentifier::Set(me); }

    // The signed-in club at arena level 1, and the team in league `leagueId`
    // with `members` ("<me>-p<i>").
    void ServeClubAndTeam(const std::vector<Member>& members, std::optional<std::string> leagueId = "L") {
        auto club = test_kit::player_data::Club(me, {.arena = 1}, ServerTime::UtcNow());
        service.Route(test_kit::player_data::GetClubPath({me}), test_kit::player_data::Answer(std::vector{club}));
        test_kit::player_data::ServeSquad(service, me, members, false, {},
                                          [leagueId](::Message::Services::Team::TeamResponse& team) {
                                              team.League = std::make_shared<::Message::Services::Team::TeamLeagueData>();
                                              team.League->CurrentId = leagueId;
                                          });
    }

    // The game-account service's answer to every query.
    void ServeTransactions(const std::vector<TransactionPtr>& transactions) {
        service.Route(kQuery, Reply{.body = test_kit::config::ConfigServiceDouble::EnvelopeOf(transactions)});
    }
    // Transaction `id`, `daysAgo` old on the server clock, balance `total`.
    static TransactionPtr Transaction(const std::string& id, double daysAgo, std::int64_t total = 0,
                                      TransactionLabel label = TransactionLabel::NONE) {
        auto transaction = std::make_shared<CurrencyTransactionResponse>();
        transaction->Identifier = id;
        transaction->Date = ServerTime::UtcNow() - TimeSpan::FromDays(daysAgo);
        transaction->CreationDate = transaction->Date;
        transaction->TotalCurrencyAmount = total;
        transaction->Label = label;
        transaction->TransactionType = TransactionType::INCOME;
        transaction->CurrencyType = CurrencyType::CASH;
        transaction->CurrencyAmount = 1;
        return transaction;
    }
    std::vector<std::shared_ptr<CurrencyTransactionQuery>> Queries() const {
        std::vector<std::shared_ptr<CurrencyTransactionQuery>> queries;
        for (const std::string& body : Bodies(kQuery)) queries.push_back(test_kit::client_data::TransactionQueryIn(body));
        return queries;
    }

    // The one answer of `request`, on this thread under `tag`.
    template <class Value, class Request>
    std::pair<RequestStatus, Value> Ask(std::string_view tag, Request request) {
        auto [status, value] = test_kit::client_data::TaggedAnswerOf<Value>(loop, tag, std::move(request));
        return {std::move(status), std::move(value)};
    }

    std::string me;
    std::shared_ptr<::Config::PlayerConfig> playerConfig;
    std::shared_ptr<::Config::ClubConfigResponse> clubConfig;
    HeadlessLoop loop;
};

// ---------------------------------------------------------------------------
// The four queries as the service receives them.

TEST_F(BoardroomRequestsTest, TheFourQueriesAsTheServiceReceivesThem) {
    SignIn();
    ServeTransactions({});
    const DateTime now = ServerTime::UtcNow();
    const DateTime since = now - TimeSpan::FromDays(3);
    const auto allTypes = std::vector{TransactionType::PAYMENT, TransactionType::INCOME, TransactionType::RESERVE};
    const std::size_t allLabels = ::Enum::Services::GameAccount::TransactionLabelExtensions::Values.size();

    EXPECT_EQ(Code(Ask<R::TransactionLog>("RequestTransactionLog", R::RequestTransactionLog).first), 200);
    EXPECT_EQ(Code(Ask<R::TransactionLog>("RequestTransactionsByCreationDate",
                                          [&](auto c) { R::RequestTransactionsByCreationDate(since, c); })
                       .first),
              200);
    EXPECT_EQ(Code(Ask<BankBalanceGraphDataContainer>("RequestGetBankBalanceGraph", R::RequestGetBankBalanceGraph).first),
              204);
    EXPECT_EQ(Code(Ask<std::int32_t>("RequestGetSponsorPackClaimRate", R::RequestGetSponsorPackClaimRate).first), 200);

    const auto queries = Queries();
    ASSERT_EQ(queries.size(), 4u);
    struct Expected {
        const char* name;
        DateTime start;
        std::vector<TransactionType> types;
        std::vector<CurrencyType> currencies;
        std::size_t labels;  // how many; 1 is OPEN_SPONSOR_PACK
        bool byCreationDate;
        std::int32_t maxCount;
    };
    const std::vector<Expected> expected = {
        {"log", DateTime::MinValue(), allTypes, {CurrencyType::CASH, CurrencyType::COIN}, allLabels, false, 25},
        {"by creation date", since, allTypes, {CurrencyType::CASH, CurrencyType::COIN}, allLabels, true, 0},
        {"graph", DateTime::MinValue(), allTypes, {CurrencyType::CASH}, allLabels, false, 0},
        {"claim rate", now - TimeSpan::FromDays(25), {TransactionType::INCOME}, {CurrencyType::CASH}, 1, false, 0},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        const auto& query = queries[i];
        ASSERT_TRUE(query);
        EXPECT_EQ(query->Identifier, me);
        EXPECT_EQ(query->StartDate, expected[i].start);
        EXPECT_EQ(query->EndDate, now);
        EXPECT_EQ(Listed(query->TransactionTypes), expected[i].types);
        EXPECT_EQ(Listed(query->CurrencyTypes), expected[i].currencies);
        EXPECT_EQ(Listed(query->Labels).size(), expected[i].labels);
        EXPECT_EQ(query->UseCreationDate, expected[i].byCreationDate);
        EXPECT_EQ(query->MaxCount, expected[i].maxCount);
    }
    EXPECT_EQ(Listed(queries[3]->Labels), std::vector{TransactionLabel::OPEN_SPONSOR_PACK});
}

// ---------------------------------------------------------------------------
// Contracts expiring this season.

// The squad of the contract table: salary 100 x (i + 1) for "<me>-p<i>".
std::vector<Member> ContractSquad() {
    struct Line {
        std::optional<ContractType> type;  // none: no contract
        std::int32_t daysLeft;
    };
    const std::vector<Line> lines = {
        {ContractType::PAID, 10},    // p0: expires with 10.5 days left, not with 10.0
        {ContractType::PAID, 11},    // p1: never
        {ContractType::JUNIOR, 10},  // p2: as p0, junior
        {ContractType::JUNIOR, 11},  // p3: never
        {ContractType::LOAN, -3},    // p4: run out, counts
        {ContractType::TRIAL, 5},    // p5: counts
        {std::nullopt, 0},           // p6: no contract
    };
    std::vector<Member> members;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line line = lines[i];
        members.push_back(Member{.shape = [line, i](PlayerResponse& p) {
            p.DailySalary = static_cast<std::int32_t>(100 * (i + 1));
            p.Contract = line.type ? ContractWith(*line.type, line.daysLeft) : nullptr;
        }});
    }
    return members;
}

TEST_F(BoardroomRequestsTest, TheThreeContractFormsOverBothKindsOfContract) {
    struct Row {
        double seasonDaysLeft;
        bool junior;
        std::vector<std::size_t> expiring;  // squad indices
    };
    const std::vector<Row> rows = {
        {10.5, false, {0, 4, 5}},
        {10.5, true, {2}},
        {10.0, false, {4, 5}},
        {10.0, true, {}},
    };
    SignIn();
    ServeClubAndTeam(ContractSquad());
    // A renewal of 2 seasons of 30 days.
    constexpr std::int64_t kRenewalDays = 60;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.seasonDaysLeft) + (row.junior ? " junior" : " other"));
        ServeSeasons(row.seasonDaysLeft);
        std::vector<std::string> ids;
        std::int64_t cost = 0;
        for (const std::size_t i : row.expiring) {
            ids.push_back(me + "-p" + std::to_string(i));
            cost += static_cast<std::int64_t>(100 * (i + 1)) * kRenewalDays;
        }

        const auto count = Ask<std::int32_t>(R::CONTRACTS_TAG, [&](auto c) {
            R::RequestCountContractsExpiringThisSeason(row.junior, c);
        });
        EXPECT_EQ(Code(count.first), 200);
        EXPECT_EQ(count.second, static_cast<std::int32_t>(row.expiring.size()));

        const auto listed = Ask<std::vector<ExpiringContractDataContainer>>(R::CONTRACTS_TAG, [&](auto c) {
            R::RequestGetContractsExpiringThisSeason(row.junior, c);
        });
        EXPECT_EQ(Code(listed.first), 200);
        std::vector<std::string> listedIds;
        for (const auto& contract : listed.second) listedIds.push_back(contract.GUID());
        EXPECT_EQ(listedIds, ids);

        const auto renewal = Ask<std::int64_t>(R::CONTRACTS_TAG, [&](auto c) {
            R::RequestGetRenewalCostForContractsExpiringThisSeason(row.junior, c);
        });
        EXPECT_EQ(Code(renewal.first), 200);
        EXPECT_EQ(renewal.second, cost);
    }
}

TEST_F(BoardroomRequestsTest, AnExpiringContractRecordCarriesThePlayerAndTheContract) {
    SignIn();
    ServeClubAndTeam(ContractSquad());
    const auto listed = Ask<std::vector<ExpiringContractDataContainer>>(
        R::CONTRACTS_TAG, [&](auto c) { R::RequestGetContractsExpiringThisSeason(false, c); });
    ASSERT_EQ(listed.second.size(), 3u);
    const auto& loan = listed.second[1];
    EXPECT_EQ(loan.GUID(), me + "-p4");
    EXPECT_EQ(loan.FirstName(), "John");
    EXPECT_EQ(loan.LastName(), "Smith");
    EXPECT_EQ(loan.Contract().ContractType(), ContractType::LOAN);
    EXPECT_EQ(loan.Contract().DurationDaysLeft(), -3);
    EXPECT_FALSE(loan.PlayingPositions().empty());
    EXPECT_EQ(loan.AverageSkill().AchievedSkill(), 50);
}

TEST_F(BoardroomRequestsTest, AnEmptySquadAnswersNothingWithSuccess) {
    SignIn();
    ServeClubAndTeam({});
    for (const bool junior : {false, true}) {
        SCOPED_TRACE(junior);
        const auto count = Ask<std::int32_t>(R::CONTRACTS_TAG,
                                             [&](auto c) { R::RequestCountContractsExpiringThisSeason(junior, c); });
        EXPECT_EQ(count, std::pair(RequestStatus::SUCCESS, 0));
        const auto listed = Ask<std::vector<ExpiringContractDataContainer>>(
            R::CONTRACTS_TAG, [&](auto c) { R::RequestGetContractsExpiringThisSeason(junior, c); });
        EXPECT_EQ(Code(listed.first), 200);
        EXPECT_TRUE(listed.second.empty());
        const auto renewal = Ask<std::int64_t>(
            R::CONTRACTS_TAG, [&](auto c) { R::RequestGetRenewalCostForContractsExpiringThisSeason(junior, c); });
        EXPECT_EQ(renewal, std::pair(RequestStatus::SUCCESS, std::int64_t{0}));
    }
    const auto expenses = Ask<std::int64_t>("RequestGetExpectedSeasonExpenses", R::RequestGetExpectedSeasonExpenses);
    EXPECT_EQ(expenses, std::pair(RequestStatus::SUCCESS, std::int64_t{0}));
}

TEST_F(BoardroomRequestsTest, WithoutADefaultRenewalTheCostFailsOnceAPlayerQualifies) {
    SignIn();
    playerConfig->Contract->RenewContractDurationSeasonsDefault = 3;
    ServeDocument<::Config::PlayerConfig>(::Config::PlayerConfig::GetResponseFromValue(playerConfig));
    ServeClubAndTeam(ContractSquad());
    const auto failed = Ask<std::int64_t>(
        R::CONTRACTS_TAG, [&](auto c) { R::RequestGetRenewalCostForContractsExpiringThisSeason(false, c); });
    EXPECT_EQ(Code(failed.first), 800);
    EXPECT_EQ(failed.second, 0);
    // Nobody qualifies at 10.0 days among the juniors: no renewal is looked up.
    ServeSeasons(10.0);
    const auto none = Ask<std::int64_t>(
        R::CONTRACTS_TAG, [&](auto c) { R::RequestGetRenewalCostForContractsExpiringThisSeason(true, c); });
    EXPECT_EQ(none, std::pair(RequestStatus::SUCCESS, std::int64_t{0}));
}

TEST_F(BoardroomRequestsTest, SignedOutTheContractFormsAnswer401UnderTheGenericName) {
    const auto count = Ask<std::int32_t>(R::CONTRACTS_TAG, [](auto c) { R::RequestCountContractsExpiringThisSeason(false, c); });
    EXPECT_EQ(Code(count.first), 401);
    const auto listed = Ask<std::vector<ExpiringContractDataContainer>>(
        R::CONTRACTS_TAG, [](auto c) { R::RequestGetContractsExpiringThisSeason(true, c); });
    EXPECT_EQ(Code(listed.first), 401);
    const auto renewal = Ask<std::int64_t>(
        R::CONTRACTS_TAG, [](auto c) { R::RequestGetRenewalCostForContractsExpiringThisSeason(false, c); });
    EXPECT_EQ(Code(renewal.first), 401);
    EXPECT_EQ(service.RequestCount(), 0u);
}

TEST_F(BoardroomRequestsTest, TheFirstFailingPlayerReadStopsTheWalk) {
    SignIn();
    ServeClubAndTeam(ContractSquad());
    // The squad's records come in one bulk read; while the walk is at p0,
    // p1's record is dropped, and the service then fails to send it again.
    const std::string failing = me + "-p1";
    service.Route(test_kit::player_data::GetPlayerPath({failing}), kUnavailable);
    std::vector<std::string> visited;
    const auto walked = Ask<std::int32_t>(R::CONTRACTS_TAG, [&](auto c) {
        R::RequestGetDataAboutContractsExpiringThisSeason<std::int32_t, std::int32_t>(
            false,
            [&visited, failing](const ContractConfigs&, const R::ResponsePtr& player) {
                visited.push_back(*player->Identifier);
                player::data::PlayerManager::Players()->GetOrCreate(failing)->ClearCache();
                return 1;
            },
            [](const ContractConfigs&, const std::vector<std::int32_t>& fields) {
                return static_cast<std::int32_t>(fields.size());
            },
            c);
    });
    EXPECT_EQ(Code(walked.first), 503);
    EXPECT_EQ(walked.second, 0);
    EXPECT_EQ(visited, std::vector{me + "-p0"}) << "nothing after the failing read";
    EXPECT_EQ(Calls(test_kit::player_data::GetPlayerPath({failing})), 1u);
}

// ---------------------------------------------------------------------------
// Expenses and income.

TEST_F(BoardroomRequestsTest, ExpensesCountEveryOwnedPlayersSalaryOverTheSeasonsRounds) {
    SignIn();
    ServeClubAndTeam(ContractSquad());
    // 100 + 200 + ... + 700 a day, for 30 rounds, contract or not.
    const auto expenses = Ask<std::int64_t>("RequestGetExpectedSeasonExpenses", R::RequestGetExpectedSeasonExpenses);
    EXPECT_EQ(expenses, std::pair(RequestStatus::SUCCESS, std::int64_t{2800 * 30}));
}

TEST_F(BoardroomRequestsTest, ExpensesNeverWrap) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::uint32_t kRounds = std::numeric_limits<std::uint32_t>::max();
    struct Row {
        const char* name;
        std::vector<std::int32_t> salaries;
        std::int64_t expected;
    };
    const std::vector<Row> rows = {
        {"one season of the most rounds is exact", {2}, std::int64_t{2} * kRounds},
        {"the sum saturates upwards", {kMax, kMax}, std::numeric_limits<std::int64_t>::max()},
        {"and downwards", {kMin, kMin}, std::numeric_limits<std::int64_t>::min()},
    };
    SignIn();
    // The rounds count saturates: SeasonLengthRounds + 1 stays the largest.
    ServeSeasons(0.5, kRounds, 1e-6);
    int run = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        me = Id("rich" + std::to_string(run++));
        SignIn();
        std::vector<Member> members;
        for (const std::int32_t salary : row.salaries) {
            members.push_back(Member{.shape = [salary](PlayerResponse& p) { p.DailySalary = salary; }});
        }
        ServeClubAndTeam(members);
        const auto expenses = Ask<std::int64_t>("RequestGetExpectedSeasonExpenses", R::RequestGetExpectedSeasonExpenses);
        EXPECT_EQ(expenses, std::pair(RequestStatus::SUCCESS, row.expected));
    }
}

TEST_F(BoardroomRequestsTest, IncomeIsTheArenaShareOfTheSeasonsHomeMatches) {
    SignIn();
    ServeClubAndTeam({});
    ServeTransactions({});
    // Half of 29 rounds at 10849 a match: 157310.5, truncated.
    const auto income = Ask<std::int32_t>("RequestGetExpectedSeasonIncome", R::RequestGetExpectedSeasonIncome);
    EXPECT_EQ(income, std::pair(RequestStatus::SUCCESS, 157310));
    const auto perMatch = Ask<std::int32_t>("RequestGetAverageLeagueIncomePerMatch", R::RequestGetAverageLeagueIncomePerMatch);
    EXPECT_EQ(perMatch, std::pair(RequestStatus::SUCCESS, 10849));
    // Only the claim rate asked the game-account service.
    EXPECT_EQ(Calls(kQuery), 1u);
}

TEST_F(BoardroomRequestsTest, ALeagueMissingFromTheDocumentEarnsNothing) {
    SignIn();
    ServeClubAndTeam({}, "elsewhere");
    ServeTransactions({});
    EXPECT_EQ(Ask<std::int32_t>("RequestGetExpectedSeasonIncome", R::RequestGetExpectedSeasonIncome),
              std::pair(RequestStatus::SUCCESS, 0));
    EXPECT_EQ(Ask<std::int32_t>("RequestGetAverageLeagueIncomePerMatch", R::RequestGetAverageLeagueIncomePerMatch),
              std::pair(RequestStatus::SUCCESS, 0));
}

TEST_F(BoardroomRequestsTest, IncomeSaturatesAtTheIntRange) {
    SignIn();
    clubConfig = ClubConfigWithArena(10000000);  // 326 stands tickets alone bring 3.26 billion
    ServeDocument<::Config::ClubConfig>(clubConfig);
    ServeClubAndTeam({});
    ServeTransactions({});
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(Ask<std::int32_t>("RequestGetExpectedSeasonIncome", R::RequestGetExpectedSeasonIncome),
              std::pair(RequestStatus::SUCCESS, kMax));
    EXPECT_EQ(Ask<std::int32_t>("RequestGetAverageLeagueIncomePerMatch", R::RequestGetAverageLeagueIncomePerMatch),
              std::pair(RequestStatus::SUCCESS, kMax));
}

TEST_F(BoardroomRequestsTest, AFailingClaimRateReadFailsTheIncome) {
    SignIn();
    ServeClubAndTeam({});
    struct Row {
        const char* name;
        std::uint32_t intervalMinutes;
        bool queryFails;
        int code;
    };
    for (const Row& row : {Row{"a pack interval of 0", 0, false, 800}, Row{"the query fails", 144, true, 503}}) {
        SCOPED_TRACE(row.name);
        ServeShop(row.intervalMinutes);
        if (row.queryFails) {
            service.Route(kQuery, kUnavailable);
        } else {
            ServeTransactions({});
        }
        const auto income = Ask<std::int32_t>("RequestGetExpectedSeasonIncome", R::RequestGetExpectedSeasonIncome);
        EXPECT_EQ(Code(income.first), row.code);
        EXPECT_EQ(income.second, 0);
    }
}

TEST_F(BoardroomRequestsTest, TheClaimRateInWholePercent) {
    SignIn();
    // 10 packs a day for 25 days: 250 possible.
    struct Row {
        std::size_t claims;
        std::int32_t percent;
    };
    for (const Row& row : {Row{114, 45}, Row{250, 100}, Row{300, 100}, Row{0, 0}}) {
        SCOPED_TRACE(row.claims);
        std::vector<TransactionPtr> claims;
        for (std::size_t i = 0; i < row.claims; ++i) claims.push_back(Transaction("c" + std::to_string(i), 1));
        ServeTransactions(claims);
        EXPECT_EQ(Ask<std::int32_t>("RequestGetSponsorPackClaimRate", R::RequestGetSponsorPackClaimRate),
                  std::pair(RequestStatus::SUCCESS, row.percent));
    }
}

TEST_F(BoardroomRequestsTest, TheSponsorPackBaseCashAnswersBeforeItReturnsAndTheBoostAfterTheBoardroom) {
    bool called = false;
    std::thread::id thread;
    R::RequestGetConfigSponsorPackBaseCashInMyLeague([&](RequestStatus status, std::int64_t cash) {
        called = true;
        thread = std::this_thread::get_id();
        EXPECT_EQ(status, RequestStatus::SUCCESS);
        EXPECT_EQ(cash, 0);
    });
    EXPECT_TRUE(called);
    EXPECT_EQ(thread, std::this_thread::get_id());

    SignIn();
    service.Route(test_kit::player_data::GetClubPath({me}), kUnavailable);
    const auto failed = Ask<std::int32_t>("RequestGetBoardroomSponsorPackCashBoostAmount",
                                          R::RequestGetBoardroomSponsorPackCashBoostAmount);
    EXPECT_EQ(Code(failed.first), 503);
    ServeClubAndTeam({});
    EXPECT_EQ(Ask<std::int32_t>("RequestGetBoardroomSponsorPackCashBoostAmount",
                                R::RequestGetBoardroomSponsorPackCashBoostAmount),
              std::pair(RequestStatus::SUCCESS, 0));
}

TEST_F(BoardroomRequestsTest, SignedOutTheRequestsWithoutASignInCheckFailAndTheOthersAnswer401) {
    struct Row {
        std::string tag;
        std::function<RequestStatus(BoardroomRequestsTest&)> ask;
        int code;
    };
    const auto asInt = [](std::string tag, void (*request)(R::Callback<std::int32_t>)) {
        return [tag, request](BoardroomRequestsTest& t) { return t.Ask<std::int32_t>(tag, request).first; };
    };
    const std::vector<Row> rows = {
        {"boost", asInt("RequestGetBoardroomSponsorPackCashBoostAmount", R::RequestGetBoardroomSponsorPackCashBoostAmount), 800},
        {"claim rate", asInt("RequestGetSponsorPackClaimRate", R::RequestGetSponsorPackClaimRate), 800},
        {"per match", asInt("RequestGetAverageLeagueIncomePerMatch", R::RequestGetAverageLeagueIncomePerMatch), 800},
        {"income", asInt("RequestGetExpectedSeasonIncome", R::RequestGetExpectedSeasonIncome), 800},
        {"expenses",
         [](BoardroomRequestsTest& t) {
             return t.Ask<std::int64_t>("RequestGetExpectedSeasonExpenses", R::RequestGetExpectedSeasonExpenses).first;
         },
         401},
        {"log",
         [](BoardroomRequestsTest& t) { return t.Ask<R::TransactionLog>("RequestTransactionLog", R::RequestTransactionLog).first; },
         800},
        {"graph",
         [](BoardroomRequestsTest& t) {
             return t.Ask<BankBalanceGraphDataContainer>("RequestGetBankBalanceGraph", R::RequestGetBankBalanceGraph).first;
         },
         401},
        {"by creation date",
         [](BoardroomRequestsTest& t) {
             return t.Ask<R::TransactionLog>("RequestTransactionsByCreationDate",
                                             [](auto c) { R::RequestTransactionsByCreationDate(DateTime::MinValue(), c); })
                 .first;
         },
         401},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Code(row.ask(*this)), row.code) << row.tag;
    }
    EXPECT_EQ(Calls(kQuery), 0u);
}

// ---------------------------------------------------------------------------
// The graph.

TEST_F(BoardroomRequestsTest, TheGraphOffersASpanForEachPointOlderThanTheLastOffered) {
    struct Row {
        const char* name;
        std::vector<double> daysAgo;
        std::vector<std::uint32_t> configured;
        std::vector<std::int32_t> offered;
    };
    const std::vector<Row> rows = {
        {"40 and 3 days", {40, 3}, {7, 30, 90}, {7}},
        {"200, 199, 150 and 2 days", {200, 199, 150, 2}, {7, 30, 90}, {7, 30, 90}},
        {"one transaction", {40}, {7, 30, 90}, {7}},
        {"a point exactly as old as the last span offers the next", {40, 7}, {7, 30, 90}, {7, 30}},
        {"a span beyond the int range", {1}, {3000000000u}, {std::numeric_limits<std::int32_t>::max()}},
    };
    SignIn();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        clubConfig->BoardroomFacility->BankBalanceGraphIntervalDays =
            std::make_shared<std::vector<std::uint32_t>>(row.configured);
        ServeDocument<::Config::ClubConfig>(clubConfig);
        std::vector<TransactionPtr> transactions;
        for (const double days : row.daysAgo) transactions.push_back(Transaction("t", days));
        ServeTransactions(transactions);
        const auto graph = Ask<BankBalanceGraphDataContainer>("RequestGetBankBalanceGraph", R::RequestGetBankBalanceGraph);
        EXPECT_EQ(Code(graph.first), 200);
        ASSERT_NE(graph.second.BankBalanceGraphIntervalOptions(), nullptr);
        std::vector<std::int32_t> offered;
        for (const auto& option : *graph.second.BankBalanceGraphIntervalOptions()) offered.push_back(option.Interval());
        EXPECT_EQ(offered, row.offered);
    }
}

TEST_F(BoardroomRequestsTest, ThePointsRunOldestFirstAndEndAtTheBalanceNow) {
    SignIn();
    // Out of order, two on the same date in the service's order.
    ServeTransactions({Transaction("b", 1.5, 300), Transaction("a", 3, 100), Transaction("c", 1.5, 250),
                       Transaction("d", 0.25, 400)});
    clubConfig->BoardroomFacility->BankBalanceGraphIntervalDays = std::make_shared<std::vector<std::uint32_t>>(1, 90u);
    ServeDocument<::Config::ClubConfig>(clubConfig);
    const auto graph = Ask<BankBalanceGraphDataContainer>("RequestGetBankBalanceGraph", R::RequestGetBankBalanceGraph);
    ASSERT_EQ(Code(graph.first), 200);
    ASSERT_NE(graph.second.BankBalanceGraphIntervalOptions(), nullptr);
    ASSERT_EQ(graph.second.BankBalanceGraphIntervalOptions()->size(), 1u);
    EXPECT_EQ(graph.second.BankBalanceGraphIntervalOptions()->front().GetDataPoints(),
              (std::vector<Point>{{-3.0f, 100}, {-1.5f, 300}, {-1.5f, 250}, {-0.25f, 400}, {0.0f, 400}}));

    // One transaction: its point and the balance now.
    ServeTransactions({Transaction("only", 2, 70)});
    const auto one = Ask<BankBalanceGraphDataContainer>("RequestGetBankBalanceGraph", R::RequestGetBankBalanceGraph);
    ASSERT_NE(one.second.BankBalanceGraphIntervalOptions(), nullptr);
    EXPECT_EQ(one.second.BankBalanceGraphIntervalOptions()->front().GetDataPoints(),
              (std::vector<Point>{{-2.0f, 70}, {0.0f, 70}}));
}

TEST_F(BoardroomRequestsTest, TheGraphAnswers204WithoutTransactionsAnd902WithoutSpans) {
    SignIn();
    ServeTransactions({});
    const auto empty = Ask<BankBalanceGraphDataContainer>("RequestGetBankBalanceGraph", R::RequestGetBankBalanceGraph);
    EXPECT_EQ(Code(empty.first), 204);
    EXPECT_EQ(empty.second.BankBalanceGraphIntervalOptions(), nullptr);

    ServeTransactions({Transaction("t", 1, 5)});
    clubConfig->BoardroomFacility->BankBalanceGraphIntervalDays = std::make_shared<std::vector<std::uint32_t>>();
    ServeDocument<::Config::ClubConfig>(clubConfig);
    const auto noSpans = Ask<BankBalanceGraphDataContainer>("RequestGetBankBalanceGraph", R::RequestGetBankBalanceGraph);
    EXPECT_EQ(Code(noSpans.first), 902);
    EXPECT_EQ(noSpans.second.BankBalanceGraphIntervalOptions(), nullptr);
}

// ---------------------------------------------------------------------------
// The log and the creation-date list.

TEST_F(BoardroomRequestsTest, TheLogLeavesOutTheDailySummariesAndTheCreationDateListKeepsThem) {
    SignIn();
    ServeTransactions({Transaction("t3", 1, 0, TransactionLabel::OPEN_SPONSOR_PACK),
                       Transaction("t1", 2, 0, TransactionLabel::DAILY_TRANSACTION_SUMMARY), Transaction("t2", 3)});
    const auto ids = [](const R::TransactionLog& log) {
        std::vector<std::string> listed;
        for (const auto& entry : log) listed.push_back(entry.TransactionID());
        return listed;
    };
    const auto log = Ask<R::TransactionLog>("RequestTransactionLog", R::RequestTransactionLog);
    EXPECT_EQ(Code(log.first), 200);
    EXPECT_EQ(ids(log.second), (std::vector<std::string>{"t3", "t2"}));
    ASSERT_FALSE(log.second.empty());
    // Without a text in the map the label shows its display text.
    EXPECT_EQ(log.second.front().TransactionLabelText(),
              ::Enum::Services::GameAccount::TransactionLabelExtensions::ToStringFormatted(
                  TransactionLabel::OPEN_SPONSOR_PACK)
                  .ToString());

    const auto created = Ask<R::TransactionLog>(
        "RequestTransactionsByCreationDate", [](auto c) { R::RequestTransactionsByCreationDate(DateTime::MinValue(), c); });
    EXPECT_EQ(Code(created.first), 200);
    EXPECT_EQ(ids(created.second), (std::vector<std::string>{"t3", "t1", "t2"}));
}

TEST_F(BoardroomRequestsTest, ALogLengthOfZeroFailsWithoutACall) {
    SignIn();
    ServeTransactions({Transaction("t", 1)});
    clubConfig->BoardroomFacility->ClientTransactionLogLength = 0;
    ServeDocument<::Config::ClubConfig>(clubConfig);
    const auto log = Ask<R::TransactionLog>("RequestTransactionLog", R::RequestTransactionLog);
    EXPECT_EQ(Code(log.first), 800);
    EXPECT_TRUE(log.second.empty());
    EXPECT_EQ(Calls(kQuery), 0u);
}

TEST_F(BoardroomRequestsTest, AFailingQueryPassesItsStatusOn) {
    SignIn();
    service.Route(kQuery, kUnavailable);
    EXPECT_EQ(Code(Ask<R::TransactionLog>("RequestTransactionLog", R::RequestTransactionLog).first), 503);
    EXPECT_EQ(Code(Ask<BankBalanceGraphDataContainer>("RequestGetBankBalanceGraph", R::RequestGetBankBalanceGraph).first),
              503);
    EXPECT_EQ(Code(Ask<R::TransactionLog>("RequestTransactionsByCreationDate", [](auto c) {
                       R::RequestTransactionsByCreationDate(DateTime::MinValue(), c);
                   }).first),
              503);
}

}  // namespace
}  // namespace client_data::facilities::test

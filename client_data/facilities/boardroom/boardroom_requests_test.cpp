// The boardroom requests end to end: on the headless loop, through the
// request frame and the default routings, against the loopback services and
// the configuration double, the server clock three hours ahead. Every answer
// is checked for its thread (the test's, the main thread) and its tag.
// The queries and the contract forms.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client_data/facilities/boardroom/boardroom_requests_fixture.h"

namespace client_data::facilities::test {
namespace {

// ---------------------------------------------------------------------------
// The four queries as the service receives them.

TEST_F(BoardroomRequestsTest, TheFourQueriesAsTheServiceReceivesThem) {
    SignIn();
    // An empty list is enough, since the queries are what is tested. It also decides the statuses
    // below: the graph has no balance to show and answers 204, the others answer 200.
    ServeTransactions({});
    // Taken once and later compared for equality with the dates in the queries, so the server
    // clock must stand still while the test runs.
    const DateTime now = ServerTime::UtcNow();
    const DateTime since = now - TimeSpan::FromDays(3);
    const auto allTypes = std::vector{TransactionType::PAYMENT, TransactionType::INCOME, TransactionType::RESERVE};
    const std::size_t allLabels = ::Enum::Services::GameAccount::TransactionLabelExtensions::Values.size();

    // Ask returns with the answer, so these requests run one after another. Their order here is
    // the order of the rows in `expected`; moving one means moving the other.
    EXPECT_EQ(Code(Ask<R::TransactionLog>("RequestTransactionLog", R::RequestTransactionLog).first), 200);
    EXPECT_EQ(Code(Ask<R::TransactionLog>("RequestTransactionsByCreationDate",
                                          [&](auto c) { R::RequestTransactionsByCreationDate(since, c); })
                       .first),
              200);
    EXPECT_EQ(Code(Ask<BankBalanceGraphDataContainer>("RequestGetBankBalanceGraph", R::RequestGetBankBalanceGraph).first),
              204);
    EXPECT_EQ(Code(Ask<std::int32_t>("RequestGetSponsorPackClaimRate", R::RequestGetSponsorPackClaimRate).first), 200);

    const auto queries = Queries();
    // One query per request, including the graph that ends in 204. It is an ASSERT because the
    // loop below indexes the queries.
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
    // The 25 in the log row is ClientTransactionLogLength and the 25 days in the last row are
    // ClientSponsorClaimDays, both from ClubConfigWithArena. The other rows send a MaxCount of 0.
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
        // Just the number of labels is compared here; which label the claim rate asks for is
        // checked after the loop.
        EXPECT_EQ(Listed(query->Labels).size(), expected[i].labels);
        EXPECT_EQ(query->UseCreationDate, expected[i].byCreationDate);
        EXPECT_EQ(query->MaxCount, expected[i].maxCount);
    }
    EXPECT_EQ(Listed(queries[3]->Labels), std::vector{TransactionLabel::OPEN_SPONSOR_PACK});
}

// ---------------------------------------------------------------------------
// Contracts expiring this season.

TEST_F(BoardroomRequestsTest, TheThreeContractFormsOverBothKindsOfContract) {
    struct Row {
        double seasonDaysLeft;
        bool junior;
        std::vector<std::size_t> expiring;  // squad indices
    };
    // Whole days left are compared with the season's fractional days. p0 has 10: 10 < 10.5 counts,
    // 10 < 10.0 does not, and the junior p2 goes the same way. p1 and p3 with 11 days stay out in
    // both seasons, while p4 (-3) and p5 (5) count in both.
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
        // Replaces the league document alone; the squad served above stays the same for the four
        // rows.
        ServeSeasons(row.seasonDaysLeft);
        std::vector<std::string> ids;
        std::int64_t cost = 0;
        for (const std::size_t i : row.expiring) {
            ids.push_back(me + "-p" + std::to_string(i));
            // Member i earns 100 x (i + 1) a day. The first row gives (100 + 500 + 600) x 60 =
            // 72000, the second 300 x 60 = 18000, the third (500 + 600) x 60 = 66000 and the last
            // 0. The contract configuration's 0.5 modifier has no part in it.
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
        // Compares order as well as content: the list must follow the squad.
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
    // At the 10.5 days set in SetUp the non-junior contracts that count are p0, p4 and p5, so
    // index 1 below is p4, the loan. The ASSERT keeps that index in range.
    ASSERT_EQ(listed.second.size(), 3u);
    const auto& loan = listed.second[1];
    EXPECT_EQ(loan.GUID(), me + "-p4");
    EXPECT_EQ(loan.FirstName(), "John");
    EXPECT_EQ(loan.LastName(), "Smith");
    EXPECT_EQ(loan.Contract().ContractType(), ContractType::LOAN);
    // The loan started 20 days ago and ran for 17, so it ended 3 days ago. The record keeps the
    // negative number instead of stopping at 0.
    EXPECT_EQ(loan.Contract().DurationDaysLeft(), -3);
    EXPECT_FALSE(loan.PlayingPositions().empty());
    EXPECT_EQ(loan.AverageSkill().AchievedSkill(), 50);
}

// With no players the walk yields an empty list of fields, and the answer is still made from it: 0
// or an empty list under SUCCESS, not a failure. The renewal cost and the season's expenses follow
// the same rule.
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
    // The configured renewal covers 2 seasons, the 60 days used in the table test, so a default of
    // 3 finds no match. The changed object has to be served again to take effect.
    playerConfig->Contract->RenewContractDurationSeasonsDefault = 3;
    ServeDocument<::Config::PlayerConfig>(::Config::PlayerConfig::GetResponseFromValue(playerConfig));
    ServeClubAndTeam(ContractSquad());
    // p0, p4 and p5 qualify at 10.5 days, so the renewal is needed and its absence turns the whole
    // answer into FAIL (800) with 0.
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

// SetUp leaves nobody signed in. The sign-in check comes before the task is started, so the 401 is
// given without reading any document, which the request count of 0 confirms.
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

// Players are read one after another, and the first failed read ends the walk with its status. The
// selector runs just for players who qualify, so p1 (11 days left) would not appear in `visited`
// even if its read succeeded; the proof that the walk stopped is that p4 and p5 are missing.
TEST_F(BoardroomRequestsTest, TheFirstFailingPlayerReadStopsTheWalk) {
    SignIn();
    ServeClubAndTeam(ContractSquad());
    // The squad's records come in one bulk read; while the walk is at p0,
    // p1's record is dropped, and the service then fails to send it again.
    const std::string failing = me + "-p1";
    service.Route(test_kit::player_data::GetPlayerPath({failing}), kUnavailable);
    std::vector<std::string> visited;
    const auto walked = Ask<std::int32_t>(R::CONTRACTS_TAG, [&](auto c) {
        // The template arguments are spelled out because they cannot be deduced from lambdas
        // passed as std::function parameters.
        R::RequestGetDataAboutContractsExpiringThisSeason<std::int32_t, std::int32_t>(
            false,
            [&visited, failing](const ContractConfigs&, const R::ResponsePtr& player) {
                // Capturing `visited` by reference works because Ask returns after the answer has
                // come, while the vector is still alive.
                visited.push_back(*player->Identifier);
                player::data::PlayerManager::Players()->GetOrCreate(failing)->ClearCache();
                return 1;
            },
            [](const ContractConfigs&, const std::vector<std::int32_t>& fields) {
                // A finished walk would give 7, one field for each squad member whether or not the
                // contract qualifies, so the 0 expected below shows that this selector's result
                // was not used.
                return static_cast<std::int32_t>(fields.size());
            },
            c);
    });
    EXPECT_EQ(Code(walked.first), 503);
    EXPECT_EQ(walked.second, 0);
    EXPECT_EQ(visited, std::vector{me + "-p0"}) << "nothing after the failing read";
    // A single call: the failed read is not tried again.
    EXPECT_EQ(Calls(test_kit::player_data::GetPlayerPath({failing})), 1u);
}

}  // namespace
}  // namespace client_data::facilities::test

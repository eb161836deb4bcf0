// The expenses, income, claim rate and sponsor pack, the balance graph and the
// transaction log of the boardroom requests end to end, on the headless loop
// against the loopback services and the configuration double.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client_data/facilities/boardroom/boardroom_requests_fixture.h"

namespace client_data::facilities::test {
namespace {

// ---------------------------------------------------------------------------
// Expenses and income.

TEST_F(BoardroomRequestsTest, ExpensesCountEveryOwnedPlayersSalaryOverTheSeasonsRounds) {
    SignIn();
    ServeClubAndTeam(ContractSquad());
    // 100 + 200 + ... + 700 a day, for 30 rounds, contract or not.
    const auto expenses = Ask<std::int64_t>("RequestGetExpectedSeasonExpenses", R::RequestGetExpectedSeasonExpenses);
    // 2800 a day over 30 rounds makes 84000. The rounds are the season's length plus one, unlike
    // the income below, which is reckoned from 29.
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
    // Two salaries are needed to leave the 64-bit range. One of 2147483647 over 4294967295 rounds
    // is about 9.22e18 and still just fits, while two make about 1.84e19 and must stop at the
    // limit. The first row, 2 * 4294967295 = 8589934590, guards against clamping too early at 32
    // bits.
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
        // Each row signs in as a new user, rich0 to rich2, and gets a squad of its own. The
        // identity must be set before SignIn.
        me = Id("rich" + std::to_string(run++));
        SignIn();
        std::vector<Member> members;
        for (const std::int32_t salary : row.salaries) {
            // The salary is captured by value because the member outlives the loop variable.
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
    // No transactions means no sponsor pack claims, so the expected figures come from the arena
    // alone.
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
    // The team plays in a league the document doesn't list. That counts as an income of 0 with
    // SUCCESS, not as a failure.
    ServeClubAndTeam({}, "elsewhere");
    ServeTransactions({});
    EXPECT_EQ(Ask<std::int32_t>("RequestGetExpectedSeasonIncome", R::RequestGetExpectedSeasonIncome),
              std::pair(RequestStatus::SUCCESS, 0));
    EXPECT_EQ(Ask<std::int32_t>("RequestGetAverageLeagueIncomePerMatch", R::RequestGetAverageLeagueIncomePerMatch),
              std::pair(RequestStatus::SUCCESS, 0));
}

TEST_F(BoardroomRequestsTest, IncomeSaturatesAtTheIntRange) {
    SignIn();
    // The int limit is 2147483647, so the figure for one match is already beyond it, and the
    // season's, many times larger, has to end at the same maximum instead of turning negative.
    clubConfig = ClubConfigWithArena(10000000);  // 326 stands tickets alone bring 3.26 billion
    // The replaced document has to be served before the requests that should read it.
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
    // The rows separate the two ways to fail: an unusable interval gives 800 although the query
    // would work, and a failing query gives 503 although the interval of 144 minutes is valid.
    for (const Row& row : {Row{"a pack interval of 0", 0, false, 800}, Row{"the query fails", 144, true, 503}}) {
        SCOPED_TRACE(row.name);
        ServeShop(row.intervalMinutes);
        if (row.queryFails) {
            service.Route(kQuery, kUnavailable);
        } else {
            // The query is made to succeed here, so that the 800 can come only from the interval.
            ServeTransactions({});
        }
        const auto income = Ask<std::int32_t>("RequestGetExpectedSeasonIncome", R::RequestGetExpectedSeasonIncome);
        EXPECT_EQ(Code(income.first), row.code);
        // The callback still receives a value on failure, and it is 0, so the status is what tells
        // a failure from a real income of nothing.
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
    // 114 of 250 is 45.6 percent and is cut to 45, not rounded to 46. 300 of 250 would be 120 and
    // is capped at 100.
    for (const Row& row : {Row{114, 45}, Row{250, 100}, Row{300, 100}, Row{0, 0}}) {
        SCOPED_TRACE(row.claims);
        std::vector<TransactionPtr> claims;
        // The claims differ in their identifiers and share an age of one day, so the number of
        // them is what varies between rows.
        for (std::size_t i = 0; i < row.claims; ++i) claims.push_back(Transaction("c" + std::to_string(i), 1));
        ServeTransactions(claims);
        EXPECT_EQ(Ask<std::int32_t>("RequestGetSponsorPackClaimRate", R::RequestGetSponsorPackClaimRate),
                  std::pair(RequestStatus::SUCCESS, row.percent));
    }
}

TEST_F(BoardroomRequestsTest, TheSponsorPackBaseCashAnswersBeforeItReturnsAndTheBoostAfterTheBoardroom) {
    // Asked directly and not through Ask, because the point is when and where the callback runs.
    // It writes to locals by reference, which holds only as long as it runs before the request
    // returns. Nobody has signed in yet, so this request needs no account.
    bool called = false;
    std::thread::id thread;
    R::RequestGetConfigSponsorPackBaseCashInMyLeague([&](RequestStatus status, std::int64_t cash) {
        called = true;
        thread = std::this_thread::get_id();
        EXPECT_EQ(status, RequestStatus::SUCCESS);
        EXPECT_EQ(cash, 0);
    });
    EXPECT_TRUE(called);
    // A default thread id stands for no thread, so this also fails if the callback never ran.
    EXPECT_EQ(thread, std::this_thread::get_id());

    SignIn();
    // With the club unavailable the boost can't be answered, which shows that it depends on that
    // read even though its value is 0 in the end.
    service.Route(test_kit::player_data::GetClubPath({me}), kUnavailable);
    const auto failed = Ask<std::int32_t>("RequestGetBoardroomSponsorPackCashBoostAmount",
                                          R::RequestGetBoardroomSponsorPackCashBoostAmount);
    EXPECT_EQ(Code(failed.first), 503);
    // Once the club is served the same request succeeds, so the earlier failure doesn't stick.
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
    // Wraps a request with an int callback as a function that returns only its status. The tag and
    // the function pointer are captured by value, since the parameters are gone by the time the
    // row is run.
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
             // Ask supplies just the callback, so a lambda fills in the date. The earliest
             // possible date leaves no transaction out by age.
             return t.Ask<R::TransactionLog>("RequestTransactionsByCreationDate",
                                             [](auto c) { R::RequestTransactionsByCreationDate(DateTime::MinValue(), c); })
                 .first;
         },
         401},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Code(row.ask(*this)), row.code) << row.tag;
    }
    // Every row failed before a transaction query went out, whichever of the two codes it gave.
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
    // Points are taken oldest first, and each can unlock at most one further span, if it is at
    // least as old as the last one offered. For 200, 199, 150 and 2 days, the first three unlock
    // 7, 30 and 90 and the last adds none. A single point of 40 days therefore offers only 7,
    // although it is also older than 30. The last row's 3000000000 days don't fit an int and are
    // cut to 2147483647.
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
        // Changes the fixture's own document in place, so it is served again below for the request
        // to work with this row's spans.
        clubConfig->BoardroomFacility->BankBalanceGraphIntervalDays =
            std::make_shared<std::vector<std::uint32_t>>(row.configured);
        ServeDocument<::Config::ClubConfig>(clubConfig);
        std::vector<TransactionPtr> transactions;
        // Only the ages matter here, so all transactions share one identifier.
        for (const double days : row.daysAgo) transactions.push_back(Transaction("t", days));
        ServeTransactions(transactions);
        const auto graph = Ask<BankBalanceGraphDataContainer>("RequestGetBankBalanceGraph", R::RequestGetBankBalanceGraph);
        EXPECT_EQ(Code(graph.first), 200);
        // ASSERT, because the loop below dereferences the list.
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
    // One element with the value 90, not two elements. A single span longer than the oldest
    // point's 3 days lets the whole graph show up in one option.
    clubConfig->BoardroomFacility->BankBalanceGraphIntervalDays = std::make_shared<std::vector<std::uint32_t>>(1, 90u);
    ServeDocument<::Config::ClubConfig>(clubConfig);
    const auto graph = Ask<BankBalanceGraphDataContainer>("RequestGetBankBalanceGraph", R::RequestGetBankBalanceGraph);
    ASSERT_EQ(Code(graph.first), 200);
    ASSERT_NE(graph.second.BankBalanceGraphIntervalOptions(), nullptr);
    ASSERT_EQ(graph.second.BankBalanceGraphIntervalOptions()->size(), 1u);
    // Sorted by date, the four become a, b, c, d. The two at 1.5 days keep the order in which the
    // service sent them, 300 before 250, so the sort must be stable. The extra point at 0 repeats
    // the newest balance, 400.
    EXPECT_EQ(graph.second.BankBalanceGraphIntervalOptions()->front().GetDataPoints(),
              (std::vector<Point>{{-3.0f, 100}, {-1.5f, 300}, {-1.5f, 250}, {-0.25f, 400}, {0.0f, 400}}));

    // One transaction: its point and the balance now.
    ServeTransactions({Transaction("only", 2, 70)});
    const auto one = Ask<BankBalanceGraphDataContainer>("RequestGetBankBalanceGraph", R::RequestGetBankBalanceGraph);
    ASSERT_NE(one.second.BankBalanceGraphIntervalOptions(), nullptr);
    // Even a single transaction gives two points, so there is always a line to draw up to now.
    EXPECT_EQ(one.second.BankBalanceGraphIntervalOptions()->front().GetDataPoints(),
              (std::vector<Point>{{-2.0f, 70}, {0.0f, 70}}));
}

TEST_F(BoardroomRequestsTest, TheGraphAnswers204WithoutTransactionsAnd902WithoutSpans) {
    SignIn();
    ServeTransactions({});
    const auto empty = Ask<BankBalanceGraphDataContainer>("RequestGetBankBalanceGraph", R::RequestGetBankBalanceGraph);
    EXPECT_EQ(Code(empty.first), 204);
    // A graph that can't be built comes as the default record, whose option list is null. Readers
    // must check the pointer before they loop over the options.
    EXPECT_EQ(empty.second.BankBalanceGraphIntervalOptions(), nullptr);

    // With a transaction present the 204 is ruled out, so the 902 comes from the empty list of
    // spans.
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
    // Reduces a log to its identifiers, keeping their order, so that both lists can be compared in
    // one step.
    const auto ids = [](const R::TransactionLog& log) {
        std::vector<std::string> listed;
        for (const auto& entry : log) listed.push_back(entry.TransactionID());
        return listed;
    };
    const auto log = Ask<R::TransactionLog>("RequestTransactionLog", R::RequestTransactionLog);
    EXPECT_EQ(Code(log.first), 200);
    // The summary t1 is left out and the other two keep the service's order; nothing is sorted by
    // identifier.
    EXPECT_EQ(ids(log.second), (std::vector<std::string>{"t3", "t2"}));
    // Guards the call to front() below, which is undefined on an empty list.
    ASSERT_FALSE(log.second.empty());
    // Without a text in the map the label shows its display text.
    EXPECT_EQ(log.second.front().TransactionLabelText(),
              ::Enum::Services::GameAccount::TransactionLabelExtensions::ToStringFormatted(
                  TransactionLabel::OPEN_SPONSOR_PACK)
                  .ToString());

    const auto created = Ask<R::TransactionLog>(
        "RequestTransactionsByCreationDate", [](auto c) { R::RequestTransactionsByCreationDate(DateTime::MinValue(), c); });
    EXPECT_EQ(Code(created.first), 200);
    // The same three transactions as above, now with t1 in its place between the others.
    EXPECT_EQ(ids(created.second), (std::vector<std::string>{"t3", "t1", "t2"}));
}

TEST_F(BoardroomRequestsTest, ALogLengthOfZeroFailsWithoutACall) {
    SignIn();
    ServeTransactions({Transaction("t", 1)});
    // The length is checked before the query: the call count below stays at 0 although a
    // transaction is ready to be served.
    clubConfig->BoardroomFacility->ClientTransactionLogLength = 0;
    ServeDocument<::Config::ClubConfig>(clubConfig);
    const auto log = Ask<R::TransactionLog>("RequestTransactionLog", R::RequestTransactionLog);
    EXPECT_EQ(Code(log.first), 800);
    EXPECT_TRUE(log.second.empty());
    EXPECT_EQ(Calls(kQuery), 0u);
}

TEST_F(BoardroomRequestsTest, AFailingQueryPassesItsStatusOn) {
    SignIn();
    // The route stays unavailable for the whole test, so each of the three requests meets the same
    // 503 and has to hand it on unchanged instead of replacing it with a code of its own.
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

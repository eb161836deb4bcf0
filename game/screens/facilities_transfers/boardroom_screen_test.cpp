// The boardroom screen over a local world: the amounts with their verdict
// and columns, the contracts that end this season, the transaction log and
// the bank-balance graph with its span toggles; the verdict's boundaries,
// the columns' least width and the graph's view edges on the real scene.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client_data/facilities/boardroom/boardroom_requests.h"
#include "game/screens/facilities_transfers/boardroom_data_controller.h"
#include "game/screens/facilities_transfers/boardroom_scene.h"
#include "game/screens/facilities_transfers/local_world_screens_fixture.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/views/facilities/boardroom_views.h"
#include "network/messages/game_account/currency_transactions.h"
#include "network/messages/player/player_response.h"
#include "platform/text/case.h"
#include "platform/time/clock.h"
#include "testing/local_service/stored_records.h"

namespace game::screens::facilities_transfers::test {
namespace {

using client_data::facilities::BankBalanceGraphDataContainer;
using client_data::facilities::BoardroomRequests;
using network::core::status::RequestStatus;
using shell::localization::LocalizationManager;
using platform::time::TimeSpan;
using Boardroom = BoardroomFacilityDataController;
using PlayerResponse = ::Message::Services::Player::PlayerResponse;
using Transaction = ::Message::Services::GameAccount::CurrencyTransactionResponse;
using ContractType = ::Enum::Services::Player::PlayerContractType;
using Cash = ::Enum::Services::GameAccount::GameCurrencyType;
using Point = BankBalanceGraphDataContainer::DataPoint;

// The path prefix of the panel's parts, as the scene builder names them; renaming a part there
// breaks the lookups here.
const std::string kBoardroomPanel = "BOARDROOM_FACILITY:Root/Panel/";

class BoardroomScreenTest : public LocalWorldScreensTest {
public:
    BoardroomScreenTest() : LocalWorldScreensTest({}, {{SceneType::BOARDROOM_FACILITY, &BuildBoardroomFacilityScene}}) {
        // The scene's builder has to be registered with the fixture before the scenes are loaded,
        // hence the call in the body after the base constructor.
        LoadScenes();
    }

    // Looked up anew at each call, so a test needs no stored reference to the controller from
    // before the popup opened.
    Boardroom& Screen() { return *test_kit::engine::FindComponent<Boardroom>(engine.Engine(), "BOARDROOM_FACILITY:Root"); }
    void Open() {
        screens.transitions.OpenPopup(SceneType::BOARDROOM_FACILITY);
        // The screen's reads are answered asynchronously; settling lets them finish before a test
        // looks at the texts and rows.
        Settle();
    }
    void Refresh() {
        // Repeats the reads on the popup that is already open, without a second entry on the
        // screen stack.
        Screen().RefreshEverything();
        Settle();
    }

    // Every squad contract far ahead but the first `ending` ones, which end
    // tomorrow, of which the first `perpetual` are perpetual.
    void ShapeContracts(std::size_t ending, std::size_t perpetual = 0) {
        const auto now = platform::time::CurrentClock().UtcNow();
        test_kit::local_service::Change(world, [&](tools::local_service::world::Transaction& changes) {
            // Counts players with a contract, not records: a player without one is skipped before
            // the increment and uses up no place. For ShapeContracts(2, 1) index 0 is perpetual
            // and ends tomorrow, index 1 is paid and ends tomorrow, and the rest are paid and end
            // in 1000 days.
            std::size_t index = 0;
            for (const auto& record : changes.OwnedBy(PlayerResponse::Desc(), world.Account())) {
                auto player = std::static_pointer_cast<PlayerResponse>(record);
                if (!player->Contract) continue;
                // The type and the end are chosen independently, so perpetual should not exceed
                // ending; otherwise some perpetual contracts would end far ahead.
                player->Contract->ContractType = index < perpetual ? ContractType::PERPETUAL : ContractType::PAID;
                player->Contract->EndTime = now + (index < ending ? TimeSpan::FromDays(1) : TimeSpan::FromDays(1000));
                changes.Put(*player);
                ++index;
            }
        });
        // The change went straight into the stored records, so the world has to read them again
        // before the screen can see it.
        world.ReadAnew();
        Settle();
    }
    // The account's cash history replaced by balances that many days ago.
    void ShapeCash(const std::vector<std::pair<int, std::int64_t>>& balances) {
        const auto now = platform::time::CurrentClock().UtcNow();
        test_kit::local_service::Change(world, [&](tools::local_service::world::Transaction& changes) {
            // Removes the account's transactions of every kind, not just cash ones, so the log
            // afterwards holds what the loop below adds. An empty list therefore leaves no history
            // at all.
            for (const auto& record : changes.OwnedBy(Transaction::Desc(), world.Account())) {
                changes.Remove(Transaction::Desc(), *std::static_pointer_cast<Transaction>(record)->Identifier);
            }
            int n = 0;
            for (const auto& [daysAgo, balance] : balances) {
                Transaction transaction;
                // The running number keeps the identifiers distinct, so a later Put doesn't
                // replace an earlier balance.
                transaction.Identifier = world.Account() + "-shaped-" + std::to_string(++n);
                transaction.UserId = world.Account();
                transaction.Date = now - TimeSpan::FromDays(daysAgo);
                transaction.CreationDate = transaction.Date;
                transaction.TransactionType = ::Enum::Services::GameAccount::TransactionType::INCOME;
                transaction.CurrencyType = ::Enum::Services::GameAccount::CurrencyType::CASH;
                // The amount is the same for each entry and doesn't add up to the balances; the
                // graph tests depend on TotalCurrencyAmount below.
                transaction.CurrencyAmount = 100;
                transaction.TotalCurrencyAmount = balance;
                changes.Put(transaction);
            }
        });
        world.ReadAnew();
        Settle();
    }

    // Counts the pool's objects in use, which is how many rows the last setup filled.
    std::size_t Rows(const toolkit::pools::ObjectPool& pool) const { return pool.UsedPooledObjects().size(); }
    std::vector<std::string> ToggleLabels() {
        std::vector<std::string> labels;
        for (const auto& toggle : Screen().GraphToggleOptionsObjectPool().UsedPooledObjects()) {
            engine::SceneObject* label = toggle->FindChild("Label");
            // A toggle without a label yields a marker text, so the comparison fails readably
            // instead of dereferencing null.
            labels.push_back(label != nullptr ? label->GetComponent<engine::TextLabel>()->Text() : "<none>");
        }
        return labels;
    }
    // Asks the client data directly for a value the screen also shows, so a test can compare the
    // two without fixed numbers that depend on the world's content. A failed status is reported
    // but doesn't stop the test, and the value is still returned.
    template <class T>
    T Answer(void (*request)(std::function<void(RequestStatus, T)>)) {
        const auto [status, value] = world.Answer<RequestStatus, T>([request](auto callback) { request(callback); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return value;
    }
};

// Joins all parts of the screen in one pass over a shaped world; expected amounts and the log's
// size come from the same requests the screen uses.
TEST_F(BoardroomScreenTest, TheBoardroomShowsTheAmountsTheEndingContractsTheLogAndTheGraph) {
    ShapeContracts(2, 1);
    ShapeCash({{400, 20000}, {300, 24000}, {200, 22000}, {100, 30000}});
    Open();
    ASSERT_EQ(screens.Stack().back(), "BOARDROOM_FACILITY");
    // No read may have been refused, or the checks below would look at a screen that was never
    // filled.
    EXPECT_EQ(Refusals(), 0U);

    const std::int32_t income = Answer<std::int32_t>(&BoardroomRequests::RequestGetExpectedSeasonIncome);
    const std::int64_t expenses = Answer<std::int64_t>(&BoardroomRequests::RequestGetExpectedSeasonExpenses);
    // The verdict is checked through the controller's own function; whether that function picks
    // the right term is checked separately by the boundary cases.
    EXPECT_EQ(TextAt(kBoardroomPanel + "Verdict"), LocalizationManager::Term(Boardroom::IncomeExpensesRatioTerm(income, expenses)));
    EXPECT_EQ(TextAt(kBoardroomPanel + "Columns/Income/Amount"), shell::text::StringUtilities::GetCurrencyString(Cash::CASH, income));
    EXPECT_EQ(TextAt(kBoardroomPanel + "Columns/Expenses/Amount"), shell::text::StringUtilities::GetCurrencyString(Cash::CASH, expenses));

    // Two contracts end this season; the perpetual one gets no row.
    EXPECT_TRUE(Shown(kBoardroomPanel + "ExpiringContracts"));
    EXPECT_EQ(Rows(Screen().ExpiringContractObjectPool()), 1U);
    const auto log = Answer<BoardroomRequests::TransactionLog>(&BoardroomRequests::RequestTransactionLog);
    EXPECT_EQ(Rows(Screen().TransactionLogEntryObjectPool()), log.size());
    // Without this the equality above would also hold for an empty log and an empty pool.
    EXPECT_FALSE(log.empty());

    // Spans of 1, 7 and 30 days; the shortest one's graph at once: the balance now alone.
    EXPECT_TRUE(Shown(kBoardroomPanel + "Graph"));
    EXPECT_EQ(Screen().GraphToggleOptionsObjectPool().UsedPooledObjects().size(), 3U);
    const auto* graph = Screen().bankHistoryGraph.Get();
    // The newest shaped balance is 100 days old, so the one-day span holds none of them and just
    // the point for now remains.
    EXPECT_EQ(graph->Points(Boardroom::bankHistoryGraphCategoryName).size(), 1U);
    // Shows that the axis counts in thousands for the current balance.
    EXPECT_EQ(Screen().bankHistoryGraphVerticalAxis->Suffix(), "K");
}

TEST_F(BoardroomScreenTest, TheSpanTogglesNameWeeksOrMonthsAndRedrawTheGraph) {
    // Replaces the configured spans before the popup opens, so that both weeks and months occur
    // among the labels.
    world.ServeDocument("ClubConfig", "\"bankbalancegraphintervaldays\":[1,7,30]",
                        "\"bankbalancegraphintervaldays\":[7,28,90,365]");
    // Each older balance opens the next span.
    ShapeCash({{400, 1000}, {300, 2000}, {200, 3000}, {100, 4000}});
    Open();
    // Builds the expected label as the screen shows it: the count put into the localized term,
    // then the whole in upper case.
    const auto upper = [](const char* term, int count) {
        return platform::text::ToUpperInvariant(toolkit::basics::StringExtensions::InsertParameters(
            LocalizationManager::Term(term), std::to_string(count)));
    };
    // 7 and 28 days give 1 and 4 weeks, 90 days give 3 months, and 365 days give 12 months, as the
    // part beyond 12 times 30 is dropped.
    EXPECT_EQ(ToggleLabels(), (std::vector<std::string>{upper(Boardroom::WEEKS_TERM, 1), upper(Boardroom::WEEKS_TERM, 4),
                                                        upper(Boardroom::MONTHS_TERM, 3), upper(Boardroom::MONTHS_TERM, 12)}));
    const auto* graph = Screen().bankHistoryGraph.Get();
    // The week: the balance now alone; the year: the last three balances and now.
    EXPECT_EQ(graph->Points(Boardroom::bankHistoryGraphCategoryName).size(), 1U);
    const auto toggles = Screen().GraphToggleOptionsObjectPool().UsedPooledObjects();
    // Stops the test here if a toggle is missing, since the indexes 3 and 0 are used below.
    ASSERT_EQ(toggles.size(), 4U);
    toggles[3]->GetComponent<toolkit::toggles::PressReleasableAnimatedToggle>()->Set(true, true);
    // Balances from 300, 200 and 100 days ago plus now make 4; the one from 400 days ago lies
    // outside the year. There is no settling in between, so the redraw has to happen within the
    // Set call.
    EXPECT_EQ(graph->Points(Boardroom::bankHistoryGraphCategoryName).size(), 4U);
    toggles[0]->GetComponent<toolkit::toggles::PressReleasableAnimatedToggle>()->Set(true, true);
    // Going back to the week must remove the year's points, not add to them.
    EXPECT_EQ(graph->Points(Boardroom::bankHistoryGraphCategoryName).size(), 1U);
    EXPECT_EQ(Refusals(), 0U);
}

// Both cases run without cash history on one opened popup, so the second also checks that a
// refresh brings a hidden section back.
TEST_F(BoardroomScreenTest, WithoutEndingContractsOrCashHistoryTheirPartsAreHidden) {
    const struct {
        const char* name;
        std::size_t ending, perpetual;
        bool contractsShown;
    } cases[] = {
        {"nothing ends", 0, 0, false},
        {"only perpetual contracts end: shown, without rows", 2, 2, true},
    };
    // Once is enough, because ShapeContracts changes players and leaves the transactions alone.
    ShapeCash({});
    bool opened = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeContracts(c.ending, c.perpetual);
        // The popup is opened for the first case alone; the later one refreshes it, which keeps a
        // single boardroom on the stack.
        if (!opened) {
            Open();
            opened = true;
        } else {
            Refresh();
        }
        EXPECT_EQ(Shown(kBoardroomPanel + "ExpiringContracts"), c.contractsShown);
        // Zero rows in both cases: the section's visibility follows whether contracts end, while
        // the rows leave out perpetual ones. With 2 ending and 2 perpetual the section is shown
        // and empty.
        EXPECT_EQ(Rows(Screen().ExpiringContractObjectPool()), 0U);
        EXPECT_FALSE(Shown(kBoardroomPanel + "Graph"));
        EXPECT_TRUE(Screen().GraphToggleOptionsObjectPool().UsedPooledObjects().empty());
        // Missing data is an ordinary answer here and must not raise the popup of a failed read.
        EXPECT_EQ(Refusals(), 0U);
    }
}

// One failing read among several must leave all parts as they were, including those whose own
// reads succeeded.
TEST_F(BoardroomScreenTest, AFailedReadShowsThePolicysPopupAndKeepsTheScreen) {
    ShapeContracts(1);
    Open();
    const std::string verdict = TextAt(kBoardroomPanel + "Verdict");
    const std::size_t rows = Rows(Screen().TransactionLogEntryObjectPool());
    ASSERT_FALSE(verdict.empty());
    // The replacement comes after the first opening, so the screen has good content to keep.
    world.Service().Replace("POST", "/api/gameaccount/querycurrencytransactions", [](const tools::local_service::Request&) {
        return tools::local_service::Answer{.status = 500, .headers = {}, .body = {}};
    });
    // Puts in a verdict by hand that the world's amounts need not give. If the refresh applied the
    // income and expenses despite the failed transactions, the text would be set back from them
    // and the difference could show.
    Screen().SetupIncomeAndExpenses(1, 1000);
    const std::string changed = TextAt(kBoardroomPanel + "Verdict");
    Refresh();
    // One refusal for the whole refresh, not one for each part.
    EXPECT_EQ(Refusals(), 1U);
    EXPECT_EQ(TextAt(kBoardroomPanel + "Verdict"), changed);
    EXPECT_EQ(Rows(Screen().TransactionLogEntryObjectPool()), rows);
    EXPECT_EQ(Rows(Screen().ExpiringContractObjectPool()), 1U);
}

// ---------------------------------------------------------------------------

TEST_F(BoardroomScreenTest, TheVerdictFollowsTheRatioOfExpensesToIncome) {
    // Each threshold belongs to the better verdict: 95000 / 100000 = 0.95 is still good and 95001
    // is even; 1.05 and 1.5 work the same way. An income of zero has no ratio and counts as very
    // bad, even with no expenses, while an income of 1 against 0 gives 0 and is good.
    const struct {
        std::int64_t income, expenses;
        const char* term;
    } cases[] = {
        {100000, 95000, Boardroom::GOOD_TERM},        {100000, 95001, Boardroom::EVEN_TERM},
        {100000, 105000, Boardroom::EVEN_TERM},       {100000, 105001, Boardroom::SLIGHTLY_BAD_TERM},
        {100000, 150000, Boardroom::SLIGHTLY_BAD_TERM}, {100000, 150001, Boardroom::VERY_BAD_TERM},
        {0, 1, Boardroom::VERY_BAD_TERM},             {0, 0, Boardroom::VERY_BAD_TERM},
        {1, 0, Boardroom::GOOD_TERM},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.income) + " against " + std::to_string(c.expenses));
        // Compares the terms' characters, not their addresses; the screen's text is then checked
        // against the same term.
        EXPECT_STREQ(Boardroom::IncomeExpensesRatioTerm(c.income, c.expenses), c.term);
        Screen().SetupIncomeAndExpenses(c.income, c.expenses);
        EXPECT_EQ(TextAt(kBoardroomPanel + "Verdict"), LocalizationManager::Term(c.term));
    }
}

TEST_F(BoardroomScreenTest, AColumnKeepsItsLeastWidthAndBothAtZeroTakeIt) {
    // Width and height come from an amount's share of the sum. 1000 of 100000 is 0.01: the height
    // is 300 * 0.01 = 3, but the width is raised to 0.05. The other column keeps 0.99, so the
    // widths may add up to more than 1. With both amounts at zero there is no share to compute,
    // and the least width and a height of 0 are expected.
    const struct {
        std::int64_t income, expenses;
        float incomeWidth, incomeHeight, expensesWidth, expensesHeight;
    } cases[] = {
        {1000, 99000, 0.05F, 3.0F, 0.99F, 297.0F},
        {50000, 50000, 0.5F, 150.0F, 0.5F, 150.0F},
        {0, 0, 0.05F, 0.0F, 0.05F, 0.0F},
    };
    Open();
    auto& screen = Screen();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.income) + " against " + std::to_string(c.expenses));
        screen.SetupIncomeAndExpenses(c.income, c.expenses);
        // The width is read as the column's flexible width and the height below as the bar's
        // preferred height, the two properties the layout gets from the controller.
        EXPECT_FLOAT_EQ(*screen.expectedSeasonIncomeWidth->FlexibleWidth(), c.incomeWidth);
        EXPECT_FLOAT_EQ(*screen.expectedSeasonIncomeHeight->PreferredHeight(), c.incomeHeight);
        EXPECT_FLOAT_EQ(*screen.expectedSeasonExpensesWidth->FlexibleWidth(), c.expensesWidth);
        EXPECT_FLOAT_EQ(*screen.expectedSeasonExpensesHeight->PreferredHeight(), c.expensesHeight);
    }
}

TEST_F(BoardroomScreenTest, TheGraphsViewKeepsRoomAboveAndBelowTheDataAndNamesItsMagnitude) {
    // The edges lie 3 units of the axis beyond the data. For 1000 to 3000 in thousands they are 1
    // - 3 = -2 and 3 + 3 = 6, a size of 8. Flat data at 500 gives 497 to 503, so the view never
    // shrinks to nothing in this case. In millions 2345678 is drawn as 2.34, cut and not rounded
    // up.
    const struct {
        const char* name;
        BankBalanceGraphDataContainer::DataPoints points;
        double origin, size;
        const char* suffix;
        std::vector<double> scaled;
    } cases[] = {
        {"rising between 1000 and 3000: both edges pushed out", {{-10, 1000}, {-5, 2000}, {0, 3000}}, -2, 8, "K", {1, 2, 3}},
        {"flat at 500", {{-7, 500}, {0, 500}}, 497, 6, "", {500, 500}},
        {"rising into millions", {{-30, 1000000}, {0, 2345678}}, -2, 7.3, "M", {1, 2.34}},
    };
    Open();
    auto& screen = Screen();
    const auto* graph = screen.bankHistoryGraph.Get();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen.SetupBankHistoryGraph(c.points);
        // The x values are days relative to now, oldest first, so the horizontal view runs exactly
        // from the first point to the last, with no room added at the sides.
        EXPECT_DOUBLE_EQ(graph->HorizontalViewOrigin(), c.points.front().x);
        EXPECT_DOUBLE_EQ(graph->HorizontalViewSize(), c.points.back().x - c.points.front().x);
        // The vertical edges are sums of scaled fractions, so they are compared with a small
        // tolerance.
        EXPECT_NEAR(graph->VerticalViewOrigin(), c.origin, 1e-9);
        EXPECT_NEAR(graph->VerticalViewSize(), c.size, 1e-9);
        EXPECT_EQ(screen.bankHistoryGraphVerticalAxis->Suffix(), c.suffix);
        const auto points = graph->Points(Boardroom::bankHistoryGraphCategoryName);
        // Must stop the case on a mismatch, since the loop indexes both lists by the same number.
        ASSERT_EQ(points.size(), c.scaled.size());
        for (std::size_t i = 0; i < points.size(); ++i) EXPECT_DOUBLE_EQ(points[i].y, c.scaled[i]) << i;
    }
}

}  // namespace
}  // namespace game::screens::facilities_transfers::test

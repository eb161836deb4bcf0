/*
 * Fills the boardroom screen with the season's expected income and expenses, expiring contracts,
 * transactions and a bank balance graph. Waking builds three object pools from row templates, and
 * each refresh then loads all data as one group and hands it to the setup methods, which reuse the
 * pooled rows. A refresh counter keeps late answers of an older refresh from overwriting newer
 * ones. The graph is drawn for the first interval at once and again whenever the user switches on
 * another interval's toggle.
 */
#include "game/screens/facilities_transfers/boardroom_data_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "client_data/facilities/boardroom/boardroom_requests.h"
#include "client_data/facilities/upgrades/facility_requests.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/handle_parts.h"
#include "game/toolkit/basics/numeric_extensions.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/views/facilities/boardroom_views.h"
#include "platform/text/case.h"

namespace game::screens::facilities_transfers {
namespace {

using client_data::facilities::BankBalanceGraphDataContainer;
using client_data::facilities::BoardroomRequests;
using client_data::facilities::ExpiringContractDataContainer;
using client_data::facilities::FacilityDataContainer;
using client_data::facilities::FacilityRequests;
using client_data::facilities::FacilityType;
using client_data::facilities::TransactionLogEntryDataContainer;
using engine::Handle;
using shell::localization::LocalizationManager;
using toolkit::basics::NumericExtensions;
using Cash = ::Enum::Services::GameAccount::GameCurrencyType;
using toolkit::basics::SetText;

// An unassigned template yields a default pool instead of a null dereference.
toolkit::pools::ObjectPool PoolOf(const Handle<engine::SceneObject>& objectTemplate,
                                  const Handle<engine::SceneObject>& parent) {
    if (objectTemplate.IsEmpty()) return {};
    return toolkit::pools::ObjectPool(objectTemplate.Get(), parent.Get());
}

// The column's relative width and its height for `share`.
void SetColumn(const Handle<engine::LayoutSize>& width, const Handle<engine::LayoutSize>& height, double share) {
    // Only the width has a lower limit, so a column with a share of 0 stays visible as a narrow
    // strip while its height goes down to 0.
    if (engine::LayoutSize* shown = width.Get()) shown->SetFlexibleWidth(std::max(static_cast<float>(share), BoardroomFacilityDataController::minWidth));
    if (engine::LayoutSize* shown = height.Get()) {
        shown->SetPreferredHeight(static_cast<float>(share * BoardroomFacilityDataController::seasonIncomeExpensesColumnHeightBeautyCoefficient));
    }
}

// From 30 days on the label counts months of 30 days, below that weeks. The division drops the
// remainder: 14 days give 2 weeks, 29 give 4 weeks and 45 give 1 month.
std::string IntervalLabel(std::int32_t days) {
    const bool months = days >= 30;
    const std::string term = LocalizationManager::Term(months ? BoardroomFacilityDataController::MONTHS_TERM : BoardroomFacilityDataController::WEEKS_TERM);
    const std::int32_t count = months ? days / 30 : days / 7;
    return platform::text::ToUpperInvariant(
        toolkit::basics::StringExtensions::InsertParameters(term, std::to_string(count)));
}

}  // namespace

// Returns the term of the first threshold that the ratio does not exceed, so the thresholds have
// to rise from good to slightly bad. Expenses of 150 against an income of 200 give 0.75. An income
// of 0 falls through to VERY_BAD_TERM, even when the expenses are 0 as well.
const char* BoardroomFacilityDataController::IncomeExpensesRatioTerm(std::int64_t income, std::int64_t expenses) {
    // Without income the ratio is infinite (or undefined): no comparison holds.
    const double ratio = static_cast<double>(expenses) / static_cast<double>(income);
    if (ratio <= goodIncomeExpensesRatioThreshold) return GOOD_TERM;
    if (ratio <= evenIncomeExpensesRatioThreshold) return EVEN_TERM;
    if (ratio <= slightlyBadIncomeExpensesRatioThreshold) return SLIGHTLY_BAD_TERM;
    return VERY_BAD_TERM;
}

// The setup methods draw their rows from these pools, so this has to run before the first answer
// arrives.
void BoardroomFacilityDataController::OnWake() {
    expiringContractObjectPool_ = PoolOf(expiringContractTemplate, expiringContractRoot);
    transactionLogEntryObjectPool_ = PoolOf(transactionLogEntryTemplate, transactionLogEntryRoot);
    graphToggleOptionsObjectPool_ = PoolOf(graphToggleTemplate, graphToggleRoot);
}

void BoardroomFacilityDataController::RefreshEverything() {
    // Gives this refresh its own number. The callback compares it with the counter, so when two
    // refreshes overlap only the later one fills the screen.
    const std::uint64_t refresh = ++refreshes_;
    const auto group = ActiveRequestGroup();
    // The order of the requests has to match the parameters of the callback below. The facility
    // comes first there as an unnamed parameter, since its value is not used.
    group->AddRequest(&FacilityRequests::RequestGetFacilityInMyTeam, {}, FacilityType::BOARDROOM);
    group->AddRequest(&BoardroomRequests::RequestGetExpectedSeasonIncome, {});
    group->AddRequest(&BoardroomRequests::RequestGetExpectedSeasonExpenses, {});
    group->AddRequest(&BoardroomRequests::RequestGetContractsExpiringThisSeason, {}, false);
    group->AddRequest(&BoardroomRequests::RequestGetBankBalanceGraph, {});
    group->AddRequest(&BoardroomRequests::RequestTransactionLog, {});
    // Holds a handle rather than `this`, because the screen may be gone when the answers arrive;
    // the handle then yields null and nothing is touched.
    group->StartHandledRequests([self = Handle<BoardroomFacilityDataController>(*this), refresh](
                                    FacilityDataContainer, std::int32_t income, std::int64_t expenses,
                                    ExpiringContracts contracts, Graph graph, TransactionLog entries) {
        BoardroomFacilityDataController* live = self.Get();
        if (live == nullptr || live->refreshes_ != refresh) return;
        if (const auto events = framework::core::app_events::EventManager::Instance()) events->CleanUpLocalActions();
        live->SetupIncomeAndExpenses(income, expenses);
        live->SetupExpiringContracts(contracts);
        live->SetupTransactions(entries);
        live->SetupGraphToggles(graph);
    });
}

void BoardroomFacilityDataController::SetupIncomeAndExpenses(std::int64_t income, std::int64_t expenses) {
    SetText(incomeExpensesRatioCommentText, LocalizationManager::Term(IncomeExpensesRatioTerm(income, expenses)));
    // Both amounts are converted before adding, so the sum cannot overflow a 64-bit integer. An
    // income of 300 and expenses of 100 give shares of 0.75 and 0.25.
    const double total = static_cast<double>(income) + static_cast<double>(expenses);
    // Nothing coming in or going out: both columns at their least.
    const double incomeShare = total == 0 ? 0.0 : static_cast<double>(income) / total;
    const double expensesShare = total == 0 ? 0.0 : static_cast<double>(expenses) / total;
    SetColumn(expectedSeasonIncomeWidth, expectedSeasonIncomeHeight, incomeShare);
    SetColumn(expectedSeasonExpensesWidth, expectedSeasonExpensesHeight, expensesShare);
    SetText(expectedSeasonIncomeText, shell::text::StringUtilities::GetCurrencyString(Cash::CASH, income));
    SetText(expectedSeasonExpensesText, shell::text::StringUtilities::GetCurrencyString(Cash::CASH, expenses));
}

void BoardroomFacilityDataController::SetupExpiringContracts(const ExpiringContracts& contracts) {
    toolkit::basics::Show(expiringContractsContainer, !contracts.empty());
    // Hands back the rows of the previous refresh first; otherwise the new contracts would be
    // added below the old ones.
    expiringContractObjectPool_.ResetPooledObjects();
    for (const ExpiringContractDataContainer& contract : contracts) {
        // A perpetual contract has no end to announce and gets no row.
        if (contract.Contract().ContractType() == ::Enum::Services::Player::PlayerContractType::PERPETUAL) continue;
        if (auto* row = expiringContractObjectPool_.GetPooledObject<views::facilities::ExpiringContractObject>()) {
            row->Setup(contract);
        }
    }
}

// Rows follow the order of the log as delivered; nothing is sorted here.
void BoardroomFacilityDataController::SetupTransactions(const TransactionLog& entries) {
    transactionLogEntryObjectPool_.ResetPooledObjects();
    for (const TransactionLogEntryDataContainer& entry : entries) {
        if (auto* row = transactionLogEntryObjectPool_.GetPooledObject<views::facilities::TransactionLogEntry>()) {
            row->SetTransactionLogEntry(entry);
        }
    }
}

void BoardroomFacilityDataController::SetupGraphToggles(const Graph& graph) {
    // The group lets go of its toggles before the pool takes them back, so it does not keep
    // toggles that are no longer in use.
    if (auto* group = bankHistoryGraphToggles.Get()) group->ClearToggles();
    graphToggleOptionsObjectPool_.ResetPooledObjects();
    toolkit::basics::Show(bankHistoryGraphContainer, true);
    const auto& options = graph.BankBalanceGraphIntervalOptions();
    // Without any interval there is nothing to choose or draw. The return also protects the
    // front() call at the end.
    if (!options || options->empty()) {
        toolkit::basics::Show(bankHistoryGraphContainer, false);
        return;
    }
    for (const BankBalanceGraphDataContainer::DataInterval& option : *options) {
        auto* toggle = graphToggleOptionsObjectPool_.GetPooledObject<toolkit::toggles::PressReleasableAnimatedToggle>();
        if (toggle == nullptr) continue;
        toolkit::buttons::SetTextOnAllChildren(toggle->Object(), IntervalLabel(option.Interval()));
        // The listener carries its own interval's points, so a toggle can redraw the graph without
        // a new request. Toggles come from a pool and may have served another interval before.
        toolkit::basics::UiEventExtensions::RefreshListener(
            toggle->toggleCallback, [self = Handle<BoardroomFacilityDataController>(*this), points = option.GetDataPoints()](bool on) {
                BoardroomFacilityDataController* live = self.Get();
                // Switching intervals also reports the toggle being turned off; only the one
                // turned on draws.
                if (on && live != nullptr) live->SetupBankHistoryGraph(points);
            });
        if (auto* group = bankHistoryGraphToggles.Get()) group->Register(*toggle);
    }
    // Draws the first interval directly, so the graph has content before the user touches a
    // toggle.
    SetupBankHistoryGraph(options->front().GetDataPoints());
}

void BoardroomFacilityDataController::SetupBankHistoryGraph(const DataPoints& points) {
    toolkit::charts::LineGraph* graph = bankHistoryGraph.Get();
    // front() and back() below need at least one point. An empty interval leaves the graph as it
    // was.
    if (graph == nullptr || points.empty()) return;
    std::int64_t max = points.front().y;
    std::int64_t min = points.front().y;
    for (const auto& point : points) {
        max = std::max(max, point.y);
        min = std::min(min, point.y);
    }
    graph->ClearCategory(bankHistoryGraphCategoryName);
    // The view takes a start and a width, so the points have to be ordered by x. The last x is
    // converted first, which makes the subtraction run in floating point.
    graph->SetHorizontalView(points.front().x, static_cast<double>(points.back().x) - points.front().x);

    // The difference is taken in floating point, because a very high and a very low balance could
    // exceed the 64-bit range.
    const double spread = static_cast<double>(max) - static_cast<double>(min);
    const double top = std::trunc(spread * BANK_HISTORY_GRAPH_Y_PADDING_COEFFICIENT + static_cast<double>(max));
    // The unit is chosen by the padded top, not the highest balance, so a balance just below a
    // million can already be drawn in millions. The limits are exclusive: a top of exactly 1000
    // keeps the unit 1.
    std::int64_t magnitude = 1;
    if (top > 1'000'000'000) {
        magnitude = 1'000'000'000;
    } else if (top > 1'000'000) {
        magnitude = 1'000'000;
    } else if (top > 1000) {
        magnitude = 1000;
    }
    const auto scaled = [magnitude](double value) { return NumericExtensions::ToFlooredByMagnitude(value, magnitude); };
    const double scaledMin = scaled(static_cast<double>(min));
    const double scaledMax = scaled(static_cast<double>(max));
    double bottom = scaled(static_cast<double>(min) - spread / BANK_HISTORY_GRAPH_Y_PADDING_COEFFICIENT);
    // Keeps a minimum gap below the line, as the check on viewTop does above it. For a balance of
    // 500 throughout, the spread is 0 and both edges would fall on the line; the view then becomes
    // two minimum gaps high with the line in the middle.
    if (scaledMin - bottom < BANK_HISTORY_GRAPH_Y_MIN_DELTA) bottom = scaledMin - BANK_HISTORY_GRAPH_Y_MIN_DELTA;
    double viewTop = scaled(top);
    if (viewTop - scaledMax < BANK_HISTORY_GRAPH_Y_MIN_DELTA) viewTop = scaledMax + BANK_HISTORY_GRAPH_Y_MIN_DELTA;
    graph->SetVerticalView(NumericExtensions::TruncateDecimals(bottom, 1),
                           NumericExtensions::TruncateDecimals(viewTop - bottom, 1));
    // The suffix is taken from the same padded top that chose the unit, so the axis label and the
    // scaled values belong together.
    if (auto* axis = bankHistoryGraphVerticalAxis.Get()) {
        // The real form clamps what the 64-bit range cannot hold.
        axis->SetSuffix(NumericExtensions::GetKMBSuffix(static_cast<std::int64_t>(
            std::clamp(top, -9.2e18, 9.2e18))));
    }

    // Adds the points between StartBatch and EndBatch as one group. Each goes through the same
    // scaling as the view limits; unscaled balances would lie far outside the view.
    graph->StartBatch();
    for (const auto& point : points) {
        graph->AddPointToCategory(bankHistoryGraphCategoryName, point.x, scaled(static_cast<double>(point.y)));
    }
    graph->EndBatch();
}

}  // namespace game::screens::facilities_transfers

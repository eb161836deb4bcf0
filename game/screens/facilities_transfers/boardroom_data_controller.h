#pragma once
// BoardroomFacilityDataController (BOARDROOM_FACILITY): the club's finances.
// The season's expected income against its expected expenses as two columns
// with a verdict on their ratio, the senior contracts that end this season,
// the latest transactions, and a line graph of the bank balance over the
// span chosen with its toggles. Everything is read anew at each opening; a
// failed read keeps what was shown.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "client_data/facilities/boardroom/boardroom_data_containers.h"
#include "engine/layout/layout_size.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/toolkit/charts/line_graph.h"
#include "game/toolkit/pools/object_pool.h"
#include "game/toolkit/toggles/press_releasable_animated_toggle.h"

namespace game::screens::facilities_transfers {

class BoardroomFacilityDataController final : public framework::core::controllers::DataController {
public:
    using DataPoints = client_data::facilities::BankBalanceGraphDataContainer::DataPoints;

    static constexpr double goodIncomeExpensesRatioThreshold = 0.95;
    static constexpr double evenIncomeExpensesRatioThreshold = 1.05;
    static constexpr double slightlyBadIncomeExpensesRatioThreshold = 1.5;
    static constexpr float minWidth = 0.05F;
    static constexpr double seasonIncomeExpensesColumnHeightBeautyCoefficient = 300.0;
    static constexpr double BANK_HISTORY_GRAPH_Y_PADDING_COEFFICIENT = 1.2;
    static constexpr double BANK_HISTORY_GRAPH_Y_MIN_DELTA = 3;
    static constexpr const char* bankHistoryGraphCategoryName = "bank";
    static constexpr const char* GOOD_TERM = "facilities/boardroom/income_expenses_ratio_good";
    static constexpr const char* EVEN_TERM = "facilities/boardroom/income_expenses_ratio_even";
    static constexpr const char* SLIGHTLY_BAD_TERM = "facilities/boardroom/income_expenses_ratio_slightly_bad";
    static constexpr const char* VERY_BAD_TERM = "facilities/boardroom/income_expenses_ratio_very_bad";
    static constexpr const char* MONTHS_TERM = "facilities/boardroom/num_months_short";
    static constexpr const char* WEEKS_TERM = "facilities/boardroom/num_weeks_short";

    // Scene data.
    engine::Handle<engine::TextLabel> incomeExpensesRatioCommentText;
    engine::Handle<engine::LayoutSize> expectedSeasonIncomeWidth;
    engine::Handle<engine::LayoutSize> expectedSeasonIncomeHeight;
    engine::Handle<engine::LayoutSize> expectedSeasonExpensesWidth;
    engine::Handle<engine::LayoutSize> expectedSeasonExpensesHeight;
    engine::Handle<engine::TextLabel> expectedSeasonIncomeText;
    engine::Handle<engine::TextLabel> expectedSeasonExpensesText;
    engine::Handle<engine::SceneObject> expiringContractsContainer;
    engine::Handle<engine::SceneObject> bankHistoryGraphContainer;
    engine::Handle<toolkit::toggles::PressReleasableAnimatedToggleGroup> bankHistoryGraphToggles;
    engine::Handle<toolkit::charts::LineGraph> bankHistoryGraph;
    engine::Handle<toolkit::charts::GraphVerticalAxis> bankHistoryGraphVerticalAxis;
    // The templates of the pooled rows and toggles and their parents.
    engine::Handle<engine::SceneObject> expiringContractTemplate;
    engine::Handle<engine::SceneObject> expiringContractRoot;
    engine::Handle<engine::SceneObject> transactionLogEntryTemplate;
    engine::Handle<engine::SceneObject> transactionLogEntryRoot;
    engine::Handle<engine::SceneObject> graphToggleTemplate;
    engine::Handle<engine::SceneObject> graphToggleRoot;

    const toolkit::pools::ObjectPool& ExpiringContractObjectPool() const noexcept { return expiringContractObjectPool_; }
    const toolkit::pools::ObjectPool& TransactionLogEntryObjectPool() const noexcept {
        return transactionLogEntryObjectPool_;
    }
    const toolkit::pools::ObjectPool& GraphToggleOptionsObjectPool() const noexcept {
        return graphToggleOptionsObjectPool_;
    }

    // The verdict's term for these amounts.
    static const char* IncomeExpensesRatioTerm(std::int64_t income, std::int64_t expenses);

    void RefreshEverything();
    // The verdict, the columns and their texts.
    void SetupIncomeAndExpenses(std::int64_t income, std::int64_t expenses);
    // The graph of these points (x, balance); nothing for none.
    void SetupBankHistoryGraph(const DataPoints& points);

protected:
    void OnWake() override;
    void LoadContent() override { RefreshEverything(); }

private:
    using ExpiringContracts = std::vector<client_data::facilities::ExpiringContractDataContainer>;
    using TransactionLog = std::vector<client_data::facilities::TransactionLogEntryDataContainer>;
    using Graph = client_data::facilities::BankBalanceGraphDataContainer;

    void SetupExpiringContracts(const ExpiringContracts& contracts);
    void SetupTransactions(const TransactionLog& entries);
    void SetupGraphToggles(const Graph& graph);

    toolkit::pools::ObjectPool expiringContractObjectPool_;
    toolkit::pools::ObjectPool transactionLogEntryObjectPool_;
    toolkit::pools::ObjectPool graphToggleOptionsObjectPool_;
    std::uint64_t refreshes_ = 0;
};

}  // namespace game::screens::facilities_transfers

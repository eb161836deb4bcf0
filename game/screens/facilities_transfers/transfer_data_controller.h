#pragma once
// TransferDataController: the transfer market (TRANSFER_FACILITY). It shows
// the transfer facility's header, one page of the market search for the
// process-wide filter with the page controls, up to three auctions
// recommended for the user's team, the six sort labels with the current
// key's arrow, a help popup, and the market's explanatory tutorial.
//
// The filter (page, sort, ranges) lives in the data layer's filter record,
// not here: every handler changes it and searches again. While the scene is
// enabled each auction change pushed by the server searches again. With the
// facility locked by the manager level nothing is shown and nothing is
// searched. A failed search keeps what was shown; only the newest search's
// answer is drawn.
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/color.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/toolkit/pools/object_pool.h"
#include "network/core/enums/club.h"

namespace client_data::transfer {
class TransferMarketDataContainer;
}
namespace game::toolkit::buttons {
class PressReleasableAnimatedButton;
}
namespace game::toolkit::tabs {
class TabBar;
}
namespace game::views::facilities {
class FacilityHeader;
class LocalizedLabel;
}  // namespace game::views::facilities

namespace game::screens::facilities_transfers {

class TransferDataController final : public framework::core::controllers::DataController {
public:
    using TransferSorting = ::Enum::Services::Club::TransferSorting;

    static constexpr std::size_t MAX_RECOMMENDED_PLAYERS = 3;
    static constexpr const char* PAGE_FORMAT = "{0}/{1}";
    static constexpr const char* ARROW_UP = "<sprite name=\"Arrow up\">";
    static constexpr const char* ARROW_DOWN = "<sprite name=\"Arrow down\">";
    static constexpr const char* HELP_TERM = "information/info_pops/transfer";
    static constexpr const char* TRANSFER_GENERIC_TERM = "tutorial/explain_transfer/transfer_generic";
    static constexpr const char* AVAILABLE_AUCTIONS_TERM = "tutorial/explain_transfer/available_auctions";
    static constexpr const char* FILTER_TERM = "tutorial/explain_transfer/filter";
    static constexpr const char* SCOUT_TERM = "tutorial/explain_transfer/scout";

    TransferDataController();
    ~TransferDataController() override;

    // Scene data. The row templates carry a PlayerAuctionItem and an engine
    // button; their copies go under the parents.
    engine::Handle<views::facilities::FacilityHeader> facilityHeader;
    engine::Handle<toolkit::tabs::TabBar> menuTabBar;
    engine::Handle<engine::SceneObject> recommendedPlayersLayout;
    engine::Handle<engine::SceneObject> recommendedPlayersParent;
    engine::Handle<engine::SceneObject> recommendedPlayerTemplate;
    engine::Handle<engine::SceneObject> resultsParent;
    engine::Handle<engine::SceneObject> resultTemplate;
    engine::Handle<engine::TextLabel> pageText;
    engine::Handle<engine::Button> previousButton;
    engine::Handle<engine::Button> nextButton;
    engine::Handle<engine::TextLabel> previousButtonText;
    engine::Handle<engine::TextLabel> nextButtonText;
    engine::Color enabledTextColor;
    engine::Color disabledTextColor;
    engine::Handle<engine::SceneObject> resultsHighlightArea;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> filterButton;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> scoutButton;
    engine::Handle<views::facilities::LocalizedLabel> ageSortLabel;
    engine::Handle<views::facilities::LocalizedLabel> playingPositionSortLabel;
    engine::Handle<views::facilities::LocalizedLabel> overallSkillSortLabel;
    engine::Handle<views::facilities::LocalizedLabel> potentialSortLabel;
    engine::Handle<views::facilities::LocalizedLabel> priceSortLabel;
    engine::Handle<views::facilities::LocalizedLabel> endTimeSortLabel;

    const toolkit::pools::ObjectPool& RecommendedPool() const noexcept { return recommendedPool_; }
    const toolkit::pools::ObjectPool& ResultsPool() const noexcept { return resultsPool_; }

    void AgeSortingClicked() { SortBy(TransferSorting::AGE); }
    void PlayingPositionSortingClicked() { SortBy(TransferSorting::PLAYING_POSITION); }
    void OverallSkillSortingClicked() { SortBy(TransferSorting::AVERAGE_SKILL); }
    void PotentialSortingClicked() { SortBy(TransferSorting::POTENTIAL_SKILL); }
    void PriceSortingClicked() { SortBy(TransferSorting::LAST_BID_PRICE); }
    void EndTimeSortingClicked() { SortBy(TransferSorting::END_TIME); }
    void NextPage();
    void PreviousPage();
    void OpenSearchDialog();
    void HelpPressed();

    void RefreshEverything();

protected:
    void OnWake() override;
    void LoadContent() override;
    void SceneEnabled() override;
    void SceneDisabled() override;
    void TutorialStateRefreshed() override;

private:
    struct AuctionLink;

    void SortBy(TransferSorting sort);
    void Show(std::int32_t currentPage, std::int32_t totalPages, const client_data::transfer::TransferMarketDataContainer& market);
    void ShowPageControls(std::int32_t currentPage, std::int32_t totalPages);
    void ShowSortLabels();

    toolkit::pools::ObjectPool recommendedPool_;
    toolkit::pools::ObjectPool resultsPool_;
    std::shared_ptr<AuctionLink> auctionLink_;
    // Searches started; only the newest one's answer is drawn.
    std::uint64_t searches_ = 0;
};

}  // namespace game::screens::facilities_transfers

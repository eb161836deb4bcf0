/*
 * Draws one page of transfer market auctions and searches again when something may have changed
 * it. LoadContent reads the transfer facility and, unless it is locked, sets up the header and
 * starts the first search. The sort and page handlers change the filter first and then call
 * RefreshEverything, which numbers the search and passes the newest answer to Show. Show hands the
 * old rows back to two pools, takes rows for the new page and updates the page controls and sort
 * labels. The facility, search, auction and highlight callbacks hold a handle and look the
 * controller up again when they run.
 */
#include "game/screens/facilities_transfers/transfer_data_controller.h"

#include <string>
#include <utility>
#include <vector>

#include "client_data/events/subscribable_event_manager.h"
#include "client_data/facilities/upgrades/facility_requests.h"
#include "client_data/team/requests/team_info_requests.h"
#include "client_data/transfer/filter/transfer_filter_requests.h"
#include "client_data/transfer/requests/transfer_requests.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/screens/facilities_transfers/transfer_facility_parts.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/tabs/tab_bar.h"
#include "game/views/facilities/facility_views.h"
#include "game/views/transfer/player_auction_item.h"
#include "platform/text/format.h"

namespace game::screens::facilities_transfers {
namespace {

using client_data::facilities::FacilityDataContainer;
using client_data::facilities::FacilityRequests;
using client_data::facilities::FacilityType;
using client_data::facilities::FacilityUpgradeDataContainer;
using client_data::transfer::FilterDataContainer;
using client_data::transfer::TransferFilterRequests;
using client_data::transfer::TransferMarketDataContainer;
using client_data::transfer::TransferPlayerDataContainer;
using client_data::transfer::TransferRequests;
using engine::Handle;
using framework::core::identifiers::TutorialStateIdentifiers;
using guided_content::tutorial::Highlighter;
using guided_content::tutorial::TutorialManager;
using shell::localization::LocalizationManager;
using views::transfer::PlayerAuctionItem;

}  // namespace

// The subscriber that stands between the auction event and the screen. It holds a handle, not a
// pointer, so a change that arrives after the controller is gone finds null and does nothing. The
// pushed id list is ignored: a change to any auction repeats the whole search.
struct TransferDataController::AuctionLink {
    Handle<TransferDataController> screen;
    void Changed(client_data::events::AuctionIdList) {
        if (TransferDataController* live = screen.Get()) live->RefreshEverything();
    }
};

TransferDataController::TransferDataController() = default;

// Covers a controller destroyed while its scene is still enabled. The link is null if the scene
// was never enabled, and then there is nothing to remove.
TransferDataController::~TransferDataController() {
    if (auctionLink_) {
        client_data::events::SubscribableEventManager::OnPlayerTransferAuctionChange().Desubscribe(
            auctionLink_, &AuctionLink::Changed);
    }
}

void TransferDataController::OnWake() {
    // A pool is built only when its template is set in the scene; otherwise the member stays
    // default constructed. Show skips each row for which a pool returns null.
    if (!recommendedPlayerTemplate.IsEmpty()) {
        recommendedPool_ = toolkit::pools::ObjectPool(recommendedPlayerTemplate.Get(), recommendedPlayersParent.Get());
    }
    if (!resultTemplate.IsEmpty()) resultsPool_ = toolkit::pools::ObjectPool(resultTemplate.Get(), resultsParent.Get());
}

void TransferDataController::LoadContent() {
    const auto group = ActiveRequestGroup();
    // The callback's parameters follow the order of the AddRequest calls, facility first and
    // upgrade second, so reordering one means reordering the other.
    group->AddRequest(&FacilityRequests::RequestGetFacilityInMyTeam, {}, FacilityType::TRANSFER);
    group->AddRequest(&FacilityRequests::RequestGetFacilityUpgrade, {}, FacilityType::TRANSFER);
    group->StartHandledRequests([self = Handle<TransferDataController>(*this)](FacilityDataContainer facility,
                                                                                 FacilityUpgradeDataContainer upgrade) {
        TransferDataController* live = self.Get();
        // The null test must come first. A locked facility leaves before the header and the
        // search, so the page stays blank.
        if (live == nullptr || facility.ManagerLevelUnlock().IsLocked()) return;
        if (views::facilities::FacilityHeader* header = live->facilityHeader.Get()) header->Setup(facility, upgrade);
        live->RefreshEverything();
    });
}

void TransferDataController::SceneEnabled() {
    if (toolkit::tabs::TabBar* tabs = menuTabBar.Get()) tabs->ResetToDefault();
    // The link is made once and kept across later enablings, so Subscribe and Desubscribe are
    // given the same object and method each time.
    if (!auctionLink_) auctionLink_ = std::make_shared<AuctionLink>(AuctionLink{Handle<TransferDataController>(*this)});
    client_data::events::SubscribableEventManager::OnPlayerTransferAuctionChange().Subscribe(auctionLink_,
                                                                                          &AuctionLink::Changed);
}

void TransferDataController::SceneDisabled() {
    // The link is removed from the event but not reset, ready for the next SceneEnabled.
    if (!auctionLink_) return;
    client_data::events::SubscribableEventManager::OnPlayerTransferAuctionChange().Desubscribe(auctionLink_,
                                                                                            &AuctionLink::Changed);
}

// Passes only the key; the direction is settled by the filter request. Pressing price twice gives
// ascending, then descending, and moving on to another key keeps descending.
void TransferDataController::SortBy(TransferSorting sort) {
    TransferFilterRequests::RequestSetSort(sort);
    RefreshEverything();
}

void TransferDataController::NextPage() {
    // The filter has to change before the search starts, because the search is given no page
    // number. No bounds are checked here: next on page 2 of 2 searches again and still shows 2/2.
    TransferFilterRequests::RequestNextPage();
    RefreshEverything();
}

void TransferDataController::PreviousPage() {
    TransferFilterRequests::RequestPreviousPage();
    RefreshEverything();
}

void TransferDataController::OpenSearchDialog() {
    if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
        transitions->OpenPopup(framework::core::scene_type::SceneType::TRANSFER_SEARCH_FOR_PLAYERS);
    }
}

void TransferDataController::HelpPressed() {
    const auto popups = shell::popups::GenericPopupDialogManager::Instance();
    if (!popups) return;
    shell::popups::GenericPopupSettings settings;
    // Captures nothing and looks the transition manager up at the tap, so the popup can be closed
    // whatever has become of this controller.
    settings.OnBackgroundClicked = [] {
        if (const auto transitions = shell::scenes::TransitionManager::Instance()) transitions->ClosePopup();
    };
    popups->OpenGenericPopupWithCustomSettings("", HELP_TERM, std::move(settings));
}

void TransferDataController::RefreshEverything() {
    // Counted up before the request goes out, and the callback keeps its own copy. If next is
    // pressed twice quickly, searches 4 and 5 are started; when the answer to 4 arrives, searches_
    // is 5 and the answer is dropped, so an older page cannot overwrite a newer one.
    const std::uint64_t search = ++searches_;
    DataRequest(
        &TransferRequests::RequestSearchMyTransferMarket,
        [self = Handle<TransferDataController>(*this), search](std::int32_t currentPage, std::int32_t totalPages,
                                                                TransferRequests::MarketResult market) {
            TransferDataController* live = self.Get();
            if (live == nullptr || live->searches_ != search) return;
            // A successful answer may carry no market. Showing an empty one clears the old rows,
            // where returning early would leave them on screen.
            const TransferMarketDataContainer empty(nullptr, nullptr);
            live->Show(currentPage, totalPages, market ? *market : empty);
        },
        {});
}

void TransferDataController::Show(std::int32_t currentPage, std::int32_t totalPages,
                                  const TransferMarketDataContainer& market) {
    // Both pools take their rows back before any is requested, so rows of the last answer are
    // reused and do not pile up under the parents.
    recommendedPool_.ResetPooledObjects();
    resultsPool_.ResetPooledObjects();
    ShowPageControls(currentPage, totalPages);

    // Used for a list the market does not have. It is declared ahead of the two references that
    // may bind to it and so lives as long as they do.
    const std::vector<TransferPlayerDataContainer> none;
    const auto& results = market.FilterResults() ? *market.FilterResults() : none;
    // All ids are gathered before the first row is set up, since each result row gets the same
    // complete list in page order. Filling it in the row loop would give the first row a list of
    // one.
    auto listed = std::make_shared<std::vector<std::string>>();
    for (const TransferPlayerDataContainer& auction : results) listed->push_back(auction.PlayerDetails().GUID());
    const PlayerAuctionItem::PlayerGUIDList guids = std::move(listed);
    for (const TransferPlayerDataContainer& auction : results) {
        auto* row = resultsPool_.GetPooledObject<PlayerAuctionItem>();
        if (row == nullptr) continue;
        row->SetupSimpleAuction(auction, guids);
        BindAuctionRowPress(*row);
    }

    const auto& recommended = market.RecommendedPlayers() ? *market.RecommendedPlayers() : none;
    // An empty list hides the whole recommended section, not just its rows.
    if (engine::SceneObject* layout = recommendedPlayersLayout.Get()) layout->SetActive(!recommended.empty());
    // Bounded by the list and by the cap: five recommended players give rows for indexes 0 to 2,
    // two give two rows.
    for (std::size_t i = 0; i < recommended.size() && i < MAX_RECOMMENDED_PLAYERS; ++i) {
        auto* row = recommendedPool_.GetPooledObject<PlayerAuctionItem>();
        if (row == nullptr) continue;
        row->SetupRecommendedPlayerAuction(recommended[i]);
        BindAuctionRowPress(*row);
        // Each row has a group of its own. The jersey goes in first because DrawAuctionRowEmblem
        // adds the player behind it and reads the answers in that order.
        const auto group = ActiveRequestGroup();
        group->AddRequest(&client_data::team::requests::TeamInfoRequests::RequestGetTeamJersey, {});
        DrawAuctionRowEmblem(group, *row);
    }
    TriggerHierarchyRefresh();
    ShowSortLabels();
}

void TransferDataController::ShowPageControls(std::int32_t currentPage, std::int32_t totalPages) {
    if (engine::TextLabel* text = pageText.Get()) {
        // No pages gives a blank text; page 1 of 2 gives "1/2".
        text->SetText(totalPages < 1 ? std::string() : platform::text::Format(PAGE_FORMAT, currentPage, totalPages));
    }
    // Page 1 of 2 allows only next, page 2 of 4 allows both, and page 1 of 1 allows neither. Each
    // button and its text colour use the same flag, so they agree.
    const bool hasPrevious = currentPage > 1;
    const bool hasNext = currentPage < totalPages;
    if (engine::Button* button = previousButton.Get()) button->SetInteractable(hasPrevious);
    if (engine::TextLabel* text = previousButtonText.Get()) text->SetColor(hasPrevious ? enabledTextColor : disabledTextColor);
    if (engine::Button* button = nextButton.Get()) button->SetInteractable(hasNext);
    if (engine::TextLabel* text = nextButtonText.Get()) text->SetColor(hasNext ? enabledTextColor : disabledTextColor);
}

void TransferDataController::ShowSortLabels() {
    TransferFilterRequests::RequestGetFilters([this](const FilterDataContainer& filter) {
        const std::pair<TransferSorting, views::facilities::LocalizedLabel*> labels[] = {
            {TransferSorting::AGE, ageSortLabel.Get()},
            {TransferSorting::PLAYING_POSITION, playingPositionSortLabel.Get()},
            {TransferSorting::AVERAGE_SKILL, overallSkillSortLabel.Get()},
            {TransferSorting::POTENTIAL_SKILL, potentialSortLabel.Get()},
            {TransferSorting::LAST_BID_PRICE, priceSortLabel.Get()},
            {TransferSorting::END_TIME, endTimeSortLabel.Get()},
        };
        for (const auto& [sort, label] : labels) {
            if (label == nullptr) continue;
            // Every label is cleared and localized again, not just the marked one, so the arrow of
            // the former key disappears. The suffix must be set before Localize, which builds the
            // text with it.
            label->suffix.clear();
            if (sort == filter.Sort) label->suffix = std::string(" ") + (filter.Ascending ? ARROW_UP : ARROW_DOWN);
            label->Localize();
        }
    });
}

void TransferDataController::TutorialStateRefreshed() {
    const auto tutorials = TutorialManager::Instance();
    if (!tutorials) return;
    using States = TutorialStateIdentifiers::ExplainTransfer;
    // The general explanation points at no object, so it needs nothing from the controller.
    tutorials->TryTriggerTutorialState(States::TRANSFER_GENERIC(), [] {
        const auto highlighter = Highlighter::Instance();
        if (!highlighter) return;
        Highlighter::TutorialSettings settings;
        settings.ShowSkipButton = true;
        highlighter->HighlightTutorial(LocalizationManager::Term(TRANSFER_GENERIC_TERM), States::TRANSFER_GENERIC(),
                                       settings);
    });
    // Shared by the three steps that point at an object. The target is a function rather than an
    // object, so it is resolved when the step triggers; if the controller or object is missing by
    // then, nothing is highlighted. Capturing tutorials by reference works because highlightOn is
    // called only before this method returns, while the inner callback takes copies and a handle.
    const auto highlightOn = [this, &tutorials](const framework::core::identifiers::UniqueIdentifier<>& subState,
                                                engine::SceneObject* (*target)(TransferDataController&),
                                                const char* term) {
        tutorials->TryTriggerTutorialState(subState, [self = Handle<TransferDataController>(*this), subState, target,
                                                      term] {
            TransferDataController* live = self.Get();
            const auto highlighter = Highlighter::Instance();
            engine::SceneObject* object = live != nullptr ? target(*live) : nullptr;
            if (object == nullptr || !highlighter) return;
            Highlighter::TutorialSettings settings;
            settings.TargetVisibility = Highlighter::Visibility::VISIBLE;
            highlighter->HighlightTutorial(*object, LocalizationManager::Term(term), subState, settings);
        });
    };
    highlightOn(States::AVAILABLE_AUCTIONS(), [](TransferDataController& c) { return c.resultsHighlightArea.Get(); },
                AVAILABLE_AUCTIONS_TERM);
    highlightOn(States::FILTER(), [](TransferDataController& c) {
        auto* button = c.filterButton.Get();
        return button != nullptr ? &button->Object() : nullptr;
    }, FILTER_TERM);
    highlightOn(States::SCOUT(), [](TransferDataController& c) {
        auto* button = c.scoutButton.Get();
        return button != nullptr ? &button->Object() : nullptr;
    }, SCOUT_TERM);
}

}  // namespace game::screens::facilities_transfers

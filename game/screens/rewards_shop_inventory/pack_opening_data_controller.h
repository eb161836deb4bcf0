#pragma once
// PackOpeningDataController: the pack opening popup (PACK_OPENING). It opens
// an owned pack (the context id only) or shows the cards of a pack opened
// elsewhere (ALREADY_OPENED_ITEMS, the pack's information read by the id),
// one card at a time after a tap on the pack front, then a summary page of
// every card; the continue button flies the cards to the top bar and closes
// the popup. With NO_PACK the cards show without front and summary, and the
// last tap finishes at once. With CLOSE_ALL_POPUPS finishing closes every
// popup, not only this one.
//
// The top bar's counters stay frozen while the popup is shown. A full
// inventory replaces the popup by the not-enough-space popup, an empty card
// list by the something-went-wrong popup. An answer of an earlier load
// fills nothing.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "client_data/inventory/records/card_pack_data_container.h"
#include "client_data/inventory/requests/inventory_requests.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/toolkit/pools/object_pool.h"

namespace game::shell::pages {
class ContentPageRoot;
}
namespace game::shell::popups {
class PopupPanel;
}
namespace game::toolkit::buttons {
class PressReleasableAnimatedButton;
}
namespace game::views::cards {
class InventoryCardBase;
class InventoryCardObjectPools;
}  // namespace game::views::cards
namespace game::views::packs {
class CardPackFront;
}

namespace game::screens::rewards {

class PackOpeningDataController final : public framework::core::controllers::DataController {
public:
    using CardList = client_data::inventory::InventoryRequests::CardList;
    using CardPackDataContainer = client_data::inventory::CardPackDataContainer;
    using CardView = views::cards::InventoryCardBase;

    static constexpr const char* NOT_ENOUGH_SPACE_TITLE_TERM = "error/header/not_enough_space";
    static constexpr const char* NOT_ENOUGH_SPACE_TEXT_TERM = "error/content/sell_cards";
    static constexpr const char* ERROR_TITLE_TERM = "error/header/something_went_wrong";
    static constexpr const char* ERROR_TEXT_TERM = "error/content/please_try_again";
    static constexpr int SUMMARY_PAGE = 1;

    // Scene data.
    engine::Handle<engine::SceneObject> cardPackFrontTemplate;
    engine::Handle<engine::SceneObject> cardStackContainer;
    engine::Handle<views::cards::InventoryCardObjectPools> smallCardObjectPools;
    engine::Handle<views::cards::InventoryCardObjectPools> bigCardObjectPools;
    engine::Handle<engine::TextLabel> descriptionText;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> continueButton;
    engine::Handle<shell::pages::ContentPageRoot> contentPages;
    engine::Handle<shell::popups::PopupPanel> popupPanel;

    void SetupPackAndCards(const CardList& cardList, const CardPackDataContainer& cardPack);
    // The card stack's tap: reveals the next item.
    void OnClicked();
    void ContinueButtonPressed();
    void ExitAnimation();

    bool ShowingPackFront() const noexcept { return showingPackFront_; }
    // The big views still to reveal, the shown one first.
    std::vector<CardView*> InventoryCards() const;
    std::vector<CardView*> SummaryCards() const;

protected:
    void OnWake() override;
    void LoadContent() override;
    void SceneDisabled() override;

private:
    using Views = std::vector<engine::Handle<CardView>>;

    void Opened(std::uint64_t load, network::core::status::RequestStatus status, CardList cards,
                CardPackDataContainer pack);
    void ShowFirstCard();
    // Closes every popup or this one, as the context asks.
    void Finish();
    void SetCloseButtonShown(bool shown);

    toolkit::pools::ObjectPool cardPackFrontObjectPool_;
    bool showingPackFront_ = false;
    engine::Handle<views::packs::CardPackFront> packFrontInstance_;
    Views inventoryCards_;
    Views summaryCards_;
    bool noPack_ = false;
    bool closeAllPopups_ = false;
    std::uint64_t loadNumber_ = 0;
};

}  // namespace game::screens::rewards

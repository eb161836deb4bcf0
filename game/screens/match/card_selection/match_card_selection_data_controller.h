#pragma once
// MatchCardSelectionDataController: the popup before kick-off that lists
// the user's match cards and chooses which go into the next match. Every
// change is stored on the server at once as the team's desired cards; the
// server's team is the truth for a click (is the card selected, is a slot
// free), the local list only what is sent next.
//
// Main thread only.

#include <optional>
#include <utility>
#include <vector>

#include "engine/scene/handle.h"
#include "game/framework/core/controllers/data_controller.h"
#include "network/core/enums/inventory_item.h"

namespace client_data::inventory {
class MatchCardDataContainer;
}
namespace game::views::cards {
class InventoryCardObjectPools;
class MatchInventoryCard;
}  // namespace game::views::cards

namespace game::screens::match::card_selection {

class MatchCardSelectionDataController final : public framework::core::controllers::DataController {
public:
    using MatchCard =
        std::pair<::Enum::Services::InventoryItem::MatchCardType, ::Enum::Services::InventoryItem::CardRarity>;

    static constexpr const char* ERROR_TITLE = "error/header/something_went_wrong";
    static constexpr const char* ERROR_TEXT = "error/content/please_try_again";

    // Scene data.
    engine::Handle<views::cards::InventoryCardObjectPools> inventoryCardObjectPools;

    void RefreshCards();
    void SelectCard(views::cards::MatchInventoryCard& matchInventoryCard,
                    const client_data::inventory::MatchCardDataContainer& matchCardDataContainer);
    void DeselectCard(const client_data::inventory::MatchCardDataContainer& inventoryMatchCard);
    void UpdateCardSelection();
    void ClosePopup();

    const std::vector<MatchCard>& SelectedCards() const noexcept { return selectedCards_; }
    bool HasCachedMatchCard() const noexcept { return cachedMatchCard_.has_value(); }

protected:
    void LoadContent() override { RefreshCards(); }
    void TransitionedFrom() override;

private:
    void OpenErrorPopup() const;

    std::vector<MatchCard> selectedCards_;
    // The first card of the user's list, the selection a close with none
    // chosen stores.
    std::optional<MatchCard> cachedMatchCard_;
    bool poolsMade_ = false;
};

}  // namespace game::screens::match::card_selection

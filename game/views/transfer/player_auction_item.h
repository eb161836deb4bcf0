#pragma once
// PlayerAuctionItem: one row of the transfer market's lists (recommended
// auctions, search results, scout results, the watch list): the player's
// flag, short name, age and potential, the price, the bids and the auction's
// state, and a countdown to its end. The list's screen picks one set-up per
// row; a press opens the player.
//
// The shared part (recommended, scouted and watch-list forms) stores the
// player's GUID and drops the GUID list of an earlier search-results fill,
// so a pooled row never pages through a list it no longer belongs to. The
// timer shows exactly while the offer has not ended.
//
// On the watch list a buy-now auction with bids paints the bid button and the
// price in the no-bid colours; every other fill puts back the colours the
// scene gave them, so a reused row shows nothing of its previous use. The
// user-bid and high-bid colours are held for the screens, not applied here.
//
// Parts left out of the scene are skipped. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/team/containers/team_jersey_data_container.h"
#include "client_data/transfer/containers/transfer_player_data_container.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/views/player/card/player_emblem.h"

namespace client_data::player::containers {
class PlayerDataContainer;
}

namespace game::views::transfer {

class PlayerAuctionItem final : public engine::CopyableComponent<PlayerAuctionItem> {
public:
    using TransferPlayerDataContainer = client_data::transfer::TransferPlayerDataContainer;
    using PlayerGUIDList = std::shared_ptr<const std::vector<std::string>>;

    // Scene data.
    engine::Handle<engine::TextLabel> nationalityText;
    engine::Handle<engine::TextLabel> nameText;
    engine::Handle<engine::TextLabel> positionText;
    engine::Handle<engine::TextLabel> averageSkillText;
    engine::Handle<engine::TextLabel> ageText;
    engine::Handle<engine::TextLabel> potentialText;
    engine::Handle<engine::TextLabel> priceText;
    engine::Handle<engine::TextLabel> bidAmountText;
    engine::Handle<toolkit::timer_display::TimerDisplay> bidTimer;
    engine::Handle<engine::Image> backgroundImage;
    engine::Handle<engine::SceneObject> expressBuyImage;
    engine::Handle<engine::SceneObject> specialSkillImage;
    engine::Handle<player::PlayerEmblem> playerEmblem;
    engine::Handle<engine::SceneObject> arrowContainer;
    engine::Handle<engine::SceneObject> joiningArrow;
    engine::Handle<engine::SceneObject> leavingArrow;
    engine::Handle<engine::TextLabel> bidsText;
    engine::Handle<engine::TextLabel> bidStateText;
    engine::Handle<engine::TextLabel> highestBidderText;
    engine::Handle<engine::Image> bidButtonBackground;
    engine::Color userBidButtonColor;
    engine::Color highBidButtonColor;
    engine::Color highBidTextColor;
    engine::Color noBidButtonColor;
    engine::Color noBidTextColor;

    PlayerAuctionItem() = default;
    // A copy has the scene data, not the row's player.
    PlayerAuctionItem(const PlayerAuctionItem& other);

    const std::string& playerGUID() const noexcept { return playerGUID_; }
    // None unless the row was filled as a search result with a list.
    const PlayerGUIDList& playerGUIDs() const noexcept { return playerGUIDs_; }

    void SetupShared(const TransferPlayerDataContainer& player);
    void SetupRecommendedPlayerAuction(const TransferPlayerDataContainer& player);
    void SetupScoutedPlayerAuction(const TransferPlayerDataContainer& player);
    void SetupWatchListAuction(const TransferPlayerDataContainer& player);
    // Search results: the list is what the player screen pages through.
    void SetupSimpleAuction(const TransferPlayerDataContainer& player, PlayerGUIDList listedPlayerGUIDs);
    void SetupPlayerEmblem(const client_data::player::containers::PlayerDataContainer& player,
                           const client_data::team::containers::TeamJerseyDataContainer& jersey);
    void SetupHighestBidder(const std::string& teamName);

    // The row's press: opens the PLAYER popup for the row's player, with the
    // search's GUID list when there is one; nothing without a player.
    void Pressed();

private:
    // The colours the scene gave the price and the bid button, read once.
    void RememberSceneColors();
    void RestoreSceneColors();
    void ShowTimer(const TransferPlayerDataContainer& player);
    // Cleared, then the number of bids for an auction of type BID.
    void ShowBidAmount(const TransferPlayerDataContainer& player);

    std::string playerGUID_;
    PlayerGUIDList playerGUIDs_;
    std::optional<engine::Color> scenePriceColor_;
    std::optional<engine::Color> sceneBidButtonColor_;
};

}  // namespace game::views::transfer

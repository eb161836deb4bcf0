/*
 * Fills one auction entry for the different lists that show it. A Setup call restores the scene's
 * colours, remembers the player's GUID, writes the texts and sets up the timer; a later press
 * opens the player popup from what was remembered. Entries can be set up again and again, so what
 * one setup changes must be written or reset by the next. The emblem and the highest bidder's name
 * come through separate calls.
 */
#include "game/views/transfer/player_auction_item.h"

#include <utility>

#include "client_data/player/containers/player_data_container.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/numeric_extensions.h"
#include "game/toolkit/basics/string_extensions.h"
#include "platform/text/format.h"

namespace game::views::transfer {

using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using shell::localization::LocalizationManager;
using shell::text::StringUtilities;
using toolkit::basics::NumericExtensions;
using toolkit::basics::StringExtensions;
using AuctionType = client_data::transfer::TransferAuctionType;
using GameCurrencyType = client_data::transfer::GameCurrencyType;

namespace {

constexpr const char* STAR_OVERALL = "<sprite name=\"Star overall\">";
constexpr const char* STAR_INDIVIDUAL = "<sprite name=\"Star individual\">";

// This and the two helpers below skip a null part, so the setups can pass on the result of a
// handle's Get() unchecked.
void SetText(engine::TextLabel* label, std::string text) {
    if (label != nullptr) label->SetText(std::move(text));
}

void SetActive(engine::SceneObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

void SetLabelActive(engine::TextLabel* label, bool active) {
    if (label != nullptr) label->Object().SetActive(active);
}

std::string CashPrice(std::int64_t price) { return "$" + NumericExtensions::ToKMB(price); }

// The lowest potential, and whether the highest is above it.
std::pair<std::string, bool> LowestPotential(const client_data::transfer::TransferPlayerDetailsDataContainer& details) {
    const std::int32_t min = details.PotentialSkillRange().Min().Potential();
    return {platform::text::FormatInteger(min), min < details.PotentialSkillRange().Max().Potential()};
}

// A missing bid history counts as no bids.
std::size_t BidCount(const PlayerAuctionItem::TransferPlayerDataContainer& player) {
    const auto bids = player.Auction().BidHistory();
    return bids != nullptr ? bids->size() : 0;
}

}  // namespace

// Written out so that only the scene data is copied. The remembered GUIDs and scene colours stay
// out, so a copy has no player to open until it is set up and reads the colours from its own
// parts. A new scene field has to be added here too, or copies will lose it.
PlayerAuctionItem::PlayerAuctionItem(const PlayerAuctionItem& other)
    : CopyableComponent(other),
      nationalityText(other.nationalityText),
      nameText(other.nameText),
      positionText(other.positionText),
      averageSkillText(other.averageSkillText),
      ageText(other.ageText),
      potentialText(other.potentialText),
      priceText(other.priceText),
      bidAmountText(other.bidAmountText),
      bidTimer(other.bidTimer),
      backgroundImage(other.backgroundImage),
      expressBuyImage(other.expressBuyImage),
      specialSkillImage(other.specialSkillImage),
      playerEmblem(other.playerEmblem),
      arrowContainer(other.arrowContainer),
      joiningArrow(other.joiningArrow),
      leavingArrow(other.leavingArrow),
      bidsText(other.bidsText),
      bidStateText(other.bidStateText),
      highestBidderText(other.highestBidderText),
      bidButtonBackground(other.bidButtonBackground),
      userBidButtonColor(other.userBidButtonColor),
      highBidButtonColor(other.highBidButtonColor),
      highBidTextColor(other.highBidTextColor),
      noBidButtonColor(other.noBidButtonColor),
      noBidTextColor(other.noBidTextColor) {}

// Reads each colour once, before a setup has changed it. If a part is missing, its colour stays
// unset and is tried again at the next setup.
void PlayerAuctionItem::RememberSceneColors() {
    if (!scenePriceColor_) {
        if (const engine::TextLabel* price = priceText.Get()) scenePriceColor_ = price->GetColor();
    }
    if (!sceneBidButtonColor_) {
        if (const engine::Image* button = bidButtonBackground.Get()) sceneBidButtonColor_ = button->GetColor();
    }
}

// Undoes the recolouring of an earlier setup. Without it, an entry that showed an express buy in
// the watch list would keep those colours for its next player.
void PlayerAuctionItem::RestoreSceneColors() {
    RememberSceneColors();
    if (engine::TextLabel* price = priceText.Get(); price != nullptr && scenePriceColor_) {
        price->SetColor(*scenePriceColor_);
    }
    if (engine::Image* button = bidButtonBackground.Get(); button != nullptr && sceneBidButtonColor_) {
        button->SetColor(*sceneBidButtonColor_);
    }
}

// An ended auction hides the timer and stops it as well, so that a countdown from the entry's
// previous player doesn't run on.
void PlayerAuctionItem::ShowTimer(const TransferPlayerDataContainer& player) {
    toolkit::timer_display::TimerDisplay* timer = bidTimer.Get();
    if (timer == nullptr) return;
    const bool running = !player.HasEnded();
    timer->Object().SetActive(running);
    if (running) {
        timer->StartTimer(player.EndTime());
    } else {
        timer->StopTimer();
    }
}

void PlayerAuctionItem::ShowBidAmount(const TransferPlayerDataContainer& player) {
    // Cleared first, since an auction of another type writes nothing below and would keep the
    // count of the entry's previous player.
    SetText(bidAmountText.Get(), "");
    if (player.Auction().Type() == AuctionType::BID) {
        SetText(bidAmountText.Get(),
                StringExtensions::InsertParameters(LocalizationManager::Term("transfer/bid_amount"), BidCount(player)));
    }
}

// The common part of the recommended, scouted and watch-list setups. It has to run first in them,
// because it resets the colours that they may then change.
void PlayerAuctionItem::SetupShared(const TransferPlayerDataContainer& player) {
    RestoreSceneColors();
    const auto& details = player.PlayerDetails();
    playerGUID_ = details.GUID();
    // These lists pass no GUID list, so one left by SetupSimpleAuction must not reach the popup.
    playerGUIDs_ = nullptr;
    SetText(nationalityText.Get(), StringUtilities::NationalitySpriteString(details.GetNationality()));
    SetText(nameText.Get(), StringUtilities::ShortName(details));
    SetText(ageText.Get(), platform::text::FormatInteger(details.Age()));
    auto [potential, ranged] = LowestPotential(details);
    // Potentials from 60 to 75 give "60-75"; when both ends are 60 the text is just "60".
    if (ranged) potential += "-" + platform::text::FormatInteger(details.PotentialSkillRange().Max().Potential());
    SetText(potentialText.Get(), std::move(potential));
    ShowTimer(player);
}

void PlayerAuctionItem::SetupRecommendedPlayerAuction(const TransferPlayerDataContainer& player) {
    SetupShared(player);
    SetText(priceText.Get(), CashPrice(player.Price()));
    const bool buyNow = player.Auction().Type() == AuctionType::BUY_NOW;
    SetText(bidAmountText.Get(),
            StringExtensions::InsertParameters(LocalizationManager::Term("transfer/bid_amount"), BidCount(player)));
    // The count is written for both types, but its label is hidden for an express buy. Both states
    // are set each time, so the entry can change type on reuse.
    SetLabelActive(bidAmountText.Get(), !buyNow);
    SetActive(expressBuyImage.Get(), buyNow);
}

// Shows the price in coins and hides the arrows and bid labels, which the watch-list setup
// switches on again.
void PlayerAuctionItem::SetupScoutedPlayerAuction(const TransferPlayerDataContainer& player) {
    SetupShared(player);
    // The shared part wrote the age already; kept as the screens have it.
    SetText(ageText.Get(), platform::text::FormatInteger(player.PlayerDetails().Age()));
    SetText(priceText.Get(), StringUtilities::GetCurrencyString(GameCurrencyType::COIN, player.Price()));
    SetActive(arrowContainer.Get(), false);
    for (engine::TextLabel* text : {bidsText.Get(), bidAmountText.Get(), bidStateText.Get(), highestBidderText.Get()}) {
        SetLabelActive(text, false);
    }
}

void PlayerAuctionItem::SetupWatchListAuction(const TransferPlayerDataContainer& player) {
    SetupShared(player);
    SetText(priceText.Get(), CashPrice(player.Price()));
    // Clears the name of an earlier bidder, so SetupHighestBidder has to be called after this
    // setup, not before it.
    SetText(highestBidderText.Get(), "");
    ShowBidAmount(player);
    SetActive(arrowContainer.Get(), true);
    for (engine::TextLabel* text : {bidsText.Get(), bidAmountText.Get(), bidStateText.Get(), highestBidderText.Get()}) {
        SetLabelActive(text, true);
    }
    const auto& auction = player.Auction();
    // The user's own auction shows the leaving arrow, any other the joining arrow; exactly one is
    // active.
    const bool own = auction.IsUserAuction();
    SetActive(joiningArrow.Get(), !own);
    SetActive(leavingArrow.Get(), own);

    std::string state;
    // With a bidder, the state names an express buy or the highest bid, depending on the type.
    // Without one it depends on time: "transfer/bid_none" once the auction has ended,
    // "transfer/bid_start" while it still runs.
    if (auction.HasBidder()) {
        if (auction.Type() == AuctionType::BUY_NOW) {
            state = LocalizationManager::Term("transfer/express_buy_from");
            if (engine::Image* button = bidButtonBackground.Get()) button->SetColor(noBidButtonColor);
            if (engine::TextLabel* price = priceText.Get()) price->SetColor(noBidTextColor);
        } else {
            state = LocalizationManager::Term("transfer/bid_highest");
        }
    } else {
        state = LocalizationManager::Term(player.HasEnded() ? "transfer/bid_none" : "transfer/bid_start");
    }
    SetText(bidStateText.Get(), std::move(state));
}

// Doesn't go through SetupShared, because it keeps a GUID list and writes the potential in another
// form. What both need, such as restoring the colours, is repeated here, so a change to the shared
// part may be needed here as well.
void PlayerAuctionItem::SetupSimpleAuction(const TransferPlayerDataContainer& player,
                                           PlayerGUIDList listedPlayerGUIDs) {
    RestoreSceneColors();
    const auto& details = player.PlayerDetails();
    playerGUID_ = details.GUID();
    // Kept for Pressed to hand to the popup; null is allowed and means no list.
    playerGUIDs_ = std::move(listedPlayerGUIDs);
    SetText(nationalityText.Get(), StringUtilities::NationalitySpriteString(details.GetNationality()));
    SetText(nameText.Get(), StringUtilities::ShortName(details));
    SetText(positionText.Get(), StringUtilities::PlayingPositionsToShortString(details.PlayingPositions()));
    SetText(averageSkillText.Get(),
            platform::text::Format("{0} {1}", STAR_OVERALL, details.AverageSkill().AchievedSkill()));
    SetText(priceText.Get(), StringUtilities::GetCurrencyString(player.CurrencyType(), player.Price()));
    ShowBidAmount(player);
    ShowTimer(player);
    SetText(ageText.Get(), platform::text::FormatInteger(details.Age()));
    auto [potential, ranged] = LowestPotential(details);
    // Here a range is shortened to its lower end: 60 to 75 gives "60+" after the star, not
    // "60-75".
    if (ranged) potential += "+";
    SetText(potentialText.Get(), platform::text::Format("{0} {1}", STAR_INDIVIDUAL, potential));
    SetActive(expressBuyImage.Get(), player.Auction().Type() == AuctionType::BUY_NOW);
}

void PlayerAuctionItem::SetupPlayerEmblem(const client_data::player::containers::PlayerDataContainer& player,
                                          const client_data::team::containers::TeamJerseyDataContainer& jersey) {
    if (player::PlayerEmblem* emblem = playerEmblem.Get()) emblem->Setup(player, jersey, false);
}

void PlayerAuctionItem::SetupHighestBidder(const std::string& teamName) { SetText(highestBidderText.Get(), teamName); }

// Does nothing before the first setup, while the GUID is empty, or when there is no transition
// manager.
void PlayerAuctionItem::Pressed() {
    if (playerGUID_.empty()) return;
    const auto transitions = shell::scenes::TransitionManager::Instance();
    if (transitions.IsEmpty()) return;
    auto context = std::make_shared<DataContext>(playerGUID_);
    // Added only if the last setup supplied a list, so the context never carries a null one.
    if (playerGUIDs_ != nullptr) context->Add(DataContextIdentifiers::Player::PLAYER_GUID_LIST(), playerGUIDs_);
    transitions->OpenPopup(SceneType::PLAYER, std::move(context));
}

}  // namespace game::views::transfer

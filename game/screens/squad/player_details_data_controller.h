#pragma once
// PlayerDetailsDataController: the player-details popup. One scene holds a
// container per window; the context's window picks the one shown, and a
// window change reloads the scene with a fresh context (same player, new
// window) while this controller and its fields live on. This file holds the
// frame and the windows of the contract (the overview with the release and
// the extension for cash), the special-ability cards, the reveal of the
// ability count, the recent ratings and the conversion; the listing on the
// transfer market with its two value windows, and the bid window, are in
// player_details_listing.cpp. The bid window shows only the answer of the
// latest bid selection, as the place-bid popup does.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/widgets/color.h"
#include "network/core/status/request_status.h"
#include "platform/time/date_time.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/toolkit/pools/object_pool.h"
#include "game/views/player/details/player_details_window.h"

namespace engine {
class Image;
class SceneObject;
class TextLabel;
}  // namespace engine
namespace client_data::inventory {
class SpecialAbilityAssignCardDataContainer;
class SpecialAbilityUpgradeCardDataContainer;
}  // namespace client_data::inventory
namespace client_data::player::containers {
class PlayerContractDataContainer;
class PlayerContractTransferListingDataContainer;
class PlayerContractExtendDataContainer;
class PlayerDataContainer;
class SpecialAbilityDataContainer;
}  // namespace client_data::player::containers
namespace client_data::team::containers {
class TeamJerseyDataContainer;
}
namespace game::toolkit::buttons {
class PressReleasableAnimatedButton;
}
namespace game::shell::localization {
class LocalizedTermText;
}
namespace game::toolkit::scroll {
class ScrollSnap;
}
namespace game::toolkit::toggles {
class PressReleasableAnimatedToggle;
class PressReleasableAnimatedToggleGroup;
}
namespace game::views::cards {
class SpecialAbilityAssignCard;
class SpecialAbilityUpgradeCard;
}  // namespace game::views::cards
namespace game::views::player {
class PlayerAbilityHeaderWidget;
class PlayerDetailsHeaderWidget;
class PlayerTrait;
}  // namespace game::views::player

namespace game::screens::squad {

class PlayerDetailsDataController final : public framework::core::controllers::DataController {
public:
    using PlayerDetailsWindow = views::player::PlayerDetailsWindow;
    using Player = client_data::player::containers::PlayerDataContainer;
    using Jersey = client_data::team::containers::TeamJerseyDataContainer;
    using Contract = client_data::player::containers::PlayerContractDataContainer;
    using Button = toolkit::buttons::PressReleasableAnimatedButton;
    using RequestStatusValue = network::core::status::RequestStatus;

    static constexpr const char* RELEASE_HEADER_TERM = "team/player/termination/header";
    static constexpr const char* MISSING_WINDOW_ERROR = "Tried to open PlayerDetails without specifying window!";
    static constexpr const char* MISSING_SLOT_ERROR = "Tried to upgrade ability without slotIndex!";
    static constexpr const char* UNCLAIMED_ERROR = "specialAbility is unclaimed!";

    using SpecialAbility = client_data::player::containers::SpecialAbilityDataContainer;
    using UpgradeCard = client_data::inventory::SpecialAbilityUpgradeCardDataContainer;
    using AssignCard = client_data::inventory::SpecialAbilityAssignCardDataContainer;
    // Card data to its view, in insertion order: the pages of the card snap.
    template <class Card, class View>
    using CardDictionary = std::vector<std::pair<std::shared_ptr<const Card>, engine::Handle<View>>>;

    // Scene data: one container per window; the two value windows (asking
    // price and auction length) share one.
    engine::Handle<engine::SceneObject> contractWindow;
    engine::Handle<engine::SceneObject> contractExtendWindow;
    engine::Handle<engine::SceneObject> recentRatingsWindow;
    engine::Handle<engine::SceneObject> listPlayerWindow;
    engine::Handle<engine::SceneObject> placeBidWindow;
    engine::Handle<engine::SceneObject> specialAbilityDetailsWindow;
    engine::Handle<engine::SceneObject> valueSelectionWindow;
    engine::Handle<engine::SceneObject> specialAbilityAmountRevealWindow;
    engine::Handle<engine::SceneObject> convertPlayerWindow;

    // Scene data of the contract overview.
    engine::Handle<views::player::PlayerDetailsHeaderWidget> contractPlayerHeader;
    engine::Handle<engine::TextLabel> contractLengthText;
    engine::Handle<engine::TextLabel> dailySalaryText;
    engine::Handle<engine::TextLabel> joinSourceText;
    engine::Handle<engine::TextLabel> joinDateText;
    engine::Handle<engine::SceneObject> retirementNotice;
    engine::Handle<Button> extendButton;
    engine::Handle<Button> terminateButton;
    engine::Handle<engine::TextLabel> contractTypeLabel;
    engine::Handle<engine::TextLabel> contractLengthTypeLabel;
    std::vector<engine::Handle<engine::SceneObject>> youthItemsToEnable;
    std::vector<engine::Handle<engine::SceneObject>> youthItemsToDisable;
    engine::Handle<engine::Image> contractLengthImage;
    engine::Color proContractColor;
    engine::Color youthContractColor;
    engine::Handle<views::player::PlayerTrait> youthTrait;
    engine::Handle<engine::SceneObject> notEnoughPlayersNotice;

    // Scene data of the contract extension.
    engine::Handle<views::player::PlayerDetailsHeaderWidget> extendPlayerHeader;
    engine::Handle<engine::TextLabel> extendDailySalaryText;
    engine::Handle<toolkit::toggles::PressReleasableAnimatedToggleGroup> contractLengthToggleGroup;
    toolkit::pools::ObjectPool contractLengthTogglePool;
    engine::Handle<engine::TextLabel> totalCostText;
    engine::Handle<Button> submitButton;

    // Scene data of the special-ability window.
    engine::Handle<views::player::PlayerAbilityHeaderWidget> abilityHeader;
    engine::Handle<engine::TextLabel> abilityTypeText;
    engine::Handle<engine::TextLabel> abilityTitleText;
    engine::Handle<engine::TextLabel> abilityDescriptionText;
    engine::Handle<toolkit::scroll::ScrollSnap> cardScrollSnap;
    toolkit::pools::ObjectPool upgradeCardPool;
    toolkit::pools::ObjectPool assignCardPool;
    engine::Handle<engine::SceneObject> cardContainer;
    engine::Handle<engine::SceneObject> noCardsContainer;
    engine::Handle<Button> abilityActionButton;
    engine::Handle<engine::TextLabel> abilityActionText;

    // Scene data of the ability-count reveal: the number texts first to
    // fourth from top to bottom, stacked in their container.
    engine::Handle<engine::TextLabel> revealInformationText;
    std::array<engine::Handle<engine::TextLabel>, 4> revealNumberTexts;
    engine::Handle<Button> claimButton;
    // The reveal's tuning (see PlayerDetailsSceneSettings).
    int revealAnimationSpins = 0;
    int spinsUntilFirstSlowdown = 0;
    int spinAmountSlowdownRate = 0;
    float slowdownRate = 1.0F;
    float revealAnimationSpeed = 1.0F;
    float fadeAnimationSpeed = 1.0F;

    // Scene data of the recent ratings.
    engine::Handle<views::player::PlayerDetailsHeaderWidget> ratingsPlayerHeader;
    engine::Handle<shell::localization::LocalizedTermText> ratingsHeaderLabel;
    engine::Handle<engine::TextLabel> ratingsInformationText;
    toolkit::pools::ObjectPool ratingEntryPool;

    // Scene data of the conversion.
    engine::Handle<engine::TextLabel> convertInformationText;
    engine::Handle<engine::SceneObject> convertCancelButton;
    engine::Handle<engine::SceneObject> convertButton;
    engine::Handle<engine::SceneObject> convertOkButton;

    // Scene data of the listing window.
    engine::Handle<views::player::PlayerDetailsHeaderWidget> listPlayerHeader;
    engine::Handle<engine::TextLabel> transferInformationText;
    engine::Handle<toolkit::toggles::PressReleasableAnimatedToggleGroup> listingTypeToggleGroup;
    engine::Handle<toolkit::toggles::PressReleasableAnimatedToggle> biddingToggle;
    engine::Handle<toolkit::toggles::PressReleasableAnimatedToggle> quickDealToggle;
    engine::Handle<engine::TextLabel> askingPriceText;
    engine::Handle<engine::TextLabel> auctionLengthText;
    engine::Handle<Button> listButton;

    // Scene data of the value window (asking price or auction length): the
    // scale's lines are pages of the snap, big and small ones from their pools.
    engine::Handle<views::player::PlayerDetailsHeaderWidget> valuePlayerHeader;
    engine::Handle<engine::TextLabel> valueHeaderText;
    engine::Handle<engine::TextLabel> valueInformationText;
    engine::Handle<engine::TextLabel> valueText;
    engine::Handle<Button> setValueButton;
    engine::Handle<toolkit::scroll::ScrollSnap> valueScrollSnap;
    toolkit::pools::ObjectPool bigLinePool;
    toolkit::pools::ObjectPool smallLinePool;

    // Scene data of the bid window.
    engine::Handle<views::player::PlayerDetailsHeaderWidget> placeBidHeader;
    engine::Handle<engine::TextLabel> bidPriceText;
    engine::Handle<toolkit::toggles::PressReleasableAnimatedToggleGroup> bidToggleGroup;
    toolkit::pools::ObjectPool bidTogglePool;
    engine::Handle<engine::TextLabel> remainingBalanceText;
    toolkit::pools::ObjectPool contractPreviewPool;
    engine::Handle<engine::TextLabel> contractInfoText;
    engine::Handle<engine::TextLabel> refundInformationText;
    engine::Handle<Button> placeBidButton;
    engine::Handle<engine::TextLabel> placeBidButtonText;

    // The listing choices; they outlive the window reloads and are reset
    // only by a context with RESET_LIST_PLAYER.
    std::int64_t currentAuctionPrice = 0;
    std::int64_t currentAuctionDuration = 0;
    bool expressBuyEnabled = false;
    std::string playerName;
    int currentBidIndex = 0;

    using Listing = client_data::player::containers::PlayerContractTransferListingDataContainer;
    using Values = std::vector<std::int64_t>;
    using ValueFormat = std::function<std::string(std::int64_t)>;
    // 42 steps from the minimum to the maximum listing price (the last two
    // both the maximum), in single precision as the market computes them.
    static Values GetAuctionPriceSteps(const Listing& listing);
    static Values GetAuctionPriceSteps(std::int64_t minListingPrice, std::int64_t maxListingPrice);
    // The offered lengths (hours) that end before the contract does.
    static Values GetAuctionDurationSteps(const Values& options, const Listing& listing);
    static Values GetAuctionDurationSteps(const Values& options, std::int32_t contractDaysLeft);
    // The scale: one line per value, big at every fifth (but not among the
    // last three) and at the last; the snap stands on the last line of
    // `selectedValue`, else the first, and `modifiedCallback` hears the
    // value stood on, now and after every settle. No format: the decimal text.
    static void SetupScrollSnapLines(const Values& values, std::int64_t selectedValue,
                                     toolkit::scroll::ScrollSnap* scrollSnap, toolkit::pools::ObjectPool& bigLineObjectPool,
                                     toolkit::pools::ObjectPool& smallLineObjectPool,
                                     const std::function<void(std::int64_t)>& modifiedCallback,
                                     ValueFormat valueFormat = {});

    // Handlers of the scene's controls.
    void EnableContractExtend() { ChangeWindow(PlayerDetailsWindow::CONTRACT_EXTEND); }
    void EnableContract() { ChangeWindow(PlayerDetailsWindow::CONTRACT); }
    void SetListPlayerPrice() { ChangeWindow(PlayerDetailsWindow::AUCTION_PRICE); }
    void SetListPlayerLength() { ChangeWindow(PlayerDetailsWindow::AUCTION_LENGTH); }
    // Asks for confirmation, then lists the player with the choices.
    void ListPlayer();
    // Selects a bid option of the bid window.
    void ToggleBidAmount(int bidOptionIndex);

    void ContractOptionChanged(int index);
    void ExtendPlayerContract();
    void ReleasePlayer();
    void UpgradeClicked() { UseCard(true); }
    void AssignClicked() { UseCard(false); }
    void ConvertPlayer();

    void SelectUpgrade(const SpecialAbility& ability, int index);
    void SelectSkill(int index);
    // Reel geometry: text k spans (2 - k - value) to (3 - k - value) of the
    // container's height.
    void SetRevealAnchors(float value);
    // Every text takes the one above it; the first takes `newText`.
    void MoveDownText(const std::string& newText);

    // The window shown: its container active, every other one hidden.
    void EnableWindow(PlayerDetailsWindow window);

    int CurrentContractOptionIndex() const noexcept { return currentContractOptionIndex_; }
    const CardDictionary<UpgradeCard, views::cards::SpecialAbilityUpgradeCard>& UpgradeCards() const noexcept {
        return upgradeCards_;
    }
    const CardDictionary<AssignCard, views::cards::SpecialAbilityAssignCard>& AssignCards() const noexcept {
        return assignCards_;
    }

protected:
    void LoadContent() override;

private:
    void ChangeWindow(PlayerDetailsWindow window);
    void SetupWindow(PlayerDetailsWindow window, const Player& player, const Jersey& jersey);
    void RefreshContract(const Player& player, const Jersey& jersey);
    void ShowNoContract();
    void ShowContract(const Player& player, const Contract& contract, const std::string& club,
                      platform::time::DateTime joinDate);
    void RefreshTerminateButton(const Contract& contract);
    void WriteJoinSourceFromHistory(const Player& player, const Contract& contract, const std::string& club,
                                    platform::time::DateTime joinDate);
    void WriteJoinSource(const std::string& term, const std::vector<std::string>& parameters,
                         platform::time::DateTime joinDate);
    void SetupProContractView();
    void SetupYouthContractView(const Player& player);

    void ConfirmRelease();
    void RefreshContractExtend(const Player& player, const Jersey& jersey);
    void WriteTotalCost(std::int64_t cash, std::int64_t cost);
    void FinishExtension(const RequestStatusValue& status, bool academyPlayer);

    void LoadSpecialAbilityDetails(const Player& player);
    void LoadUpgradeCards(const SpecialAbility& ability);
    void LoadAssignCards(const Player& player);
    // The slot index of the context, logged and closed when it is missing.
    std::optional<int> SlotIndex();
    void UseCard(bool upgrade);
    void ShowCards(bool shown);
    void ResetCards();
    // The pages' markers, the snap on the first card, and `selected` on every snap.
    void ShowPages(std::function<void(int)> selected);
    void RefreshSpecialAbilityAmountReveal(const Player& player);
    static engine::Routine SpecialAbilityAmountRevealAnimation(engine::Handle<PlayerDetailsDataController> self,
                                                               int specialAbilityAmount);
    void SetRevealAlpha(float alpha);
    void LoadRecentRatings(const Player& player, const Jersey& jersey);
    void RefreshPlayerConvert(const Player& player);

    void RefreshListPlayer(const Player& player, const Jersey& jersey);
    void ShowListPlayer(const Player& player, const Jersey& jersey, const Values& options, const Listing& listing);
    void RefreshListPlayerPrice(const Player& player, const Jersey& jersey);
    void RefreshListPlayerLength(const Player& player, const Jersey& jersey);
    // The value window's header, texts and button.
    void SetupValueWindow(const Player& player, const Jersey& jersey, const char* header, const char* information,
                          const char* buttonText);
    void CreateAuction();
    void RefreshPlaceBid(const Player& player, const Jersey& jersey);
    void ShowBidNoOption();

    CardDictionary<UpgradeCard, views::cards::SpecialAbilityUpgradeCard> upgradeCards_;
    CardDictionary<AssignCard, views::cards::SpecialAbilityAssignCard> assignCards_;
    engine::RoutineHandle reveal_;
    int currentContractOptionIndex_ = 0;
    // One extension at a time: a second tap would pay twice.
    bool extending_ = false;
    // One listing at a time, for the same reason.
    bool listing_ = false;
};

}  // namespace game::screens::squad

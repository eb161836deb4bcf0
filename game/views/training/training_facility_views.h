/*
 * Scene components that turn client data containers into label texts, colours, opacity and
 * visibility, through handles that the scene or a template fills in beforehand. Most of them do
 * the whole job in one Setup or SetPlayer call, so the caller passes every input again on reuse.
 * TrainingCardSlot works in steps instead: its setters and its owner fill public state, and
 * Refresh then derives which containers show, so a change of state needs a Refresh after it. The
 * two list generations mark recommended and unavailable players in different ways, so their
 * colours and alphas aren't interchangeable.
 */
#pragma once
// The views of the training facility and training details screens: the
// training info box (jerseys on the field, used and available slots, the
// price of the next training), an individual-training slot, a player to pick
// for training, a slot of the older training-card layout and the rows of
// the older individual-training list. The screens decide what to show; the
// views colour and label.
//
// Every set-up rewrites all controls it owns (views are pooled). Parts left
// out of the scene are skipped. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client_data/facilities/training_records/training_records.h"
#include "client_data/player/containers/player_data_container.h"
#include "client_data/player/containers/stat_data_container.h"
#include "client_data/team/containers/team_emblem_data_container.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "engine/layout/layout_size.h"
#include "engine/scene/group_visibility.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/color.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "engine/widgets/ui_event.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/views/cards/inventory_card_base.h"
#include "game/views/player/card/player_emblem.h"
#include "game/views/team/jersey/team_jersey.h"

namespace game::views::training {

using TrainingSlot = client_data::facilities::TrainingSlotDataContainer;
using PlayerData = client_data::player::containers::PlayerDataContainer;
using PlayerStats = client_data::player::containers::PlayerStatDataContainer;
using TeamJerseyData = client_data::team::containers::TeamJerseyDataContainer;
using TeamEmblemData = client_data::team::containers::TeamEmblemDataContainer;
using AnimatedButton = toolkit::buttons::PressReleasableAnimatedButton;

// A label that shows a term with a suffix behind it; localising again
// reads the term anew.
class LocalizedText final : public engine::CopyableComponent<LocalizedText> {
public:
    engine::Handle<engine::TextLabel> label;
    std::string term;
    // Kept apart from the term so that the number can change while the wording stays a
    // translation. A term reading "Unlocks at level" with level 12 behind it gives "Unlocks at
    // level 12".
    std::string suffix;

    void Localize();
};

// Locked slots count neither as used nor as available. With one used slot, free ones at 2500 and
// 4000 and a locked one, the usage reads "1/3" and the price "2.5K", that of the first free slot.
// When no unlocked slot is free, the button goes inactive and the price is hidden.
class TrainingInfo final : public engine::CopyableComponent<TrainingInfo> {
public:
    engine::Handle<engine::TextLabel> trainingUsageText;
    engine::Handle<engine::TextLabel> costText;
    // Switched as a whole, so the price disappears together with whatever the scene places beside
    // it. A cost of 0 still shows, as "Free"; it is the lack of a free slot that hides it.
    engine::Handle<engine::SceneObject> costRoot;
    std::vector<engine::Handle<team::TeamJersey>> teamJerseys;
    engine::Handle<team::TeamJersey> goalkeeperTeamJersey;
    engine::Handle<AnimatedButton> button;

    void Setup(const std::vector<TrainingSlot>& trainingSlots, const TeamJerseyData& teamJerseyData,
               const TeamEmblemData& teamEmblemData);
};

// The slot's state picks the look: locked, free, assigned or completed. Locked wins over
// outOfCards, so a locked slot shows its lock and unlock level but not the out-of-cards picture.
class IndividualTrainingPlayerSlot final : public engine::CopyableComponent<IndividualTrainingPlayerSlot> {
public:
    // Opacity of alphaVisualContainer while the slot is locked; the free, assigned and completed
    // states use 1.
    static constexpr float LOCKED_ALPHA = 0.4F;

    engine::Handle<AnimatedButton> selectPlayerButton;
    engine::Handle<AnimatedButton> removeAssignedPlayerButton;
    engine::Handle<engine::GroupVisibility> alphaVisualContainer;
    engine::Handle<engine::TextLabel> playerNameText;
    engine::Handle<engine::TextLabel> infoText;
    engine::Handle<engine::TextLabel> unlockLevelText;
    engine::Handle<player::PlayerEmblem> playerEmblem;
    engine::Handle<engine::Image> bottomBackgroundImage;
    engine::Handle<engine::SceneObject> outOfCardsBackgroundImage;
    // Shown together with checkImage when the training is completed.
    engine::Handle<engine::SceneObject> overlayFadeImage;
    engine::Handle<engine::SceneObject> checkImage;
    engine::Handle<engine::SceneObject> lockImage;
    engine::Handle<engine::SceneObject> addImage;
    std::vector<engine::Handle<engine::Image>> backgroundImages;
    // Completed has a background of its own, while an assigned slot keeps the normal one and
    // stands out by its bottom colours. A completed slot uses the assigned bottom colours too,
    // because it also names a player.
    engine::Color normalBackgroundColor;
    engine::Color lockedBackgroundColor;
    engine::Color completedBackgroundColor;
    engine::Color assignedBottomBackgroundColor;
    engine::Color normalBottomBackgroundColor;
    engine::Color assignedBottomTextColor;
    engine::Color normalBottomTextColor;

    // The press events of the two buttons; null without the button.
    engine::UiEvent<>* OnSelectPressed() const;
    engine::UiEvent<>* OnRemovePressed() const;

    // `player` (the one the slot names) fills the card; without it the card
    // shows unchanged and the name is empty.
    void Setup(const TrainingSlot& slot, bool outOfCards, const PlayerData* player, const TeamJerseyData& jersey,
               const TeamEmblemData& emblem);
};

// The star before the skill follows the contract: a junior contract gives the academy star,
// otherwise the overall star. The potential keeps the overall star in both cases.
class TrainablePlayerListItem final : public engine::CopyableComponent<TrainablePlayerListItem> {
public:
    // Goes into the alpha of the background colour, not into a group opacity, so the labels keep
    // their own strength. An unavailable row has the red, green and blue of its normal colour with
    // alpha 0.4.
    static constexpr float UNAVAILABLE_ALPHA = 0.4F;

    engine::Handle<engine::TextLabel> nameAndNationalityText;
    engine::Handle<engine::TextLabel> positionText;
    engine::Handle<engine::TextLabel> ageText;
    engine::Handle<engine::TextLabel> skillValueText;
    engine::Handle<engine::TextLabel> potentialText;
    engine::Handle<AnimatedButton> button;
    engine::Handle<engine::Image> background;
    engine::Color recommendedColor;
    engine::Color normalColor;

    // The callback replaces the one from the previous set-up, which keeps a reused row from
    // answering for an earlier player. It is attached for an unavailable player as well; there the
    // inactive button is what holds presses back.
    void Setup(const PlayerData& playerData, bool isRecommended, bool isAvailable, std::function<void()> callback);
};

class TrainingCardSlot final : public engine::CopyableComponent<TrainingCardSlot> {
public:
    // Used where the slot offers nothing to do: a later free slot, a locked one, a used card or a
    // daily training. The first free slot and an unused card stay at full opacity.
    static constexpr float FADED_ALPHA = 0.3F;

    engine::Handle<engine::TextLabel> typeText;
    engine::Handle<engine::TextLabel> starText;
    engine::Handle<engine::TextLabel> costText;
    engine::Handle<engine::GroupVisibility> canvasGroup;
    engine::Handle<engine::Button> mainButton;
    engine::Handle<engine::Button> removeCardButton;
    engine::Handle<cards::InventoryCardBase> trainingCard;
    engine::Handle<engine::SceneObject> lockedContainer;
    engine::Handle<engine::SceneObject> defaultContainer;
    engine::Handle<LocalizedText> unlocksLocalize;
    engine::Handle<engine::SceneObject> individualPlayerContainer;
    engine::Handle<engine::SceneObject> individualPlayerSpacer;
    engine::Handle<engine::TextLabel> individualPlayerText;
    engine::Handle<engine::Image> individualPlayerBackgroundImage;
    engine::Handle<engine::SceneObject> dailyTrainingContainer;
    engine::Handle<engine::TextLabel> preparationText;
    engine::Handle<engine::Image> checkMarkImage;
    engine::Color individualPlayerBackgroundColor;
    engine::Color dailyTrainingBackgroundColor;

    // State, read and written by the owner.
    bool IsFirstFreeSlot = false;
    // Copied from the training slot by Setup.
    bool Locked = false;
    std::int32_t UnlockLevel = 0;
    std::optional<std::string> IndividualPlayerGUID;
    bool HasDailyTrainingBonus = false;
    std::optional<std::string> TrainingCardGUID;
    bool HasCard = false;
    // Set by the owner directly. A used card stays visible but loses its remove button and fades
    // at the next Refresh.
    bool IsCardUsed = false;

    engine::Button* MainButton() const { return mainButton.Get(); }
    engine::Button* RemoveCardButton() const { return removeCardButton.Get(); }

    // Labels the target's star and the cost and takes over the lock state. The container
    // visibility follows in Refresh.
    void Setup(const TrainingSlot& trainingSlot);
    void SetTrainingCard(const client_data::inventory::TrainingCardDataContainer& card);
    void SetIndividualPlayer(const PlayerData& player);
    // The bonus is a whole percentage: 15 shows as "+15%". The text shares the individual player's
    // container and takes the daily background colour.
    void SetDailyTraining(std::int32_t bonus);
    void SetDailyTrainingComplete(bool complete);
    // Call it before the slot is given to other content, since the setters add to the state and
    // would otherwise leave an earlier card, player or lock behind.
    void ResetSlot();
    void Refresh();
};

// Recommendation and fading are independent here: the first picks the background colour, the
// second sets the group's opacity. A recommended, faded row therefore keeps the recommended colour
// at 0.3.
class IndividualTrainingPlayerListElement final : public engine::CopyableComponent<IndividualTrainingPlayerListElement> {
public:
    static constexpr float FADED_ALPHA = 0.3F;

    engine::Handle<engine::TextLabel> nameText;
    engine::Handle<engine::TextLabel> posText;
    engine::Handle<engine::TextLabel> ageText;
    engine::Handle<engine::TextLabel> overallSkillText;
    // Shows the lower bound of the potential, with a "+" when the upper bound is higher: 70 to 80
    // reads "70+", 70 to 70 reads "70".
    engine::Handle<engine::TextLabel> potentialSkillText;
    engine::Handle<engine::GroupVisibility> canvasGroup;
    engine::Handle<engine::Image> background;
    engine::Color normalColor;
    engine::Color recommendedColor;

    void SetPlayer(const PlayerData& player, bool recommended, bool faded);
};

// The recommended section takes expandedHeight because its label is visible; the plain separator
// hides the label and uses normalHeight.
class IndividualTrainingPlayerListSeparator final
    : public engine::CopyableComponent<IndividualTrainingPlayerListSeparator> {
public:
    engine::Handle<engine::LayoutSize> layoutElement;
    engine::Handle<engine::Image> background;
    engine::Handle<engine::TextLabel> labelText;
    std::int32_t normalHeight = 0;
    std::int32_t expandedHeight = 0;
    engine::Color normalColor;
    engine::Color recommendedColor;

    void Setup(bool recommended);
};

class IndividualTrainingPlayerMiddleContainer final
    : public engine::CopyableComponent<IndividualTrainingPlayerMiddleContainer> {
public:
    engine::Handle<LocalizedText> ratingLocalize;
    engine::Handle<LocalizedText> gamesPlayedLocalize;
    engine::Handle<LocalizedText> totalPointsLocalize;

    void SetPlayer(const PlayerData& player, const PlayerStats& stats);
};

// The skill carries the overall star even for a junior, unlike the list row, which switches to the
// academy star.
class IndividualTrainingPlayerTopContainer final
    : public engine::CopyableComponent<IndividualTrainingPlayerTopContainer> {
public:
    engine::Handle<team::TeamJersey> teamJersey;
    engine::Handle<engine::TextLabel> nameText;
    engine::Handle<engine::TextLabel> nationalityAndPositionsText;
    engine::Handle<engine::TextLabel> overallSkillAndAgeText;

    void SetPlayer(const PlayerData& player, const PlayerStats& stats, const TeamJerseyData& jersey);
};

}  // namespace game::views::training

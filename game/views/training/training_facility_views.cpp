/*
 * Writes training slots and players into the widgets of the training facility. Most views do this
 * in one call that formats the data and sets texts, colours and visibility at once.
 * TrainingCardSlot works in steps instead: ResetSlot clears its state, Setup and the setters
 * record the new state, and Refresh turns it into what is shown, so Refresh has to come last.
 * Handles opened here are tested first, so a view with an unset widget still fills the rest.
 */
#include "game/views/training/training_facility_views.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "game/shell/localization/localization_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/extensions/vkd_extensions.h"
#include "game/views/cards/card_references.h"
#include "game/toolkit/basics/handle_parts.h"
#include "game/views/training/training_stars.h"

namespace game::views::training {

namespace references = cards::references;
using shell::text::StringUtilities;
using TargetType = ::Enum::Services::InventoryItem::TrainingCardTargetType;

namespace {

// A rich-text tag that puts a sprite into a label. It takes the place of OVERALL_STAR in front of
// an academy player's skill.
constexpr const char* ACADEMY_STAR = "<sprite name=\"Star academy\">";

using game::toolkit::basics::SetText;

// The base of the three overloads: a null object is passed over, so callers need not test optional
// parts.
void SetActive(engine::SceneObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}
// For a handle to a scene object the compiler prefers this plain overload to the template below,
// which expects a component that has an Object().
void SetActive(const engine::Handle<engine::SceneObject>& object, bool active) { SetActive(object.Get(), active); }
template <class T>
void SetActive(const engine::Handle<T>& component, bool active) {
    // Switches the component's whole object, so other components on it and its children go with
    // it.
    if (T* shown = component.Get()) shown->Object().SetActive(active);
}

// Changes only the opacity; the group stays active, unlike with SetActive.
void SetAlpha(const engine::Handle<engine::GroupVisibility>& group, float alpha) {
    if (engine::GroupVisibility* shown = group.Get()) shown->SetOpacity(alpha);
}

// The colour comes in by value, so the view's configured colour keeps its own alpha.
engine::Color WithAlpha(engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

// The positions may be null; the result is then empty, which clears the label.
std::string Positions(const client_data::player::containers::SidedPlayingPositions& positions) {
    return positions != nullptr ? StringUtilities::PlayingPositionsToShortString(positions) : std::string();
}

// Zero and negative costs both read as free; 1 is the first amount shown as coins.
std::string Price(std::int64_t cost) {
    return cost < 1 ? references::Term("general/free") : toolkit::extensions::VKDExtensions::ToCoin(cost);
}

}  // namespace

// Builds the whole text anew from term and suffix, so repeated calls do not pile up suffixes.
// Whoever changes the suffix must call this afterwards for it to show.
void LocalizedText::Localize() {
    if (engine::TextLabel* shown = label.Get()) shown->SetText(references::Term(term) + suffix);
}

// ---------------------------------------------------------------------------

void TrainingInfo::Setup(const std::vector<TrainingSlot>& trainingSlots, const TeamJerseyData& teamJerseyData,
                         const TeamEmblemData& teamEmblemData) {
    for (const auto& handle : teamJerseys) {
        if (team::TeamJersey* jersey = handle.Get()) {
            jersey->ApplyJersey(teamJerseyData);
            jersey->ApplyEmblem(teamEmblemData);
        }
    }
    // Comes after the loop, so the goalkeeper's look wins even if the same jersey is also in the
    // list.
    if (team::TeamJersey* goalkeeper = goalkeeperTeamJersey.Get()) goalkeeper->ApplyDefaultGoalkeeperJersey();

    // Locked slots count on neither side of the fraction. With five slots, two of them locked and
    // one of the open ones occupied, the text is "1/3".
    const auto used = std::count_if(trainingSlots.begin(), trainingSlots.end(),
                                    [](const TrainingSlot& slot) { return slot.IsOccupied() && !slot.IsLocked(); });
    const auto available = std::count_if(trainingSlots.begin(), trainingSlots.end(),
                                         [](const TrainingSlot& slot) { return !slot.IsLocked(); });
    SetText(trainingUsageText, std::to_string(used) + "/" + std::to_string(available));
    // Off once all open slots are taken, and also at "0/0", when there is no open slot.
    if (AnimatedButton* shown = button.Get()) shown->SetEnabled(used < available);

    const bool someFree = std::any_of(trainingSlots.begin(), trainingSlots.end(),
                                      [](const TrainingSlot& slot) { return !slot.IsOccupied() && !slot.IsLocked(); });
    SetActive(costRoot, someFree);
    // Without this return the search below could reach the end of the list, and reading its cost
    // would be invalid. Past this point at least one slot is unoccupied.
    if (!someFree) return;
    const auto firstFree = std::find_if(trainingSlots.begin(), trainingSlots.end(),
                                        [](const TrainingSlot& slot) { return !slot.IsOccupied(); });
    SetText(costText, Price(firstFree->Cost()));
}

// ---------------------------------------------------------------------------

engine::UiEvent<>* IndividualTrainingPlayerSlot::OnSelectPressed() const {
    // Hands out the button's own event, not a copy, so the pointer is good only while the button
    // exists. It is null when no button is set, which callers must test before they subscribe.
    AnimatedButton* shown = selectPlayerButton.Get();
    return shown != nullptr ? &shown->buttonCallback : nullptr;
}

// Works like OnSelectPressed for the other button, which Setup shows only while the slot is
// occupied and not completed.
engine::UiEvent<>* IndividualTrainingPlayerSlot::OnRemovePressed() const {
    AnimatedButton* shown = removeAssignedPlayerButton.Get();
    return shown != nullptr ? &shown->buttonCallback : nullptr;
}

// Sets every part for every state, so a slot view can be used again for another slot without
// leftovers from the last one. The optional player may be null; the slot itself decides whether
// somebody is assigned.
void IndividualTrainingPlayerSlot::Setup(const TrainingSlot& slot, bool outOfCards, const PlayerData* player,
                                         const TeamJerseyData& jersey, const TeamEmblemData& emblem) {
    const bool locked = slot.IsLocked();
    const bool completed = slot.IsCompleted();
    const bool occupied = slot.IsOccupied();
    SetAlpha(alphaVisualContainer, locked ? LOCKED_ALPHA : 1.0F);
    // Locked is tested first and so wins over completed.
    const engine::Color background = locked      ? lockedBackgroundColor
                                     : completed ? completedBackgroundColor
                                                 : normalBackgroundColor;
    for (const auto& handle : backgroundImages) {
        if (engine::Image* image = handle.Get()) image->SetColor(background);
    }

    const bool assigned = slot.PlayerGUID().has_value();
    SetActive(playerEmblem, assigned);
    if (assigned && player != nullptr) {
        if (player::PlayerEmblem* card = playerEmblem.Get()) card->Setup(*player, jersey, emblem, true);
        SetText(playerNameText, StringUtilities::ShortName(*player));
    } else {
        // Clears the name of a player shown before.
        SetText(playerNameText, std::string());
    }
    if (engine::TextLabel* info = infoText.Get()) info->SetColor(assigned ? assignedBottomTextColor : normalBottomTextColor);
    if (engine::Image* bottom = bottomBackgroundImage.Get()) {
        bottom->SetColor(assigned ? assignedBottomBackgroundColor : normalBottomBackgroundColor);
    }

    // A player can be chosen only for an open, empty, unfinished slot. The remove button follows
    // the opposite condition on occupancy, so the two are never usable together.
    if (AnimatedButton* select = selectPlayerButton.Get()) select->SetEnabled(!completed && !occupied && !locked);
    SetActive(removeAssignedPlayerButton, occupied && !completed);
    SetActive(outOfCardsBackgroundImage, outOfCards && !locked);
    SetActive(overlayFadeImage, completed);
    SetActive(checkImage, completed);
    // The lock and the add sign both require an empty slot, so an occupied one shows neither.
    SetActive(lockImage, locked && !occupied);
    SetActive(addImage, !locked && !occupied);
    // The unlock level and the info text exclude each other; only the one made visible here gets a
    // new text below.
    SetActive(unlockLevelText, locked);
    SetActive(infoText, !locked);
    SetActive(bottomBackgroundImage, !locked);

    if (locked) {
        SetText(unlockLevelText, toolkit::basics::StringExtensions::InsertParameters(
                                     references::Term("general/level_number"), std::to_string(slot.UnlockLevel())));
    } else if (occupied) {
        // The card is read only in this branch, where the slot is known to be occupied.
        SetText(infoText, references::Name(slot.Card().GetTrainingCardType()));
    } else {
        SetText(infoText, references::Term(outOfCards ? "inventory/no_cards_available" : "facilities/training/add_player"));
    }
}

// ---------------------------------------------------------------------------

void TrainablePlayerListItem::Setup(const PlayerData& playerData, bool isRecommended, bool isAvailable,
                                    std::function<void()> callback) {
    // Fills one row of the list. Recommendation picks the background colour, while availability
    // sets its alpha and decides whether the row can be pressed.
    SetText(nameAndNationalityText,
            StringUtilities::NationalitySpriteString(playerData.GetNationality()) + " " + StringUtilities::ShortName(playerData));
    SetText(positionText, Positions(playerData.PlayingPositions()));
    SetText(ageText, std::to_string(playerData.Age()));
    SetText(skillValueText, std::string(playerData.IsAcademyPlayer() ? ACADEMY_STAR : OVERALL_STAR) +
                                std::to_string(playerData.AverageSkill().AchievedSkill()));
    SetText(potentialText, std::string(OVERALL_STAR) + StringUtilities::GetPotentialString(playerData.PotentialSkill()));
    if (engine::Image* shown = background.Get()) {
        // Only the background fades to 0.4; the texts keep their strength.
        shown->SetColor(WithAlpha(isRecommended ? recommendedColor : normalColor, isAvailable ? 1.0F : 0.4F));
    }
    if (AnimatedButton* shown = button.Get()) {
        shown->SetEnabled(isAvailable);
        // The callback is moved away here and must not be used after this line.
        toolkit::basics::UiEventExtensions::RefreshListener(shown->buttonCallback, std::move(callback));
    }
}

// ---------------------------------------------------------------------------

void TrainingCardSlot::Setup(const TrainingSlot& trainingSlot) {
    // For a target type outside these three, the type and star texts keep what they showed before;
    // cost and lock state are still updated.
    switch (trainingSlot.GetTrainingCardTargetType()) {
        case TargetType::PLAYER:
            SetText(typeText, references::Term("facilities/training/individual"));
            SetText(starText, INDIVIDUAL_STAR);
            break;
        case TargetType::TEAM_JUNIORS:
            SetText(typeText, references::Term("facilities/type/academy"));
            SetText(starText, ACADEMY_STAR);
            break;
        case TargetType::TEAM_SENIORS:
            SetText(typeText, references::Term("general/team"));
            SetText(starText, OVERALL_STAR);
            break;
        default:
            break;
    }
    SetText(costText, trainingSlot.Cost() == 0 ? references::Term("general/free")
                                               : toolkit::extensions::VKDExtensions::ToCoin(trainingSlot.Cost()));
    // These two are only stored. The lock and the level appear on screen with the next Refresh.
    Locked = trainingSlot.IsLocked();
    UnlockLevel = trainingSlot.UnlockLevel();
}

// HasCard is set even when there is no card view, since Refresh and the slot's buttons depend on
// it.
void TrainingCardSlot::SetTrainingCard(const client_data::inventory::TrainingCardDataContainer& card) {
    HasCard = true;
    TrainingCardGUID = card.GUID();
    if (cards::InventoryCardBase* view = trainingCard.Get()) {
        // The view gets a shared copy of the card, so the caller's object may go away afterwards.
        view->Setup(std::make_shared<const client_data::inventory::TrainingCardDataContainer>(card), 1);
    }
}

// Shares its background image with SetDailyTraining; if both are called, the later one decides the
// colour. The container becomes visible only in Refresh.
void TrainingCardSlot::SetIndividualPlayer(const PlayerData& player) {
    IndividualPlayerGUID = player.GUID();
    SetText(individualPlayerText,
            "<b>" + std::to_string(player.JerseyNumber()) + "</b>\n" + StringUtilities::ShortName(player));
    if (engine::Image* shown = individualPlayerBackgroundImage.Get()) shown->SetColor(individualPlayerBackgroundColor);
}

// A bonus of 10 is written as "+10%".
void TrainingCardSlot::SetDailyTraining(std::int32_t bonus) {
    HasDailyTrainingBonus = true;
    SetText(preparationText, "+" + std::to_string(bonus) + "%");
    if (engine::Image* shown = individualPlayerBackgroundImage.Get()) shown->SetColor(dailyTrainingBackgroundColor);
}

// Takes effect at once and is not part of the state that Refresh reads.
void TrainingCardSlot::SetDailyTrainingComplete(bool complete) { SetActive(checkMarkImage, complete); }

// Returns the state to an empty, unlocked slot before it is filled again. Texts and containers
// keep their old look until Refresh, but the check mark is hidden here because Refresh does not
// touch it.
void TrainingCardSlot::ResetSlot() {
    IsFirstFreeSlot = false;
    Locked = false;
    UnlockLevel = 0;
    IndividualPlayerGUID.reset();
    HasDailyTrainingBonus = false;
    TrainingCardGUID.reset();
    HasCard = false;
    IsCardUsed = false;
    SetActive(checkMarkImage, false);
}

// Derives visibility from the recorded state alone, so it can be called again at any time. Exactly
// one of the locked container, the default container and the card is chosen: the card if there is
// one, otherwise by Locked.
void TrainingCardSlot::Refresh() {
    const bool player = IndividualPlayerGUID.has_value();
    SetActive(lockedContainer, Locked && !HasCard);
    SetActive(defaultContainer, !Locked && !HasCard);
    SetActive(trainingCard, HasCard);
    SetActive(removeCardButton, HasCard && !IsCardUsed);
    // The container and its spacer serve both the individual player and the daily bonus.
    SetActive(individualPlayerContainer, player || HasDailyTrainingBonus);
    SetActive(individualPlayerSpacer, player || HasDailyTrainingBonus);
    SetActive(individualPlayerText, player);
    SetActive(dailyTrainingContainer, HasDailyTrainingBonus);
    // A lock overrides the first-free mark, so a locked slot cannot be pressed.
    const bool firstFree = IsFirstFreeSlot && !Locked;
    if (engine::Button* shown = mainButton.Get()) shown->SetInteractable(firstFree);
    // Full strength goes to the first free slot and to a slot whose card is not yet used. A used
    // card, a locked slot without a card, and an empty slot further down the list are faded.
    SetAlpha(canvasGroup, firstFree || (HasCard && !IsCardUsed) ? 1.0F : FADED_ALPHA);
    if (LocalizedText* unlocks = unlocksLocalize.Get()) {
        // The suffix is replaced, not extended: level 5 gives " 5" behind the translated term,
        // however often this runs.
        unlocks->suffix = " " + std::to_string(UnlockLevel);
        unlocks->Localize();
    }
}

// ---------------------------------------------------------------------------

void IndividualTrainingPlayerListElement::SetPlayer(const PlayerData& player, bool recommended, bool faded) {
    // Number 10 is shown as a bold "10." before the last name. The recommended colour and the
    // fading are independent, so a row can have both.
    SetText(nameText, "<b>" + std::to_string(player.JerseyNumber()) + ".</b> " + player.LastName());
    SetText(posText, Positions(player.PlayingPositions()));
    SetText(ageText, std::to_string(player.Age()));
    SetText(overallSkillText, std::string(player.IsAcademyPlayer() ? ACADEMY_STAR : OVERALL_STAR) + " " +
                                  std::to_string(player.AverageSkill().AchievedSkill()));
    const auto& potential = player.PotentialSkill();
    std::string potentialText = std::string(INDIVIDUAL_STAR) + " " + std::to_string(potential.Min().Potential());
    // The lower bound is shown, with a plus when the upper one is higher: 4 to 6 reads "4+", 5 to
    // 5 reads "5".
    if (potential.Min().Potential() < potential.Max().Potential()) potentialText += "+";
    SetText(potentialSkillText, std::move(potentialText));
    if (engine::Image* shown = background.Get()) shown->SetColor(recommended ? recommendedColor : normalColor);
    SetAlpha(canvasGroup, faded ? FADED_ALPHA : 1.0F);
}

// One flag switches height, colour and label together, so the taller separator is also the one
// with the caption.
void IndividualTrainingPlayerListSeparator::Setup(bool recommended) {
    if (engine::LayoutSize* size = layoutElement.Get()) {
        size->SetPreferredHeight(float(recommended ? expandedHeight : normalHeight));
    }
    if (engine::Image* shown = background.Get()) shown->SetColor(recommended ? recommendedColor : normalColor);
    SetActive(labelText, recommended);
}

void IndividualTrainingPlayerMiddleContainer::SetPlayer(const PlayerData& player, const PlayerStats& stats) {
    const auto suffix = [](const std::string& value) { return " <b>" + value + "</b>"; };
    // Pairs pointers to the handles with finished suffixes, so that the loop can treat the three
    // labels alike. A value of 12 becomes " <b>12</b>" behind the label's own term.
    const std::pair<const engine::Handle<LocalizedText>*, std::string> texts[] = {
        {&ratingLocalize, suffix(StringUtilities::ObjectToString(player.Rating()))},
        {&gamesPlayedLocalize, suffix(std::to_string(stats.GamesPlayed()))},
        {&totalPointsLocalize, suffix(std::to_string(stats.TotalPoints()))}};
    for (const auto& [handle, text] : texts) {
        if (LocalizedText* shown = handle->Get()) {
            shown->suffix = text;
            shown->Localize();
        }
    }
}

void IndividualTrainingPlayerTopContainer::SetPlayer(const PlayerData& player, const PlayerStats&,
                                                     const TeamJerseyData& jersey) {
    if (team::TeamJersey* shown = teamJersey.Get()) {
        shown->ApplyPlayer(player, jersey);
        shown->ApplyJerseyNumber(player.JerseyNumber());
    }
    SetText(nameText, player.FirstName() + " " + player.LastName());
    std::string positions = StringUtilities::NationalitySpriteString(player.GetNationality()) + " ";
    // The positions may be null, in which case only the nationality sprite remains. Otherwise each
    // position is added in the order of the collection.
    if (player.PlayingPositions() != nullptr) {
        for (const auto& position : *player.PlayingPositions()) {
            positions += StringUtilities::PlayingPositionToShortString(position) + " ";
        }
    }
    SetText(nationalityAndPositionsText, std::move(positions));
    // With skill 62 and age 24 the line reads star, bold 62, the translated word for age, bold 24.
    // This view uses the overall star for academy players too.
    SetText(overallSkillAndAgeText, std::string(OVERALL_STAR) + " <b>" + std::to_string(player.AverageSkill().AchievedSkill()) +
                                        "</b> " + references::Term("team/player/age") + " <b>" +
                                        std::to_string(player.Age()) + "</b>");
}

}  // namespace game::views::training

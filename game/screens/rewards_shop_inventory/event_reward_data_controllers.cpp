/*
 * Fills the reward popup's pages for facility upgrades, finished challenges, new academy players,
 * special abilities and completed transfers. A page's StateLoaded starts the data requests, with
 * identifiers from the data context where it needs them, and the answer handlers write the labels
 * and images. Requests that belong together go into a group whose handler receives the answers in
 * the order in which the requests were added, so the two orders must be changed together. When one
 * request needs an id from another's answer, it is started inside the first handler.
 * ExtraStateLoadedRequirements decides from the context whether a page applies, which is how the
 * arena page and the general facility page share one context key.
 */
#include "game/screens/rewards_shop_inventory/event_reward_data_controllers.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#include "common/logging/logger.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/game_requests/game_requests.h"
#include "game/shell/game_requests/reward_requests.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/references/image_reference_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/extensions/vkd_extensions.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/toolkit/progress/segmented_bars.h"
#include "game/views/facilities/facility_views.h"
#include "game/views/player/card/player_emblem.h"
#include "platform/unicode/case_mapping.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::screens::rewards {

using game::toolkit::basics::Show;
namespace {

using common::logging::Logger;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::identifiers::PreferenceIdentifiers;
using framework::core::identifiers::TutorialStateIdentifiers;
using guided_content::tutorial::TutorialManager;
using services::preferences::PreferenceUtilities;
using shell::game_requests::GameRequests;
using shell::game_requests::RewardRequests;
using shell::localization::LocalizationManager;
using shell::text::StringUtilities;
using toolkit::basics::StringExtensions;
using toolkit::color::ColorUtilities;
using toolkit::extensions::VKDExtensions;
using client_data::challenge::rewards::ChallengeRewardType;
using client_data::facilities::FacilityDataContainer;
using client_data::player::containers::PlayerDataContainer;
using client_data::transfer::TransferPlayerType;
using FacilityType = ::Enum::Services::Club::FacilityType;
using GameCurrencyType = ::Enum::Services::GameAccount::GameCurrencyType;
using Jersey = views::player::PlayerEmblem::TeamJerseyDataContainer;
using SpecialAbilityType = ::Enum::Services::Player::SpecialAbilityType;

using game::toolkit::basics::SetText;

// A handle that resolves to nothing is skipped, so a page may leave an image unassigned.
void Tint(const engine::Handle<engine::Image>& image, const engine::Color& color) {
    if (engine::Image* live = image.Get()) live->SetColor(color);
}

// Does nothing when there is no transition manager.
void ClosePopup() {
    if (const auto transitions = shell::scenes::TransitionManager::Instance())
        transitions->ClosePopup(framework::core::scene_type::SceneType::REWARD);
}

// The facility's picture at its level, and the level behind the label's term.
void ShowFacilityLevel(engine::Image* image, views::facilities::LocalizedLabel* level,
                       const FacilityDataContainer& facility) {
    // Picture and level are handled independently: either pointer may be null, and a missing image
    // reference manager still leaves the level text updated.
    if (image != nullptr) {
        if (const auto references = shell::references::ImageReferenceManager::Instance())
            image->SetSpriteName(references->GetImage(facility.Type(), facility.Level()));
    }
    if (level != nullptr) {
        // The level goes into the suffix and not into the term, so level 3 appears as " 3" behind
        // the translated text. Localize has to run after the suffix is set for the label to pick
        // it up.
        level->suffix = " " + std::to_string(facility.Level());
        level->Localize();
    }
}

// Reports through `present` whether the context holds a facility type. Callers that must tell a
// missing value from a stored one have to test the flag and not just the returned type.
FacilityType ContextFacilityType(const framework::core::identifiers::DataContext& context, bool& present) {
    FacilityType type = FacilityType::DEFAULT;
    present = context.TryGet(DataContextIdentifiers::Reward::FACILITY_TYPE(), type);
    return type;
}

// The nobr tag keeps a name or amount made of several words together on one line.
std::string Bold(const std::string& value) {
    return "<style=\"Bold (700)\"><nobr>" + value + "</nobr></style>";
}

// Pads with zeros, so month 3 and day 5 end in "03-05" after a four-digit year. Those ten
// characters and the terminator fit the buffer, and snprintf would cut a longer text instead of
// writing past the end.
std::string DateText(platform::time::DateTime value) {
    char text[16];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02d", value.Year(), value.Month(), value.Day());
    return text;
}

}  // namespace

// ---- arena ---------------------------------------------------------------------

bool ArenaUpgradeRewardDataController::ExtraStateLoadedRequirements() {
    bool present = false;
    // The call has to stand left of `&&`: it sets `present`, which is read afterwards. With the
    // operands swapped, the flag would still be false and the page would never apply.
    return ContextFacilityType(*DataContext(), present) == FacilityType::ARENA && present;
}

void ArenaUpgradeRewardDataController::StateLoaded() {
    bool present = false;
    // The flag is not tested again here, since ExtraStateLoadedRequirements has the check for a
    // present ARENA value.
    const FacilityType type = ContextFacilityType(*DataContext(), present);
    DataRequest(
        GameRequests::Current()->RequestGetFacilityInMyTeam,
        [this](FacilityDataContainer facility) { ShowFacilityLevel(facilityImage.Get(), levelLocalize.Get(), facility); },
        {}, type);
    // The tutorial step ends with the reward shown, not with its answer.
    if (const auto tutorials = TutorialManager::Instance())
        tutorials->TryFinishTutorialState(TutorialStateIdentifiers::UpgradeArena::UPGRADE_REWARD());
}

// ---- any other facility ----------------------------------------------------------

bool FacilityUpgradeRewardDataController::ExtraStateLoadedRequirements() {
    bool present = false;
    // A missing type also differs from ARENA, so the flag is what keeps this page from applying
    // without any facility in the context. As in the arena check, the call must come before the
    // flag is read.
    return ContextFacilityType(*DataContext(), present) != FacilityType::ARENA && present;
}

void FacilityUpgradeRewardDataController::StateLoaded() {
    bool present = false;
    const FacilityType type = ContextFacilityType(*DataContext(), present);
    // Facility and config values are requested as a group, so the title, level and upgrade text
    // are filled in one go.
    const auto group = ActiveRequestGroup();
    group->AddRequest(GameRequests::Current()->RequestGetFacilityInMyTeam, {}, type);
    group->AddRequest(RewardRequests::Current()->RequestGetCurrentLevelUpgradedConfigValues, {}, type);
    group->StartHandledRequests([self = engine::Handle<FacilityUpgradeRewardDataController>(*this)](
                                    FacilityDataContainer facility, RewardRequests::ConfigValues values) {
        FacilityUpgradeRewardDataController* live = self.Get();
        if (live == nullptr) return;
        using Keys = PreferenceIdentifiers::TriggeredContent;
        // Both pointers stay null for a facility type that has no case below, and the code after
        // the switch tests them separately.
        const char* term = nullptr;
        const framework::core::identifiers::CustomIdentifier<std::int32_t>* seen = nullptr;
        // Chooses by the type of the facility that was returned, pairing each title with its own
        // preference key. A type without a case keeps the current title and stores no level, yet
        // its picture and level are still shown. A new facility type therefore needs a case with
        // both values.
        switch (facility.Type()) {
            case FacilityType::TRAINING:
                term = "facilities/upgraded/training_upgraded";
                seen = &Keys::LAST_SEEN_TRAINING_LEVEL();
                break;
            case FacilityType::ACADEMY:
                term = "facilities/upgraded/academy_upgraded";
                seen = &Keys::LAST_SEEN_ACADEMY_LEVEL();
                break;
            case FacilityType::BOARDROOM:
                term = "facilities/upgraded/boardroom_upgraded";
                seen = &Keys::LAST_SEEN_BOARDROOM_LEVEL();
                break;
            case FacilityType::TRANSFER:
                term = "facilities/upgraded/transfer_upgraded";
                seen = &Keys::LAST_SEEN_TRANSFER_LEVEL();
                break;
            default: break;
        }
        if (term != nullptr) SetText(live->nameText, LocalizationManager::Term(term));
        // Records the level on display as the last one seen: an academy at level 4 stores 4 under
        // the academy key and leaves the other facilities' keys alone.
        if (seen != nullptr) PreferenceUtilities::SetPreference(*seen, facility.Level());
        ShowFacilityLevel(live->facilityImage.Get(), live->levelLocalize.Get(), facility);
        // Without config values the label keeps the text it had.
        if (!values.empty()) SetText(live->levelConfigsText, StringUtilities::GetFacilityUpgradeConfigString(values));
    });
}

// ---- challenge -------------------------------------------------------------------

void ChallengeFinishedRewardDataController::StateLoaded() {
    // Works in two stages: the challenge is loaded first, because its type and tracker id decide
    // which request then supplies placement and reward.
    const auto group = ActiveRequestGroup();
    const auto requests = RewardRequests::Current();
    group->AddRequest(requests->RequestGetTeamName, {});
    group->AddRequest(requests->RequestGetLastFinishedRewardedChallenge, {});
    group->StartHandledRequests([self = engine::Handle<ChallengeFinishedRewardDataController>(*this)](
                                    RewardRequests::Id, RewardRequests::ChallengeInfo challenge) {
        ChallengeFinishedRewardDataController* live = self.Get();
        if (live == nullptr) return;
        // A challenge without display data gets a default container, so the lines below can read
        // colour, images and title without testing for it each time.
        const auto display = challenge.Display().value_or(client_data::challenge::records::ChallengeDisplayDataContainer());
        const engine::Color color = ColorUtilities::HexToColor(display.HeaderColor().value_or(""));
        for (const auto& image : live->backgroundColorImages) Tint(image, color);
        VKDExtensions::UpdateImage(display.BackgroundImage(), live->backgroundImage.Get(), 0, false, true);
        VKDExtensions::UpdateImage(display.TrophyIcon(), live->trophyImage.Get(), 0, true, false);

        // Title, date and tracker are taken out as strings of their own because the next request's
        // handler runs later, when the `challenge` parameter may no longer exist.
        const std::string name = display.Title();
        const std::string date = DateText(challenge.EndTime());
        const std::string tracker = challenge.TrackerId().value_or("");
        const auto current = RewardRequests::Current();
        // The two branches differ in where the reward type comes from. The bracket answer names
        // it, so it can be coins or cards, while a BLITZ leaderboard entry supplies just an amount
        // that is treated as coins.
        if (challenge.ChallengeType() != ::Enum::Services::Match::ChallengeType::BLITZ) {
            live->DataRequest(
                current->RequestGetMyChallengeBracketPlacementAndReward,
                [live, name, date](std::int32_t placement, ChallengeRewardType type, std::int32_t amount) {
                    // Kept in the controller as well as shown, because OkButtonClicked later picks
                    // its destination from it.
                    live->challengeRewardType_ = type;
                    live->Fill(placement, name, type, amount, date);
                },
                {}, tracker);
        } else {
            live->DataRequest(
                current->RequestGetMyChallengeLeaderboardEntry,
                [live, name, date](RewardRequests::LeaderboardEntry entry) {
                    live->challengeRewardType_ = ChallengeRewardType::COINS;
                    live->Fill(entry.Placement(), name, ChallengeRewardType::COINS, entry.PlacementReward().Value,
                               date);
                },
                {}, tracker);
        }
    });
}

void ChallengeFinishedRewardDataController::Fill(std::int32_t placement, const std::string& name,
                                                 ChallengeRewardType type, std::int32_t amount,
                                                 const std::string& date) {
    // The winner text takes the challenge name alone. Other placements insert two values,
    // placement first and name second, so third place in "Cup" passes "3" and "Cup", and the
    // translated term has to number its placeholders in that order.
    if (placement == 1) {
        SetText(subHeaderText,
                StringExtensions::InsertParameters(LocalizationManager::Term("reward/you_are_the_winner"), name));
    } else {
        SetText(subHeaderText, StringExtensions::InsertParameters(LocalizationManager::Term("reward/you_finished"),
                                                                  std::vector<std::string>{std::to_string(placement), name}));
    }
    SetText(dateText, date);
    SetText(challengeNameText, name);
    // Second place gives the translated word, then ": 2", then whatever rank suffix belongs to 2.
    SetText(placementText, LocalizationManager::Term("league/placement") + ": " + std::to_string(placement) +
                               StringUtilities::GetRankSuffix(placement));
    // Both images are set on each call, so one left over from an earlier fill is hidden. A type
    // that is neither coins nor cards hides both, while the amount is still written.
    Show(coinRewardImage, type == ChallengeRewardType::COINS);
    Show(cardsRewardImage, type == ChallengeRewardType::CARDS);
    SetText(rewardAmountText, std::to_string(amount));
}

void ChallengeFinishedRewardDataController::OkButtonClicked() {
    // Card rewards lead to the inventory, and anything else takes the base class's normal way out.
    // That includes the DEFAULT value that SceneDisabled leaves behind, so pressing OK before the
    // next reward has loaded also goes to the base class.
    if (challengeRewardType_ != ChallengeRewardType::CARDS) {
        RewardDataControllerBase::OkButtonClicked();
        return;
    }
    if (const auto transitions = shell::scenes::TransitionManager::Instance())
        transitions->TransitionToScene(framework::core::scene_type::SceneType::INVENTORY);
}

void ChallengeFinishedRewardDataController::SceneDisabled() {
    // Clears the remembered type so that a CARDS reward from one visit cannot send the next
    // visit's OK press to the inventory before its own answer is in.
    challengeRewardType_ = ChallengeRewardType::DEFAULT;
    RewardDataControllerBase::SceneDisabled();
}

// ---- new academy player -------------------------------------------------------------

void NewAcademyPlayerRewardDataController::StateLoaded() {
    const auto group = ActiveRequestGroup();
    const auto requests = GameRequests::Current();
    // Jersey first, player second, matching the handler's parameters.
    group->AddRequest(requests->RequestGetTeamJersey, {});
    // On this page the context's ID is the id of the new player.
    group->AddRequest(requests->RequestGetPlayer, {}, std::optional<std::string>(DataContext()->ID()));
    group->StartHandledRequests([self = engine::Handle<NewAcademyPlayerRewardDataController>(*this)](
                                    Jersey jersey, PlayerDataContainer player) {
        NewAcademyPlayerRewardDataController* live = self.Get();
        if (live == nullptr) return;
        // The card is optional: without it the text labels are still filled.
        if (views::player::PlayerEmblem* card = live->playerEmblem.Get()) card->Setup(player, jersey, false);
        SetText(live->playerNationalityAndNameText,
                StringUtilities::NationalitySpriteString(player.GetNationality()) + " " +
                    StringUtilities::ShortName(player));
        SetText(live->playerAgeText, std::to_string(player.Age()));
        // The format "0" rounds half away from zero.
        SetText(live->playerWeightText, std::to_string(std::lround(player.Weight())) + " kg");
        // Rounded like the weight: 181.5 becomes 182 and 181.4 becomes 181.
        SetText(live->playerHeightText, std::to_string(std::lround(player.Height())) + " cm");
    });
}

// ---- special ability -------------------------------------------------------------------

void PlayerSpecialAbilityClaimRewardDataController::StateLoaded() {
    // The initial 0 is no fallback. If the context has no slot index, the popup is closed and no
    // request is started, so an ability from the wrong slot is not shown.
    int slotIndex = 0;
    if (!DataContext()->TryGet(DataContextIdentifiers::Reward::SPECIAL_ABILITY_SLOT_INDEX(), slotIndex)) {
        Logger::LogError("Tried to claim ability without slotIndex!");
        ClosePopup();
        return;
    }
    const auto group = ActiveRequestGroup();
    const auto requests = GameRequests::Current();
    const std::optional<std::string> guid = DataContext()->ID();
    group->AddRequest(requests->RequestGetPlayer, {}, guid);
    group->AddRequest(requests->RequestGetTeamJersey, {});
    group->AddRequest(requests->RequestGetPlayerSkills, {}, guid);
    // The slot index is captured by value because the answers can arrive after this method has
    // returned.
    group->StartHandledRequests([self = engine::Handle<PlayerSpecialAbilityClaimRewardDataController>(*this),
                                 slotIndex](PlayerDataContainer player, Jersey,
                                            client_data::player::containers::PlayerAndSkillsDataContainer::SkillMap) {
        PlayerSpecialAbilityClaimRewardDataController* live = self.Get();
        if (live == nullptr) return;
        // Stays null both when the player has no ability list and when no entry matches the slot,
        // so one check after the search covers both cases.
        const client_data::player::containers::SpecialAbilityDataContainer* ability = nullptr;
        if (const auto& abilities = player.SpecialAbilities()) {
            for (const auto& entry : *abilities) {
                // Compares the entry's own slot index and not its position in the list. If the
                // list holds slots 0 and 2, slot 2 is found as the second entry. The first match
                // ends the search.
                if (entry.SlotIndex() != slotIndex) continue;
                ability = &entry;
                break;
            }
        }
        if (ability == nullptr) {
            Logger::LogError("Tried to claim ability at invalid slotIndex!");
            ClosePopup();
            return;
        }
        const auto& claimed = ability->ClaimedData();
        // The three texts are written before the switch, so they are also filled for ability types
        // that return from it early.
        SetText(live->playerNameText, player.FirstName() + " " + player.LastName());
        SetText(live->specialAbilityNameText, claimed.Display().Name());
        SetText(live->specialAbilityDescriptionText, claimed.Display().Description());
        toolkit::gradient::GradientEffect* left = live->rankLeftGradient.Get();
        toolkit::gradient::GradientEffect* right = live->rankRightGradient.Get();
        // There are three ways through: an empty slot shows the assignable look and returns, the
        // three listed types go on to the assigned look below, and any other type returns with
        // containers, gradients and tints as they were. A new ability type must be listed here to
        // be drawn.
        switch (claimed.AbilityType()) {
            case SpecialAbilityType::EMPTY_SLOT:
                Show(live->assignedContainer, false);
                Show(live->assignableContainer, true);
                if (left != nullptr) {
                    // Both ends get the same colour, which makes this half a flat area instead of
                    // a gradient.
                    left->SetColor1(live->assignableLeftHalfColor);
                    left->SetColor2(live->assignableLeftHalfColor);
                }
                if (right != nullptr) {
                    right->SetColor1(live->assignableRightHalfColor);
                    right->SetColor2(live->assignableRightHalfColor);
                }
                Tint(live->rankBackplateImage, live->assignableBackplateColor);
                Tint(live->rankDropShadowImage, live->assignableDropShadowColor);
                return;
            case SpecialAbilityType::MATCH_ABILITY:
            case SpecialAbilityType::AMBIDEXTROUS:
            case SpecialAbilityType::SKILL_BONUS: break;
            default: return;
        }
        // Each look switches both containers, so it does not matter which one was visible before.
        Show(live->assignedContainer, true);
        Show(live->assignableContainer, false);
        VKDExtensions::UpdateImage(claimed.Display().Icon2DResource(), live->specialAbilityImage.Get(), 0, true);
        if (toolkit::progress::ProgressBarSegmentedOld* bar = live->specialAbilityLevelBar.Get()) {
            // An ambidextrous ability is shown without a level, so its bar is hidden and gets no
            // value. For the other two types the bar takes the one-based level, so the first level
            // gives 1 and not 0.
            const bool levelled = claimed.AbilityType() != SpecialAbilityType::AMBIDEXTROUS;
            bar->Object().SetActive(levelled);
            if (levelled) bar->SetValue(static_cast<float>(claimed.OneBasedLevel()));
        }
        // Held in a named local so that `display`, taken from it by reference, stays usable for
        // the gradients and tints below.
        const auto level = claimed.CurrentLevel();
        const auto& display = level.Display();
        if (left != nullptr) left->SetGradient(display.BackgroundGradientLeft());
        if (right != nullptr) right->SetGradient(display.BackgroundGradientRight());
        Tint(live->rankBackplateImage, ColorUtilities::HexToColor(display.ColorBorder().value_or("")));
        // The shadow takes its colour from the end of the right half's gradient, so changing that
        // gradient also changes the shadow.
        Tint(live->rankDropShadowImage,
             ColorUtilities::HexToColor(display.BackgroundGradientRight().ColorEnd().value_or("")));
    });
}

void PlayerSpecialAbilityClaimRewardDataController::TutorialStateRefreshed() {
    const auto tutorials = TutorialManager::Instance();
    if (!tutorials) return;
    const auto& subState = TutorialStateIdentifiers::ClaimSpecialAbility::SHOW_CLAIMED();
    // Finishes the same state it triggers, from within the callback. The callback owns a copy of
    // the identifier and fetches the manager again, because it may run after the manager held here
    // has gone.
    tutorials->TryTriggerTutorialState(subState, [subState] {
        if (const auto current = TutorialManager::Instance()) current->TryFinishTutorialState(subState);
    });
}

// ---- transfer completed ---------------------------------------------------------------

namespace {

// Covers three outcomes: a scouted player, a player bought at auction and a player sold by the
// user. A sale shows the cash card with the price, and the other two set up the player card. Both
// auction outcomes name the other team, while the scout text does not use it.
void FillTransfer(TransferCompletedRewardDataController& page, const RewardRequests::TransferPlayer& record,
                  const std::optional<std::string>& otherTeam, const PlayerDataContainer& player,
                  const Jersey& jersey) {
    const bool scout = record.Type() == TransferPlayerType::SCOUT_RESULT;
    // Scouting is ruled out first, so the auction part is read just for records that are not scout
    // results.
    const bool sold = !scout && record.Auction().IsUserAuction();
    Show(page.cashCardContainer, sold);
    if (sold) SetText(page.currencyAmountText, StringUtilities::GetCurrencyString(GameCurrencyType::CASH, record.Price()));
    if (!sold) {
        if (views::player::PlayerEmblem* card = page.playerEmblem.Get()) {
            card->Object().SetActive(true);
            card->Setup(player, jersey, false);
        }
    }
    const std::string name = Bold(StringUtilities::ShortName(player));
    std::string description;
    // The values are inserted by position, so their order has to agree with the translated terms:
    // name and price for scouting, and name, price and other team for an auction. Scouting prices
    // are formatted as COIN and auction prices as CASH.
    if (scout) {
        description = StringExtensions::InsertParameters(
            LocalizationManager::Term("reward/transfer_completed_buyer_scout"),
            std::vector<std::string>{name, Bold(StringUtilities::GetCurrencyString(GameCurrencyType::COIN, record.Price()))});
    } else {
        description = StringExtensions::InsertParameters(
            LocalizationManager::Term(sold ? "reward/transfer_completed_seller_auction"
                                           : "reward/transfer_completed_buyer_auction"),
            std::vector<std::string>{name, Bold(StringUtilities::GetCurrencyString(GameCurrencyType::CASH, record.Price())),
                                     Bold(platform::unicode::ToUpper(otherTeam.value_or("")))});
    }
    SetText(page.transferDescriptionText, description);
}

}  // namespace

bool TransferCompletedRewardDataController::ExtraStateLoadedRequirements() {
    // Checks that the key exists, not which value it has. StateLoaded sorts out the types.
    return DataContext()->Contains(DataContextIdentifiers::Reward::TRANSFER_PLAYER_TYPE());
}

void TransferCompletedRewardDataController::StateLoaded() {
    TransferPlayerType type{};
    // The result is not tested because ExtraStateLoadedRequirements already asks for this key.
    DataContext()->TryGet(DataContextIdentifiers::Reward::TRANSFER_PLAYER_TYPE(), type);
    // Identifies the auction or the signed scout result, depending on the type. Any other type
    // requests nothing.
    const std::string id = DataContext()->ID();
    const auto rewardRequests = RewardRequests::Current();
    using Page = TransferCompletedRewardDataController;
    // An auction takes two stages, since the ids of the bidder, the owner and the player are found
    // in the auction record itself.
    if (type == TransferPlayerType::AUCTION) {
        DataRequest(
            rewardRequests->RequestGetAuction,
            [this](RewardRequests::TransferPlayer record) {
                const auto group = ActiveRequestGroup();
                const auto requests = GameRequests::Current();
                const auto names = RewardRequests::Current();
                const auto& auction = record.Auction();
                // The highest bidder's team is requested before the owner's. Both answers have the
                // same type, so swapping these two calls would still compile but would show the
                // user the wrong team.
                group->AddRequest(names->RequestGetTeamNameInTeam, {},
                                  std::optional<std::string>(auction.HighestBidder().UserId()));
                group->AddRequest(names->RequestGetTeamNameInTeam, {}, std::optional<std::string>(auction.OwnerGUID()));
                group->AddRequest(requests->RequestGetPlayer, {},
                                  std::optional<std::string>(record.PlayerDetails().GUID()));
                group->AddRequest(requests->RequestGetTeamJersey, {});
                // The record is copied into the handler because the parameter it comes from ends
                // before the grouped answers are in.
                group->StartHandledRequests([self = engine::Handle<Page>(*this), record](
                                                RewardRequests::Id buyer, RewardRequests::Id seller,
                                                PlayerDataContainer player, Jersey jersey) {
                    Page* live = self.Get();
                    if (live == nullptr) return;
                    // The text names the other side of the deal: the buyer if the user ran the
                    // auction, otherwise the seller.
                    FillTransfer(*live, record, record.Auction().IsUserAuction() ? buyer : seller, player, jersey);
                });
            },
            {}, id);
    } else if (type == TransferPlayerType::SCOUT_RESULT) {
        // Jersey and scout result do not depend on each other and load together. The player has to
        // wait, because his id comes from the scout result.
        const auto group = ActiveRequestGroup();
        group->AddRequest(GameRequests::Current()->RequestGetTeamJersey, {});
        group->AddRequest(rewardRequests->RequestGetMySignedScoutResultData, {}, id);
        group->StartHandledRequests([self = engine::Handle<Page>(*this)](Jersey jersey,
                                                                         RewardRequests::TransferPlayer record) {
            Page* live = self.Get();
            if (live == nullptr) return;
            live->DataRequest(
                GameRequests::Current()->RequestGetPlayer,
                [live, jersey, record](PlayerDataContainer player) {
                    // Passing no other team is fine here, since a scout result takes the branch of
                    // FillTransfer that does not read it.
                    FillTransfer(*live, record, std::nullopt, player, jersey);
                },
                {}, std::optional<std::string>(record.PlayerDetails().GUID()));
        });
    }
}

}  // namespace game::screens::rewards

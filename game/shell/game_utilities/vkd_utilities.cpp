/*
 * Turns a click on a facility's upgrade button into a chain of asynchronous steps, with several
 * small lookups and helpers beside it. SetupUpgradeButtonClickEvent picks one of three actions,
 * which lead through a popup to StartBuildingUpgrade or to finishing the running upgrade. Each
 * request's answer passes through HandleRequestStatus before the next step is taken. No mutable
 * state is kept here: records and callbacks travel by value in the lambdas' captures, so they
 * outlive the call that made them. The helpers map card classes, facility types and roles, chain
 * checks, and group trophies.
 */
#include "game/shell/game_utilities/vkd_utilities.h"

#include <memory>
#include <set>
#include <unordered_map>
#include <utility>

#include "common/logging/logger.h"
#include "engine/scene/handle.h"
#include "engine/widgets/button.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/framework/utilities/enums/enum_utilities.h"
#include "game/shell/game_requests/game_requests.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/color/color_definitions.h"
#include "network/core/enums/enum_extensions.h"
#include "network/rules/positions/player_utils.h"

namespace game::shell::game_utilities {

namespace {

namespace inventory = client_data::inventory;
using common::logging::Logger;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::status_policy::HandleRequestStatus;
using game_requests::GameRequests;
using ::network::core::enums::EnumExtensions;
using ::network::core::status::RequestStatus;
using ::network::core::status::RequestStatusCode;
using popups::GenericPopupDialogManager;
using scenes::TransitionManager;
using text::StringUtilities;
using GameCurrencyType = ::Enum::Services::GameAccount::GameCurrencyType;

// Logs the step that lost its popup and returns the empty handle, so a caller has to test the
// result and give up its step.
engine::Handle<GenericPopupDialogManager> Popups(const char* step) {
    auto popups = GenericPopupDialogManager::Instance();
    if (!popups)
        Logger::LogError("VKDUtilities - No popup manager for {0}", step);
    return popups;
}

// The same contract as Popups(): an empty handle is logged here and has to be tested by the
// caller.
engine::Handle<TransitionManager> Transitions(const char* step) {
    auto transitions = TransitionManager::Instance();
    if (!transitions)
        Logger::LogError("VKDUtilities - No transition manager for {0}", step);
    return transitions;
}

// Runs the check at `next` and goes on from inside its continuation, so a check may answer long
// after this call returned. With three checks of which the second fails, index 0 passes, index 1
// answers the callback with false, and index 2 is never read. A check must answer exactly once:
// without an answer the callback never runs, and a second answer would run the rest again.
void RunChecksFrom(const std::shared_ptr<const std::vector<VKDUtilities::Check>>& checks,
                   std::size_t next, const std::function<void(bool)>& callback) {
    // Reached after the last check passed, and at once for an empty list, where 0 equals the size:
    // no checks count as passed.
    if (next == checks->size()) {
        if (callback)
            callback(true);
        return;
    }
    (*checks)[next]([checks, next, callback](bool passed) {
        if (passed) {
            RunChecksFrom(checks, next + 1, callback);
        } else if (callback) {
            callback(false);
        }
    });
}

}  // namespace

// typeid of a reference to a polymorphic object gives the object's own class, not the interface it
// is passed as.
bool VKDUtilities::TryGetInventoryType(const inventory::ICardDataContainer& card,
                                       InventoryCardType& type) {
    return TryGetInventoryType(std::type_index(typeid(card)), type);
}

// The map is keyed by exact class, so a class derived from a listed one is not found. A new card
// class needs its own row here.
bool VKDUtilities::TryGetInventoryType(std::type_index cardClass, InventoryCardType& type) {
    static const std::unordered_map<std::type_index, InventoryCardType> types = {
        {typeid(inventory::EnergyBoosterDataContainer), InventoryCardType::ENERGY},
        {typeid(inventory::MoraleBoosterDataContainer), InventoryCardType::MORALE},
        {typeid(inventory::HealingBoosterDataContainer), InventoryCardType::HEALING},
        {typeid(inventory::TrainingCardDataContainer), InventoryCardType::TRAINING},
        {typeid(inventory::MatchCardDataContainer), InventoryCardType::MATCH},
        {typeid(inventory::CurrencyCardDataContainer), InventoryCardType::CURRENCY},
        {typeid(inventory::PlayerCardDataContainer), InventoryCardType::PLAYER},
        {typeid(inventory::SpecialAbilityUpgradeCardDataContainer),
         InventoryCardType::SPECIALABILITYUPGRADE},
        {typeid(inventory::SpecialAbilityAssignCardDataContainer),
         InventoryCardType::SPECIALABILITYASSIGN},
    };
    const auto found = types.find(cardClass);
    // `type` is written even when nothing is found, so only the returned bool tells a real ENERGY
    // card from an unknown class.
    type = found != types.end() ? found->second : InventoryCardType::ENERGY;
    return found != types.end();
}

// The case is chosen from the records passed in, not looked up again at the click. When an upgrade
// starts or ends, the button has to be set up again or it keeps its old action.
void VKDUtilities::SetupUpgradeButtonClickEvent(engine::Button& button,
                                                FacilityDataContainer facility,
                                                FacilityUpgradeDataContainer facilityUpgrade,
                                                FacilityUpgradeDataContainer activeFacilityUpgrade,
                                                std::function<void()> callback) {
    // The screen's callback belongs to the button's screen: gone with it.
    std::function<void()> screenCallback;
    // An empty callback stays empty, so the later `if (callback)` tests still skip it. Wrapped, it
    // would pass those tests and throw when called.
    if (callback) {
        // The handle is tested when the callback runs, not when it is bound, because a request's
        // answer can arrive after the button was destroyed.
        screenCallback = [target = engine::Handle<engine::Button>(button),
                          callback = std::move(callback)] {
            if (target)
                callback();
        };
    }
    std::function<void()> action;
    // Asked before the types are compared, so that a record without a running upgrade is never
    // taken for this facility's.
    if (!activeFacilityUpgrade.IsUpgrading()) {
        action = [facility, facilityUpgrade, screenCallback] {
            const auto popups = Popups("the upgrade confirmation");
            if (!popups)
                return;
            popups->OpenUpgradeConfirmPopup(
                facilityUpgrade,
                StringUtilities::GetCurrencyString(GameCurrencyType::CASH,
                                                   facilityUpgrade.UpgradeCost()),
                [facility, facilityUpgrade, screenCallback] {
                    StartBuildingUpgrade(facility, facilityUpgrade, screenCallback);
                });
        };
    } else if (activeFacilityUpgrade.Type() == facility.Type()) {
        // The prompt gets the running upgrade, not the next one, since the finish price shown is
        // the running one's.
        action = [facility, activeFacilityUpgrade, screenCallback] {
            ShowPromptUpgradePreviousFacilityUpgrade(facility, activeFacilityUpgrade,
                                                     screenCallback);
        };
    } else {
        action = [activeFacilityUpgrade] {
            // The clicked facility is not the one upgrading, so the running one's record is
            // fetched first: the finish prompt later reads its type and its last-step flag to
            // choose between the event and the reward.
            GameRequests::Current()->RequestGetFacilityInMyTeam(
                activeFacilityUpgrade.Type(),
                [activeFacilityUpgrade](RequestStatus status, FacilityDataContainer running) {
                    // An empty record would prompt for the wrong level.
                    if (!HandleRequestStatus(status, {}))
                        return;
                    const auto transitions = Transitions("the running upgrade's scene");
                    if (!transitions)
                        return;
                    transitions->TransitionToScene(
                        GetUpgradeSceneType(activeFacilityUpgrade.Type()));
                    // The prompt is handed over after the transition was requested, so that it
                    // ends up above the facility's scene. Its callback is empty: the one given at
                    // set-up does not run on this path.
                    transitions->CheckTransition([running, activeFacilityUpgrade] {
                        ShowPromptUpgradePreviousFacilityUpgrade(running, activeFacilityUpgrade,
                                                                 {});
                    });
                });
        };
    }
    toolkit::basics::UiEventExtensions::RefreshListener(button.OnClick(), std::move(action));
}

void VKDUtilities::StartBuildingUpgrade(FacilityDataContainer facility,
                                        FacilityUpgradeDataContainer facilityUpgrade,
                                        std::function<void()> callback) {
    GameRequests::Current()->RequestStartFacilityUpgrade(
        facilityUpgrade, [facility, facilityUpgrade, callback](RequestStatus status) {
            // The retry given to the status policy. It repeats the whole start with the same
            // records, so the callback runs on the later success and not on the answer that led to
            // the retry.
            const auto again = [facility, facilityUpgrade, callback] {
                StartBuildingUpgrade(facility, facilityUpgrade, callback);
            };
            // InsufficientSpace is listed as a code handled here, so passing this test means
            // either success or that refusal; the next test tells them apart.
            if (!HandleRequestStatus(status, again, {RequestStatusCode::InsufficientSpace}))
                return;
            if (status.Code() != RequestStatusCode::InsufficientSpace) {
                if (callback)
                    callback();
                return;
            }
            GameRequests::Current()->RequestGetMaxFacilityLevelDifference(
                [level = facility.Level()](RequestStatus difference, std::int64_t maxDifference) {
                    // A refused answer reads 0, which would name a wrong level.
                    if (!HandleRequestStatus(difference, {}))
                        return;
                    const auto popups = Popups("the level difference");
                    if (!popups)
                        return;
                    // The lowest level that lets this facility take its next step. At level 7 with
                    // a maximum difference of 2 it is 7 - 2 + 1 = 6: the next level, 8, is then
                    // exactly 2 above. The level is widened first, so the arithmetic is done in 64
                    // bits.
                    const std::int64_t needed = std::int64_t{level} - maxDifference + 1;
                    popups->OpenErrorPopup(
                        localization::LocalizationManager::Term(LEVEL_DIFFERENCE_TITLE),
                        toolkit::basics::StringExtensions::InsertParameters(
                            localization::LocalizationManager::Term(LEVEL_DIFFERENCE_TEXT),
                            needed));
                });
        });
}

// `facilityUpgrade` supplies the price and the reward's type, while `facility` decides what
// follows the finish. Both must describe the same facility.
void VKDUtilities::ShowPromptUpgradePreviousFacilityUpgrade(
    FacilityDataContainer facility, FacilityUpgradeDataContainer facilityUpgrade,
    std::function<void()> callback) {
    const auto popups = Popups("the finish prompt");
    if (!popups)
        return;
    popups->OpenUpgradeFinishConfirmPopup(
        facilityUpgrade,
        StringUtilities::GetCurrencyString(GameCurrencyType::COIN, facilityUpgrade.FinishCost()),
        [facility, facilityUpgrade, callback] {
            GameRequests::Current()->RequestFinishActiveFacilityUpgrade(
                [facility, facilityUpgrade, callback](RequestStatus status) {
                    // No retry is passed, so a refused finish ends here, without callback, event
                    // or reward.
                    if (!HandleRequestStatus(status, {}))
                        return;
                    // Runs before the event or the popup, and on both of the paths below.
                    if (callback)
                        callback();
                    // `facility` was recorded before the finish, so its last-step flag speaks of
                    // the step just finished. Of three arena steps with one done, the second has
                    // finished and another remains; with two done, the third was the last and the
                    // reward opens.
                    if (facility.Type() == FacilityType::ARENA && !facility.IsLastSubUpgrade()) {
                        // The arena's next step: its screen shows it, no reward yet.
                        if (const auto events =
                                framework::core::app_events::EventManager::Instance()) {
                            events->OnFacilityUpdated.Trigger();
                        }
                        return;
                    }
                    const auto transitions = Transitions("the upgrade's reward");
                    if (!transitions)
                        return;
                    auto context = std::make_shared<DataContext>();
                    context->Add(DataContextIdentifiers::Reward::REWARD_TYPE(),
                                 screens::rewards::RewardType::FACILITY_UPGRADED);
                    context->Add(DataContextIdentifiers::Reward::FACILITY_TYPE(),
                                 facilityUpgrade.Type());
                    transitions->OpenPopup(SceneType::REWARD, std::move(context));
                });
        });
}

// The default branch also takes values outside the enum, so there is a scene for whatever type a
// record carries.
VKDUtilities::SceneType VKDUtilities::GetUpgradeSceneType(FacilityType facilityType) {
    switch (facilityType) {
        case FacilityType::ARENA:
            return SceneType::ARENA;
        case FacilityType::TRAINING:
            return SceneType::TRAINING_FACILITY;
        case FacilityType::ACADEMY:
            return SceneType::ACADEMY_FACILITY;
        case FacilityType::BOARDROOM:
            return SceneType::BOARDROOM_FACILITY;
        case FacilityType::TRANSFER:
            return SceneType::TRANSFER_FACILITY;
        default:
            return SceneType::CLUB;
    }
}

// The list moves into shared ownership because each pending continuation holds it; the caller's
// vector may be gone by the time a check answers.
void VKDUtilities::RunChecks(std::function<void(bool)> callback, std::vector<Check> checks) {
    RunChecksFrom(std::make_shared<const std::vector<Check>>(std::move(checks)), 0, callback);
}

// Identifier and image are joined directly, then each effect adds its three names. Identifier
// "cup", image "gold" and one effect give "cupgold_GERMANY_GOALKEEPER_STAMINA". Effects are added
// in the trophy's own order, so order counts.
std::string VKDUtilities::TrophyKey(const TeamTrophyDataContainer& trophy) {
    std::string key = trophy.Identifier() + trophy.ExternalImage();
    for (const TeamTrophyDataContainer::EffectData& effect : trophy.Effects()) {
        key += "_" + EnumExtensions::MemberName(effect.Nationality) + "_" +
               EnumExtensions::MemberName(effect.PlayingPosition) + "_" +
               EnumExtensions::MemberName(effect.SkillType);
    }
    return key;
}

std::vector<VKDUtilities::TrophyGroup> VKDUtilities::FilterTrophies(
    const std::vector<TeamTrophyDataContainer>& trophies) {
    std::vector<TrophyGroup> groups;
    std::unordered_map<std::string, std::size_t> indices;
    for (const TeamTrophyDataContainer& trophy : trophies) {
        std::string key = TrophyKey(trophy);
        // Empty only for a trophy without identifier, image and effects, since an effect adds at
        // least its underscores.
        if (key.empty())
            continue;
        // groups.size() is the position a new group is about to take, and try_emplace leaves an
        // existing entry's position alone. The map copies the key, so it is still whole when the
        // new group takes it over below.
        const auto [found, added] = indices.try_emplace(key, groups.size());
        if (added) {
            groups.push_back(TrophyGroup{std::move(key), 1, trophy});
        } else {
            ++groups[found->second].Count;
        }
    }
    return groups;
}

// The set folds slots of one line together, and the goalkeeper counts as a line: 4-4-2 gives 4 and
// 4-1-2-1-2 gives 6.
std::int32_t VKDUtilities::GetLineCountInTeamFormation(TeamFormation teamFormation) {
    using framework::utilities::enums::EnumUtilities;
    using framework::utilities::enums::FormationLine;
    std::set<FormationLine> lines;
    for (const auto slot : ::network::rules::PlayerUtils::GetFormationSlots(teamFormation)) {
        const FormationLine line = EnumUtilities::GetFormationLine(slot);
        // Slots that belong to no line must not add one.
        if (line != FormationLine::NONE)
            lines.insert(line);
    }
    return static_cast<std::int32_t>(lines.size());
}

VKDUtilities::Color VKDUtilities::GetRoleColor(Role role) {
    using toolkit::color::ColorDefinitions;
    switch (role) {
        case Role::ATTACKER:
            return ColorDefinitions::RoleAttacker;
        case Role::MIDFIELDER:
            return ColorDefinitions::RoleMidfielder;
        case Role::DEFENDER:
            return ColorDefinitions::RoleDefender;
        case Role::GOALKEEPER:
            return ColorDefinitions::RoleGoalkeeper;
        // Takes Role::DEFAULT and any value outside the enum.
        default:
            return ColorDefinitions::RoleDefault;
    }
}

}  // namespace game::shell::game_utilities

/*
 * Loads the manager level track and the missions through network requests and turns the answers
 * into pooled widgets, colours, a progress bar and popups. The refresh methods start requests, and
 * their answers end in SetupTracklist and SetupMissions. An answer that arrives while the object
 * is inactive is parked and replayed by SceneEnabled. Claiming or aborting from a widget sends a
 * request and then refreshes the affected part again. The track setup stores the current tier,
 * which mission cards and the unlock popup read for their colours, so the track is set up before
 * the missions. Callbacks hold a handle instead of a raw pointer and look the controller up again
 * when they run.
 */
#include "game/screens/rewards_shop_inventory/manager_level_data_controller.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/layout/layout_rect.h"
#include "engine/loop/routine.h"
#include "game/framework/core/identifiers/analytics_identifiers.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/notification_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/screens/guided_content/badges/notification_manager.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/screens/rewards_shop_inventory/manager_level_requests.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/network/network_manager.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/numeric_extensions.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/toolkit/scroll/vkd_target_scroll.h"
#include "game/toolkit/styling/color_styler.h"
#include "game/views/manager_level/manager_level_unlock_content.h"
#include "game/views/manager_level/manager_missions.h"
#include "game/views/manager_level/manager_track_reward_container.h"
#include "network/core/enums/club.h"
#include "network/core/enums/team.h"
#include "platform/text/format.h"

namespace game::screens::rewards {
namespace {

using Me = engine::Handle<ManagerLevelDataController>;
using Context = framework::core::identifiers::DataContext;
using framework::core::identifiers::AnalyticsIdentifiers;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::identifiers::NotificationIdentifiers;
using framework::core::identifiers::PreferenceIdentifiers;
using framework::core::identifiers::TutorialStateIdentifiers;
using framework::core::scene_type::SceneType;
using guided_content::tutorial::Highlighter;
using guided_content::tutorial::TutorialManager;
using shell::localization::LocalizationManager;
using shell::popups::GenericPopupSettings;
using toolkit::color::ColorUtilities;
using views::manager_level::ManagerLevelUnlockContent;
using views::manager_level::ManagerMissionController;
using views::manager_level::ManagerMissionTypeContainer;
using views::manager_level::ManagerTrackRewardContainer;
using FacilityType = ::Enum::Services::Club::FacilityType;
using TacticsType = ::Enum::Services::Team::TacticsType;
using UnlockType = client_data::rewards::progress::FeatureUnlockDataContainer::FeatureUnlockType;
using LevelDataContainer = client_data::rewards::records::LevelDataContainer;
using TrackState = client_data::rewards::records::RewardState;

std::shared_ptr<const ManagerLevelRequests> CurrentLevelRequests() { return ManagerLevelRequests::Current(); }

// The tier the widgets take while none was read: the data layer's record
// for a level without a tier.
const ManagerLevelDataController::Tier& TierOrNone(const std::optional<ManagerLevelDataController::Tier>& tier) {
    // One shared empty tier, so the returned reference outlives the call. With a tier present the
    // reference points into the caller's optional, so that optional must not be reassigned while
    // the reference is in use.
    static const ManagerLevelDataController::Tier none;
    return tier ? *tier : none;
}

// A template's height: a rectangle anchored to one height keeps its size
// in SizeDelta even while its template is never laid out.
float TemplateHeight(const engine::Handle<engine::SceneObject>& object) {
    engine::SceneObject* target = object.Get();
    if (target == nullptr) return 0.0F;
    const engine::LayoutRect* rect = target->GetComponent<engine::LayoutRect>();
    if (rect == nullptr) return 0.0F;
    // With equal y anchors SizeDelta is the height itself. With stretched anchors it is only the
    // difference to the parent's height, so the laid-out height is read instead.
    if (rect->AnchorMin().y == rect->AnchorMax().y) return rect->SizeDelta().y;
    return rect->Height();
}

engine::Color KeepAlpha(engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

// True if at least one reward of the level unlocks the academy. The unlock type is tested first,
// so Facility() is read only for facility unlocks.
bool UnlocksAcademy(const LevelDataContainer& level) {
    return std::any_of(level.Rewards().begin(), level.Rewards().end(), [](const auto& reward) {
        const auto& feature = reward.UnlockedFeature();
        return feature.UnlockType() == UnlockType::FACILITY && feature.Facility() == FacilityType::ACADEMY;
    });
}

// The badge of a facility the club screen marks as new; none for the others.
const framework::core::identifiers::UniqueIdentifier<>* FacilityBadge(FacilityType facility) {
    switch (facility) {
        case FacilityType::TRAINING: return &NotificationIdentifiers::Club::TRAINING();
        case FacilityType::ACADEMY: return &NotificationIdentifiers::Club::ACADEMY();
        case FacilityType::BOARDROOM: return &NotificationIdentifiers::Club::BOARDROOM();
        case FacilityType::TRANSFER: return &NotificationIdentifiers::Club::TRANSFER();
        // Null tells ShowUnlockedPopup to skip the badge; the popup and its button to the club
        // scene stay the same.
        default: return nullptr;
    }
}

// Depth-first search that tests the object itself before its children, so the first match in child
// order wins. Returns null if the whole subtree has no container.
ManagerTrackRewardContainer* FindRewardContainer(engine::SceneObject& object) {
    if (auto* container = object.GetComponent<ManagerTrackRewardContainer>()) return container;
    for (engine::SceneObject* child : object.Children()) {
        if (auto* container = FindRewardContainer(*child)) return container;
    }
    return nullptr;
}

// Gives an empty string while there is no translation manager, so callers show a blank name
// instead of failing.
template <class E>
std::string Translated(E value) {
    const auto translations = shell::references::TranslationReferenceManager::Instance();
    return translations ? translations->GetString(value) : std::string();
}

// The name of a tactic of a strategy type; none for another type.
std::optional<std::string> StrategyName(
    const client_data::rewards::progress::FeatureUnlockDataContainer::TacticUnlockDataContainer& tactic) {
    namespace team = ::Enum::Services::Team;
    switch (tactic.Type()) {
        case TacticsType::MENTALITY: return Translated(tactic.GetEnumValue<team::StrategyMentality>());
        case TacticsType::TACKLE: return Translated(tactic.GetEnumValue<team::StrategyTackle>());
        case TacticsType::PASS: return Translated(tactic.GetEnumValue<team::StrategyPass>());
        case TacticsType::PASSING_TEMPO: return Translated(tactic.GetEnumValue<team::StrategyPassingTempo>());
        case TacticsType::LONG_PASS: return Translated(tactic.GetEnumValue<team::StrategyLongPass>());
        case TacticsType::LONG_SHOOT: return Translated(tactic.GetEnumValue<team::StrategyLongShoot>());
        case TacticsType::PRESSURE: return Translated(tactic.GetEnumValue<team::StrategyPressure>());
        // ShowUnlockedPopup takes the missing value as its cue to fall back to the trophy texts.
        // It handles TEAM_FORMATION itself before asking here.
        default: return std::nullopt;
    }
}

// The bar's local y: `offset` below the middle of its parent, from the
// bottom, once the frame's layout has sized the parent.
void PlaceBar(engine::SceneObject& bar, float offset) {
    engine::LayoutRect& rect = engine::LayoutRect::On(bar);
    const engine::LayoutRect* parent = rect.ParentLayout();
    const float height = parent != nullptr ? parent->Height() : 0.0F;
    // Example: in a parent 1000 high, offset 0 gives y = -500, the parent's bottom edge, and
    // offset 150 gives y = -350. The x position is kept.
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, offset - height / 2.0F});
}

// Repeats the bar's placement after layout and then puts the image on the pivot of the position
// object. The handles are taken by value because the routine outlives the call that starts it, and
// each is checked again after the wait since its object may be gone by then.
engine::Routine PlaceAtEndOfFrame(engine::Handle<engine::SceneObject> image, engine::Handle<engine::SceneObject> position,
                                  engine::Handle<engine::SceneObject> bar, float barOffset) {
    co_await engine::EndOfFrame{};
    // The bar moves before the target position is read, so a target that hangs below the bar is
    // read at its final place. A missing bar does not stop the image from being placed.
    if (engine::SceneObject* barObject = bar.Get()) PlaceBar(*barObject, barOffset);
    engine::SceneObject* imageObject = image.Get();
    engine::SceneObject* positionObject = position.Get();
    if (imageObject == nullptr || positionObject == nullptr) co_return;
    const engine::LayoutRect* target = positionObject->GetComponent<engine::LayoutRect>();
    if (target == nullptr) co_return;
    engine::LayoutRect::On(*imageObject).SetPivotWorldPosition(target->PivotWorldPosition());
}

// Opens the mission panel after a grace period and highlights the tutorial target once ToggleOpen
// calls back. The controller is looked up again after the wait and again in the callback, because
// the screen can be destroyed during either delay.
engine::Routine OpenMissionsForTutorial(Me self) {
    co_await engine::WaitSeconds(ManagerLevelDataController::TUTORIAL_MISSION_GRACE_PERIOD);
    ManagerLevelDataController* live = self.Get();
    if (live == nullptr) co_return;
    views::manager_level::MissionRoot* root = live->missionRoot.Get();
    if (root == nullptr) co_return;
    root->ToggleOpen(true, [self] {
        ManagerLevelDataController* opened = self.Get();
        engine::SceneObject* target = opened != nullptr ? opened->tutorialMissionTarget.Get() : nullptr;
        const auto highlighter = Highlighter::Instance();
        if (target == nullptr || !highlighter) return;
        Highlighter::TutorialSettings settings;
        settings.TargetVisibility = Highlighter::Visibility::VISIBLE;
        settings.FlipSetting = Highlighter::Flip::FORCE_NOFLIP;
        highlighter->HighlightTutorial(*target, LocalizationManager::Term(ManagerLevelDataController::OPEN_MISSIONS_TERM),
                                       TutorialStateIdentifiers::ExplainMissions::MISSION_WINDOW(), settings);
    });
}

}  // namespace

// Builds the three pools from the scene's templates. A pool is created only if both its template
// and its parent are set.
void ManagerLevelDataController::OnWake() {
    if (unlockSmallTemplate && unlockSmallParent) {
        unlockSmallObjectPool_ = toolkit::pools::ObjectPool(unlockSmallTemplate.Get(), unlockSmallParent.Get(), 0,
                                                            toolkit::pools::ChildHierarchyModifier::ORDERED);
    }
    // Both pools share the panel's list, so each shown entry follows the
    // ones shown before it: a category header, then its missions.
    if (missionCategoryTemplate && missionParent) {
        missionCategoryObjectPool_ = toolkit::pools::ObjectPool(
            missionCategoryTemplate.Get(), missionParent.Get(), 0, toolkit::pools::ChildHierarchyModifier::ORDERED);
    }
    if (missionTemplate && missionParent) {
        missionObjectPool_ = toolkit::pools::ObjectPool(missionTemplate.Get(), missionParent.Get(), 0,
                                                        toolkit::pools::ChildHierarchyModifier::ORDERED);
    }
}

// Requests track, progress, missions, jersey and emblem as one group and applies them together. It
// takes a new number from both load counters, so it supersedes earlier track and mission refreshes
// alike.
void ManagerLevelDataController::RefreshEverything() {
    const auto requests = CurrentLevelRequests();
    const auto group = ActiveRequestGroup();
    group->AddRequest(requests->RequestGetManagerLevelTrack, {});
    group->AddRequest(requests->RequestGetMyManagerLevelProgress, {});
    group->AddRequest(requests->RequestGetCurrentMissions, {});
    group->AddRequest(requests->RequestGetTeamJersey, {});
    group->AddRequest(requests->RequestTeamEmblem, {});
    // The counters are shared with RefreshRewardTrack and RefreshMissions. Example: this call
    // takes track load 4, then a claim starts RefreshRewardTrack with load 5. When the group
    // answers, 4 no longer equals trackLoad_ and its track is dropped, while its missions still
    // apply if missionLoad_ has not moved.
    const std::uint64_t trackLoad = ++trackLoad_;
    const std::uint64_t missionLoad = ++missionLoad_;
    // The handler's parameters stand in the order of the AddRequest calls above, so a request
    // added or moved there needs the same change here.
    group->StartHandledRequests([self = Me(*this), trackLoad, missionLoad](
                                    ManagerLevelTrackDataContainer track,
                                    client_data::rewards::progress::ManagerLevelProgressDataContainer progress,
                                    std::vector<Category> missions, Jersey jersey, Emblem emblem) {
        ManagerLevelDataController* live = self.Get();
        if (live == nullptr) return;
        services::preferences::PreferenceUtilities::SetPreference(
            PreferenceIdentifiers::TriggeredContent::LAST_SEEN_MANAGER_LEVEL(), progress.AchievedLevel());
        // A later refresh's answer is the newer one.
        if (live->trackLoad_ == trackLoad) live->SetupTracklist(track, jersey, emblem);
        // Missions come after the track because SetupMissions colours its cards with the tier that
        // SetupTracklist has just stored.
        if (live->missionLoad_ == missionLoad) live->SetupMissions(missions);
    });
}

// Reloads the track without the missions. Jersey and emblem are requested along with it because
// the unlock widgets are refilled from scratch and need both.
void ManagerLevelDataController::RefreshRewardTrack() {
    const auto requests = CurrentLevelRequests();
    const auto group = ActiveRequestGroup();
    group->AddRequest(requests->RequestGetManagerLevelTrack, {});
    group->AddRequest(requests->RequestGetTeamJersey, {});
    group->AddRequest(requests->RequestTeamEmblem, {});
    const std::uint64_t load = ++trackLoad_;
    group->StartHandledRequests(
        [self = Me(*this), load](ManagerLevelTrackDataContainer track, Jersey jersey, Emblem emblem) {
            ManagerLevelDataController* live = self.Get();
            if (live != nullptr && live->trackLoad_ == load) live->SetupTracklist(track, jersey, emblem);
        });
}

// Reloads only the missions. The counter is raised before the request starts, so an answer to an
// older mission request is dropped when it arrives.
void ManagerLevelDataController::RefreshMissions() {
    const std::uint64_t load = ++missionLoad_;
    DataRequest(
        CurrentLevelRequests()->RequestGetCurrentMissions,
        [self = Me(*this), load](std::vector<Category> missions) {
            ManagerLevelDataController* live = self.Get();
            if (live != nullptr && live->missionLoad_ == load) live->SetupMissions(missions);
        },
        {});
}

// Applies one track answer: experience text, tiers, widgets, colours, bar, then the state of the
// mission panel. The tiers must be chosen before the widgets and colours are set, since both read
// currentTier_. It does not scroll; SceneEnabled does that with the target stored on the way.
void ManagerLevelDataController::SetupTracklist(const ManagerLevelTrackDataContainer& trackData, const Jersey& jersey,
                                                const Emblem& emblem) {
    // While inactive the answer is stored whole and nothing else is touched. A newer answer
    // replaces the parked one, so SceneEnabled replays just the last.
    if (!Object().IsActiveInHierarchy()) {
        pendingTrack_ = PendingTrack{trackData, jersey, emblem};
        return;
    }
    // An answer applied directly makes a parked one outdated. The arguments must therefore not
    // refer into pendingTrack_, which is why SceneEnabled moves the value out first.
    pendingTrack_.reset();
    const RewardTrackDataContainer& track = trackData.RewardTrack();
    const auto& levels = track.AllLevels();
    // The first level's own count is taken off the shown total. Example: a total progress of 1250
    // and a first count of 50 give 1200 to the formatter. The subtraction is done in 64 bits.
    const std::int32_t firstCount = levels.empty() ? 0 : levels.front().CountAtLevel();
    if (engine::TextLabel* text = currentExperienceText.Get()) {
        text->SetText(toolkit::basics::NumericExtensions::ToKMB(std::int64_t{track.TotalProgress()} - firstCount));
    }

    const std::int32_t achieved = track.LevelAchieved();
    // The screen shows the block holding the oldest unclaimed reward, but no block beyond the
    // achieved level. Example with a tierSplit of 10: achieved 34 and first unclaimed 12 give
    // shown 12 and block e = 1.
    const std::int32_t shown = std::min(track.FirstUnclaimedLevel(), achieved);
    const std::int32_t e = shown / tierSplit;
    const auto& tiers = trackData.Config().Tiers();
    // Without a tier the colours stay as they are.
    if (!tiers.empty()) {
        // The tier list runs from the highest block down to the lowest. Example: with 5 tiers,
        // block 0 takes index 4 and the next tier is index 3; block 2 takes index 2 and next index
        // 1. Past the end of the list both stop at index 0, so the top tier is also its own next
        // tier.
        const auto count = static_cast<std::int32_t>(tiers.size());
        currentTier_ = tiers[static_cast<std::size_t>(std::max(count - 1 - e, 0))];
        nextTier_ = tiers[static_cast<std::size_t>(std::max(count - 2 - e, 0))];
    }

    // The completed last tier stays shown, not an empty next one.
    std::int32_t split = e;
    // Example with a tierSplit of 10 and a MaxLevel of 50: with achieved and shown at 50, e is 5
    // and split becomes 4. SetupUnlockContents steps its block back for the same case; the two
    // conditions must agree, or the bar would be measured for a different block than the widgets
    // show.
    if (achieved / tierSplit == e && achieved == track.MaxLevel() && achieved % tierSplit == 0) split = e - 1;

    SetupUnlockContents(track, jersey, emblem);
    SetColors();
    SetProgressbarToPosition(track, split);

    // True while the first unclaimed level number still lies on the track, for example level 50 of
    // 50 but not 51.
    const bool claimable = track.FirstUnclaimedLevel() <= static_cast<std::int64_t>(levels.size());
    const auto transitions = shell::scenes::TransitionManager::Instance();
    // With something claimable the mission panel is closed on each refresh, so that the track is
    // in view. With nothing claimable it is opened only on the first setup after opening the
    // screen; later refreshes leave it as it is.
    if (claimable || wasJustOpened_) {
        // The wanted state is copied now, while the controller and the panel are looked up when
        // the call runs, since the transition manager may hold it back.
        const auto toggle = [self = Me(*this), open = !claimable] {
            ManagerLevelDataController* live = self.Get();
            views::manager_level::MissionRoot* root = live != nullptr ? live->missionRoot.Get() : nullptr;
            if (root != nullptr) root->ToggleOpen(open, {});
        };
        if (transitions) {
            transitions->CheckTransition(toggle);
        } else {
            toggle();
        }
    }
    wasJustOpened_ = false;
}

// Fills the big widget for level 1 and the pooled small widgets for the rest of the shown block,
// and stores the widget that SceneEnabled scrolls to. It expects currentTier_ to be chosen
// already.
void ManagerLevelDataController::SetupUnlockContents(const RewardTrackDataContainer& track, const Jersey& jersey,
                                                     const Emblem& emblem) {
    const auto& levels = track.AllLevels();
    const auto levelCount = static_cast<std::int32_t>(levels.size());
    const std::int32_t achieved = track.LevelAchieved();
    const std::int32_t shown = std::min(track.FirstUnclaimedLevel(), achieved);
    // Here a is the number of levels before the shown block. Example with a tierSplit of 10: shown
    // 23 gives 20. Shown 50 on a track that ends at 50 gives 50 and then 40, so the finished block
    // stays visible.
    std::int32_t a = (shown / tierSplit) * tierSplit;
    if (shown == track.MaxLevel() && shown % tierSplit == 0) a -= tierSplit;
    const Tier& tier = TierOrNone(currentTier_);
    // The widgets keep this callback, so it holds a handle: a claim after the controller is gone
    // does nothing.
    const auto claim = [self = Me(*this)](const RewardDataContainer& reward, std::int32_t level) {
        if (ManagerLevelDataController* live = self.Get()) live->ClaimReward(reward, level);
    };

    // Cleared first because the widgets are about to be handed out again, and an old target could
    // then stand for a different level.
    currentScrollTarget_ = {};
    if (views::manager_level::ManagerLevelUnlockContentBig* big = unlockBig.Get()) {
        const bool bigShown = shown < tierSplit;
        big->Object().SetActive(bigShown);
        if (bigShown) {
            if (!levels.empty()) big->Initilize(tier, levels.front(), claim);
            currentScrollTarget_ = engine::Handle<engine::Component>(*big);
        }
    }

    // The widgets go back to the pool before new ones are taken, so a refresh reuses them instead
    // of adding to the list.
    unlockSmallObjectPool_.ResetPooledObjects();
    // The first block starts at index 1, since level 1 is the big widget. Later blocks start at
    // -1, so they open with the last level of the block before. Example: a = 0 shows levels 2 to
    // 10, a = 20 shows levels 20 to 30. The 9 here and the 11 and 20 in the text below belong to
    // blocks of ten levels.
    for (std::int32_t i = a <= 0 ? 1 : -1; i <= 9; ++i) {
        const std::int32_t index = a + i;
        // Ends the list at the end of the track. A negative index comes up when shown and MaxLevel
        // are both 0: a is then -10 and the first index -9.
        if (index < 0 || index >= levelCount) break;
        auto* widget = unlockSmallObjectPool_.GetPooledObject<ManagerLevelUnlockContent>();
        if (widget == nullptr) break;
        const LevelDataContainer& level = levels[static_cast<std::size_t>(index)];
        const std::int32_t managerLevel = index + 1;
        float progress = 0.0F;
        // The track's last level is drawn full whatever was achieved. Of the others, levels up to
        // the achieved one are full and later ones empty. Index achieved is the level being worked
        // on, because indices are one below level numbers: with 3 levels achieved, index 3 is
        // level 4, and 50 of 200 gives 0.25. A count of 0 gives 0 and avoids the division.
        if (index == levelCount - 1) {
            progress = 1.0F;
        } else if (index == achieved) {
            progress = level.CountAtLevel() > 0
                           ? static_cast<float>(track.CurrentProgress()) / static_cast<float>(level.CountAtLevel())
                           : 0.0F;
        } else {
            progress = index < achieved ? 1.0F : 0.0F;
        }
        if (managerLevel == shown && shown > 1) currentScrollTarget_ = engine::Handle<engine::Component>(*widget);
        // The alternation flag compares with != 0 because i can be -1, and -1 % 2 is -1 in C++, so
        // a test for == 1 would miss it.
        widget->Initilize(level.Unlocked() ? ManagerLevelUnlockContent::UnlockStep::UNLOCKED
                                           : ManagerLevelUnlockContent::UnlockStep::LOCKED,
                          managerLevel, progress, i % 2 != 0, tier);
        // The last widget of the block and the last level of the track get the larger form.
        const bool smallSize = !(i == 9 || index == levelCount - 1);
        widget->SetVisualsAndReward(level, GetExperienceRequirement(managerLevel, levels), jersey, emblem, smallSize,
                                    claim);
        // Registers the widget for the CLAIM_ACADEMY step that TutorialStateRefreshed sets up.
        // This happens for a level only if it lies in the shown block.
        if (UnlocksAcademy(level)) {
            TutorialObjectLoaded(TutorialStateIdentifiers::ExplainMissions::CLAIM_ACADEMY(), widget->Object());
        }
    }

    if (engine::TextLabel* text = nextLevelsText.Get()) {
        // Names the block after the shown one: a = 20 gives "31-40".
        text->SetText(toolkit::basics::StringExtensions::InsertParameters(
            LocalizationManager::Term(LEVEL_NUMBER_TERM), platform::text::Format("{0}-{1}", a + 11, a + 20)));
    }
}

// Paints the background and the stylers in the current tier and the preview of the next levels in
// the next tier. Without both tiers nothing changes.
void ManagerLevelDataController::SetColors() {
    if (!currentTier_ || !nextTier_) return;
    // The view borrows the tier's string. It is used up within the same expression and must not be
    // stored.
    const auto hex = [](const std::optional<std::string>& text) -> std::string_view {
        return text ? std::string_view(*text) : std::string_view();
    };
    if (engine::Image* background = backgroundImage.Get()) {
        background->SetColor(ColorUtilities::HexToColor(hex(currentTier_->ColorSecondary())));
    }
    const engine::Color primary = ColorUtilities::HexToColor(hex(nextTier_->ColorPrimary()));
    const engine::Color secondary = ColorUtilities::HexToColor(hex(nextTier_->ColorSecondary()));
    for (const auto& handle : nextLevelImagesWithPrimaryColor) {
        // Only the colour channels change; the alpha set on each image stays, so translucent
        // images keep their look.
        if (engine::Image* image = handle.Get()) image->SetColor(KeepAlpha(primary, image->GetColor().a));
    }
    for (const auto& handle : nextLevelImagesWithSecondaryColor) {
        if (engine::Image* image = handle.Get()) image->SetColor(KeepAlpha(secondary, image->GetColor().a));
    }
    for (const auto& handle : grandientNextLevelFadeout) {
        toolkit::gradient::GradientEffect* gradient = handle.Get();
        if (gradient == nullptr) continue;
        // Both ends get the same primary colour and keep their own alpha, so the gradient goes on
        // fading and only its tint changes.
        gradient->SetColor1(KeepAlpha(primary, gradient->Color1().a));
        gradient->SetColor2(KeepAlpha(primary, gradient->Color2().a));
    }
    for (const auto& handle : colorStylers) {
        if (toolkit::styling::ColorStyler* styler = handle.Get()) styler->ApplyTheme(*currentTier_);
    }
}

// Works out the bar's height from the achieved level, the progress towards the next one and the
// heights of the widget templates. It reads the template heights because the widgets may not be
// laid out yet. With no level achieved, bar and image stay as they are.
void ManagerLevelDataController::SetProgressbarToPosition(const RewardTrackDataContainer& track,
                                                          std::int32_t currentSplit) {
    const std::int32_t achieved = track.LevelAchieved();
    if (achieved < 1) return;
    engine::SceneObject* bar = scrollBlock.Get();

    const auto& levels = track.AllLevels();
    // The share of the way to the next level: index achieved is the level after the achieved one.
    // Example: 50 of 200 gives 0.25. At MaxLevel, or past the end of the list, it stays 1, and a
    // count of 0 gives 0.
    float f = 1.0F;
    if (achieved < track.MaxLevel() && static_cast<std::size_t>(achieved) < levels.size()) {
        const std::int32_t need = levels[static_cast<std::size_t>(achieved)].CountAtLevel();
        f = need > 0 ? static_cast<float>(track.CurrentProgress()) / static_cast<float>(need) : 0.0F;
    }
    const float B = UnlockableHeightBig();
    const float S = UnlockableSmallHeight();

    // The bar's bottom sits at the bottom of its parent, in the first block
    // half the big widget higher.
    float offset = 0.0F;
    float height = 0.0F;
    if (currentSplit != 0) {
        // True if the shown block lies below the achieved one, which happens when an older reward
        // is still unclaimed or the final block is complete. The bar then fills the whole block.
        const bool pastBlock = currentSplit < achieved / tierSplit;
        // S / 2 reaches the middle of the leading widget, which repeats the previous block's last
        // level. Example with a tierSplit of 10: achieved 23 in block 2 with f = 0.25 gives 0.5 S
        // + 3 S + 0.25 S = 3.75 S. A block already passed gives 0.5 S + 10 S + 0.5 S = 11 S, the
        // height of its eleven widgets.
        height = S / 2.0F + S * static_cast<float>(pastBlock ? tierSplit : achieved % tierSplit) +
                 (pastBlock ? S / 2.0F : f * S);
    } else {
        offset = B / 2.0F;
        if (achieved == 1) {
            // In the first block the bar starts at the middle of the big widget. The way from
            // there to the middle of level 2 is half of each height, and f covers a part of it.
            height = f * (B / 2.0F + S / 2.0F);
        } else if (achieved < tierSplit) {
            // Example: achieved 5 with f = 0.5 gives (B + S) / 2 to reach level 2, 3 S to reach
            // level 5 and 0.5 S towards level 6.
            height = (B + S) / 2.0F + S * static_cast<float>(achieved - 2) + f * S;
        } else {
            // The first block is complete: eight steps lead from level 2 to level 10, and a last
            // half widget reaches the end of the block. The 8 fits a tierSplit of 10.
            height = (B + S) / 2.0F + 8.0F * S + S / 2.0F;
        }
    }
    if (bar != nullptr) {
        engine::LayoutRect::On(*bar).SetSizeWithCurrentAnchors(engine::LayoutAxis::VERTICAL, height);
        PlaceBar(*bar, offset);
    }
    // Moved again once this frame's layout is done.
    if (Object().IsActiveInHierarchy()) {
        StartRoutine(PlaceAtEndOfFrame(transformOfExperienceCouterImage, transformOfExperienceCounterPosition,
                                       scrollBlock, offset));
    }
}

// Adds up the counts of all levels up to and including managerLevel. Example: counts 0, 100 and
// 200 give 300 for level 3. A level below 1 gives 0, and one past the end gives the sum of the
// whole track. The sum runs in 64 bits and is narrowed at the end.
std::int32_t ManagerLevelDataController::GetExperienceRequirement(std::int32_t managerLevel,
                                                                  const std::vector<LevelDataContainer>& levels) {
    if (managerLevel < 1) return 0;
    std::int64_t sum = 0;
    const std::size_t count = std::min(static_cast<std::size_t>(managerLevel), levels.size());
    for (std::size_t i = 0; i < count; ++i) sum += levels[i].CountAtLevel();
    return static_cast<std::int32_t>(sum);
}

// Rebuilds the mission list, or parks the answer while the object is inactive. The cards take the
// tier stored by the last track setup, or the empty tier if none was read so far.
void ManagerLevelDataController::SetupMissions(const std::vector<Category>& allMissions) {
    if (!Object().IsActiveInHierarchy()) {
        pendingMissions_ = allMissions;
        return;
    }
    pendingMissions_.reset();
    // Both pools are emptied before the first entry is taken. They share one parent, so leftovers
    // of either would mix with the new order.
    missionCategoryObjectPool_.ResetPooledObjects();
    missionObjectPool_.ResetPooledObjects();
    const Tier& tier = TierOrNone(currentTier_);
    const auto claim = [self = Me(*this)](const RewardTrackDataContainer& mission) {
        if (ManagerLevelDataController* live = self.Get()) live->ClaimMissionReward(mission);
    };
    const auto abort = [self = Me(*this)](const RewardTrackDataContainer& mission) {
        if (ManagerLevelDataController* live = self.Get()) live->AbortMission(mission);
    };
    for (const Category& category : allMissions) {
        if (auto* header = missionCategoryObjectPool_.GetPooledObject<ManagerMissionTypeContainer>()) {
            header->Initialize(category);
        }
        const auto& tracks = category.RewardTracks();
        // A category without tracks still shows its header.
        if (!tracks) continue;
        const auto& missions = *tracks;
        for (std::size_t index = 0; index < missions.size(); ++index) {
            // A mission counts as seen once it is put on the list. A parked answer returns above,
            // so its missions are not marked until they are replayed.
            services::preferences::PreferenceUtilities::AddElementToPreference(PreferenceIdentifiers::SEEN_MISSIONS(),
                                                                              missions[index].TrackIdentifier());
            auto* card = missionObjectPool_.GetPooledObject<ManagerMissionController>();
            if (card == nullptr) continue;
            card->SetupColor(tier);
            // The card gets the whole category and an index into its tracks, not the mission
            // alone.
            card->Refresh(category, static_cast<std::int32_t>(index), claim, abort);
            if (index == 0) TutorialObjectLoaded(TutorialStateIdentifiers::ExplainMissions::FIRST_MISSION(), card->Object());
        }
    }
}

// Claims through the mission's track identifier and then reloads missions and track separately.
// Each reload takes its own load number, so a later refresh of one part does not discard the
// other.
void ManagerLevelDataController::ClaimMissionReward(const RewardTrackDataContainer& trackData) {
    DataRequest(
        CurrentLevelRequests()->RequestClaimFirstReward,
        [self = Me(*this)](client_data::rewards::records::RewardContentDataContainer) {
            ManagerLevelDataController* live = self.Get();
            if (live == nullptr) return;
            live->RefreshMissions();
            live->RefreshRewardTrack();
        },
        {}, trackData.TrackIdentifier());
}

// Aborting takes three steps: fetch the offer, let the player confirm it, then send the abort.
// Missions that are not in progress are ignored before a request is sent.
void ManagerLevelDataController::AbortMission(const RewardTrackDataContainer& trackData) {
    if (trackData.State() != TrackState::IN_PROGRESS) return;
    DataRequest(
        CurrentLevelRequests()->RequestGetAbortRewardTrackInfo,
        [self = Me(*this), id = trackData.TrackIdentifier()](ManagerLevelRequests::Abort offer) {
            const auto popups = shell::popups::GenericPopupDialogManager::Instance();
            if (self.Get() == nullptr || !popups) return;
            // The confirmed offer is sent back with the abort, so the request carries the same
            // terms the popup was chosen from. The controller is looked up anew at each step,
            // because the popup can stay open for any length of time.
            auto confirmed = [self, id, offer] {
                ManagerLevelDataController* live = self.Get();
                if (live == nullptr) return;
                live->DataRequest(
                    CurrentLevelRequests()->RequestAbortRewardTrack,
                    [self] {
                        if (ManagerLevelDataController* refreshed = self.Get()) refreshed->RefreshMissions();
                    },
                    {}, id, offer);
            };
            if (offer.IsFree()) {
                popups->OpenGenericConfirmPopup(REFRESH_TITLE_TERM, REFRESH_BODY_TERM, std::move(confirmed));
            } else {
                popups->OpenCurrencyConfirmPopup(::Enum::Services::GameAccount::GameCurrencyType::COIN, offer.CoinCost,
                                                 std::move(confirmed));
            }
        },
        {});
}

// Sends the claim and hands status and content to CheckHandleClaimReward. The analytics event, the
// refresh and the popup sit in the continuation passed to it. The reward is copied into the
// callbacks because the widget that owns it may be refilled before the answer comes.
void ManagerLevelDataController::ClaimReward(const RewardDataContainer& rewardData, std::int32_t tier) {
    UnhandledDataRequest(
        CurrentLevelRequests()->RequestClaimSpecificReward,
        [self = Me(*this), rewardData, tier](network::core::status::RequestStatus status,
                                             client_data::rewards::records::RewardContentDataContainer content) {
            services::network::NetworkManager::CheckHandleClaimReward(status, content, [self, rewardData, tier] {
                ManagerLevelDataController* live = self.Get();
                if (live == nullptr) return;
                services::analytics::AnalyticsManager::LogEvent(
                    AnalyticsIdentifiers::Manager::CLAIM(),
                    AnalyticsIdentifiers::Manager::Parameters::LEVEL().Parameter(tier));
                live->RefreshRewardTrack();
                live->ShowUnlockedPopup(rewardData, tier);
            });
        },
        rewardData.ClaimReference());
}

// Picks name, explanation and button from the kind of unlock, then builds the popup. Without a
// popup manager it returns early, and a facility then gets no badge either.
void ManagerLevelDataController::ShowUnlockedPopup(const RewardDataContainer& rewardData, std::int32_t tier) {
    const auto popups = shell::popups::GenericPopupDialogManager::Instance();
    if (!popups) return;
    const auto& feature = rewardData.UnlockedFeature();
    std::string name;
    std::string explanation;
    std::string button = OK_TERM;
    // Left empty unless a facility was unlocked. The button callback tests it to choose between
    // going to the club and just closing the popup.
    std::function<void()> sceneChange;

    // The fallback for unlock types without a case of their own and for tactics that StrategyName
    // does not know. It captures by reference and must therefore not outlive this function.
    const auto trophyLines = [&] {
        client_data::team::containers::TeamTrophyDataContainer trophy;
        if (rewardData.TryGetTrophy(trophy)) {
            name = trophy.TrophyName();
            explanation = UNLOCKED_TROPHY_TERM;
        } else {
            name = UNKNOWN_TEXT;
            explanation = UNKNOWN_TEXT;
        }
    };
    switch (feature.UnlockType()) {
        case UnlockType::TACTIC: {
            const auto& tactic = feature.Tactic();
            if (tactic.Type() == TacticsType::TEAM_FORMATION) {
                name = shell::text::StringUtilities::TeamFormationToString(
                    tactic.GetEnumValue<::Enum::Services::Team::TeamFormation>());
                explanation = UNLOCKED_FORMATION_TERM;
            } else if (std::optional<std::string> strategy = StrategyName(tactic)) {
                name = std::move(*strategy);
                explanation = UNLOCKED_TACTIC_TERM;
            } else {
                trophyLines();
            }
            break;
        }
        case UnlockType::MATCH_CARD_AMOUNT:
            name = toolkit::basics::StringExtensions::InsertParameters(LocalizationManager::Term(MATCH_CARD_AMOUNT_TERM),
                                                                       feature.MatchCardAmount());
            explanation = UNLOCKED_MATCH_CARD_AMOUNT_TERM;
            break;
        case UnlockType::FACILITY: {
            const FacilityType facility = feature.Facility();
            name = Translated(facility);
            explanation = UNLOCKED_FACILITY_TERM;
            button = GO_TERM;
            if (const auto* badge = FacilityBadge(facility)) {
                if (const auto badges = guided_content::badges::NotificationManager::Instance()) badges->Notify(*badge);
            }
            // Captures only the facility, so the button works even if this controller is gone by
            // then. The club scene gets its new context before the popups close and uncover the
            // scenes below.
            sceneChange = [facility] {
                const auto transitions = shell::scenes::TransitionManager::Instance();
                if (!transitions) return;
                auto context = std::make_shared<Context>();
                context->Add(DataContextIdentifiers::FacilityUnlocked::NEWLY_UNLOCKED_FACILITY(), facility);
                transitions->ModifyCoreSceneInStack(SceneType::CLUB, std::move(context));
                transitions->CloseAllPopups();
            };
            break;
        }
        default:
            trophyLines();
            break;
    }

    GenericPopupSettings settings;
    settings.CheckTriggeredContentOnClose = false;
    settings.ContentTriggersBackgroundClicked = false;
    settings.Overridable = false;
    settings.Top.Template = popupTemplate;
    // Runs on the popup's copy of the template, so the reward is captured by value. The container
    // may sit at any depth of the copy, and a template without one is left as it is.
    settings.Top.SetupCallback = [rewardData, tier](engine::SceneObject& copy) {
        if (auto* container = FindRewardContainer(copy)) container->Refresh(rewardData, tier);
    };
    // The colours are read when the popup is built, so a later change of tier does not recolour an
    // open one.
    const Tier& current = TierOrNone(currentTier_);
    settings.Top.Gradient = toolkit::color::VKDGradient(
        ColorUtilities::HexToColor(current.ColorPrimary().value_or("")),
        ColorUtilities::HexToColor(current.ColorSecondary().value_or("")), 0.0F);
    using shell::popups::SupportedFonts;
    using shell::popups::SupportedFontStyles;
    settings.Content.emplace_back(
        GenericPopupSettings::TextContent{UNLOCKED_TERM, 48.0F, SupportedFontStyles::UpperCase, SupportedFonts::BOLD});
    settings.Content.emplace_back(GenericPopupSettings::SpacerContent{32.0F});
    settings.Content.emplace_back(
        GenericPopupSettings::TextContent{name, 64.0F, SupportedFontStyles::UpperCase, SupportedFonts::BOLD});
    settings.Content.emplace_back(GenericPopupSettings::SpacerContent{64.0F});
    settings.Content.emplace_back(GenericPopupSettings::TextContent{explanation, 48.0F, SupportedFontStyles::Normal,
                                                                    SupportedFonts::DEMI_BOLD});
    GenericPopupSettings::ButtonOption option;
    option.Text = button;
    option.Gradient = std::nullopt;
    option.Callback = [sceneChange] {
        if (sceneChange) {
            sceneChange();
            return;
        }
        if (const auto transitions = shell::scenes::TransitionManager::Instance()) transitions->ClosePopup();
    };
    settings.Buttons.push_back(std::move(option));
    popups->OpenGenericPopupWithCustomTextAndSettings(std::move(settings),
                                                      shell::popups::GenericTransitionOption::DEFAULT);
}

// Measures the template once and keeps the result; lowest() marks a height not measured yet. The
// field holds the full height in spite of its name, and SetProgressbarToPosition does the halving.
// A missing template gives 0, which is kept as well.
float ManagerLevelDataController::UnlockableHeightBig() {
    if (unlockableHalfHeightBig_ == std::numeric_limits<float>::lowest()) {
        unlockableHalfHeightBig_ = TemplateHeight(templateManagerUnlockableBig);
    }
    return unlockableHalfHeightBig_;
}

// The same one-time measuring for the small widget, again with the full height stored.
float ManagerLevelDataController::UnlockableSmallHeight() {
    if (unlockableHalfHeightSmall_ == std::numeric_limits<float>::lowest()) {
        unlockableHalfHeightSmall_ = TemplateHeight(templateManagerUnlockableSmall);
    }
    return unlockableHalfHeightSmall_;
}

// Closes the mission panel, replays parked answers and scrolls to the stored target. The panel is
// closed first because the replayed track may open it again. The track goes before the missions,
// which need its tier, and before the scrolling, which needs its target.
void ManagerLevelDataController::SceneEnabled() {
    if (views::manager_level::MissionRoot* root = missionRoot.Get()) root->SetStateInstant(false);
    // Moves the parked value out of the member, because SetupTracklist resets pendingTrack_ and
    // would otherwise destroy the data its arguments refer to. The missions below are taken out
    // for the same reason.
    if (std::optional<PendingTrack> pending = std::exchange(pendingTrack_, std::nullopt)) {
        SetupTracklist(pending->track, pending->jersey, pending->emblem);
    }
    if (std::optional<std::vector<Category>> pending = std::exchange(pendingMissions_, std::nullopt)) {
        SetupMissions(*pending);
    }
    toolkit::scroll::VKDTargetScroll* scroller = scroll.Get();
    engine::Component* target = currentScrollTarget_.Get();
    // No target is stored if no track was set up so far or no widget stood for the shown level;
    // the scroll position is then left alone. The target survives from the last setup, so enabling
    // the scene again centres it even without new data.
    if (scroller == nullptr || target == nullptr) return;
    scroller->GoToTargetEndOfFrame(target->Object().GetComponent<engine::LayoutRect>(),
                                   toolkit::scroll::VKDTargetScroll::TargetType::CENTER, false);
}

void ManagerLevelDataController::TransitionedTo() {
    if (const auto badges = guided_content::badges::NotificationManager::Instance()) {
        badges->FinishNotify(NotificationIdentifiers::Home::MISSION());
    }
}

// Offers three tutorial steps to the tutorial manager. The two that point at a track or mission
// widget wait through CheckTutorialObjectLoaded for the objects that SetupMissions and
// SetupUnlockContents register under the same identifiers.
void ManagerLevelDataController::TutorialStateRefreshed() {
    const auto tutorials = TutorialManager::Instance();
    if (!tutorials) return;
    using Missions = TutorialStateIdentifiers::ExplainMissions;

    tutorials->TryTriggerTutorialState(Missions::MISSION_WINDOW(), [self = Me(*this)] {
        const auto run = [self] {
            ManagerLevelDataController* live = self.Get();
            // The check comes when the transition manager runs this, since the screen may have
            // been left by then and routines are started only on an active object.
            if (live != nullptr && live->Object().IsActiveInHierarchy()) live->StartRoutine(OpenMissionsForTutorial(self));
        };
        if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
            transitions->CheckTransition(run);
        } else {
            run();
        }
    });

    tutorials->TryTriggerTutorialState(Missions::FIRST_MISSION(), [self = Me(*this)] {
        ManagerLevelDataController* live = self.Get();
        if (live == nullptr) return;
        // The target is a handle and is checked again, because pooled mission cards may have
        // changed since they were registered.
        live->CheckTutorialObjectLoaded(Missions::FIRST_MISSION(), [](ManagerLevelDataController::TutorialObject target) {
            engine::SceneObject* object = target.Get();
            const auto highlighter = Highlighter::Instance();
            if (object == nullptr || !highlighter) return;
            Highlighter::TutorialSettings settings;
            settings.TargetVisibility = Highlighter::Visibility::FORCED_INTERACTABLE;
            highlighter->HighlightTutorial(*object, LocalizationManager::Term(TRY_NEXT_MISSION_TERM),
                                           Missions::FIRST_MISSION(), settings);
        });
    });

    tutorials->TryTriggerTutorialState(Missions::CLAIM_ACADEMY(), [self = Me(*this)] {
        ManagerLevelDataController* live = self.Get();
        if (live == nullptr) return;
        live->CheckTutorialObjectLoaded(Missions::CLAIM_ACADEMY(), [self](ManagerLevelDataController::TutorialObject target) {
            const auto highlight = [target] {
                engine::SceneObject* object = target.Get();
                const auto highlighter = Highlighter::Instance();
                if (object == nullptr || !highlighter) return;
                Highlighter::TutorialSettings settings;
                settings.TargetVisibility = Highlighter::Visibility::FORCED_INTERACTABLE;
                highlighter->HighlightTutorial(*object,
                                               LocalizationManager::Term(LEVEL_UP_TERM) + "! " +
                                                   LocalizationManager::Term(GO_CLAIM_REWARD_TERM),
                                               Missions::CLAIM_ACADEMY(), settings);
            };
            // The panel is closed before the highlight, which is passed on as ToggleOpen's
            // callback, so it follows the closing. Without a panel the highlight is shown at once.
            ManagerLevelDataController* current = self.Get();
            views::manager_level::MissionRoot* root = current != nullptr ? current->missionRoot.Get() : nullptr;
            if (root == nullptr) {
                highlight();
                return;
            }
            root->ToggleOpen(false, highlight);
        });
    });
}

}  // namespace game::screens::rewards

/*
 * Shows one banner at a time for mission progress and completion, and queues the missions that
 * arrive while a banner is busy or the current scene is unsuitable. An event passes through Pop to
 * Begin, which reads the last shown value from the preferences and requests the mission and the
 * manager level; the response starts Sequence, which slides the banner in, counts the bar up,
 * flashes a full bar and slides out. End hides the banner, stores the new value on success and
 * clears active_, after which OnUpdate can take the next mission from the queue. A click replaces
 * the running sequence with Retract, which reaches End as well. Sign-out stops the listening and
 * drops the queue and the tracked missions' stored values.
 */
#include "game/screens/guided_content/mission_progress/mission_progress_notification.h"

#include <algorithm>
#include <utility>

#include "client_data/events/subscribable_event_manager.h"
#include "client_data/rewards/progress/manager_level_records.h"
#include "client_data/rewards/records/reward_track_data_container.h"
#include "client_data/rewards/requests/reward_requests.h"
#include "engine/loop/frame_loop.h"
#include "engine/preferences/preference_store.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/debug/debug_wrapper.h"
#include "game/framework/core/events/base_event_handler.h"
#include "game/framework/core/requests/request_group.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/shell/bars/bar_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/color/color_definitions.h"
#include "game/views/manager_level/manager_level_widget.h"
#include "game/views/manager_level/mission_texts.h"
#include "network/core/status/request_status.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::screens::guided_content::mission_progress {

namespace {

using client_data::events::SubscribableEventManager;
using client_data::rewards::progress::ManagerLevelProgressDataContainer;
using client_data::rewards::records::RewardTrackDataContainer;
using client_data::rewards::requests::RewardRequests;
using framework::core::app_events::EventManager;
using framework::core::debug::DebugWrapper;
using framework::core::events::Handler;
using framework::core::requests::RequestGroup;
using framework::core::scene_type::SceneType;
using shell::scenes::TransitionManager;
using toolkit::color::ColorDefinitions;
using engine::Color;
using network::core::status::RequestStatus;

constexpr Color WHITE{1.0F, 1.0F, 1.0F, 1.0F};
constexpr Color BLACK{0.0F, 0.0F, 0.0F, 1.0F};
// White with zero alpha rather than black, so the flash overlay fades in by alpha alone without
// passing through grey.
constexpr Color CLEAR{1.0F, 1.0F, 1.0F, 0.0F};

// The banner's colours: before the flash and after it.
struct Colors {
    Color background;
    Color texts;
    Color fill;
    Color progress;
    Color flash;
};
// The two sets swap roles: the claim colour moves from the fill to the background while the fill
// turns white. The texts invert too, which keeps each readable against what lies behind it.
constexpr Colors RESET_COLORS{WHITE, BLACK, ColorDefinitions::ManagerLevelClaim, WHITE, CLEAR};
constexpr Colors FLASHED_COLORS{ColorDefinitions::ManagerLevelClaim, WHITE, WHITE, BLACK, WHITE};

// Blends each channel separately, alpha included: from 1 to 0 at t = 0.25 gives 0.75. Nothing
// limits t here, so a value outside 0 to 1 would overshoot; Flash clamps it beforehand.
Color Lerp(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

// Serves images and labels alike, as both offer SetColor. An empty handle is skipped, so a missing
// widget does not stop the others from being painted.
template <class G>
void Paint(const engine::Handle<G>& graphic, const Color& color) {
    if (G* live = graphic.Get()) live->SetColor(color);
}

using game::toolkit::basics::SetText;

std::string ProgressText(std::int32_t value, std::int32_t max) {
    return std::to_string(value) + "/" + std::to_string(max);
}

}  // namespace

// ---- life cycle ----

void MissionProgressNotification::OnStart() {
    // Puts the component into its idle state with the banner hidden above its slide. The reset
    // comes before Listen, so an event cannot meet half-initialised state.
    currentMissionIdentifier_.clear();
    oldValue_ = 0;
    upcomingValue_ = 0;
    active_ = false;
    PlaceBanner(startPosition);
    StopAnimation();
    if (engine::SceneObject* object = banner.Get()) object->SetActive(false);
    if (const auto events = EventManager::Instance()) {
        events->OnLogOut.Subscribe(Handler<>::Of(*this, &MissionProgressNotification::OnLogOut));
        events->OnLogIn.Subscribe(Handler<>::Of(*this, &MissionProgressNotification::OnLogIn));
    }
    Listen();
}

void MissionProgressNotification::OnDestroyed() {
    StopListening();
    SceneSingleton::OnDestroyed();
}

// Sign-out stops the listening; without a new subscription no banner would
// ever show again in this run.
void MissionProgressNotification::OnLogIn() { Listen(); }

// Both OnStart and OnLogIn call this. Without the listening_ guard, a sign-in after the start
// would subscribe twice and each event would ask for two banners.
void MissionProgressNotification::Listen() {
    if (listening_) return;
    SubscribableEventManager::OnMissionProgress().Subscribe(&MissionProgressNotification::OnDataLayerMissionProgress);
    SubscribableEventManager::OnMissionCompleted().Subscribe(&MissionProgressNotification::OnDataLayerMissionCompleted);
    listening_ = true;
}

// Mirrors Listen and may run repeatedly: destruction after a sign-out finds listening_ false and
// returns.
void MissionProgressNotification::StopListening() {
    if (!listening_) return;
    SubscribableEventManager::OnMissionProgress().Desubscribe(&MissionProgressNotification::OnDataLayerMissionProgress);
    SubscribableEventManager::OnMissionCompleted().Desubscribe(
        &MissionProgressNotification::OnDataLayerMissionCompleted);
    listening_ = false;
}

// The subscribed callbacks are static and look up the current instance for each event, so the
// event manager holds no pointer to the component and an event without an instance is dropped.
void MissionProgressNotification::OnDataLayerMissionProgress(const std::string& missionGUID) {
    if (const auto notification = Instance()) notification->OnMissionProgress(missionGUID);
}

void MissionProgressNotification::OnDataLayerMissionCompleted(const std::string& missionGUID) {
    if (const auto notification = Instance()) notification->OnMissionCompleted(missionGUID);
}

void MissionProgressNotification::OnLogOut() {
    StopListening();
    // Removes the stored start values of the tracked missions, so a banner after the next sign-in
    // does not count up from the previous session's progress. The loop needs the list, hence the
    // clearing comes after it.
    const auto store = engine::CurrentPreferenceStore();
    for (const std::string& mission : trackedMissionIdentifiers_) store->DeleteKey(ProgressKey(mission));
    trackedMissionIdentifiers_.clear();
    missionProgressQueue_.clear();
}

// ---- events and the queue ----

void MissionProgressNotification::OnMissionProgress(const std::string& missionGUID) {
    // Each mission is tracked once however often it progresses; the list tells OnLogOut which
    // preference keys to delete.
    if (std::find(trackedMissionIdentifiers_.begin(), trackedMissionIdentifiers_.end(), missionGUID) ==
        trackedMissionIdentifiers_.end()) {
        trackedMissionIdentifiers_.push_back(missionGUID);
    }
    Pop(missionGUID);
}

void MissionProgressNotification::OnMissionCompleted(const std::string& missionGUID) {
    const auto tracked = std::find(trackedMissionIdentifiers_.begin(), trackedMissionIdentifiers_.end(), missionGUID);
    if (tracked != trackedMissionIdentifiers_.end()) {
        // Deleted before Pop, so a banner that starts at once finds no stored value and fills the
        // bar from 0.
        engine::CurrentPreferenceStore()->DeleteKey(ProgressKey(missionGUID));
        trackedMissionIdentifiers_.erase(tracked);
    }
    Pop(missionGUID);
}

// Starts the banner at once or leaves the mission for OnUpdate. Duplicates are kept: two events
// for one mission give two banners, the second starting from the value the first one stored.
void MissionProgressNotification::Pop(const std::string& missionGUID) {
    if (!active_ && !MatchOrOnboardingOrLoading()) {
        Begin(missionGUID);
    } else {
        missionProgressQueue_.push_back(missionGUID);
    }
}

// Checks every frame, so waiting missions resume by themselves once the banner is done and the
// scene permits it. At most one starts per call, in order of arrival.
void MissionProgressNotification::OnUpdate() {
    if (active_ || missionProgressQueue_.empty() || MatchOrOnboardingOrLoading()) return;
    // A copy, because pop_front destroys the element that front refers to.
    const std::string next = missionProgressQueue_.front();
    missionProgressQueue_.pop_front();
    Begin(next);
}

bool MissionProgressNotification::MatchOrOnboardingOrLoading() const {
    const auto transitions = TransitionManager::Instance();
    // Without a transition manager there is no scene to object to, so banners are allowed.
    if (!transitions) return false;
    switch (transitions->CurrentSceneType()) {
        case SceneType::MATCH:
        case SceneType::MATCH_CARD_SELECTION:
        case SceneType::UPCOMING_MATCH:
        case SceneType::MATCH_SUMMARY:
        case SceneType::LOADER:
        case SceneType::LOGIN:
            return true;
        default:
            return false;
    }
}

// ---- one banner ----

void MissionProgressNotification::Begin(const std::string& missionGUID) {
    currentMissionIdentifier_ = missionGUID;
    // The value the player last saw for this mission, or 0 if none is stored. The bar counts up
    // from here.
    oldValue_ = engine::CurrentPreferenceStore()->GetInt(ProgressKey(missionGUID), 0);
    // Set before the requests go out, not when the banner appears, so events arriving during the
    // wait are queued instead of starting a second banner over this one.
    active_ = true;
    const auto group = RequestGroup::Create("MissionProgressNotification");
    group->AddRequest(&RewardRequests::RequestGetMission, {}, missionGUID);
    group->AddRequest(&RewardRequests::RequestGetMyManagerLevelProgress, {});
    // The response can come after the component is destroyed; the handle then yields null and the
    // result is ignored.
    group->StartRequests([self = engine::Handle<MissionProgressNotification>(*this)](
                             RequestStatus status, RewardTrackDataContainer mission,
                             ManagerLevelProgressDataContainer progress) {
        MissionProgressNotification* live = self.Get();
        if (live == nullptr) return;
        if (!status.IsSuccess()) {
            // The banner was never shown, so the old value stays stored and the next banner for
            // this mission still covers the whole gain. End also clears active_, without which the
            // queue would stay blocked.
            live->End(false);
            return;
        }
        if (views::manager_level::ManagerLevelWidget* level = live->managerLevelWidget.Get()) {
            level->SetManagerLevel(progress);
            level->SetManagerLevel(progress.AchievedLevel(), LEVEL_ICON_STATIC_PROGRESS);
        }
        SetText(live->titleText, mission.Name());
        SetText(live->descriptionText, views::manager_level::MissionDescription(mission));
        // Kept apart from the animation so that End can store the full new value even when a click
        // cuts the count short: from 2 to 5, a click while 3 is showing still stores 5.
        live->upcomingValue_ = mission.TotalProgress();
        live->RunAnimation(live->oldValue_, mission.TotalProgress(), mission.MaxCount());
    });
}

// Stops the previous routine first, so two sequences never move the same banner.
void MissionProgressNotification::RunAnimation(std::int32_t startValue, std::int32_t endValue, std::int32_t max) {
    StopAnimation();
    activeAnimation_ = StartRoutine(Sequence(startValue, endValue, max));
}

// The common exit of a banner, whether it ran through, was clicked away or failed to load. Pass
// true only when upcomingValue_ belongs to the current mission, since it is written under that
// mission's key.
void MissionProgressNotification::End(bool store) {
    StopAnimation();
    if (engine::SceneObject* object = banner.Get()) object->SetActive(false);
    if (store) engine::CurrentPreferenceStore()->SetInt(ProgressKey(currentMissionIdentifier_), upcomingValue_);
    active_ = false;
}

void MissionProgressNotification::StopAnimation() {
    StopRoutine(activeAnimation_);
    // Forgets the stopped routine, so a later stop does not refer to it again.
    activeAnimation_ = {};
}

void MissionProgressNotification::OnClick() {
    if (const auto tutorials = tutorial::TutorialManager::Instance()) {
        const tutorial::TutorialState* state = nullptr;
        // While a tutorial is active the click is ignored and the banner carries on undisturbed.
        if (tutorials->TryGetActiveTutorialState(state)) return;
    }
    // The sequence must stop first, or it and Retract would both set the banner's position.
    // Retract then takes over the job of calling End.
    StopAnimation();
    activeAnimation_ = StartRoutine(Retract());
    if (const auto transitions = TransitionManager::Instance()) {
        // The callback captures nothing and looks the manager up again, so it does not depend on
        // the pointer held here still being valid when it runs.
        transitions->CheckTransition([] {
            const auto live = TransitionManager::Instance();
            if (!live) return;
            // Without a popup open there is nothing to close (and nothing to warn about).
            if (live->Stack().size() > 1) live->CloseAllPopups();
            live->TransitionToScene(SceneType::MANAGER_LEVEL);
        });
    }
}

// ---- the sequence ----

engine::Routine MissionProgressNotification::Sequence(std::int32_t startValue, std::int32_t endValue,
                                                      std::int32_t max) {
    // The banner becomes visible here, after the data has arrived. The steps up to the first
    // co_await run without a pause, so texts, colours and position left by the previous banner are
    // replaced before the slide begins.
    if (engine::SceneObject* object = banner.Get()) object->SetActive(true);
    if (engine::Slider* bar = progressBar.Get()) {
        bar->SetMaxValue(static_cast<float>(max));
        bar->SetValue(static_cast<float>(startValue));
    }
    SetText(progressText, ProgressText(startValue, max));
    ResetColors();
    if (engine::Image* flash = flashImage.Get()) flash->Object().SetActive(false);
    PlaceBanner(startPosition);
    DebugWrapper::Log("Top Bar - Moving down");
    engine::Vector2 unfolded = unfoldedPosition;
    // Read once per banner: with an unfolded y of -50 and an offset of 80 the target is -130. Bars
    // that extend later do not move a banner already on its way.
    if (shell::bars::BarManager::IsExtendingBars()) unfolded.y -= static_cast<float>(extendedTopBarOffset);
    co_await MoveElement(unfolded);

    co_await engine::WaitSeconds(PRE_WAIT_DURATION);

    DebugWrapper::Log("Top Bar - Updating bar");
    float added = 0.0F;
    // Adds TICK_SPEED per fixed tick, so a larger gain takes proportionally longer. If the end
    // value is not above the start, the loop is skipped and the bar is set directly below.
    while (static_cast<float>(startValue) + added < static_cast<float>(endValue)) {
        co_await engine::FixedTick{};
        added += TICK_SPEED;
        SetProgress(static_cast<float>(startValue) + added, max);
    }
    // The last step can pass endValue, so bar and text are set to the exact figures here.
    if (engine::Slider* bar = progressBar.Get()) bar->SetValue(static_cast<float>(endValue));
    SetText(progressText, ProgressText(endValue, max));

    // Runs when the bar ends exactly full: 5 of 5 flashes, 4 of 5 goes straight to the wait.
    if (max == endValue) co_await Flash();
    co_await engine::WaitSeconds(POST_WAIT_DURATION);

    DebugWrapper::Log("Top Bar - Moving up");
    co_await MoveElement(startPosition);

    DebugWrapper::Log("Top Bar - Done");
    End(true);
}

engine::Routine MissionProgressNotification::Retract() {
    co_await MoveElement(startPosition);
    End(true);
}

// Slides the banner from wherever it is now, which lets Retract start in the middle of a slide
// without a jump. A missing rectangle ends the move at once and the caller continues.
engine::Routine MissionProgressNotification::MoveElement(engine::Vector2 target) {
    engine::LayoutRect* rect = movingRect.Get();
    if (rect == nullptr) co_return;
    const engine::Vector2 start = rect->AnchoredPosition();
    double elapsed = 0.0;
    while (true) {
        co_await engine::NextFrame{};
        elapsed += Loop().FrameTime().TotalSeconds();
        // The curve turns elapsed time into a share of the way: from y = 100 to -20, a share of
        // 0.25 gives 100 - 30 = 70.
        const float share = valueCurve.Evaluate(static_cast<float>(elapsed / POP_DURATION));
        // Fetched anew after each wait, because the rectangle may have gone in the meantime. Only
        // y is blended; x is written as 0 whatever the start and target hold.
        if (engine::LayoutRect* live = movingRect.Get()) {
            live->SetAnchoredPosition({0.0F, start.y + share * (target.y - start.y)});
        }
        // Tested after the write, so the frame that crosses POP_DURATION still positions the
        // banner.
        if (elapsed > POP_DURATION) break;
    }
}

engine::Routine MissionProgressNotification::Flash() {
    // Replaces the "5/5" figures; the next Sequence writes figures again.
    SetText(progressText, shell::localization::LocalizationManager::Term("general/completed") + "!");
    if (engine::Image* flash = flashImage.Get()) flash->Object().SetActive(true);
    float progress = 0.0F;
    while (progress < 1.0F) {
        co_await engine::NextFrame{};
        // Advances by frame time, so the blend lasts about FLASH_DURATION at any frame rate. The
        // last step usually passes 1, hence the clamp.
        progress += static_cast<float>(Loop().FrameTime().TotalSeconds() / FLASH_DURATION);
        SetFlashColors(std::clamp(progress, 0.0F, 1.0F));
    }
    SetFlashColors(1.0F);
}

void MissionProgressNotification::PlaceBanner(engine::Vector2 position) {
    if (engine::LayoutRect* rect = movingRect.Get()) rect->SetAnchoredPosition(position);
}

void MissionProgressNotification::SetProgress(float value, std::int32_t max) {
    if (engine::Slider* bar = progressBar.Get()) bar->SetValue(value);
    // The cast drops the fraction, so the text changes when a whole step is reached: at 3.7 of 5
    // the bar is already further on while the text still reads "3/5".
    SetText(progressText, ProgressText(static_cast<std::int32_t>(value), max));
}

// Undoes the colours a previous flash left behind, since the same widgets serve every banner.
void MissionProgressNotification::ResetColors() {
    Paint(backgroundImage, RESET_COLORS.background);
    Paint(titleText, RESET_COLORS.texts);
    Paint(descriptionText, RESET_COLORS.texts);
    Paint(fillImage, RESET_COLORS.fill);
    Paint(progressText, RESET_COLORS.progress);
    Paint(flashImage, RESET_COLORS.flash);
}

// Computes each colour from the two fixed sets and not from what the widgets show now, so rounding
// does not build up from frame to frame.
void MissionProgressNotification::SetFlashColors(float progress) {
    // At the end the final colours exactly, not a blend's rounding of them.
    const auto blend = [progress](const Color& from, const Color& to) {
        return progress >= 1.0F ? to : Lerp(from, to, progress);
    };
    Paint(backgroundImage, blend(RESET_COLORS.background, FLASHED_COLORS.background));
    Paint(titleText, blend(RESET_COLORS.texts, FLASHED_COLORS.texts));
    Paint(descriptionText, blend(RESET_COLORS.texts, FLASHED_COLORS.texts));
    Paint(fillImage, blend(RESET_COLORS.fill, FLASHED_COLORS.fill));
    Paint(progressText, blend(RESET_COLORS.progress, FLASHED_COLORS.progress));
    Paint(flashImage, blend(RESET_COLORS.flash, FLASHED_COLORS.flash));
}

}  // namespace game::screens::guided_content::mission_progress

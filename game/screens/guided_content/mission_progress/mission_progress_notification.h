#pragma once
// MissionProgressNotification: the banner that slides down from the top bar
// when a mission of the user's reward track makes progress or is completed.
// It shows the mission's name and description and a bar that ticks up from
// the value the user saw last time (kept on the device under
// "MissionProgress" + the mission's GUID) to the new one, flashes when the
// mission is complete and slides back up. Tapping it opens the manager-level
// screen. A SceneSingleton on the base scene's overlay canvas; one banner at
// a time, the others wait in a queue, as do events while a match, the
// loader or the login screen is on top.
//
// The banner always ends: after its sequence (storing the value shown),
// after a tap (storing it too: the user has seen it) and after a failed
// request (storing nothing); the next queued event follows. Sign-out drops
// the stored values of the missions seen since sign-in and the queue; each
// sign-in listens to the data layer's mission events again.
//
// The slides and the flash run on frames, the tick-up on fixed ticks. Main
// thread only, like every manager.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/layout/geometry.h"
#include "engine/layout/layout_rect.h"
#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/easing_curve.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/singleton/scene_singleton.h"

namespace game::views::manager_level {
class ManagerLevelWidget;
}

namespace game::screens::guided_content::mission_progress {

class MissionProgressNotification final
    : public framework::core::singleton::SceneSingleton<MissionProgressNotification> {
public:
    static constexpr float TICK_SPEED = 0.1F;
    static constexpr float POP_DURATION = 0.8F;
    static constexpr float PRE_WAIT_DURATION = 1.0F;
    static constexpr float POST_WAIT_DURATION = 2.0F;
    static constexpr float LEVEL_ICON_STATIC_PROGRESS = 0.6666667F;
    static constexpr float FLASH_DURATION = 0.1F;
    static constexpr const char* IDENTIFIER_MISSION_PROGRESS = "MissionProgress";

    // Scene data. A widget missing is skipped.
    engine::Handle<engine::SceneObject> banner;
    engine::Handle<engine::Image> backgroundImage;
    engine::Handle<engine::LayoutRect> movingRect;
    engine::Handle<engine::TextLabel> titleText;
    engine::Handle<engine::TextLabel> descriptionText;
    engine::Handle<engine::TextLabel> progressText;
    engine::Handle<engine::Slider> progressBar;
    engine::Handle<engine::Image> fillImage;
    engine::Handle<engine::Image> flashImage;
    engine::Handle<views::manager_level::ManagerLevelWidget> managerLevelWidget;
    engine::EasingCurve valueCurve = engine::EasingCurve::EaseInOut();
    engine::Vector2 startPosition{};
    engine::Vector2 unfoldedPosition{};
    std::int32_t extendedTopBarOffset = 0;

    // The data layer's mission events.
    void OnMissionProgress(const std::string& missionGUID);
    void OnMissionCompleted(const std::string& missionGUID);
    // The banner's button.
    void OnClick();
    // The event manager's sign-out.
    void OnLogOut();

    // Stops a running banner and plays one from `startValue` to `endValue` of `max`.
    void RunAnimation(std::int32_t startValue, std::int32_t endValue, std::int32_t max);
    // A developer's hook bound in the scene: 1 to 2 of 2.
    void TestAnimation() { RunAnimation(1, 2, 2); }

    // The top of the transition stack is a match, match summary, loader or
    // login screen.
    bool MatchOrOnboardingOrLoading() const;

    // A banner is being prepared or shown.
    bool IsActive() const noexcept { return active_; }
    const std::deque<std::string>& Queue() const noexcept { return missionProgressQueue_; }

    static std::string ProgressKey(const std::string& missionGUID) { return IDENTIFIER_MISSION_PROGRESS + missionGUID; }

protected:
    void Initiated() override {}
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void OnLogIn();
    void Listen();
    void StopListening();
    static void OnDataLayerMissionProgress(const std::string& missionGUID);
    static void OnDataLayerMissionCompleted(const std::string& missionGUID);

    void Pop(const std::string& missionGUID);
    void Begin(const std::string& missionGUID);
    // Hides the banner and lets the next event show; the value shown is
    // stored when `store`.
    void End(bool store);
    void StopAnimation();
    void PlaceBanner(engine::Vector2 position);
    void SetProgress(float value, std::int32_t max);
    void ResetColors();
    void SetFlashColors(float progress);

    // Hosted by this component, so they end with it.
    engine::Routine Sequence(std::int32_t startValue, std::int32_t endValue, std::int32_t max);
    engine::Routine Retract();
    engine::Routine MoveElement(engine::Vector2 target);
    engine::Routine Flash();

    std::vector<std::string> trackedMissionIdentifiers_;
    std::deque<std::string> missionProgressQueue_;
    engine::RoutineHandle activeAnimation_;
    std::string currentMissionIdentifier_;
    std::int32_t oldValue_ = 0;
    std::int32_t upcomingValue_ = 0;
    bool active_ = false;
    bool listening_ = false;
};

}  // namespace game::screens::guided_content::mission_progress

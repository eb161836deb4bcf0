#pragma once
// The scouting views: PlayerScoutItem, one scout slot of the scouting screen
// (idle, offering to start a scout, or running, with its region, its
// countdown and the coin price of finishing it at once), and
// ScoutAreaObject, one region of the send-scout screen with its scouting
// time.
//
// The slot's button carries one listener, the last set-up's action (a pooled
// slot never stacks them). Parts left out of the scene are skipped. Main
// thread only.

#include <functional>
#include <string>
#include <vector>

#include "client_data/transfer/containers/scout_data_container.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "platform/time/time_span.h"

namespace game::views::transfer {

class PlayerScoutItem final : public engine::CopyableComponent<PlayerScoutItem> {
public:
    using Action = std::function<void()>;

    // Scene data.
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> button;
    engine::Handle<engine::SceneObject> inactiveContainer;
    engine::Handle<engine::SceneObject> activeContainer;
    engine::Handle<engine::TextLabel> currentlyScoutingText;
    engine::Handle<engine::TextLabel> costText;
    engine::Handle<toolkit::timer_display::TimerDisplay> scoutingTimer;

    void SetupInactive(Action scoutButtonAction);
    void SetupActive(const client_data::transfer::ScoutDataContainer& scout, Action scoutButtonAction);

private:
    void ShowActive(bool active, Action scoutButtonAction);
};

class ScoutAreaObject final : public engine::CopyableComponent<ScoutAreaObject> {
public:
    // Scene data.
    std::vector<engine::Handle<engine::TextLabel>> toggleButtonTexts;
    engine::Handle<engine::TextLabel> timerText;

    // Every toggle text shows the area; the time in its highest unit only.
    void Setup(const std::string& scoutingAreaName, platform::time::TimeSpan scoutingTime);
};

}  // namespace game::views::transfer

#pragma once
// TriggeredContentManager: decides when a chain of content checks runs. A
// SceneSingleton of the base scene's managers, woken after the event,
// login, network and transition managers; while it is the instance it is
// the transition manager's triggered-content check, the network manager's
// connection slots and the loader data segment's warm-up.
//
// A run is requested after a transition, a reload when asked and a popup
// close (with the transition's finish as the callback), when the focus
// comes back after TRIGGERED_CONTENT_FOCUS_CHECK_MINUTES, at the next
// match's start, when the connection comes back, after a player auction
// changed and when a challenge match was found. A request waits for the
// running transition. It is skipped, its callback answering false at once
// without the finished event, unless the user is signed in with loading
// completed, no chain runs and the scene on top is none of MATCH,
// MATCH_CARD_SELECTION, UPCOMING_MATCH and REGISTRATION: the transition's
// finish must still reach the screen's controllers.
//
// Connection loss cancels the running chain (callback false and the
// event); logout cancels it silently and removes the seen-markers that
// describe the signed-in user. The markers are per device.
//
// Main thread only, like every manager.

#include <functional>
#include <set>

#include "engine/scene/handle.h"
#include "game/framework/core/singleton/scene_singleton.h"
#include "game/screens/guided_content/triggered_content/content_check_queue.h"
#include "platform/time/date_time.h"

namespace engine {
class SceneObject;
}

namespace game::screens::guided_content::triggered_content {

class TriggeredContentManager final : public framework::core::singleton::SceneSingleton<TriggeredContentManager> {
public:
    using ContentCheckQueue = triggered_content::ContentCheckQueue;
    using DateTime = platform::time::DateTime;

    static constexpr float TRIGGERED_CONTENT_FOCUS_CHECK_MINUTES = 15.0F;

    // `leagueEmblemTemplate`: the season-summary popup's header, carrying a
    // league emblem.
    explicit TriggeredContentManager(engine::Handle<engine::SceneObject> leagueEmblemTemplate = {});

    // Requests a run; the callback learns whether content was shown.
    void CheckForTriggeredContent(FoundTriggeredContentCallback callback = {});
    // One run at that time (device UTC); a time already scheduled is not
    // scheduled again.
    void ScheduleContentCheck(DateTime time);
    // Fetches the checks' data so that the first run answers from the
    // caches; calls back once every group has answered.
    void PreloadRequestGroups(std::function<void()> callback);
    // Cancels the running chain: its callback gets false, with the event.
    void CancelChecks();
    // The focus came back.
    void OnAppFocus();

    bool WasInQualificationAtLogin() const noexcept { return wasInQualificationAtLogin_; }
    bool IsRunning() const { return contentCheckQueue_.IsRunning(); }

protected:
    void Initiated() override;
    void OnDestroyed() override;

private:
    void RunChecks(FoundTriggeredContentCallback callback);
    void OnLogIn();
    void OnLogOut();
    void OnLoginAndLoadingCompleted();

    engine::Handle<engine::SceneObject> leagueEmblemTemplate_;
    std::set<DateTime> scheduledRefreshes_;
    ContentCheckQueue contentCheckQueue_;
    DateTime lastCheck_ = DateTime::MinValue();
    bool wasInQualificationAtLogin_ = false;
};

}  // namespace game::screens::guided_content::triggered_content

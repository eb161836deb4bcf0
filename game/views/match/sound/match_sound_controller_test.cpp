// The match sounds on a headless engine with an event manager, the sound
// manager and a recording sound player; event lists reach the controller
// through the live match service's queue, and time moves by frames.

#include "game/views/match/sound/match_sound_controller.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "engine/scene/scene_object.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/shell/sound/sound_manager.h"
#include "live_match/service/match_service.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/headless_engine.h"

namespace game::views::match::sound {
namespace {

using client_data::match::live::LiveMatchEventDataContainer;
using live_match::service::MatchService;
using platform::time::TimeSpan;
using shell::sound::SoundManager;
using MatchEvent = LiveMatchEventDataContainer::MatchEvent;
using Clip = shell::sound::AvailableAudioClips;

// Also the precision of the timing checks: a clip may sound up to one frame after it is due.
const TimeSpan kFrame = TimeSpan::FromMilliseconds(50);

// The controller looks at the type alone, so the other arguments are the same for each event.
LiveMatchEventDataContainer Event(MatchEvent type) {
    return LiveMatchEventDataContainer(type, 10, 0, {}, {}, "", "", true, false);
}

struct Case {
    std::string name;
    std::vector<MatchEvent> events;
    std::vector<std::string> clips;  // in the order played
    double seconds;                  // after the list arrived
    // The clips the sound manager knows; a case may pass a reduced set to leave one out.
    SoundManager::ClipNames names = SoundManager::ClientClipNames();
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class MatchSoundTest : public ::testing::TestWithParam<Case> {
public:
    // The event manager is needed for any sound at all, because the controller's delays run on it.
    void SetUp() override {
        managers.AddComponent<framework::core::app_events::EventManager>();
        managers.AddComponent<SoundManager>(GetParam().names);
        controller.RegisterCallbacks();
    }
    // The service's listeners are static and add up. Left in place, they would play each clip of
    // the next case twice.
    void TearDown() override { MatchService::ClearCallbacks(); }

    // Declared first because the members below are built from it; it is also destroyed last.
    test_kit::engine::HeadlessEngine engine;
    test_kit::engine::ScopedAudio audio{engine.Loop()};
    engine::SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    MatchSoundController controller;
};

TEST_P(MatchSoundTest, PlaysTheEventsClipsAfterThePlaybackDelay) {
    const Case& c = GetParam();
    std::vector<LiveMatchEventDataContainer> events;
    for (const MatchEvent type : c.events) events.push_back(Event(type));
    // This only queues the list. Running the queue on the next line hands it to the controller,
    // and that moment is the start of the delay.
    MatchService::OnMatchEvent(events);
    client_data::callbacks::CallbackQueue::RunQueuedCallbacks();
    const TimeSpan arrived = engine.Loop().TimeSinceStart();
    // Counted from arrival and not from the start of the engine, so it can be compared with
    // differences of loop time.
    const TimeSpan due = TimeSpan::FromSeconds(c.seconds);

    // Nothing sounds before the delay.
    while (engine.Loop().TimeSinceStart() - arrived + kFrame < due) engine.Frame(kFrame);
    // For a due time of 1.0 s the loop stops at 0.95 s, one frame short, so a clip heard by now
    // came too early.
    EXPECT_TRUE(audio->Calls().empty());
    // Three seconds, well past the longest due time of 1.25 s, so that late or surplus clips are
    // recorded too.
    engine.RunFrames(60, kFrame);

    std::vector<std::string> clips;
    for (const auto& call : audio->Calls()) {
        clips.push_back(call.clip);
        EXPECT_EQ(call.what, "one-shot");
        // Due at the delay, played in the first frame after it.
        EXPECT_GE(call.time - arrived, due) << call.clip;
        // Together with the check above this leaves a window of one frame: from 1.25 s up to, but
        // not including, 1.30 s for a goal.
        EXPECT_LT(call.time - arrived, due + kFrame) << call.clip;
    }
    // Compares order and number as well as names. For a silent case the loop above checks nothing
    // and this line does the work.
    EXPECT_EQ(clips, c.clips);
}

SoundManager::ClipNames WithoutKick() {
    // Works on a copy, so the full set stays intact for the other cases.
    SoundManager::ClipNames names = SoundManager::ClientClipNames();
    names.erase(Clip::FXKick);
    return names;
}

// Goals and own goals are due at 1.25 s, the playback delay of 1 s plus GOAL_DELAY; the rest at
// 1.0 s. Events of one list are not spaced out, so the four set pieces give four whistles in one
// frame. The case name becomes part of the test name, so it must be unique and made of characters
// gtest accepts.
INSTANTIATE_TEST_SUITE_P(
    Events, MatchSoundTest,
    ::testing::Values(
        Case{"Goal",
             {MatchEvent::GOAL},
             {"FXKick", "FXMediumCrowdApplause", "FXMediumCrowdGoal"},
             1.25},
        Case{"OwnGoal", {MatchEvent::OWN_GOAL}, {"FXMediumCrowdMiss"}, 1.25},
        Case{"Save", {MatchEvent::SAVE}, {"FXKick", "FXMediumCrowdApplause"}, 1.0},
        Case{"Miss", {MatchEvent::MISS}, {"FXKick", "FXMediumCrowdMiss"}, 1.0},
        Case{"Kickoff", {MatchEvent::KICKOFF}, {"FXKick"}, 1.0},
        Case{"Pause", {MatchEvent::PAUSE}, {"FXMediumCrowdApplause", "FXSingleWhistle"}, 1.0},
        Case{"SetPieces",
             {MatchEvent::CORNER_KICK, MatchEvent::PENALTY_KICK, MatchEvent::FREE_KICK,
              MatchEvent::THROWIN},
             {"FXSingleWhistle", "FXSingleWhistle", "FXSingleWhistle", "FXSingleWhistle"},
             1.0},
        Case{"PeopleAndCards",
             {MatchEvent::SUBSTITUTION, MatchEvent::HEAVY_INJURY, MatchEvent::RED_CARD},
             {"FXSub", "FXInjury", "FXRedYellowCard"},
             1.0},
        Case{"Silent", {MatchEvent::PASS, MatchEvent::TACKLE, MatchEvent::SHOOT_OUT}, {}, 1.0},
        // A clip the sound manager lacks is silent; the rest still play.
        Case{"MissingClip", {MatchEvent::SAVE}, {"FXMediumCrowdApplause"}, 1.0, WithoutKick()}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace game::views::match::sound

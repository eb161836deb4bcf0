/*
 * Turns live match events into sound clips. The registered handler holds a delivered list back by
 * the playback delay, then maps each event to a fixed set of clips. Goals and own goals pass
 * through a second timer first, so in a mixed list the other events sound before them. Without an
 * event manager or a sound manager nothing is played.
 */
#include "game/views/match/sound/match_sound_controller.h"

#include <functional>
#include <initializer_list>
#include <utility>

#include "game/framework/core/app_events/event_manager.h"
#include "game/shell/sound/sound_manager.h"
#include "game/toolkit/animation/interpolator.h"
#include "live_match/service/match_service.h"

namespace game::views::match::sound {
namespace {

using framework::core::app_events::EventManager;
using shell::sound::SoundManager;
using Clip = shell::sound::AvailableAudioClips;
using MatchEvent = MatchSoundController::LiveMatchEventDataContainer::MatchEvent;

// Without an event manager the action is dropped, not run at once.
void Later(double seconds, std::function<void()> action) {
    if (const auto events = EventManager::Instance())
        events->InvokeGlobalAction(std::move(action), seconds);
}

void Play(std::initializer_list<Clip> clips) {
    const auto sound = SoundManager::Instance();
    if (!sound)
        return;
    for (const Clip clip : clips) sound->PlaySound(clip);
}

}  // namespace

void MatchSoundController::RegisterCallbacks() {
    // The handler is a static member, so the service holds no pointer to this object.
    live_match::service::MatchService::RegisterMatchEventCallback(
        &MatchSoundController::HandleMatchEvents);
}

void MatchSoundController::HandleMatchEvents(std::vector<LiveMatchEventDataContainer> events) {
    // The list moves into the closure because it is used after this call has returned.
    Later(toolkit::animation::Interpolator::GetDelay(), [events = std::move(events)] {
        for (const auto& event : events) {
            const MatchEvent type = event.GetMatchEvent();
            if (type == MatchEvent::GOAL || type == MatchEvent::OWN_GOAL) {
                // The event is copied, since the list dies with the outer closure. The delays add
                // up: a playback delay of 1 s makes a goal sound at 1.25 s.
                Later(GOAL_DELAY, [event] { HandleMatchEvent(event); });
            } else {
                HandleMatchEvent(event);
            }
        }
    });
}

void MatchSoundController::HandleMatchEvent(const LiveMatchEventDataContainer& event) {
    // Kick, crowd applause, whistle, then the event's own sound.
    switch (event.GetMatchEvent()) {
        case MatchEvent::GOAL:
            Play({Clip::FXKick, Clip::FXMediumCrowdApplause, Clip::FXMediumCrowdGoal});
            break;
        case MatchEvent::KICKOFF:
        case MatchEvent::GOAL_KICK:
            Play({Clip::FXKick});
            break;
        case MatchEvent::SAVE:
            Play({Clip::FXKick, Clip::FXMediumCrowdApplause});
            break;
        case MatchEvent::MISS:
            Play({Clip::FXKick, Clip::FXMediumCrowdMiss});
            break;
        // An own goal gets the groan of a miss, without kick or applause.
        case MatchEvent::OWN_GOAL:
            Play({Clip::FXMediumCrowdMiss});
            break;
        case MatchEvent::CORNER_KICK:
        case MatchEvent::PENALTY_KICK:
        case MatchEvent::FREE_KICK:
        case MatchEvent::THROWIN:
            Play({Clip::FXSingleWhistle});
            break;
        case MatchEvent::PAUSE:
            Play({Clip::FXMediumCrowdApplause, Clip::FXSingleWhistle});
            break;
        case MatchEvent::SUBSTITUTION:
            Play({Clip::FXSub});
            break;
        case MatchEvent::INJURY:
        case MatchEvent::HEAVY_INJURY:
            Play({Clip::FXInjury});
            break;
        case MatchEvent::YELLOW_CARD:
        case MatchEvent::RED_CARD:
            Play({Clip::FXRedYellowCard});
            break;
        // Types without a case, such as passes and tackles, stay silent.
        default:
            break;
    }
}

}  // namespace game::views::match::sound

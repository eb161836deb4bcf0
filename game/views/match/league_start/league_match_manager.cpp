/*
 * Asks for a running or an upcoming match and turns the answer into a scene transition that
 * carries the match id in a DataContext. Both paths end in TransitionTo but differ in who judges
 * the status. The running-match path receives each answer itself and reports the outcome through
 * its callback. The upcoming-match path names its accepted status code in the request and goes on
 * only with an accepted answer.
 */
#include "game/views/match/league_start/league_match_manager.h"

#include <memory>
#include <string>
#include <utility>

#include "client_data/match/records/match_schedule_records.h"
#include "game/framework/core/debug/debug_wrapper.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/game_requests/game_requests.h"
#include "game/shell/scenes/transition_manager.h"
#include "live_match/match/live_match.h"

namespace game::views::match {

namespace {

using framework::core::debug::DebugWrapper;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::identifiers::PreferenceIdentifiers;
using framework::core::scene_type::SceneType;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using services::preferences::PreferenceUtilities;
using shell::game_requests::GameRequests;
using shell::scenes::TransitionManager;

// Without a transition manager the scene change is dropped with an error line, and the caller is
// not told.
void TransitionTo(SceneType scene, std::shared_ptr<DataContext> context) {
    if (const auto transitions = TransitionManager::Instance()) {
        transitions->TransitionToScene(scene, std::move(context));
    } else {
        DebugWrapper::LogError("League Match Manager: No transition manager");
    }
}

}  // namespace

void LeagueMatchManager::StartOnGoingMatch(DidStartCallback didStartCallback) {
    // This variant hands failed answers to the lambda too, so the lambda has to pass the status to
    // the policy itself. With DataRequest a failure would leave the caller without its false.
    UnhandledDataRequest(
        GameRequests::Current()->RequestGetOngoingMatch,
        [didStartCallback = std::move(didStartCallback)](RequestStatus status, GameRequests::OngoingMatch match) {
            // The policy reports the failure; the caller still learns that
            // nothing was joined.
            if (!framework::core::status_policy::HandleRequestStatus(status, {})) {
                if (didStartCallback) didStartCallback(false);
                return;
            }
            const std::string guid = match.GUID().value_or(std::string());
            const std::string blacklisted =
                PreferenceUtilities::GetPreference(PreferenceIdentifiers::Match::BLACKLISTED_MATCH());
            // An answer without a match has nothing to join.
            if (guid.empty() || guid == blacklisted) {
                // An absent match and a blacklisted one both end here, but only the second is
                // logged. Past this check the two ids are equal, so either one names the match.
                if (!guid.empty()) {
                    DebugWrapper::Log("League Match Manager: The match " + blacklisted +
                                      " was blacklisted and will not be connected to again");
                }
                if (didStartCallback) didStartCallback(false);
                return;
            }
            // The caller hears true while the old scene is still current; LiveMatch learns the id
            // next, before the match scene is requested.
            if (didStartCallback) didStartCallback(true);
            live_match::match::LiveMatch::OnMatchJoin(guid);
            auto context = std::make_shared<DataContext>(guid);
            context->Add(DataContextIdentifiers::Match::ABOUT_TO_START(), true);
            context->Add(DataContextIdentifiers::Match::JOIN_IN_PROGRESS(), true);
            TransitionTo(SceneType::MATCH, std::move(context));
        });
}

void LeagueMatchManager::ShowNextUpcomingMatch(bool leagueOnly, bool forceLockPlayerInside,
                                               OpenedCallback openedCallback) {
    DataRequest(
        GameRequests::Current()->RequestGetUpcomingMatch,
        [forceLockPlayerInside, openedCallback = std::move(openedCallback)](GameRequests::UpcomingMatch match) {
            auto context = std::make_shared<DataContext>(match.GUID().value_or(std::string()));
            context->Add(DataContextIdentifiers::UpcomingMatch::FORCE_LOCK_PLAYER_INSIDE_POPUP(),
                         forceLockPlayerInside);
            TransitionTo(SceneType::UPCOMING_MATCH, std::move(context));
            // Runs once the transition has been asked for, not once it has finished, so the screen
            // may not be up yet.
            if (openedCallback) openedCallback();
        },
        {RequestStatusCode::IsOnboarding}, leagueOnly);
}

}  // namespace game::views::match

#pragma once
// The reload steps of a session start, run after the account check on
// worker tasks, and the binding that hands them to SessionSteps. They read
// the caches of every data area, so they sit above all of them.
//
// - ReloadSettings: clears the configuration documents and the translation
//   map, then an unsent group (4 at a time) of the documents' requests;
//   SimulatorConfig is cleared and left to its next read.
// - ReloadUserData: new per-user holders for the id, then an unsent group (4
//   at a time) of ensure and refresh requests; building it clears the
//   refreshed entries. The members that need a set-up account come last.
// - ReloadLeagueAndUpcomingMatch: the user's tracked league (its result
//   fills the league caches) and the unfinished matches fetched again.
// - SetupDiagnostics: chat reports and the user's request diagnostics from
//   PublicConfig's user section; a failed fetch switches both off. The chat
//   key goes to SlackReport::Enable and nowhere else.
// - ResetTutorialObjectsAsync: what an unfinished tutorial loop left behind,
//   reset one call after another; a failed call does not stop the walk, a
//   missing loop or player list raises.
//
// No step reports a failed fetch: each cache keeps its own failure.

#include <memory>
#include <string>

#include "client_data/session/manager/session_steps.h"
#include "network/core/requests/request_group.h"
#include "platform/async/task.h"

namespace client_data::club {
class ClubData;
}
namespace client_data::player::data {
class OwnedPlayerData;
}
namespace client_data::user {
class UserData;
}

namespace client_data::session {

class SessionReloadSteps {
public:
    using RequestGroup = network::core::requests::RequestGroup;
    template <class T = void>
    using Task = platform::async::Task<T>;

    // Both groups send their members four at a time, each batch after the one before.
    static constexpr std::int32_t BATCH_SIZE = 4;

    SessionReloadSteps() = delete;

    static std::shared_ptr<RequestGroup> ReloadSettings();
    static std::shared_ptr<RequestGroup> ReloadUserData(std::string userId, bool accountIsSetup);
    static Task<> ReloadLeagueAndUpcomingMatch(LeagueSettings config, std::string myId);
    static Task<> SetupDiagnostics(std::string gameAccountId);
    static Task<> ResetTutorialObjectsAsync(TutorialSettings settings, std::shared_ptr<user::UserData> user,
                                            std::shared_ptr<club::ClubData> club,
                                            std::shared_ptr<player::data::OwnedPlayerData> players);
};

// Binds every slot of SessionSteps to these steps and to the areas' own
// operations (aliases, the remembered training, the reward tracks). Safe to
// call again; the client binds once before its first sign-in.
void BindSessionSteps();

}  // namespace client_data::session

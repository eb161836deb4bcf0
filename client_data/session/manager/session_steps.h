#pragma once
// The steps of a session start and a logout that read the caches of the data
// areas above the session library (configuration reload, diagnostics, the
// alias collection, the per-user caches, the league, the tutorial reset, the
// remembered training, the reward tracks). They are function slots: the
// session reload binds them at start-up, and the session start and logout
// call them exactly where those steps run.
//
// An unbound slot does nothing: a group slot gives an empty group, a task
// slot a completed task. Bind may come from any thread while others call the
// slots; a call uses the steps bound when it begins.

#include <functional>
#include <memory>
#include <string>

#include "common/swizzle/swizzle.h"
#include "network/config/league/league_document.h"
#include "network/config/platform/account_document.h"
#include "network/config/player/player_document.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/config/translation/translation_map_data_result.h"
#include "network/core/requests/request_group.h"
#include "platform/async/task.h"

namespace client_data::session {

// The five values the tutorial steps read, fetched together.
using TutorialSettings = common::swizzle::Swizzle<std::shared_ptr<const Config::TranslationMapDataResult>,
                                                  std::shared_ptr<const Config::AccountConfig>,
                                                  std::shared_ptr<const Config::PlayerConfig>,
                                                  std::shared_ptr<const Config::RewardTrackConfig>,
                                                  std::shared_ptr<const Config::LeagueConfig>>;
using LeagueSettings = common::swizzle::Swizzle<std::shared_ptr<const Config::LeagueConfig>>;

class SessionSteps {
public:
    using RequestGroup = network::core::requests::RequestGroup;
    template <class T = void>
    using Task = platform::async::Task<T>;

    // The slots; an empty one is unbound. Groups are returned unsent.
    struct Slots {
        std::function<std::shared_ptr<RequestGroup>()> reloadSettings;
        std::function<Task<>(std::string gameAccountId)> setupDiagnostics;
        // Replaces the alias collection by one for the id and starts its fetch.
        std::function<void(std::string gameAccountId)> replaceAliases;
        std::function<std::shared_ptr<RequestGroup>(std::string userId, bool accountIsSetup)> reloadUserData;
        std::function<Task<>(LeagueSettings config, std::string myId)> reloadLeagueAndUpcomingMatch;
        // Reads the signed-in user, club and player group itself.
        std::function<Task<>(TutorialSettings settings)> resetTutorialObjects;
        std::function<void()> clearLatestPerformedTraining;
        std::function<void()> clearRewardTracksCache;
    };

    SessionSteps() = delete;

    // Replaces every slot at once and returns the slots bound before.
    static Slots Bind(Slots slots);

    static std::shared_ptr<RequestGroup> ReloadSettings();
    static Task<> SetupDiagnostics(std::string gameAccountId);
    static void ReplaceAliases(std::string gameAccountId);
    static std::shared_ptr<RequestGroup> ReloadUserData(std::string userId, bool accountIsSetup);
    static Task<> ReloadLeagueAndUpcomingMatch(LeagueSettings config, std::string myId);
    static Task<> ResetTutorialObjects(TutorialSettings settings);
    static void ClearLatestPerformedTraining();
    static void ClearRewardTracksCache();
};

}  // namespace client_data::session

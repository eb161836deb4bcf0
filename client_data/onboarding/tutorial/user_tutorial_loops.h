#pragma once
// The tutorial loops of a game account: the state a stored loop has for the
// client, the loop records of the screens, the search for a loop state, the
// write of loop states and whether the home-screen tickets may show.
//
// A stored loop state counts only while the loop's requirement holds in the
// signed-in user's current data (shop, inventory, club, team, matches,
// reward tracks), read anew at each resolution. Those caches sit above the
// user record, so these operations live here, beside UserData, and take the
// user's entry first.
//
// - A holder that is not set (nobody signed in, the user's data not loaded)
//   is a failed read: the requirement fails and the loop reads INACTIVE.
//   No failure of a requirement read reaches the caller's status; an
//   exception in one faults the task.
// - Reads run one after another, never at once, and hold no lock.
// - The write notes the store guard's generation when it starts: an answer
//   that arrives after a logout's clearing pass is not stored, and the
//   write's status is the answer either way.
//
// A null entry raises ArgumentNullError in the task.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "client_data/onboarding/tutorial/tutorial_loop_data_container.h"
#include "client_data/user/data/user_data.h"
#include "common/reflection/type_info.h"
#include "common/swizzle/swizzle.h"
#include "network/config/league/league_document.h"
#include "network/config/platform/account.h"
#include "network/config/platform/account_document.h"
#include "network/config/platform/client_document.h"
#include "network/config/player/player_document.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/config/translation/translation_map_data_result.h"
#include "network/core/status/request_status.h"
#include "network/core/values/multi_list.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/game_account/tutorial.h"
#include "platform/async/task.h"

namespace client_data::onboarding {

// The five documents the tutorial reads, fetched together by the caller.
using TutorialSettings = common::swizzle::Swizzle<std::shared_ptr<const ::Config::TranslationMapDataResult>,
                                                  std::shared_ptr<const ::Config::AccountConfig>,
                                                  std::shared_ptr<const ::Config::PlayerConfig>,
                                                  std::shared_ptr<const ::Config::RewardTrackConfig>,
                                                  std::shared_ptr<const ::Config::LeagueConfig>>;
using ClientSettings = common::swizzle::Swizzle<std::shared_ptr<const ::Config::ClientConfig>>;

class UserTutorialLoops {
public:
    using RequestStatus = network::core::status::RequestStatus;
    template <class T>
    using Task = platform::async::Task<T>;
    template <class T>
    using StatusAnd = std::pair<RequestStatus, T>;
    using User = std::shared_ptr<user::UserData>;
    using Account = std::shared_ptr<::Message::Services::GameAccount::GameAccountResponse>;
    using StoredLoop = std::shared_ptr<::Message::Services::GameAccount::TutorialLoop>;
    using StoredLoops = user::UserData::TutorialLoops;
    using LoopEdits = common::reflection::Array<std::shared_ptr<::Message::Services::GameAccount::TutorialLoopEdit>>;
    // The configured loops in AllLoops order; none: no configuration.
    using LoopConfigs = std::optional<network::core::values::MultiList<std::shared_ptr<::Config::TutorialLoopValues>>>;
    // None: the account read failed.
    using Records = std::shared_ptr<std::vector<TutorialLoopDataContainer>>;

    UserTutorialLoops() = delete;

    // Every loop of the user: the stored loops in stored order (a type
    // stored twice twice), then every other type as INACTIVE in ascending
    // order of value.
    static Task<StatusAnd<Records>> GetTutorialLoopsAsync(User user, TutorialSettings settings, bool checkRequirements);
    // One record per asked type, in the order asked.
    static Task<StatusAnd<Records>> GetTutorialLoops(User user, TutorialSettings settings,
                                                     std::vector<TutorialLoopType> types, bool checkRequirements);
    // The empty record on a failed read.
    static Task<StatusAnd<TutorialLoopDataContainer>> GetTutorialLoop(User user, TutorialSettings settings,
                                                                      TutorialLoopType type, bool checkRequirements);
    // From an account already read (none: no stored loops).
    static Task<TutorialLoopDataContainer> GetTutorialLoop(User user, TutorialSettings settings, Account response,
                                                           TutorialLoopType type, bool checkRequirements);
    // The record of `type` from the first stored loop of that type; INACTIVE
    // when none is stored.
    static Task<TutorialLoopDataContainer> CreateTutorialLoopData(User user, TutorialSettings settings,
                                                                  StoredLoops loops, LoopConfigs loopConfigs,
                                                                  TutorialLoopType type, bool checkRequirements);
    // The flag of the first configured loop of `type`; false without one or
    // without configuration.
    static bool GetCanOverrideCurrentLoop(const LoopConfigs& loopConfigs, TutorialLoopType type);

    // Looks only at loops stored with `state`; INACTIVE is also true when
    // some type has no stored loop. False on a failed read.
    static Task<StatusAnd<bool>> HasTutorialLoopWithState(User user, TutorialSettings settings, TutorialLoopState state,
                                                          bool checkRequirements);

    // The stored state while the requirement holds, else INACTIVE.
    static Task<TutorialLoopState> ResolveTutorialLoopState(User user, TutorialSettings settings, StoredLoop tutorialLoop);
    static Task<bool> CheckTutorialRequirements(User user, TutorialSettings settings, StoredLoop tutorialLoop);

    // Sends the edits as given (an empty array too) for this entry's account
    // and stores the answer in it; a failed write changes nothing.
    static Task<RequestStatus> SetTutorialLoops(User user, LoopEdits loops);

    // Whether the home-screen tickets may show; false on a failed read.
    static Task<StatusAnd<bool>> ShouldShowTickets(User user, TutorialSettings config1, ClientSettings config2);
};

}  // namespace client_data::onboarding

#pragma once
// ChallengeManager: every challenge tracker the process has seen, in one map
// keyed by tracker id, and the signed-in user's tracker list over it.
//
// The map's creator always makes a ChallengeData; the onboarding tracker is
// made by the user's list and never enters the map. MyChallenges is absent
// until the session first loads the user's data and is replaced at every
// reload; it is read and replaced atomically.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "client_data/challenge/trackers/challenge_data_base.h"
#include "network/cache/map/dynamic_data_map.h"
#include "network/cache/owner_group/cache_instances.h"

namespace client_data::challenge::trackers {

class OwnedChallengeData;

class ChallengeManager {
public:
    using ChallengeMap = network::cache::map::DynamicDataMap<ChallengeDataBase, ChallengeTrackerResponse>;

    ChallengeManager() = delete;

    // Made on first use, never destroyed.
    static const std::shared_ptr<ChallengeMap>& Challenges();
    // None before the first load of the user's data.
    static std::shared_ptr<OwnedChallengeData> MyChallenges();
    static void SetMyChallenges(std::shared_ptr<OwnedChallengeData> challenges);

    // The user's first tracker of the social-league challenge; FAIL without
    // the user's list.
    static platform::async::Task<std::pair<ChallengeDataBase::RequestStatus, std::shared_ptr<ChallengeDataBase>>>
    GetCurrentSocialChallengeAsync(const ChallengeDataBase::ChallengeRecord& config);

    using Creator = std::function<std::shared_ptr<ChallengeDataBase>(const std::optional<std::string>&)>;

    // The map's creator: a ChallengeData for any tracker id, unless a test
    // has put its own trackers in place (SetDataCreator; empty restores it).
    static std::shared_ptr<ChallengeDataBase> DataCreator(const std::optional<std::string>& trackerId);
    static void SetDataCreator(Creator creator);
};

}  // namespace client_data::challenge::trackers

KLD_CACHE_ID_MAP(extern, ::client_data::challenge::trackers::ChallengeDataBase, ::client_data::challenge::trackers::ChallengeTrackerResponse);

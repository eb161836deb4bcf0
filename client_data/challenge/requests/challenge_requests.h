#pragma once
// ChallengeRequests: the screens' face of the user's challenges. Each request
// returns at once, runs its body as a tracked task under its own name on a
// worker (after the configuration documents it needs) and answers once, on
// the main thread, with a status first. A failed step answers its code alone
// with empty results; an error inside a body (no user list yet, no
// social-league blitz) answers FAIL.
//
// Trackers are reached only through the tracker base, the user's list, the
// challenge map's add-or-refresh and the social-league companions. A join
// stores the answered tracker only through the store guard: after a logout
// it answers its status and leaves the map alone.
//
// Lists travel as shared arrays; a failed request answers a null one.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/challenge/leaderboards/leaderboard_entry_data_container.h"
#include "client_data/challenge/records/challenge_bracket_data_container.h"
#include "client_data/challenge/records/challenge_display_data_container.h"
#include "client_data/challenge/records/challenge_info_data_container.h"
#include "client_data/challenge/rewards/challenge_reward_data.h"
#include "client_data/challenge/social_league/social_challenge_records.h"
#include "network/core/enums/match.h"
#include "network/core/status/request_status.h"

namespace client_data::challenge::requests {

// What a blitz join tells the live match first, so it can prepare the user's
// team. The live match fills it at its set-up; unfilled it does nothing.
class ChallengeMatchQueueHook {
public:
    ChallengeMatchQueueHook() = delete;

    // An empty function empties the hook.
    static void Set(std::function<void()> onQueue);
    // Runs the function outside the hook's lock.
    static void Call();
};

class ChallengeRequests {
public:
    using RequestStatus = network::core::status::RequestStatus;
    using ChallengeType = ::Enum::Services::Match::ChallengeType;
    using Info = records::ChallengeInfoDataContainer;
    using InfoArray = std::shared_ptr<std::vector<Info>>;
    using Rows = std::shared_ptr<std::vector<leaderboards::LeaderboardEntryDataContainer>>;
    using GroupRows = std::shared_ptr<std::vector<social_league::SocialChallengeLeaderboardEntryDataContainer>>;

    using TitleCallback = std::function<void(RequestStatus, records::ChallengeTitleDataContainer)>;
    using InfoCallback = std::function<void(RequestStatus, Info)>;
    using InfoArrayCallback = std::function<void(RequestStatus, InfoArray)>;
    using LeaderboardsCallback = std::function<void(RequestStatus, Info, Rows)>;
    using GroupRowsCallback = std::function<void(RequestStatus, GroupRows)>;
    using GroupInfoCallback = std::function<void(RequestStatus, social_league::SocialChallengeInfoDataContainer)>;
    using DisplayCallback = std::function<void(RequestStatus, records::ChallengeDisplayDataContainer)>;
    using EntryCallback = std::function<void(RequestStatus, leaderboards::LeaderboardEntryDataContainer)>;
    using BracketCallback = std::function<void(RequestStatus, records::ChallengeBracketDataContainer)>;
    // Placement (0 outside the bracket), reward type and amount.
    using PlacementCallback =
        std::function<void(RequestStatus, std::int32_t, rewards::ChallengeRewardType, std::int32_t)>;
    using StatusCallback = std::function<void(RequestStatus)>;

    ChallengeRequests() = delete;

    // The title of a blitz of that id, else of a cup (NotFound, 704, for neither).
    static void RequestGetChallengeTitle(std::optional<std::string> challengeId, TitleCallback callback);
    // The user's first active tracker of the challenge.
    static void RequestGetChallenge(std::optional<std::string> challengeId, InfoCallback callback);
    // Every tracker of the user, latest end first (equal ends in the list's order).
    static void RequestGetChallenges(InfoArrayCallback callback);
    // The ended tracker whose reward came last (the later in the list on a
    // tie); signed in only.
    static void RequestGetLastFinishedRewardedChallenge(InfoCallback callback, bool isDiscrete = false);
    static void RequestGetLastFinishedRewardedChallengeAsync(InfoCallback callback);
    // The tracker's record and its board's rows, each empty when its own read
    // failed, with the first failure.
    static void RequestGetChallengeLeaderboards(std::string trackerId, LeaderboardsCallback callback);
    static void RequestGetSocialChallengeGroupLeaderboard(std::string trackerId, GroupRowsCallback callback);
    static void RequestGetSocialChallengeInfo(std::string trackerId, GroupInfoCallback callback);
    // The display record of the social-league blitz.
    static void RequestGetSocialChallengeDisplay(DisplayCallback callback);
    static void RequestGetMyChallengeLeaderboardEntry(std::string trackerId, EntryCallback callback);
    static void RequestGetChallengeBracket(std::string trackerId, BracketCallback callback);
    // Signed in only.
    static void RequestGetMyChallengeBracketPlacementAndReward(std::string trackerId, PlacementCallback callback);
    // Every tracker is set up; the first failure is answered.
    static void RequestSetupChallengesForViewing(StatusCallback callback);
    // Queues the user at the challenge match-maker; the join's status as the
    // service gave it.
    static void RequestJoinChallenge(std::optional<std::string> challengeId, ChallengeType type,
                                     StatusCallback callback);
    static void RequestLeaveChallengeBracket(StatusCallback callback);
};

}  // namespace client_data::challenge::requests

#pragma once
// ChallengeDataBase: the cached record of one run of a challenge (a blitz, a
// cup or the onboarding challenge), keyed by the tracker id, with the
// answers the challenge screens ask of every tracker. The derived classes
// give the fetch, the expiry, the display record, the bracket, the rewards,
// the end time and the reward hand-out.
//
// Every query first reads the entry's own tracker (fetching it when missing
// or expired); a failed read passes its status on, with empty results.
//
// Locks: the two leaderboard handles are read and replaced under the cache
// lock, and readers work on their copy. The expiration ticks are one atomic
// value, read by the leaderboards' getters from other tasks.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "client_data/challenge/leaderboards/challenge_leaderboard_data.h"
#include "client_data/challenge/leaderboards/leaderboard_entry_data_container.h"
#include "client_data/challenge/records/challenge_bracket_data_container.h"
#include "client_data/challenge/records/challenge_info_data_container.h"
#include "client_data/team/containers/team_emblem_data_container.h"
#include "common/swizzle/swizzle.h"
#include "network/cache/dynamic_data/keyed_data.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/config/challenge/challenge_extensions.h"
#include "network/core/enums/match.h"
#include "network/core/status/request_status.h"
#include "network/messages/challenge_match_maker/challenges.h"
#include "network/messages/leaderboard/leaderboard_entry_response.h"
#include "platform/async/task.h"
#include "platform/time/date_time.h"

namespace client_data::challenge::trackers {

using ChallengeTrackerResponse = ::Message::Services::ChallengeMatchMaker::ChallengeTrackerResponse;

class ChallengeDataBase
    : public network::cache::dynamic_data::DynamicDataId<ChallengeTrackerResponse> {
    using Base = network::cache::dynamic_data::DynamicDataId<ChallengeTrackerResponse>;

public:
    template <class T>
    using Task = platform::async::Task<T>;
    using RequestStatus = network::core::status::RequestStatus;
    using DateTime = platform::time::DateTime;
    using ChallengeType = ::Enum::Services::Match::ChallengeType;
    using TrackerState = ::Enum::Services::ChallengeMatchMaker::ChallengeTrackerState;
    using Leaderboard = leaderboards::ChallengeLeaderboardData;
    using LeaderboardPtr = std::shared_ptr<Leaderboard>;
    using ChallengeRecord = Leaderboard::ChallengeRecord;
    using LeaderboardConfigs = Leaderboard::Configs;
    using InfoConfigs = records::ChallengeInfoDataContainer::ConfigTriple;
    using Rows = Leaderboard::Rows;
    using EntryRecord = leaderboards::LeaderboardEntryDataContainer;
    using Emblem = team::containers::TeamEmblemDataContainer;
    using LeaderInfo = std::tuple<RequestStatus, Emblem, std::optional<std::string>>;
    using RewardTime = std::tuple<RequestStatus, bool, DateTime>;
    template <class T>
    using StatusAnd = std::pair<RequestStatus, T>;

    // The cached tracker, fetched when missing or expired.
    Task<Result> GetResponseAsync() { return Base::GetResponseAsync(); }

    // The last stored tracker's "finishtime"; the latest representable time
    // before one is stored.
    DateTime ExpirationTime() const;

    // The blitz leaderboard, and the social-group board derived from it;
    // either may be absent.
    LeaderboardPtr LeaderboardData() const;
    LeaderboardPtr SocialGroupLeaderboardData() const;

    // ---- the derived classes' answers ----

    virtual Task<StatusAnd<records::ChallengeInfoDataContainer>> GetChallengeInfoDataContainerAsync(
        InfoConfigs config) = 0;
    virtual Task<StatusAnd<records::ChallengeBracketDataContainer>> GetChallengeBracket(
        ChallengeRecord config) = 0;
    virtual std::shared_ptr<const ::Config::ChallengeRewards> GetChallengeRewards(
        const ChallengeRecord& config, const std::optional<std::string>& challengeId) const = 0;
    // A server time.
    virtual Task<StatusAnd<DateTime>> GetEndTime(ChallengeRecord config) = 0;
    // Makes sure the challenge's rewards have been handed out.
    virtual Task<RequestStatus> HasGivenRewards(ChallengeRecord config) = 0;
    // SUCCESS at once here.
    virtual Task<RequestStatus> SetupForViewing(ChallengeRecord config);

    // The entry, then the blitz board, then the social-group board.
    void ClearCache() override;

    // Makes the social-group board of the social-league blitz once per blitz
    // board: HttpBadRequest (400), with its error line, without a blitz board
    // or for another challenge. Checked and made under the cache lock, under
    // which the blitz store hook replaces both boards.
    RequestStatus SetupSocialGroupLeaderboard(const ChallengeRecord& config);

    // FAIL for a tracker that is not a blitz (or a blitz without its board).
    Task<StatusAnd<Rows>> GetLeaderboardAsync(LeaderboardConfigs config);
    // The signed-in user's row with its placement reward; NotFound (704)
    // when the user has no entry.
    Task<StatusAnd<EntryRecord>> GetMyLeaderboardEntryAsync(ChallengeRecord config);

    // The team's emblem and name; the first failing of the two reads' statuses.
    static Task<LeaderInfo> GetLeaderInfoAsync(std::string teamId);
    static Task<LeaderInfo> GetLeaderInfoAsync(
        std::shared_ptr<const ::Message::Services::Leaderboard::LeaderboardEntryResponse> entry);

    Task<StatusAnd<bool>> UserIsInUnstartedCupLobby(std::string userId);
    Task<StatusAnd<bool>> IsChallengeId(std::string challengeId);
    Task<StatusAnd<bool>> IsActiveWithChallengeId(std::string challengeId);
    // False on a failed read.
    Task<bool> CanJoin(ChallengeRecord config);
    Task<StatusAnd<ChallengeType>> GetChallengeType();
    Task<StatusAnd<bool>> GetHasEnded();
    // Whether the user gets a reward and when (the end time); any failing
    // step gives (its status, false, the smallest time).
    Task<RewardTime> GetRewardTime(ChallengeRecord config, std::string userId);

protected:
    ChallengeDataBase(const network::cache::entry::EntryConstruction& c, std::optional<std::string> trackerId);
    ChallengeDataBase(const network::cache::entry::EntryConstruction& c, std::optional<std::string> trackerId,
                      ResponsePtr response);

    // Replacing the blitz board drops the social-group board.
    void SetLeaderboardData(LeaderboardPtr leaderboard);
    void SetSocialGroupLeaderboardData(LeaderboardPtr leaderboard);
    // A new board of this tracker: it reads this entry's expiration time and
    // rewards, and replaces the held board.
    void AdoptLeaderboard(LeaderboardPtr leaderboard);
    void SetExpirationTime(DateTime time);

    std::shared_ptr<ChallengeDataBase> Self();

private:
    // Gives `leaderboard` this entry's expiration time and rewards.
    void Wire(Leaderboard& leaderboard);

    template <class T>
    static Task<StatusAnd<T>> Query(std::shared_ptr<ChallengeDataBase> self,
                                    std::function<T(const ChallengeTrackerResponse&)> read);
    static Task<StatusAnd<Rows>> BoardRows(std::shared_ptr<ChallengeDataBase> self,
                                           LeaderboardConfigs config);
    static Task<StatusAnd<EntryRecord>> MyEntry(std::shared_ptr<ChallengeDataBase> self,
                                                ChallengeRecord config);
    static Task<bool> Joinable(std::shared_ptr<ChallengeDataBase> self, ChallengeRecord config);
    static Task<RewardTime> RewardTimeOf(std::shared_ptr<ChallengeDataBase> self, ChallengeRecord config,
                                         std::string userId);

    std::atomic<std::int64_t> expirationTimeTicks_;
    LeaderboardPtr leaderboardData_;             // guarded by the cache lock
    LeaderboardPtr socialGroupLeaderboardData_;  // guarded by the cache lock
};

}  // namespace client_data::challenge::trackers

KLD_CACHE_ID_DATA(extern, ::client_data::challenge::trackers::ChallengeTrackerResponse);

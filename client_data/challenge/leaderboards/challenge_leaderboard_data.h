#pragma once
// ChallengeLeaderboardData: the leaderboard of one challenge tracker, live
// (Active) while the tracker is JOINABLE. While live its top list is valid
// until the tracker's expiration time on the server clock (the class's
// configured expiry applying too) and a finished match of its challenge
// refreshes it; once over, the last stored list is kept for good.
//
// Active is atomic: the tracker's store path, this leaderboard's store path
// and request bodies touch it. Going from inactive to active is one
// exchange, so one opening clears the top list exactly once.
//
// The expiration and rewards getters are set by the owner before it
// publishes the leaderboard; they are read and replaced under the cache lock
// and called outside it (the store hook, which the cache runs under the
// lock, excepted).
//
// Server-recorded times (the expiration, a row's last change) are compared
// with ServerTime::UtcNow().

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/challenge/leaderboards/leaderboard_data.h"
#include "client_data/challenge/leaderboards/leaderboard_entry_data_container.h"
#include "common/swizzle/swizzle.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/config/challenge/challenge_extensions.h"
#include "network/config/league/leaderboard_document.h"
#include "network/core/enums/challenge_match_maker.h"
#include "platform/time/date_time.h"

namespace client_data::challenge::leaderboards {

class ChallengeLeaderboardData;

// The cached entry of one user in a challenge leaderboard; its requests
// skip the service's entry-count validation.
class ChallengeLeaderboardEntryData final
    : public TypedLeaderboardEntryData<ChallengeLeaderboardEntryData> {
    using Base = TypedLeaderboardEntryData<ChallengeLeaderboardEntryData>;

public:
    ChallengeLeaderboardEntryData(const network::cache::entry::EntryConstruction& c,
                                  std::optional<std::string> userId)
        : Base(c, std::move(userId)) {}
    ChallengeLeaderboardEntryData(
        const network::cache::entry::EntryConstruction& c, std::optional<std::string> userId,
        const std::shared_ptr<EntryLeaderboardData<ChallengeLeaderboardEntryData>>& leaderboard)
        : Base(c, std::move(userId), leaderboard) {}

    LeaderboardType Type() const override { return LeaderboardType::CHALLENGE; }
    bool SkipEntryCountValidation() const override { return true; }
};

class ChallengeLeaderboardData
    : public TypedLeaderboardData<ChallengeLeaderboardData, ChallengeLeaderboardEntryData> {
    using Base = TypedLeaderboardData<ChallengeLeaderboardData, ChallengeLeaderboardEntryData>;

public:
    using TrackerState = ::Enum::Services::ChallengeMatchMaker::ChallengeTrackerState;
    using ChallengeRecord =
        common::swizzle::Swizzle<::Config::ChallengeExtensions::ChallengeDocument>;
    using Configs = common::swizzle::Swizzle<::Config::ChallengeExtensions::ChallengeDocument,
                                             std::shared_ptr<const ::Config::LeaderboardConfig>>;
    // A server time.
    using ExpirationTimeGetterType = std::function<platform::time::DateTime()>;
    // The challenge's reward section; absent gives every row the empty reward.
    using ChallengeRewardsGetter = std::function<std::shared_ptr<const ::Config::ChallengeRewards>(
        const ChallengeRecord& config, const std::optional<std::string>& challengeId)>;
    using Rows = std::vector<LeaderboardEntryDataContainer>;

    ChallengeLeaderboardData(const network::cache::entry::EntryConstruction& c,
                             std::optional<std::string> challengeId,
                             std::optional<std::string> leaderboardId, TrackerState state,
                             std::optional<std::string> sortFieldId);
    ChallengeLeaderboardData(const network::cache::entry::EntryConstruction& c,
                             std::optional<std::string> challengeId,
                             std::optional<std::string> leaderboardId, bool isActive,
                             std::optional<std::string> sortFieldId);

    // Active while JOINABLE; opening clears the cached top list, closing keeps it.
    void UpdateState(TrackerState state);
    void UpdateActive(bool isActive);
    bool Active() const noexcept { return active_.load(); }

    const std::optional<std::string>& ChallengeId() const noexcept { return challengeId_; }

    ExpirationTimeGetterType ExpirationTimeGetter() const;
    void SetExpirationTimeGetter(ExpirationTimeGetterType getter);
    // Calls the getter; MinValue without one.
    platform::time::DateTime ExpirationTime() const;
    // Replaces the getter by one that returns `time`.
    void SetExpirationTime(platform::time::DateTime time);
    ChallengeRewardsGetter GetChallengeRewards() const;
    void SetChallengeRewards(ChallengeRewardsGetter getter);

    // A finished CHALLENGE match of this challenge while live.
    bool IsAffectedByMatch(const match::finish::MatchFinishEvent& match) override;

    // The screen rows: every cached top row, the user's own row taking the
    // last place when includeUser is set and the user is not listed, each
    // with its placement reward and online flag.
    Task<std::pair<RequestStatus, Rows>> GetLeaderboard(Configs config, bool includeUser);
    // The cached top list's rows; an empty array when it has none or on a
    // failure (with that status).
    Task<std::pair<RequestStatus, std::vector<EntryPtr>>> GetTopEntries();

    // The reward of a row at `placement` among the configured rewards.
    static Task<rewards::ChallengeRewardData> RewardOf(
        std::shared_ptr<const ::Config::ChallengeRewards> rewards, std::int32_t placement);

protected:
    ResponsePtr OnCacheResponse(const ResponsePtr& oldResponse,
                                const ResponsePtr& newResponse) override;
    Task<ConditionData> CreateUpdatedConditionData(ResponsePtr response) override;

private:
    struct Bodies;

    const std::optional<std::string> challengeId_;
    std::atomic<bool> active_{false};
    ExpirationTimeGetterType expirationTimeGetter_;
    ChallengeRewardsGetter challengeRewards_;
};

}  // namespace client_data::challenge::leaderboards

KLD_CACHE_ID_MAP(extern, ::client_data::challenge::leaderboards::ChallengeLeaderboardEntryData, ::client_data::challenge::leaderboards::LeaderboardEntryResponse, std::shared_ptr<::client_data::challenge::leaderboards::EntryLeaderboardData<::client_data::challenge::leaderboards::ChallengeLeaderboardEntryData>>);

/*
 * Runs the cached top list of one challenge, steered by an atomic flag that says whether the board
 * is open. The flag decides which cache condition applies and whether a finished match matters;
 * opening the board clears the cache, and a list stored after the end closes it. The getters for
 * the expiration time and the rewards can be replaced at any time. Row assembly looks up the
 * rewards once, has the base class supply the top entries, and then gives each row its reward, its
 * own-team mark and its online mark.
 */
#include "client_data/challenge/leaderboards/challenge_leaderboard_data.h"

#include "network/cache/conditions/cached_condition.h"
#include "network/cache/registry/cache_lock.h"
#include "network/core/time/server_time.h"
#include "network/messages/match/match_response.h"

namespace client_data::challenge::leaderboards {

namespace {

using network::cache::conditions::CachedConditionDateTime;
using network::cache::conditions::CachedConditionDateTimeType;
using network::cache::conditions::CachedConditionStatic;
using network::cache::registry::CacheLock;
using network::cache::registry::CacheLockGuard;
using network::core::time::ServerTime;

// The getters are read and replaced under the cache lock; callers call
// their copies outside it.
template <class T>
T ReadLocked(const T& slot) {
    CacheLock lock;
    CacheLockGuard guard(lock);
    // The copy is complete before the guard lets go, so a concurrent replacement cannot change it
    // halfway.
    return slot;
}
template <class T>
void WriteLocked(T& slot, T value) {
    CacheLock lock;
    CacheLockGuard guard(lock);
    slot = std::move(value);
}

// A row is online while its last change lies at most `windowMinutes` back;
// a row without a changelog is offline.
bool IsOnline(const LeaderboardEntryResponse& row, std::optional<std::uint32_t> windowMinutes) {
    if (!windowMinutes || !row.ChangelogResponse)
        return false;
    const platform::time::DateTime last = row.ChangelogResponse->LastEntryTime;
    // The minimum date stands for no recorded change, so it is sorted out before any time is
    // computed from it.
    if (last == platform::time::DateTime::MinValue())
        return false;
    // With a window of 15 minutes, a change 10 or exactly 15 minutes ago is online and one 15.5
    // minutes ago is not. A change time slightly ahead of the server clock gives negative minutes
    // and counts as online.
    const double minutes = (ServerTime::UtcNow() - last).TotalMinutes();
    return minutes <= static_cast<double>(*windowMinutes);
}

}  // namespace

// Coroutine bodies as static functions that take what they need by value. Those that work on a
// board hold it by shared pointer, which keeps it alive while they are suspended.
struct ChallengeLeaderboardData::Bodies {
    // Turns response rows into display rows in their given order. Null rows are left out, so the
    // result can be shorter than the input, and a null list gives an empty result that still
    // counts as success.
    static Task<std::pair<RequestStatus, Rows>> MakeRows(
        std::shared_ptr<const ::Config::ChallengeRewards> rewards, Configs config, RowList rows,
        std::optional<std::string> userId) {
        const auto& leaderboardConfig = config.Value2();
        // Stays absent without a leaderboard config or its changelog section, and then no row is
        // shown as online.
        std::optional<std::uint32_t> window;
        if (leaderboardConfig && leaderboardConfig->Changelog)
            window = leaderboardConfig->Changelog->ActivityIndicatorDurationMinutes;
        Rows made;
        if (rows) {
            made.reserve(rows->size());
            for (const EntryPtr& row : *rows) {
                if (!row)
                    continue;
                // The reward follows the placement written in the row and not its position in the
                // list, so a skipped null row does not shift the rewards of those after it.
                Task<rewards::ChallengeRewardData> rewarding = RewardOf(rewards, row->Placement());
                rewards::ChallengeRewardData reward = co_await rewarding;
                // The presence test matters when signed out: two absent identifiers compare equal,
                // and a row without one would be marked as the user's own.
                const bool isMyTeam = row->Identifier && row->Identifier == userId;
                made.emplace_back(row, isMyTeam, std::move(reward), IsOnline(*row, window));
            }
        }
        co_return std::pair<RequestStatus, Rows>(RequestStatus::SUCCESS, std::move(made));
    }

    static Task<std::pair<RequestStatus, Rows>> Leaderboard(
        std::shared_ptr<ChallengeLeaderboardData> self, Configs config, bool includeUser) {
        // Once per call, before the top list is read.
        const ChallengeRewardsGetter getter = self->GetChallengeRewards();
        // Must come before the config is moved into the assembly below. Without a getter the
        // rewards stay null, and the rows get default reward data.
        std::shared_ptr<const ::Config::ChallengeRewards> rewards =
            getter ? getter(ChallengeRecord(config.Value1()), self->ChallengeId()) : nullptr;
        // A plain lambda and not a coroutine: it copies its captured rewards into the parameters
        // of MakeRows, so the running task does not depend on the lambda staying alive.
        EntriesCreator<Configs, Rows> builder = [rewards](Configs c, RowList rows,
                                                          std::optional<std::string> user) {
            return MakeRows(rewards, std::move(c), std::move(rows), std::move(user));
        };
        // The base is named explicitly because this class declares a GetTopEntries of its own,
        // which takes no arguments.
        Task<EntriesResult<Rows>> assembling =
            self->EntryLeaderboardData::GetTopEntries<Configs, Rows>(
                std::move(config), std::move(builder), includeUser, -1);
        co_return co_await assembling;
    }

    static Task<std::pair<RequestStatus, std::vector<EntryPtr>>> TopEntries(
        std::shared_ptr<ChallengeLeaderboardData> self) {
        Task<Result> reading = self->GetSafeResponseAsync();
        Result top = co_await reading;
        std::vector<EntryPtr> entries;
        // After a failure, or when the response has no list, the entries stay empty and the status
        // is passed on unchanged.
        if (!top.first.IsFail() && top.second && top.second->TopEntries)
            entries.assign(top.second->TopEntries->begin(), top.second->TopEntries->end());
        co_return std::pair<RequestStatus, std::vector<EntryPtr>>(std::move(top.first),
                                                                  std::move(entries));
    }
};

// Only JOINABLE makes the board active; PLANNED and CLEANUP, for example, both leave it inactive.
ChallengeLeaderboardData::ChallengeLeaderboardData(
    const network::cache::entry::EntryConstruction& c, std::optional<std::string> challengeId,
    std::optional<std::string> leaderboardId, TrackerState state,
    std::optional<std::string> sortFieldId)
    : ChallengeLeaderboardData(c, std::move(challengeId), std::move(leaderboardId),
                               state == TrackerState::JOINABLE, std::move(sortFieldId)) {}

// A leaderboard made active would clear its cache at once; that cache is
// still empty, so the flag alone is set.
ChallengeLeaderboardData::ChallengeLeaderboardData(
    const network::cache::entry::EntryConstruction& c, std::optional<std::string> challengeId,
    std::optional<std::string> leaderboardId, bool isActive, std::optional<std::string> sortFieldId)
    : Base(c, LeaderboardKey::Challenge(std::move(leaderboardId)), std::move(sortFieldId)),
      challengeId_(std::move(challengeId)),
      active_(isActive) {}

void ChallengeLeaderboardData::UpdateState(TrackerState state) {
    UpdateActive(state == TrackerState::JOINABLE);
}

void ChallengeLeaderboardData::UpdateActive(bool isActive) {
    // Setting the flag and learning its old value is one atomic step, so of two threads opening
    // the board at once only one sees it closed and clears the cache. Going from false to true
    // clears; true to true and any closing keep the stored list.
    const bool wasActive = active_.exchange(isActive);
    if (isActive && !wasActive)
        ClearCache();
}

ChallengeLeaderboardData::ExpirationTimeGetterType ChallengeLeaderboardData::ExpirationTimeGetter()
    const {
    return ReadLocked(expirationTimeGetter_);
}

void ChallengeLeaderboardData::SetExpirationTimeGetter(ExpirationTimeGetterType getter) {
    WriteLocked(expirationTimeGetter_, std::move(getter));
}

platform::time::DateTime ChallengeLeaderboardData::ExpirationTime() const {
    // Called on a copy, outside the lock, so the getter may take its time or use the cache itself.
    const ExpirationTimeGetterType getter = ExpirationTimeGetter();
    // With no getter set, the minimum date puts the end in the past, and an active board would be
    // closed by the first list stored. Set the time before the board is filled.
    return getter ? getter() : platform::time::DateTime::MinValue();
}

void ChallengeLeaderboardData::SetExpirationTime(platform::time::DateTime time) {
    // Replaces the current getter, including one that computed its time on each call, with one
    // that returns this fixed time.
    SetExpirationTimeGetter([time] { return time; });
}

ChallengeLeaderboardData::ChallengeRewardsGetter ChallengeLeaderboardData::GetChallengeRewards()
    const {
    return ReadLocked(challengeRewards_);
}

void ChallengeLeaderboardData::SetChallengeRewards(ChallengeRewardsGetter getter) {
    WriteLocked(challengeRewards_, std::move(getter));
}

bool ChallengeLeaderboardData::IsAffectedByMatch(const match::finish::MatchFinishEvent& match) {
    // A closed board ignores finished matches, since its list is final or not yet open. The null
    // test on the match has to come before its type is read.
    if (!Active() || !match || match->Type != ::Enum::Services::Match::MatchType::CHALLENGE)
        return false;
    const auto& data = match->Challenge;
    return data && data->Challenge && data->Challenge->Identifier == challengeId_;
}

Task<std::pair<RequestStatus, ChallengeLeaderboardData::Rows>>
ChallengeLeaderboardData::GetLeaderboard(Configs config, bool includeUser) {
    // Needs the board to be owned by a shared pointer; shared_from_this throws otherwise.
    return Bodies::Leaderboard(
        std::static_pointer_cast<ChallengeLeaderboardData>(shared_from_this()), std::move(config),
        includeUser);
}

Task<std::pair<RequestStatus, std::vector<EntryPtr>>> ChallengeLeaderboardData::GetTopEntries() {
    return Bodies::TopEntries(
        std::static_pointer_cast<ChallengeLeaderboardData>(shared_from_this()));
}

Task<rewards::ChallengeRewardData> ChallengeLeaderboardData::RewardOf(
    std::shared_ptr<const ::Config::ChallengeRewards> rewards, std::int32_t placement) {
    // Placements count from 1 and the reward list from 0. With three rewards, placement 3 reads
    // index 2, while 4 and 0 give indexes 3 and -1 and so default reward data. Widening to 64 bits
    // first keeps the subtraction from overflowing at the smallest placement.
    const std::int64_t index = std::int64_t{placement} - 1;
    if (!rewards || !rewards->ResourceRewards || index < 0 ||
        index >= static_cast<std::int64_t>(rewards->ResourceRewards->size())) {
        return Task<rewards::ChallengeRewardData>::FromResult(rewards::ChallengeRewardData{});
    }
    return rewards::ChallengeEnumsExtensions::GetSingleTypeReward(
        (*rewards->ResourceRewards)[static_cast<std::size_t>(index)]);
}

ChallengeLeaderboardData::ResponsePtr ChallengeLeaderboardData::OnCacheResponse(
    const ResponsePtr& oldResponse, const ResponsePtr& newResponse) {
    // The base handles the response first, and its result is what gets returned; closing the board
    // changes the flag and not the list.
    ResponsePtr numbered = Base::OnCacheResponse(oldResponse, newResponse);
    // A list stored after the end is the final one.
    if (Active() && ServerTime::UtcNow() > ExpirationTime())
        active_.store(false);
    // The flag was stored directly and not through UpdateActive, as closing needs no clearing and
    // the list just received has to remain.
    return numbered;
}

Task<ChallengeLeaderboardData::ConditionData> ChallengeLeaderboardData::CreateUpdatedConditionData(
    ResponsePtr) {
    // A closed board gets a condition that does not depend on time. An open one is tied to its
    // expiration time, measured on the server's UTC clock, which is read here each time a
    // condition is created.
    if (!Active()) {
        return ConditionData::Create(
                   std::make_shared<CachedConditionStatic<TopLeaderboardResponse>>(true), true)
            .AsTask();
    }
    return ConditionData::Create(CachedConditionDateTime<TopLeaderboardResponse>::ExpirationTime(
                                     ExpirationTime(), CachedConditionDateTimeType::SERVER_UTC_NOW),
                                 false)
        .AsTask();
}

}  // namespace client_data::challenge::leaderboards

KLD_CACHE_ID_MAP(, ::client_data::challenge::leaderboards::ChallengeLeaderboardEntryData, ::client_data::challenge::leaderboards::LeaderboardEntryResponse, std::shared_ptr<::client_data::challenge::leaderboards::EntryLeaderboardData<::client_data::challenge::leaderboards::ChallengeLeaderboardEntryData>>);

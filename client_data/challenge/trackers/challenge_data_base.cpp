/*
 * Answers questions about one challenge run by awaiting the entry's tracker response and reading
 * the answer off it. Queries on the tracker hand Self() to a static coroutine, whose frame keeps
 * the entry alive until the answer is ready. Plain questions go through Query with a small reader;
 * board and reward answers chain further awaits and stop at a failing status. The tracker owns its
 * boards, while the boards reach back through the weak pointers set in Wire.
 */
#include "client_data/challenge/trackers/challenge_data_base.h"

#include <algorithm>
#include <functional>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/challenge/rewards/challenge_reward_data.h"
#include "client_data/team/data/team_manager.h"
#include "common/logging/logger.h"
#include "network/cache/entry/cache_entry.h"
#include "network/cache/registry/cache_lock.h"
#include "network/config/social/social_extensions.h"
#include "network/messages/challenge_match_maker/cup_records.h"

namespace client_data::challenge::trackers {

namespace {

using network::cache::registry::CacheLock;
using network::cache::registry::CacheLockGuard;
using network::core::status::RequestStatusCode;

// The copy is made before the guard is released, so the caller holds its own reference and a board
// survives being replaced by another task.
template <class T>
T ReadLocked(const T& slot) {
    CacheLock lock;
    CacheLockGuard guard(lock);
    return slot;
}

std::optional<std::string> ChallengeIdOf(const ChallengeTrackerResponse& tracker) {
    return tracker.Challenge ? tracker.Challenge->Identifier : std::nullopt;
}

// A tracker without a challenge counts as a blitz, so it takes the blitz branch in BoardRows,
// MyEntry and RewardTimeOf and is never a cup lobby.
ChallengeDataBase::ChallengeType TypeOf(const ChallengeTrackerResponse& tracker) {
    return tracker.Challenge ? tracker.Challenge->Type : ChallengeDataBase::ChallengeType::BLITZ;
}

}  // namespace

ChallengeDataBase::ChallengeDataBase(const network::cache::entry::EntryConstruction& c,
                                     std::optional<std::string> trackerId)
    : Base(c, std::move(trackerId)), expirationTimeTicks_(DateTime::MaxValue().Ticks()) {}

// Starts with a response in hand and an empty request function. The expiration still begins at the
// latest time, as the response's own finish time is not read here; it changes only through
// SetExpirationTime.
ChallengeDataBase::ChallengeDataBase(const network::cache::entry::EntryConstruction& c,
                                     std::optional<std::string> trackerId, ResponsePtr response)
    : Base(c, std::move(trackerId), std::move(response), GetResponseByRequestData()),
      expirationTimeTicks_(DateTime::MaxValue().Ticks()) {}

ChallengeDataBase::DateTime ChallengeDataBase::ExpirationTime() const {
    return DateTime(expirationTimeTicks_.load(), platform::time::DateTimeKind::Utc);
}

void ChallengeDataBase::SetExpirationTime(DateTime time) {
    expirationTimeTicks_.exchange(time.Ticks());
}

ChallengeDataBase::LeaderboardPtr ChallengeDataBase::LeaderboardData() const {
    return ReadLocked(leaderboardData_);
}

ChallengeDataBase::LeaderboardPtr ChallengeDataBase::SocialGroupLeaderboardData() const {
    return ReadLocked(socialGroupLeaderboardData_);
}

// Leaves the new board unwired; a board that needs this entry's expiration time and rewards comes
// in through AdoptLeaderboard.
void ChallengeDataBase::SetLeaderboardData(LeaderboardPtr leaderboard) {
    LeaderboardPtr oldBoard;
    LeaderboardPtr oldSocial;
    {
        CacheLock lock;
        CacheLockGuard guard(lock);
        // The old boards die outside the lock.
        oldBoard = std::exchange(leaderboardData_, std::move(leaderboard));
        // The group board's id is built from the blitz board's, so it goes in the same locked
        // step; otherwise SetupSocialGroupLeaderboard would find the old one and keep it.
        oldSocial = std::exchange(socialGroupLeaderboardData_, nullptr);
    }
}

void ChallengeDataBase::SetSocialGroupLeaderboardData(LeaderboardPtr leaderboard) {
    // Locals are destroyed in reverse order: declared ahead of the guard, the old board is
    // released only after the lock is free.
    LeaderboardPtr old;
    CacheLock lock;
    CacheLockGuard guard(lock);
    old = std::exchange(socialGroupLeaderboardData_, std::move(leaderboard));
}

// Must not run in a constructor, since Self() needs an entry that a shared pointer already owns.
// The captures are weak because the tracker owns the board: strong ones would form a cycle. A
// board that outlives its tracker gets the smallest time and no rewards.
void ChallengeDataBase::Wire(Leaderboard& leaderboard) {
    const std::weak_ptr<ChallengeDataBase> weak = Self();
    leaderboard.SetExpirationTimeGetter([weak] {
        const auto self = weak.lock();
        return self ? self->ExpirationTime() : DateTime::MinValue();
    });
    leaderboard.SetChallengeRewards([weak](const ChallengeRecord& config, const std::optional<std::string>& id)
                                        -> std::shared_ptr<const ::Config::ChallengeRewards> {
        const auto self = weak.lock();
        return self ? self->GetChallengeRewards(config, id) : nullptr;
    });
}

// Wires first, so no other task can take the board from the tracker before its getters are set.
void ChallengeDataBase::AdoptLeaderboard(LeaderboardPtr leaderboard) {
    Wire(*leaderboard);
    SetLeaderboardData(std::move(leaderboard));
}

// An existing group board ends the call before the challenge ids are compared, so a second call
// succeeds whatever league the document names. Otherwise the blitz board's challenge id must equal
// the section's: a board of challenge "other" against a section "social" gives HttpBadRequest. The
// config must hold a document.
ChallengeDataBase::RequestStatus ChallengeDataBase::SetupSocialGroupLeaderboard(const ChallengeRecord& config) {
    const auto& document = config.Value1();
    const auto& section = document->SocialLeagueChallenge;
    std::string error;
    {
        // One lock spans the check, the making and the store, so two tasks can't both make a board
        // and the blitz board can't change in between.
        CacheLock lock;
        CacheLockGuard guard(lock);
        if (socialGroupLeaderboardData_) return RequestStatus::SUCCESS;
        if (!leaderboardData_) {
            error = "No leaderboard";
        } else if (!section || leaderboardData_->ChallengeId() != section->Identifier) {
            error = "Leaderboard for challenge " + leaderboardData_->ChallengeId().value_or(std::string()) +
                    " can't get social group leaderboard: isn't social league " +
                    document->Identifier.value_or(std::string());
        } else {
            auto made = network::cache::entry::MakeEntry<Leaderboard>(
                leaderboardData_->ChallengeId(),
                ::Config::SocialExtensions::LeaderboardId(section, leaderboardData_->Key().leaderboardId),
                leaderboardData_->Active(), std::optional<std::string>("wins"));
            Wire(*made);
            socialGroupLeaderboardData_ = std::move(made);
            return RequestStatus::SUCCESS;
        }
    }
    common::logging::Logger::LogError(error);
    return RequestStatus(RequestStatusCode::HttpBadRequest);
}

std::shared_ptr<ChallengeDataBase> ChallengeDataBase::Self() {
    return std::static_pointer_cast<ChallengeDataBase>(shared_from_this());
}

ChallengeDataBase::Task<ChallengeDataBase::RequestStatus> ChallengeDataBase::SetupForViewing(ChallengeRecord) {
    return Task<RequestStatus>::FromResult(RequestStatus::SUCCESS);
}

// Works on copies of the handles, so the boards are cleared without the lock held. They stay
// attached to the tracker; only their caches are emptied.
void ChallengeDataBase::ClearCache() {
    Base::ClearCache();
    if (const LeaderboardPtr board = LeaderboardData()) board->ClearCache();
    if (const LeaderboardPtr social = SocialGroupLeaderboardData()) social->ClearCache();
}

// Takes self by value so that the entry outlives the await even if the caller drops it. A failed
// read gives T{}, so callers must check the status before the value. The readers capture their ids
// by value, as they may run after the calling method has returned.
template <class T>
ChallengeDataBase::Task<ChallengeDataBase::StatusAnd<T>> ChallengeDataBase::Query(
    std::shared_ptr<ChallengeDataBase> self, std::function<T(const ChallengeTrackerResponse&)> read) {
    Result fetched = co_await self->GetResponseAsync();
    if (fetched.first.IsFail() || !fetched.second) co_return StatusAnd<T>(std::move(fetched.first), T{});
    T value = read(*fetched.second);
    co_return StatusAnd<T>(std::move(fetched.first), std::move(value));
}

ChallengeDataBase::Task<ChallengeDataBase::StatusAnd<bool>> ChallengeDataBase::IsChallengeId(
    std::string challengeId) {
    return Query<bool>(Self(), [challengeId](const ChallengeTrackerResponse& tracker) {
        return ChallengeIdOf(tracker) == challengeId;
    });
}

ChallengeDataBase::Task<ChallengeDataBase::StatusAnd<bool>> ChallengeDataBase::IsActiveWithChallengeId(
    std::string challengeId) {
    return Query<bool>(Self(), [challengeId](const ChallengeTrackerResponse& tracker) {
        // Every state but FINISHED counts as active, CLEANUP and a cup in progress included.
        return tracker.State != TrackerState::FINISHED && ChallengeIdOf(tracker) == challengeId;
    });
}

ChallengeDataBase::Task<ChallengeDataBase::StatusAnd<bool>> ChallengeDataBase::GetHasEnded() {
    return Query<bool>(Self(),
                       [](const ChallengeTrackerResponse& tracker) { return tracker.State == TrackerState::FINISHED; });
}

ChallengeDataBase::Task<ChallengeDataBase::StatusAnd<ChallengeDataBase::ChallengeType>>
ChallengeDataBase::GetChallengeType() {
    return Query<ChallengeType>(Self(), [](const ChallengeTrackerResponse& tracker) { return TypeOf(tracker); });
}

ChallengeDataBase::Task<ChallengeDataBase::StatusAnd<bool>> ChallengeDataBase::UserIsInUnstartedCupLobby(
    std::string userId) {
    // An absent entries list gives false, and null entries are skipped by the search.
    return Query<bool>(Self(), [userId](const ChallengeTrackerResponse& tracker) {
        if (tracker.State != TrackerState::JOINABLE || TypeOf(tracker) != ChallengeType::CUP || !tracker.Cup)
            return false;
        // A present list, even an empty one, means the cup has started.
        if (tracker.Cup->Rounds || !tracker.Cup->Entries) return false;
        return std::any_of(tracker.Cup->Entries->begin(), tracker.Cup->Entries->end(),
                           [&userId](const auto& entry) { return entry && entry->Identifier == userId; });
    });
}

ChallengeDataBase::Task<bool> ChallengeDataBase::CanJoin(ChallengeRecord config) {
    return Joinable(Self(), std::move(config));
}

// Answers a plain bool, so a failed read and a tracker that isn't joinable look the same to the
// caller; only the second writes a log line.
ChallengeDataBase::Task<bool> ChallengeDataBase::Joinable(std::shared_ptr<ChallengeDataBase> self, ChallengeRecord) {
    Result fetched = co_await self->GetResponseAsync();
    if (fetched.first.IsFail() || !fetched.second) co_return false;
    const ChallengeTrackerResponse& tracker = *fetched.second;
    const bool joinable = tracker.State == TrackerState::JOINABLE;
    const std::string challengeId = ChallengeIdOf(tracker).value_or(std::string());
    const std::string trackerId = self->Key();
    if (joinable)
        common::logging::Logger::LogInfo("Can join challenge {0} with tracker {1}", challengeId, trackerId);
    else
        common::logging::Logger::LogInfo("Can't join challenge {0} with tracker {1}", challengeId, trackerId);
    co_return joinable;
}

ChallengeDataBase::Task<ChallengeDataBase::StatusAnd<ChallengeDataBase::Rows>> ChallengeDataBase::GetLeaderboardAsync(
    LeaderboardConfigs config) {
    return BoardRows(Self(), std::move(config));
}

// The fetch comes first because storing a tracker can replace the board. The handle taken after it
// keeps that board alive during the second await.
ChallengeDataBase::Task<ChallengeDataBase::StatusAnd<ChallengeDataBase::Rows>> ChallengeDataBase::BoardRows(
    std::shared_ptr<ChallengeDataBase> self, LeaderboardConfigs config) {
    Result fetched = co_await self->GetResponseAsync();
    if (fetched.first.IsFail()) co_return StatusAnd<Rows>(std::move(fetched.first), Rows{});
    const LeaderboardPtr board = self->LeaderboardData();
    if (!fetched.second || TypeOf(*fetched.second) != ChallengeType::BLITZ || !board)
        co_return StatusAnd<Rows>(RequestStatus::FAIL, Rows{});
    co_return co_await board->GetLeaderboard(std::move(config), true);
}

ChallengeDataBase::Task<ChallengeDataBase::StatusAnd<ChallengeDataBase::EntryRecord>>
ChallengeDataBase::GetMyLeaderboardEntryAsync(ChallengeRecord config) {
    return MyEntry(Self(), std::move(config));
}

// Goes from the tracker to the board, to the user's entry, to the reward of its placement. Failed
// reads keep their own status, whereas NotFound marks a user without an entry or nobody signed in;
// RewardTimeOf relies on that difference.
ChallengeDataBase::Task<ChallengeDataBase::StatusAnd<ChallengeDataBase::EntryRecord>> ChallengeDataBase::MyEntry(
    std::shared_ptr<ChallengeDataBase> self, ChallengeRecord config) {
    Result fetched = co_await self->GetResponseAsync();
    if (fetched.first.IsFail()) co_return StatusAnd<EntryRecord>(std::move(fetched.first), EntryRecord{});
    const LeaderboardPtr board = self->LeaderboardData();
    if (!fetched.second || TypeOf(*fetched.second) != ChallengeType::BLITZ || !board)
        co_return StatusAnd<EntryRecord>(RequestStatus::FAIL, EntryRecord{});
    std::string me;
    // Signed out: nobody has an entry.
    if (!callbacks::MyIdentifier::TryGetValue(me))
        co_return StatusAnd<EntryRecord>(RequestStatus(RequestStatusCode::NotFound), EntryRecord{});
    const auto entry = board->SpecificEntries()->GetOrCreate(me, board);
    auto reading = entry->GetResponseAsync();
    auto read = co_await reading;
    if (read.first.IsFail()) co_return StatusAnd<EntryRecord>(std::move(read.first), EntryRecord{});
    if (!read.second) co_return StatusAnd<EntryRecord>(RequestStatus(RequestStatusCode::NotFound), EntryRecord{});

    // Rewards are indexed from 0 and placements count from 1: with amounts 300 and 200, first
    // place reads index 0 and gets 300, while third place reads index 2, finds nothing and keeps
    // the default reward. The call succeeds either way.
    const auto rewards = self->GetChallengeRewards(config, ChallengeIdOf(*fetched.second));
    std::shared_ptr<::Config::ResourceReward> reward;
    rewards::ChallengeRewardData placementReward;
    if (rewards && ::Config::ChallengeExtensions::TryGetResourceReward(rewards, read.second->Placement() - 1, reward)) {
        auto converting = rewards::ChallengeEnumsExtensions::GetSingleTypeReward(reward);
        placementReward = co_await converting;
    }
    co_return StatusAnd<EntryRecord>(std::move(read.first),
                                     EntryRecord(read.second, true, std::move(placementReward), true));
}

ChallengeDataBase::Task<ChallengeDataBase::LeaderInfo> ChallengeDataBase::GetLeaderInfoAsync(
    std::shared_ptr<const ::Message::Services::Leaderboard::LeaderboardEntryResponse> entry) {
    return GetLeaderInfoAsync(entry ? entry->Identifier.value_or(std::string()) : std::string());
}

// The emblem is read even when the name has failed, and adding the two statuses keeps a failure of
// either. A missing emblem becomes a default record.
ChallengeDataBase::Task<ChallengeDataBase::LeaderInfo> ChallengeDataBase::GetLeaderInfoAsync(std::string teamId) {
    const auto team = team::data::TeamManager::Teams()->GetOrCreateImmediately(teamId);
    auto naming = team->GetName();
    auto name = co_await naming;
    auto drawing = team->GetEmblem();
    auto emblem = co_await drawing;
    RequestStatus status = name.first + emblem.first;
    Emblem record = emblem.second ? Emblem(emblem.second) : Emblem();
    co_return LeaderInfo(std::move(status), std::move(record), std::move(name.second));
}

ChallengeDataBase::Task<ChallengeDataBase::RewardTime> ChallengeDataBase::GetRewardTime(ChallengeRecord config,
                                                                                        std::string userId) {
    return RewardTimeOf(Self(), std::move(config), std::move(userId));
}

// The order is fixed: end time, hand-out, type, then the reward itself, so a reward is not read
// before the hand-out has succeeded.
ChallengeDataBase::Task<ChallengeDataBase::RewardTime> ChallengeDataBase::RewardTimeOf(
    std::shared_ptr<ChallengeDataBase> self, ChallengeRecord config, std::string userId) {
    const auto failed = [](RequestStatus status) { return RewardTime(std::move(status), false, DateTime::MinValue()); };
    auto ending = self->GetEndTime(config);
    StatusAnd<DateTime> end = co_await ending;
    if (end.first.IsFail()) co_return failed(std::move(end.first));
    auto handing = self->HasGivenRewards(config);
    RequestStatus given = co_await handing;
    if (given.IsFail()) co_return failed(std::move(given));
    auto typing = self->GetChallengeType();
    StatusAnd<ChallengeType> type = co_await typing;
    if (type.first.IsFail()) co_return failed(std::move(type.first));

    bool hasReward = false;
    if (type.second == ChallengeType::BLITZ) {
        auto reading = self->GetMyLeaderboardEntryAsync(config);
        StatusAnd<EntryRecord> mine = co_await reading;
        // NotFound is an answer here, not a failure: the user has no entry, so the result is
        // SUCCESS, no reward and the end time.
        if (mine.first.Code() != RequestStatusCode::NotFound) {
            if (mine.first.IsFail()) co_return failed(std::move(mine.first));
            hasReward = mine.second.PlacementReward().Value >= 1;
        }
    } else {
        auto bracketing = self->GetChallengeBracket(config);
        StatusAnd<records::ChallengeBracketDataContainer> bracket = co_await bracketing;
        if (bracket.first.IsFail()) co_return failed(std::move(bracket.first));
        // An amount of 0 is no reward. With amounts 400, 300, 200 and 100, a user who lost in the
        // quarter-final gets the fourth, 100, and the answer is true.
        hasReward = bracket.second.GetRewardsAndPlacement(userId).Amount >= 1;
    }
    co_return RewardTime(RequestStatus::SUCCESS, hasReward, end.second);
}

}  // namespace client_data::challenge::trackers

KLD_CACHE_ID_DATA(, ::client_data::challenge::trackers::ChallengeTrackerResponse);

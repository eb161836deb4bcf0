/*
 * Builds the tracker of the onboarding challenge on the device, from the user's account record and
 * the challenge document, and keeps it as an ordinary blitz tracker. DefaultComm supplies that
 * fetch; storing the result gives the entry a new leaderboard and an expiry at the challenge's
 * end. The display record and the end time are read from the cached tracker. Starting the clock
 * and claiming the reward do go to the game-account service, and the account it returns is written
 * to the user's entry. The coroutines take a shared pointer to the entry, which keeps it alive
 * while they wait.
 */
#include "client_data/challenge/trackers/onboarding_challenge_data.h"

#include <utility>
#include <vector>

#include "client_data/challenge/leaderboards/onboarding_challenge_leaderboard_data.h"
#include "common/logging/logger.h"
#include "network/cache/conditions/cached_condition.h"
#include "network/cache/entry/cache_entry.h"
#include "network/cache/registry/cache_lock.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/requests/request_factory.h"
#include "network/core/time/server_time.h"
#include "network/messages/challenge_match_maker/blitz_tracker_data.h"
#include "network/routing/services/game_account_routing.h"
#include "platform/errors/errors.h"
#include "platform/time/time_span.h"

namespace client_data::challenge::trackers {

namespace {

using network::cache::conditions::CachedConditionDateTime;
using network::cache::conditions::CachedConditionDateTimeType;
using network::cache::registry::CacheLock;
using network::cache::registry::CacheLockGuard;
using network::cache::registry::CacheManager;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::time::TimeSpan;
using TrackerPtr = std::shared_ptr<ChallengeTrackerResponse>;
using TrackersRequest = network::core::requests::RequestMany<TrackerPtr>;
using RequestStatus = ChallengeDataBase::RequestStatus;
using platform::async::Task;

// Throws instead of returning null, so the callers can use the result without a check.
std::shared_ptr<network::routing::GameAccountRouting> Routing() {
    auto routing = network::routing::GameAccountRouting::Default();
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the game-account service");
    return routing;
}

// A missing document and a document without the onboarding section look the same to the callers:
// both give null.
std::shared_ptr<const ::Config::OnboardingChallenge> OnboardingOf(const ChallengeDataBase::ChallengeRecord& config) {
    const auto& document = config.Value1();
    return document ? document->OnboardingChallenge : nullptr;
}

// One id serves as tracker, challenge and leaderboard id. Cleanup and finish fall on the same
// moment, so there is no cleanup phase between them.
TrackerPtr MakeTracker(const std::string& id, const std::optional<std::string>& userId,
                       platform::time::DateTime start, platform::time::DateTime end) {
    auto tracker = std::make_shared<ChallengeTrackerResponse>();
    tracker->Identifier = id;
    tracker->Timestamp = ServerTime::UtcNow();
    tracker->Challenge = std::make_shared<::Message::Services::Match::Challenge>();
    tracker->Challenge->Identifier = id;
    tracker->Challenge->Type = ChallengeDataBase::ChallengeType::BLITZ;
    tracker->Blitz = std::make_shared<::Message::Services::ChallengeMatchMaker::BlitzTrackerData>();
    tracker->Blitz->Leaderboard = id;
    // The count and value form of the constructor makes a list of exactly one participant, the
    // user.
    tracker->Blitz->FinalParticipants = std::make_shared<std::vector<std::optional<std::string>>>(1, userId);
    tracker->JoinableTime = start;
    tracker->CleanupTime = end;
    tracker->FinishTime = end;
    // The comparison is strict: at the exact end the tracker is already FINISHED.
    tracker->State = ServerTime::UtcNow() < end ? ChallengeDataBase::TrackerState::JOINABLE
                                                 : ChallengeDataBase::TrackerState::FINISHED;
    return tracker;
}

// The user's onboarding challenge record; NotFound (704) without a user.
Task<std::pair<RequestStatus, std::shared_ptr<OnboardingChallengeData::AccountRecord>>> ReadRecord(
    const OnboardingChallengeData::UserPtr& user) {
    if (!user)
        return Task<std::pair<RequestStatus, std::shared_ptr<OnboardingChallengeData::AccountRecord>>>::FromResult(
            {RequestStatus(RequestStatusCode::NotFound), nullptr});
    return user->GetOnboardingChallengeData();
}

// Nothing is sent: the trackers come from the account and the document.
Task<TrackersRequest::Result> FetchTrackers(OnboardingChallengeData::UserPtr user, std::vector<std::string> ids) {
    using Result = TrackersRequest::Result;
    auto reading = ReadRecord(user);
    auto read = co_await reading;
    if (read.first.IsFail()) co_return Result(std::move(read.first), nullptr);
    auto configuring =
        network::core::requests::RequestFactory::Swizzle::Create(::Config::ChallengeConfig::Request());
    auto config = co_await configuring;
    if (config.first.IsFail()) co_return Result(std::move(config.first), nullptr);
    const auto onboarding = OnboardingOf(ChallengeDataBase::ChallengeRecord(config.second.Value1()));
    // A failed read is returned as a status, but a document that was read and lacks the section
    // raises an exception.
    if (!onboarding) throw platform::errors::MakeArgumentNullError("OnboardingChallenge");

    // An account without the record counts as one that has not started.
    const OnboardingChallengeData::AccountRecord none;
    // Binds without a copy to the record or to `none`, so both must stay in scope for as long as
    // `account` is used.
    const OnboardingChallengeData::AccountRecord& account = read.second ? *read.second : none;
    const auto start = OnboardingChallengeData::GetChallengeStartTimeServer(account);
    const auto end = OnboardingChallengeData::GetChallengeEndTimeServer(*onboarding, start);
    auto trackers = std::make_shared<std::vector<TrackerPtr>>();
    // The user cannot be null here: without one ReadRecord answers NotFound, and the function has
    // already returned. Each requested id gets a tracker with the same start and end.
    for (const std::string& id : ids) trackers->push_back(MakeTracker(id, user->Key(), start, end));
    co_return Result(RequestStatus::SUCCESS, std::move(trackers));
}

// The service's updated account goes to the user's entry unless a logout
// has cleared the caches since `generation`.
RequestStatus StoreAccount(std::uint64_t generation, const OnboardingChallengeData::UserPtr& user,
                           RequestStatus status,
                           const std::shared_ptr<::Message::Services::GameAccount::GameAccountResponse>& account) {
    // A reply without an account leaves nothing to store, so the service's own status is passed
    // on.
    if (!account) return status;
    // The check and the store go through one call, so that the account of a user who has logged
    // out is not put back into caches that were just cleared.
    const bool stored = CacheManager::StoreUnlessClearedSince(generation, [&user, &account] { user->TrySetCache(account); });
    return stored ? RequestStatus(RequestStatus::SUCCESS) : status;
}

}  // namespace

OnboardingChallengeData::OnboardingChallengeData(const network::cache::entry::EntryConstruction& c,
                                                 std::optional<std::string> id, UserPtr user)
    : ChallengeDataBase(c, std::move(id)), user_(std::move(user)) {}

// Returns a copy taken under the cache lock, because SetUser may replace the pointer from another
// thread.
OnboardingChallengeData::UserPtr OnboardingChallengeData::User() const {
    CacheLock lock;
    CacheLockGuard guard(lock);
    return user_;
}

void OnboardingChallengeData::SetUser(UserPtr user) {
    // Declared before the guard so that it is destroyed after it: the previous user is released
    // once the lock is free, and no destructor of that entry runs under the lock.
    UserPtr old;
    CacheLock lock;
    CacheLockGuard guard(lock);
    old = std::exchange(user_, std::move(user));
}

std::shared_ptr<OnboardingChallengeData> OnboardingChallengeData::OnboardingSelf() {
    return std::static_pointer_cast<OnboardingChallengeData>(Self());
}

// A recorded start time wins. Without one, a user who has played no game starts now, so the
// challenge moves along with each fetch: with a duration of 60 minutes a fetch at 12:00 ends at
// 13:00, and one at 12:20 ends at 13:20. Once a game has been played, the time of the last match
// report is used.
ChallengeDataBase::DateTime OnboardingChallengeData::GetChallengeStartTimeServer(const AccountRecord& account) {
    if (account.HasStartTime) return account.StartTime;
    if (!account.Stats || account.Stats->PlayedGames < 1) return ServerTime::UtcNow();
    return account.LastMatchReportTime;
}

ChallengeDataBase::DateTime OnboardingChallengeData::GetChallengeEndTimeServer(
    const ::Config::OnboardingChallenge& config, DateTime start) {
    return start + TimeSpan::FromMinutes(config.ChallengeDurationMinutes);
}

// The history period follows the challenge. With a start at 10:00, 90 minutes of challenge and 30
// of history, the challenge ends at 11:30 and the history at 12:00.
ChallengeDataBase::DateTime OnboardingChallengeData::GetHistoryEndTimeServer(
    const ::Config::OnboardingChallenge& config, DateTime start) {
    return GetChallengeEndTimeServer(config, start) + TimeSpan::FromMinutes(config.HistoryDurationMinutes);
}

OnboardingChallengeData::GetResponseByRequestData OnboardingChallengeData::DefaultComm() const {
    // Called by this entry's own reads, so `this` is alive; the user is
    // read when the fetch starts.
    return GetResponseByRequestData::Own([this](const std::vector<std::string>& ids) {
        // The request keeps its own copies of the user and the ids, so once made it needs neither
        // this entry nor the caller's list.
        return std::make_shared<TrackersRequest>([user = User(), ids] { return FetchTrackers(user, ids); });
    });
}

OnboardingChallengeData::ResponsePtr OnboardingChallengeData::OnCacheResponse(const ResponsePtr& oldResponse,
                                                                              const ResponsePtr& newResponse) {
    // Storing the same object again keeps the current board. A fetch builds a new tracker object,
    // so its store brings a new board even when the ids have not changed.
    if (newResponse && newResponse != oldResponse) {
        const UserPtr user = User();
        auto board = network::cache::entry::MakeEntry<leaderboards::OnboardingChallengeLeaderboardData>(
            user ? std::optional<std::string>(user->Key()) : std::nullopt,
            newResponse->Challenge ? newResponse->Challenge->Identifier : std::nullopt,
            newResponse->Blitz ? newResponse->Blitz->Leaderboard : std::nullopt, newResponse->State);
        // The new board is adopted before the base class handles the response.
        AdoptLeaderboard(std::move(board));
    }
    return ChallengeDataBase::OnCacheResponse(oldResponse, newResponse);
}

platform::async::Task<OnboardingChallengeData::ConditionData> OnboardingChallengeData::CreateUpdatedConditionData(
    ResponsePtr response) {
    if (!response) return ChallengeDataBase::CreateUpdatedConditionData(std::move(response));
    // A finished tracker gets no condition at all, and the flag is true where the timed case below
    // passes false.
    if (response->State == TrackerState::FINISHED) {
        common::logging::Logger::LogInfo(
            "Challenge {0} tracker {1} cache won't expire since challenge has finished",
            response->Challenge ? response->Challenge->Identifier.value_or(std::string()) : std::string(),
            GetIdentifier().value_or(std::string()));
        return ConditionData::Create(ConditionPtr(), true).AsTask();
    }
    {
        // The expiries of successive stores are computed in the background
        // and may end out of order: only the held tracker's end counts.
        CacheLock lock;
        CacheLockGuard guard(lock);
        if (Response() == response) SetExpirationTime(response->FinishTime);
    }
    // The time is measured on the server's clock. A refetch at that moment builds the tracker
    // afresh: it comes out FINISHED if the start was fixed, or joinable with a later end if the
    // user has not started yet.
    return ConditionData::Create(CachedConditionDateTime<ChallengeTrackerResponse>::ExpirationTime(
                                     response->FinishTime, CachedConditionDateTimeType::SERVER_UTC_NOW),
                                 false)
        .AsTask();
}

// The challenge id is ignored, as the document has one onboarding section with one set of rewards.
std::shared_ptr<const ::Config::ChallengeRewards> OnboardingChallengeData::GetChallengeRewards(
    const ChallengeRecord& config, const std::optional<std::string>&) const {
    const auto onboarding = OnboardingOf(config);
    return onboarding ? onboarding->Rewards : nullptr;
}

ChallengeDataBase::Task<ChallengeDataBase::StatusAnd<records::ChallengeBracketDataContainer>>
OnboardingChallengeData::GetChallengeBracket(ChallengeRecord) {
    // The onboarding challenge has no bracket, so the answer is ready at once and nothing is read.
    return Task<StatusAnd<records::ChallengeBracketDataContainer>>::FromResult(
        StatusAnd<records::ChallengeBracketDataContainer>(RequestStatus(RequestStatusCode::HttpBadRequest), {}));
}

ChallengeDataBase::Task<ChallengeDataBase::StatusAnd<records::ChallengeInfoDataContainer>>
OnboardingChallengeData::GetChallengeInfoDataContainerAsync(InfoConfigs config) {
    return Info(OnboardingSelf(), std::move(config));
}

ChallengeDataBase::Task<ChallengeDataBase::StatusAnd<records::ChallengeInfoDataContainer>>
OnboardingChallengeData::Info(std::shared_ptr<OnboardingChallengeData> self, InfoConfigs config) {
    Result fetched = co_await self->GetResponseAsync();
    // A success without a tracker also stops here. The caller then gets a successful status with
    // an empty record.
    if (fetched.first.IsFail() || !fetched.second)
        co_return StatusAnd<records::ChallengeInfoDataContainer>(std::move(fetched.first), {});
    const auto& document = config.Value2();
    records::ChallengeInfoDataContainer::Challenge challenge = document ? document->OnboardingChallenge : nullptr;
    co_return co_await records::ChallengeInfoDataContainer::CreateBlitzContainerAsync(
        std::move(config), fetched.second, std::move(challenge), self->LeaderboardData());
}

ChallengeDataBase::Task<ChallengeDataBase::StatusAnd<ChallengeDataBase::DateTime>> OnboardingChallengeData::GetEndTime(
    ChallengeRecord) {
    return EndTime(OnboardingSelf());
}

ChallengeDataBase::Task<ChallengeDataBase::StatusAnd<ChallengeDataBase::DateTime>> OnboardingChallengeData::EndTime(
    std::shared_ptr<OnboardingChallengeData> self) {
    // Reads through the cache, so the end time belongs to the tracker held now. Before the user
    // has started, a later fetch can give a later end.
    Result fetched = co_await self->GetResponseAsync();
    if (fetched.first.IsFail() || !fetched.second)
        co_return StatusAnd<DateTime>(std::move(fetched.first), DateTime::MinValue());
    co_return StatusAnd<DateTime>(std::move(fetched.first), fetched.second->FinishTime);
}

ChallengeDataBase::Task<RequestStatus> OnboardingChallengeData::HasGivenRewards(ChallengeRecord config) {
    return ClaimReward(OnboardingSelf(), std::move(config));
}

ChallengeDataBase::Task<RequestStatus> OnboardingChallengeData::ClaimReward(std::shared_ptr<OnboardingChallengeData> self,
                                                                            ChallengeRecord config) {
    // Taken before the first wait, so that a logout during any of the steps below is noticed when
    // the account is stored.
    const std::uint64_t generation = CacheManager::ClearAllGeneration();
    const UserPtr user = self->User();
    auto reading = ReadRecord(user);
    auto read = co_await reading;
    if (read.first.IsFail()) co_return std::move(read.first);
    // A reward that has already been claimed counts as success without another request, which lets
    // the caller repeat the call.
    if (read.second && read.second->LeaderboardRewardClaimed) co_return RequestStatus::SUCCESS;

    auto placing = self->GetMyLeaderboardEntryAsync(config);
    auto mine = co_await placing;
    // A user without a place on the leaderboard has nothing to claim, and that counts as settled.
    // Other failures are passed on.
    if (mine.first.Code() == RequestStatusCode::NotFound) co_return RequestStatus::SUCCESS;
    if (mine.first.IsFail()) co_return std::move(mine.first);

    auto request = std::make_shared<::Message::Services::GameAccount::OnboardingChallengeRewardRequest>();
    // The user is set here, since ReadRecord fails without one.
    request->Identifier = user->Key();
    request->Placement = static_cast<std::uint32_t>(mine.second.Placement());
    auto sending = Routing()->ClaimOnboardingChallengeReward(std::move(request))->SendUnwrapAsync();
    auto sent = co_await sending;
    if (sent.first.IsFail()) co_return std::move(sent.first);
    co_return StoreAccount(generation, user, std::move(sent.first), sent.second);
}

ChallengeDataBase::Task<RequestStatus> OnboardingChallengeData::SetupForViewing(ChallengeRecord config) {
    return StartClock(OnboardingSelf(), std::move(config));
}

ChallengeDataBase::Task<RequestStatus> OnboardingChallengeData::StartClock(std::shared_ptr<OnboardingChallengeData> self,
                                                                           ChallengeRecord config) {
    // Read ahead of the waits for the same reason as in ClaimReward: the account must not be
    // stored after a logout.
    const std::uint64_t generation = CacheManager::ClearAllGeneration();
    const UserPtr user = self->User();
    auto reading = ReadRecord(user);
    auto read = co_await reading;
    if (read.first.IsFail()) co_return std::move(read.first);
    const auto onboarding = OnboardingOf(config);
    // The clock is started once, for an active challenge that is configured to start when viewed.
    // If HasStartTime is already set, viewing again sends nothing, so the end does not move. A
    // missing record or section is no error either.
    if (!read.second || !read.second->Active || read.second->HasStartTime || !onboarding ||
        !onboarding->StartDurationWhenViewed)
        co_return RequestStatus::SUCCESS;

    auto sending = Routing()->StartOnboardingChallenge(user->Key())->SendUnwrapAsync();
    auto sent = co_await sending;
    if (sent.first.IsFail()) co_return std::move(sent.first);
    // The status is copied, not moved, because it is still needed for the return. The result of
    // the store is dropped: the caller learns what the service answered, whether or not the
    // account was kept.
    StoreAccount(generation, user, sent.first, sent.second);
    co_return std::move(sent.first);
}

}  // namespace client_data::challenge::trackers

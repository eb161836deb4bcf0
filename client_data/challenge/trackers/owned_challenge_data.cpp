/*
 * Keeps the list of challenge trackers that belong to one user and answers look-ups on it. A fetch
 * asks the match-maker service by owner id, and a hook on that request then adds the onboarding
 * entry, so it is settled with the fetch itself. Once a list is in, its trackers are weighed
 * against the activation periods to decide how long it stays valid. Look-ups walk the list in
 * order, and leaving a challenge clears cached cups after the service agrees. The coroutines are
 * static and take shared or weak pointers, so the entry's lifetime across each wait is explicit.
 */
#include "client_data/challenge/trackers/owned_challenge_data.h"

#include <cstdint>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/challenge/trackers/challenge_manager.h"
#include "client_data/challenge/trackers/onboarding_challenge_data.h"
#include "client_data/user/data/user_manager.h"
#include "common/logging/logger.h"
#include "network/cache/conditions/cached_condition.h"
#include "network/cache/entry/cache_entry.h"
#include "network/core/requests/request_factory.h"
#include "network/core/time/server_time.h"
#include "network/messages/challenge_match_maker/blitz_tracker_data.h"
#include "network/messages/challenge_match_maker/cup_records.h"
#include "network/routing/services/challenge_match_maker_routing.h"
#include "platform/errors/errors.h"
#include "platform/time/round_trip_text.h"

namespace client_data::challenge::trackers {

namespace {

using network::cache::conditions::CachedConditionDateTime;
using network::cache::conditions::CachedConditionDateTimeType;
using network::cache::conditions::CachedConditionStatic;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using OwnerResponse = OwnedChallengeData::OwnerResponse;
using State = ChallengeDataBase::TrackerState;
using Type = ChallengeDataBase::ChallengeType;
using TrackerPtr = std::shared_ptr<ChallengeTrackerResponse>;
using DateTime = platform::time::DateTime;
using platform::async::Task;

// Selects the comparison in Find. The header declares that parameter as a plain int, which lets
// this enum stay private to the source file.
enum Kind { TRACKER_ID = 0, CHALLENGE_ID = 1, ACTIVE_CHALLENGE_ID = 2 };

// Throws when no routing is set up, so callers can use the result without a null check.
std::shared_ptr<network::routing::ChallengeMatchMakerRouting> MatchMakerRouting() {
    auto routing = network::routing::ChallengeMatchMakerRouting::Default();
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the challenge match-maker service");
    return routing;
}

// The group hands over a list of ids, but a list has one owner, so the first id is the one asked
// for. An empty vector makes at() throw std::out_of_range.
std::shared_ptr<network::core::requests::RequestMany<TrackerPtr>> FetchOwned(const std::vector<std::string>& ownerIds) {
    return MatchMakerRouting()->GetChallengeTrackersByUser(ownerIds.at(0));
}

// A tracker without a cup record or without entries lists nobody. Null entries are skipped rather
// than ending the search.
bool CupListsEntrant(const ChallengeTrackerResponse& tracker, const std::optional<std::string>& userId) {
    if (!tracker.Cup || !tracker.Cup->Entries) return false;
    for (const auto& entry : *tracker.Cup->Entries) {
        if (entry && entry->Identifier == userId) return true;
    }
    return false;
}

// The blitz counterpart of CupListsEntrant: a missing blitz record or participant list counts as
// not taking part.
bool IsFinalParticipant(const ChallengeTrackerResponse& tracker, const std::optional<std::string>& userId) {
    if (!tracker.Blitz || !tracker.Blitz->FinalParticipants) return false;
    for (const auto& participant : *tracker.Blitz->FinalParticipants) {
        if (participant == userId) return true;
    }
    return false;
}

Task<std::pair<network::core::status::RequestStatus,
               common::swizzle::Swizzle<::Config::ChallengeExtensions::ChallengeDocument>>>
ReadChallengeConfig() {
    return RequestFactory::Swizzle::Create(::Config::ChallengeConfig::Request());
}

// A condition that is constantly false, so a list stored with it is stale at the next read and
// gets fetched again.
OwnedChallengeData::ConditionData NeverValid() {
    return OwnedChallengeData::ConditionData::Create(std::make_shared<CachedConditionStatic<OwnerResponse>>(false),
                                                     false);
}

}  // namespace

OwnedChallengeData::OwnedChallengeData(const network::cache::entry::EntryConstruction& c,
                                       std::optional<std::string> ownerId)
    : Base(c, std::move(ownerId), GroupComm::Of(&FetchOwned), ChallengeManager::Challenges()) {}

// Works only while a shared_ptr owns the entry; shared_from_this throws otherwise, so this can't
// be called from the constructor.
std::shared_ptr<OwnedChallengeData> OwnedChallengeData::OwnedSelf() {
    return std::static_pointer_cast<OwnedChallengeData>(shared_from_this());
}

// Decides whether a tracker in the challenge map belongs to this owner. A null response and states
// without a case of their own, such as a planned challenge, are refused.
bool OwnedChallengeData::DynamicDataMapFilter(const EntryPtr&, const ItemResponsePtr& response, bool) {
    if (!response) return false;
    switch (response->State) {
        // Open to everyone: the user need not be listed yet, so neither entrants nor participants
        // are looked at.
        case State::JOINABLE:
        case State::CLEANUP:
            return true;
        // Blitzes share this state despite its name, so the challenge type picks which list of
        // people is searched.
        case State::CUP_IN_PROGRESS:
        case State::FINISHED:
            if (response->Challenge && response->Challenge->Type == Type::CUP)
                return CupListsEntrant(*response, GetIdentifier());
            // Also reached when the tracker has no challenge record, in which case the blitz
            // participants decide.
            return IsFinalParticipant(*response, GetIdentifier());
        default:
            return false;
    }
}

// Wraps the group's standard fetch so that each request carries the onboarding step. The hook is
// attached before the request is returned, so a caller can't receive one without it.
OwnedChallengeData::GetResponseByRequestData OwnedChallengeData::DefaultComm() const {
    const GetResponseByRequestData standard = Base::DefaultComm();
    // The method is const, so shared_from_this yields a pointer to const that must be cast back
    // before the downcast. Holding it weakly keeps a pending request from prolonging the entry's
    // life.
    const std::weak_ptr<OwnedChallengeData> weak =
        std::static_pointer_cast<OwnedChallengeData>(std::const_pointer_cast<network::cache::entry::CachedResponse<
            OwnerResponse>>(shared_from_this()));
    return GetResponseByRequestData::Own([standard, weak](const std::vector<std::string>& ids) {
        std::shared_ptr<OwnerRequest> request = standard(ids);
        request->Then([weak](const std::shared_ptr<OwnerRequest>& sent) -> Task<> { return AppendOnboarding(weak, sent); });
        return request;
    });
}

// Edits the result of a finished fetch in place. Most early exits leave the fetched list as it is;
// an unreadable challenge document instead replaces the whole result with a failure.
Task<> OwnedChallengeData::AppendOnboarding(std::weak_ptr<OwnedChallengeData> weak,
                                            std::shared_ptr<OwnerRequest> request) {
    const auto fetched = request->CodeAndResponses();
    if (fetched.first.IsFail()) co_return;
    auto configuring = ReadChallengeConfig();
    auto config = co_await configuring;
    if (config.first.IsFail()) {
        common::logging::Logger::LogError("Couldn't get config when creating onboarding challenge");
        // The trackers already fetched are dropped here, and the caller sees the status of the
        // document read.
        request->SetCodeAndResponses(typename OwnerRequest::Result(config.first, nullptr));
        co_return;
    }
    // Locked after the wait, since the entry may have gone meanwhile. A list keyed by another
    // user's id gets no onboarding entry.
    const auto self = weak.lock();
    const auto user = user::UserManager::MyUser();
    if (!self || !user || self->GetIdentifier() != user->Key()) co_return;
    auto reading = user->GetOnboardingChallengeData();
    auto record = co_await reading;
    // A failed account read is not an error for the list: the fetch stays successful and merely
    // lacks the onboarding entry.
    if (record.first.IsFail() || !record.second || !record.second->Active) co_return;
    const auto& document = config.second.Value1();
    const auto onboarding = document ? document->OnboardingChallenge : nullptr;
    // Reached only with an active onboarding record, so a document without that section throws for
    // those users and goes unnoticed for others.
    if (!onboarding) throw platform::errors::MakeArgumentNullError("OnboardingChallenge");
    if (!fetched.second || fetched.second->empty() || !fetched.second->front()) co_return;
    const OwnerResponsePtr& first = fetched.second->front();
    // Counts the fetched trackers before the onboarding entry is added, with a missing list
    // counting as zero.
    const std::int64_t count = first->owned ? static_cast<std::int64_t>(first->owned->size()) : 0;
    // Until the reward is claimed the entry is shown however old it is. After that it needs both
    // time and room: with a 60 minute duration and 30 minutes of history, a start 80 minutes ago
    // is still inside the 90, while one 100 minutes ago is not. A history length of 0 leaves no
    // room even for an empty list.
    if (record.second->LeaderboardRewardClaimed) {
        const DateTime start = OnboardingChallengeData::GetChallengeStartTimeServer(*record.second);
        const DateTime historyEnd = OnboardingChallengeData::GetHistoryEndTimeServer(*onboarding, start);
        if (!(ServerTime::UtcNow() < historyEnd) || count >= static_cast<std::int64_t>(document->TrackerHistoryLength))
            co_return;
    }
    auto entry = network::cache::entry::MakeEntry<OnboardingChallengeData>(onboarding->Identifier, user);
    // Extends a copy and swaps it in, so a holder of the earlier list doesn't see it grow. The
    // onboarding entry goes last.
    auto list = first->owned ? std::make_shared<EntryList>(*first->owned) : std::make_shared<EntryList>();
    list->push_back(std::move(entry));
    first->owned = std::move(list);
}

// Passes a shared pointer to the entry into the coroutine, whose frame then keeps it alive until
// the condition is ready.
Task<OwnedChallengeData::ConditionData> OwnedChallengeData::CreateUpdatedConditionData(OwnerResponsePtr response) {
    return Condition(OwnedSelf(), std::move(response));
}

// Works out how long a freshly stored list may be used. It needs the challenge document; without
// it the list is stored as stale, so the next read tries again.
Task<OwnedChallengeData::ConditionData> OwnedChallengeData::Condition(std::shared_ptr<OwnedChallengeData>,
                                                                      OwnerResponsePtr response) {
    auto configuring = ReadChallengeConfig();
    auto config = co_await configuring;
    if (config.first.IsFail()) {
        common::logging::Logger::LogError("OwnedChallengeData cache invalid because couldn't get config");
        co_return NeverValid();
    }
    // Challenge ids of the owned trackers that are joinable or in clean-up. A tracker without a
    // challenge record adds an empty id, which matches no challenge that has one.
    std::vector<std::optional<std::string>> joinable;
    if (response && response->owned) {
        for (const EntryPtr& entry : *response->owned) {
            if (!entry) continue;
            entry->TryUseCachedResponse([&joinable](const TrackerPtr& tracker) {
                if (tracker && (tracker->State == State::JOINABLE || tracker->State == State::CLEANUP))
                    joinable.push_back(tracker->Challenge ? tracker->Challenge->Identifier : std::nullopt);
            });
        }
    }
    // Stays at the maximum when no challenge has a start interval, which means no expiry by time.
    DateTime earliest = DateTime::MaxValue();
    for (const auto& challenge : ::Config::ChallengeExtensions::ActivationChallenges(config.second.Value1())) {
        std::optional<network::core::time::RepeatingTimeInterval> interval;
        if (!::Config::ChallengeExtensions::TryGetStartInterval(challenge->Activation, interval) || !interval) continue;
        const DateTime end = interval->CurrentIntervalEnd();
        // Taken before the activity check on purpose: an inactive challenge can become active when
        // its current period ends, so that moment bounds the list as well.
        if (end < earliest) earliest = end;
        if (!::Config::ChallengeExtensions::IsActive(challenge->Activation)) continue;
        bool owned = false;
        for (const auto& id : joinable) owned = owned || id == challenge->Identifier;
        // One active challenge without a joinable tracker is enough to discard the expiry gathered
        // so far.
        if (!owned) {
            common::logging::Logger::LogWarning(
                "OwnedChallengeData cache invalid because I own no joinable tracker for challenge {0}",
                challenge->Identifier.value_or(std::string()));
            co_return NeverValid();
        }
    }
    common::logging::Logger::LogInfo("OwnedChallengeData cache expires at {0}",
                                     platform::time::FormatRoundTrip(earliest));
    co_return ConditionData::Create(
        CachedConditionDateTime<OwnerResponse>::ExpirationTime(earliest, CachedConditionDateTimeType::SERVER_UTC_NOW),
        false);
}

Task<OwnedChallengeData::ItemsResult> OwnedChallengeData::GetAll() { return GetItemsAsync(false, true); }

// The three look-ups differ only in the kind they pass to Find.
Task<OwnedChallengeData::Found> OwnedChallengeData::GetFirstChallengeTracker(std::string trackerId) {
    return Find(OwnedSelf(), std::move(trackerId), TRACKER_ID);
}
Task<OwnedChallengeData::Found> OwnedChallengeData::GetFirstChallenge(std::string challengeId) {
    return Find(OwnedSelf(), std::move(challengeId), CHALLENGE_ID);
}
Task<OwnedChallengeData::Found> OwnedChallengeData::GetFirstActiveChallenge(std::string challengeId) {
    return Find(OwnedSelf(), std::move(challengeId), ACTIVE_CHALLENGE_ID);
}

// Returns the first match in list order and reads entries one after another, so an early failure
// hides a later match.
Task<OwnedChallengeData::Found> OwnedChallengeData::Find(std::shared_ptr<OwnedChallengeData> self, std::string id,
                                                        int kind) {
    auto reading = self->GetAll();
    const ItemsResult all = co_await reading;
    if (all.first.IsFail()) co_return Found(all.first, nullptr);
    if (all.second) {
        for (const EntryPtr& entry : *all.second) {
            if (!entry) continue;
            if (kind == TRACKER_ID) {
                // The entry's own key is the tracker id, so this comparison needs no read of the
                // tracker.
                if (entry->GetIdentifier() == id) co_return Found(RequestStatus::SUCCESS, entry);
                continue;
            }
            auto checking = kind == CHALLENGE_ID ? entry->IsChallengeId(id) : entry->IsActiveWithChallengeId(id);
            const auto check = co_await checking;
            // A check that couldn't be made is reported as such, since going on might return
            // NotFound for a tracker that does match.
            if (check.first.IsFail()) co_return Found(check.first, nullptr);
            if (check.second) co_return Found(check.first, entry);
        }
    }
    // A missing list, an empty one and one without a match all end here.
    co_return Found(RequestStatus(RequestStatusCode::NotFound), nullptr);
}

Task<OwnedChallengeData::RequestStatus> OwnedChallengeData::LeaveChallenge() { return Leave(OwnedSelf()); }

// Asks the service first and touches the cache only after success, so a refused leave keeps the
// cached cups.
Task<OwnedChallengeData::RequestStatus> OwnedChallengeData::Leave(std::shared_ptr<OwnedChallengeData> self) {
    const std::optional<std::string> me = callbacks::MyIdentifier::Value();
    auto sending = MatchMakerRouting()->LeaveChallengeMatchMaker(me)->SendUnwrapCodeAsync();
    RequestStatus status = co_await sending;
    if (status.IsFail()) co_return status;
    // The callbacks capture the id by reference, which holds because they run within this call and
    // nothing is awaited inside them.
    self->TryUseCachedResponse([&me](const OwnerResponsePtr& list) {
        if (!list || !list->owned) return;
        for (const EntryPtr& entry : *list->owned) {
            if (!entry) continue;
            entry->TryUseCachedResponse([&entry, &me](const TrackerPtr& tracker) {
                // The state plays no part: a cup that lists the user is cleared even when joinable
                // or finished. Blitzes and cups of others keep their response.
                if (tracker && tracker->Challenge && tracker->Challenge->Type == Type::CUP && CupListsEntrant(*tracker, me))
                    entry->ClearCache();
            });
        }
    });
    co_return status;
}

}  // namespace client_data::challenge::trackers

// Pairs with the extern line at the end of the header; both must name the same two types. It
// stands outside the namespaces, hence the fully qualified names.
KLD_CACHE_OWNER_GROUP(, ::client_data::challenge::trackers::ChallengeDataBase, ::client_data::challenge::trackers::ChallengeTrackerResponse);

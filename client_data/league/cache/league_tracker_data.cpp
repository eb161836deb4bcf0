/*
 * Reads the signed-in user's league tracker through a cache entry, decides how long a stored one
 * stays valid, and derives from it the ladder and the league a team plays in. Ladder and team
 * resolution both begin with the cached read and hand a failed status straight back. Their
 * coroutine bodies are static functions taking a shared_ptr to the tracker, so it outlives each
 * suspension. The process-wide tracker sits behind a mutex; callers copy the pointer under the
 * lock and work on it afterwards without it.
 */
#include "client_data/league/cache/league_tracker_data.h"

#include <mutex>
#include <utility>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/team/data/team_manager.h"
#include "common/extensions/saturating.h"
#include "common/logging/logger.h"
#include "network/cache/conditions/cached_condition.h"
#include "network/config/league/league_extensions.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "network/message_rules/league_match_maker/league_tracker_values_extensions.h"
#include "network/routing/services/league_match_maker_routing.h"
#include "platform/errors/errors.h"

namespace client_data::league {

namespace {

using network::core::status::RequestStatusCode;
using TrackerResponse = LMM::LeagueTrackerResponse;
using TrackersRequest = network::core::requests::RequestMany<std::shared_ptr<TrackerResponse>>;

// The service answers with one tracker, while the cache asks in grouped form, so the answer is
// wrapped in a vector of length one. The pointer is copied, not the record.
std::shared_ptr<TrackersRequest> FetchCurrentTracker(const std::vector<std::string>& ids) {
    (void)ids;  // the service knows the user from the token
    std::shared_ptr<network::routing::LeagueMatchMakerRouting> routing =
        network::routing::LeagueMatchMakerRouting::Default();
    // Thrown before any request exists, so a missing host surfaces as an exception here and not as
    // a failed status.
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the league match-maker service");
    return routing->GetCurrentLeagueTracker()->Convert([](const std::shared_ptr<TrackerResponse>& tracker) {
        return std::make_shared<std::vector<std::shared_ptr<TrackerResponse>>>(1, tracker);
    });
}

// Both accessors hold lock for every touch of tracker; copying a shared_ptr while another thread
// assigns it would be a data race.
struct Current {
    std::mutex lock;
    std::shared_ptr<LeagueTrackerCurrentData> tracker;
};

// Initialisation of a function-local static is thread-safe, so first callers may race here.
Current& CurrentHolder() {
    // Never destroyed: workers may read it while the process ends.
    static Current* const current = new Current();
    return *current;
}

}  // namespace

// ---- the tracker ----

struct LeagueTrackerData::Bodies {
    using ExpiryTime = network::cache::conditions::CachedConditionDateTime<TrackerResponse>;

    // The order of the checks decides: no record returns before the league document is read, a
    // failed document read wins over a finished season, and a finished season wins over the round
    // comparison.
    static Task<ConditionData> Expiry(ResponsePtr response) {
        if (!response) co_return ConditionData(RequestStatus::SUCCESS);
        Task<std::pair<RequestStatus, LeagueConfigRecord>> fetching =
            network::core::requests::RequestFactory::Swizzle::Create(::Config::LeagueConfig::Request());
        const std::pair<RequestStatus, LeagueConfigRecord> fetched = co_await fetching;
        if (fetched.first.IsFail()) co_return ConditionData(fetched.first);
        // A null condition with true means nothing ends the validity, not even the configured
        // expiry.
        if (response->Finished) co_return ConditionData::Create(nullptr, true);
        const auto& league = fetched.second.Value1();
        // Null when the document has no league; the calls that receive it sit inside the try, so
        // an ArgumentError from them ends as FAIL.
        const ::Config::LeagueExtensions::Season seasons = league ? league->Seasons : nullptr;
        try {
            // std::cmp_equal compares by value across signedness, so a negative number can't match
            // a large unsigned season as it could with a plain ==.
            if (std::cmp_equal(response->Season, ::Config::LeagueExtensions::CurrentSeason(seasons)) &&
                response->Round == ::Config::LeagueExtensions::CurrentRound(seasons)) {
                // The record holds up to the end of the running round: if the season began 150
                // minutes ago and round 2 ends 180 minutes after that start, 30 minutes remain.
                const DateTime end = ::Config::LeagueExtensions::RepeatingRounds(seasons).CurrentIntervalEnd();
                co_return ConditionData::Create(
                    ExpiryTime::ExpirationTime(end, network::cache::conditions::CachedConditionDateTimeType::SERVER_UTC_NOW),
                    true);
            }
        } catch (const platform::errors::ArgumentError& error) {
            // A calendar that cannot be used counts as a failed read, never kept for good.
            common::logging::Logger::LogWarning("No round end for LeagueTrackerCurrentData: {0}", error.what());
            co_return ConditionData(RequestStatus::FAIL);
        }
        // The tracker is at another season or round than the calendar, so there is no round end to
        // tie it to and no condition is added.
        co_return ConditionData(RequestStatus::SUCCESS);
    }

    // The parameters are taken by value because the coroutine frame must own them; references
    // could dangle after the first suspension.
    static Read<Trackers> Descending(std::shared_ptr<LeagueTrackerData> self, LeagueConfigRecord config,
                                     bool includeOnboarding) {
        Task<Result> reading = self->GetResponseAsync();
        const Result read = co_await reading;
        if (read.first.IsFail()) co_return std::pair<RequestStatus, Trackers>(read.first, nullptr);
        // A new vector for each call: appending to the snapshot itself would change the cached
        // record. The entries copied from it are still shared with that record.
        auto leagues = std::make_shared<std::vector<network::rules::LeagueMatchMakerUtils::Tracker>>();
        if (read.second->GroupLeaguesConfigSnapshot) {
            leagues->insert(leagues->end(), read.second->GroupLeaguesConfigSnapshot->begin(),
                            read.second->GroupLeaguesConfigSnapshot->end());
        }
        const auto& league = config.Value1();
        if (league && league->VoidLeagues) {
            for (const auto& voidLeague : *league->VoidLeagues) {
                leagues->push_back(LMM::VoidLeagueTrackerValuesExtensions::Create(voidLeague));
            }
        }
        // Stands outside the check above, so the qualification league is added even when the
        // document has no league or no void leagues.
        if (includeOnboarding) leagues->push_back(LMM::QualificationLeagueTrackerValuesExtensions::Create(config));
        co_return std::pair<RequestStatus, Trackers>(read.first, std::move(leagues));
    }
};

auto LeagueTrackerData::GetRound() -> Read<std::int32_t> {
    return GetSafeResponseFieldAsync([](const ResponsePtr& tracker) { return tracker->Round; });
}

auto LeagueTrackerData::GetSeason() -> Read<std::int32_t> {
    // The season is unsigned 32-bit in the message: 3,000,000,000 becomes 2,147,483,647 instead of
    // wrapping to a negative number.
    return GetSafeResponseFieldAsync(
        [](const ResponsePtr& tracker) { return common::extensions::SaturateCast<std::int32_t>(tracker->Season); });
}

auto LeagueTrackerData::GetDescendingLeagues(LeagueConfigRecord config, bool includeOnboarding) -> Read<Trackers> {
    return Bodies::Descending(SelfTracker(), std::move(config), includeOnboarding);
}

auto LeagueTrackerData::GetGroupedLeaguesAsync() -> Read<GroupTrackers> {
    // A failed fetch gives a null list, not an empty one, so callers check the pointer before
    // iterating.
    return GetResponseFieldAsync([](const ResponsePtr& tracker) { return tracker->GroupLeaguesConfigSnapshot; });
}

auto LeagueTrackerData::CreateUpdatedConditionData(ResponsePtr response) -> Task<ConditionData> {
    return Bodies::Expiry(std::move(response));
}

// ---- the current tracker and the current league of a team ----

std::shared_ptr<LeagueTrackerCurrentData> LeagueTrackerCurrentData::CurrentLeague() {
    Current& current = CurrentHolder();
    std::lock_guard lock(current.lock);
    // Returns a copy, so the caller's tracker survives a later replacement. It is null until one
    // has been set.
    return current.tracker;
}

void LeagueTrackerCurrentData::CurrentLeague(std::shared_ptr<LeagueTrackerCurrentData> tracker) {
    Current& current = CurrentHolder();
    // Declared outside the block so that it dies after the guard. A destructor that came back to
    // CurrentLeague would otherwise lock a mutex its own thread already holds.
    std::shared_ptr<LeagueTrackerCurrentData> previous;
    {
        std::lock_guard lock(current.lock);
        previous = std::exchange(current.tracker, std::move(tracker));
    }
    // A last holder is destroyed outside the lock.
}

LeagueTrackerCurrentData::GetResponseByRequestData LeagueTrackerCurrentData::DefaultComm() const {
    // Built once and shared by all instances, which works because the fetch depends on no instance
    // state.
    static const GetResponseByRequestData comm = GetResponseByRequestData::Of(&FetchCurrentTracker);
    return comm;
}

struct LeagueTrackerCurrentData::Resolution {
    using Answer = std::pair<RequestStatus, League>;

    static Read<League> Run(std::shared_ptr<LeagueTrackerCurrentData> self, LeagueConfigRecord config,
                            std::optional<std::string> owner) {
        // Checked before the first read, so a null owner costs no request, and owner can be
        // dereferenced from here on.
        if (!owner) {
            common::logging::Logger::LogError("Can't GetTrackedLeague for null owner");
            co_return Answer(RequestStatus::FAIL, nullptr);
        }
        Task<Result> reading = self->GetResponseAsync();
        const Result read = co_await reading;
        if (read.first.IsFail()) co_return Answer(read.first, nullptr);
        const ResponsePtr& tracker = read.second;

        std::shared_ptr<team::data::TeamData> team = team::data::TeamManager::Teams()->GetOrCreate(*owner);
        Task<std::pair<RequestStatus, bool>> botReading = team->GetIsBot();
        const std::pair<RequestStatus, bool> isBot = co_await botReading;
        if (isBot.first.IsFail()) co_return Answer(isBot.first, nullptr);
        if (isBot.second) {
            // A bot team plays in the signed-in user's league.
            const std::optional<std::string> me = callbacks::MyIdentifier::Value();
            if (!me) co_return Answer(RequestStatusCode::HttpUnauthorized, nullptr);
            // The owner changes along with the team, since it later keys the void league. The new
            // team isn't asked whether it is a bot, so there is a single redirect.
            owner = me;
            team = team::data::TeamManager::Teams()->GetOrCreate(*me);
        }
        Task<std::pair<RequestStatus, std::shared_ptr<::Message::Services::Team::TeamLeagueData>>> leagueReading =
            team->GetLeagueData();
        const auto leagueData = co_await leagueReading;
        if (leagueData.first.IsFail()) co_return Answer(leagueData.first, nullptr);
        // A team record without league data reads as a team that never played a season.
        const auto teamLeague =
            leagueData.second ? leagueData.second : std::make_shared<::Message::Services::Team::TeamLeagueData>();

        const auto& leagueConfig = config.Value1();
        // Tested on the current id before the season fallback below, so a team now in onboarding
        // answers this even if its previous league was a group league.
        if (leagueConfig && teamLeague->CurrentId == leagueConfig->OnboardingLeague) {
            co_return Answer(RequestStatusCode::IsOnboarding, nullptr);
        }

        const std::uint32_t trackedSeason = tracker->Season;
        std::optional<std::string> leagueId = teamLeague->CurrentId;
        std::int32_t group = teamLeague->CurrentGroup;
        // The team is already ahead of the tracker, so its previous league is the one that fits.
        // Team season 5 with current G9/3 and previous G1/2, tracker season 4: the result is G1,
        // group 2, season 4.
        if (teamLeague->CurrentSeason > trackedSeason) {
            common::logging::Logger::LogInfo(
                "Team {0} has newer season {1} (currently tracked is {2}, assuming new season is creating", *owner,
                teamLeague->CurrentSeason, trackedSeason);
            leagueId = teamLeague->PreviousId;
            group = teamLeague->PreviousGroup;
        }
        // Saturated only for the keys; the season comparisons use the unsigned values.
        const std::int32_t season = common::extensions::SaturateCast<std::int32_t>(trackedSeason);
        bool groupLeague = false;
        // A team whose last season is older has no group this season, so the snapshot isn't
        // searched even if it lists the same league id.
        if (teamLeague->CurrentSeason >= trackedSeason && tracker->GroupLeaguesConfigSnapshot) {
            for (const auto& entry : *tracker->GroupLeaguesConfigSnapshot) {
                if (entry && entry->LeagueIdentifier == leagueId) {
                    groupLeague = true;
                    break;
                }
            }
        }
        if (groupLeague) {
            const GroupLeagueKey key(leagueId, static_cast<std::uint32_t>(group), season);
            co_return Answer(RequestStatus::SUCCESS, TrackedGroupLeagueData::Map()->GetOrCreate(key));
        }
        // Reached by an older team, a missing snapshot or an id the snapshot doesn't list. The key
        // holds owner and season, not the league id.
        const VoidLeagueKey key(owner, season);
        co_return Answer(RequestStatus::SUCCESS, TrackedVoidLeagueData::Map()->GetOrCreate(key));
    }
};

auto LeagueTrackerCurrentData::GetTrackedLeague(LeagueConfigRecord config, std::optional<std::string> owner)
    -> Read<League> {
    return Resolution::Run(SelfCurrent(), std::move(config), std::move(owner));
}

auto ReadCurrentLadder(LeagueConfigRecord config, bool includeOnboarding)
    -> LeagueTrackerData::Read<LeagueTrackerData::Trackers> {
    using Ladder = LeagueTrackerData::Trackers;
    // The local pointer keeps this tracker alive to the end of the read, even if the process-wide
    // one is replaced meanwhile.
    const std::shared_ptr<LeagueTrackerCurrentData> tracker = LeagueTrackerCurrentData::CurrentLeague();
    if (!tracker) {
        co_return std::pair<RequestStatus, Ladder>(
            RequestStatus(network::core::status::RequestStatusCode::HttpUnauthorized), nullptr);
    }
    LeagueTrackerData::Read<Ladder> reading = tracker->GetDescendingLeagues(std::move(config), includeOnboarding);
    std::pair<RequestStatus, Ladder> ladder = co_await reading;
    co_return ladder;
}

}  // namespace client_data::league

// Counterpart of the extern use in the header, at global scope like it; the empty first argument
// takes the place of extern.
KLD_CACHE_ID_DATA(, ::Message::Services::LeagueMatchMaker::LeagueTrackerResponse);

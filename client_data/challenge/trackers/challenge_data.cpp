/*
 * Fetches challenge trackers from the match-maker service, decides how long each one stays cached,
 * and combines them with config documents into end times, brackets and info containers. A new
 * tracker passes through OnCacheResponse, which updates leaderboards and related caches before the
 * base class handles it, while CreateUpdatedConditionData derives the cache expiry from the
 * tracker's state. The asynchronous getters pass a shared pointer to this object into coroutines,
 * which await the cached response first and then read whatever configs, teams or matches they
 * need. Blitz and cup challenges take separate paths. Failed reads come back as a status beside a
 * placeholder value, whereas a missing host or challenge document, or an empty cup reward list in
 * the bracket, throws.
 */
#include "client_data/challenge/trackers/challenge_data.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/challenge/rewards/challenge_reward_data.h"
#include "client_data/challenge/trackers/challenge_manager.h"
#include "client_data/challenge/trackers/owned_challenge_data.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/match/cache/match_manager.h"
#include "client_data/team/data/team_manager.h"
#include "common/logging/logger.h"
#include "network/cache/conditions/cached_condition.h"
#include "network/cache/entry/cache_entry.h"
#include "network/core/requests/request_factory.h"
#include "network/core/time/server_time.h"
#include "network/message_rules/challenge_match_maker/cup_extensions.h"
#include "network/messages/challenge_match_maker/blitz_tracker_data.h"
#include "network/routing/services/challenge_match_maker_routing.h"
#include "platform/errors/errors.h"
#include "platform/time/round_trip_text.h"
#include "platform/time/time_span.h"

namespace client_data::challenge::trackers {

namespace {

using network::cache::conditions::CachedConditionDateTime;
using network::cache::conditions::CachedConditionDateTimeType;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::time::TimeSpan;
using ::Message::Services::ChallengeMatchMaker::CupRound;
using ::Message::Services::ChallengeMatchMaker::CupTrackerData;
using TrackerExpiry = CachedConditionDateTime<ChallengeTrackerResponse>;
using TrackerPtr = std::shared_ptr<ChallengeTrackerResponse>;
using RequestStatus = ChallengeDataBase::RequestStatus;
using DateTime = ChallengeDataBase::DateTime;
using platform::async::Task;
using State = ChallengeDataBase::TrackerState;
using Type = ChallengeDataBase::ChallengeType;
namespace Rounds = ::Message::Services::ChallengeMatchMaker::CupRoundExtensions;

// Quarter-finals, semi-finals and the final.
constexpr std::size_t kBracketRounds = 3;

// Serves as the batch request behind DefaultComm. The ids are copied into a shared vector, so the
// request does not depend on the caller's list staying alive.
std::shared_ptr<network::core::requests::RequestMany<TrackerPtr>> FetchTrackers(const std::vector<std::string>& ids) {
    auto routing = network::routing::ChallengeMatchMakerRouting::Default();
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the challenge match-maker service");
    return routing->GetChallengeTracker(std::make_shared<std::vector<std::string>>(ids));
}

std::optional<std::string> TrackedChallengeIdOf(const ChallengeTrackerResponse& tracker) {
    return tracker.Challenge ? tracker.Challenge->Identifier : std::nullopt;
}

// A tracker without a challenge counts as BLITZ, so callers that test for CUP turn it away without
// a separate null check.
Type TrackedTypeOf(const ChallengeTrackerResponse& tracker) {
    return tracker.Challenge ? tracker.Challenge->Type : Type::BLITZ;
}

// Decides whether the user takes part in the cup. A tracker without cup data or entries, such as a
// blitz one, lists nobody. Both the side effects in OnCacheResponse and the shorter expiry in
// Condition depend on this answer.
bool ListsEntrant(const ChallengeTrackerResponse& tracker, const std::optional<std::string>& userId) {
    if (!tracker.Cup || !tracker.Cup->Entries) return false;
    for (const auto& entry : *tracker.Cup->Entries) {
        if (entry && entry->Identifier == userId) return true;
    }
    return false;
}

Task<std::pair<RequestStatus, common::swizzle::Swizzle<::Config::ChallengeExtensions::MatchDocument,
                                                       ::Config::ChallengeExtensions::SimulatorSharedDocument>>>
ReadMatchConfigs() {
    // The match document becomes Value1 and the simulator document Value2. Rounds::Configs takes
    // them the other way round, so callers pass Value2 first.
    return RequestFactory::Swizzle::Create(::Config::MatchConfig::Request(), ::Config::SimulatorSharedConfig::Request());
}

// The end of the cup's latest started round; false without a started round
// or a configured cup.
bool TryGetRoundEnd(const ChallengeData::ConfigTriple& config, const ChallengeTrackerResponse& tracker,
                    DateTime& endTime) {
    // On each false return endTime is left as the caller set it, so the result must be checked
    // before the time is used.
    if (!tracker.Cup) return false;
    const std::shared_ptr<CupRound> round = tracker.Cup->LatestStartedRound();
    if (!round) return false;
    const auto& document = config.Value1();
    const auto cup = ::Config::ChallengeExtensions::CupById(document ? document->CupChallenges : nullptr,
                                                             TrackedChallengeIdOf(tracker));
    if (!cup) return false;
    // In the triple, Value1 is the challenge document, Value2 the match document and Value3 the
    // simulator document. Rounds::Configs wants the simulator document first, hence Value3 before
    // Value2.
    endTime = Rounds::EndTime(round, Rounds::Configs(config.Value3(), config.Value2()), cup);
    return true;
}

// The bracket carries the type of the first reward: a cup without one fails.
Task<std::vector<rewards::ChallengeRewardData>> CupRewards(std::shared_ptr<const ::Config::CupChallenge> cup) {
    // The cup is taken by value, so the coroutine frame owns a reference and cup->Rewards stays
    // alive while the read is suspended.
    auto reading = rewards::ChallengeEnumsExtensions::ReadRewards(cup->Rewards);
    std::vector<rewards::ChallengeRewardData> read = co_await reading;
    if (read.empty()) throw platform::errors::IndexOutOfRangeError("The cup has no rewards");
    co_return read;
}

}  // namespace

ChallengeData::ChallengeData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> trackerId)
    : ChallengeDataBase(c, std::move(trackerId)) {}

// Gives the coroutines below an owning pointer to this object. They keep it as a parameter, so the
// object cannot be destroyed while one of them is suspended. The static cast is unchecked and
// relies on Self() referring to this very object.
std::shared_ptr<ChallengeData> ChallengeData::ChallengeSelf() {
    return std::static_pointer_cast<ChallengeData>(Self());
}

ChallengeData::GetResponseByRequestData ChallengeData::DefaultComm() const {
    // Built once on first use and then copied out, so all instances share the same fetch function.
    static const GetResponseByRequestData comm = GetResponseByRequestData::Of(&FetchTrackers);
    return comm;
}

// Finds the user's match in the furthest round that has one. roundIndex is 0 both for a match in
// the first round and for no match at all, so only the returned pointer tells the two apart.
std::shared_ptr<ChallengeData::CupMatch> ChallengeData::GetMyLatestMatch(const std::optional<std::string>& userId,
                                                                       const ResponsePtr& tracker,
                                                                       std::int32_t& roundIndex) {
    roundIndex = 0;
    if (!tracker || !tracker->Cup || !tracker->Cup->Rounds) return nullptr;
    const auto& rounds = *tracker->Cup->Rounds;
    // Walks from the last round to the first; the decrement inside the test keeps the unsigned
    // index from wrapping, and an empty list skips the loop. With three rounds r takes 2, 1, 0, so
    // a user who has matches in rounds 0 and 1 gets the one from round 1.
    for (std::size_t r = rounds.size(); r-- > 0;) {
        if (!rounds[r] || !rounds[r]->Matches) continue;
        for (const auto& match : *rounds[r]->Matches) {
            if (match && (match->TeamFirst == userId || match->TeamSecond == userId)) {
                roundIndex = static_cast<std::int32_t>(r);
                return match;
            }
        }
    }
    return nullptr;
}

// Reports a newly decided match of the user by comparing the latest match in the old and new
// trackers. It returns true when the new one has a winner and the old tracker held a different
// match object for the user; won then tells whether the user is that winner. roundIndex refers to
// the new tracker.
bool ChallengeData::FinishedCup(const std::optional<std::string>& userId, const ResponsePtr& oldTracker,
                                const ResponsePtr& newTracker, std::int32_t& roundIndex, bool& won) {
    won = false;
    const auto latest = GetMyLatestMatch(userId, newTracker, roundIndex);
    if (!latest || !latest->WinnerId) return false;
    std::int32_t oldRound = 0;
    const auto previous = GetMyLatestMatch(userId, oldTracker, oldRound);
    // Shared pointers compare by address, so this asks whether both trackers hold the very same
    // match object, not whether the contents are equal.
    if (previous == latest) return false;
    // Without an earlier match there is nothing to compare with, for instance when no old tracker
    // was cached. Returning false keeps a result that was already decided at first load from being
    // handled as news.
    if (!previous) {
        common::logging::Logger::LogInfo("Assuming previous cup, handle as if not updating");
        return false;
    }
    won = latest->WinnerId == userId;
    return true;
}

// Keeps one leaderboard entry per leaderboard id. While the id is unchanged the existing board is
// reused and just its state is updated, together with that of the social group board; a missing
// board or a different id leads to a new entry that is adopted in its place.
void ChallengeData::KeepBlitzBoard(const ChallengeTrackerResponse& tracker) {
    const std::optional<std::string> leaderboardId = tracker.Blitz ? tracker.Blitz->Leaderboard : std::nullopt;
    const LeaderboardPtr board = LeaderboardData();
    if (board && board->GetIdentifier() == leaderboardId) {
        board->UpdateState(tracker.State);
        if (const LeaderboardPtr social = SocialGroupLeaderboardData()) social->UpdateState(tracker.State);
        return;
    }
    auto made = network::cache::entry::MakeEntry<Leaderboard>(TrackedChallengeIdOf(tracker), leaderboardId, tracker.State,
                                                              std::nullopt);
    AdoptLeaderboard(std::move(made));
}

// Runs the side effects of a new tracker and then always hands both responses to the base class,
// whose result is returned. A null response skips the side effects, since everything below reads
// from it.
ChallengeData::ResponsePtr ChallengeData::OnCacheResponse(const ResponsePtr& oldResponse,
                                                          const ResponsePtr& newResponse) {
    if (!newResponse) return ChallengeDataBase::OnCacheResponse(oldResponse, newResponse);
    SetExpirationTime(newResponse->FinishTime);
    const Type type = TrackedTypeOf(*newResponse);
    if (type == Type::CUP && newResponse->State == State::CUP_IN_PROGRESS) {
        // Fires on the change into CUP_IN_PROGRESS, not on later refreshes in that state. A first
        // response with no predecessor does not count as a change.
        if (oldResponse && oldResponse->State != State::CUP_IN_PROGRESS) {
            if (const auto mine = ChallengeManager::MyChallenges()) mine->RefreshCondition();
        }
        const std::optional<std::string> userId = callbacks::MyIdentifier::Value();
        if (ListsEntrant(*newResponse, userId)) {
            std::int32_t round = 0;
            bool won = false;
            // The inventory is refreshed just for a win, and FinishedCup limits that to a result
            // that is new compared with the old tracker.
            if (FinishedCup(userId, oldResponse, newResponse, round, won) && won) {
                // Starts the refetch in the background; nothing waits for it.
                if (const auto inventory = inventory::InventoryManager::MyInventory()) inventory->RefreshCache();
            }
        } else {
            // The user is not among the entrants of this running cup, so the entry is taken out of
            // the shared challenge cache. The current response still goes on to the base class
            // below.
            if (const auto id = GetIdentifier()) ChallengeManager::Challenges()->TryRemove(std::vector<std::string>{*id});
        }
    } else if (type == Type::BLITZ && newResponse->Blitz) {
        KeepBlitzBoard(*newResponse);
    }
    return ChallengeDataBase::OnCacheResponse(oldResponse, newResponse);
}

Task<ChallengeData::ConditionData> ChallengeData::CreateUpdatedConditionData(ResponsePtr response) {
    return Condition(ChallengeSelf(), std::move(response));
}

// Chooses the cache condition from the tracker's state: a short retry without a response, no
// expiry condition once the challenge is over, and otherwise a server-time expiry. A failed config
// read is returned as a failed condition.
Task<ChallengeData::ConditionData> ChallengeData::Condition(std::shared_ptr<ChallengeData> self, ResponsePtr response) {
    if (!response) co_return ConditionData::Create(TrackerExpiry::ExpirationDurationSeconds(10.0), false);
    auto reading = RequestFactory::Swizzle::Create(::Config::ChallengeConfig::Request(), ::Config::MatchConfig::Request(),
                                                   ::Config::SimulatorSharedConfig::Request());
    auto read = co_await reading;
    if (read.first.IsFail()) co_return ConditionData(std::move(read.first));
    const DateTime now = ServerTime::UtcNow();
    const std::string challengeId = TrackedChallengeIdOf(*response).value_or(std::string());
    const std::string trackerId = self->GetIdentifier().value_or(std::string());
    // Depends on the numeric order of the enum: each state above CLEANUP is treated as finished. A
    // new state added after CLEANUP would therefore be cached without expiry.
    if (static_cast<std::int32_t>(response->State) > static_cast<std::int32_t>(State::CLEANUP)) {
        common::logging::Logger::LogInfo("Challenge {0} tracker {1} cache won't expire since challenge has finished",
                                         challengeId, trackerId);
        co_return ConditionData::Create(nullptr, true);
    }
    // MaxValue stands for no known end; hasEnd below tests for exactly this value.
    DateTime expiry = DateTime::MaxValue();
    switch (response->State) {
        // A planned challenge expires when it becomes joinable, so the change of state is picked
        // up by a new fetch.
        case State::PLANNED:
            expiry = response->JoinableTime;
            break;
        case State::CUP_IN_PROGRESS:
            // Without a started round or a configured cup no end can be
            // computed: a failed condition, so the tracker is fetched again soon.
            if (!TryGetRoundEnd(ConfigTriple(read.second.Value1(), read.second.Value2(), read.second.Value3()),
                                *response, expiry))
                co_return ConditionData(RequestStatus(RequestStatus::FAIL));
            break;
        default:
            expiry = response->FinishTime;
            break;
    }
    // Entrants need fresher data than onlookers, so their expiry is brought forward to a fixed
    // short span from now. It is never pushed back: an expiry that already lies sooner is kept.
    if (ListsEntrant(*response, callbacks::MyIdentifier::Value())) {
        const DateTime soon = now + TimeSpan(100000000);
        if (soon < expiry) expiry = soon;
    }
    // For an entrant the cap above has already replaced MaxValue, so the case without an end
    // arises for users who are not listed and whose chosen time is MaxValue.
    const bool hasEnd = expiry != DateTime::MaxValue();
    const std::string state =
        ::Enum::Services::ChallengeMatchMaker::ChallengeTrackerStateExtensions::ToStringFormatted(response->State)
            .ToString();
    if (hasEnd) {
        common::logging::Logger::LogInfo("Challenge {0} tracker {1} has cached state {2} for {3}, until {4}", challengeId,
                                         trackerId, state, (expiry - now).ToString(), platform::time::FormatRoundTrip(expiry));
    } else {
        common::logging::Logger::LogInfo(
            "Challenge {0} tracker {1} has cached state {2} without specified endtime, relying on config expiration",
            challengeId, trackerId, state);
    }
    co_return ConditionData::Create(TrackerExpiry::ExpirationTime(expiry, CachedConditionDateTimeType::SERVER_UTC_NOW),
                                    hasEnd);
}

// Computes the end of a challenge from the config and the tracker. A running cup ends with its
// latest started round; anything else ends with the current interval of its configured activation.
// False means that no end could be found, while a missing challenge document throws.
bool ChallengeData::TryGetEndTime(const ConfigTriple& config, const ChallengeTrackerResponse& tracker,
                                  DateTime& endTime) {
    const auto& document = config.Value1();
    if (!document) throw platform::errors::MakeArgumentNullError("ChallengeConfig");
    std::shared_ptr<const ::Config::ActivationChallenge> challenge;
    if (TrackedTypeOf(tracker) == Type::BLITZ)
        challenge = ::Config::ChallengeExtensions::BlitzById(document->BlitzChallenges, TrackedChallengeIdOf(tracker));
    else
        challenge = ::Config::ChallengeExtensions::CupById(document->CupChallenges, TrackedChallengeIdOf(tracker));
    if (!challenge) return false;
    if (tracker.State == State::CUP_IN_PROGRESS) return TryGetRoundEnd(config, tracker, endTime);
    std::optional<network::core::time::RepeatingTimeInterval> interval;
    // Both checks are needed before the dereference below: the lookup may fail, or it may succeed
    // and still leave the interval empty.
    if (!::Config::ChallengeExtensions::TryGetEndInterval(challenge->Activation, interval) || !interval) return false;
    endTime = interval->CurrentIntervalEnd();
    return true;
}

Task<ChallengeData::StatusAnd<ChallengeData::DateTime>> ChallengeData::GetEndTime(ChallengeRecord config) {
    return EndTime(ChallengeSelf(), std::move(config));
}

// Wraps TryGetEndTime with the reads it needs. A failed tracker or config read passes on its own
// status, and NotFound covers both an absent tracker and an end that cannot be computed. The time
// is meaningful just with SUCCESS; otherwise it is MinValue.
Task<ChallengeData::StatusAnd<ChallengeData::DateTime>> ChallengeData::EndTime(std::shared_ptr<ChallengeData> self,
                                                                               ChallengeRecord config) {
    Result fetched = co_await self->GetResponseAsync();
    if (fetched.first.IsFail()) co_return StatusAnd<DateTime>(std::move(fetched.first), DateTime::MinValue());
    auto reading = ReadMatchConfigs();
    auto read = co_await reading;
    if (read.first.IsFail()) co_return StatusAnd<DateTime>(std::move(read.first), DateTime::MinValue());
    DateTime end = DateTime::MinValue();
    if (fetched.second &&
        TryGetEndTime(ConfigTriple(config.Value1(), read.second.Value1(), read.second.Value2()), *fetched.second, end))
        co_return StatusAnd<DateTime>(RequestStatus::SUCCESS, end);
    co_return StatusAnd<DateTime>(RequestStatus(RequestStatusCode::NotFound), DateTime::MinValue());
}

std::shared_ptr<const ::Config::ChallengeRewards> ChallengeData::GetChallengeRewards(
    const ChallengeRecord& config, const std::optional<std::string>& challengeId) const {
    const auto& document = config.Value1();
    // Looks among the blitz challenges alone; an id that is not found there yields null.
    const auto blitz = ::Config::ChallengeExtensions::BlitzById(document ? document->BlitzChallenges : nullptr, challengeId);
    return blitz ? blitz->Rewards : nullptr;
}

Task<RequestStatus> ChallengeData::HasGivenRewards(ChallengeRecord) {
    return Task<RequestStatus>::FromResult(RequestStatus::SUCCESS);
}

Task<ChallengeData::StatusAnd<records::ChallengeBracketDataContainer>> ChallengeData::GetChallengeBracket(
    ChallengeRecord config) {
    return Bracket(ChallengeSelf(), std::move(config));
}

// Builds the cup bracket in stages: tracker and configs, then teams and matches, then either lobby
// pairs or played rounds, and last the countdown and rewards. Teams and matches are requested in
// bulk up front, so the later loops look them up instead of requesting each one.
Task<ChallengeData::StatusAnd<records::ChallengeBracketDataContainer>> ChallengeData::Bracket(
    std::shared_ptr<ChallengeData> self, ChallengeRecord config) {
    using Answer = StatusAnd<records::ChallengeBracketDataContainer>;
    using Matchup = records::ChallengeBracketMatchupDataContainer;
    using MatchupList = records::ChallengeBracketDataContainer::MatchupList;
    Result fetched = co_await self->GetResponseAsync();
    auto reading = ReadMatchConfigs();
    auto read = co_await reading;
    // The config status is tested before the tracker status, so when both reads fail the caller
    // sees the config failure.
    if (read.first.IsFail()) co_return Answer(std::move(read.first), {});
    if (fetched.first.IsFail()) co_return Answer(std::move(fetched.first), {});
    const TrackerPtr tracker = fetched.second;
    if (!tracker || TrackedTypeOf(*tracker) != Type::CUP) co_return Answer(RequestStatus(RequestStatus::FAIL), {});
    const auto& document = config.Value1();
    const auto cup = ::Config::ChallengeExtensions::CupById(document ? document->CupChallenges : nullptr,
                                                             TrackedChallengeIdOf(*tracker));
    const std::optional<std::string> me = callbacks::MyIdentifier::Value();
    // This shared pointer keeps the cup data alive for the whole coroutine; the references into
    // its rounds and matches below are held across several awaits.
    const std::shared_ptr<CupTrackerData> data = tracker->Cup;

    std::vector<std::string> entrantIds;
    if (data && data->Entries) {
        // An entry that is null or has no identifier still adds an empty string, so the request
        // carries one id per entry.
        for (const auto& entry : *data->Entries) entrantIds.push_back(entry ? entry->Identifier.value_or(std::string()) : std::string());
    }
    auto teamReading = team::data::TeamManager::Teams()->GetOrCreateManyImmediatelyAsync(entrantIds);
    const auto teams = co_await teamReading;
    if (std::get<0>(teams).IsFail()) co_return Answer(std::get<0>(teams), {});

    std::vector<std::string> matchIds;
    if (data && data->Rounds) {
        for (const auto& round : *data->Rounds) {
            if (!round || !round->Matches) continue;
            for (const auto& match : *round->Matches) {
                if (match && match->MatchId) matchIds.push_back(*match->MatchId);
            }
        }
    }
    auto matchReading = match::cache::MatchManager::Matches()->GetOrCreateManyImmediatelyAsync(matchIds);
    const auto matches = co_await matchReading;
    if (std::get<0>(matches).IsFail()) co_return Answer(std::get<0>(matches), {});

    // Name and emblem read failures leave them empty.
    Matchup::TeamData teamData;
    // The teams are described one after another, in the order the manager returned them. The lobby
    // pairs teams by their position in this list, so reordering it would change the pairs.
    for (const auto& team : std::get<1>(teams)) {
        auto describing = GetLeaderInfoAsync(team->Key());
        auto described = co_await describing;
        teamData.push_back({team->GetIdentifier(), std::move(std::get<1>(described)), std::move(std::get<2>(described))});
    }
    const auto teamCount = static_cast<std::int32_t>(std::get<1>(teams).size());
    // A cup that is absent from the config throws here, after the reads above, whereas Info
    // answers the same case with a status.
    if (!cup) throw platform::errors::MakeArgumentNullError("cup");

    if (!data || !data->Rounds) {
        // The lobby: entrants pair up in entry order; the record keeps four pairs.
        MatchupList lobby;
        // The clamp to zero comes before the cast, because a negative count would turn into a huge
        // unsigned number.
        const std::size_t places = static_cast<std::size_t>(std::max(0, ::Config::ChallengeExtensions::Participants(cup)));
        const std::size_t shown = std::min(places, 2 * records::ChallengeBracketDataContainer::QuarterFinalCount);
        // Slots without a team stay empty instead of being dropped. With 8 places and 5 teams the
        // pairs are 0 with 1, 2 with 3, 4 with an empty slot, and one fully empty pair.
        for (std::size_t i = 0; i < shown; i += 2) {
            const bool first = i < teamData.size();
            const bool second = i + 1 < teamData.size();
            lobby.emplace_back(first, second, first ? teamData[i] : records::ChallengeBracketTeam{},
                               second ? teamData[i + 1] : records::ChallengeBracketTeam{});
        }
        auto rewarding = CupRewards(cup);
        const std::vector<rewards::ChallengeRewardData> cupRewards = co_await rewarding;
        co_return Answer(RequestStatus::SUCCESS, records::ChallengeBracketDataContainer(
                                                     std::optional<MatchupList>(std::move(lobby)), cup, cupRewards,
                                                     teamCount, DateTime::MinValue()));
    }

    const auto& rounds = *data->Rounds;
    // Also protects the write to bracket[r], whose vector has exactly kBracketRounds slots. Fewer
    // rounds are fine: with two rounds, slots 0 and 1 are filled and slot 2 stays without a value.
    if (rounds.size() > kBracketRounds) throw platform::errors::IndexOutOfRangeError("The bracket holds three rounds");
    std::map<std::string, std::shared_ptr<match::cache::MatchData>> byId;
    for (const auto& entry : std::get<1>(matches)) byId.emplace(entry->Key(), entry);
    std::vector<std::optional<MatchupList>> bracket(kBracketRounds);
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        MatchupList list;
        if (rounds[r] && rounds[r]->Matches) {
            for (const auto& cupMatch : *rounds[r]->Matches) {
                if (!cupMatch) continue;
                // A decided match is shown from the team snapshots stored with the match. If the
                // match is not found or either snapshot is missing, the error is logged and the
                // ids from the cup are used; an undecided match goes straight to those ids without
                // a log line.
                if (cupMatch->MatchId && cupMatch->WinnerId) {
                    const auto found = byId.find(*cupMatch->MatchId);
                    if (found != byId.end()) {
                        auto homeReading = found->second->GetHomeTeamSnapShot();
                        const auto home = co_await homeReading;
                        auto awayReading = found->second->GetAwayTeamSnapShot();
                        const auto away = co_await awayReading;
                        if (home.first.IsSuccess() && away.first.IsSuccess() && home.second && away.second) {
                            list.emplace_back(*home.second, *away.second, cupMatch->WinnerId, teamData);
                            continue;
                        }
                    }
                    common::logging::Logger::LogError(
                        "Match is finished, but couldn't get team snapshots. Falling back to cup match ids");
                }
                list.emplace_back(cupMatch->TeamFirst, cupMatch->TeamSecond, teamData);
            }
        }
        // A listed round without matches gets an empty list, which differs from the missing value
        // of a round the tracker does not list.
        bracket[r] = std::move(list);
    }

    // The countdown: the user's waiting match, else the next round's matches, else the end of the last round.
    DateTime timer = DateTime::MinValue();
    std::int32_t latestIndex = -1;
    // With no started round the timer stays at MinValue. With three rounds and latestIndex 0, next
    // is 1 and its match start is used unless the user's own match is still to begin; with
    // latestIndex 2, next is 3, which is past the list, so the end of the last round is used.
    if (const std::shared_ptr<CupRound> latest = data->LatestStartedRound(latestIndex)) {
        const DateTime matchStart = Rounds::MatchStartTime(latest, cup);
        const auto next = static_cast<std::size_t>(latestIndex) + 1;
        // A round can have started while its match start is still ahead. That time matters just to
        // a user who is in this round, so others fall through to the next round.
        if (matchStart > ServerTime::UtcNow() && me && latest->ContainsEntry(me)) {
            timer = matchStart;
        } else if (next < rounds.size()) {
            timer = Rounds::MatchStartTime(rounds[next], cup);
        } else {
            timer = Rounds::EndTime(latest, Rounds::Configs(read.second.Value2(), read.second.Value1()), cup);
        }
    }
    auto rewarding = CupRewards(cup);
    const std::vector<rewards::ChallengeRewardData> cupRewards = co_await rewarding;
    co_return Answer(RequestStatus::SUCCESS,
                     records::ChallengeBracketDataContainer(bracket, cup, cupRewards, teamCount, timer));
}

Task<ChallengeData::StatusAnd<records::ChallengeInfoDataContainer>> ChallengeData::GetChallengeInfoDataContainerAsync(
    InfoConfigs config) {
    return Info(ChallengeSelf(), std::move(config));
}

// Builds the info container for either type. Blitz is handed to its own factory with the current
// leaderboard, while cup details are gathered here. An id missing from the config gives
// HttpBadRequest, and a type that is neither gives FAIL.
Task<ChallengeData::StatusAnd<records::ChallengeInfoDataContainer>> ChallengeData::Info(
    std::shared_ptr<ChallengeData> self, InfoConfigs config) {
    using Answer = StatusAnd<records::ChallengeInfoDataContainer>;
    Result fetched = co_await self->GetResponseAsync();
    if (fetched.first.IsFail() || !fetched.second) co_return Answer(std::move(fetched.first), {});
    const TrackerPtr tracker = fetched.second;
    const auto& document = config.Value2();
    if (!document) throw platform::errors::MakeArgumentNullError("ChallengeConfig");
    const Type type = TrackedTypeOf(*tracker);
    if (type == Type::BLITZ) {
        const auto blitz = ::Config::ChallengeExtensions::BlitzById(document->BlitzChallenges, TrackedChallengeIdOf(*tracker));
        if (!blitz) co_return Answer(RequestStatus(RequestStatusCode::HttpBadRequest), {});
        co_return co_await records::ChallengeInfoDataContainer::CreateBlitzContainerAsync(
            std::move(config), tracker, blitz, self->LeaderboardData());
    }
    if (type != Type::CUP) co_return Answer(RequestStatus(RequestStatus::FAIL), {});
    const auto cup = ::Config::ChallengeExtensions::CupById(document->CupChallenges, TrackedChallengeIdOf(*tracker));
    if (!cup) co_return Answer(RequestStatus(RequestStatusCode::HttpBadRequest), {});

    Emblem emblem;
    std::optional<std::string> leaderName;
    const auto& data = tracker->Cup;
    if (data && data->Rounds && !data->Rounds->empty()) {
        const auto& final = data->Rounds->back();
        // The cup winner is known once the last listed round consists of a single match with a
        // winner. A last round of two matches, for example, fails the size test, so emblem and
        // leader name stay empty.
        if (final && final->Matches && final->Matches->size() == 1 && final->Matches->front() &&
            final->Matches->front()->WinnerId) {
            auto leading = GetLeaderInfoAsync(*final->Matches->front()->WinnerId);
            auto leader = co_await leading;
            emblem = std::get<1>(leader);
            leaderName = std::get<2>(leader);
        }
    }
    bool userActive = false;
    DateTime end = DateTime::MinValue();
    if (tracker->State == State::FINISHED) {
        // For a finished cup TryGetEndTime skips the round branch and yields the end of the
        // current activation interval. If no end is found, the whole info request fails with that
        // status.
        auto ending = self->GetEndTime(ChallengeRecord(document));
        auto ended = co_await ending;
        if (ended.first.IsFail()) co_return Answer(std::move(ended.first), {});
        end = ended.second;
    } else if (tracker->State == State::JOINABLE || tracker->State == State::CUP_IN_PROGRESS ||
               tracker->State == State::CLEANUP) {
        // userActive is worked out in these three states alone and is false in the others, just as
        // end stays MinValue unless the cup is finished.
        userActive = data && data->IsEntryActive(callbacks::MyIdentifier::Value());
    }
    // Reads the rewards directly instead of through CupRewards, so a cup without rewards gives an
    // empty list here and does not throw.
    auto reading = rewards::ChallengeEnumsExtensions::ReadRewards(cup->Rewards);
    const std::vector<rewards::ChallengeRewardData> cupRewards = co_await reading;
    // Counts the entries as listed, null ones included; without cup data or entries the count is
    // 0.
    const auto players = data && data->Entries ? static_cast<std::int32_t>(data->Entries->size()) : 0;
    co_return Answer(RequestStatus::SUCCESS,
                     records::ChallengeInfoDataContainer(config, self->GetIdentifier(), cup,
                                                         data ? data->AllowedSkillRange : nullptr, cupRewards,
                                                         std::move(emblem), std::move(leaderName), players,
                                                         tracker->State == State::FINISHED, end, userActive));
}

}  // namespace client_data::challenge::trackers

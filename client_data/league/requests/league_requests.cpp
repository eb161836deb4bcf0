/*
 * Answers requests about the league ladder, a team's place in it, and season settings. Most
 * requests build a body that holds its own copy of the callback and hand both to the runner under
 * a fixed tag, with any configuration documents the body needs. The body then reads the tracker,
 * team or match, and queues one answer through CallbackQueue or passes the callback on to another
 * request. The ladder runs from the highest league down, so a smaller index is a better league:
 * promotion subtracts one and relegation adds one. A ladder or team status is checked before its
 * data is used, while single-number reads forward their status unchanged.
 */
#include "client_data/league/requests/league_requests.h"

#include <optional>
#include <string_view>
#include <utility>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/my_identifier.h"
#include "client_data/callbacks/request_utils.h"
#include "client_data/callbacks/validator.h"
#include "client_data/league/cache/league_tracker_data.h"
#include "client_data/league/requests/league_request_frame.h"
#include "client_data/match/cache/match_manager.h"
#include "client_data/runner/tracked_task.h"
#include "client_data/team/data/my_team.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/team/extensions/team_summaries.h"
#include "client_data/translation/translation_manager.h"
#include "common/extensions/saturating.h"
#include "common/logging/logger.h"
#include "network/core/status_tasks/request_status_task_group.h"
#include "network/config/league/league_document.h"
#include "network/config/league/league_extensions.h"
#include "network/config/match/match_document.h"
#include "network/config/match/match_extensions.h"
#include "network/config/match/simulator_extensions.h"
#include "network/config/match/simulator_shared_document.h"
#include "network/config/platform/account_document.h"
#include "network/config/player/player_document.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "network/message_rules/league_match_maker/league_tracker_values_extensions.h"
#include "network/rules/salary/player_utils.h"
#include "platform/errors/errors.h"
#include "platform/errors/need.h"

namespace client_data::league {

// The trailing return type lets Read be found inside detail, because names after the qualified
// function name are looked up in that namespace.
auto detail::ReadTracker(bool season) -> Read<std::int32_t> {
    using network::core::status::RequestStatus;
    // The local shared pointer keeps the tracker alive while the coroutine is suspended on its
    // read, even if the current league is replaced meanwhile.
    const std::shared_ptr<LeagueTrackerCurrentData> tracker = LeagueTrackerCurrentData::CurrentLeague();
    if (!tracker) {
        co_return std::pair<RequestStatus, std::int32_t>(
            RequestStatus(network::core::status::RequestStatusCode::HttpUnauthorized), 0);
    }
    // The read is kept in a named local so that the task outlives the await. Its status and number
    // travel back together, and the caller decides what a failure means.
    Read<std::int32_t> reading = season ? tracker->GetSeason() : tracker->GetRound();
    std::pair<RequestStatus, std::int32_t> value = co_await reading;
    co_return value;
}

namespace {

namespace LMM = ::Message::Services::LeagueMatchMaker;
using callbacks::CallbackQueue;
using callbacks::RequestUtils;
using callbacks::Validator;
using common::extensions::SaturateCast;
using common::extensions::TruncateSaturate;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using team::data::RequireMyTeam;
using team::data::TeamData;
using team::data::TeamManager;
using Utils = network::rules::LeagueMatchMakerUtils;
using R = LeagueRequests;

using detail::Read;
using detail::ReadLadder;
using detail::ReadTracker;
using detail::Run;
using TeamPtr = std::shared_ptr<TeamData>;
using TeamLeague = std::shared_ptr<::Message::Services::Team::TeamLeagueData>;
using LeagueConfigDocument = std::shared_ptr<const ::Config::LeagueConfig>;
using MyLeagueConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::TranslationMapDataResult>,
                                                 std::shared_ptr<const ::Config::AccountConfig>,
                                                 std::shared_ptr<const ::Config::PlayerConfig>, LeagueConfigDocument>;
using PromotionConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::AccountConfig>,
                                                  std::shared_ptr<const ::Config::PlayerConfig>, LeagueConfigDocument>;
using ChallengeConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::SimulatorSharedConfig>,
                                                  std::shared_ptr<const ::Config::MatchConfig>>;

// Each tag names the request to the runner and is repeated on the answers queued by its body. They
// view string literals, which live for the whole program, so a coroutine may hold a tag across a
// suspension.
constexpr std::string_view GET_LEAGUE = "RequestGetLeague";
constexpr std::string_view ALL_MY_LEAGUES = "RequestGetAllMyLeagues";
constexpr std::string_view ONBOARDING_LEAGUE = "RequestGetOnboardingLeague";
constexpr std::string_view LEAGUE_IN_TEAM = "RequestGetLeagueInTeam";
constexpr std::string_view HIGHER_LEAGUE = "RequestGetHigherLeagueInTeam";
constexpr std::string_view NEXT_LEAGUE = "RequestGetMyNextLeague";
constexpr std::string_view PROMOTION_STATE = "RequestGetLastLeaguePromotionState";
constexpr std::string_view IS_IN_QUALIFICATION = "RequestGetIsInQualification";
constexpr std::string_view MAX_SEASON_GAME_NUMBER = "RequestGetConfigMaxSeasonGameNumber";
constexpr std::string_view MIN_SEASON_POINTS = "RequestGetConfigMinSeasonPoints";
constexpr std::string_view MAX_SEASON_POINTS = "RequestGetConfigMaxSeasonPoints";
constexpr std::string_view LEAGUE_END_TIME = "RequestGetConfigLeagueEndTime";
constexpr std::string_view END_OF_SEASON_PADDING = "RequestGetConfigEndOfSeasonPaddingSeconds";
constexpr std::string_view CHALLENGE_BLOCK_TIME = "RequestGetConfigNearLeagueChallengeBlockTime";
constexpr std::string_view SEASON_NUMBER = "RequestGetCurrentSeasonNumber";
constexpr std::string_view SEASON_GAME_NUMBER = "RequestGetCurrentSeasonGameNumber";
constexpr std::string_view GAME_NUMBER_OF_MATCH = "RequestGetSeasonGameNumberOfMatch";

// ---- the settings, in the order each request groups them ----

auto LeagueSettings() {
    // The order here fixes the positions the bodies read: LeagueConfig comes second, which is why
    // LeagueConfigs is read through Value2. Moving a document means changing each ValueN that
    // depends on it.
    return RequestFactory::Swizzle::Create(translation::TranslationManager::Translation().Get(),
                                           ::Config::LeagueConfig::Request(), ::Config::PlayerConfig::Request(),
                                           ::Config::AccountConfig::Request());
}
auto MyLeagueSettings() {
    // The same four documents as LeagueSettings, grouped differently, with LeagueConfig last. The
    // bodies still take LeagueConfigs, so the lambdas convert MyLeagueConfigs when they call them,
    // and Value2 is LeagueConfig again inside the body.
    return RequestFactory::Swizzle::Create(translation::TranslationManager::Translation().Get(),
                                           ::Config::AccountConfig::Request(), ::Config::PlayerConfig::Request(),
                                           ::Config::LeagueConfig::Request());
}
auto PromotionSettings() {
    // PlayerConfig is Value2 and LeagueConfig is Value3 here, unlike in the other groupings.
    // GetLastLeaguePromotionState relies on both positions.
    return RequestFactory::Swizzle::Create(::Config::AccountConfig::Request(), ::Config::PlayerConfig::Request(),
                                           ::Config::LeagueConfig::Request());
}
auto LeagueDocumentSettings() { return RequestFactory::Swizzle::Create(::Config::LeagueConfig::Request()); }
auto ChallengeSettings() {
    return RequestFactory::Swizzle::Create(::Config::SimulatorSharedConfig::Request(), ::Config::MatchConfig::Request());
}

// ---- reads shared by the bodies ----

using platform::errors::Need;

// A missing ladder counts as empty, so loops and range checks built on Size need no null test of
// their own.
std::int32_t Size(const Ladder& ladder) { return ladder ? SaturateCast<std::int32_t>(ladder->size()) : 0; }

// Answers the ladder entry at index in its by-position form: NotFound when
// the configuration lists no values for it; an index outside the ladder
// raises (FAIL).
void AnswerAt(const R::LeagueCallback& callback, std::string_view tag, const LeagueConfigs& config, const Ladder& ladder,
              std::int32_t index) {
    // This test only guards the array access. With five leagues, indexes 0 to 4 are checked for
    // values, while -1 or 5 goes straight on to the container's constructor, which raises.
    if (index >= 0 && index < Size(ladder)) {
        const auto values =
            LMM::LeagueTrackerValuesExtensions::LeagueValues((*ladder)[static_cast<std::size_t>(index)], config);
        // Validate has already answered the callback when it returns false, so the function must
        // leave without queuing a second answer. The bodies below follow the same rule.
        if (!Validator::Validate(values != nullptr, callback, RequestStatusCode::NotFound, tag)) return;
    }
    CallbackQueue::Enqueue(callback, tag, RequestStatus::SUCCESS, LeagueDataContainer(config, ladder, index));
}

// ---- the bodies ----

Task<> GetLeague(R::LeagueCallback callback, LeagueConfigs config, R::Id leagueGUID) {
    // The ladder is read with the onboarding league included, so that league can be looked up by
    // its id too.
    Read<Ladder> reading = ReadLadder(config, true);
    const std::pair<RequestStatus, Ladder> ladder = co_await reading;
    if (!Validator::Validate(ladder.first, callback, GET_LEAGUE)) co_return;
    // The lookup goes by id rather than by index, and no status is named here because Create's
    // result supplies the whole answer.
    CallbackQueue::Enqueue(callback, GET_LEAGUE, LeagueDataContainer::Create(config, ladder.second, leagueGUID));
}

Task<> GetAllMyLeagues(R::LeaguesCallback callback, LeagueConfigs config) {
    // The check must come before RequireMyTeam, which fails when nobody is signed in; here the
    // callback gets a proper status instead.
    if (!Validator::IsLoggedIn(callback, ALL_MY_LEAGUES)) co_return;
    Read<TeamLeague> teamReading = RequireMyTeam()->GetLeagueData();
    Read<Ladder> ladderReading = ReadLadder(config, true);
    auto group = network::core::status_tasks::RequestStatusTaskGroup::Create();
    // Both reads are joined under one status, so a single check covers them. The tasks stay in
    // locals because the group only reports the status, and their values are fetched from them
    // afterwards.
    group.Add(teamReading).Add(ladderReading);
    Task<RequestStatus> sending = group.SendAsync();
    const RequestStatus status = co_await sending;
    if (!Validator::Validate(status, callback, ALL_MY_LEAGUES)) co_return;
    // Get is called only after the joint status has passed, when both reads have finished.
    const TeamLeague team = teamReading.Get().second;
    const Ladder ladder = ladderReading.Get().second;

    auto leagues = std::make_shared<std::vector<LeagueDataContainer>>();
    // Reserving for the full ladder keeps the inserts below from reallocating. Skipped leagues
    // just leave spare capacity.
    leagues->reserve(static_cast<std::size_t>(Size(ladder)));
    if (ladder) {
        for (const Utils::Tracker& entry : *ladder) {
            const auto values = LMM::LeagueTrackerValuesExtensions::LeagueValues(entry, config);
            // A league without configured values has nothing to show.
            if (!values) continue;
            // Inserting at the front reverses the order: a ladder of gold, silver, bronze is
            // answered as bronze, silver, gold. The entry still carries the whole ladder, which
            // itself stays highest first.
            leagues->insert(leagues->begin(), LeagueDataContainer(config, values, entry, ladder, team));
        }
    }
    CallbackQueue::Enqueue(callback, ALL_MY_LEAGUES, RequestStatus::SUCCESS, std::move(leagues));
}

Task<> GetOnboardingLeague(R::LeagueCallback callback, LeagueConfigs config) {
    // The onboarding league is left out of this ladder, since the body describes it separately
    // from the configuration.
    Read<Ladder> reading = ReadLadder(config, false);
    const std::pair<RequestStatus, Ladder> ladder = co_await reading;
    if (!Validator::Validate(ladder.first, callback, ONBOARDING_LEAGUE)) co_return;
    // The qualification entry is made from the configuration rather than found in the ladder, so
    // the container gets its values directly and -1 as its position.
    const auto qualification = LMM::QualificationLeagueTrackerValuesExtensions::Create(config);
    const auto values = LMM::LeagueTrackerValuesExtensions::LeagueValues(qualification, config);
    CallbackQueue::Enqueue(callback, ONBOARDING_LEAGUE, RequestStatus::SUCCESS,
                           LeagueDataContainer(config, values, ladder.second, -1));
}

Task<> GetLeagueInTeam(R::LeagueCallback callback, R::Id teamGUID) {
    // The bot question comes first because its answer decides whose league is read. No
    // configuration is loaded here, since RequestGetLeague loads its own.
    const TeamPtr team = TeamManager::Teams()->GetOrCreate(teamGUID);
    Read<bool> botReading = team->GetIsBot();
    const std::pair<RequestStatus, bool> bot = co_await botReading;
    if (!Validator::Validate(bot.first, callback, LEAGUE_IN_TEAM)) co_return;
    // A bot plays in the signed-in team's league; the signed-in team itself
    // is read as any other, so the chain never comes back here for it.
    if (bot.second && teamGUID != callbacks::MyIdentifier::Value()) {
        // The new request takes over the callback, so this body must stop without answering. It
        // comes back to GetLeagueInTeam with the signed-in id, which fails the test above and
        // reads the league normally.
        R::RequestGetLeagueInMyTeam(std::move(callback));
        co_return;
    }
    Read<TeamLeague> leagueReading = team->GetLeagueData();
    const std::pair<RequestStatus, TeamLeague> league = co_await leagueReading;
    if (!Validator::Validate(league.first, callback, LEAGUE_IN_TEAM)) co_return;
    // A team without league data passes on an empty id instead of failing here. RequestGetLeague
    // then gives the one and only answer, under its own tag.
    R::RequestGetLeague(league.second ? league.second->CurrentId : std::nullopt, std::move(callback));
}

Task<> GetHigherLeagueInTeam(R::LeagueCallback callback, LeagueConfigs config, R::Id teamGUID) {
    const TeamPtr team = TeamManager::Teams()->GetOrCreate(teamGUID);
    Read<std::optional<std::string>> idReading = team->GetCurrentLeagueId();
    const std::pair<RequestStatus, std::optional<std::string>> leagueId = co_await idReading;
    if (!Validator::Validate(leagueId.first, callback, HIGHER_LEAGUE)) co_return;
    Read<Ladder> ladderReading = ReadLadder(config, true);
    const std::pair<RequestStatus, Ladder> ladder = co_await ladderReading;
    if (!Validator::Validate(ladder.first, callback, HIGHER_LEAGUE)) co_return;
    // One step up is one index lower: a team at index 3 gets index 2. The top league gives -1, and
    // an id that isn't found gives -1 - 1 = -2, so one test covers both.
    const std::int32_t index = Utils::FindIndexWithId(ladder.second, leagueId.second) - 1;
    // The top league, or a league outside the ladder (-2).
    if (!Validator::Validate(index >= 0, callback, RequestStatusCode::NotFound, HIGHER_LEAGUE)) co_return;
    AnswerAt(callback, HIGHER_LEAGUE, config, ladder.second, index);
}

Task<> GetMyNextLeague(R::LeagueCallback callback, LeagueConfigs config) {
    // As in GetAllMyLeagues, the sign-in check has to precede RequireMyTeam.
    if (!Validator::IsLoggedIn(callback, NEXT_LEAGUE)) co_return;
    const TeamPtr team = RequireMyTeam();
    Read<std::optional<std::string>> idReading = team->GetCurrentLeagueId();
    Read<Ladder> ladderReading = ReadLadder(config, true);
    auto group = network::core::status_tasks::RequestStatusTaskGroup::Create();
    // Neither read depends on the other, so they are awaited together. The leaderboard row is read
    // later, because a team in the onboarding league doesn't need it.
    group.Add(idReading).Add(ladderReading);
    Task<RequestStatus> sending = group.SendAsync();
    const RequestStatus status = co_await sending;
    if (!Validator::Validate(status, callback, NEXT_LEAGUE)) co_return;
    const std::optional<std::string> myLeagueId = idReading.Get().second;
    const Ladder ladder = ladderReading.Get().second;

    // The id comes from the team and the position from the ladder. If the ladder doesn't hold that
    // id, there is no neighbour to work out and the answer is NotFound.
    const std::int32_t myIndex = Utils::FindIndexWithId(ladder, myLeagueId);
    if (!Validator::Validate(myIndex >= 0, callback, RequestStatusCode::NotFound, NEXT_LEAGUE)) co_return;
    const ::Config::LeagueConfig& document = Need(config.Value2(), "LeagueConfig");
    // This case returns before the leaderboard is asked for. With the onboarding league last at
    // index 5, the answer is the league at index 4.
    if (myLeagueId == document.OnboardingLeague) {
        // Out of qualification into the lowest regular league, whatever the table.
        AnswerAt(callback, NEXT_LEAGUE, config, ladder, myIndex - 1);
        co_return;
    }

    Read<team::extensions::LeaderboardEntry> rowReading =
        team::extensions::GetLeagueLeaderboardEntry(team, team::extensions::LeaderboardConfigs(config), false);
    const std::pair<RequestStatus, team::extensions::LeaderboardEntry> row = co_await rowReading;
    if (!Validator::Validate(row.first, callback, NEXT_LEAGUE)) co_return;
    const std::int32_t placement = Need(row.second, "LeaderboardEntryResponse").Placement();
    // The group size and the promotion and relegation amounts are taken for the team's present
    // league, at myIndex, not for the league it may move to.
    const LeagueGroupedDataContainer grouped(config, ladder, myIndex);

    // Staying put is the default: a team in neither zone is answered with its own league.
    std::int32_t next = myIndex;
    // With a promotion amount of 2, placements 1 and 2 move up. The top league has nothing above
    // it, so index 0 is excluded. Promotion is tested first and wins should the two zones overlap
    // in a small group.
    if (myIndex >= 1 && placement <= grouped.PromotionAmount()) {
        next = myIndex - 1;
    } else if (myIndex < Size(ladder) - 1 &&
               static_cast<std::int64_t>(placement) >
                   static_cast<std::int64_t>(grouped.GroupSize()) - grouped.RelegationAmount()) {
        // With 10 teams and 3 relegated, the limit is 10 - 3 = 7, so placements 8, 9 and 10 move
        // down. The condition works in 64 bits so the subtraction can't overflow, and it excludes
        // the last ladder entry, so the index stays within the ladder.
        next = myIndex + 1;
    }
    AnswerAt(callback, NEXT_LEAGUE, config, ladder, next);
}

Task<> GetLastLeaguePromotionState(R::PromotionCallback callback, PromotionConfigs config) {
    // No sign-in check here: nobody signed in has no team and fails.
    const TeamPtr team = RequireMyTeam();
    // The team record supplies the current, previous and highest league ids, and the ladder turns
    // the first two into positions that can be compared.
    Read<TeamLeague> teamReading = team->GetLeagueData();
    Read<Ladder> ladderReading = ReadLadder(config, true);
    auto group = network::core::status_tasks::RequestStatusTaskGroup::Create();
    group.Add(teamReading).Add(ladderReading);
    Task<RequestStatus> sending = group.SendAsync();
    const RequestStatus status = co_await sending;
    if (!Validator::Validate(status, callback, PROMOTION_STATE)) co_return;
    const auto& record = Need(teamReading.Get().second, "TeamLeagueData");
    const Ladder ladder = ladderReading.Get().second;

    // -1 marks a league not found. The two are treated differently below: a missing current league
    // ends the request, while a missing previous one is replaced.
    std::int32_t current = -1;
    std::int32_t previous = -1;
    for (std::int32_t i = 0; i < Size(ladder); ++i) {
        const Utils::Tracker& entry = (*ladder)[static_cast<std::size_t>(i)];
        // Empty entries are skipped but keep their index, so positions still match the ladder. The
        // loop doesn't stop at a match because one pass looks for both ids, which may be the same.
        if (!entry) continue;
        if (entry->LeagueIdentifier == record.CurrentId) current = i;
        if (entry->LeagueIdentifier == record.PreviousId) previous = i;
    }
    if (!Validator::Validate(current >= 0, callback, RequestStatusCode::NotFound, PROMOTION_STATE)) co_return;
    if (previous == -1) {
        common::logging::Logger::LogWarning("No previous league {0} found, assuming same as current {1} instead",
                                            record.PreviousId.value_or(""), record.CurrentId.value_or(""));
        // With both positions equal, neither comparison below holds and the state stays Remaining.
        // Left at -1, the previous league would look higher than the current one and every such
        // team would count as relegated.
        previous = current;
    }
    // The promotion documents are narrowed to the record form that LeagueValues accepts; config
    // itself is still needed for PlayerConfig and Seasons.
    const LeagueConfigRecord leagueConfig = config;
    const auto definition =
        LMM::LeagueTrackerValuesExtensions::LeagueValues((*ladder)[static_cast<std::size_t>(current)], leagueConfig);
    if (!Validator::Validate(definition != nullptr, callback, RequestStatusCode::NotFound, PROMOTION_STATE)) co_return;
    const ::Config::LeagueReward& reward = Need(definition->Reward, "Reward");

    // The start salaries are paid in all three states. Only the first-promotion bonus depends on
    // how the team moved.
    double salaries = reward.StartSalaries;
    LeaguePromotionState state = LeaguePromotionState::Remaining;
    // A lower index is a higher league, so going from index 4 to index 3 is a promotion.
    if (current < previous) {
        state = LeaguePromotionState::Promoting;
        const auto& seasons = Need(config.Value3(), "LeagueConfig").Seasons;
        // The record is compared with the season that has just ended, hence the minus one: in
        // season 12 it must name season 11. Widening first keeps the subtraction from overflowing.
        const std::int64_t lastSeason = static_cast<std::int64_t>(::Config::LeagueExtensions::CurrentSeason(seasons)) - 1;
        // The bonus is for reaching a personal best: the current league must be the team's
        // highest, and that highest must have been set last season. A return to a league first
        // reached earlier gets the start salaries alone.
        if (record.HighestId == record.CurrentId && static_cast<std::int64_t>(record.HighestSeason) == lastSeason) {
            salaries += reward.FirstPromotionBonus;
        }
    } else if (current > previous) {
        state = LeaguePromotionState::Relegating;
    }
    // The sum is a number of salaries times the league's base salary. For example, 2 start
    // salaries plus a bonus of 1, at a base of 1000.5, make 3001.5, which is queued as 3001.
    const double bonus =
        salaries * network::rules::PlayerUtils::BaseSalaryFromLeague(Need(config.Value2(), "PlayerConfig"), definition);
    CallbackQueue::Enqueue(callback, PROMOTION_STATE, RequestStatus::SUCCESS,
                           LeaguePromotionDataContainer(state, TruncateSaturate<std::int32_t>(bonus)));
}

Task<> GetIsInQualification(R::BoolCallback callback, LeagueConfigRecord config) {
    if (!Validator::IsLoggedIn(callback, IS_IN_QUALIFICATION)) co_return;
    // Passing the configuration along spares the team from needing another source for it. The
    // configuration isn't used again here, so it can be moved.
    Read<bool> reading = RequireMyTeam()->IsInQualificationLeague(std::move(config));
    std::pair<RequestStatus, bool> result = co_await reading;
    // The pair is queued whole, so a failed read reaches the callback with its own status and no
    // separate check is needed.
    CallbackQueue::Enqueue(callback, IS_IN_QUALIFICATION, std::move(result));
}

Task<> GetTrackerNumber(R::IntCallback callback, std::string_view tag, bool season) {
    // Serves both the season and the round, with the tag telling the answers apart. Without a
    // tracker, the callback receives ReadTracker's 401 and 0 unchanged.
    Read<std::int32_t> reading = ReadTracker(season);
    std::pair<RequestStatus, std::int32_t> result = co_await reading;
    CallbackQueue::Enqueue(callback, tag, std::move(result));
}

Task<> GetSeasonGameNumberOfMatch(R::IntCallback callback, R::Id matchGUID) {
    // The round belongs to the given match, not to the tracker's present round, so this path needs
    // neither the ladder nor the current league.
    Read<std::int32_t> reading = match::cache::MatchManager::Matches()->GetOrCreate(matchGUID)->GetLeagueRoundInSeason();
    std::pair<RequestStatus, std::int32_t> result = co_await reading;
    CallbackQueue::Enqueue(callback, GAME_NUMBER_OF_MATCH, std::move(result));
}

// ---- the configuration values ----

const ::Config::SeasonValues& Seasons(const LeagueConfigRecord& config) {
    // In a LeagueConfigRecord the league document is Value1, not Value2 as in LeagueConfigs.
    return Need(Need(config.Value1(), "LeagueConfig").Seasons, "Seasons");
}

// The smallest or largest outcome points times the season's rounds, formed
// in 64 bits and held within the int range; an empty table raises.
std::int32_t SeasonPoints(const LeagueConfigRecord& config, bool largest) {
    const ::Config::LeagueConfig& document = Need(config.Value1(), "LeagueConfig");
    const auto& table = Need(Need(document.Points, "Points").OutcomePoints, "OutcomePoints");
    // Starting from an empty optional rather than 0 lets the first entry set the mark. A table
    // holding only positive points therefore gets its true minimum, and one holding only negative
    // points its true maximum.
    std::optional<std::int32_t> points;
    for (const auto& entry : table) {
        const std::int32_t value = Need(entry, "OutcomePoints element").Points;
        if (!points || (largest ? value > *points : value < *points)) points = value;
    }
    if (!points) throw platform::errors::InvalidOperationError("Sequence contains no elements");
    // With outcome points of 3, 1 and 0 and 14 rounds, the largest total is 42 and the smallest is
    // 0.
    const std::int64_t total = static_cast<std::int64_t>(*points) * Need(document.Seasons, "Seasons").SeasonLengthRounds;
    return SaturateCast<std::int32_t>(total);
}

template <class Value, class Compute>
void RunLeagueValue(std::function<void(RequestStatus, Value)> callback, std::string_view tag, Compute compute) {
    // The body copies the callback before the original is moved into Run below, so these two steps
    // can't be swapped. Value comes from the callback's type alone, and whatever compute returns
    // must convert to it.
    auto body = [callback, tag, compute](const LeagueConfigRecord& config) {
        CallbackQueue::Enqueue(callback, tag, RequestStatus::SUCCESS, compute(config));
    };
    Run(std::move(callback), tag, false, LeagueDocumentSettings(), std::move(body));
}

}  // namespace

// ---- leagues of the ladder ----

void LeagueRequests::RequestGetLeague(Id leagueGUID, LeagueCallback callback) {
    // GetLeague takes its arguments by value, so its coroutine frame owns copies. Reference
    // parameters could dangle after the first suspension, once the lambda's own argument or
    // captures are gone. The other coroutine bodies depend on this as well.
    auto body = [callback, leagueGUID = std::move(leagueGUID)](const LeagueConfigs& config) {
        return GetLeague(callback, config, leagueGUID);
    };
    Run(std::move(callback), GET_LEAGUE, false, LeagueSettings(), std::move(body));
}

void LeagueRequests::RequestGetAllMyLeagues(LeaguesCallback callback) {
    // The parameter type must match the grouping made by MyLeagueSettings; the call then converts
    // it to the LeagueConfigs the body expects.
    auto body = [callback](const MyLeagueConfigs& config) { return GetAllMyLeagues(callback, config); };
    Run(std::move(callback), ALL_MY_LEAGUES, false, MyLeagueSettings(), std::move(body));
}

void LeagueRequests::RequestGetOnboardingLeague(LeagueCallback callback) {
    auto body = [callback](const MyLeagueConfigs& config) { return GetOnboardingLeague(callback, config); };
    Run(std::move(callback), ONBOARDING_LEAGUE, false, MyLeagueSettings(), std::move(body));
}

// ---- the league of a team ----

void LeagueRequests::RequestGetLeagueInTeam(Id teamGUID, LeagueCallback callback) {
    RequestGetLeagueInTeam(std::move(teamGUID), false, std::move(callback));
}

void LeagueRequests::RequestGetLeagueInTeam(Id teamGUID, bool isDiscrete, LeagueCallback callback) {
    // The body takes no configuration, so this goes through the Run overload without settings.
    auto body = [callback, teamGUID = std::move(teamGUID)] { return GetLeagueInTeam(callback, teamGUID); };
    Run(std::move(callback), LEAGUE_IN_TEAM, isDiscrete, std::move(body));
}

void LeagueRequests::RequestGetLeagueInMyTeam(LeagueCallback callback) {
    // My supplies the id, so this ends in the same body as a request for any other team. The
    // lambda spells out its parameters to pick the overload that takes the flag.
    RequestUtils::My(
        [](std::string id, bool isDiscrete, LeagueCallback answer) {
            RequestGetLeagueInTeam(std::move(id), isDiscrete, std::move(answer));
        },
        false, std::move(callback));
}

void LeagueRequests::RequestGetLeagueInMyTeamAsync(LeagueCallback callback) {
    // Differs from RequestGetLeagueInMyTeam only in the true flag, which reaches the runner as
    // isDiscrete; the body and the tag are the same.
    RequestUtils::My(
        [](std::string id, bool isDiscrete, LeagueCallback answer) {
            RequestGetLeagueInTeam(std::move(id), isDiscrete, std::move(answer));
        },
        true, std::move(callback));
}

void LeagueRequests::RequestGetHigherLeagueInTeam(Id teamGUID, LeagueCallback callback) {
    auto body = [callback, teamGUID = std::move(teamGUID)](const LeagueConfigs& config) {
        return GetHigherLeagueInTeam(callback, config, teamGUID);
    };
    Run(std::move(callback), HIGHER_LEAGUE, false, LeagueSettings(), std::move(body));
}

void LeagueRequests::RequestGetHigherLeagueInMyTeam(LeagueCallback callback) {
    RequestUtils::My([](std::string id, LeagueCallback answer) { RequestGetHigherLeagueInTeam(std::move(id), std::move(answer)); },
                     std::move(callback));
}

void LeagueRequests::RequestGetMyNextLeague(LeagueCallback callback) {
    auto body = [callback](const MyLeagueConfigs& config) { return GetMyNextLeague(callback, config); };
    Run(std::move(callback), NEXT_LEAGUE, false, MyLeagueSettings(), std::move(body));
}

void LeagueRequests::RequestGetLastLeaguePromotionState(PromotionCallback callback) {
    auto body = [callback](const PromotionConfigs& config) { return GetLastLeaguePromotionState(callback, config); };
    Run(std::move(callback), PROMOTION_STATE, false, PromotionSettings(), std::move(body));
}

void LeagueRequests::RequestGetIsInQualification(BoolCallback callback) {
    RequestGetIsInQualification(false, std::move(callback));
}

void LeagueRequests::RequestGetIsInQualificationAsync(BoolCallback callback) {
    RequestGetIsInQualification(true, std::move(callback));
}

void LeagueRequests::RequestGetIsInQualification(bool isDiscrete, BoolCallback callback) {
    // Both public forms end here, and the flag affects only how the runner is called, not what the
    // body reads.
    auto body = [callback](const LeagueConfigRecord& config) { return GetIsInQualification(callback, config); };
    Run(std::move(callback), IS_IN_QUALIFICATION, isDiscrete, LeagueDocumentSettings(), std::move(body));
}

// ---- configuration values ----

void LeagueRequests::RequestGetConfigMaxSeasonGameNumber(IntCallback callback) {
    RunLeagueValue(std::move(callback), MAX_SEASON_GAME_NUMBER, [](const LeagueConfigRecord& config) {
        // Rounds are numbered up to the season's length, so the length itself is the highest game
        // number. It is clamped to the int range rather than wrapped.
        return SaturateCast<std::int32_t>(Seasons(config).SeasonLengthRounds);
    });
}

void LeagueRequests::RequestGetConfigMinSeasonPoints(IntCallback callback) {
    RunLeagueValue(std::move(callback), MIN_SEASON_POINTS,
                   [](const LeagueConfigRecord& config) { return SeasonPoints(config, false); });
}

void LeagueRequests::RequestGetConfigMaxSeasonPoints(IntCallback callback) {
    RunLeagueValue(std::move(callback), MAX_SEASON_POINTS,
                   [](const LeagueConfigRecord& config) { return SeasonPoints(config, true); });
}

void LeagueRequests::RequestGetConfigLeagueEndTime(DateTimeCallback callback) {
    RunLeagueValue(std::move(callback), LEAGUE_END_TIME, [](const LeagueConfigRecord& config) {
        // The end is that of the season interval running now, worked out from the repeating
        // schedule. It is converted from server time before it is queued, so callers shouldn't
        // convert it again.
        const auto seasons = ::Config::LeagueExtensions::RepeatingSeasons(Need(config.Value1(), "LeagueConfig").Seasons);
        return network::core::time::ServerTime::ToLocalUtc(seasons.CurrentIntervalEnd());
    });
}

void LeagueRequests::RequestGetConfigEndOfSeasonPaddingSeconds(FloatCallback callback) {
    RunLeagueValue(std::move(callback), END_OF_SEASON_PADDING, [](const LeagueConfigRecord& config) {
        return static_cast<float>(Seasons(config).ClientSeasonEndPaddingSeconds);
    });
}

void LeagueRequests::RequestGetConfigNearLeagueChallengeBlockTime(FloatCallback callback) {
    // RunLeagueValue can't serve here because the value comes from the simulator and match
    // documents, not the league one, so the body is written out in full.
    auto body = [callback](const ChallengeConfigs& config) {
        const auto& simulator = Need(config.Value1(), "SimulatorSharedConfig");
        const auto& match = Need(config.Value2(), "MatchConfig");
        const double minutes = ::Config::MatchExtensions::ChallengeMainMatchDurationRealMinutes(
            match.MatchTiming, ::Enum::Services::Match::ChallengeType::BLITZ);
        // The blitz duration in real minutes goes in and the longest total match time comes out,
        // taken in seconds to match the margin added below.
        const float longest = static_cast<float>(
            ::Config::SimulatorExtensions::MaxTotalMatchDuration(simulator.ExpectedTime, minutes).TotalSeconds());
        const float margin = static_cast<float>(Need(match.MatchBegin, "MatchBegin").UpcomingMatchMarginSec);
        // A longest match of 600 seconds with a margin of 30 blocks challenges for 630 seconds.
        CallbackQueue::Enqueue(callback, CHALLENGE_BLOCK_TIME, RequestStatus::SUCCESS, longest + margin);
    };
    Run(std::move(callback), CHALLENGE_BLOCK_TIME, false, ChallengeSettings(), std::move(body));
}

// ---- season and round ----

void LeagueRequests::RequestGetCurrentSeasonNumber(IntCallback callback) {
    RequestGetCurrentSeasonNumber(false, std::move(callback));
}

void LeagueRequests::RequestGetCurrentSeasonNumberAsync(IntCallback callback) {
    RequestGetCurrentSeasonNumber(true, std::move(callback));
}

void LeagueRequests::RequestGetCurrentSeasonNumber(bool isDiscrete, IntCallback callback) {
    // The true argument selects the season in ReadTracker, and RequestGetCurrentSeasonGameNumber
    // passes false for the round. The tag must be changed together with it, or answers would be
    // queued under the wrong name.
    auto body = [callback] { return GetTrackerNumber(callback, SEASON_NUMBER, true); };
    Run(std::move(callback), SEASON_NUMBER, isDiscrete, std::move(body));
}

void LeagueRequests::RequestGetCurrentSeasonGameNumber(IntCallback callback) {
    auto body = [callback] { return GetTrackerNumber(callback, SEASON_GAME_NUMBER, false); };
    Run(std::move(callback), SEASON_GAME_NUMBER, false, std::move(body));
}

void LeagueRequests::RequestGetSeasonGameNumberOfMatch(Id matchGUID, IntCallback callback) {
    // The match id is moved into the body and then copied into the coroutine, so it stays valid
    // until the match's round has been read.
    auto body = [callback, matchGUID = std::move(matchGUID)] { return GetSeasonGameNumberOfMatch(callback, matchGUID); };
    Run(std::move(callback), GAME_NUMBER_OF_MATCH, false, std::move(body));
}

}  // namespace client_data::league

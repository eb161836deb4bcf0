/*
 * Invents a plausible past for a team and writes it into a copy of its response: cards, foundation
 * date and records. GenerateFakeTeamResponse drives the work. It first awaits the current season's
 * played matches, then one made-up summary for each league below the team's current one, and
 * passes both lists to GenerateTeamRecords. Random values come from generators seeded with hashes
 * of the team and league ids, so equal ids and inputs repeat the same draws, provided the order of
 * the draws stays the same. Failed lookups travel back as a status next to the value, while a
 * missing config document throws.
 */
#include "client_data/team/bots/bot_data.h"

#include <algorithm>
#include <limits>

#include "client_data/league/cache/league_tracker_data.h"
#include "client_data/team/data/team_manager.h"
#include "common/extensions/copy_extensions.h"
#include "common/extensions/saturating.h"
#include "common/logging/logger.h"
#include "common/random/seeded_random_source.h"
#include "network/config/league/league_extensions.h"
#include "network/config/league/league_values.h"
#include "network/core/enums/inventory_item.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "network/messages/league_match_maker/league_rounds.h"
#include "network/messages/team/tactics_data.h"
#include "network/rules/league/league_match_maker_utils.h"
#include "platform/errors/errors.h"
#include "platform/time/time_span.h"

namespace client_data::team::bots {
namespace {

namespace LMM = ::Message::Services::LeagueMatchMaker;
using common::extensions::SaturateCast;
using common::logging::Logger;
using common::random::SeededRandomSource;
using ::Enum::Services::Match::MatchOutcome;
using ::Enum::Services::Match::MatchType;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::time::TimeSpan;
using RequestStatus = BotData::RequestStatus;
using HistoryEntry = BotData::HistoryEntry;
using Summary = BotData::Summary;
using TeamResponse = ::Message::Services::Team::TeamResponse;

// The cast keeps the 32 bits, so a hash above 2147483647 becomes a negative seed: 2166136261 turns
// into -2128831035.
SeededRandomSource Generator(std::uint32_t seed) {
    return SeededRandomSource(static_cast<std::int32_t>(seed));
}

// The callers count on `to` being excluded: DrawCards passes the size of the type table and uses
// the result as an index. Each call advances the generator, so adding, dropping or moving a draw
// changes the values drawn after it.
std::int64_t Draw(SeededRandomSource& generator, std::int64_t from, std::int64_t to) {
    return generator.NextInRange(from, to);
}

// The first entry of the outcome, as the points rule reads it.
std::int64_t OutcomePoints(const ::Config::MatchPointValues* values, MatchOutcome outcome) {
    // A null table, a null list and a list without the outcome all end in the throw below; null
    // entries are passed over.
    if (values && values->OutcomePoints) {
        for (const auto& entry : *values->OutcomePoints) {
            if (entry && entry->Outcome == outcome)
                return entry->Points;
        }
    }
    throw ::platform::errors::InvalidOperationError("Sequence contains no matching element");
}

// The reference points into the document held by the config, so the config must outlive it. A
// missing document throws instead of giving a status.
const ::Config::LeagueConfig& Document(const BotData::LeagueConfigs& config) {
    const auto& document = config.Value1();
    if (!document)
        throw ::platform::errors::MakeArgumentNullError("config");
    return *document;
}

std::shared_ptr<league::LeagueTrackerCurrentData> CurrentTracker() {
    return league::LeagueTrackerCurrentData::CurrentLeague();
}

// Callers name T themselves, which lets them pass a plain nullptr or a bare status code and still
// get the exact pair type the coroutine returns.
template <class T>
std::pair<RequestStatus, T> Answer(RequestStatus status, T value) {
    return std::pair<RequestStatus, T>(status, std::move(value));
}

// Gives the first team with the id, or null when the list is null or nothing matches. Two empty
// optionals compare equal, so an absent id would match a team without an identifier.
std::shared_ptr<TeamResponse> FindTeam(
    const std::shared_ptr<std::vector<std::shared_ptr<TeamResponse>>>& teams,
    const std::optional<std::string>& id) {
    if (!teams)
        return nullptr;
    for (const auto& team : *teams) {
        if (team && team->Identifier == id)
            return team;
    }
    return nullptr;
}

// Looks at the teams inside the result, not at the Home and Away ids of the matchup. A side that
// is null just does not match.
bool NamesTeam(const ::Message::Services::Match::MatchResult& result,
               const std::optional<std::string>& teamGUID) {
    return (result.TeamHome && result.TeamHome->Identifier == teamGUID) ||
           (result.TeamAway && result.TeamAway->Identifier == teamGUID);
}

std::int32_t CurrentRound(const BotData::LeagueConfigs& config) {
    return ::Config::LeagueExtensions::CurrentRound(Document(config).Seasons);
}

}  // namespace

// This is 32-bit FNV-1a: xor the byte first, then multiply, with unsigned wrap-around. The cast to
// an unsigned byte keeps characters above 127 from being sign-extended, which would change the
// hash where char is signed. Changing anything here gives every generated team a different past.
std::uint32_t BotData::HashId(std::string_view id) noexcept {
    std::uint32_t hash = 2166136261u;
    for (const char c : id) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

// ---- the current season's history ----

BotData::Read<BotData::History> BotData::GenerateMatchHistory(std::optional<std::string> teamGUID,
                                                              LeagueConfigs config) {
    // The parameters are taken by value because the coroutine frame has to own them across the
    // awaits. The list comes back empty when there is no tracker or the league cannot be resolved,
    // but null when reading the ids or the teams fails, so check the status or the pointer before
    // using it.
    auto history = std::make_shared<std::vector<HistoryEntry>>();
    const auto tracker = CurrentTracker();
    if (!tracker)
        co_return Answer<BotData::History>(RequestStatusCode::HttpUnauthorized, history);

    auto resolving = tracker->GetTrackedLeague(config, teamGUID);
    const auto resolved = co_await resolving;
    // Tested before IsFail, so a team that is still onboarding gets a success with an empty
    // history, whichever way IsFail treats that code.
    if (resolved.first.Code() == RequestStatusCode::IsOnboarding) {
        co_return Answer<BotData::History>(RequestStatus::SUCCESS, history);
    }
    if (resolved.first.IsFail())
        co_return Answer<BotData::History>(resolved.first, history);
    const auto& trackedLeague = resolved.second;

    auto idReading = trackedLeague->GetTeamIds();
    const auto ids = co_await idReading;
    if (ids.first.IsFail())
        co_return Answer<BotData::History>(ids.first, nullptr);

    // The league's teams are fetched once, ahead of the rounds, so that each matchup below needs
    // just a search in this list.
    auto teamReading = data::TeamManager::Teams()->GetOrCreateManyImmediatelyAsync(ids.second);
    const auto teams = co_await teamReading;
    if (std::get<0>(teams).IsFail())
        co_return Answer<BotData::History>(std::get<0>(teams), nullptr);
    const auto& responses = std::get<2>(teams);

    // Rounds count from 1 and include the current one. The bound is worked out again before every
    // pass, so it is not fixed at the value it had when the loop began.
    for (std::int32_t round = 1; round <= CurrentRound(config); ++round) {
        auto roundReading = trackedLeague->GetRoundMatches(round);
        const auto matchups = co_await roundReading;
        if (matchups.first.IsFail()) {
            Logger::LogWarning("Could not get matchups for round {0} | {1}", round,
                               matchups.first.ToString());
            // One unreadable round leaves a gap in the history instead of failing the whole call,
            // so a successful answer does not promise that every round is present.
            continue;
        }
        if (!matchups.second)
            continue;
        for (const auto& matchup : *matchups.second) {
            // A matchup without a result adds nothing to the history. Testing this before the team
            // lookup also keeps the warning below to matches that the asked team took part in.
            if (!matchup || !matchup->Result || !NamesTeam(*matchup->Result, teamGUID))
                continue;
            const auto home = FindTeam(responses, matchup->Home);
            const auto away = FindTeam(responses, matchup->Away);
            if (!home || !away) {
                Logger::LogWarning("Skipping matchup {0}: a team is not among the league's teams",
                                   matchup->MatchId.value_or(std::string()));
                continue;
            }
            history->emplace_back(matchup->MatchId, MatchType::LEAGUE, false, true,
                                  matchup->Home == teamGUID,
                                  ServerTime::ToLocalUtc(matchup->StartTime), round, home, away,
                                  matchup->Result, config);
        }
    }
    co_return Answer<BotData::History>(resolved.first, history);
}

// ---- earlier seasons ----

namespace {

// Invents one season in the league of `tracker`. The seed is the wrapped sum of the league's and
// the team's hashes, so a team gets different seasons in different leagues but the same draws each
// time it is asked about one of them.
Summary MakeSummary(const BotData::LeagueConfigs& config,
                    const std::optional<std::string>& teamGUID,
                    const LMM::LeagueTrackerValues& tracker,
                    const std::shared_ptr<LMM::LeagueTrackerValues>& higher,
                    const std::shared_ptr<LMM::LeagueTrackerValues>& current, std::int32_t season,
                    std::int64_t position) {
    const ::Config::LeagueConfig& document = Document(config);
    if (!document.Seasons)
        throw ::platform::errors::MakeArgumentNullError("Seasons");
    const std::int64_t rounds = document.Seasons->SeasonLengthRounds;
    SeededRandomSource generator =
        Generator(BotData::HashId(tracker.LeagueIdentifier.value_or(std::string())) +
                  BotData::HashId(teamGUID.value_or(std::string())));
    league::LeagueSeasonCounts counts;
    // Wins, losses and draws always add up to the season's rounds, with wins in the majority. For
    // 10 rounds, wins fall in 6 to 10; with 7 wins, losses fall in 0 to 3; with 2 losses, 1 draw
    // is left. Losses must be drawn after wins because their limit depends on them.
    counts.LeagueWins = Draw(generator, rounds / 2 + 1, rounds + 1);
    counts.LeagueLosses = Draw(generator, 0, rounds - counts.LeagueWins + 1);
    counts.LeagueDraws = rounds - counts.LeagueWins - counts.LeagueLosses;
    const ::Config::MatchPointValues* points = document.Points.get();
    // All three outcomes must have an entry in the points table: the lookup runs, and can throw,
    // even for a count of zero. With the 7, 1 and 2 from above this is 7 times WIN plus 1 times
    // TIE plus 2 times LOSS.
    counts.LeaguePointsEarned = counts.LeagueWins * OutcomePoints(points, MatchOutcome::WIN) +
                                counts.LeagueDraws * OutcomePoints(points, MatchOutcome::TIE) +
                                counts.LeagueLosses * OutcomePoints(points, MatchOutcome::LOSS);
    // The promotion places come from the league above only when it is a group league.
    const auto higherGroup = std::dynamic_pointer_cast<const LMM::GroupLeagueTrackerValues>(higher);
    const std::int64_t promotions =
        network::rules::LeagueMatchMakerUtils::Promotions(higherGroup, current);
    // The placement stays within the promotion places, since the team is meant to have moved up
    // from here: 3 promotions allow 1, 2 or 3.
    counts.Placement = Draw(generator, 1, promotions + 1);
    counts.ChallengeWins = Draw(generator, 2, 10);
    counts.ChallengeLosses = Draw(generator, 0, 8);
    counts.ChallengeDraws = Draw(generator, 0, 4);
    counts.MissionsSolved = Draw(generator, 5, 20);
    counts.LeagueMatchAudienceAverage = 0;
    // `position` is the index in the descending ladder, so lower leagues get earlier seasons: in
    // season 9, index 3 gives season 6.
    counts.LeagueSeasonNumber = static_cast<std::int64_t>(season) - position;
    counts.CashBonusAmount = 0;
    const auto values =
        ::Config::LeagueExtensions::FindWithId(document.Leagues, tracker.LeagueIdentifier);
    return Summary(tracker.LeagueIdentifier, values,
                   tracker.LeagueIdentifier == document.OnboardingLeague, counts);
}

}  // namespace

BotData::Read<BotData::Summaries> BotData::GenerateSeasonSummaries(
    std::optional<std::string> teamGUID, LeagueConfigs config) {
    // Unlike the match history, every failure here hands back this empty list and not null.
    auto summaries = std::make_shared<std::vector<Summary>>();
    const auto tracker = CurrentTracker();
    if (!tracker)
        co_return Answer<BotData::Summaries>(RequestStatusCode::HttpUnauthorized, summaries);

    const auto team = data::TeamManager::Teams()->GetOrCreate(teamGUID);
    auto leagueReading = team->GetCurrentLeagueId();
    const auto currentLeague = co_await leagueReading;
    if (currentLeague.first.IsFail())
        co_return Answer<BotData::Summaries>(currentLeague.first, summaries);

    auto ladderReading = tracker->GetDescendingLeagues(config, false);
    const auto ladder = co_await ladderReading;
    if (ladder.first.IsFail())
        co_return Answer<BotData::Summaries>(ladder.first, summaries);

    auto seasonReading = tracker->GetSeason();
    const auto season = co_await seasonReading;
    if (season.first.IsFail())
        co_return Answer<BotData::Summaries>(season.first, summaries);

    if (ladder.second) {
        const auto& trackers = *ladder.second;
        // The ladder runs from the highest league down, and summaries start just after the team's
        // current league. With leagues A, B, C, D and the team in B, C and D get one each. If the
        // current league is not in the ladder, the flag never turns true and the list stays empty.
        bool below = false;
        for (std::size_t p = 0; p < trackers.size(); ++p) {
            const auto& entry = trackers[p];
            if (!below) {
                below = entry && entry->LeagueIdentifier == currentLeague.second;
                continue;
            }
            if (!entry)
                continue;
            // p is at least 1 here, because the pass that sets `below` ends with continue, so p -
            // 1 is a valid index. The entry there may be null; MakeSummary then finds no group
            // league above.
            summaries->push_back(MakeSummary(config, team->Key(), *entry, trackers[p - 1], entry,
                                             season.second, static_cast<std::int64_t>(p)));
        }
    }
    co_return Answer<BotData::Summaries>(season.first, summaries);
}

// ---- the generated team record ----

namespace {

using CardArray =
    common::reflection::Array<std::shared_ptr<::Message::Services::Team::MatchCardDescription>>;

// New entries, one per entry of `cards` with a drawn type and COMMON, cut to
// `limit`; the given entries stay as they are.
CardArray DrawCards(const CardArray& cards, std::size_t limit, SeededRandomSource& generator) {
    if (!cards)
        return nullptr;
    using Types = ::Enum::Services::InventoryItem::MatchCardTypeExtensions;
    auto drawn = std::make_shared<
        std::vector<std::shared_ptr<::Message::Services::Team::MatchCardDescription>>>();
    drawn->reserve(cards->size());
    for (const auto& card : *cards) {
        // An empty slot keeps its place and uses up no draw.
        if (!card) {
            drawn->push_back(nullptr);
            continue;
        }
        auto entry = std::make_shared<::Message::Services::Team::MatchCardDescription>();
        const auto index = Draw(generator, 0, static_cast<std::int64_t>(Types::Values.size()));
        entry->CardType = Types::Values[static_cast<std::size_t>(index)];
        entry->CardRarity = ::Enum::Services::InventoryItem::CardRarity::COMMON;
        drawn->push_back(std::move(entry));
    }
    // Cutting after the loop keeps the number of draws independent of `limit`: 5 cards with a
    // limit of 3 still take 5 draws. The caller goes on using the generator, so cutting earlier
    // would shift its next value. A shorter list is not padded.
    if (drawn->size() > limit)
        drawn->resize(limit);
    return drawn;
}

}  // namespace

// The changes go into a shallow copy, so the caller's response keeps its own fields. Nested
// objects are still shared with it, which is why cards and records are replaced by new objects and
// not edited in place.
BotData::Read<BotData::TeamResponsePtr> BotData::GenerateFakeTeamResponse(
    TeamResponsePtr teamResponse, LeagueConfigs config) {
    if (!teamResponse)
        throw ::platform::errors::MakeArgumentNullError("teamResponse");
    auto copy = common::extensions::ShallowCopy(teamResponse);
    SeededRandomSource generator =
        Generator(BotData::HashId(copy->Identifier.value_or(std::string())));

    auto historyReading = BotData::GenerateMatchHistory(copy->Identifier, config);
    const auto history = co_await historyReading;
    if (history.first.IsFail())
        co_return Answer<BotData::TeamResponsePtr>(history.first, nullptr);

    auto summaryReading = BotData::GenerateSeasonSummaries(copy->Identifier, config);
    const auto summaries = co_await summaryReading;
    if (summaries.first.IsFail())
        co_return Answer<BotData::TeamResponsePtr>(summaries.first, nullptr);

    const auto myTeam = data::TeamManager::MyTeam();
    if (!myTeam)
        co_return Answer<BotData::TeamResponsePtr>(RequestStatusCode::HttpUnauthorized, nullptr);
    // The lambda writes to this local by reference, so the read has to be awaited before the count
    // is used. It is 0 when the player's own team has no card list, and then DrawCards returns no
    // entries.
    std::size_t myCards = 0;
    auto myReading =
        myTeam->TryUseResponseAsync([&myCards](const std::shared_ptr<TeamResponse>& mine) {
            myCards = mine && mine->DesiredMatchCards ? mine->DesiredMatchCards->size() : 0;
        });
    const RequestStatus myStatus = co_await myReading;
    if (myStatus.IsFail())
        co_return Answer<BotData::TeamResponsePtr>(myStatus, nullptr);
    copy->DesiredMatchCards = DrawCards(copy->DesiredMatchCards, myCards, generator);

    // Stand in for null lists, so that GenerateTeamRecords can take plain references.
    const std::vector<HistoryEntry> noHistory;
    const std::vector<Summary> noSummaries;
    const auto& historyList = history.second ? *history.second : noHistory;
    const auto& summaryList = summaries.second ? *summaries.second : noSummaries;
    const ::Config::LeagueConfig& document = Document(config);
    const TimeSpan season = ::Config::LeagueExtensions::SeasonIntervalTimeSpan(document.Seasons);
    // The age in seasons is one per summary plus a random part: 3 summaries and a sample of 0.5
    // put the foundation 3.5 season lengths before now. Since it counts back from the present, the
    // date moves along with the clock between calls.
    const double seasons = generator.NextSample() + static_cast<double>(summaryList.size());
    copy->FoundationDate =
        ServerTime::UtcNow() - TimeSpan::FromTicks(static_cast<std::int64_t>(
                                   static_cast<double>(season.Ticks()) * seasons));
    copy->Records = GenerateTeamRecords(copy->Identifier, historyList, summaryList);
    co_return Answer<BotData::TeamResponsePtr>(RequestStatus::SUCCESS, copy);
}

// ---- records ----

std::int32_t BotData::CalculateBiggestWinStreakFromHistory(
    const std::vector<HistoryEntry>& matchHistory) {
    std::int32_t streak = 0;
    std::int32_t longest = 0;
    for (const HistoryEntry& entry : matchHistory) {
        // Only a LOSS resets the run; a tie extends it. Win, tie, win, loss, win counts 1, 2, 3,
        // 0, 1 and gives 3. An empty history gives 0.
        streak = entry.ViewpointTeam().Outcome() == MatchOutcome::LOSS ? 0 : streak + 1;
        longest = std::max(longest, streak);
    }
    return longest;
}

// Starts a new generator on every call, so the sum depends on nothing but the arguments, and calls
// do not disturb each other or the shared generator of GenerateTeamRecords. An amount of zero or
// less gives 0.
std::int64_t BotData::RandomRangeSum(std::uint32_t seed, std::int64_t amount,
                                     std::int32_t rangeStart, std::int32_t rangeEnd) {
    SeededRandomSource generator = Generator(seed);
    std::int64_t sum = 0;
    for (std::int64_t i = 0; i < amount; ++i) sum += Draw(generator, rangeStart, rangeEnd);
    return sum;
}

std::shared_ptr<::Message::Services::Team::TeamRecords> BotData::GenerateTeamRecords(
    const std::optional<std::string>& teamGUID, const std::vector<HistoryEntry>& matchHistory,
    const std::vector<Summary>& seasonSummaries) {
    const std::uint32_t seed = HashOf(teamGUID);
    // One generator serves the single draws below, in order: biggest win, crowd, streak, injuries,
    // achievements. Some are conditional, so the same team gets other values later in the chain
    // once it has summaries.
    SeededRandomSource shared = Generator(seed);
    const bool hasSummaries = !seasonSummaries.empty();
    const bool hasBoth = hasSummaries && !matchHistory.empty();
    auto records = std::make_shared<::Message::Services::Team::TeamRecords>();
    records->BiggestWin = std::make_shared<::Message::Services::Team::BigWin>();

    if (hasSummaries) {
        records->BiggestWin->GamePointsWinner = SaturateCast<std::uint32_t>(Draw(shared, 5, 10));
        records->BiggestWin->GamePointsLoser = 0;
    } else {
        const HistoryEntry* biggest = nullptr;
        for (const HistoryEntry& entry : matchHistory) {
            const std::int64_t difference =
                static_cast<std::int64_t>(entry.ViewpointTeam().GamePoints()) -
                entry.OtherTeam().GamePoints();
            // The first entry is taken whatever its difference, and the strict comparison keeps
            // the earlier of two equal ones: after a 3:1, a 4:2 changes nothing. Widening before
            // the subtraction avoids overflow.
            if (!biggest ||
                difference > static_cast<std::int64_t>(biggest->ViewpointTeam().GamePoints()) -
                                 biggest->OtherTeam().GamePoints()) {
                biggest = &entry;
            }
        }
        if (biggest) {
            records->BiggestWin->GamePointsWinner =
                SaturateCast<std::uint32_t>(biggest->ViewpointTeam().GamePoints());
            records->BiggestWin->GamePointsLoser =
                SaturateCast<std::uint32_t>(biggest->OtherTeam().GamePoints());
        }
    }
    // The crowd grows with the number of seasons: a draw of 400 with 2 summaries gives 400 * 3 =
    // 1200. Without both lists the field keeps its initial value.
    if (hasBoth) {
        records->BiggestCrowd = SaturateCast<std::uint32_t>(
            Draw(shared, 100, 1000) * (static_cast<std::int64_t>(seasonSummaries.size()) + 1));
    }
    records->BiggestWinStreak = SaturateCast<std::uint32_t>(
        hasSummaries ? Draw(shared, 5, 8) : CalculateBiggestWinStreakFromHistory(matchHistory));

    std::int64_t historyScored = 0;
    std::int64_t historyConceded = 0;
    std::int64_t leagueWon = 0, leagueLost = 0, challengeWon = 0, challengeLost = 0;
    // Counts the real matches first; the summaries are added to the same won and lost counters
    // further down. Ties raise neither counter, but they do count in the match total.
    for (const HistoryEntry& entry : matchHistory) {
        historyScored += entry.ViewpointTeam().GamePoints();
        historyConceded += entry.OtherTeam().GamePoints();
        const MatchOutcome outcome = entry.ViewpointTeam().Outcome();
        const bool league = entry.MatchType() == MatchType::LEAGUE;
        const bool challenge = entry.MatchType() == MatchType::CHALLENGE;
        if (outcome == MatchOutcome::WIN) {
            leagueWon += league ? 1 : 0;
            challengeWon += challenge ? 1 : 0;
        } else if (outcome == MatchOutcome::LOSS) {
            leagueLost += league ? 1 : 0;
            challengeLost += challenge ? 1 : 0;
        }
    }

    std::int64_t highestRank = 0, scored = 0, conceded = 0, missions = 0, matches = 0;
    for (const Summary& summary : seasonSummaries) {
        // One operand is widened first so that the addition is done in 64 bits.
        const std::int64_t wins =
            static_cast<std::int64_t>(summary.LeagueWins()) + summary.ChallengeWins();
        const std::int64_t draws =
            static_cast<std::int64_t>(summary.LeagueDraws()) + summary.ChallengeDraws();
        const std::int64_t losses =
            static_cast<std::int64_t>(summary.LeagueLosses()) + summary.ChallengeLosses();
        highestRank = std::max<std::int64_t>(highestRank, summary.Placement());
        // The history's goals count once per summary, as the records have always been made.
        scored += RandomRangeSum(seed, wins, 2, 5) + RandomRangeSum(seed, draws, 1, 4) +
                  RandomRangeSum(seed, losses, 0, 3) + historyScored;
        // Mirrors the ranges used for scoring: wins and losses swap places, while draws keep the
        // same seed, amount and range. Drawn matches therefore add equally to both sides, and a
        // summary with as many wins as losses has equal invented goals for and against.
        conceded += RandomRangeSum(seed, losses, 2, 5) + RandomRangeSum(seed, draws, 1, 4) +
                    RandomRangeSum(seed, wins, 0, 3) + historyConceded;
        challengeLost += summary.ChallengeLosses();
        leagueLost += summary.LeagueLosses();
        challengeWon += summary.ChallengeWins();
        leagueWon += summary.LeagueWins();
        missions += summary.MissionsSolved();
        matches += wins + draws + losses;
    }
    matches += static_cast<std::int64_t>(matchHistory.size());

    // The totals stay in 64 bits until here and are narrowed once, with out-of-range values held
    // at the limit and not wrapped.
    records->HighestLeagueRank = SaturateCast<std::uint32_t>(highestRank);
    records->GoalsScored = SaturateCast<std::uint32_t>(scored);
    records->GoalsConceded = SaturateCast<std::uint32_t>(conceded);
    records->ChallengesLost = SaturateCast<std::uint32_t>(challengeLost);
    records->LeagueGamesLost = SaturateCast<std::uint32_t>(leagueLost);
    records->ChallengesWon = SaturateCast<std::uint32_t>(challengeWon);
    records->LeagueGamesWon = SaturateCast<std::uint32_t>(leagueWon);
    // The divisor is at least 3, so it cannot be zero, and the division drops the remainder: 50
    // matches with a draw of 4 give 12.
    records->InjuriesReceived = SaturateCast<std::uint32_t>(matches / Draw(shared, 3, 7));
    // As the last draw from the shared generator, this one can be skipped without changing any
    // other value.
    if (hasBoth)
        records->AchievementsCompleted = SaturateCast<std::uint32_t>(Draw(shared, 5, 20));
    records->MissionsCompleted = SaturateCast<std::uint32_t>(missions);
    return records;
}

}  // namespace client_data::team::bots

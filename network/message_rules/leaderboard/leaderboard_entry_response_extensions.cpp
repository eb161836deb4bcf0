/*
 * Builds leaderboard rows from the league configuration and gives a row its placement. The three
 * factories look up the points of one outcome through PointsOf before they create a row, so a
 * missing entry raises an error and leaves nothing half made. Points go through Times, which keeps
 * large products in range. SetPlacement works on an existing row: it looks for the entry in the
 * top list and falls back to an estimate from the leaderboard configuration. Nothing is kept
 * between calls.
 */
#include "network/message_rules/leaderboard/leaderboard_entry_response_extensions.h"

#include <algorithm>
#include <string_view>

#include "common/extensions/saturating.h"
#include "common/logging/logger.h"
#include "network/config/league/leaderboard_extensions.h"
#include "network/config/league/league_extensions.h"
#include "network/config/league/league_values.h"
#include "platform/errors/errors.h"
#include "platform/errors/need.h"

namespace Message::Services::Leaderboard::LeaderboardEntryResponseExtensions {

namespace {

using ::common::extensions::SaturateCast;
using ::common::extensions::TruncateSaturate;
using ::Enum::Services::Match::MatchOutcome;

using platform::errors::Need;

// Gives a reference into the document, not a copy, so it must not be used after the document is
// gone.
const ::Config::LeagueConfig& Document(const LeagueRecord& config) {
    return Need(::Config::LeagueConfigExtensions::LeagueConfig(config), "config");
}

// The points of the first entry of the outcome.
std::int32_t PointsOf(const ::Config::LeagueConfig& config, MatchOutcome outcome, std::string_view name) {
    // An absent Points section raises ArgumentNullError, while an absent list and a list without
    // the outcome both end in the InvalidOperationError below. Null entries are skipped.
    const auto& points = Need(config.Points, "config.Points");
    if (points.OutcomePoints) {
        for (const auto& entry : *points.OutcomePoints) {
            if (entry && entry->Outcome == outcome) return entry->Points;
        }
    }
    throw platform::errors::InvalidOperationError("The league configuration has no points for the outcome " +
                                                  std::string(name));
}

// The product of two 32-bit values fits in 64 bits, so it is exact before it is narrowed.
std::int32_t Times(std::int32_t a, std::int32_t b) { return SaturateCast<std::int32_t>(std::int64_t{a} * b); }

}  // namespace

std::shared_ptr<LeaderboardEntryResponse> BotEntry(const LeagueRecord& config, const Text& id, const Text& teamName) {
    const ::Config::LeagueConfig& document = Document(config);
    const std::shared_ptr<const ::Config::SeasonValues> seasons = document.Seasons;
    Need(seasons, "config.Seasons");
    // The round is -1 from a season's start until round 0's window opens.
    const std::int32_t rounds = std::max(
        0, ::Config::LeagueExtensions::CurrentRound(seasons, ::Config::LeagueExtensions::RepeatingRoundMatchIntervalStart(seasons)));
    // Looked up before the name is checked, so a configuration without TIE points raises before an
    // error line is logged for a row that is never made.
    const std::int32_t tie = PointsOf(document, MatchOutcome::TIE, "TIE");
    if (!teamName || teamName->empty()) {
        common::logging::Logger::LogError("BotEntry teamName is: " + teamName.value_or("[null]") + "! id is " +
                                          id.value_or(""));
    }
    auto row = std::make_shared<LeaderboardEntryResponse>();
    row->Identifier = id;
    row->TeamName = teamName;
    row->Points = Times(rounds, tie);
    row->PlayedGames = rounds;
    row->Draws = rounds;
    // 10 rounds give 6.67 and so place 6; a season of 1 round gives 0.
    row->AssignPlacement(
        TruncateSaturate<std::int32_t>(static_cast<float>(seasons->SeasonLengthRounds) * 0.6666667f));
    return row;
}

std::shared_ptr<LeaderboardEntryResponse> OnboardingUserEntry(const LeagueRecord& config,
                                                              const LeagueMatches& leagueMatches, const Text& id) {
    const ::Config::LeagueConfig& document = Document(config);
    std::int64_t matches = 0;
    std::int64_t wins = 0;
    if (leagueMatches) {
        // Null matches count here but not as wins, so each one moves the user a place down.
        matches = static_cast<std::int64_t>(leagueMatches->size());
        wins = std::count_if(leagueMatches->begin(), leagueMatches->end(),
                             [](const auto& match) { return match && match->RewardAchieved; });
    }
    const std::int32_t win = PointsOf(document, MatchOutcome::WIN, "WIN");
    auto row = std::make_shared<LeaderboardEntryResponse>();
    row->Identifier = id;
    row->Wins = SaturateCast<std::int32_t>(wins);
    // Only won matches count as played; lost ones show up in the placement alone.
    row->PlayedGames = row->Wins;
    row->Points = Times(row->Wins, win);
    // Three matches with two wins give 3 - 2 + 1 = 2. With no matches, or an absent list, the user
    // is first.
    row->AssignPlacement(SaturateCast<std::int32_t>(matches - wins + 1));
    return row;
}

std::shared_ptr<LeaderboardEntryResponse> OnboardingBotEntry(const LeagueRecord& config,
                                                             std::int32_t leagueMatchIndex,
                                                             std::int32_t nLeagueMatches, const Text& botId) {
    const std::int32_t win = PointsOf(Document(config), MatchOutcome::WIN, "WIN");
    auto row = std::make_shared<LeaderboardEntryResponse>();
    row->Identifier = botId;
    row->Wins = leagueMatchIndex;
    row->PlayedGames = leagueMatchIndex;
    row->Points = Times(leagueMatchIndex, win);
    // Of 3 matches, the bot of index 0 is placed 3 and that of index 2 is placed 1. The
    // subtraction is done in 64 bits so that extreme arguments cannot overflow it.
    row->AssignPlacement(SaturateCast<std::int32_t>(std::int64_t{nLeagueMatches} - leagueMatchIndex));
    return row;
}

void SetPlacement(const std::shared_ptr<LeaderboardEntryResponse>& row, const LeaderboardRecord& config,
                  const std::shared_ptr<const TopLeaderboardResponse>& leaderboard,
                  const std::shared_ptr<const LeaderboardEntryResponse>& entry) {
    // These three checks come before the first write, so a failure leaves the row as it was. row
    // and entry may be the same object.
    LeaderboardEntryResponse& target = Need(row, "row");
    const auto& top = Need(Need(leaderboard, "leaderboard").TopEntries, "leaderboard.TopEntries");
    const LeaderboardEntryResponse& placed = Need(entry, "entry");
    for (std::size_t i = 0; i < top.size(); ++i) {
        // A null row is passed over but keeps its position: an entry found right after one at the
        // top is placed 2.
        if (top[i] && top[i]->Identifier == placed.Identifier) {
            target.AssignPlacement(SaturateCast<std::int32_t>(i + 1));
            return;
        }
    }
    const std::int32_t last = !top.empty() && top.back() ? top.back()->Points : 0;
    // config is used only here, so a listed entry is placed without it. If the estimate raises,
    // AssignPlacement has not run yet.
    target.AssignPlacement(::Config::LeaderboardExtensions::EstimatePlacement(
        config, placed.Points, last, SaturateCast<std::int32_t>(top.size()),
        SaturateCast<std::int32_t>(leaderboard->TotalEntryCount)));
}

}  // namespace Message::Services::Leaderboard::LeaderboardEntryResponseExtensions

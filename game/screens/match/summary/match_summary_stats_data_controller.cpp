/*
 * Fills the statistics rows and the player lines of a finished match. LoadContent takes the match
 * id from the data context and asks for the result; the answer goes to SetupStats and, when the
 * match is seen from the user's side, on to SetupPlayerStats, which sends a second group of
 * requests. Answers arrive later, so each load takes a number from loads_, and a callback acts
 * only if the controller still lives and its number is still the latest. Rows and panel are held
 * by handles that may be empty, and both setup methods skip what is not there.
 */
#include "game/screens/match/summary/match_summary_stats_data_controller.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "client_data/match/requests/match_summary_requests.h"
#include "client_data/team/requests/team_info_requests.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/requests/request_group.h"
#include "game/screens/match/summary/match_summary_common_start.h"
#include "game/views/match/statistics/match_statistics.h"
#include "network/messages/player/record_counting.h"

namespace game::screens::match::summary {

namespace {

using client_data::match::records::MatchResultTeamDataContainer;
using client_data::match::requests::MatchSummaryRequests;
using client_data::team::requests::TeamInfoRequests;
using ::Message::Services::Player::IPlayerRecordCollectionExtensions;
using RecordType = ::Enum::Services::Player::PlayerRecordType;
using statistics::MatchStatistic;

// The rows in the order they are written.
constexpr MatchStatistic WRITE_ORDER[] = {
    MatchStatistic::SHOTS,     MatchStatistic::SHOTS_ON_TARGET, MatchStatistic::PASSES,     MatchStatistic::OFFSIDES,
    MatchStatistic::FREEKICKS, MatchStatistic::CORNERS,         MatchStatistic::VIOLATIONS, MatchStatistic::POSSESSION,
};

// A fraction as a whole percentage; a half goes to the even neighbour
// (12.5 is 12, 37.5 is 38), whatever the rounding mode.
std::int32_t PossessionPercent(double fraction) {
    // std::round takes halves away from zero, so 12.5 first becomes 13. That is odd and exactly
    // 0.5 off, so the step back gives 12, while 37.5 becomes 38 and stays. copysign makes the step
    // go back towards the input for negative values too.
    const double percent = fraction * 100.0;
    double rounded = std::round(percent);
    if (std::fabs(rounded - percent) == 0.5 && std::fmod(rounded, 2.0) != 0.0) {
        rounded -= std::copysign(1.0, rounded - percent);
    }
    return static_cast<std::int32_t>(rounded);
}

// Possession is read from the team's records as a fraction, and the other statistics are sums of
// record counts. Blocked shots count as on target, so SHOTS minus SHOTS_ON_TARGET is the number of
// missed shots. One yellow and one red card make 2 violations.
std::int32_t Value(const MatchResultTeamDataContainer& team, MatchStatistic statistic) {
    const auto count = [&team](std::vector<RecordType> types) {
        return IPlayerRecordCollectionExtensions::CountRecords(team, types);
    };
    switch (statistic) {
        case MatchStatistic::SHOTS:
            return count({RecordType::SHOT_SUCCESS, RecordType::SHOT_MISSED, RecordType::SHOT_BLOCKED});
        case MatchStatistic::SHOTS_ON_TARGET:
            return count({RecordType::SHOT_SUCCESS, RecordType::SHOT_BLOCKED});
        case MatchStatistic::PASSES:
            return IPlayerRecordCollectionExtensions::CountRecord(team, RecordType::PASS_SUCCESS);
        case MatchStatistic::OFFSIDES:
            return IPlayerRecordCollectionExtensions::CountRecord(team, RecordType::OFFSIDE);
        case MatchStatistic::FREEKICKS:
            return IPlayerRecordCollectionExtensions::CountRecord(team, RecordType::FREE_KICK);
        case MatchStatistic::CORNERS:
            return IPlayerRecordCollectionExtensions::CountRecord(team, RecordType::CORNER_KICK);
        case MatchStatistic::VIOLATIONS:
            return count({RecordType::YELLOW_CARD, RecordType::RED_CARD});
        case MatchStatistic::POSSESSION: {
            // A team without records shows 0 percent.
            const auto records = team.Records();
            return PossessionPercent(records ? records->BallPossession : 0.0);
        }
    }
    return 0;
}

}  // namespace

void MatchSummaryStatsDataController::LoadContent() {
    // The number goes up before the check for an empty id, so even a load that stops there makes
    // the answers of earlier loads stale.
    const std::uint64_t load = ++loads_;
    matchGUID_ = DataContext() ? DataContext()->ID() : std::string();
    // No match: the summary closes at once.
    if (matchGUID_.empty()) return;
    // Gives the controller only while it lives and this load is the latest. Both callbacks below
    // go through it, so a late answer can neither add requests nor overwrite newer values.
    const auto current = [self = engine::Handle<MatchSummaryStatsDataController>(*this), load]() -> MatchSummaryStatsDataController* {
        MatchSummaryStatsDataController* live = self.Get();
        return live != nullptr && live->loads_ == load ? live : nullptr;
    };
    StartWithMatchResult(
        *this, DataContext(), matchGUID_,
        [current]() -> std::shared_ptr<framework::core::requests::RequestGroup> {
            MatchSummaryStatsDataController* live = current();
            return live != nullptr ? live->ActiveRequestGroup() : nullptr;
        },
        [current](const std::string&, MatchResultDataContainer result, bool isMyViewpoint) {
            MatchSummaryStatsDataController* shown = current();
            if (shown == nullptr) return;
            shown->SetupStats(result);
            if (isMyViewpoint) shown->SetupPlayerStats();
        });
}

void MatchSummaryStatsDataController::SetupStats(const MatchResultDataContainer& matchResult) {
    for (const bool home : {true, false}) {
        const MatchResultTeamDataContainer& team = home ? matchResult.TeamHome() : matchResult.TeamAway();
        for (const MatchStatistic statistic : WRITE_ORDER) {
            // A statistic without a row, or with a row already destroyed, is skipped and the
            // remaining rows are still written.
            const auto found = matchStatisticObjects.find(statistic);
            if (found == matchStatisticObjects.end()) continue;
            auto* row = found->second.Get();
            if (row == nullptr) continue;
            if (home) {
                row->SetHomeTeamValue(Value(team, statistic));
            } else {
                row->SetAwayTeamValue(Value(team, statistic));
            }
        }
    }
}

void MatchSummaryStatsDataController::SetupPlayerStats() {
    // No new number is taken here: the requests belong to the load that delivered the result, and
    // a later LoadContent outdates them as well.
    const std::uint64_t load = loads_;
    const auto group = ActiveRequestGroup();
    group->AddRequest(&MatchSummaryRequests::RequestGetPlayers, {}, MatchSummaryRequests::Id(matchGUID_));
    group->AddRequest(&TeamInfoRequests::RequestGetTeamJersey, {});
    // The callback's parameters follow the order of the AddRequest calls, players first and jersey
    // second, so the two must change together.
    group->StartHandledRequests([self = engine::Handle<MatchSummaryStatsDataController>(*this), load](
                                    MatchSummaryRequests::Players players,
                                    client_data::team::containers::TeamJerseyDataContainer jersey) {
        MatchSummaryStatsDataController* live = self.Get();
        if (live == nullptr || live->loads_ != load) return;
        auto* panel = live->matchPlayerStatisticsPanel.Get();
        if (panel == nullptr) return;
        // The old lines go before new ones are made, so a repeated load does not list players
        // twice. If the answer holds no player list, the panel is left empty.
        panel->ResetPlayerStats();
        if (players) {
            for (const auto& player : *players) panel->CreatePlayerEntry(player);
        }
        panel->SetJersey(jersey);
    });
}

void MatchSummaryStatsDataController::SceneDisabled() { StopUpdatingOnMatchReady(); }

}  // namespace game::screens::match::summary

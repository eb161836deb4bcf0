/*
 * Turns two processed team reports into the score, the record changes and the summary of one
 * match, and merges such changes into stored records. The constructors that take reports count
 * goals through one helper, called twice with the sides swapped. The record constructor sets no
 * BiggestWin, so UpdateWith can replace a stored win only if the caller has put one into the
 * update.
 */
#include "network/messages/team/team_records.h"

#include <algorithm>

#include "network/messages/hand_written_desc.h"
#include "network/messages/match/report_classes.h"
#include "network/messages/player/record_counting.h"

namespace Message::Services::Team {

namespace {

using ::Message::Services::Match::ProcessedMatchReportTeam;
using ::Message::Services::Player::IPlayerRecordCollectionExtensions;

// The first argument is the scoring side; swapping the two gives the goals conceded.
std::uint32_t Goals(const ProcessedMatchReportTeam& team, const ProcessedMatchReportTeam& opponent) {
    return static_cast<std::uint32_t>(IPlayerRecordCollectionExtensions::CountGamePointsVs(team, opponent));
}

}  // namespace

BigWin::BigWin(const ProcessedMatchReportTeam& team, const ProcessedMatchReportTeam& enemyTeam) {
    GamePointsWinner = Goals(team, enemyTeam);
    GamePointsLoser = Goals(enemyTeam, team);
}

// The subtraction is unsigned and then read as signed: 1 - 3 gives 4294967294, which is -2.
std::int32_t BigWin::Difference() const { return static_cast<std::int32_t>(GamePointsWinner - GamePointsLoser); }

std::int32_t BigWin::CompareTo(const BigWin& other) const {
    const std::int32_t mine = Difference();
    const std::int32_t theirs = other.Difference();
    if (mine != theirs) return mine > theirs ? 1 : -1;
    return other.GamePointsWinner > GamePointsWinner ? -1 : 0;
}

const ::common::reflection::ClassDesc& BigWin::Desc() {
    return ::network::messages::HandWrittenDesc<BigWin, BigWinBase>("BigWin");
}

TeamRecords::TeamRecords(const ProcessedMatchReportTeam& team, std::uint32_t crowd,
                         const ProcessedMatchReportTeam& opponent) {
    BiggestCrowd = crowd;
    if (team.Players) {
        for (const auto& player : *team.Players) {
            // Null players and players without records add no injuries.
            if (player && player->Records) {
                InjuriesReceived += player->Records->CountRecord(::Enum::Services::Player::PlayerRecordType::INJURY);
            }
        }
    }
    GoalsScored = Goals(team, opponent);
    GoalsConceded = Goals(opponent, team);
}

void TeamRecords::UpdateWith(const TeamRecords& update) {
    // Presence is tested before either win is dereferenced. A result of 0 keeps the stored win.
    if (update.BiggestWin && (!BiggestWin || BiggestWin->CompareTo(*update.BiggestWin) < 0)) {
        // The pointer is shared, so both records now refer to one object.
        BiggestWin = update.BiggestWin;
    }
    BiggestCrowd = std::max(BiggestCrowd, update.BiggestCrowd);
    BiggestWinStreak = std::max(BiggestWinStreak, update.BiggestWinStreak);
    HighestLeagueRank = std::max(HighestLeagueRank, update.HighestLeagueRank);
    // Merging the same update twice doubles these sums, while the maxima above stay put.
    GoalsScored += update.GoalsScored;
    GoalsConceded += update.GoalsConceded;
    ChallengesLost += update.ChallengesLost;
    LeagueGamesLost += update.LeagueGamesLost;
    ChallengesWon += update.ChallengesWon;
    LeagueGamesWon += update.LeagueGamesWon;
    InjuriesReceived += update.InjuriesReceived;
    AchievementsCompleted += update.AchievementsCompleted;
    MissionsCompleted += update.MissionsCompleted;
}

const ::common::reflection::ClassDesc& TeamRecords::Desc() {
    return ::network::messages::HandWrittenDesc<TeamRecords, TeamRecordsBase>("TeamRecords");
}

TeamMatchSummary::TeamMatchSummary(const ProcessedMatchReportTeam& team, const ProcessedMatchReportTeam& opponent) {
    // Taken from the report, not derived from the goals.
    Outcome = team.Outcome;
    GoalsScored = Goals(team, opponent);
    GoalsConceded = Goals(opponent, team);
}

const ::common::reflection::ClassDesc& TeamMatchSummary::Desc() {
    return ::network::messages::HandWrittenDesc<TeamMatchSummary, TeamMatchSummaryBase>(
        "TeamMatchSummary");
}

}  // namespace Message::Services::Team

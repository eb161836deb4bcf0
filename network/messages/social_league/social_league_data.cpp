/*
 * Builds a team's counters from one finished match, merges counters, and reads single statistics
 * back out of them. A pair of match reports goes through the team constructor into a set of
 * counters. The in-place Add then folds further sets into it, while the const Add does the same on
 * a copy and leaves both operands as they were. GetValue maps a statistic to one counter and
 * reports whether these records hold it. Player records follow the same path with goals and
 * assists alone, and trophies compare by identifier.
 */
#include "network/messages/social_league/social_league_data.h"

#include <algorithm>
#include <vector>

#include "network/messages/hand_written_desc.h"
#include "network/messages/match/report_classes.h"
#include "network/messages/player/record_counting.h"
#include "network/messages/team/team_records.h"
#include "platform/errors/errors.h"

namespace Message::Services::SocialLeague {

using ::Enum::Services::SocialLeague::SocialLeagueStatistic;
using ::network::core::message::IAddable;
using ::network::messages::HandWrittenDesc;
using Counts = ::Message::Services::Player::IPlayerRecordCollectionExtensions;

namespace {

// A null list counts as holding nothing: the pointer is tested first, so begin() is not reached on
// an absent list.
template <class List>
bool Contains(const List& contributions, ::Enum::Services::Match::BonusScoreContribution contribution) {
    return contributions && std::find(contributions->begin(), contributions->end(), contribution) != contributions->end();
}

// The member's bits as an int32.
std::int32_t Bits(std::uint32_t member) { return static_cast<std::int32_t>(member); }

}  // namespace

// ---- trophies ----

bool SocialLeagueTrophyData::Equals(const SocialLeagueTrophyData* other) const {
    return other && Identifier == other->Identifier;
}

const ::common::reflection::ClassDesc& SocialLeagueTrophyData::Desc() {
    return HandWrittenDesc<SocialLeagueTrophyData, SocialLeagueTrophyDataBase>("SocialLeagueTrophyData");
}

// ---- team records ----

SocialLeagueTeamRecords::SocialLeagueTeamRecords(
    const std::shared_ptr<const ::Message::Services::Match::ProcessedMatchReportTeam>& team,
    const std::shared_ptr<const ::Message::Services::Match::ProcessedMatchReportTeam>& enemyTeam) {
    // Both checks come before the reports are dereferenced below. With both reports absent, the
    // error names "team".
    if (!team) throw ::platform::errors::MakeArgumentNullError("team");
    if (!enemyTeam) throw ::platform::errors::MakeArgumentNullError("enemyTeam");
    using ::Enum::Services::Match::BonusScoreContribution;
    using ::Enum::Services::Match::MatchOutcome;
    // At most one of the three counters becomes 1. An outcome other than win, loss or tie leaves
    // them all at 0.
    WonMatches = team->Outcome == MatchOutcome::WIN ? 1 : 0;
    LostMatches = team->Outcome == MatchOutcome::LOSS ? 1 : 0;
    DrawMatches = team->Outcome == MatchOutcome::TIE ? 1 : 0;
    CleanSheetMatches = Contains(team->BonusScoreContributions, BonusScoreContribution::CLEAN_SHEET) ? 1 : 0;
    BigWinMatches = Contains(team->BonusScoreContributions, BonusScoreContribution::BIG_WIN) ? 1 : 0;
    BiggestWin = ::Message::Services::Team::BigWin(*team, *enemyTeam).Difference();
    GoalsScored = static_cast<std::uint32_t>(Counts::CountGamePointsVs(*team, *enemyTeam));
    AssistsMade = static_cast<std::uint32_t>(
        Counts::CountRecord(*team, ::Enum::Services::Player::PlayerRecordType::ASSIST_MADE));
}

SocialLeagueTeamRecords& SocialLeagueTeamRecords::Add(const IAddable* other) {
    // The cast gives null both for a null pointer and for an object of another type, so the one
    // check below covers both cases.
    const auto* records = dynamic_cast<const SocialLeagueTeamRecords*>(other);
    if (!records) return *this;
    WonMatches += records->WonMatches;
    LostMatches += records->LostMatches;
    DrawMatches += records->DrawMatches;
    CleanSheetMatches += records->CleanSheetMatches;
    BigWinMatches += records->BigWinMatches;
    GoalsScored += records->GoalsScored;
    AssistsMade += records->AssistsMade;
    // A maximum, unlike the sums above: merging 3 with 5 gives 5, not 8, and merging -2 with -3
    // gives -2.
    BiggestWin = std::max(BiggestWin, records->BiggestWin);
    return *this;
}

std::shared_ptr<IAddable> SocialLeagueTeamRecords::Add(const IAddable& other) const {
    auto sum = std::make_shared<SocialLeagueTeamRecords>(*this);
    // Passing the address selects the in-place overload. Passing the reference would select this
    // same function again and recurse without end.
    sum->Add(&other);
    return sum;
}

bool SocialLeagueTeamRecords::GetValue(SocialLeagueStatistic statistic, std::int32_t& value) const {
    switch (statistic) {
        // The group and team forms of a statistic read the same counter, because one class serves
        // both. Whether the numbers are a group's or a team's depends on what was added into them.
        case SocialLeagueStatistic::GROUP_WINS:
        case SocialLeagueStatistic::TEAM_WINS: value = Bits(WonMatches); return true;
        case SocialLeagueStatistic::GROUP_LOSSES:
        case SocialLeagueStatistic::TEAM_LOSSES: value = Bits(LostMatches); return true;
        case SocialLeagueStatistic::GROUP_DRAWS:
        case SocialLeagueStatistic::TEAM_DRAWS: value = Bits(DrawMatches); return true;
        case SocialLeagueStatistic::GROUP_CLEAN_SHEETS:
        case SocialLeagueStatistic::TEAM_CLEAN_SHEETS: value = Bits(CleanSheetMatches); return true;
        case SocialLeagueStatistic::GROUP_BIG_WINS:
        case SocialLeagueStatistic::TEAM_BIG_WINS: value = Bits(BigWinMatches); return true;
        case SocialLeagueStatistic::GROUP_BIGGEST_WIN:
        // BiggestWin is signed already, so it needs no conversion and a defeat's negative
        // difference comes through unchanged.
        case SocialLeagueStatistic::TEAM_BIGGEST_WIN: value = BiggestWin; return true;
        case SocialLeagueStatistic::GROUP_GOALS:
        case SocialLeagueStatistic::TEAM_GOALS: value = Bits(GoalsScored); return true;
        case SocialLeagueStatistic::GROUP_ASSISTS:
        case SocialLeagueStatistic::TEAM_ASSISTS: value = Bits(AssistsMade); return true;
        default: value = 0; return false;
    }
}

const ::common::reflection::ClassDesc& SocialLeagueTeamRecords::Desc() {
    return HandWrittenDesc<SocialLeagueTeamRecords, SocialLeagueTeamRecordsBase>("SocialLeagueTeamRecords");
}

// ---- player records ----

SocialLeaguePlayerRecords& SocialLeaguePlayerRecords::Add(const IAddable* other) {
    const auto* records = dynamic_cast<const SocialLeaguePlayerRecords*>(other);
    if (!records) return *this;
    GoalsScored += records->GoalsScored;
    AssistsMade += records->AssistsMade;
    return *this;
}

std::shared_ptr<IAddable> SocialLeaguePlayerRecords::Add(const IAddable& other) const {
    auto sum = std::make_shared<SocialLeaguePlayerRecords>(*this);
    // As with the team records, the address picks the in-place overload and the sum is built on a
    // copy.
    sum->Add(&other);
    return sum;
}

bool SocialLeaguePlayerRecords::GetValue(SocialLeagueStatistic statistic, std::int32_t& value) const {
    switch (statistic) {
        // A count above 2147483647 comes out negative: 4000000000 is returned as -294967296.
        case SocialLeagueStatistic::PLAYER_GOALS: value = Bits(GoalsScored); return true;
        case SocialLeagueStatistic::PLAYER_ASSISTS: value = Bits(AssistsMade); return true;
        default: value = 0; return false;
    }
}

const ::common::reflection::ClassDesc& SocialLeaguePlayerRecords::Desc() {
    return HandWrittenDesc<SocialLeaguePlayerRecords, SocialLeaguePlayerRecordsBase>("SocialLeaguePlayerRecords");
}

}  // namespace Message::Services::SocialLeague

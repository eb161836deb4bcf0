#pragma once
// The team's lifetime records, the score of a win and one streak entry over
// their generated bases, with the rules that build them from a finished
// match and merge a match's changes into the stored records. Goals are game
// points over the processed team reports taken as record collections.

#include <cstdint>

#include "network/messages/team/team.h"

namespace Message::Services::Match {
class ProcessedMatchReportTeam;
}  // namespace Message::Services::Match

namespace Message::Services::Team {

// The score of a win.
class BigWin : public BigWinBase {
public:
    BigWin() = default;
    // The game points of `team` against `enemyTeam` and of `enemyTeam` against `team`.
    BigWin(const ::Message::Services::Match::ProcessedMatchReportTeam& team,
           const ::Message::Services::Match::ProcessedMatchReportTeam& enemyTeam);

    // Winner minus loser points, 32-bit signed and wrapping (negative when
    // the winner scored fewer).
    std::int32_t Difference() const;
    // 1 or -1 by the differences; on equal differences -1 when `other` has
    // more winner points, else 0 (never 1). This is not a strict weak
    // ordering, so nothing may sort with it; UpdateWith relies on it as it is.
    std::int32_t CompareTo(const BigWin& other) const;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// The team's lifetime records, or the changes of one match.
class TeamRecords : public TeamRecordsBase {
public:
    TeamRecords() = default;
    // The changes of one match: BiggestCrowd `crowd`, InjuriesReceived the
    // INJURY records of the team's players, GoalsScored and GoalsConceded the
    // game points of either side against the other; everything else 0.
    TeamRecords(const ::Message::Services::Match::ProcessedMatchReportTeam& team, std::uint32_t crowd,
                const ::Message::Services::Match::ProcessedMatchReportTeam& opponent);

    // Merges a match's changes: the update's BiggestWin object when this one
    // has none or compares below it; the larger crowd, win streak and league
    // rank; every other counter, goals included, summed (32-bit unsigned,
    // wrapping).
    void UpdateWith(const TeamRecords& update);

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// One finished match from the team's point of view.
class TeamMatchSummary : public TeamMatchSummaryBase {
public:
    TeamMatchSummary() = default;
    // The team's outcome and the goals of either side, as TeamRecords counts them.
    TeamMatchSummary(const ::Message::Services::Match::ProcessedMatchReportTeam& team,
                     const ::Message::Services::Match::ProcessedMatchReportTeam& opponent);

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::Team

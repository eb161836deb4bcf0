#pragma once
// The social league's trophy entry and the team and player counters over
// their generated bases: the team's counters of one match, sums (also what an
// INCREMENT patch adds), statistics and trophy equality. The trophy rules
// that read the social configuration live in network/message_rules/
// social_league.

#include <cstdint>
#include <memory>

#include "network/core/enums/social_league.h"
#include "network/core/message/patch_operation.h"
#include "network/messages/social_league/social_league.h"

namespace Message::Services::Match {
class ProcessedMatchReportTeam;
}

namespace Message::Services::SocialLeague {

// One trophy earned by a group.
class SocialLeagueTrophyData : public SocialLeagueTrophyDataBase {
public:
    SocialLeagueTrophyData() = default;

    // Equal identifiers (ordinal; two absent ones are equal); EarnTime and
    // Season take no part. An absent `other` is unequal.
    bool Equals(const SocialLeagueTrophyData* other) const;
    bool Equals(const std::shared_ptr<const SocialLeagueTrophyData>& other) const { return Equals(other.get()); }

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// The counters of a team, or of a group. Sums wrap in 32 unsigned bits.
class SocialLeagueTeamRecords : public SocialLeagueTeamRecordsBase, public ::network::core::message::IAddable {
public:
    SocialLeagueTeamRecords() = default;
    // The counters of `team` in one match against `enemyTeam`: its outcome,
    // clean sheet and big win from its bonus contributions, the signed game
    // point difference as BiggestWin, its goals (own goals of the opponent
    // included) and assists. An absent report raises ArgumentNullError.
    SocialLeagueTeamRecords(const std::shared_ptr<const ::Message::Services::Match::ProcessedMatchReportTeam>& team,
                            const std::shared_ptr<const ::Message::Services::Match::ProcessedMatchReportTeam>& enemyTeam);

    // Adds the counters of `other`, a SocialLeagueTeamRecords or a class
    // derived from it, and keeps the larger BiggestWin; anything else, or
    // none, changes nothing. Returns these records.
    SocialLeagueTeamRecords& Add(const ::network::core::message::IAddable* other);
    // INCREMENT's sum: new records holding these plus `other`.
    std::shared_ptr<::network::core::message::IAddable> Add(
        const ::network::core::message::IAddable& other) const override;

    // The member a GROUP_ or TEAM_ statistic reads, its bits as an int32, and
    // true; 0 and false for every other statistic.
    bool GetValue(::Enum::Services::SocialLeague::SocialLeagueStatistic statistic, std::int32_t& value) const;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// The counters of a player.
class SocialLeaguePlayerRecords : public SocialLeaguePlayerRecordsBase, public ::network::core::message::IAddable {
public:
    SocialLeaguePlayerRecords() = default;

    // Adds GoalsScored and AssistsMade of another SocialLeaguePlayerRecords
    // (wrapping); anything else, or none, changes nothing. Returns these records.
    SocialLeaguePlayerRecords& Add(const ::network::core::message::IAddable* other);
    std::shared_ptr<::network::core::message::IAddable> Add(
        const ::network::core::message::IAddable& other) const override;

    // PLAYER_GOALS gives GoalsScored, PLAYER_ASSISTS AssistsMade (their bits
    // as an int32) and true; every other statistic 0 and false.
    bool GetValue(::Enum::Services::SocialLeague::SocialLeagueStatistic statistic, std::int32_t& value) const;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::SocialLeague

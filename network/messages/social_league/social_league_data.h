#pragma once
// The social league's trophy entry and the team and player counters over
// their generated bases; the rules on them (definitions, order, sums,
// statistics) live beside the social configuration and are added there.

#include "network/messages/social_league/social_league.h"

namespace Message::Services::SocialLeague {

// One trophy earned by a group.
class SocialLeagueTrophyData : public SocialLeagueTrophyDataBase {
public:
    SocialLeagueTrophyData() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// The counters of a team, or of a group.
class SocialLeagueTeamRecords : public SocialLeagueTeamRecordsBase {
public:
    SocialLeagueTeamRecords() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// The counters of a player.
class SocialLeaguePlayerRecords : public SocialLeaguePlayerRecordsBase {
public:
    SocialLeaguePlayerRecords() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::SocialLeague

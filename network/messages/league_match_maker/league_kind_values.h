#pragma once
// The tracker values of group and void leagues over their generated bases;
// the forms made from configuration entries come with the league rules.

#include "network/messages/league_match_maker/league_kinds.h"

namespace Message::Services::LeagueMatchMaker {

// The values of a group league.
class GroupLeagueTrackerValues : public GroupLeagueTrackerValuesBase {
public:
    GroupLeagueTrackerValues() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// The values of a void league.
class VoidLeagueTrackerValues : public VoidLeagueTrackerValuesBase {
public:
    VoidLeagueTrackerValues() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::LeagueMatchMaker

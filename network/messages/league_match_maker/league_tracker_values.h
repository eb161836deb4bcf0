#pragma once
// The tracker values common to every league kind, the qualification league's
// and a void league's bot over their generated bases. Their rules read the
// league configuration and live beside it; its classes of the same short
// names are written ::Config::LeagueMatchMaker::..., since Config alone finds
// the configuration-service messages from inside Message::Services.

#include "network/messages/league_match_maker/leagues.h"

namespace Message::Services::LeagueMatchMaker {

// The base of every league kind: a season's leagues of all kinds are held in
// one list of this type.
class LeagueTrackerValues : public LeagueTrackerValuesBase {
public:
    LeagueTrackerValues() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// The values of the qualification league.
class QualificationLeagueTrackerValues : public LeagueTrackerValues {
public:
    QualificationLeagueTrackerValues() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// One bot of a void league. The services make it from a configuration bot;
// readers need the parameterless form to read a "bots" array.
class VoidLeagueBotValues : public VoidLeagueBotValuesBase {
public:
    VoidLeagueBotValues() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::LeagueMatchMaker

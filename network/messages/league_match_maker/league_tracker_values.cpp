/*
 * Supplies the class descriptions of the tracker value classes, each formed from the class, its
 * direct base and its name.
 */
#include "network/messages/league_match_maker/league_tracker_values.h"

#include "network/messages/hand_written_desc.h"

namespace Message::Services::LeagueMatchMaker {

using ::network::messages::HandWrittenDesc;

const ::common::reflection::ClassDesc& LeagueTrackerValues::Desc() {
    return HandWrittenDesc<LeagueTrackerValues, LeagueTrackerValuesBase>("LeagueTrackerValues");
}

const ::common::reflection::ClassDesc& QualificationLeagueTrackerValues::Desc() {
    // The base given here is the hand-written LeagueTrackerValues, not a generated class, matching
    // the inheritance in the header.
    return HandWrittenDesc<QualificationLeagueTrackerValues, LeagueTrackerValues>(
        "QualificationLeagueTrackerValues");
}

const ::common::reflection::ClassDesc& VoidLeagueBotValues::Desc() {
    return HandWrittenDesc<VoidLeagueBotValues, VoidLeagueBotValuesBase>("VoidLeagueBotValues");
}

}  // namespace Message::Services::LeagueMatchMaker

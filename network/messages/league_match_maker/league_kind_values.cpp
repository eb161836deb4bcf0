/*
 * Builds the class descriptors of the group and void tracker values by pairing each hand-written
 * class with its generated base in HandWrittenDesc; the GetClassDesc overrides hand out these same
 * descriptors.
 */
#include "network/messages/league_match_maker/league_kind_values.h"

#include "network/messages/hand_written_desc.h"

namespace Message::Services::LeagueMatchMaker {

using ::network::messages::HandWrittenDesc;

const ::common::reflection::ClassDesc& GroupLeagueTrackerValues::Desc() {
    return HandWrittenDesc<GroupLeagueTrackerValues, GroupLeagueTrackerValuesBase>(
        "GroupLeagueTrackerValues");
}

const ::common::reflection::ClassDesc& VoidLeagueTrackerValues::Desc() {
    return HandWrittenDesc<VoidLeagueTrackerValues, VoidLeagueTrackerValuesBase>(
        "VoidLeagueTrackerValues");
}

}  // namespace Message::Services::LeagueMatchMaker

#include "network/messages/match/match_start.h"

#include "network/messages/hand_written_desc.h"

namespace Message::Services::Match {

const ::common::reflection::ClassDesc& MatchStartTeam::Desc() {
    return ::network::messages::HandWrittenDesc<MatchStartTeam, MatchStartTeamBase>(
        "MatchStartTeam");
}

const ::common::reflection::ClassDesc& MatchStart::Desc() {
    return ::network::messages::HandWrittenDesc<MatchStart, MatchStartBase>("MatchStart");
}

}  // namespace Message::Services::Match

#include "network/messages/league_match_maker/league_rounds.h"

#include "network/messages/hand_written_desc.h"

namespace Message::Services::LeagueMatchMaker {

using ::network::messages::HandWrittenDesc;

const ::common::reflection::ClassDesc& LeagueGroupMatchup::Desc() {
    return HandWrittenDesc<LeagueGroupMatchup, LeagueGroupMatchupBase>("LeagueGroupMatchup");
}

const ::common::reflection::ClassDesc& LeagueGroupRound::Desc() {
    return HandWrittenDesc<LeagueGroupRound, LeagueGroupRoundBase>("LeagueGroupRound");
}

}  // namespace Message::Services::LeagueMatchMaker

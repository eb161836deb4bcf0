#include "network/messages/match_statistics/stat_team.h"

#include "network/messages/hand_written_desc.h"

namespace Message::Services::MatchStatistics {

using ::network::messages::HandWrittenDesc;

const ::common::reflection::ClassDesc& StatTeam::Desc() {
    return HandWrittenDesc<StatTeam, StatTeamBase>("StatTeam");
}

const ::common::reflection::ClassDesc& StatPlayer::Desc() {
    return HandWrittenDesc<StatPlayer, StatPlayerBase>("StatPlayer");
}

}  // namespace Message::Services::MatchStatistics

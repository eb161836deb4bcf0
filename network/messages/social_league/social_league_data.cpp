#include "network/messages/social_league/social_league_data.h"

#include "network/messages/hand_written_desc.h"

namespace Message::Services::SocialLeague {

using ::network::messages::HandWrittenDesc;

const ::common::reflection::ClassDesc& SocialLeagueTrophyData::Desc() {
    return HandWrittenDesc<SocialLeagueTrophyData, SocialLeagueTrophyDataBase>(
        "SocialLeagueTrophyData");
}

const ::common::reflection::ClassDesc& SocialLeagueTeamRecords::Desc() {
    return HandWrittenDesc<SocialLeagueTeamRecords, SocialLeagueTeamRecordsBase>(
        "SocialLeagueTeamRecords");
}

const ::common::reflection::ClassDesc& SocialLeaguePlayerRecords::Desc() {
    return HandWrittenDesc<SocialLeaguePlayerRecords, SocialLeaguePlayerRecordsBase>(
        "SocialLeaguePlayerRecords");
}

}  // namespace Message::Services::SocialLeague

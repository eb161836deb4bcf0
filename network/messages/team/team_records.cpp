#include "network/messages/team/team_records.h"

#include "network/messages/hand_written_desc.h"

namespace Message::Services::Team {

const ::common::reflection::ClassDesc& BigWin::Desc() {
    return ::network::messages::HandWrittenDesc<BigWin, BigWinBase>("BigWin");
}

const ::common::reflection::ClassDesc& TeamRecords::Desc() {
    return ::network::messages::HandWrittenDesc<TeamRecords, TeamRecordsBase>("TeamRecords");
}

const ::common::reflection::ClassDesc& TeamMatchSummary::Desc() {
    return ::network::messages::HandWrittenDesc<TeamMatchSummary, TeamMatchSummaryBase>(
        "TeamMatchSummary");
}

}  // namespace Message::Services::Team

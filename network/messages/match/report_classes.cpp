#include "network/messages/match/report_classes.h"

#include "network/messages/hand_written_desc.h"

namespace Message::Services::Match {

using ::network::messages::HandWrittenDesc;

const ::common::reflection::ClassDesc& TeamMatchRecords::Desc() {
    return HandWrittenDesc<TeamMatchRecords, TeamMatchRecordsBase>("TeamMatchRecords");
}

const ::common::reflection::ClassDesc& ProcessedMatchReportPlayer::Desc() {
    return HandWrittenDesc<ProcessedMatchReportPlayer, ProcessedMatchReportPlayerBase>(
        "ProcessedMatchReportPlayer");
}

const ::common::reflection::ClassDesc& ProcessedMatchReportTeam::Desc() {
    return HandWrittenDesc<ProcessedMatchReportTeam, ProcessedMatchReportTeamBase>(
        "ProcessedMatchReportTeam");
}

const ::common::reflection::ClassDesc& CompleteMatchRequest::Desc() {
    return HandWrittenDesc<CompleteMatchRequest, CompleteMatchRequestBase>("CompleteMatchRequest");
}

const ::common::reflection::ClassDesc& MatchResult::Desc() {
    return HandWrittenDesc<MatchResult, MatchResultBase>("MatchResult");
}

}  // namespace Message::Services::Match

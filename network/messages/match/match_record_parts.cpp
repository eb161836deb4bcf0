#include "network/messages/match/match_record_parts.h"

#include "network/messages/hand_written_desc.h"

namespace Message::Services::Match {

const ::common::reflection::ClassDesc& TeamInfo::Desc() {
    return ::network::messages::HandWrittenDesc<TeamInfo, TeamInfoBase>("TeamInfo");
}

const ::common::reflection::ClassDesc& SpecialMatchParameters::Desc() {
    return ::network::messages::HandWrittenDesc<SpecialMatchParameters, SpecialMatchParametersBase>(
        "SpecialMatchParameters");
}

}  // namespace Message::Services::Match

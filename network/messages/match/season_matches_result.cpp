#include "network/messages/match/season_matches_result.h"

#include "network/messages/hand_written_desc.h"

namespace Message::Services::Match {

const ::common::reflection::ClassDesc& SeasonMatchesResult::Desc() {
    return ::network::messages::HandWrittenDesc<SeasonMatchesResult, SeasonMatchesResultBase>(
        "SeasonMatchesResult");
}

}  // namespace Message::Services::Match

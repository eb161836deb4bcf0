#include "network/messages/challenge_match_maker/cup_records.h"

#include "network/messages/hand_written_desc.h"

namespace Message::Services::ChallengeMatchMaker {

using ::network::messages::HandWrittenDesc;

const ::common::reflection::ClassDesc& CupMatch::Desc() {
    return HandWrittenDesc<CupMatch, CupMatchBase>("CupMatch");
}

const ::common::reflection::ClassDesc& CupRound::Desc() {
    return HandWrittenDesc<CupRound, CupRoundBase>("CupRound");
}

const ::common::reflection::ClassDesc& CupTrackerData::Desc() {
    return HandWrittenDesc<CupTrackerData, CupTrackerDataBase>("CupTrackerData");
}

}  // namespace Message::Services::ChallengeMatchMaker

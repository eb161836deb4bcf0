/*
 * Gives the hand-written blitz class its reflection description, built on the generated
 * BlitzTrackerDataBase and named without the Base suffix.
 */
#include "network/messages/challenge_match_maker/blitz_tracker_data.h"

#include "network/messages/hand_written_desc.h"

namespace Message::Services::ChallengeMatchMaker {

const ::common::reflection::ClassDesc& BlitzTrackerData::Desc() {
    return ::network::messages::HandWrittenDesc<BlitzTrackerData, BlitzTrackerDataBase>(
        "BlitzTrackerData");
}

}  // namespace Message::Services::ChallengeMatchMaker

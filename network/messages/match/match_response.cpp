/*
 * Gives the match document its class description, built from its generated base and the name
 * passed here.
 */
#include "network/messages/match/match_response.h"

#include "network/messages/hand_written_desc.h"

namespace Message::Services::Match {

const ::common::reflection::ClassDesc& MatchResponse::Desc() {
    return ::network::messages::HandWrittenDesc<MatchResponse, MatchResponseBase>("MatchResponse");
}

}  // namespace Message::Services::Match

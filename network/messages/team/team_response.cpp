/*
 * Supplies the class descriptor of the team record, built from the class and its generated base.
 */
#include "network/messages/team/team_response.h"

#include "network/messages/hand_written_desc.h"

namespace Message::Services::Team {

const ::common::reflection::ClassDesc& TeamResponse::Desc() {
    return ::network::messages::HandWrittenDesc<TeamResponse, TeamResponseBase>("TeamResponse");
}

}  // namespace Message::Services::Team

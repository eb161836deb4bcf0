#include "network/messages/club/club_response.h"

#include "network/messages/hand_written_desc.h"

namespace Message::Services::Club {

const ::common::reflection::ClassDesc& ClubResponse::Desc() {
    return ::network::messages::HandWrittenDesc<ClubResponse, ClubResponseBase>("ClubResponse");
}

}  // namespace Message::Services::Club

#include "network/messages/leaderboard/leaderboard_entry_response.h"

#include "network/messages/hand_written_desc.h"

namespace Message::Services::Leaderboard {

const ::common::reflection::ClassDesc& LeaderboardEntryResponse::Desc() {
    return ::network::messages::HandWrittenDesc<LeaderboardEntryResponse,
                                                LeaderboardEntryResponseBase>(
        "LeaderboardEntryResponse");
}

}  // namespace Message::Services::Leaderboard

/*
 * Describes the match start record and its sides to reflection, and gathers both sides into one
 * array.
 */
#include "network/messages/match/match_start.h"

#include "network/messages/hand_written_desc.h"

namespace Message::Services::Match {

const ::common::reflection::ClassDesc& MatchStartTeam::Desc() {
    return ::network::messages::HandWrittenDesc<MatchStartTeam, MatchStartTeamBase>(
        "MatchStartTeam");
}

const ::common::reflection::ClassDesc& MatchStart::Desc() {
    return ::network::messages::HandWrittenDesc<MatchStart, MatchStartBase>("MatchStart");
}

::common::reflection::Array<std::shared_ptr<MatchStartTeam>> MatchStart::Teams() const {
    // Only the array is new: its elements are the record's own sides, so editing a side through it
    // changes the record.
    return std::make_shared<std::vector<std::shared_ptr<MatchStartTeam>>>(
        std::vector<std::shared_ptr<MatchStartTeam>>{TeamHome, TeamAway});
}

}  // namespace Message::Services::Match

#pragma once
// A blitz instance's data over its generated base; the leaderboard rules of
// a repeating blitz, which read the challenge document and the leaderboard
// service, live in
// network/message_rules/challenge_match_maker/blitz_tracker_data_extensions.h.

#include <string_view>

#include "network/messages/challenge_match_maker/blitz.h"

namespace Message::Services::ChallengeMatchMaker {

// The data of one blitz instance.
class BlitzTrackerData : public BlitzTrackerDataBase {
public:
    // Joins a blitz's identifier and its iteration slot in leaderboard
    // identifiers; never written.
    static constexpr std::string_view LEADERBOARD_ID_SEPARATOR = "-";

    BlitzTrackerData() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::ChallengeMatchMaker

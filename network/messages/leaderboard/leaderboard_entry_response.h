#pragma once
// A leaderboard row over its generated base; the placement bookkeeping and
// the factories of rows the client makes itself come with the leaderboard
// rules.

#include "network/messages/leaderboard/leaderboard.h"

namespace Message::Services::Leaderboard {

// One row of a leaderboard.
class LeaderboardEntryResponse : public LeaderboardEntryResponseBase {
public:
    LeaderboardEntryResponse() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::Leaderboard

#pragma once
// A blitz instance's data over its generated base; the leaderboard rules of
// a repeating blitz come with the challenge rules.

#include "network/messages/challenge_match_maker/blitz.h"

namespace Message::Services::ChallengeMatchMaker {

// The data of one blitz instance.
class BlitzTrackerData : public BlitzTrackerDataBase {
public:
    BlitzTrackerData() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::ChallengeMatchMaker

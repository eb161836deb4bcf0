#pragma once
// A cup's match slot, round and tracker data over their generated bases; the
// cup rules (slots, reports, rounds and their times) come with the challenge
// rules.

#include "network/messages/challenge_match_maker/cups.h"

namespace Message::Services::ChallengeMatchMaker {

// One match slot of a cup round.
class CupMatch : public CupMatchBase {
public:
    CupMatch() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// One round of a cup.
class CupRound : public CupRoundBase {
public:
    CupRound() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// The data of one cup instance.
class CupTrackerData : public CupTrackerDataBase {
public:
    CupTrackerData() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::ChallengeMatchMaker

#pragma once
// A team's tallies of one kind of matches over a season, over its generated
// base; the rules on it live here as they are added.

#include "network/messages/match/season.h"

namespace Message::Services::Match {

// Texts and look-ups name SeasonMatchesResultBase.
class SeasonMatchesResult : public SeasonMatchesResultBase {
public:
    SeasonMatchesResult() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::Match

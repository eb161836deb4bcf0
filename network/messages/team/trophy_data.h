#pragma once
// One trophy of a team over its generated base; the rules on it live here as
// they are added.

#include "network/messages/team/team.h"

namespace Message::Services::Team {

// One trophy of a team.
class TrophyData : public TrophyDataBase {
public:
    TrophyData() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::Team

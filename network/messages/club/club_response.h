#pragma once
// The club record over its generated base, with the look-up of its running
// upgrade. Including it gives every facility class the record holds.

#include <memory>

#include "network/messages/club/club.h"
#include "network/messages/club/facility_records.h"

namespace Message::Services::Club {

// The club record; Identifier is the club.
class ClubResponse : public ClubResponseBase {
public:
    ClubResponse() = default;

    // Some facility has ActiveUpgrade set.
    bool HasActiveUpgrade() const { return GetActiveUpgradeFacility() != nullptr; }
    // The first facility with ActiveUpgrade set, visiting arena, training,
    // academy, boardroom and transfer in this order: the object the club
    // holds, not a copy. None when no upgrade runs.
    std::shared_ptr<FacilityDataBase> GetActiveUpgradeFacility() const;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::Club

#pragma once
// The club record over its generated base; the rules on it live here as they
// are added. Including it gives every facility class the record holds.

#include "network/messages/club/club.h"
#include "network/messages/club/facility_records.h"

namespace Message::Services::Club {

// The club record; Identifier is the club.
class ClubResponse : public ClubResponseBase {
public:
    ClubResponse() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::Club

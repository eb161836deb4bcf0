/*
 * Scans the club's facility pointers in a fixed order for one with a running upgrade, and supplies
 * the record's class descriptor.
 */
#include "network/messages/club/club_response.h"

#include "network/messages/hand_written_desc.h"

namespace Message::Services::Club {

std::shared_ptr<FacilityDataBase> ClubResponse::GetActiveUpgradeFacility() const {
    const std::shared_ptr<FacilityDataBase> facilities[] = {ArenaFacility, TrainingFacility, AcademyFacility,
                                                             BoardroomFacility, TransferFacility};
    for (const auto& facility : facilities) {
        // Pointers may be null, so the test precedes the read; the returned pointer shares
        // ownership with the club.
        if (facility && facility->ActiveUpgrade) return facility;
    }
    return nullptr;
}

const ::common::reflection::ClassDesc& ClubResponse::Desc() {
    return ::network::messages::HandWrittenDesc<ClubResponse, ClubResponseBase>("ClubResponse");
}

}  // namespace Message::Services::Club

/*
 * Compares and prints simulator address records and supplies the description that GetClassDesc
 * returns.
 */
#include "network/messages/simulator/simulator_data.h"

#include "network/messages/hand_written_desc.h"
#include "platform/text/format.h"

namespace Message::Services::Simulator {

bool SimulatorData::Equals(const SimulatorData* other) const {
    // The null test comes first, so nothing is read through an absent record.
    return other && AddressTcp == other->AddressTcp && AddressUdp == other->AddressUdp &&
           PortTcp == other->PortTcp && PortUdp == other->PortUdp;
}

std::string SimulatorData::ToString() const {
    // An absent and an empty address print alike, although Equals tells them apart.
    return platform::text::Format("TCP {0}:{1}, UDP {2}:{3}", AddressTcp.value_or(""), PortTcp,
                                  AddressUdp.value_or(""), PortUdp);
}

const ::common::reflection::ClassDesc& SimulatorData::Desc() {
    return ::network::messages::HandWrittenDesc<SimulatorData, SimulatorDataBase>("SimulatorData");
}

}  // namespace Message::Services::Simulator

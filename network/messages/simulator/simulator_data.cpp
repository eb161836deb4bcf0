#include "network/messages/simulator/simulator_data.h"

#include "network/messages/hand_written_desc.h"

namespace Message::Services::Simulator {

const ::common::reflection::ClassDesc& SimulatorData::Desc() {
    return ::network::messages::HandWrittenDesc<SimulatorData, SimulatorDataBase>("SimulatorData");
}

}  // namespace Message::Services::Simulator

#pragma once
// The address record of a simulator over its generated base; the rules on it
// live here as they are added.

#include "network/messages/simulator/simulator.h"

namespace Message::Services::Simulator {

// Texts and look-ups name SimulatorDataBase.
class SimulatorData : public SimulatorDataBase {
public:
    SimulatorData() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::Simulator

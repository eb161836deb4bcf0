#pragma once
// The address record of a simulator over its generated base, with its
// equality and the text form the live-match client logs.

#include <memory>
#include <string>

#include "network/messages/simulator/simulator.h"

namespace Message::Services::Simulator {

// Texts and look-ups name SimulatorDataBase.
class SimulatorData : public SimulatorDataBase {
public:
    SimulatorData() = default;

    // Same addresses (exact texts, two absent equal) and ports; the cluster
    // is not compared. False for none.
    bool Equals(const SimulatorData* other) const;
    bool Equals(const std::shared_ptr<const SimulatorData>& other) const { return Equals(other.get()); }
    // "TCP address:port, UDP address:port"; an absent address as empty text.
    std::string ToString() const;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::Simulator

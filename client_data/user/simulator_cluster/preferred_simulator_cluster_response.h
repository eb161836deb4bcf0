#pragma once
// The simulator address's answer: the simulator cluster this client should
// prefer, one JSON object {"simulator_cluster_id": "<id>"}. Anything else the
// service answers is ignored.

#include <optional>
#include <string>
#include <string_view>

#include "common/reflection/class_desc.h"

namespace client_data::user {

struct PreferredSimulatorClusterResponse : common::reflection::Described {
    static constexpr std::string_view KEY = "simulator_cluster_id";

    std::optional<std::string> SimulatorClusterId;

    static const common::reflection::ClassDesc& Desc();
    const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace client_data::user

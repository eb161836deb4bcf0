/*
 * Maps SimulatorClusterId to its JSON key for the reflection-driven reader that the updater parses
 * answers with.
 */
#include "client_data/user/simulator_cluster/preferred_simulator_cluster_response.h"

namespace client_data::user {

const common::reflection::ClassDesc& PreferredSimulatorClusterResponse::Desc() {
    // Built once, even when first calls race, and never deleted, so references to it stay valid
    // until the process ends.
    static const common::reflection::ClassDesc& d = *new common::reflection::ClassDesc(
        common::reflection::ClassBuilder<PreferredSimulatorClusterResponse>("PreferredSimulatorClusterResponse")
            .DataContract()
            .Member<&PreferredSimulatorClusterResponse::SimulatorClusterId>("SimulatorClusterId", KEY)
            .Build());
    return d;
}

}  // namespace client_data::user

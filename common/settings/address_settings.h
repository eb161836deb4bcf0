#pragma once
// Addresses of the service cluster, the push server and the simulator cluster
// for the current environment. Consumers register with Listen and are called
// at once and after every change of environment, under the address lock.
//
// The nine addresses are deployment settings, formed with GameName by default
// and read once, when the class is first used. Each can be overridden by a
// process environment variable (an empty variable counts as unset):
//   KLD_DEV_CLUSTER_URI    KLD_DEV_PUSH_URI    KLD_DEV_SIMULATOR_URI
//   KLD_TEST_CLUSTER_URI   KLD_TEST_PUSH_URI   KLD_TEST_SIMULATOR_URI
//   KLD_PROD_CLUSTER_URI   KLD_PROD_PUSH_URI   KLD_PROD_SIMULATOR_URI
// Defaults (game "zbm"; the test and development hosts carry "test." / "dev."
// after "cluster.", "push." and "simulator."):
//   https://cluster.zbm.kld.games/   tcp://push.zbm.kld.games:11060
//   https://simulator.zbm.kld.games/

#include <optional>
#include <string>

#include "common/settings/environment_follower.h"
#include "common/settings/settings.h"

namespace common::settings {

class AddressSettings : public detail::EnvironmentFollower<AddressSettings> {
public:
    struct Addresses {
        std::string ClusterUri;    // HTTPS; every service route is resolved against it
        std::string PushUri;       // TCP, port 11060
        std::string SimulatorUri;  // HTTPS
        friend bool operator==(const Addresses&, const Addresses&) = default;
    };

    // Replaces the addresses of every environment for the rest of the
    // process, so that no environment answer can send a run elsewhere. Only
    // before anything reads the addresses: afterwards it changes nothing and
    // answers whether these were the addresses it set.
    static bool OverrideAllEnvironments(Addresses addresses);

    static const Addresses& DEV_ADDRESSES();
    static const Addresses& TEST_ADDRESSES();
    static const Addresses& PROD_ADDRESSES();

    // The game code in lower case ("zbm").
    static const std::string& GameName();

    // The addresses of the current environment; none when only an unknown
    // environment has been seen. Read inside a Use or Listen callback.
    const std::optional<Addresses>& CurrentAddresses() const { return current_; }

    // Selects the addresses of a known environment; any other value keeps the
    // current ones.
    void SetEnvironment(SettingsEnvironment environment);

private:
    friend class detail::EnvironmentFollower<AddressSettings>;
    AddressSettings();

    std::optional<Addresses> current_;
};

}  // namespace common::settings

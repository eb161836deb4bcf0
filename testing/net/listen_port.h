#pragma once
// The kit's names for the port picking of the simulator host: loopback
// listeners that tests close and open again on the same port.

#include "tools/simulator_host/listen_port.h"

namespace test_kit::net {

using tools::simulator_host::BindOnReusablePort;
using tools::simulator_host::MakeStartedServer;
using tools::simulator_host::OpenOnReusablePort;
using tools::simulator_host::PickReusablePort;

}  // namespace test_kit::net

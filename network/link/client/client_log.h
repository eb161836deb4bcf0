#pragma once
// The packet link's log lines onto the process's logger.

#include <string>

#include "network/link/packet/callbacks.h"

namespace network::link::client {

// Writes prefix + " - " + the text: at ERROR for ERROR, DEBUG for DEBUG and
// INFORMATION for every other type.
packet::LogMessage ClientLogFunction(std::string prefix);

}  // namespace network::link::client

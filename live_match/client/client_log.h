#pragma once
// The packet link's log lines onto the process's logger.

#include <string>

#include "live_match/packet/callbacks.h"

namespace live_match::client {

// Writes prefix + " - " + the text: at ERROR for ERROR, DEBUG for DEBUG and
// INFORMATION for every other type.
packet::LogMessage ClientLogFunction(std::string prefix);

}  // namespace live_match::client

#pragma once
// Host names to addresses.

#include <memory>
#include <string>
#include <vector>

#include "platform/net/address.h"

namespace platform::net {

class Resolver {
public:
    virtual ~Resolver() = default;
    // An address text gives that address; any other text is looked up and
    // gives its addresses in the look-up's order, without repeats. A failed
    // look-up gives nothing. Blocks the caller while it looks up.
    virtual std::vector<IpAddress> Resolve(const std::string& host) = 0;
};

// The system's resolver; safe to use from any thread.
std::shared_ptr<Resolver> SystemResolver();

}  // namespace platform::net

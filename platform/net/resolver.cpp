/*
 * Turns a host name or an address text into a list of addresses with a blocking look-up, and hands
 * out one shared instance that keeps no state between calls.
 */
#include "platform/net/resolver.h"

#include <algorithm>

#include "platform/net/asio_glue.h"

namespace platform::net {

namespace {

class SystemResolverImpl final : public Resolver {
public:
    std::vector<IpAddress> Resolve(const std::string& host) override {
        if (auto literal = IpAddress::Parse(host))
            return {*literal};
        asio::error_code code;
        // A resolver of its own per look-up: a blocking look-up shares nothing.
        asio::ip::tcp::resolver resolver(detail::SyncContext());
        const auto results = resolver.resolve(host, "", code);
        std::vector<IpAddress> addresses;
        if (code)
            return addresses;
        for (const auto& entry : results) {
            const IpAddress address = detail::FromAsio(entry.endpoint().address());
            // The linear search keeps the look-up's order, which sorting would lose: A, B, A gives
            // A, B.
            if (std::find(addresses.begin(), addresses.end(), address) == addresses.end())
                addresses.push_back(address);
        }
        return addresses;
    }
};

}  // namespace

std::shared_ptr<Resolver> SystemResolver() {
    // Made on the first call, under the language's thread-safe initialisation of local statics.
    static const auto resolver = std::make_shared<SystemResolverImpl>();
    return resolver;
}

}  // namespace platform::net

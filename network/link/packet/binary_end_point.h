#pragma once
// Where a packet client connects: TCP and UDP may name different hosts and ports.

#include <string>
#include <utility>

namespace network::link::packet {

struct BinaryEndPoint {
    BinaryEndPoint() = default;
    // The same host and port for both channels.
    BinaryEndPoint(std::string hostname, int port)
        : hostnameTcp(hostname), portTcp(port), hostnameUdp(std::move(hostname)), portUdp(port) {}
    BinaryEndPoint(std::string hostnameTcp, int portTcp, std::string hostnameUdp, int portUdp)
        : hostnameTcp(std::move(hostnameTcp)),
          portTcp(portTcp),
          hostnameUdp(std::move(hostnameUdp)),
          portUdp(portUdp) {}

    bool operator==(const BinaryEndPoint&) const = default;

    std::string hostnameTcp;
    int portTcp = 0;
    std::string hostnameUdp;
    int portUdp = 0;
};

}  // namespace network::link::packet

#pragma once
// A push server for tests: the packet server with UDP off on 127.0.0.1, behind
// a fault relay whose port is the same for every double of one process (the
// push address is read once per process, so a repeated test finds it again).
// It records the identify texts and every body in order, sends pushes or raw
// bytes to a connected user, cuts connections and refuses new ones. Every
// wait has a deadline.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "network/link/server/binary_server.h"
#include "network/core/push/push_request.h"
#include "platform/net/address.h"
#include "testing/net/fault_relay.h"

namespace test_kit::push {

using Bytes = std::vector<std::uint8_t>;

// A relay in front of `server` on the process's push port, and that port's
// push address; the port is picked once per process and kept.
std::unique_ptr<test_kit::net::FaultRelay> MakeProcessRelay(const platform::net::EndPoint& server);
std::string ProcessPushUri();

class PushServerDouble {
public:
    static constexpr std::chrono::seconds kDeadline{10};

    struct Body {
        std::string userId;
        Bytes bytes;
    };

    PushServerDouble();
    ~PushServerDouble();
    PushServerDouble(const PushServerDouble&) = delete;
    PushServerDouble& operator=(const PushServerDouble&) = delete;

    // "tcp://127.0.0.1:<port>", the relay's address.
    std::string Uri() const;
    int Port() const { return relay_->TcpPort(); }

    // The text of every identify, one per connection, in order.
    std::vector<std::string> Identified() const;
    std::vector<Body> Bodies() const;
    // Connections that ended.
    std::size_t Disconnects() const;
    // True once `condition` holds; false at the deadline.
    bool WaitUntil(const std::function<bool(const PushServerDouble&)>& condition,
                   std::chrono::milliseconds deadline = kDeadline) const;

    network::link::packet::Enums::SendResult SendPush(const std::string& userId,
                                                   const network::core::push::PushRequest& request);
    network::link::packet::Enums::SendResult SendRaw(const std::string& userId, const Bytes& bytes);

    // Ends every connection on both sides.
    void Cut();
    void RefuseConnections();
    void AcceptConnections();
    test_kit::net::FaultRelay& Relay() { return *relay_; }

private:
    void Changed();

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<std::string> identified_;
    std::vector<Body> bodies_;
    std::size_t disconnects_ = 0;
    std::unique_ptr<network::link::server::BinaryServer> server_;
    std::unique_ptr<test_kit::net::FaultRelay> relay_;
};

}  // namespace test_kit::push

#pragma once
// The local service's push server: the packet server on 127.0.0.1 with UDP
// off. A connection is known by the text it identifies with, which the
// client's push client makes its game-account id; the keep-alives and the
// queue-refresh marker it sends need no answer (nothing is held for a user
// who is away).
//
// PushPublisher sends a push to the connection of its account, reliably; a
// push for an account without a connection is dropped. Any thread may
// publish; no lock of the service is held while it does.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "network/core/push/push_request.h"
#include "network/link/server/binary_server.h"

namespace tools::local_service::push {

class PushPublisher {
public:
    explicit PushPublisher(network::link::server::BinaryServer& server) : server_(server) {}

    // True when the push went to the account's connection; false when the
    // account has none (the push is dropped).
    bool Publish(const std::string& account, const network::core::push::PushRequest& request);

private:
    network::link::server::BinaryServer& server_;
};

class PushServer {
public:
    using Log = std::function<void(const std::string&)>;

    // Listens on 127.0.0.1:`port` (0: a free one); std::runtime_error when
    // it cannot (the port is taken). `log` (may be empty) gets a line for
    // each connection identified or ended.
    explicit PushServer(std::uint16_t port, Log log = {});
    ~PushServer();
    PushServer(const PushServer&) = delete;
    PushServer& operator=(const PushServer&) = delete;

    std::uint16_t Port() const noexcept { return server_->LocalPort(); }
    // "tcp://127.0.0.1:<port>".
    std::string Uri() const;
    // Whether a connection identified with `account` is open.
    bool IsConnected(const std::string& account);
    PushPublisher& Publisher() { return *publisher_; }

private:
    std::unique_ptr<network::link::server::BinaryServer> server_;
    std::unique_ptr<PushPublisher> publisher_;
};

}  // namespace tools::local_service::push

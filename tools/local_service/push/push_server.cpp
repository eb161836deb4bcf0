#include "tools/local_service/push/push_server.h"

#include <stdexcept>

#include "network/rules/push/push_utils.h"
#include "platform/net/address.h"

namespace tools::local_service::push {

using network::link::packet::Channel;
using network::link::packet::Enums;
using network::link::packet::ServerClientEvents;
using network::link::server::BinaryServer;

namespace {

// The keep-alive interval the server is made with; UDP is off, so it only sets the readiness wait.
constexpr double kKeepAliveSeconds = 5;
constexpr int kPicks = 8;

}  // namespace

bool PushPublisher::Publish(const std::string& account, const network::core::push::PushRequest& request) {
    if (!server_.IsReady(account)) return false;
    const network::rules::PushUtils::Bytes bytes = network::rules::PushUtils::EncodePushRequest(request);
    return server_.Send(account, bytes, Channel::RELIABLE) == Enums::SendResult::SUCCESS;
}

PushServer::PushServer(std::uint16_t port, Log log) {
    const platform::net::IpAddress loopback =
        platform::net::IpAddress::Loopback(platform::net::AddressFamily::InterNetwork);
    const auto make = [&] {
        return std::make_unique<BinaryServer>(port, network::link::server::SocketSelectTimeout::MILLISECONDS, false,
                                              kKeepAliveSeconds, nullptr,
                                              network::link::server::BinaryServerSeams{loopback});
    };
    server_ = make();
    // The server binds UDP on its TCP port even with UDP off: a free TCP port
    // the kernel picked may be taken for UDP, and another pick will do.
    for (int attempt = 1; port == 0 && attempt < kPicks && !server_->IsStarted(); ++attempt) {
        server_.reset();
        server_ = make();
    }
    if (!server_->IsStarted()) {
        throw std::runtime_error("the push server cannot listen on 127.0.0.1:" + std::to_string(port));
    }
    server_->SetFallbackEventHandler([log](const std::string& id, std::uint32_t code, const std::any&) {
        if (!log) return;
        if (code == static_cast<std::uint32_t>(ServerClientEvents::CONNECT)) {
            log("Local push server: " + id + " connected");
        } else if (code == static_cast<std::uint32_t>(ServerClientEvents::DISCONNECT)) {
            log("Local push server: " + id + " disconnected");
        }
    });
    // Keep-alives and the queue-refresh marker: nothing is queued here.
    server_->SetFallbackMessageHandler(
        [](const std::string&, network::link::serialization::StreamReader&, std::uint32_t) {});
    publisher_ = std::make_unique<PushPublisher>(*server_);
    server_->Accept();
}

PushServer::~PushServer() { server_->Stop(); }

std::string PushServer::Uri() const { return "tcp://127.0.0.1:" + std::to_string(Port()); }

bool PushServer::IsConnected(const std::string& account) { return server_->IsReady(account); }

}  // namespace tools::local_service::push

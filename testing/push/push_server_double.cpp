/*
 * Runs a packet server on loopback with a fault relay in front, so clients connect to the relay's
 * port while the server listens on another. The server's callbacks append to the records under
 * mutex_ and then call Changed, which wakes WaitUntil. The getters take the same mutex and return
 * copies, so a test can read them while messages still arrive. Pushes go straight to the server,
 * while cutting and refusing connections act on the relay.
 */
#include "testing/push/push_server_double.h"

#include <stdexcept>

#include "network/rules/push/push_utils.h"
#include "platform/net/address.h"
#include "platform/net/tcp.h"
#include "testing/net/listen_port.h"

namespace test_kit::push {

using network::link::packet::ServerClientEvents;
using network::link::server::BinaryServer;
using platform::net::AddressFamily;
using platform::net::EndPoint;
using platform::net::IpAddress;

namespace {

// The relay's port, kept for the process once the first double picked it.
std::uint16_t& ProcessPort() {
    // Zero means that no port is picked yet. The reference lets the functions below both read and
    // set the one value.
    static std::uint16_t port = 0;
    return port;
}

}  // namespace

std::unique_ptr<test_kit::net::FaultRelay> MakeProcessRelay(const EndPoint& server) {
    auto relay = std::make_unique<test_kit::net::FaultRelay>(server, server, ProcessPort());
    // Stores the port the relay really got, so the next relay in this process asks for the same
    // number.
    ProcessPort() = static_cast<std::uint16_t>(relay->TcpPort());
    return relay;
}

std::string ProcessPushUri() {
    if (ProcessPort() == 0) {
        // Picked now, taken by the first relay.
        // Below the ephemeral range, so that no connection takes it between doubles.
        platform::net::TcpListener probe;
        ProcessPort() = test_kit::net::OpenOnReusablePort(probe);
    }
    return "tcp://127.0.0.1:" + std::to_string(ProcessPort());
}

PushServerDouble::PushServerDouble() {
    const IpAddress loopback = IpAddress::Loopback(AddressFamily::InterNetwork);
    server_ = test_kit::net::MakeStartedServer([&](std::uint16_t port) {
        return std::make_unique<BinaryServer>(port, network::link::server::SocketSelectTimeout::MILLISECONDS, false, 5,
                                              nullptr, network::link::server::BinaryServerSeams{loopback});
    });
    if (!server_->IsStarted())
        throw std::runtime_error("PushServerDouble: the server did not start");
    // Both handlers are installed before Accept, so they are in place when the first client is let
    // in.
    server_->SetFallbackEventHandler([this](const std::string& id, std::uint32_t code, const std::any&) {
        {
            // The inner block frees the mutex before Changed runs, so a woken waiter does not run
            // straight into a held lock.
            std::lock_guard lock(mutex_);
            if (code == static_cast<std::uint32_t>(ServerClientEvents::CONNECT))
                identified_.push_back(id);
            else if (code == static_cast<std::uint32_t>(ServerClientEvents::DISCONNECT))
                ++disconnects_;
        }
        Changed();
    });
    server_->SetFallbackMessageHandler(
        [this](const std::string& id, network::link::serialization::StreamReader& reader, std::uint32_t size) {
            Bytes bytes(size);
            reader.SerializeBytes(bytes);
            {
                std::lock_guard lock(mutex_);
                bodies_.push_back({id, std::move(bytes)});
            }
            Changed();
        });
    server_->Accept();
    // The relay comes last because it needs the port the server is bound to.
    const EndPoint server{loopback, server_->LocalPort()};
    relay_ = MakeProcessRelay(server);
}

PushServerDouble::~PushServerDouble() {
    // The relay forwards to the server, so it goes down before the server stops.
    relay_.reset();
    server_->Stop();
}

void PushServerDouble::Changed() {
    changed_.notify_all();
}

std::string PushServerDouble::Uri() const {
    return "tcp://127.0.0.1:" + std::to_string(relay_->TcpPort());
}

std::vector<std::string> PushServerDouble::Identified() const {
    std::lock_guard lock(mutex_);
    return identified_;
}

std::vector<PushServerDouble::Body> PushServerDouble::Bodies() const {
    std::lock_guard lock(mutex_);
    return bodies_;
}

std::size_t PushServerDouble::Disconnects() const {
    std::lock_guard lock(mutex_);
    return disconnects_;
}

bool PushServerDouble::WaitUntil(const std::function<bool(const PushServerDouble&)>& condition,
                                 std::chrono::milliseconds deadline) const {
    const auto end = std::chrono::steady_clock::now() + deadline;
    std::unique_lock lock(mutex_);
    for (;;) {
        // The condition may call getters that lock mutex_ themselves. std::mutex is not recursive,
        // so the lock has to be released around the call.
        lock.unlock();
        const bool holds = condition(*this);
        lock.lock();
        if (holds)
            return true;
        // At the deadline the condition gets one last look, so a change that came in by then still
        // counts. An earlier wake-up, spurious or not, just goes round the loop again.
        if (changed_.wait_until(lock, end) == std::cv_status::timeout) {
            lock.unlock();
            return condition(*this);
        }
    }
}

network::link::packet::Enums::SendResult PushServerDouble::SendPush(const std::string& userId,
                                                                 const network::core::push::PushRequest& request) {
    return SendRaw(userId, network::rules::PushUtils::EncodePushRequest(request));
}

network::link::packet::Enums::SendResult PushServerDouble::SendRaw(const std::string& userId, const Bytes& bytes) {
    return server_->Send(userId, bytes, network::link::packet::Channel::RELIABLE);
}

void PushServerDouble::Cut() {
    relay_->CutConnections();
}

void PushServerDouble::RefuseConnections() {
    relay_->RefuseConnections();
}

void PushServerDouble::AcceptConnections() {
    relay_->AcceptConnections();
}

}  // namespace test_kit::push

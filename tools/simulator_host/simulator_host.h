#pragma once
// A match simulator on 127.0.0.1: the packet server on a free port (TCP and
// UDP on the same one) with one simulator service per text id that
// identifies, made by a factory when its CONNECT arrives (or registered
// ahead) and kept for the host's life, so a reconnect meets the same
// service. One owner thread runs every service's ProcessIncoming when
// something arrived, the steps posted to it and, every tick period, the
// ticks of the services that have one; so one service sends from one
// thread. Destruction stops the owner thread, then the server.
//
// Lock order: the server's clients lock, then the host's lock; the host
// calls the server without its own lock.

#include <any>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "live_match/services/simulator_service_base.h"
#include "network/link/packet/binary_end_point.h"
#include "network/link/packet/callbacks.h"
#include "network/link/server/binary_server.h"
#include "platform/net/address.h"

namespace tools::simulator_host {

class SimulatorHost {
public:
    using Service = KLDMatchProtocol::SimulatorServiceBase;

    // What the factory makes for an identity.
    struct Product {
        // Not set up yet (the host calls Setup); null refuses the identity.
        std::shared_ptr<Service> service;
        // Runs on the owner thread every tick period for as long as the host
        // lives, connected or not; may be empty.
        std::function<void()> tick;
    };
    // Makes the service of an identity that sends and checks readiness
    // through `send` and `ready` (bound to the identity). Runs on the
    // server's receive thread while the server holds its clients lock, or on
    // the thread that calls Register: it must be quick, must not send or
    // check readiness, and must not wait for a lock that is held while
    // sending.
    using Factory = std::function<Product(const std::string& id, ::network::link::packet::MessageSender send,
                                          ::network::link::packet::ReadyCheck ready)>;
    // Sees a hosted identity's CONNECT and DISCONNECT (the server's event
    // codes) on the thread that fires them, before its service does.
    using EventObserver = std::function<void(const std::string& id, std::uint32_t eventCode)>;

    static constexpr std::chrono::milliseconds kDefaultTickPeriod{100};

    struct Options {
        double udpKeepAliveIntervalSec = 5;
        std::chrono::microseconds tickPeriod = kDefaultTickPeriod;
        // The server's log lines; none by default.
        ::network::link::packet::LogMessage logger;
        EventObserver onEvent;
    };

    // Throws std::runtime_error when the server does not start.
    explicit SimulatorHost(Factory factory);
    SimulatorHost(Factory factory, Options options);
    ~SimulatorHost();
    SimulatorHost(const SimulatorHost&) = delete;
    SimulatorHost& operator=(const SimulatorHost&) = delete;

    // Where a client connects: TCP and UDP on one port of 127.0.0.1.
    std::uint16_t Port() const;
    ::network::link::packet::BinaryEndPoint EndPoint() const;
    platform::net::EndPoint TcpEndPoint() const;
    platform::net::EndPoint UdpEndPoint() const;

    // The id's service, made now when there is none yet; null when the
    // factory refuses the id.
    std::shared_ptr<Service> Register(const std::string& id);
    // The id's service; null when none was made.
    std::shared_ptr<Service> Find(const std::string& id) const;

    // Runs the step on the owner thread, after what arrived meanwhile.
    void Post(std::function<void()> step);
    bool IsOwnerThread() const;

    // Whether the server knows the id's UDP address, so that its unreliable
    // messages go by UDP.
    bool IsUdpAddressKnown(const std::string& id);
    // Ends the id's connection from the server's side; false when no client
    // has the id.
    bool Drop(const std::string& id);

private:
    struct Hosted {
        std::shared_ptr<Service> service;
        std::function<void()> tick;
    };

    void OnUnhostedConnect(const std::string& id);
    void Wake();
    void Loop();

    const Factory factory_;
    const std::chrono::microseconds tickPeriod_;
    const EventObserver onEvent_;
    std::unique_ptr<::network::link::server::BinaryServer> server_;

    // Held while the factory makes a service, so that one id gets one.
    std::mutex making_;
    mutable std::mutex lock_;
    std::condition_variable changed_;  // work for the owner thread
    bool stopping_ = false;
    bool work_ = false;
    std::vector<std::function<void()>> steps_;
    std::map<std::string, Hosted> hosted_;
    std::thread owner_;
};

}  // namespace tools::simulator_host

/*
 * Hosts simulator services behind one loopback server and runs their work on a single owner
 * thread. A CONNECT from an id without a service goes through the fallback handler to Register,
 * which asks the factory, stores the product and installs the id's handlers. Those handlers run on
 * the thread that fires them and then wake the owner thread, whose loop processes input, posted
 * steps and due ticks. The two sides meet in the work flag, the step queue and the map of hosted
 * services, all guarded by one lock.
 */
#include "tools/simulator_host/simulator_host.h"

#include <span>
#include <stdexcept>
#include <utility>

#include "tools/simulator_host/listen_port.h"

namespace tools::simulator_host {

using ::network::link::packet::Channel;
using ::network::link::packet::ServerClientEvents;
using ::network::link::server::BinaryServer;
using ::network::link::server::BinaryServerSeams;
using ::network::link::server::SocketSelectTimeout;

namespace {

platform::net::IpAddress Loopback() {
    return platform::net::IpAddress::Loopback(platform::net::AddressFamily::InterNetwork);
}

constexpr auto kConnect = static_cast<std::uint32_t>(ServerClientEvents::CONNECT);

}  // namespace

SimulatorHost::SimulatorHost(Factory factory) : SimulatorHost(std::move(factory), Options{}) {}

SimulatorHost::SimulatorHost(Factory factory, Options options)
    : factory_(std::move(factory)),
      tickPeriod_(options.tickPeriod),
      onEvent_(std::move(options.onEvent)),
      server_(MakeStartedServer([&](std::uint16_t port) {
          return std::make_unique<BinaryServer>(port, SocketSelectTimeout::MILLISECONDS, true,
                                                options.udpKeepAliveIntervalSec, options.logger,
                                                BinaryServerSeams{Loopback()});
      })) {
    if (!factory_)
        throw std::invalid_argument("The simulator host needs a factory.");
    // The retry helper hands back its last server even when none of its tries started, so the
    // result has to be checked here.
    if (!server_->IsStarted())
        throw std::runtime_error("The simulator host's server did not start.");
    // An id without a service yet: the factory makes one, whose handlers get
    // this CONNECT.
    server_->SetFallbackEventHandler([this](const std::string& id, std::uint32_t eventCode, const std::any&) {
        if (eventCode == kConnect)
            OnUnhostedConnect(id);
    });
    owner_ = std::thread([this] { Loop(); });
    // Accepting comes last, so the fallback handler and the owner thread are in place before
    // clients are let in.
    server_->Accept();
}

SimulatorHost::~SimulatorHost() {
    {
        // The flag changes under the lock so that the owner thread cannot miss it between testing
        // its condition and going to sleep.
        std::lock_guard lock(lock_);
        stopping_ = true;
    }
    changed_.notify_all();
    owner_.join();
    // Stopped here in the body because the handlers use the lock and the map, which are declared
    // after the server and so are destroyed before it.
    server_->Stop();
}

std::uint16_t SimulatorHost::Port() const {
    return server_->LocalPort();
}

::network::link::packet::BinaryEndPoint SimulatorHost::EndPoint() const {
    return {"127.0.0.1", Port()};
}

platform::net::EndPoint SimulatorHost::TcpEndPoint() const {
    return {Loopback(), Port()};
}

platform::net::EndPoint SimulatorHost::UdpEndPoint() const {
    return TcpEndPoint();
}

// On the receive thread, under the server's clients lock. A refused id is
// dropped from the owner thread, where the server is not inside its own
// handling of that connection.
void SimulatorHost::OnUnhostedConnect(const std::string& id) {
    if (Register(id))
        return;
    // The step runs after this call has returned, so it keeps its own copy of the id.
    Post([this, id] {
        // A connection of the id that came meanwhile may have been accepted.
        if (!Find(id))
            server_->RemoveClient(id);
    });
}

std::shared_ptr<SimulatorHost::Service> SimulatorHost::Register(const std::string& id) {
    std::shared_ptr<Service> service;
    {
        // Held across lookup, factory and insertion, so two threads asking for the same new id
        // cannot both make a service. The host's other lock is taken inside this one and is free
        // while the factory runs, so the owner thread can go on.
        std::lock_guard making(making_);
        if (std::shared_ptr<Service> found = Find(id))
            return found;
        BinaryServer* server = server_.get();
        // Both callbacks hold a plain pointer to the server, so a service that a caller keeps
        // beyond the host's life must not use them.
        Product product = factory_(
            id,
            [server, id](std::span<const std::uint8_t> bytes, Channel channel) {
                return server->Send(id, bytes, channel);
            },
            [server, id] { return server->IsReady(id); });
        // A refusal is not remembered: the next request for the same id asks the factory again.
        if (!product.service)
            return nullptr;
        service = std::move(product.service);
        // Set up before it enters the map, so neither Find nor the owner thread meets a service
        // that is not ready.
        service->Setup();
        std::lock_guard lock(lock_);
        hosted_.emplace(id, Hosted{service, std::move(product.tick)});
    }
    // Fires CONNECT at once when the id has identified already.
    server_->SetMessageHandler(
        id,
        [this, messages = service->GetMessageHandlerFunction()](
            ::network::link::serialization::StreamReader& reader, std::uint32_t size) {
            messages(reader, size);
            // Woken after the handler has returned, so the pass that follows finds what it took
            // in.
            Wake();
        },
        [this, id, events = service->GetEventHandlerFunction()](std::uint32_t eventCode,
                                                                const std::any& eventParam) {
            // The observer is optional, and calling an empty std::function would throw.
            if (onEvent_)
                onEvent_(id, eventCode);
            events(eventCode, eventParam);
            Wake();
        });
    // A tick that is new to the owner thread's wait.
    Wake();
    return service;
}

std::shared_ptr<SimulatorHost::Service> SimulatorHost::Find(const std::string& id) const {
    std::lock_guard lock(lock_);
    const auto found = hosted_.find(id);
    return found == hosted_.end() ? nullptr : found->second.service;
}

void SimulatorHost::Post(std::function<void()> step) {
    {
        std::lock_guard lock(lock_);
        steps_.push_back(std::move(step));
    }
    changed_.notify_all();
}

bool SimulatorHost::IsOwnerThread() const {
    return std::this_thread::get_id() == owner_.get_id();
}

bool SimulatorHost::IsUdpAddressKnown(const std::string& id) {
    return server_->IsUdpAddressKnown(id);
}

bool SimulatorHost::Drop(const std::string& id) {
    // The service stays in the map, which is how a reconnect finds it again.
    return server_->RemoveClient(id);
}

void SimulatorHost::Wake() {
    {
        std::lock_guard lock(lock_);
        // A flag and not a count: several arrivals before the next pass are handled by one pass.
        work_ = true;
    }
    changed_.notify_all();
}

// What arrived is processed before the steps posted meanwhile, and both
// before a tick that is due. A tick late by more than a period is not made
// up: the next one is a period after it.
void SimulatorHost::Loop() {
    using Clock = std::chrono::steady_clock;
    Clock::time_point nextTick = Clock::now() + tickPeriod_;
    std::unique_lock lock(lock_);
    for (;;) {
        const auto ready = [&] { return stopping_ || work_ || !steps_.empty(); };
        bool ticking = false;
        // A period of zero or less turns ticks off. Without a service that ticks, the wait below
        // has no deadline; a later Register wakes the loop, which then looks again.
        if (tickPeriod_.count() > 0)
            for (const auto& [id, hosted] : hosted_)
                if (hosted.tick) {
                    ticking = true;
                    break;
                }
        if (ticking)
            changed_.wait_until(lock, nextTick, ready);
        else
            changed_.wait(lock, ready);
        // Steps still queued at this point are discarded without running.
        if (stopping_)
            return;
        work_ = false;
        // Taking the whole queue means that a step posted by a running step waits for the next
        // pass, which starts without sleeping because the queue is no longer empty.
        std::vector<std::function<void()>> steps = std::exchange(steps_, {});
        // The services and ticks are copied so that they can run without the lock. They may then
        // call Post, Find or Register, which take it themselves, and the map may grow meanwhile.
        std::vector<Hosted> hosted;
        hosted.reserve(hosted_.size());
        for (const auto& [id, each] : hosted_) hosted.push_back(each);
        lock.unlock();
        for (const auto& each : hosted) each.service->ProcessIncoming();
        for (const auto& step : steps) step();
        // The clock is read again because the wait may have ended early for work, and processing
        // may have carried the pass beyond the deadline.
        if (ticking && Clock::now() >= nextTick) {
            for (const auto& each : hosted)
                if (each.tick)
                    each.tick();
            nextTick += tickPeriod_;
            // With a period of 100 ms and a tick due at 1000, finishing at 1030 leaves the next at
            // 1100; finishing at 1250 finds 1100 already past and sets 1350.
            if (const auto now = Clock::now(); nextTick <= now)
                nextTick = now + tickPeriod_;
        }
        lock.lock();
    }
}

}  // namespace tools::simulator_host

#include "testing/live_match/simulator_double.h"

#include <algorithm>
#include <future>
#include <span>
#include <stdexcept>
#include <utility>

#include "testing/net/listen_port.h"

namespace test_kit::live_match {

using ::network::link::packet::Channel;
using ::network::link::packet::ServerClientEvents;
using ::network::link::server::BinaryServer;
using ::network::link::server::BinaryServerSeams;
using ::network::link::server::SocketSelectTimeout;
using KLDMatchProtocol::MsgStatus;
using KLDMatchProtocol::MsgStatusCode;

namespace {

platform::net::IpAddress Loopback() {
    return platform::net::IpAddress::Loopback(platform::net::AddressFamily::InterNetwork);
}

}  // namespace

SimulatorDouble::SimulatorDouble() : SimulatorDouble(Options{}) {}

SimulatorDouble::SimulatorDouble(Options options)
    : server_(test_kit::net::MakeStartedServer([&](std::uint16_t port) {
          return std::make_unique<BinaryServer>(port, SocketSelectTimeout::MILLISECONDS, true,
                                                options.udpKeepAliveIntervalSec, options.logger,
                                                BinaryServerSeams{Loopback()});
      })) {
    if (!server_->IsStarted())
        throw std::runtime_error("The simulator double's server did not start.");
    // A client nobody registered: its simulator's handlers get this CONNECT.
    server_->SetFallbackEventHandler(
        [this](const std::string& id, std::uint32_t eventCode, const std::any&) {
            if (eventCode == static_cast<std::uint32_t>(ServerClientEvents::CONNECT))
                Register(id);
        });
    owner_ = std::thread([this] { Loop(); });
    server_->Accept();
}

SimulatorDouble::~SimulatorDouble() {
    {
        std::lock_guard lock(lock_);
        stopping_ = true;
    }
    changed_.notify_all();
    owner_.join();
    server_->Stop();
}

::network::link::packet::BinaryEndPoint SimulatorDouble::EndPoint() const {
    return {"127.0.0.1", server_->LocalPort()};
}

platform::net::EndPoint SimulatorDouble::TcpEndPoint() const {
    return {Loopback(), server_->LocalPort()};
}

platform::net::EndPoint SimulatorDouble::UdpEndPoint() const {
    return TcpEndPoint();
}

void SimulatorDouble::SetOnConnect(
    std::function<void(const std::string& id, ScriptedSimulator&)> onConnect) {
    std::lock_guard lock(lock_);
    onConnect_ = std::move(onConnect);
}

std::shared_ptr<ScriptedSimulator> SimulatorDouble::Register(const std::string& id) {
    std::shared_ptr<ScriptedSimulator> simulator;
    {
        std::lock_guard lock(lock_);
        if (const auto found = simulators_.find(id); found != simulators_.end())
            return found->second;
        BinaryServer* server = server_.get();
        simulator = std::make_shared<ScriptedSimulator>(
            [server, id](std::span<const std::uint8_t> bytes, Channel channel) {
                return server->Send(id, bytes, channel);
            },
            [server, id] { return server->IsReady(id); }, script_);
        simulator->Setup();
        simulator->SetOnConnect([this, id](ScriptedSimulator& self) {
            std::function<void(const std::string&, ScriptedSimulator&)> onConnect;
            {
                std::lock_guard lock(lock_);
                onConnect = onConnect_;
            }
            if (onConnect)
                onConnect(id, self);
        });
        simulators_.emplace(id, simulator);
    }
    // Fires CONNECT at once when the id has identified already.
    server_->SetMessageHandler(
        id,
        [this, messages = simulator->GetMessageHandlerFunction()](
            ::network::link::serialization::StreamReader& reader, std::uint32_t size) {
            messages(reader, size);
            Wake();
        },
        [this, id, events = simulator->GetEventHandlerFunction()](std::uint32_t eventCode,
                                                                  const std::any& eventParam) {
            // The identity is there before anything the simulator sends on it.
            NoteEvent(id, eventCode);
            events(eventCode, eventParam);
            Wake();
        });
    return simulator;
}

void SimulatorDouble::NoteEvent(const std::string& id, std::uint32_t eventCode) {
    if (eventCode != static_cast<std::uint32_t>(ServerClientEvents::CONNECT))
        return;
    {
        std::lock_guard lock(lock_);
        identities_.push_back(id);
    }
    changed_.notify_all();
}

std::shared_ptr<ScriptedSimulator> SimulatorDouble::WaitForClient(const std::string& id) {
    std::unique_lock lock(lock_);
    const bool identified = changed_.wait_for(lock, kBound, [&] {
        return std::find(identities_.begin(), identities_.end(), id) != identities_.end();
    });
    return identified ? simulators_.at(id) : nullptr;
}

bool SimulatorDouble::WaitForConnections(const std::string& id, std::size_t count) {
    std::unique_lock lock(lock_);
    return changed_.wait_for(lock, kBound, [&] {
        return static_cast<std::size_t>(std::count(identities_.begin(), identities_.end(), id)) >= count;
    });
}

std::vector<std::string> SimulatorDouble::Identities() const {
    std::lock_guard lock(lock_);
    return identities_;
}

bool SimulatorDouble::WaitForUdpAddress(const std::string& id) {
    // The server learns it from a datagram and tells nobody: ask it.
    const auto deadline = std::chrono::steady_clock::now() + kBound;
    while (!server_->IsUdpAddressKnown(id)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::shared_ptr<ScriptedSimulator> SimulatorDouble::Find(const std::string& id) const {
    std::lock_guard lock(lock_);
    const auto found = simulators_.find(id);
    return found == simulators_.end() ? nullptr : found->second;
}

MsgStatusCode SimulatorDouble::Run(const std::string& id,
                                   std::function<MsgStatusCode(ScriptedSimulator&)> step) {
    const std::shared_ptr<ScriptedSimulator> simulator = Find(id);
    if (!simulator)
        return MsgStatus::NONE;
    if (std::this_thread::get_id() == owner_.get_id())
        return step(*simulator);
    auto done = std::make_shared<std::promise<MsgStatusCode>>();
    std::future<MsgStatusCode> result = done->get_future();
    Post([simulator, step = std::move(step), done] {
        try {
            done->set_value(step(*simulator));
        } catch (...) {
            done->set_exception(std::current_exception());
        }
    });
    if (result.wait_for(kBound) != std::future_status::ready)
        return MsgStatus::NONE;
    return result.get();
}

MsgStatusCode SimulatorDouble::AnswerWithheld(const std::string& id, const Reply& reply,
                                              std::uint32_t requestId) {
    return Run(id, [reply, requestId](ScriptedSimulator& simulator) {
        return simulator.AnswerWithheld(reply, requestId);
    });
}

MsgStatusCode SimulatorDouble::AnswerCall(const std::string& id, std::uint32_t callId,
                                          const Reply& reply) {
    return Run(id, [callId, reply](ScriptedSimulator& simulator) {
        return simulator.AnswerCall(callId, reply);
    });
}

std::vector<ReceivedCall> SimulatorDouble::Received(const std::string& id) {
    const std::shared_ptr<ScriptedSimulator> simulator = Find(id);
    return simulator ? simulator->Received() : std::vector<ReceivedCall>();
}

bool SimulatorDouble::WaitForReceived(const std::string& id, std::size_t count) {
    const std::shared_ptr<ScriptedSimulator> simulator = WaitForClient(id);
    return simulator && simulator->WaitForReceived(count, kBound);
}

bool SimulatorDouble::Drop(const std::string& id) {
    return server_->RemoveClient(id);
}

void SimulatorDouble::Post(std::function<void()> step) {
    {
        std::lock_guard lock(lock_);
        steps_.push_back(std::move(step));
    }
    changed_.notify_all();
}

void SimulatorDouble::Wake() {
    {
        std::lock_guard lock(lock_);
        work_ = true;
    }
    changed_.notify_all();
}

// What arrived is processed before the steps posted meanwhile.
void SimulatorDouble::Loop() {
    std::unique_lock lock(lock_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || work_ || !steps_.empty(); });
        if (stopping_)
            return;
        work_ = false;
        std::vector<std::function<void()>> steps = std::exchange(steps_, {});
        std::vector<std::shared_ptr<ScriptedSimulator>> simulators;
        for (const auto& [id, simulator] : simulators_) simulators.push_back(simulator);
        lock.unlock();
        for (const auto& simulator : simulators) simulator->ProcessIncoming();
        for (const auto& step : steps) step();
        lock.lock();
    }
}

bool ProcessUntil(KLDMatchProtocol::ServiceBase& service, const std::function<bool()>& done,
                  std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        service.ProcessIncoming();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace test_kit::live_match

#include "testing/live_match/simulator_double.h"

#include <algorithm>
#include <future>
#include <thread>
#include <utility>

namespace test_kit::live_match {

using ::network::link::packet::ServerClientEvents;
using KLDMatchProtocol::MsgStatus;
using KLDMatchProtocol::MsgStatusCode;
using tools::simulator_host::SimulatorHost;

SimulatorDouble::SimulatorDouble() : SimulatorDouble(Options{}) {}

SimulatorDouble::SimulatorDouble(Options options) {
    SimulatorHost::Options hostOptions;
    hostOptions.udpKeepAliveIntervalSec = options.udpKeepAliveIntervalSec;
    hostOptions.logger = std::move(options.logger);
    // The identity is there before anything the simulator sends on it.
    hostOptions.onEvent = [this](const std::string& id, std::uint32_t eventCode) { NoteEvent(id, eventCode); };
    host_ = std::make_unique<SimulatorHost>(
        [this](const std::string& id, ::network::link::packet::MessageSender send,
               ::network::link::packet::ReadyCheck ready) {
            auto simulator = std::make_shared<ScriptedSimulator>(std::move(send), std::move(ready), script_);
            simulator->SetOnConnect([this, id](ScriptedSimulator& self) {
                std::function<void(const std::string&, ScriptedSimulator&)> onConnect;
                {
                    std::lock_guard lock(lock_);
                    onConnect = onConnect_;
                }
                if (onConnect)
                    onConnect(id, self);
            });
            return SimulatorHost::Product{simulator, {}};
        },
        std::move(hostOptions));
}

SimulatorDouble::~SimulatorDouble() = default;

::network::link::packet::BinaryEndPoint SimulatorDouble::EndPoint() const {
    return host_->EndPoint();
}

platform::net::EndPoint SimulatorDouble::TcpEndPoint() const {
    return host_->TcpEndPoint();
}

platform::net::EndPoint SimulatorDouble::UdpEndPoint() const {
    return host_->UdpEndPoint();
}

void SimulatorDouble::SetOnConnect(
    std::function<void(const std::string& id, ScriptedSimulator&)> onConnect) {
    std::lock_guard lock(lock_);
    onConnect_ = std::move(onConnect);
}

// Every product of the double's factory is a ScriptedSimulator.
std::shared_ptr<ScriptedSimulator> SimulatorDouble::Register(const std::string& id) {
    return std::static_pointer_cast<ScriptedSimulator>(host_->Register(id));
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
    lock.unlock();
    return identified ? Find(id) : nullptr;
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
    while (!host_->IsUdpAddressKnown(id)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::shared_ptr<ScriptedSimulator> SimulatorDouble::Find(const std::string& id) const {
    return std::static_pointer_cast<ScriptedSimulator>(host_->Find(id));
}

MsgStatusCode SimulatorDouble::Run(const std::string& id,
                                   std::function<MsgStatusCode(ScriptedSimulator&)> step) {
    const std::shared_ptr<ScriptedSimulator> simulator = Find(id);
    if (!simulator)
        return MsgStatus::NONE;
    if (host_->IsOwnerThread())
        return step(*simulator);
    auto done = std::make_shared<std::promise<MsgStatusCode>>();
    std::future<MsgStatusCode> result = done->get_future();
    host_->Post([simulator, step = std::move(step), done] {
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
    return host_->Drop(id);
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

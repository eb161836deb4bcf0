#pragma once
// A scripted match simulator on 127.0.0.1: the simulator host with a
// ScriptedSimulator per text id that identifies, made when its CONNECT
// arrives or registered ahead. The host's owner thread runs every
// simulator's ProcessIncoming when something arrived, and every script step
// the test posts, so one simulator sends from one thread. A FaultRelay can
// sit in front of it (TcpEndPoint, UdpEndPoint). Every wait is bounded;
// destruction stops the owner thread, then the server.
//
// Lock order: the server's clients lock, then the host's lock or the
// double's lock; the double calls the host without its own lock.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "network/link/packet/binary_end_point.h"
#include "network/link/packet/callbacks.h"
#include "network/link/rpc/msg_status.h"
#include "network/link/rpc/service_base.h"
#include "platform/net/address.h"
#include "testing/live_match/scripted_simulator.h"
#include "tools/simulator_host/simulator_host.h"

namespace test_kit::live_match {

class SimulatorDouble {
public:
    static constexpr std::chrono::seconds kBound{10};

    struct Options {
        double udpKeepAliveIntervalSec = 5;
        // The server's log lines; none by default.
        ::network::link::packet::LogMessage logger;
    };

    SimulatorDouble();
    explicit SimulatorDouble(Options options);
    ~SimulatorDouble();
    SimulatorDouble(const SimulatorDouble&) = delete;
    SimulatorDouble& operator=(const SimulatorDouble&) = delete;

    // Where a client connects; a FaultRelay takes the two end points.
    ::network::link::packet::BinaryEndPoint EndPoint() const;
    platform::net::EndPoint TcpEndPoint() const;
    platform::net::EndPoint UdpEndPoint() const;

    // The replies of every simulator of the double.
    SimulatorScript& Script() { return *script_; }
    // Runs on the owner thread each time a client (re)connects, before
    // anything it sends is handled: to send a catch-up state, say.
    void SetOnConnect(std::function<void(const std::string& id, ScriptedSimulator&)> onConnect);

    // The id's simulator, made now when there is none yet.
    std::shared_ptr<ScriptedSimulator> Register(const std::string& id);
    // The id's simulator once its client has identified; null at the bound.
    std::shared_ptr<ScriptedSimulator> WaitForClient(const std::string& id);
    // True once the id has identified `count` times (a reconnect identifies
    // again); false at the bound.
    bool WaitForConnections(const std::string& id, std::size_t count);
    // The ids that identified, in order; a reconnect adds its id again.
    std::vector<std::string> Identities() const;
    // True once the server knows the id's UDP address, so that position
    // updates go by UDP; false at the bound.
    bool WaitForUdpAddress(const std::string& id);

    // Runs the step on the owner thread and waits for it (on the owner thread
    // itself, at once): its result, or NONE at the bound or without a
    // simulator of the id. What the step throws is thrown here.
    KLDMatchProtocol::MsgStatusCode Run(
        const std::string& id, std::function<KLDMatchProtocol::MsgStatusCode(ScriptedSimulator&)> step);
    // Sends the notification (any of the twelve) through its sender.
    template <class Message>
    KLDMatchProtocol::MsgStatusCode Notify(const std::string& id, std::shared_ptr<Message> message) {
        return Run(id, [message = std::move(message)](ScriptedSimulator& simulator) {
            return simulator.Notify(message);
        });
    }
    // ScriptedSimulator::AnswerWithheld and AnswerCall on the owner thread.
    KLDMatchProtocol::MsgStatusCode AnswerWithheld(const std::string& id, const Reply& reply,
                                                   std::uint32_t requestId = 0);
    KLDMatchProtocol::MsgStatusCode AnswerCall(const std::string& id, std::uint32_t callId,
                                               const Reply& reply);

    // What the id's client sent; the waits are true once `count` requests
    // arrived (false at the bound).
    std::vector<ReceivedCall> Received(const std::string& id);
    bool WaitForReceived(const std::string& id, std::size_t count);

    // Ends the id's connection from the server's side; false when no client
    // has the id.
    bool Drop(const std::string& id);

private:
    std::shared_ptr<ScriptedSimulator> Find(const std::string& id) const;
    void NoteEvent(const std::string& id, std::uint32_t eventCode);

    const std::shared_ptr<SimulatorScript> script_ = std::make_shared<SimulatorScript>();

    mutable std::mutex lock_;
    std::condition_variable changed_;  // a new identity
    std::vector<std::string> identities_;
    std::function<void(const std::string&, ScriptedSimulator&)> onConnect_;
    // Last: it stops before what its callbacks use goes.
    std::unique_ptr<tools::simulator_host::SimulatorHost> host_;
};

// Runs the service's ProcessIncoming on this thread until `done` holds;
// false at the bound. For a client end over real sockets.
bool ProcessUntil(KLDMatchProtocol::ServiceBase& service, const std::function<bool()>& done,
                  std::chrono::milliseconds bound = SimulatorDouble::kBound);

}  // namespace test_kit::live_match

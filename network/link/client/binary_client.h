#pragma once
// The client end of the packet link: one TCP connection (the reliable
// channel) and, when UDP is on, one UDP socket bound to the TCP connection's
// local port (the unreliable channel). It identifies with a text id, learns
// the client id the server assigns, keeps the UDP path open with
// keep-alives, and hands every received body to one message handler and
// every connect and disconnect to one event handler. It knows nothing of
// what the bodies mean.
//
// Threads: Start connects on the caller's thread (StartAsync on the default
// pool); a TCP receive thread, a UDP receive thread and a keep-alive thread
// run per connection; Send may come from any thread. Every thread is
// joined: by the next connect, or by the destructor.
//
// Handlers run one at a time under the handler lock, on the receive threads,
// on the connecting thread (CONNECT) and on the caller of SetMessageHandler
// or ClearMessageHandler (which fire CONNECT or DISCONNECT under the client
// lock too). A handler may call IsConnected, but must not send, change the
// handlers, start or stop the client, nor drop the last reference to it;
// queue the work instead. Lock order: connect lock, client lock, handler
// lock; send lock, then client lock.
//
// Held in a std::shared_ptr (Create): the send and ready functions keep a
// weak reference and give FAIL_NOT_CONNECTED and false once it is gone.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "network/link/packet/binary_end_point.h"
#include "network/link/packet/callbacks.h"
#include "network/link/packet/enums.h"
#include "network/link/packet/log_slot.h"
#include "network/link/packet/packet.h"
#include "network/link/packet/promise.h"
#include "platform/net/address.h"
#include "platform/net/resolver.h"
#include "platform/net/tcp.h"
#include "platform/net/udp.h"

namespace network::link::client {

using packet::BinaryEndPoint;
using packet::Channel;
using packet::Enums;
using packet::LogType;
using packet::ServerClientEvents;

// What tests replace: the name look-up, the connect time-out (a TCP
// connect gives up after it) and the UDP socket's bind to the stream's port.
struct BinaryClientSeams {
    std::shared_ptr<platform::net::Resolver> resolver = platform::net::SystemResolver();
    std::chrono::milliseconds connectTimeout{15000};
    std::function<void(platform::net::UdpSocket&, std::uint16_t port)> bindUdp =
        [](platform::net::UdpSocket& socket, std::uint16_t port) { socket.Bind(port); };
};

class BinaryClient : public std::enable_shared_from_this<BinaryClient> {
public:
    using MessageHandler = packet::MessageHandler;
    using EventHandler = packet::EventHandler;
    using MessageSender = packet::MessageSender;
    using ReadyCheck = packet::ReadyCheck;
    using LogMessage = packet::LogMessage;

    // One resolved combination to try.
    struct AddressEndPoint {
        platform::net::IpAddress addressTcp;
        int portTcp = 0;
        platform::net::IpAddress addressUdp;
        int portUdp = 0;
        bool operator==(const AddressEndPoint&) const = default;
    };

    using Seams = BinaryClientSeams;

    // The combinations to try, in order: every ".." in a host name read as
    // ".", each TCP address with each UDP address of an end point whose two
    // names resolved (look-up order), IPv6 TCP addresses first, then IPv4.
    static std::vector<AddressEndPoint> Candidates(std::vector<BinaryEndPoint> endPoints,
                                                   platform::net::Resolver& resolver);

    static std::shared_ptr<BinaryClient> Create(bool udpEnabled, double udpKeepAliveIntervalSec,
                                                double udpSetupIntervalSec, Seams seams = {});
    // Stops and joins every thread. Never from a handler or a thread of the client.
    ~BinaryClient();
    BinaryClient(const BinaryClient&) = delete;
    BinaryClient& operator=(const BinaryClient&) = delete;

    // Without one nothing is logged.
    void SetLogHandler(LogMessage logger);
    void SetMessageHandler(MessageHandler messageHandler, EventHandler eventHandler);
    void ClearMessageHandler();
    MessageSender GetSendFunction();
    ReadyCheck GetReadyFunction();

    // Supersedes every earlier attempt and connects on this thread; true once
    // connected and identified (the answer arrives later). With `proceed`,
    // nothing happens (false) unless it holds when the attempt is numbered:
    // both take the connect lock, which Stop takes too, so a Stop that comes
    // after what `proceed` read supersedes the attempt. It runs under that
    // lock: a quick check that calls nothing of the client.
    bool Start(const BinaryEndPoint& endPoint, const std::string& id, const std::function<bool()>& proceed = {});
    bool Start(const std::vector<BinaryEndPoint>& endPoints, const std::string& id,
               const std::function<bool()>& proceed = {});
    packet::Future<bool> StartAsync(const BinaryEndPoint& endPoint, const std::string& id);
    packet::Future<bool> StartAsync(std::vector<BinaryEndPoint> endPoints, std::string id);
    // Supersedes every attempt (one in flight gives up at once) and closes
    // the connection without waiting for its threads.
    void Stop();
    // Stop, then joins every thread the client ran. It waits for an attempt
    // that holds the connect lock: never from a frame, a handler or a thread
    // of the client.
    void StopAndJoin();
    bool IsConnected() const;

    // A TYPE_MESSAGE packet of the bytes.
    Enums::SendResult Send(std::span<const std::uint8_t> buffer, Channel channel);
    // The general form; seqNum gets the sequence number used (0 when not connected).
    Enums::SendResult Send(std::span<const std::uint8_t> buffer, std::uint8_t type, Channel channel,
                           std::uint16_t& seqNum);

private:
    struct KeepAlive;

    BinaryClient(bool udpEnabled, double udpKeepAliveIntervalSec, double udpSetupIntervalSec, Seams seams);

    // None when `proceed` says no.
    std::optional<std::uint32_t> NewAttempt(const std::function<bool()>& proceed = {});
    bool Connect(std::vector<BinaryEndPoint> endPoints, const std::string& id, std::uint32_t attempt);
    bool Superseded(std::uint32_t attempt) const;
    bool Identify(const std::string& id);
    void Disconnect(bool waitForThreads);
    void JoinRetired();

    void ReceiveTcp();
    void ReceiveUdp();
    void RunKeepAlive(std::shared_ptr<KeepAlive> state);
    void EndAfterReceiveError();
    void StartKeepAlive();

    void HandleMessage(serialization::StreamReader& reader, std::uint32_t size);
    void FireEvent(ServerClientEvents event);

    const bool udpEnabled_;
    const double udpKeepAliveIntervalSec_;
    const double udpSetupIntervalSec_;
    const Seams seams_;

    // The connect lock: the attempt counter's commit and the commit of a connection.
    std::mutex connectLock_;
    std::atomic<std::uint32_t> connectAttemptBounds_{0};
    // Connections of attempts in flight, so a newer attempt or Stop can end their connect.
    std::mutex inFlightLock_;
    std::vector<std::pair<std::uint32_t, std::shared_ptr<platform::net::TcpConnection>>> inFlight_;

    // The client lock: the current sockets and the UDP end point. A socket is
    // shared with the threads that use it and closed when the last lets go.
    mutable std::recursive_mutex clientLock_;
    platform::net::EndPoint connectionUdp_;
    std::shared_ptr<platform::net::TcpConnection> clientTcp_;
    std::shared_ptr<platform::net::UdpSocket> clientUdp_;
    std::atomic<bool> connected_{false};  // clientTcp_ is set and not shut down

    // The send lock: header staging, the staging buffer, the sequence number and the client id.
    std::mutex sendLock_;
    std::uint16_t clientId_ = 0;
    std::uint16_t sendSeqNum_ = 0;
    std::vector<std::uint8_t> sendBufferBytes_;

    std::atomic<bool> receivedUdp_{false};

    // The threads of the current connection, and those of earlier ones still to join.
    std::mutex threadsLock_;
    std::thread tcpThread_;
    std::thread udpThread_;
    std::shared_ptr<KeepAlive> keepAlive_;
    std::vector<std::thread> retired_;

    std::mutex handlerLock_;
    MessageHandler messageHandler_;
    EventHandler eventHandler_;

    packet::LogSlot log_;
};

// The connection's stream, or null when it is gone or shut down.
std::shared_ptr<platform::net::TcpConnection> GetStreamSafe(
    const std::shared_ptr<platform::net::TcpConnection>& client);

}  // namespace network::link::client

#pragma once
// The server end of the packet link: TCP and UDP on one port, a 16-bit client
// id per connection, the client's text id learnt from its identify packet and
// answered with the client id, its UDP address learnt from the datagrams that
// carry that id, keep-alives, and every message body routed to the handlers
// registered for the text id (or to the fallbacks). One receive thread serves
// every socket through a readiness wait. The test doubles run on it.
//
// Any thread may call Send, IsReady and the handler setters. CONNECT (on
// identification) and DISCONNECT (on removal) fire under the clients lock;
// message handlers run on the receive thread without it. Lock order: the
// clients lock, then the handlers lock. The bound send and ready functions
// hold the server by reference: they must not outlive it. A client's packets
// are numbered and written under one lock of that client, so concurrent
// senders never put its numbers on the stream out of order.

#include <any>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "network/link/packet/callbacks.h"
#include "network/link/packet/enums.h"
#include "network/link/packet/log_slot.h"
#include "network/link/packet/packet_assembler.h"
#include "network/link/serialization/word_bytes.h"
#include "platform/net/address.h"
#include "platform/net/tcp.h"
#include "platform/net/udp.h"

namespace network::link::server {

using packet::Channel;
using packet::Enums;
using packet::LogType;
using packet::ServerClientEvents;

// The unit of the readiness wait: the wait is min(1000, max(1, keep-alive
// interval in ms)) microseconds with MILLISECONDS, and 1000 times that with SECONDS.
enum class SocketSelectTimeout : std::int32_t { MILLISECONDS = 0, SECONDS = 1 };

// What tests choose: the listen address (the IPv6 wildcard in dual mode by default).
struct BinaryServerSeams {
    std::optional<platform::net::IpAddress> listenAddress;
};

class BinaryServer {
public:
    static constexpr std::size_t MAX_REUSE_RECEIVE_BUFFERS = 8;

    using MessageHandler = packet::MessageHandler;
    using EventHandler = packet::EventHandler;
    using FallbackMessageHandler =
        std::function<void(const std::string& id, serialization::StreamReader& reader, std::uint32_t size)>;
    using FallbackEventHandler =
        std::function<void(const std::string& id, std::uint32_t eventCode, const std::any& eventParam)>;
    using MessageSender =
        std::function<Enums::SendResult(const std::string& id, std::span<const std::uint8_t> buffer, Channel channel)>;
    using ReadyCheck = std::function<bool(const std::string& id)>;
    using LogMessage = packet::LogMessage;

    struct Handlers {
        MessageHandler messageHandler;
        EventHandler eventHandler;
    };

    // Opens the sockets (port 0 picks a free one); a failure is logged and
    // leaves the server not started.
    BinaryServer(int port, SocketSelectTimeout socketSelectTimeout, bool udpEnabled, double udpKeepAliveIntervalSec,
                 LogMessage logger, BinaryServerSeams seams = {});
    // Stops.
    ~BinaryServer();
    BinaryServer(const BinaryServer&) = delete;
    BinaryServer& operator=(const BinaryServer&) = delete;

    bool IsStarted() const noexcept { return started_; }
    // The port listened on; 0 when not started.
    std::uint16_t LocalPort() const noexcept { return localPort_; }

    // Starts the receive thread when started; otherwise does nothing.
    void Accept();
    // Closes the sockets, ends the receive thread and removes every client
    // (with its DISCONNECT). Later calls do nothing.
    void Stop();

    bool IsReady(const std::string& id);
    // Whether the identified client's UDP address is known, so that its
    // unreliable messages go by UDP (with UDP enabled).
    bool IsUdpAddressKnown(const std::string& id);
    // Removes the identified client as if its connection had ended (its
    // DISCONNECT fires and the connection is closed); false when no client
    // has the id. For the test doubles.
    bool RemoveClient(const std::string& id);
    Enums::SendResult Send(const std::string& id, std::span<const std::uint8_t> buffer, Channel channel);
    void SetUDPEnabled(bool udpEnabled);

    void SetLogHandler(LogMessage logger);
    void SetFallbackEventHandler(FallbackEventHandler handler);
    void SetFallbackMessageHandler(FallbackMessageHandler handler);
    void SetMessageHandler(const std::string& id, MessageHandler messageHandler, EventHandler eventHandler);
    void ClearMessageHandler(const std::string& id);

    // The next client id handed out, for tests: the counter's wrap is
    // otherwise 65535 connections away.
    void SetClientIdCounterForTesting(std::uint16_t next);

    MessageSender GetSendFunction() const { return sendFunc_; }
    ReadyCheck GetIsReadyFunction() const { return readyFunc_; }

private:
    struct ClientReceiver;
    using Socket = std::shared_ptr<platform::net::TcpConnection>;

    void Loop();
    std::chrono::microseconds SelectWait() const;
    void AcceptClient();
    void ReceiveTcp(const Socket& socket, ClientReceiver& client);
    // Whether the client is still there after the packet.
    bool HandleTcpPacket(const Socket& socket, ClientReceiver& client, const packet::Packet& header,
                         std::span<const std::uint8_t> body);
    void ReceiveDatagram();
    Enums::SendResult SendPacket(const Socket& socket, std::uint8_t type, std::span<const std::uint8_t> buffer,
                                 Channel channel);
    void RemoveClient(const Socket& socket);
    void RemoveAllClients();
    void RecycleRetired();
    void CloseServerSockets();
    void FireEvent(const std::string& id, ServerClientEvents event);
    void HandleMessage(const std::string& id, std::uint8_t type, serialization::StreamReader& reader,
                       std::uint32_t size);

    const SocketSelectTimeout socketSelectTimeout_;
    const std::int64_t udpKeepAliveIntervalMSec_;
    bool started_ = false;
    std::uint16_t localPort_ = 0;
    platform::net::TcpListener serverTcp_;
    platform::net::UdpSocket serverUdp_;
    std::thread receiveThread_;
    std::atomic<bool> stopping_{false};
    std::mutex stopLock_;
    bool stopped_ = false;

    std::mutex handlersLock_;
    std::map<std::string, Handlers> handlers_;
    FallbackEventHandler fallbackEventHandler_;
    FallbackMessageHandler fallbackMessageHandler_;
    MessageSender sendFunc_;
    ReadyCheck readyFunc_;

    packet::LogSlot log_;

    // The clients lock: the five collections, the pool, the counter,
    // udpEnabled and each record's addresses. Re-entrant:
    // CONNECT and DISCONNECT fire under it and their handlers may send.
    std::recursive_mutex clientsLock_;
    std::uint16_t clientIdCounter_;
    std::vector<Socket> clientList_;
    std::map<platform::net::TcpConnection*, std::unique_ptr<ClientReceiver>> clients_;
    std::map<std::string, Socket> clientTeams_;
    std::map<std::uint16_t, Socket> clientIds_;
    std::vector<std::unique_ptr<ClientReceiver>> receiverPool_;
    // Records of clients removed since the loop's last turn: the loop thread
    // may still be reading one, so only it resets them for the pool.
    std::vector<std::unique_ptr<ClientReceiver>> retired_;
    bool udpEnabled_;

    std::mutex sendBufferLock_;
    std::vector<std::uint8_t> sendBufferBytes_;
};

}  // namespace network::link::server

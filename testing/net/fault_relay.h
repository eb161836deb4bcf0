#pragma once
// A relay between packet clients and a server on 127.0.0.1 that injects
// network faults. Clients connect to its TCP port and send datagrams to its
// UDP port; it opens one TCP connection and one UDP socket to the server per
// client, and hands back what the server sends. Datagrams reach a client
// from the relay's UDP end point, the one the client was given.
//
// A test can drop the next n datagrams of a direction, hold datagrams or TCP
// bytes and release them later (in order or, for datagrams, newest first),
// cut every TCP connection on both sides, refuse new connections or accept
// them again, and count what passed. Its own thread relays; every method may
// be called from the test's thread while it runs.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/address.h"
#include "platform/net/tcp.h"
#include "platform/net/udp.h"

namespace test_kit::net {

enum class Direction { ToServer = 0, ToClient = 1 };

class FaultRelay {
public:
    // The server's TCP and UDP end points; the relay listens for TCP on
    // `listenPort` (0 picks a free one).
    FaultRelay(platform::net::EndPoint serverTcp, platform::net::EndPoint serverUdp, std::uint16_t listenPort = 0);
    ~FaultRelay();
    FaultRelay(const FaultRelay&) = delete;
    FaultRelay& operator=(const FaultRelay&) = delete;

    std::string Host() const { return "127.0.0.1"; }
    int TcpPort() const { return tcpPort_; }
    int UdpPort() const { return udpPort_; }

    void DropDatagrams(Direction direction, int count);
    // Datagrams of the direction wait until released.
    void HoldDatagrams(Direction direction);
    // Sends the held ones, oldest first or newest first, and forwards again.
    void ReleaseDatagrams(Direction direction, bool newestFirst = false);
    void HoldTcp(Direction direction);
    void ReleaseTcp(Direction direction);
    // Ends every relayed TCP connection on both sides.
    void CutConnections();
    // While refusing, a connect to the relay fails.
    void RefuseConnections();
    void AcceptConnections();

    struct Counts {
        int connections = 0;  // accepted and relayed
        int datagramsPassed[2] = {0, 0};
        int datagramsDropped[2] = {0, 0};
        int datagramsHeld[2] = {0, 0};  // waiting now
        std::size_t tcpBytesPassed[2] = {0, 0};
        std::size_t tcpBytesHeld[2] = {0, 0};  // waiting now
    };
    Counts Count() const;
    // True once `predicate` holds over the counts; false at the deadline.
    bool WaitUntil(const std::function<bool(const Counts&)>& predicate,
                   std::chrono::milliseconds deadline = std::chrono::seconds(10));

private:
    struct Pair;
    struct Held {
        std::vector<std::uint8_t> bytes;
        std::shared_ptr<Pair> pair;
    };

    void Run();
    void Wake();
    void OpenListener();
    void ForwardDatagram(Direction direction, std::vector<std::uint8_t> bytes, const std::shared_ptr<Pair>& pair);
    void ForwardTcp(Direction direction, std::vector<std::uint8_t> bytes, const std::shared_ptr<Pair>& pair);
    void SendDatagramNow(Direction direction, const std::vector<std::uint8_t>& bytes, Pair& pair);
    void AcceptPending();
    std::shared_ptr<Pair> FindPair(const platform::net::EndPoint& clientEndPoint);
    void EndPair(const std::shared_ptr<Pair>& pair);

    const platform::net::EndPoint serverTcp_;
    const platform::net::EndPoint serverUdp_;
    int tcpPort_ = 0;
    int udpPort_ = 0;
    platform::net::UdpSocket clientUdp_;  // what clients talk to
    platform::net::UdpSocket wake_;       // a datagram to it wakes the relay's wait
    std::mutex listenerLock_;
    std::unique_ptr<platform::net::TcpListener> listener_;
    bool refusing_ = false;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    Counts counts_;
    std::vector<std::shared_ptr<Pair>> pairs_;
    int drop_[2] = {0, 0};
    bool holdDatagrams_[2] = {false, false};
    bool holdTcp_[2] = {false, false};
    std::vector<Held> heldDatagrams_[2];
    std::vector<Held> heldTcp_[2];
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace test_kit::net

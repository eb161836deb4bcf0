#include "testing/net/fault_relay.h"

#include <algorithm>
#include <stdexcept>

#include "platform/net/readiness.h"
#include "testing/net/listen_port.h"

namespace test_kit::net {

using platform::net::AddressFamily;
using platform::net::EndPoint;
using platform::net::IpAddress;
using platform::net::Readiness;
using platform::net::SocketError;
using platform::net::TcpConnection;
using platform::net::UdpSocket;

namespace {

const IpAddress kLoopback = IpAddress::Loopback(AddressFamily::InterNetwork);
constexpr int Index(Direction direction) {
    return static_cast<int>(direction);
}

}  // namespace

struct FaultRelay::Pair {
    std::shared_ptr<TcpConnection> client;
    std::shared_ptr<TcpConnection> server;
    UdpSocket serverUdp;       // to the server, from a port of its own
    EndPoint clientEndPoint;   // the client's TCP end, which is also its UDP end
};

FaultRelay::FaultRelay(EndPoint serverTcp, EndPoint serverUdp, std::uint16_t listenPort)
    : serverTcp_(std::move(serverTcp)), serverUdp_(std::move(serverUdp)) {
    clientUdp_.Open(AddressFamily::InterNetwork);
    udpPort_ = BindOnReusablePort(clientUdp_);
    wake_.Open(AddressFamily::InterNetwork);
    BindOnReusablePort(wake_);
    listener_ = std::make_unique<platform::net::TcpListener>();
    // A port of our own choosing when none is given: a refused relay opens
    // it again later, and a kernel-picked one may be taken by then.
    if (listenPort == 0) {
        tcpPort_ = OpenOnReusablePort(*listener_);
    } else {
        listener_->Open(EndPoint{kLoopback, listenPort});
        tcpPort_ = listener_->LocalEndPoint().port;
    }
    thread_ = std::thread([this] { Run(); });
}

FaultRelay::~FaultRelay() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    Wake();
    thread_.join();
}

void FaultRelay::Wake() {
    const std::uint8_t byte = 0;
    wake_.SendTo(std::span(&byte, 1), wake_.LocalEndPoint());
}

void FaultRelay::Run() {
    std::vector<std::uint8_t> buffer(65536);
    for (;;) {
        std::vector<std::shared_ptr<Pair>> pairs;
        bool listening = false;
        {
            std::lock_guard lock(mutex_);
            if (stopping_)
                return;
            pairs = pairs_;
            // Refusing closes the listener, so a connect is refused; accepting opens it again.
            if (refusing_ && listener_) {
                listener_.reset();
                changed_.notify_all();
            } else if (!refusing_ && !listener_) {
                listener_ = std::make_unique<platform::net::TcpListener>();
                listener_->Open(EndPoint{kLoopback, static_cast<std::uint16_t>(tcpPort_)});
                changed_.notify_all();
            }
            listening = listener_ != nullptr;
        }
        std::vector<Readiness> ready;
        ready.push_back({wake_.NativeHandle()});
        ready.push_back({clientUdp_.NativeHandle()});
        ready.push_back({listening ? listener_->NativeHandle() : -1});
        for (const auto& pair : pairs) {
            ready.push_back({pair->client->NativeHandle()});
            ready.push_back({pair->server->NativeHandle()});
            ready.push_back({pair->serverUdp.NativeHandle()});
        }
        platform::net::WaitForReadiness(ready, std::chrono::seconds(10));
        EndPoint sender;
        if (ready[0].readable)
            wake_.ReceiveFrom(buffer, sender);
        if (ready[2].readable)
            AcceptPending();
        if (ready[1].readable) {
            const std::size_t size = clientUdp_.ReceiveFrom(buffer, sender);
            auto pair = FindPair(sender);
            if (!pair && listening) {
                // A client sends its first datagram right after connecting,
                // maybe before its connection was taken.
                AcceptPending();
                pair = FindPair(sender);
            }
            if (pair)
                ForwardDatagram(Direction::ToServer, std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(size)), pair);
        }
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const auto& pair = pairs[i];
            const Readiness* entries = &ready[3 + 3 * i];
            try {
                if (entries[0].readable || entries[0].failed) {
                    const std::size_t size = pair->client->ReadSome(buffer);
                    if (size == 0)
                        throw SocketError::EndOfStream();
                    ForwardTcp(Direction::ToServer, std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(size)), pair);
                }
                if (entries[1].readable || entries[1].failed) {
                    const std::size_t size = pair->server->ReadSome(buffer);
                    if (size == 0)
                        throw SocketError::EndOfStream();
                    ForwardTcp(Direction::ToClient, std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(size)), pair);
                }
                if (entries[2].readable) {
                    const std::size_t size = pair->serverUdp.ReceiveFrom(buffer, sender);
                    ForwardDatagram(Direction::ToClient, std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(size)), pair);
                }
            } catch (const SocketError&) {
                EndPair(pair);
            }
        }
    }
}

std::shared_ptr<FaultRelay::Pair> FaultRelay::FindPair(const EndPoint& clientEndPoint) {
    std::lock_guard lock(mutex_);
    for (const auto& pair : pairs_)
        if (pair->clientEndPoint == clientEndPoint)
            return pair;
    return nullptr;
}

void FaultRelay::AcceptPending() {
    while (auto accepted = listener_->TryAccept()) {
        auto pair = std::make_shared<Pair>();
        pair->client = std::make_shared<TcpConnection>(std::move(*accepted));
        pair->clientEndPoint = pair->client->RemoteEndPoint();
        pair->server = std::make_shared<TcpConnection>();
        try {
            pair->server->Connect(serverTcp_, std::chrono::seconds(10));
            pair->serverUdp.Open(AddressFamily::InterNetwork);
            pair->serverUdp.Bind(EndPoint{kLoopback, 0});
        } catch (const SocketError&) {
            pair->client->Shutdown();  // the server is not there
            continue;
        }
        std::lock_guard lock(mutex_);
        pairs_.push_back(std::move(pair));
        ++counts_.connections;
        changed_.notify_all();
    }
}

void FaultRelay::EndPair(const std::shared_ptr<Pair>& pair) {
    pair->client->Shutdown();
    pair->server->Shutdown();
    std::lock_guard lock(mutex_);
    std::erase(pairs_, pair);
    changed_.notify_all();
}

void FaultRelay::SendDatagramNow(Direction direction, const std::vector<std::uint8_t>& bytes, Pair& pair) {
    try {
        if (direction == Direction::ToServer)
            pair.serverUdp.SendTo(bytes, serverUdp_);
        else
            clientUdp_.SendTo(bytes, pair.clientEndPoint);
    } catch (const SocketError&) {
        // lost, as a datagram may be
    }
    ++counts_.datagramsPassed[Index(direction)];
}

void FaultRelay::ForwardDatagram(Direction direction, std::vector<std::uint8_t> bytes,
                                 const std::shared_ptr<Pair>& pair) {
    const int d = Index(direction);
    std::lock_guard lock(mutex_);
    if (drop_[d] > 0) {
        --drop_[d];
        ++counts_.datagramsDropped[d];
    } else if (holdDatagrams_[d]) {
        heldDatagrams_[d].push_back({std::move(bytes), pair});
        counts_.datagramsHeld[d] = static_cast<int>(heldDatagrams_[d].size());
    } else {
        SendDatagramNow(direction, bytes, *pair);
    }
    changed_.notify_all();
}

void FaultRelay::ForwardTcp(Direction direction, std::vector<std::uint8_t> bytes, const std::shared_ptr<Pair>& pair) {
    const int d = Index(direction);
    // Under the lock, so released bytes never cross newer ones.
    std::lock_guard lock(mutex_);
    if (holdTcp_[d]) {
        counts_.tcpBytesHeld[d] += bytes.size();
        heldTcp_[d].push_back({std::move(bytes), pair});
    } else {
        (direction == Direction::ToServer ? pair->server : pair->client)->WriteAll(bytes);
        counts_.tcpBytesPassed[d] += bytes.size();
    }
    changed_.notify_all();
}

void FaultRelay::DropDatagrams(Direction direction, int count) {
    std::lock_guard lock(mutex_);
    drop_[Index(direction)] += count;
}

void FaultRelay::HoldDatagrams(Direction direction) {
    std::lock_guard lock(mutex_);
    holdDatagrams_[Index(direction)] = true;
}

void FaultRelay::ReleaseDatagrams(Direction direction, bool newestFirst) {
    const int d = Index(direction);
    std::lock_guard lock(mutex_);
    holdDatagrams_[d] = false;
    auto held = std::move(heldDatagrams_[d]);
    heldDatagrams_[d].clear();
    if (newestFirst)
        std::reverse(held.begin(), held.end());
    for (const auto& datagram : held)
        SendDatagramNow(direction, datagram.bytes, *datagram.pair);
    counts_.datagramsHeld[d] = 0;
    changed_.notify_all();
}

void FaultRelay::HoldTcp(Direction direction) {
    std::lock_guard lock(mutex_);
    holdTcp_[Index(direction)] = true;
}

void FaultRelay::ReleaseTcp(Direction direction) {
    const int d = Index(direction);
    std::lock_guard lock(mutex_);
    holdTcp_[d] = false;
    for (const auto& chunk : heldTcp_[d]) {
        try {
            (direction == Direction::ToServer ? chunk.pair->server : chunk.pair->client)->WriteAll(chunk.bytes);
        } catch (const SocketError&) {
            // that connection has ended
        }
        counts_.tcpBytesPassed[d] += chunk.bytes.size();
    }
    heldTcp_[d].clear();
    counts_.tcpBytesHeld[d] = 0;
    changed_.notify_all();
}

void FaultRelay::CutConnections() {
    std::lock_guard lock(mutex_);
    for (const auto& pair : pairs_) {
        pair->client->Shutdown();
        pair->server->Shutdown();
    }
}

void FaultRelay::RefuseConnections() {
    std::unique_lock lock(mutex_);
    refusing_ = true;
    lock.unlock();
    Wake();
    lock.lock();
    changed_.wait(lock, [&] { return listener_ == nullptr; });
}

void FaultRelay::AcceptConnections() {
    std::unique_lock lock(mutex_);
    refusing_ = false;
    lock.unlock();
    Wake();
    lock.lock();
    changed_.wait(lock, [&] { return listener_ != nullptr; });
}

FaultRelay::Counts FaultRelay::Count() const {
    std::lock_guard lock(mutex_);
    return counts_;
}

bool FaultRelay::WaitUntil(const std::function<bool(const Counts&)>& predicate, std::chrono::milliseconds deadline) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, deadline, [&] { return predicate(counts_); });
}

}  // namespace test_kit::net

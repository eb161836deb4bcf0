#include "network/link/client/binary_client.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "network/link/packet/packet_assembler.h"
#include "network/link/packet/receive_rules.h"
#include "network/link/serialization/word_bytes.h"
#include "platform/async/run.h"
#include "platform/errors/errors.h"
#include "platform/text/format.h"

namespace network::link::client {

using packet::Constants;
using packet::Packet;
using packet::PacketAssembler;
using platform::net::AddressFamily;
using platform::net::EndPoint;
using platform::net::SocketError;
using platform::net::SocketErrorKind;
using platform::net::TcpConnection;
using platform::net::UdpSocket;

namespace {

constexpr std::size_t kReceiveBufferBytes = 4097 * 4;

// seconds × 1000, truncated; an infinite or negative interval waits 0 ms,
// and one too long for the clock waits a day at a time.
std::chrono::milliseconds IntervalMilliseconds(double seconds) {
    constexpr double kLongest = 86'400'000.0;
    if (!std::isfinite(seconds) || seconds <= 0)
        return std::chrono::milliseconds(0);
    return std::chrono::milliseconds(static_cast<std::int64_t>(std::min(seconds * 1000.0, kLongest)));
}

// prefix + type name + middle + message, and for the lines that end in a
// stack trace a line break (C++ exceptions carry none, so nothing follows it).
std::string ExceptionText(std::string_view prefix, std::string_view middle, std::exception_ptr error,
                          bool stackTrace = true) {
    const auto info = platform::errors::Describe(error);
    return std::string(prefix) + info.type_name + std::string(middle) + info.message + (stackTrace ? "\n" : "");
}

std::uint16_t Port(int port) {
    if (port < 0 || port > 65535)
        throw platform::errors::MakeArgumentOutOfRangeError("port", "The port is not a valid port number.");
    return static_cast<std::uint16_t>(port);
}

bool PortTaken(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const platform::net::SocketError& e) {
        return e.Code() == std::errc::address_in_use;
    } catch (...) {
        return false;
    }
}

void ReplaceDoubleDots(std::string& host) {
    for (auto at = host.find(".."); at != std::string::npos; at = host.find("..", at))
        host.replace(at, 2, ".");
}

}  // namespace

struct BinaryClient::KeepAlive {
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    std::thread thread;

    void Stop() {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        wake.notify_all();
    }
};

std::shared_ptr<TcpConnection> GetStreamSafe(const std::shared_ptr<TcpConnection>& client) {
    if (!client || !client->IsOpen() || client->IsShutDown())
        return nullptr;
    return client;
}

std::shared_ptr<BinaryClient> BinaryClient::Create(bool udpEnabled, double udpKeepAliveIntervalSec,
                                                   double udpSetupIntervalSec, Seams seams) {
    return std::shared_ptr<BinaryClient>(
        new BinaryClient(udpEnabled, udpKeepAliveIntervalSec, udpSetupIntervalSec, std::move(seams)));
}

BinaryClient::BinaryClient(bool udpEnabled, double udpKeepAliveIntervalSec, double udpSetupIntervalSec,
                           Seams seams)
    : udpEnabled_(udpEnabled),
      udpKeepAliveIntervalSec_(udpKeepAliveIntervalSec),
      udpSetupIntervalSec_(udpSetupIntervalSec),
      seams_(std::move(seams)),
      sendBufferBytes_(Constants::SEND_BUFFER_BYTE_SIZE) {}

BinaryClient::~BinaryClient() {
    Stop();
    JoinRetired();
}

void BinaryClient::SetLogHandler(LogMessage logger) {
    log_.Set(std::move(logger));
}

void BinaryClient::SetMessageHandler(MessageHandler messageHandler, EventHandler eventHandler) {
    {
        std::lock_guard lock(handlerLock_);
        messageHandler_ = std::move(messageHandler);
        eventHandler_ = std::move(eventHandler);
    }
    std::lock_guard lock(clientLock_);
    if (connected_.load())
        FireEvent(ServerClientEvents::CONNECT);
}

void BinaryClient::ClearMessageHandler() {
    {
        std::lock_guard lock(clientLock_);
        if (connected_.load())
            FireEvent(ServerClientEvents::DISCONNECT);
    }
    std::lock_guard lock(handlerLock_);
    messageHandler_ = nullptr;
    eventHandler_ = nullptr;
}

BinaryClient::MessageSender BinaryClient::GetSendFunction() {
    return [weak = weak_from_this()](std::span<const std::uint8_t> buffer, Channel channel) {
        if (const auto self = weak.lock())
            return self->Send(buffer, channel);
        return Enums::SendResult::FAIL_NOT_CONNECTED;
    };
}

BinaryClient::ReadyCheck BinaryClient::GetReadyFunction() {
    return [weak = weak_from_this()] {
        const auto self = weak.lock();
        return self && self->IsConnected();
    };
}

bool BinaryClient::Start(const BinaryEndPoint& endPoint, const std::string& id,
                         const std::function<bool()>& proceed) {
    return Start(std::vector<BinaryEndPoint>{endPoint}, id, proceed);
}

bool BinaryClient::Start(const std::vector<BinaryEndPoint>& endPoints, const std::string& id,
                         const std::function<bool()>& proceed) {
    const auto attempt = NewAttempt(proceed);
    return attempt && Connect(endPoints, id, *attempt);
}

packet::Future<bool> BinaryClient::StartAsync(const BinaryEndPoint& endPoint, const std::string& id) {
    return StartAsync(std::vector<BinaryEndPoint>{endPoint}, id);
}

packet::Future<bool> BinaryClient::StartAsync(std::vector<BinaryEndPoint> endPoints, std::string id) {
    const std::uint32_t attempt = *NewAttempt();
    packet::Promise<bool> promise;
    // The outcome travels through the promise, not the task.
    static_cast<void>(platform::async::Run([self = shared_from_this(), promise, endPoints = std::move(endPoints),
                          id = std::move(id), attempt]() mutable {
        bool connected = false;
        {
            // Let go of the client before the result is out, so that the
            // caller who waited for it holds the last reference.
            const auto client = std::move(self);
            try {
                connected = client->Connect(std::move(endPoints), id, attempt);
            } catch (...) {
                // An error ends the attempt as a failure.
            }
        }
        promise.SetValue(connected);
    }));
    return promise.GetFuture();
}

void BinaryClient::Stop() {
    log_.Log(LogType::INFORMATION, "Stopping client from external call");
    std::uint32_t attempt = 0;
    {
        std::lock_guard lock(connectLock_);
        attempt = ++connectAttemptBounds_;
        Disconnect(false);
    }
    {
        std::lock_guard lock(inFlightLock_);
        for (auto& [number, connection] : inFlight_)
            if (number < attempt)
                connection->Shutdown();
    }
}

void BinaryClient::StopAndJoin() {
    Stop();
    JoinRetired();
}

bool BinaryClient::IsConnected() const {
    return connected_.load();
}

std::optional<std::uint32_t> BinaryClient::NewAttempt(const std::function<bool()>& proceed) {
    std::uint32_t attempt = 0;
    {
        std::lock_guard lock(connectLock_);
        if (proceed && !proceed())
            return std::nullopt;
        attempt = ++connectAttemptBounds_;
    }
    // An older attempt's connect in flight ends at once.
    std::lock_guard lock(inFlightLock_);
    for (auto& [number, connection] : inFlight_)
        if (number < attempt)
            connection->Shutdown();
    return attempt;
}

bool BinaryClient::Superseded(std::uint32_t attempt) const {
    return connectAttemptBounds_.load() > attempt;
}

std::vector<BinaryClient::AddressEndPoint> BinaryClient::Candidates(std::vector<BinaryEndPoint> endPoints,
                                                                   platform::net::Resolver& resolver) {
    std::vector<AddressEndPoint> entries;
    for (auto& endPoint : endPoints) {
        ReplaceDoubleDots(endPoint.hostnameTcp);
        ReplaceDoubleDots(endPoint.hostnameUdp);
        const auto tcp = resolver.Resolve(endPoint.hostnameTcp);
        const auto udp = resolver.Resolve(endPoint.hostnameUdp);
        for (const auto& addressTcp : tcp)
            for (const auto& addressUdp : udp)
                entries.push_back({addressTcp, endPoint.portTcp, addressUdp, endPoint.portUdp});
    }
    // One family after the other, each in list order.
    std::stable_partition(entries.begin(), entries.end(), [](const AddressEndPoint& entry) {
        return entry.addressTcp.Family() == AddressFamily::InterNetworkV6;
    });
    return entries;
}

bool BinaryClient::Connect(std::vector<BinaryEndPoint> endPoints, const std::string& id, std::uint32_t attempt) {
    log_.Log(LogType::DEBUG, "Starting client..");
    const auto entries = Candidates(std::move(endPoints), *seams_.resolver);
    if (entries.empty()) {
        log_.Log(LogType::ERROR,
            "Client failed to connected: Hostname was not a valid ip address and did not represent an existing "
            "domain name");
        return false;
    }

    std::shared_ptr<TcpConnection> tcp;
    std::shared_ptr<UdpSocket> udp;
    EndPoint udpEndPoint;
    bool won = false;
    // The UDP socket takes the stream's local port. When another socket on
    // this machine holds that port already, a new stream gets another port.
    constexpr int kPortTries = 3;
    int tries = 0;
    for (std::size_t next = 0; next < entries.size();) {
        const auto& entry = entries[next];
        bool portTaken = false;
        auto connection = std::make_shared<TcpConnection>();
        {
            std::lock_guard lock(inFlightLock_);
            if (Superseded(attempt))
                return false;
            inFlight_.emplace_back(attempt, connection);
        }
        try {
            connection->Connect(EndPoint{entry.addressTcp, Port(entry.portTcp)}, seams_.connectTimeout);
            connection->SetNoDelay(true);
            if (udpEnabled_) {
                udpEndPoint = EndPoint{entry.addressUdp, Port(entry.portUdp)};
                const EndPoint local = connection->LocalEndPoint();
                auto socket = std::make_shared<UdpSocket>();
                socket->Open(local.address.Family());
                seams_.bindUdp(*socket, local.port);
                udp = std::move(socket);
            }
            tcp = connection;
            won = true;
        } catch (...) {
            portTaken = udpEnabled_ && tries + 1 < kPortTries && PortTaken(std::current_exception());
            if (!Superseded(attempt) && !portTaken)
                log_.Log(LogType::ERROR,
                    ExceptionText("Client failed to connected: ", ", ", std::current_exception(), false));
            connection->Shutdown();  // a UDP set-up failure leaves a connected stream
        }
        {
            std::lock_guard lock(inFlightLock_);
            std::erase_if(inFlight_, [&](const auto& item) { return item.second == connection; });
        }
        if (Superseded(attempt)) {
            if (tcp)
                tcp->Shutdown();
            return false;
        }
        if (won)
            break;
        tries = portTaken ? tries + 1 : 0;
        if (!portTaken)
            ++next;
    }
    if (!won) {
        log_.Log(LogType::ERROR, "Client failed to connect");
        return false;
    }

    std::lock_guard lock(connectLock_);
    if (Superseded(attempt)) {
        tcp->Shutdown();
        if (udp)
            udp->Shutdown();
        return false;
    }
    Disconnect(true);
    {
        std::lock_guard clientLock(clientLock_);
        connectionUdp_ = udpEndPoint;
        clientTcp_ = tcp;
        clientUdp_ = udp;
        connected_.store(true);
    }
    {
        std::lock_guard sendLock(sendLock_);
        sendSeqNum_ = 1;
    }
    log_.Log(LogType::INFORMATION, "Client connected!");
    log_.Log(LogType::DEBUG, "Sending identification packet..");
    if (!Identify(id)) {
        Disconnect(true);
        log_.Log(LogType::ERROR, "Failed to send identification packet");
        return false;
    }
    log_.Log(LogType::INFORMATION, "Identification packet sent!");
    // Before the receive threads exist: a server that drops the connection at
    // once must be seen to disconnect after the connect, not before it.
    FireEvent(ServerClientEvents::CONNECT);
    {
        std::lock_guard threadsLock(threadsLock_);
        tcpThread_ = std::thread([this] { ReceiveTcp(); });
        if (udpEnabled_)
            udpThread_ = std::thread([this] { ReceiveUdp(); });
    }
    return true;
}

bool BinaryClient::Identify(const std::string& id) {
    const std::vector<std::uint8_t> body = packet::CreateIdentifyBody(id);
    std::uint16_t seqNum = 0;
    const auto identify = Send(body, Packet::TYPE_IDENTIFY, Channel::RELIABLE, seqNum);
    const auto keepAliveBody = packet::CreateKeepAliveBuffer();
    const auto keepAlive = Send(keepAliveBody, Packet::TYPE_KEEP_ALIVE, Channel::UNRELIABLE, seqNum);
    return (identify != Enums::SendResult::SUCCESS ? identify : keepAlive) == Enums::SendResult::SUCCESS;
}

Enums::SendResult BinaryClient::Send(std::span<const std::uint8_t> buffer, Channel channel) {
    std::uint16_t seqNum = 0;
    return Send(buffer, Packet::TYPE_MESSAGE, channel, seqNum);
}

Enums::SendResult BinaryClient::Send(std::span<const std::uint8_t> buffer, std::uint8_t type, Channel channel,
                                     std::uint16_t& seqNum) {
    std::shared_ptr<TcpConnection> tcp;
    std::shared_ptr<UdpSocket> udp;
    EndPoint udpEndPoint;
    {
        std::lock_guard lock(clientLock_);
        if (!clientTcp_ || !connected_.load()) {
            log_.Log(LogType::INFORMATION, "Failed to send: not connected");
            seqNum = 0;
            return Enums::SendResult::FAIL_NOT_CONNECTED;
        }
        udpEndPoint = connectionUdp_;
        tcp = clientTcp_;
        udp = clientUdp_;
    }
    if (!udpEnabled_)
        channel = Channel::RELIABLE;

    // The socket is written under the send lock alone, with the sockets taken
    // above: a write that blocks never holds up Stop, whose shutdown ends it.
    std::lock_guard lock(sendLock_);
    Packet header;
    header.type = type;
    header.clientId = clientId_;
    header.length = static_cast<std::uint32_t>(std::min<std::size_t>(buffer.size() + 9, UINT32_MAX));
    header.seq_no = sendSeqNum_++;
    seqNum = header.seq_no;
    if (channel == Channel::NONE) {
        log_.Log(LogType::ERROR, "Cannot send messages on the 'NONE' channel");
        return Enums::SendResult::FAIL_ERROR;
    }
    if (channel == Channel::UNRELIABLE && buffer.size() > Constants::GetUdpMaxFragmentSize())
        log_.Log(LogType::DEBUG,
                  "Warning, sending UDP datagram of {0} bytes, datagram may experience fragmentation. Consider "
                  "sending datagrams with a maximum payload of at most {1} bytes",
                  buffer.size(), Constants::GetUdpMaxFragmentSize());
    try {
        const std::size_t packetSize = buffer.size() + Packet::GetHeaderSize();
        if (packetSize > sendBufferBytes_.size())
            throw platform::errors::ArgumentError(platform::text::Format(
                "A packet of {0} bytes does not fit the send buffer of {1} bytes.", packetSize,
                sendBufferBytes_.size()));
        const auto headerBytes = packet::EncodeHeader(header);
        std::copy(headerBytes.begin(), headerBytes.end(), sendBufferBytes_.begin());
        if (!buffer.empty())
            std::memcpy(sendBufferBytes_.data() + Packet::GetHeaderSize(), buffer.data(), buffer.size());
        const std::span<const std::uint8_t> bytes(sendBufferBytes_.data(), packetSize);
        if (channel == Channel::RELIABLE) {
            const auto stream = GetStreamSafe(tcp);
            if (!stream)
                return Enums::SendResult::FAIL_NOT_CONNECTED;
            stream->WriteAll(bytes);
        } else {
            udp->SendTo(bytes, udpEndPoint);
        }
        log_.Log(LogType::DEBUG, "Sent {0} message of {1} bytes, sequence number {2}",
                  channel == Channel::RELIABLE ? "TCP" : "UDP", header.length, header.seq_no);
        return Enums::SendResult::SUCCESS;
    } catch (const std::exception& e) {
        log_.Log(LogType::INFORMATION, std::string("Failed to send: ") + e.what());
        return Enums::SendResult::FAIL_ERROR;
    }
}

void BinaryClient::Disconnect(bool waitForThreads) {
    std::shared_ptr<KeepAlive> keepAlive;
    {
        std::lock_guard lock(clientLock_);
        const bool wasConnected = connected_.exchange(false);
        if (clientTcp_ && wasConnected) {
            log_.Log(LogType::DEBUG, "Stopping client..");
            // A shutdown wakes the receive threads, which see the mark and
            // end as a manual stop; each socket closes when its last user lets go.
            clientTcp_->Shutdown();
            if (clientUdp_)
                clientUdp_->Shutdown();
            log_.Log(LogType::INFORMATION, "Stopped client!");
        }
        connectionUdp_ = EndPoint{};
        clientTcp_.reset();
        clientUdp_.reset();
    }
    {
        std::lock_guard lock(threadsLock_);
        if (tcpThread_.joinable())
            retired_.push_back(std::move(tcpThread_));
        if (udpThread_.joinable())
            retired_.push_back(std::move(udpThread_));
        keepAlive = std::move(keepAlive_);
        if (keepAlive && keepAlive->thread.joinable())
            retired_.push_back(std::move(keepAlive->thread));
    }
    if (keepAlive)
        keepAlive->Stop();
    if (waitForThreads)
        JoinRetired();
}

void BinaryClient::JoinRetired() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(threadsLock_);
        threads.swap(retired_);
    }
    for (auto& thread : threads) {
        if (thread.get_id() == std::this_thread::get_id())
            thread.detach();  // a misuse (see the header); joining itself would throw
        else
            thread.join();
    }
}

void BinaryClient::EndAfterReceiveError() {
    FireEvent(ServerClientEvents::DISCONNECT);
    log_.Log(LogType::INFORMATION, "Disconnecting client due to receive error");
    Disconnect(false);
}

void BinaryClient::ReceiveTcp() {
    std::shared_ptr<TcpConnection> tcp;
    {
        std::lock_guard lock(clientLock_);
        if (!clientTcp_ || !connected_.load()) {
            FireEvent(ServerClientEvents::DISCONNECT);
            return;
        }
        tcp = clientTcp_;
    }
    std::vector<std::uint8_t> readBuffer(kReceiveBufferBytes);
    PacketAssembler assembler;
    serialization::ReceiveBuffer body(kReceiveBufferBytes);
    std::uint16_t last = 0;
    try {
        for (;;) {
            const std::size_t count = tcp->ReadSome(readBuffer);
            if (count == 0) {
                log_.Log(LogType::INFORMATION, "Failed to receive: NetworkStream.Read returned 0");
                EndAfterReceiveError();
                return;
            }
            assembler.Feed(std::span<const std::uint8_t>(readBuffer.data(), count));
            for (auto unit = assembler.Next(); unit.verdict != PacketAssembler::Verdict::NeedMore;
                 unit = assembler.Next()) {
                // A header is logged as soon as it is in, before its body is read.
                if (unit.verdict != PacketAssembler::Verdict::Complete)
                    log_.Log(LogType::DEBUG, "Receiving TCP message of {0} bytes, sequence number {1}..",
                              unit.header.length, unit.header.seq_no);
                if (unit.verdict == PacketAssembler::Verdict::Header)
                    continue;
                if (unit.verdict == PacketAssembler::Verdict::LengthTooShort) {
                    EndAfterReceiveError();
                    return;
                }
                if (unit.verdict == PacketAssembler::Verdict::LengthTooLarge) {
                    log_.Log(LogType::INFORMATION, "Failed to receive: packet of {0} bytes is larger than {1} bytes",
                              unit.header.length, Constants::SEND_BUFFER_BYTE_SIZE);
                    EndAfterReceiveError();
                    return;
                }
                if (unit.verdict == PacketAssembler::Verdict::Complete &&
                    packet::IsSequenceAccepted(last, unit.header.seq_no)) {
                    last = unit.header.seq_no;
                    const auto size = static_cast<std::uint32_t>(unit.body.size());
                    log_.Log(LogType::DEBUG, "Received TCP message body of {0} bytes", size);
                    switch (unit.header.type) {
                    case Packet::TYPE_IDENTIFY_RE: {
                        auto reader = body.Load(unit.body);
                        std::uint16_t clientId = 0;
                        if (packet::ReadIdentifyAnswerBody(reader, clientId)) {
                            {
                                std::lock_guard lock(sendLock_);
                                clientId_ = clientId;
                            }
                            if (udpEnabled_)
                                StartKeepAlive();
                        }
                        break;
                    }
                    case Packet::TYPE_KEEP_ALIVE:
                        log_.Log(LogType::DEBUG, "Received TCP 'keep alive' message");
                        break;
                    case Packet::TYPE_MESSAGE: {
                        auto reader = body.Load(unit.body);
                        HandleMessage(reader, size);
                        break;
                    }
                    default:
                        break;
                    }
                }
                if (!IsConnected()) {
                    FireEvent(ServerClientEvents::DISCONNECT);
                    return;
                }
            }
        }
    } catch (const SocketError& e) {
        if (e.Kind() == SocketErrorKind::StoppedLocally) {
            log_.Log(LogType::DEBUG, "TCP socket closed due to a manual stop");
            FireEvent(ServerClientEvents::DISCONNECT);
            return;
        }
        log_.Log(LogType::INFORMATION, ExceptionText("Failed to receive: Encountered an ", " exception, ERROR: ",
                                                std::current_exception()));
        EndAfterReceiveError();
    } catch (...) {
        log_.Log(LogType::INFORMATION, ExceptionText("Failed to receive: Encountered an ", " exception, ERROR: ",
                                                std::current_exception()));
        EndAfterReceiveError();
    }
}

void BinaryClient::ReceiveUdp() {
    receivedUdp_.store(false);
    std::shared_ptr<UdpSocket> udp;
    EndPoint expected;
    bool connected = false;
    {
        std::lock_guard lock(clientLock_);
        udp = clientUdp_;
        expected = connectionUdp_;
        connected = clientTcp_ && connected_.load();
    }
    if (udp && log_.IsSet()) {
        std::string local;
        try {
            local = udp->LocalEndPoint().ToString();
        } catch (const std::exception&) {
            // a socket shut down already
        }
        log_.Log(LogType::DEBUG, "Listening for UDP packages on {0}", local);
    }
    if (!connected || !udp) {
        FireEvent(ServerClientEvents::DISCONNECT);
        return;
    }
    std::vector<std::uint8_t> datagram(Constants::UDP_RECV_BUFFER_BYTE_SIZE);
    serialization::ReceiveBuffer body(kReceiveBufferBytes);
    std::uint16_t last = 0;
    try {
        for (;;) {
            EndPoint sender;
            const std::size_t size = udp->ReceiveFrom(datagram, sender);
            const auto sizeVerdict = packet::CheckDatagramSize(size);
            if (sizeVerdict == packet::DatagramVerdict::TooShort || sender != expected)
                continue;
            if (sizeVerdict == packet::DatagramVerdict::TooLarge) {
                log_.Log(LogType::DEBUG, "Received UDP datagram of {0} bytes, only datagrams smaller than {1} are allowed",
                          size, Constants::UDP_RECV_BUFFER_BYTE_SIZE);
                continue;
            }
            const Packet header = packet::DecodeHeader(std::span<const std::uint8_t>(datagram.data(), size));
            log_.Log(LogType::DEBUG, "Receiving UDP message of {0} bytes, sequence number {1}..", header.length,
                      header.seq_no);
            const auto lengthVerdict = packet::CheckDatagramLength(header, size);
            if (lengthVerdict == packet::DatagramVerdict::LengthBeyondDatagram) {
                log_.Log(LogType::ERROR, "UDP message of {0} bytes only received {1} bytes", header.length, size);
                continue;
            }
            if (lengthVerdict != packet::DatagramVerdict::Accepted || !packet::IsSequenceAccepted(last, header.seq_no))
                continue;
            receivedUdp_.store(true);
            const std::uint32_t bodySize = header.length - Packet::GetHeaderSize();
            if (bodySize > 0) {
                log_.Log(LogType::DEBUG, "Received UDP message body of {0} bytes", bodySize);
                if (header.type == Packet::TYPE_KEEP_ALIVE) {
                    log_.Log(LogType::DEBUG, "Received UDP 'keep alive' message");
                } else if (header.type == Packet::TYPE_MESSAGE) {
                    auto reader =
                        body.Load(std::span<const std::uint8_t>(datagram.data() + Packet::GetHeaderSize(), bodySize));
                    HandleMessage(reader, bodySize);
                }
            }
            if (!IsConnected()) {
                FireEvent(ServerClientEvents::DISCONNECT);
                return;
            }
            last = header.seq_no;
        }
    } catch (const SocketError& e) {
        if (e.Kind() == SocketErrorKind::StoppedLocally) {
            log_.Log(LogType::DEBUG, "UDP socket closed due to a manual stop");
            FireEvent(ServerClientEvents::DISCONNECT);
            return;
        }
        log_.Log(LogType::INFORMATION, ExceptionText("Failed to receive: Encountered an ", " exception, ERROR: ",
                                                std::current_exception()));
        EndAfterReceiveError();
    } catch (...) {
        log_.Log(LogType::INFORMATION, ExceptionText("Failed to receive: Encountered an ", " exception, ERROR: ",
                                                std::current_exception()));
        EndAfterReceiveError();
    }
}

void BinaryClient::StartKeepAlive() {
    std::lock_guard lock(threadsLock_);
    // Only the current connection's receive thread starts one, once.
    if (keepAlive_ || tcpThread_.get_id() != std::this_thread::get_id())
        return;
    auto state = std::make_shared<KeepAlive>();
    state->thread = std::thread([this, state] { RunKeepAlive(state); });
    keepAlive_ = std::move(state);
}

void BinaryClient::RunKeepAlive(std::shared_ptr<KeepAlive> state) {
    const auto body = packet::CreateKeepAliveBuffer();
    while (IsConnected()) {
        const auto interval =
            IntervalMilliseconds(receivedUdp_.load() ? udpKeepAliveIntervalSec_ : udpSetupIntervalSec_);
        {
            std::unique_lock lock(state->mutex);
            if (state->wake.wait_for(lock, interval, [&] { return state->stop; }))
                return;
        }
        std::uint16_t seqNum = 0;
        Send(body, Packet::TYPE_KEEP_ALIVE, Channel::UNRELIABLE, seqNum);
    }
}

void BinaryClient::HandleMessage(serialization::StreamReader& reader, std::uint32_t size) {
    std::lock_guard lock(handlerLock_);
    if (!messageHandler_)
        return;
    try {
        messageHandler_(reader, size);
    } catch (...) {
        log_.Log(LogType::ERROR, ExceptionText("Encountered an ", " exception while processing network messages, ERROR: ",
                                          std::current_exception()));
    }
}

void BinaryClient::FireEvent(ServerClientEvents event) {
    std::lock_guard lock(handlerLock_);
    if (!eventHandler_)
        return;
    try {
        eventHandler_(static_cast<std::uint32_t>(event), std::any());
    } catch (...) {
        log_.Log(LogType::ERROR, ExceptionText("Encountered an ", " exception while processing network events: ",
                                          std::current_exception()));
    }
}

}  // namespace network::link::client

/*
 * Serves many clients over a TCP listener and a UDP socket bound to the same port, with one
 * receive thread that accepts, reads and sends periodic keep-alives. A client connects over TCP,
 * gets a numeric id, and counts as ready once its identify packet has given it a name; messages
 * then go to the handler registered under that name or to a fallback. The maps of clients, names
 * and ids are changed together under clientsLock_, which is taken again by nested calls and so has
 * to be recursive. Locks nest in the order stopLock_, clientsLock_, handlersLock_, and a sender
 * takes its client's sequence lock before sendBufferLock_. The constructor opens the sockets,
 * Accept starts the thread, and Stop ends both for good.
 */
#include "network/link/server/binary_server.h"

#include <algorithm>
#include <cstring>

#include "network/link/packet/packet.h"
#include "network/link/packet/receive_rules.h"
#include "platform/errors/errors.h"
#include "platform/net/readiness.h"
#include "platform/text/format.h"
#include "platform/time/clock.h"

namespace network::link::server {

using packet::Constants;
using packet::Packet;
using packet::PacketAssembler;
using platform::net::AddressFamily;
using platform::net::EndPoint;
using platform::net::IpAddress;
using platform::net::SocketError;

namespace {

// This is 16388 bytes, the most one read takes from a client. A read may hold several packets or
// just part of one; the client's assembler carries the rest over to the next read.
constexpr std::size_t kReadBytes = 4097 * 4;

std::string AddressText(const std::optional<EndPoint>& endPoint) {
    return endPoint ? endPoint->ToString() : std::string();
}

}  // namespace

// A client's send sequence: its packets are numbered and written under one
// lock, so that two senders never put them on the stream out of order (the
// receiver would drop the lower one).
struct SendSequence {
    std::mutex lock;
    // Being 16 bits wide, the counter goes from 65535 to 0. TCP and UDP packets to a client draw
    // on this same counter, while the receiving side keeps a separate number for each transport.
    std::uint16_t sendSeqNum = 1;
};

// The state of one connection. The name and UDP address are read and written under clientsLock_
// because senders and callers on other threads need them; the assembler, the TCP receive number
// and the body buffer are used by the receive thread without that lock.
struct BinaryServer::ClientReceiver {
    std::uint16_t clientId = 0;
    Socket clientTcp;
    std::optional<EndPoint> clientAddr;  // learnt from its datagrams
    std::string id;                      // empty until identified
    std::shared_ptr<SendSequence> send = std::make_shared<SendSequence>();
    std::uint16_t receiveSeqNumTcp = 0;
    std::uint16_t receiveSeqNumUdp = 0;
    PacketAssembler assembler;
    serialization::ReceiveBuffer bodyBufferTcp;

    // Keeps the body buffer for reuse.
    void Reset() {
        clientId = 0;
        clientTcp.reset();
        clientAddr.reset();
        id.clear();
        // A new object, not a counter set back to 1: a sender that fetched the old one before the
        // client was removed may still hold it, and must not take numbers from the connection that
        // reuses this record.
        send = std::make_shared<SendSequence>();
        receiveSeqNumTcp = 0;
        receiveSeqNumUdp = 0;
        assembler.Reset();
    }
    void Init(std::uint16_t newClientId, Socket socket) {
        Reset();
        clientId = newClientId;
        clientTcp = std::move(socket);
    }
};

// Opens both sockets but starts no thread. A failure is logged, not thrown: started_ then stays
// unset, localPort_ is 0, and a later Accept does nothing.
BinaryServer::BinaryServer(int port, SocketSelectTimeout socketSelectTimeout, bool udpEnabled,
                           double udpKeepAliveIntervalSec, LogMessage logger, BinaryServerSeams seams)
    : socketSelectTimeout_(socketSelectTimeout),
      udpKeepAliveIntervalMSec_(static_cast<std::int64_t>(
          std::clamp(udpKeepAliveIntervalSec * 1000.0, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)))),
      clientIdCounter_(0),
      udpEnabled_(udpEnabled),
      sendBufferBytes_(Constants::SEND_BUFFER_BYTE_SIZE) {
    SetLogHandler(std::move(logger));
    // Both functions capture this, so whoever holds a copy must not call it after the server is
    // destroyed.
    sendFunc_ = [this](const std::string& id, std::span<const std::uint8_t> buffer, Channel channel) {
        return Send(id, buffer, channel);
    };
    readyFunc_ = [this](const std::string& id) { return IsReady(id); };
    try {
        if (port < 0 || port > 65535)
            throw platform::errors::MakeArgumentOutOfRangeError("port", "The port is not a valid port number.");
        const IpAddress address = seams.listenAddress.value_or(IpAddress::Any(AddressFamily::InterNetworkV6));
        const bool dualMode = address.Family() == AddressFamily::InterNetworkV6;
        serverTcp_.Open(EndPoint{address, static_cast<std::uint16_t>(port)}, dualMode);
        const EndPoint local = serverTcp_.LocalEndPoint();
        serverUdp_.Open(address.Family(), dualMode);
        // UDP binds to the endpoint TCP really got, not the one asked for. With port 0 the system
        // picks the TCP port, and binding UDP to 0 as well would give it a different one.
        serverUdp_.Bind(local);
        localPort_ = local.port;
        log_.Log(LogType::DEBUG, "Server started on port: {0}", local.port);
        started_ = true;
    } catch (const std::exception& e) {
        // C++ exceptions carry no stack trace.
        log_.Log(LogType::ERROR,
            std::string("Encountered an exception when creating BinaryServer: Message: ") + e.what() + ", StackTrace: ");
        serverTcp_.Close();
        serverUdp_.Close();
        localPort_ = 0;
    }
}

BinaryServer::~BinaryServer() {
    Stop();
}

// Starts the receive thread at most once. A loop that ended on an error leaves the thread
// joinable, so another call does not restart it, nor does a call after Stop.
void BinaryServer::Accept() {
    std::lock_guard lock(stopLock_);
    if (!started_ || stopped_ || receiveThread_.joinable())
        return;
    receiveThread_ = std::thread([this] { Loop(); });
}

// Later calls return at once. The join waits for the receive thread, so this has to be called from
// another thread, not from a handler running on that one.
void BinaryServer::Stop() {
    std::lock_guard lock(stopLock_);
    if (stopped_)
        return;
    stopped_ = true;
    // Set before the shutdowns, so that a loop woken by them finds the flag already raised and
    // leaves without treating the sockets as failed.
    stopping_.store(true);
    // A shutdown wakes the readiness wait; the loop then sees the flag.
    serverTcp_.Shutdown();
    serverUdp_.Shutdown();
    if (receiveThread_.joinable())
        receiveThread_.join();
    RemoveAllClients();
    // Records may be reset here only because the join is over: no receive thread is left that
    // could still be reading one.
    RecycleRetired();
    CloseServerSockets();
}

// Caps the wait at one second, or at the keep-alive interval if shorter, so a sweep is not held up
// by a long idle wait. The same number is taken as microseconds or milliseconds: an interval of
// 200 waits 200 microseconds under MILLISECONDS and 200 milliseconds otherwise. An interval of
// zero or less counts as 1, which keeps the wait above zero.
std::chrono::microseconds BinaryServer::SelectWait() const {
    const std::int64_t base = std::min<std::int64_t>(1000, std::max<std::int64_t>(1, udpKeepAliveIntervalMSec_));
    return std::chrono::microseconds(socketSelectTimeout_ == SocketSelectTimeout::MILLISECONDS ? base : base * 1000);
}

void BinaryServer::CloseServerSockets() {
    serverTcp_.Shutdown();
    serverUdp_.Shutdown();
    serverTcp_.Close();
    // Senders on other threads write to the UDP socket under the staging lock.
    std::lock_guard lock(sendBufferLock_);
    serverUdp_.Close();
}

// Each turn copies the client list, waits for readiness, then handles failures, keep-alives, a new
// connection, a datagram and client reads, in that order. A client accepted in this turn is not in
// the copy and is first read in the next one.
void BinaryServer::Loop() {
    using platform::net::Readiness;
    // Keep-alives are timed on the monotonic clock, so a wall-clock jump
    // neither stops them nor sends a burst.
    auto lastSweep = platform::time::CurrentClock().Monotonic();
    std::vector<Readiness> readiness;
    std::vector<Socket> sockets;
    while (!stopping_.load()) {
        sockets.clear();
        {
            std::lock_guard lock(clientsLock_);
            // The start of a turn is the one point in the loop where no pointer to a record is
            // held, so retired records can be reset here.
            RecycleRetired();
            // The copied shared pointers keep the sockets alive through the turn even if another
            // thread removes their clients, so the addresses used as keys in clients_ cannot be
            // taken by a new socket meanwhile.
            sockets = clientList_;
        }
        // Slot 0 is the listener, slot 1 the UDP socket, and slot 2 + i belongs to sockets[i]. The
        // later loops rely on this offset, so sockets must not change before the turn ends.
        readiness.assign(2 + sockets.size(), Readiness{});
        readiness[0].handle = serverTcp_.NativeHandle();
        readiness[1].handle = serverUdp_.NativeHandle();
        for (std::size_t i = 0; i < sockets.size(); ++i)
            readiness[2 + i].handle = sockets[i]->NativeHandle();
        bool any = false;
        try {
            any = platform::net::WaitForReadiness(readiness, SelectWait());
        } catch (const std::exception& e) {
            CloseServerSockets();
            RemoveAllClients();
            log_.Log(LogType::ERROR, std::string("Failed to select sockets: ") + e.what());
            return;
        }
        if (stopping_.load())
            return;
        const auto now = platform::time::CurrentClock().Monotonic();
        bool udpEnabled = false;
        {
            std::lock_guard lock(clientsLock_);
            udpEnabled = udpEnabled_;
        }
        // The comparison is strict: with an interval of 1000, a check at exactly 1000 ms sends
        // nothing and the next turn decides again. Turning UDP off stops the sweep altogether.
        const bool keepAliveDue =
            udpEnabled && (now - lastSweep).TotalMilliseconds() > static_cast<double>(udpKeepAliveIntervalMSec_);
        if (!keepAliveDue && !any)
            continue;

        if (readiness[0].failed || readiness[1].failed) {
            // A failed server socket ends the whole service, not just accepting: all clients are
            // dropped and the thread returns.
            CloseServerSockets();
            RemoveAllClients();
            log_.Log(LogType::ERROR, "Server socket error, closing listening thread..");
            return;
        }
        for (std::size_t i = 0; i < sockets.size(); ++i) {
            if (readiness[2 + i].failed) {
                log_.Log(LogType::INFORMATION, "Client socket error");
                RemoveClient(sockets[i]);
                // The socket stays in this turn's copy, so its slot is cleared to keep the read
                // loop below from picking it up.
                readiness[2 + i].readable = false;
            }
        }
        if (keepAliveDue) {
            const auto body = packet::CreateKeepAliveBuffer();
            // Clients that have not identified are included. One whose UDP address is still
            // unknown gets its keep-alive over TCP, through the fallback in SendPacket.
            for (const auto& socket : sockets)
                SendPacket(socket, Packet::TYPE_KEEP_ALIVE, body, Channel::UNRELIABLE);
            lastSweep = now;
        }
        if (readiness[0].readable)
            AcceptClient();
        if (readiness[1].readable)
            ReceiveDatagram();
        for (std::size_t i = 0; i < sockets.size(); ++i) {
            if (!readiness[2 + i].readable)
                continue;
            ClientReceiver* client = nullptr;
            {
                std::lock_guard lock(clientsLock_);
                const auto found = clients_.find(sockets[i].get());
                if (found != clients_.end())
                    client = found->second.get();
            }
            // A record removed meanwhile by another thread is retired, not reset,
            // until this thread's next turn, so it stays whole while it is read.
            if (client)
                ReceiveTcp(sockets[i], *client);
        }
    }
}

void BinaryServer::AcceptClient() {
    std::optional<platform::net::TcpConnection> accepted;
    try {
        accepted = serverTcp_.TryAccept();
    } catch (const SocketError& e) {
        log_.Log(LogType::ERROR, "Failed to accept connection: Message: {0}, Error code: {1}", std::string(e.what()),
                  e.Code().value());
        return;
    }
    if (!accepted)
        return;  // gone before it was taken
    auto socket = std::make_shared<platform::net::TcpConnection>(std::move(*accepted));
    try {
        socket->SetNoDelay(true);
    } catch (const SocketError&) {
        // a connection reset already: its first read removes it
    }
    log_.Log(LogType::DEBUG, "Client connected!");
    std::lock_guard lock(clientsLock_);
    // Ids wrap at 65536 and skip 0; after a wrap, one still in use is skipped too.
    std::uint16_t id = 0;
    // Tries each of the 65535 usable ids at most once. With the counter at 65535 the client gets
    // 65535 and the cast stores 0; the next client then gets 1 and the counter becomes 2.
    for (std::uint32_t tries = 0;; ++tries) {
        if (tries == 65535) {
            socket->Shutdown();  // every id is taken
            return;
        }
        id = clientIdCounter_ == 0 ? 1 : clientIdCounter_;
        clientIdCounter_ = static_cast<std::uint16_t>(id + 1);
        if (!clientIds_.contains(id))
            break;
    }
    std::unique_ptr<ClientReceiver> record;
    // A pooled record brings its already grown body buffer along. Init resets pooled and new
    // records alike, so both start from the same state.
    if (!receiverPool_.empty()) {
        record = std::move(receiverPool_.back());
        receiverPool_.pop_back();
    } else {
        record = std::make_unique<ClientReceiver>();
    }
    clientList_.push_back(socket);
    record->Init(id, socket);
    // The key is the socket's raw address, which stays valid because the record holds a shared
    // pointer to that same socket.
    clients_[socket.get()] = std::move(record);
    clientIds_[id] = socket;
}

// Does one read and then handles each packet it completes. An empty read means the stream has
// ended and removes the client. After any removal the method must return at once, since the record
// no longer belongs to a connected client.
void BinaryServer::ReceiveTcp(const Socket& socket, ClientReceiver& client) {
    thread_local std::vector<std::uint8_t> readBuffer(kReadBytes);
    std::size_t count = 0;
    try {
        count = socket->ReadSome(readBuffer);
    } catch (const SocketError&) {
        count = 0;  // a reset ends the client like the end of its stream
    }
    if (count == 0) {
        RemoveClient(socket);
        return;
    }
    client.assembler.Feed(std::span<const std::uint8_t>(readBuffer.data(), count));
    for (auto unit = client.assembler.Next(); unit.verdict != PacketAssembler::Verdict::NeedMore;
         unit = client.assembler.Next()) {
        const Packet& header = unit.header;
        // A header is logged as soon as it is in, before its body is read.
        if (unit.verdict != PacketAssembler::Verdict::Complete)
            log_.Log(LogType::DEBUG, "TCP Received Type: {0}, Length: {1}, Sequence number: {2}", header.type,
                      header.length, header.seq_no);
        if (unit.verdict == PacketAssembler::Verdict::LengthTooLarge) {
            log_.Log(LogType::INFORMATION, "TCP packet of {0} bytes is larger than {1} bytes, removing client",
                      header.length, Constants::SEND_BUFFER_BYTE_SIZE);
            RemoveClient(socket);
            return;
        }
        if (unit.verdict != PacketAssembler::Verdict::Complete)
            continue;  // a body still to come, or 9 bytes or fewer: finished and ignored
        if (!HandleTcpPacket(socket, client, header, unit.body))
            return;
    }
}

// Returns false when the client is gone, which tells ReceiveTcp to drop the packets still waiting
// in the assembler. Packets that are merely ignored, such as one out of sequence, a second
// identify or a message before identification, return true.
bool BinaryServer::HandleTcpPacket(const Socket& socket, ClientReceiver& client, const Packet& header,
                                   std::span<const std::uint8_t> body) {
    if (!packet::IsSequenceAccepted(client.receiveSeqNumTcp, header.seq_no))
        return true;
    client.receiveSeqNumTcp = header.seq_no;
    auto reader = client.bodyBufferTcp.Load(body);
    std::string id;
    {
        std::lock_guard lock(clientsLock_);
        id = client.id;
    }
    switch (header.type) {
    case Packet::TYPE_IDENTIFY: {
        if (!id.empty())
            return true;  // identified already
        std::string newId;
        // A text that does not fit the body counts as none.
        if (!packet::ReadIdentifyBody(reader, newId) || newId.empty()) {
            RemoveClient(socket);
            return false;
        }
        log_.Log(LogType::INFORMATION, "Team '" + newId + "' identified");
        std::uint16_t clientId = 0;
        {
            std::lock_guard lock(clientsLock_);
            if (!clients_.contains(socket.get()))
                return false;  // removed by another thread meanwhile: no team entry for it
            client.id = newId;
            clientId = client.clientId;
            // A second connection using the same name takes over the entry, so Send reaches the
            // newer one. The older stays connected until it is removed in its own right.
            clientTeams_[newId] = socket;
            // Fired after the name is entered, so a handler that calls IsReady or Send already
            // finds the client. Holding clientsLock_ keeps a removal on another thread from firing
            // DISCONNECT before this CONNECT is done.
            FireEvent(newId, ServerClientEvents::CONNECT);
        }
        const auto answer = packet::CreateIdentifyAnswerBody(clientId);
        SendPacket(socket, Packet::TYPE_IDENTIFY_RE, answer, Channel::RELIABLE);
        const auto keepAlive = packet::CreateKeepAliveBuffer();
        SendPacket(socket, Packet::TYPE_KEEP_ALIVE, keepAlive, Channel::UNRELIABLE);
        return true;
    }
    case Packet::TYPE_KEEP_ALIVE:
        log_.Log(LogType::DEBUG, "TCP Received 'keep alive' message, Sequence number: {0}", header.seq_no);
        return true;
    case Packet::TYPE_MESSAGE:
        if (!id.empty())
            HandleMessage(id, header.type, reader, static_cast<std::uint32_t>(body.size()));
        return true;
    default:
        return true;
    }
}

// Takes one datagram, matches it to a client by the id in its header and the IP address of that
// client's TCP connection, and passes on its message. Datagrams are still received while UDP is
// disabled, as that setting affects sending.
void BinaryServer::ReceiveDatagram() {
    thread_local std::vector<std::uint8_t> datagram(Constants::UDP_RECV_BUFFER_BYTE_SIZE);
    thread_local serialization::ReceiveBuffer bodyBuffer(Constants::UDP_RECV_BUFFER_BYTE_SIZE);
    EndPoint sender;
    std::size_t size = 0;
    try {
        size = serverUdp_.ReceiveFrom(datagram, sender);
    } catch (const SocketError&) {
        return;  // the loop sees a failed socket in its next wait
    }
    const auto sizeVerdict = packet::CheckDatagramSize(size);
    if (sizeVerdict == packet::DatagramVerdict::TooShort)
        return;
    if (sizeVerdict == packet::DatagramVerdict::TooLarge) {
        log_.Log(LogType::DEBUG, "Received UDP datagram of {0} bytes, only datagrams smaller than {1} are allowed",
                  size, Constants::UDP_RECV_BUFFER_BYTE_SIZE);
        return;
    }
    const Packet header = packet::DecodeHeader(std::span<const std::uint8_t>(datagram.data(), size));
    log_.Log(LogType::DEBUG, "Receiving UDP message of {0} bytes, sequence number {1}..", header.length,
              header.seq_no);
    const auto lengthVerdict = packet::CheckDatagramLength(header, size);
    if (lengthVerdict == packet::DatagramVerdict::LengthBeyondDatagram) {
        log_.Log(LogType::ERROR, "UDP message of {0} bytes only received {1} bytes", header.length, size);
        return;
    }
    if (lengthVerdict != packet::DatagramVerdict::Accepted)
        return;
    std::string id;
    {
        std::lock_guard lock(clientsLock_);
        const auto socket = clientIds_.find(header.clientId);
        if (socket == clientIds_.end()) {
            log_.Log(LogType::DEBUG, "UDP Could not find a client with id {0}", header.clientId);
            return;
        }
        // The lookup cannot miss: entries in clientIds_ and clients_ are added and erased together
        // under the lock held here.
        ClientReceiver& client = *clients_.at(socket->second.get());
        try {
            // Only the address is compared, not the port, because a client's UDP port differs from
            // its TCP port as a rule.
            if (client.clientTcp->RemoteEndPoint().address != sender.address)
                return;
        } catch (const SocketError&) {
            return;  // its connection has gone
        }
        if (client.clientAddr != sender) {
            log_.Log(LogType::DEBUG,
                      "UDP received client address ({0}) is not the same as current client address ({1}), updating "
                      "address...",
                      sender.ToString(), AddressText(client.clientAddr));
            // Stored before the sequence check and before any identification, so a keep-alive, or
            // even a datagram then rejected as old, is enough to tell the server where to send. A
            // client whose UDP port changes is followed from its next datagram on.
            client.clientAddr = sender;
        }
        if (!packet::IsSequenceAccepted(client.receiveSeqNumUdp, header.seq_no))
            return;
        client.receiveSeqNumUdp = header.seq_no;
        id = client.id;
    }
    if (header.type == Packet::TYPE_KEEP_ALIVE) {
        log_.Log(LogType::DEBUG, "Received UDP 'keep alive' message");
    } else if (header.type == Packet::TYPE_MESSAGE && !id.empty()) {
        const std::uint32_t bodySize = header.length - Packet::GetHeaderSize();
        auto reader = bodyBuffer.Load(std::span<const std::uint8_t>(datagram.data() + Packet::GetHeaderSize(), bodySize));
        HandleMessage(id, header.type, reader, bodySize);
    }
}

bool BinaryServer::IsReady(const std::string& id) {
    std::lock_guard lock(clientsLock_);
    return clientTeams_.contains(id);
}

bool BinaryServer::IsUdpAddressKnown(const std::string& id) {
    std::lock_guard lock(clientsLock_);
    const auto socket = clientTeams_.find(id);
    if (socket == clientTeams_.end())
        return false;
    const auto client = clients_.find(socket->second.get());
    return client != clients_.end() && client->second->clientAddr.has_value();
}

bool BinaryServer::RemoveClient(const std::string& id) {
    std::lock_guard lock(clientsLock_);
    const auto socket = clientTeams_.find(id);
    if (socket == clientTeams_.end())
        return false;
    const Socket removed = socket->second;  // RemoveClient erases the entry
    RemoveClient(removed);
    return true;
}

// An unknown name leaves the socket null, which SendPacket reports as FAIL_NOT_CONNECTED. The lock
// is released before sending, so a slow write does not block the client maps.
Enums::SendResult BinaryServer::Send(const std::string& id, std::span<const std::uint8_t> buffer, Channel channel) {
    Socket socket;
    {
        std::lock_guard lock(clientsLock_);
        const auto found = clientTeams_.find(id);
        if (found != clientTeams_.end())
            socket = found->second;
    }
    return SendPacket(socket, Packet::TYPE_MESSAGE, buffer, channel);
}

// Sends one packet and reports the outcome without throwing on a failed write. Such a failure does
// not remove the client here; that is left to the receive loop or to an explicit removal.
Enums::SendResult BinaryServer::SendPacket(const Socket& socket, std::uint8_t type,
                                           std::span<const std::uint8_t> buffer, Channel channel) {
    if (channel == Channel::UNRELIABLE && buffer.size() > Constants::GetUdpMaxFragmentSize())
        log_.Log(LogType::DEBUG,
                  "Warning, sending UDP datagram of {0} bytes, datagram may experience fragmentation. Consider "
                  "sending datagrams with a maximum payload of at most {1} bytes",
                  buffer.size(), Constants::GetUdpMaxFragmentSize());
    if (channel == Channel::NONE) {
        log_.Log(LogType::ERROR, "Cannot send messages on channed 'NONE'");
        return Enums::SendResult::FAIL_ERROR;
    }
    if (channel != Channel::RELIABLE && channel != Channel::UNRELIABLE)
        return Enums::SendResult::FAIL_ERROR;
    if (!socket || !socket->IsOpen() || socket->IsShutDown())
        return Enums::SendResult::FAIL_NOT_CONNECTED;
    // Header and body together may fill the buffer exactly; one byte more is refused before a
    // sequence number is used up.
    if (buffer.size() + Packet::GetHeaderSize() > sendBufferBytes_.size())
        return Enums::SendResult::FAIL_BUFFER_FULL;
    Packet header;
    std::optional<EndPoint> clientAddr;
    std::shared_ptr<SendSequence> sequence;
    bool udpEnabled = false;
    {
        std::lock_guard lock(clientsLock_);
        const auto found = clients_.find(socket.get());
        if (found == clients_.end())
            return Enums::SendResult::FAIL_ERROR;
        const ClientReceiver& client = *found->second;
        header.clientId = client.clientId;
        // The shared pointer keeps the sequence usable after clientsLock_ is released, even if the
        // client is removed and its record reset before the packet is written.
        sequence = client.send;
        if (channel == Channel::UNRELIABLE)
            clientAddr = client.clientAddr;
        udpEnabled = udpEnabled_;
    }
    header.type = type;
    header.length = static_cast<std::uint32_t>(buffer.size() + Packet::GetHeaderSize());
    // Held until the method returns, so numbering and writing are one step. Releasing it after
    // taking the number would let a later packet overtake this one.
    std::lock_guard sequenceLock(sequence->lock);
    header.seq_no = sequence->sendSeqNum++;
    // One buffer serves all clients, so sends to different clients also wait for each other, from
    // filling the buffer to the end of the write.
    std::lock_guard lock(sendBufferLock_);
    try {
        const auto headerBytes = packet::EncodeHeader(header);
        std::copy(headerBytes.begin(), headerBytes.end(), sendBufferBytes_.begin());
        if (!buffer.empty())
            std::memcpy(sendBufferBytes_.data() + Packet::GetHeaderSize(), buffer.data(), buffer.size());
        const std::span<const std::uint8_t> bytes(sendBufferBytes_.data(), header.length);
        // UNRELIABLE is a preference: without a known address, or with UDP disabled, the same
        // bytes go over TCP. For RELIABLE, clientAddr was left empty above, which leads here to
        // TCP too.
        if (udpEnabled && clientAddr)
            serverUdp_.SendTo(bytes, *clientAddr);
        else
            socket->WriteAll(bytes);
    } catch (const std::exception& e) {
        log_.Log(LogType::INFORMATION, std::string("Failed to send: ") + e.what());
        return Enums::SendResult::FAIL_ERROR;
    }
    log_.Log(LogType::DEBUG, "Sent message of {0} bytes, sequence number: {1}", header.length, header.seq_no);
    return Enums::SendResult::SUCCESS;
}

void BinaryServer::SetClientIdCounterForTesting(std::uint16_t next) {
    std::lock_guard lock(clientsLock_);
    clientIdCounter_ = next;
}

void BinaryServer::SetUDPEnabled(bool udpEnabled) {
    std::lock_guard lock(clientsLock_);
    udpEnabled_ = udpEnabled;
}

// Safe to repeat: whoever finds the record in clients_ does the removal, and a later call for the
// same socket just logs. The record is retired instead of freed because the receive thread may be
// in the middle of using it.
void BinaryServer::RemoveClient(const Socket& socket) {
    std::lock_guard lock(clientsLock_);
    const auto found = clients_.find(socket.get());
    if (found == clients_.end()) {
        log_.Log(LogType::DEBUG, "Connection closed for client: NO_IDENTIFIER");
        return;
    }
    std::unique_ptr<ClientReceiver> record = std::move(found->second);
    clients_.erase(found);
    const std::string id = record->id;
    // The record has left clients_ but the name is still listed, so a handler that calls
    // RemoveClient for this name ends in the branch above and fires no second event, and a Send to
    // this socket fails.
    FireEvent(id, ServerClientEvents::DISCONNECT);
    // A newer connection that took the id keeps it.
    if (const auto team = clientTeams_.find(id); team != clientTeams_.end() && team->second == socket)
        clientTeams_.erase(team);
    clientIds_.erase(record->clientId);
    std::erase(clientList_, socket);
    // Closed, not only forgotten: the peer sees the end at once.
    socket->Shutdown();
    retired_.push_back(std::move(record));
    log_.Log(LogType::DEBUG, "Connection closed for client: " + id);
}

// Moves retired records into the pool up to its limit; those beyond it are destroyed by the clear.
// It may run only on the receive thread between reads, or once that thread has been joined.
void BinaryServer::RecycleRetired() {
    std::lock_guard lock(clientsLock_);
    for (auto& record : retired_) {
        if (receiverPool_.size() >= MAX_REUSE_RECEIVE_BUFFERS)
            break;
        record->Reset();
        receiverPool_.push_back(std::move(record));
    }
    retired_.clear();
}

void BinaryServer::RemoveAllClients() {
    std::lock_guard lock(clientsLock_);
    // Copied because RemoveClient erases from clientList_, which would invalidate a loop over the
    // list itself.
    const auto sockets = clientList_;
    for (const auto& socket : sockets)
        RemoveClient(socket);
}

void BinaryServer::SetLogHandler(LogMessage logger) {
    log_.Set(std::move(logger));
}

void BinaryServer::SetFallbackEventHandler(FallbackEventHandler handler) {
    std::lock_guard lock(handlersLock_);
    fallbackEventHandler_ = std::move(handler);
}

void BinaryServer::SetFallbackMessageHandler(FallbackMessageHandler handler) {
    std::lock_guard lock(handlersLock_);
    fallbackMessageHandler_ = std::move(handler);
}

// Replaces any earlier handlers for the name. If the client is already identified, CONNECT is
// fired again for it, so a handler registered late still learns of the connection.
void BinaryServer::SetMessageHandler(const std::string& id, MessageHandler messageHandler, EventHandler eventHandler) {
    {
        // Released before clientsLock_ is taken. FireEvent takes handlersLock_ while callers hold
        // clientsLock_, so holding them here in the opposite order could deadlock.
        std::lock_guard lock(handlersLock_);
        handlers_[id] = Handlers{std::move(messageHandler), std::move(eventHandler)};
    }
    std::lock_guard lock(clientsLock_);
    if (clientTeams_.contains(id))
        FireEvent(id, ServerClientEvents::CONNECT);
}

// The client stays connected; its handler is told DISCONNECT as if it had left, and later events
// and messages go to the fallback. The event has to come before the erase, or the fallback would
// receive it instead.
void BinaryServer::ClearMessageHandler(const std::string& id) {
    {
        std::lock_guard lock(clientsLock_);
        if (clientTeams_.contains(id))
            FireEvent(id, ServerClientEvents::DISCONNECT);
    }
    std::lock_guard lock(handlersLock_);
    handlers_.erase(id);
}

// Callers hold clientsLock_ while the handler runs, so a slow handler holds up sends and receives
// for all clients. Exceptions stop here and cannot leave a caller's map updates half done.
void BinaryServer::FireEvent(const std::string& id, ServerClientEvents event) {
    EventHandler handler;
    FallbackEventHandler fallback;
    {
        std::lock_guard lock(handlersLock_);
        if (const auto found = handlers_.find(id); found != handlers_.end())
            handler = found->second.eventHandler;
        // Handlers are copied and then called without handlersLock_, so a handler may register or
        // clear handlers itself. A replaced handler can therefore still finish a call already
        // begun.
        fallback = fallbackEventHandler_;
    }
    const auto code = static_cast<std::uint32_t>(event);
    log_.Log(LogType::DEBUG, "Trigger event - id: {0}, eventCode: {1}", id, code);
    try {
        if (handler) {
            log_.Log(LogType::DEBUG, "Handler is not null");
            handler(code, std::any());
        } else if (fallback) {
            log_.Log(LogType::DEBUG, "Running fallback handler");
            fallback(id, code, std::any());
        }
    } catch (const std::exception& e) {
        log_.Log(LogType::ERROR, std::string("Encountered exception while triggering event: ") + e.what());
    } catch (...) {
        log_.Log(LogType::ERROR, "Encountered exception while triggering event: Unknown exception");
    }
}

// Runs on the receive thread without clientsLock_, so other threads can send meanwhile, but no
// further packet is read until the handler returns. The reader is a local of the caller and must
// not be kept beyond the call.
void BinaryServer::HandleMessage(const std::string& id, std::uint8_t type, serialization::StreamReader& reader,
                                 std::uint32_t size) {
    MessageHandler handler;
    FallbackMessageHandler fallback;
    {
        std::lock_guard lock(handlersLock_);
        if (const auto found = handlers_.find(id); found != handlers_.end())
            handler = found->second.messageHandler;
        fallback = fallbackMessageHandler_;
    }
    log_.Log(LogType::DEBUG, "Trigger event - id: {0}, head.type: {1}", id, type);
    try {
        if (handler) {
            log_.Log(LogType::DEBUG, "Handler is not null");
            handler(reader, size);
        } else if (fallback) {
            fallback(id, reader, size);
        }
    } catch (...) {
        // Anything thrown is logged and dropped, since an exception leaving the thread's function
        // would terminate the process. The client stays connected and its next packet is handled
        // as usual.
        const auto info = platform::errors::Describe(std::current_exception());
        log_.Log(LogType::ERROR,
            "Encountered a " + info.type_name + " exception while processing network messages: " + info.message);
    }
}

}  // namespace network::link::server

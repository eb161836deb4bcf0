#pragma once
// Two services back to back without sockets. Each end gives its service the
// send function and ready check a packet client would, and takes the
// service's handlers. A send hands a copy of the frame to the peer's message
// handler (through a limited reader) on the sending thread, or is held until
// the test releases, drops, reorders or duplicates it. Tests call
// ProcessIncoming on each service themselves, so everything is exact and
// needs no thread.
//
// Handler calls of one end are made one at a time, as a packet client makes
// them. The link must outlive the services that use its functions.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "network/link/packet/callbacks.h"
#include "network/link/packet/enums.h"
#include "network/link/serialization/word_bytes.h"

namespace KLDMatchProtocol {
class ServiceBase;
}

namespace test_kit::live_match {

class InMemoryLink {
public:
    struct Frame {
        std::vector<std::uint8_t> bytes;
        ::network::link::packet::Channel channel = ::network::link::packet::Channel::NONE;
    };

    class End {
    public:
        End(const End&) = delete;
        End& operator=(const End&) = delete;

        // For the service's constructor. Sending fails with FAIL_NOT_CONNECTED
        // while the link is down and with FAIL_ERROR on the NONE channel.
        ::network::link::packet::MessageSender SendFunction();
        // Whether the link is up.
        ::network::link::packet::ReadyCheck ReadyFunction();

        // The service's handlers (after its Setup).
        void Attach(KLDMatchProtocol::ServiceBase& service);
        void Attach(::network::link::packet::MessageHandler messageHandler,
                    ::network::link::packet::EventHandler eventHandler);

        // While on, what this end sends is kept instead of handed to the peer.
        void Hold(bool hold);
        // The kept frames, oldest first; the end keeps none of them. A test
        // releases one by handing it to the peer's Receive, in any order and
        // as often as it likes.
        std::vector<Frame> TakeHeld();

        // While set, sends report this result and nothing is handed on.
        void FailSends(std::optional<::network::link::packet::Enums::SendResult> result);

        // Hands the bytes to this end's service as one received body.
        void Receive(std::span<const std::uint8_t> body);

        // Frames this end sent that were handed on or kept.
        std::size_t SentCount() const;

    private:
        friend class InMemoryLink;
        End(InMemoryLink& link) : link_(link) {}

        ::network::link::packet::Enums::SendResult Send(std::span<const std::uint8_t> bytes,
                                                     ::network::link::packet::Channel channel);
        void Fire(::network::link::packet::ServerClientEvents event, int times);

        InMemoryLink& link_;
        End* peer_ = nullptr;

        mutable std::mutex stateLock_;
        bool hold_ = false;
        std::optional<::network::link::packet::Enums::SendResult> failResult_;
        std::vector<Frame> held_;
        std::size_t sent_ = 0;

        // The handlers and the buffer they read from; held while they run.
        std::mutex handlerLock_;
        ::network::link::packet::MessageHandler messageHandler_;
        ::network::link::packet::EventHandler eventHandler_;
        ::network::link::serialization::ReceiveBuffer receiveBuffer_;
    };

    InMemoryLink();
    InMemoryLink(const InMemoryLink&) = delete;
    InMemoryLink& operator=(const InMemoryLink&) = delete;

    End& Left() { return left_; }
    End& Right() { return right_; }

    // Brings the link up and fires CONNECT at both ends.
    void Connect();
    // Takes the link down and fires DISCONNECT twice at both ends, as a packet
    // client with UDP on does (once per receive thread).
    void Disconnect();
    bool IsUp() const;

private:
    std::atomic<bool> up_{false};
    End left_;
    End right_;
};

}  // namespace test_kit::live_match

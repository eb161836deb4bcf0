/*
 * Carries frames between two ends in the same process. A send checks the link and the sending
 * end's state, then either keeps a copy or calls straight into the peer's Receive, which runs the
 * peer's message handler before the send returns. Each end has two locks: stateLock_ for the hold,
 * failure and count settings, and handlerLock_ for the handlers while they run. Attach has to come
 * before Connect, since an event or body that finds no handler is dropped and not replayed.
 */
#include "testing/live_match/in_memory_link.h"

#include <any>
#include <utility>

#include "network/link/rpc/service_base.h"

namespace test_kit::live_match {

using ::network::link::packet::Channel;
using ::network::link::packet::Enums;
using ::network::link::packet::ServerClientEvents;

// The ends point at each other and at the link by raw address, which stays valid because neither
// type can be copied.
InMemoryLink::InMemoryLink() : left_(*this), right_(*this) {
    left_.peer_ = &right_;
    right_.peer_ = &left_;
}

void InMemoryLink::Connect() {
    // Set before the events fire, so a CONNECT handler that checks readiness or sends finds the
    // link up. Left hears of it before Right.
    up_ = true;
    left_.Fire(ServerClientEvents::CONNECT, 1);
    right_.Fire(ServerClientEvents::CONNECT, 1);
}

void InMemoryLink::Disconnect() {
    // Cleared first, so a send made from a DISCONNECT handler already gets FAIL_NOT_CONNECTED.
    up_ = false;
    left_.Fire(ServerClientEvents::DISCONNECT, 2);
    right_.Fire(ServerClientEvents::DISCONNECT, 2);
}

bool InMemoryLink::IsUp() const {
    return up_;
}

::network::link::packet::MessageSender InMemoryLink::End::SendFunction() {
    return [this](std::span<const std::uint8_t> bytes, Channel channel) {
        return Send(bytes, channel);
    };
}

::network::link::packet::ReadyCheck InMemoryLink::End::ReadyFunction() {
    return [this] { return link_.IsUp(); };
}

void InMemoryLink::End::Attach(KLDMatchProtocol::ServiceBase& service) {
    Attach(service.GetMessageHandlerFunction(), service.GetEventHandlerFunction());
}

void InMemoryLink::End::Attach(::network::link::packet::MessageHandler messageHandler,
                               ::network::link::packet::EventHandler eventHandler) {
    // Waits for a handler of this end that is still running. The mutex is not recursive, so a
    // handler must not call Attach on its own end.
    std::lock_guard lock(handlerLock_);
    messageHandler_ = std::move(messageHandler);
    eventHandler_ = std::move(eventHandler);
}

void InMemoryLink::End::Hold(bool hold) {
    std::lock_guard lock(stateLock_);
    hold_ = hold;
}

std::vector<InMemoryLink::Frame> InMemoryLink::End::TakeHeld() {
    std::lock_guard lock(stateLock_);
    // Leaves an empty list behind but does not touch sent_, so taken frames still count as sent.
    return std::exchange(held_, {});
}

void InMemoryLink::End::FailSends(std::optional<Enums::SendResult> result) {
    std::lock_guard lock(stateLock_);
    failResult_ = result;
}

std::size_t InMemoryLink::End::SentCount() const {
    std::lock_guard lock(stateLock_);
    return sent_;
}

// Does not look at IsUp or at the peer's hold, so a test can deliver a kept frame even after
// Disconnect.
void InMemoryLink::End::Receive(std::span<const std::uint8_t> body) {
    std::lock_guard lock(handlerLock_);
    if (!messageHandler_)
        return;
    auto reader = receiveBuffer_.Load(body);
    messageHandler_(reader, static_cast<std::uint32_t>(body.size()));
}

Enums::SendResult InMemoryLink::End::Send(std::span<const std::uint8_t> bytes, Channel channel) {
    // The order decides which failure wins: a link that is down hides a bad channel, and both hide
    // the result set by FailSends.
    if (!link_.IsUp())
        return Enums::SendResult::FAIL_NOT_CONNECTED;
    if (channel == Channel::NONE)
        return Enums::SendResult::FAIL_ERROR;
    {
        std::lock_guard lock(stateLock_);
        if (failResult_)
            return *failResult_;
        // Failed sends return before this. Of three sends with FailSends set only during the
        // second, SentCount reports 2.
        ++sent_;
        if (hold_) {
            // The span belongs to the caller, so a kept frame needs its own copy of the bytes.
            held_.push_back(Frame{std::vector<std::uint8_t>(bytes.begin(), bytes.end()), channel});
            return Enums::SendResult::SUCCESS;
        }
    }
    // Runs after stateLock_ is released, so the peer's handler can call Hold or SentCount on this
    // end without blocking. SUCCESS comes back even if the peer has no handler attached.
    peer_->Receive(bytes);
    return Enums::SendResult::SUCCESS;
}

void InMemoryLink::End::Fire(ServerClientEvents event, int times) {
    std::lock_guard lock(handlerLock_);
    if (!eventHandler_)
        return;
    for (int i = 0; i < times; ++i) eventHandler_(static_cast<std::uint32_t>(event), std::any());
}

}  // namespace test_kit::live_match

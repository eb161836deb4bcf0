/*
 * Carries remote calls over a packet link: requests and answers go out as frames, and incoming
 * ones are decoded, matched and run. Senders serialize into one shared buffer under sendLock_,
 * which also guards the call-id counter. Network threads decode frames and either wake a blocked
 * caller or queue an event; the owner's thread runs time-outs and events through ProcessIncoming.
 * A call waits in pendingRpcs_ until whoever removes it first delivers its outcome. Where locks
 * nest, the order is sendLock_, pendingLock_, eventsLock_.
 */
#include "network/link/rpc/service_base.h"

#include <algorithm>

#include "network/link/serialization/serialization.h"
#include "network/link/serialization/word_bytes.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"

namespace KLDMatchProtocol {
namespace {

using network::link::packet::Channel;
using network::link::packet::Enums;
using network::link::packet::ServerClientEvents;
using network::link::serialization::Serialization;
using network::link::serialization::StreamReader;
using platform::time::TimeSpan;

constexpr std::uint32_t kSendBufferWords = ServiceBase::SEND_BUFFER_SIZE / 4;

MsgStatusCode FromSendResult(Enums::SendResult result) {
    switch (result) {
        case Enums::SendResult::SUCCESS:
            return MsgStatus::SUCCESS;
        case Enums::SendResult::FAIL_BUFFER_FULL:
            return MsgStatus::FAIL_BUFFER_FULL;
        default:  // FAIL_NOT_CONNECTED, FAIL_ERROR and anything else
            return MsgStatus::FAIL_NOT_CONNECTED;
    }
}

const ServiceBase::RpcMessageInfo* Find(const ServiceBase::RpcLookup& lookup,
                                        std::uint32_t typeId) {
    const auto it = lookup.find(typeId);
    return it == lookup.end() ? nullptr : &it->second;
}

bool Read32(StreamReader& reader, std::uint32_t& value) {
    return reader.SerializeBits(value, 32);
}

}  // namespace

// The service is held weakly, so a handler may keep the response and answer later; once the
// service is gone the answer is reported as not connected. Passing no message sends a
// FAIL_NOT_IMPLEMENTED answer without fields.
MsgStatusCode RpcResponseBase::SetBase(const std::shared_ptr<MessageBase>& message) const {
    const std::shared_ptr<ServiceBase> service = service_.lock();
    if (!service)
        return MsgStatus::FAIL_NOT_CONNECTED;
    return service->SendRpcMessageInternal(message, responseTypeId, callId, true);
}

bool ServiceBase::RpcMessageInfo::HandleRequest(const std::shared_ptr<MessageBase>& request,
                                                const RpcResponseBase& response) const {
    if (handleNoResponse) {
        handleNoResponse(request);
        return true;
    }
    if (handleWithResponse) {
        handleWithResponse(request, response);
        return true;
    }
    return false;
}

ServiceBase::ServiceBase(network::link::packet::MessageSender sendFunc,
                         network::link::packet::ReadyCheck readyFunc)
    : sendFunc_(std::move(sendFunc)),
      readyFunc_(std::move(readyFunc)),
      sendBuffer_(kSendBufferWords),
      sendBufferBytes_(SEND_BUFFER_SIZE),
      sendWriter_(sendBuffer_, SEND_BUFFER_SIZE),
      connectPool_(std::make_unique<EventPool<EventNetConnect>>(2, 2)),
      disconnectPool_(std::make_unique<EventPool<EventNetDisconnect>>(2, 2)),
      requestPool_(std::make_unique<EventPool<EventIncomingRpcRequest>>(10, 30)),
      responsePool_(std::make_unique<EventPool<EventIncomingRpcResponse>>(10, 30)) {
    if (!sendFunc_)
        throw platform::errors::MakeArgumentNullError("sendFunc");
    if (!readyFunc_)
        throw platform::errors::MakeArgumentNullError("readyFunc");
}

ServiceBase::~ServiceBase() = default;

// Cannot run from a constructor: weak_from_this is empty until a shared_ptr owns the object, and
// handler closures made from it would never reach the service. The tables filled here are later
// read without a lock, so this must finish before frames arrive.
void ServiceBase::Setup() {
    if (weak_from_this().expired())
        throw platform::errors::InvalidOperationError(
            "A service must be held in a std::shared_ptr before Setup.");
    SetupRpcTables(rpcRequestLookup_, rpcResponseLookup_);
}

// The closure holds the service weakly, so it does not keep it alive, and a body that arrives
// after the service's end is ignored. Locking it keeps the service in being for the whole call.
network::link::packet::MessageHandler ServiceBase::GetMessageHandlerFunction() {
    return [service = weak_from_this()](StreamReader& reader, std::uint32_t size) {
        if (const auto self = service.lock())
            self->ReadIncomingNetworkMessages(reader, size);
    };
}

network::link::packet::EventHandler ServiceBase::GetEventHandlerFunction() {
    return [service = weak_from_this()](std::uint32_t eventCode, const std::any& eventParam) {
        if (const auto self = service.lock())
            self->HandleEvent(eventCode, eventParam);
    };
}

bool ServiceBase::IsReadyToSend() const {
    return readyFunc_();
}

// Queued events count too: a link that fell before its connect ran queues a
// connect and a loss while neither the link nor `connected_` holds, and its
// calls end only when that loss runs.
bool ServiceBase::ShouldProcessIncoming() const {
    if (readyFunc_() || connected_.load())
        return true;
    std::lock_guard lock(eventsLock_);
    return !events_.Empty();
}

// Time-outs go first so that the events they queue run in the same pass. An answer queued earlier
// still stands ahead of the time-out and ends the call first.
void ServiceBase::ProcessIncoming() {
    ProcessTimeouts();
    ProcessEvents();
}

void ServiceBase::SetNextCallId(std::uint32_t callId) {
    std::lock_guard lock(sendLock_);
    rpcCallId_ = callId;
}

// Sending.

MsgStatusCode ServiceBase::SendRpcRequestWaitResponse(const std::shared_ptr<MessageBase>& message,
                                                      std::uint32_t typeId, std::int32_t msTimeout,
                                                      std::shared_ptr<MessageBase>& response) {
    response.reset();
    const network::link::packet::Promise<RpcMessage> promise;
    {
        std::lock_guard lock(sendLock_);
        // Registered before the send, so that an answer arriving before SendFrame returns finds
        // its call.
        const std::uint32_t callId = RegisterCall(RpcCall(promise), msTimeout);
        const MsgStatusCode result = SendFrame(message, typeId, callId, false);
        if (result != MsgStatus::SUCCESS) {
            RemoveCall(callId);
            return result;
        }
    }
    // Waits without sendLock_, so other threads can send meanwhile. An answer wakes it from a
    // network thread, but a time-out or disconnect does so only through ProcessIncoming; blocking
    // the thread that runs that leaves only an answer to end the wait.
    RpcMessage answer = promise.GetFuture().Get();
    response = std::move(answer.msg);
    return answer.code;
}

// Without a callback the call takes an id but is not registered, so no time-out applies to it.
// With one, a failed send reports to the callback on the calling thread as well as in the result.
MsgStatusCode ServiceBase::SendRpcRequestCallbackResponse(
    const std::shared_ptr<MessageBase>& message, std::uint32_t typeId, std::int32_t msTimeout,
    HandleRpcResponse callback) {
    MsgStatusCode result;
    std::optional<RpcCall> failed;
    {
        std::lock_guard lock(sendLock_);
        const bool waits = static_cast<bool>(callback);
        const std::uint32_t callId =
            waits ? RegisterCall(RpcCall(std::move(callback)), msTimeout) : rpcCallId_++;
        result = SendFrame(message, typeId, callId, false);
        // A disconnect may have ended the call meanwhile; then it has had its outcome.
        if (result != MsgStatus::SUCCESS && waits)
            failed = RemoveCall(callId);
    }
    // Run after sendLock_ is released, since the callback may send again and would need that lock.
    if (failed)
        failed->callback(result, nullptr);
    return result;
}

MsgStatusCode ServiceBase::SendRpcRequest(const std::shared_ptr<MessageBase>& message,
                                          std::uint32_t typeId) {
    std::lock_guard lock(sendLock_);
    return SendFrame(message, typeId, rpcCallId_++, false);
}

MsgStatusCode ServiceBase::SendRpcRequest(const std::shared_ptr<MessageBase>& message,
                                          std::uint32_t typeId, std::uint32_t callId) {
    std::lock_guard lock(sendLock_);
    return SendFrame(message, typeId, callId, false);
}

MsgStatusCode ServiceBase::SendRpcMessageInternal(const std::shared_ptr<MessageBase>& message,
                                                  std::uint32_t typeId, std::uint32_t callId,
                                                  bool isResponse) {
    std::lock_guard lock(sendLock_);
    return SendFrame(message, typeId, callId, isResponse);
}

// The caller holds sendLock_, which guards rpcCallId_. With the counter at 5 and calls 5 and 6
// still waiting, the new call gets 7 and the counter ends at 8.
std::uint32_t ServiceBase::RegisterCall(RpcCall call, std::int32_t msTimeout) {
    const TimeSpan now = platform::time::CurrentClock().Monotonic();
    std::lock_guard lock(pendingLock_);
    // After a wrap an id may still be waiting; its caller keeps it.
    std::uint32_t callId = rpcCallId_++;
    while (pendingRpcs_.contains(callId)) callId = rpcCallId_++;
    pendingRpcs_.emplace(callId, std::move(call));
    // Time-outs are kept in the order of the calls. Ending a call leaves its entry here until
    // ProcessTimeouts meets it at the head.
    pendingRpcTimeouts_.push_back(RpcCallTimeout{callId, msTimeout, now});
    return callId;
}

// Finding and erasing under one lock gives a call to just one taker; a later answer, time-out or
// disconnect for the same id gets none and does nothing.
std::optional<ServiceBase::RpcCall> ServiceBase::RemoveCall(std::uint32_t callId) {
    std::lock_guard lock(pendingLock_);
    const auto it = pendingRpcs_.find(callId);
    if (it == pendingRpcs_.end())
        return std::nullopt;
    RpcCall call = std::move(it->second);
    pendingRpcs_.erase(it);
    return call;
}

// The caller holds sendLock_, because the writer and both buffers are shared, and the frame given
// to sendFunc_ points into one of them. The layout is type id, size, call id, a status for answers
// only, then the message's fields.
MsgStatusCode ServiceBase::SendFrame(const std::shared_ptr<MessageBase>& message,
                                     std::uint32_t typeId, std::uint32_t callId, bool isResponse) {
    if (!message && !isResponse)
        return MsgStatus::FAIL_INVALID_MESSAGE;
    if (!readyFunc_())
        return MsgStatus::FAIL_NOT_CONNECTED;

    // The writer ORs bits into its words: clear what the last frame set.
    std::fill_n(sendBuffer_.begin(), dirtyWords_, 0u);
    sendWriter_.ClearBuffer();
    // The first two words are reserved as zeros, because the size is known only once the message
    // has been written.
    std::uint32_t placeholder = 0;
    std::uint32_t id = callId;
    bool written = sendWriter_.SerializeBits(placeholder, 32) &&
                   sendWriter_.SerializeBits(placeholder, 32) && sendWriter_.SerializeBits(id, 32);
    if (written && isResponse) {
        MsgStatus status = message ? MsgStatus::SUCCESS : MsgStatus::FAIL_NOT_IMPLEMENTED;
        written = Serialization::SerializeEnum(sendWriter_, status);
    }
    if (written && message)
        written = message->Serialize(sendWriter_);
    const std::uint32_t byteCount = sendWriter_.GetBufferPosition();
    // Recorded before the failure check, so that the next frame also clears what a half-written
    // message left behind.
    dirtyWords_ = static_cast<std::uint32_t>(network::link::serialization::WordsForBytes(byteCount));
    if (!written)
        return MsgStatus::FAIL_INVALID_MESSAGE;
    sendWriter_.Flush();
    sendBuffer_[0] = typeId;
    // The size leaves out the type id and size words themselves: a request with 8 bytes of fields
    // takes 4 + 4 + 4 + 8 = 20 bytes and states 12.
    sendBuffer_[1] = byteCount - 8;

    const std::span<std::uint8_t> frame(sendBufferBytes_.data(), byteCount);
    network::link::serialization::CopyWordsToBytes(
        std::span<const std::uint32_t>(sendBuffer_.data(), dirtyWords_), frame);
    // An answer without a message has no channel of its own.
    const Channel channel = message ? message->GetNetworkChannel() : Channel::RELIABLE;
    return FromSendResult(sendFunc_(frame, channel));
}

// Receiving, on a network thread.

void ServiceBase::ReadIncomingNetworkMessages(StreamReader& reader, std::uint32_t size) {
    const std::uint64_t start = reader.GetBufferPosition();
    // The end is held to the bytes present: start 4, size 100 and 60 valid bytes give 60. The sum
    // is made in 64 bits and cannot wrap.
    const std::uint64_t end = std::min<std::uint64_t>(start + size, reader.GetValidByteSize());
    std::uint64_t position = start;
    while (position < end) {
        if (!ReadFrame(reader.GetBuffer(), reader.GetBufferByteSize(), position, end))
            break;
    }
    // Runs even when a frame ended the loop early, so that answers queued before it, or the
    // failure of a corrupt one, still reach their callers.
    ProcessResponses();
}

// Each frame is read within its own size, so whatever its message reads, the
// next frame starts at its declared end. False ends the body.
bool ServiceBase::ReadFrame(std::span<const std::uint32_t> words, std::uint32_t capacity,
                            std::uint64_t& position, std::uint64_t end) {
    const auto limitedTo = [&](std::uint64_t limit) {
        StreamReader reader(words, capacity, static_cast<std::uint32_t>(limit));
        reader.SkipBytes(static_cast<std::uint32_t>(position));
        return reader;
    };
    StreamReader header = limitedTo(end);
    std::uint32_t typeId = 0;
    std::uint32_t frameSize = 0;
    if (!Read32(header, typeId) || !Read32(header, frameSize))
        return false;
    // Summed in 64 bits, so a huge stated size cannot wrap to a small end. At position 20 a size
    // of 12 gives 20 + 8 + 12 = 40.
    const std::uint64_t frameEnd = position + 8 + frameSize;
    const RpcMessageInfo* request = Find(rpcRequestLookup_, typeId);
    const RpcMessageInfo* answer = request ? nullptr : Find(rpcResponseLookup_, typeId);
    std::uint32_t callId = 0;
    if (frameEnd > end) {
        // The caller learns now rather than at its time-out.
        if (answer && Read32(header, callId))
            QueueResponse(RpcMessage(typeId, callId, nullptr, MsgStatus::FAIL_CORRUPT_MESSAGE));
        return false;
    }
    // An unknown type is stepped over by its stated size, which leaves the frames after it
    // readable.
    if (!request && !answer) {
        position = frameEnd;
        return true;
    }

    StreamReader frame = limitedTo(frameEnd);
    frame.SkipBytes(8);
    // A frame stating fewer than 4 bytes has no room for a call id and ends the body.
    if (!Read32(frame, callId))
        return false;
    if (answer) {
        MsgStatus status = MsgStatus::NONE;
        if (!Serialization::SerializeEnum(frame, status)) {
            QueueResponse(RpcMessage(typeId, callId, nullptr, MsgStatus::FAIL_CORRUPT_MESSAGE));
            return false;
        }
        std::shared_ptr<MessageBase> msg;
        if (status == MsgStatus::SUCCESS) {
            msg = answer->creator ? answer->creator() : nullptr;
            if (!msg || !msg->Serialize(frame)) {
                msg.reset();
                status = MsgStatus::FAIL_CORRUPT_MESSAGE;
            }
        }
        QueueResponse(RpcMessage(typeId, callId, std::move(msg), status));
    } else {
        // A request that does not decode is dropped; its caller times out.
        std::shared_ptr<MessageBase> msg = request->creator ? request->creator() : nullptr;
        if (msg && msg->Serialize(frame))
            QueueRequest(typeId, callId, std::move(msg));
    }
    position = frameEnd;
    return true;
}

void ServiceBase::QueueResponse(RpcMessage message) {
    std::lock_guard lock(responsesLock_);
    incomingRpcResponses_.Push(std::move(message));
}

void ServiceBase::QueueRequest(std::uint32_t typeId, std::uint32_t callId,
                               std::shared_ptr<MessageBase> msg) {
    auto event = EventBase::FromPool(*requestPool_);
    event->typeId = typeId;
    event->msg = std::move(msg);
    event->callId = callId;
    QueueEvent(std::move(event));
}

void ServiceBase::QueueEvent(std::unique_ptr<EventBase> event) {
    std::lock_guard lock(eventsLock_);
    events_.Push(std::move(event));
}

// Matches the answers read so far with their calls: a waiting caller is woken
// here, a callback's answer goes to the owner's thread.
void ServiceBase::ProcessResponses() {
    std::size_t count = 0;
    {
        std::lock_guard lock(responsesLock_);
        count = incomingRpcResponses_.Size();
    }
    for (std::size_t i = 0; i < count; ++i) {
        RpcMessage message;
        {
            std::lock_guard lock(responsesLock_);
            if (incomingRpcResponses_.Empty())
                break;
            message = incomingRpcResponses_.Pop();
        }
        std::optional<network::link::packet::Promise<RpcMessage>> waiter;
        {
            std::lock_guard lock(pendingLock_);
            const auto it = pendingRpcs_.find(message.callId);
            if (it == pendingRpcs_.end())
                continue;  // timed out, failed by a disconnect, or never made
            if (it->second.IsPromise()) {
                // Taken out under the lock, so a time-out or disconnect that follows finds no call
                // and cannot set the promise a second time.
                waiter = std::move(it->second.notifier);
                pendingRpcs_.erase(it);
            } else {
                // The call stays registered until its event runs.
                auto event = EventBase::FromPool(*responsePool_);
                // A repeated answer queues a second event, and a disconnect may run before either;
                // whichever runs first removes the call and the rest do nothing.
                event->callId = message.callId;
                event->msg = std::move(message.msg);
                event->code = message.code;
                QueueEvent(std::move(event));
            }
        }
        if (waiter)
            waiter->SetValue(std::move(message));
    }
}

void ServiceBase::HandleEvent(std::uint32_t eventCode, const std::any& eventParam) {
    (void)eventParam;
    // Nothing but queueing happens here, so connected_ changes and OnConnect and OnDisconnect run
    // in ProcessEvents, in order with the requests. Other event codes are ignored.
    if (eventCode == static_cast<std::uint32_t>(ServerClientEvents::CONNECT))
        QueueEvent(EventBase::FromPool(*connectPool_));
    else if (eventCode == static_cast<std::uint32_t>(ServerClientEvents::DISCONNECT))
        QueueEvent(EventBase::FromPool(*disconnectPool_));
}

// On the owner's thread.

// Only the head of the queue is examined: a later call waits behind an
// earlier one that is still pending and not yet due.
void ServiceBase::ProcessTimeouts() {
    std::size_t count = 0;
    {
        std::lock_guard lock(pendingLock_);
        count = pendingRpcTimeouts_.size();
    }
    const TimeSpan now = platform::time::CurrentClock().Monotonic();
    for (std::size_t i = 0; i < count; ++i) {
        std::lock_guard lock(pendingLock_);
        if (pendingRpcTimeouts_.empty())
            return;
        const RpcCallTimeout& head = pendingRpcTimeouts_.front();
        if (!pendingRpcs_.contains(head.callId)) {
            pendingRpcTimeouts_.pop_front();
            continue;
        }
        // Widened to 64 bits before the multiplication. A limit of zero or less is due at once.
        const TimeSpan limit(std::int64_t{head.ms} * TimeSpan::kTicksPerMillisecond);
        // If call A has 10000 ms and B, made just after it, has 1000 ms, B's time-out comes only
        // after A has ended or its 10000 ms have passed.
        if (now - head.start < limit)
            return;
        auto event = EventBase::FromPool(*responsePool_);
        event->callId = head.callId;
        event->code = MsgStatus::FAIL_TIMEOUT;
        // The head is a reference into the queue, so this comes after its last use. The call
        // itself stays registered until the event runs.
        pendingRpcTimeouts_.pop_front();
        QueueEvent(std::move(event));
    }
}

void ServiceBase::ProcessEvents() {
    std::size_t count = 0;
    {
        std::lock_guard lock(eventsLock_);
        // A count fixed at the start keeps the pass finite: events queued by a handler wait for
        // the next one.
        count = events_.Size();
    }
    for (std::size_t i = 0; i < count; ++i) {
        std::unique_ptr<EventBase> event;
        {
            std::lock_guard lock(eventsLock_);
            if (events_.Empty())
                return;
            event = events_.Pop();
        }
        event->Process(*this);
        EventBase::ReturnToPool(std::move(event));
    }
}

// The entry's otherTypeId becomes the type of the answer, and the request's call id goes back with
// it so that the remote side can find its call. False means an unknown type or no handler.
bool ServiceBase::HandleRpcRequest(std::uint32_t typeId, const std::shared_ptr<MessageBase>& msg,
                                   std::uint32_t callId) {
    const RpcMessageInfo* info = Find(rpcRequestLookup_, typeId);
    if (!info)
        return false;
    return info->HandleRequest(msg, RpcResponseBase(weak_from_this(), info->otherTypeId, callId));
}

// Events.

void ServiceBase::EventBase::ReturnToPool(std::unique_ptr<EventBase> event) {
    if (!event || !event->poolReturn_)
        return;
    // A copy: the pool may free the event, and its callback with it.
    const PoolReturn poolReturn = event->poolReturn_;
    poolReturn(std::move(event));
}

void ServiceBase::EventNetConnect::Process(ServiceBase& service) {
    // The exchange sets the flag and tells whether it was set already, so a repeated connect does
    // not call OnConnect again.
    if (service.connected_.exchange(true))
        return;
    service.OnConnect();
}

void ServiceBase::EventNetDisconnect::Process(ServiceBase& service) {
    // A packet client with UDP on reports one loss twice.
    if (!service.connected_.exchange(false))
        return;
    {
        // Failures are gathered under pendingLock_ but run after its release, because Process
        // takes that lock in RemoveCall and a callback may make new calls. Calls begun by such
        // callbacks are not among those gathered.
        std::lock_guard lock(service.pendingLock_);
        for (const auto& [callId, call] : service.pendingRpcs_) {
            auto event = EventBase::FromPool(*service.responsePool_);
            event->callId = callId;
            event->code = MsgStatus::FAIL_DISCONNECT;
            rpcs.push_back(std::move(event));
        }
    }
    for (auto& event : rpcs) {
        event->Process(service);
        EventBase::ReturnToPool(std::move(event));
    }
    rpcs.clear();
    service.OnDisconnect();
}

void ServiceBase::EventIncomingRpcRequest::Process(ServiceBase& service) {
    service.HandleRpcRequest(typeId, msg, callId);
}

void ServiceBase::EventIncomingRpcResponse::Process(ServiceBase& service) {
    std::optional<RpcCall> call = service.RemoveCall(callId);
    if (!call)
        return;
    // A blocked caller is woken here for a time-out or disconnect, while its answer comes through
    // ProcessResponses. The type id can be 0 because SendRpcRequestWaitResponse reads only the
    // message and the code.
    if (call->IsPromise())
        call->notifier->SetValue(RpcMessage(0, callId, msg, code));
    else if (call->IsCallback())
        call->callback(code, msg);
}

}  // namespace KLDMatchProtocol

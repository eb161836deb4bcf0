#pragma once
// The remote-call frame: typed calls over the bodies of the packet link.
//
// Every message travels in a frame (little-endian, through the bit streams):
//   type id (32 bits) | size (32 bits: the bytes after these two fields) |
//   call id (32 bits) | status (32 bits, answers only) | the message's bits,
//   its last byte padded with zero bits and counted in the size.
// An answer whose status is not SUCCESS has no message. Requests the other
// side sends are looked up in the request table, answers to this side's
// calls in the answer table; a concrete service fills both in
// SetupRpcTables.
//
// Threads. The packet layer's threads hand in bodies and connection events;
// they only read and queue. The owner calls ProcessIncoming regularly on
// one thread of its own (while ShouldProcessIncoming holds): time-outs,
// answers to callback calls, requests, connects and disconnects all run
// there, one at a time, with none of the frame's locks held, so they may
// send. Any thread may send. A waiting call is woken on the thread that
// read its answer, or on the owner's thread (time-out, disconnect); it must
// never be made on the owner's thread, which is the one that would end it.
//
// Lock order: the send lock (call ids and the send staging, held while one
// frame is numbered, registered, built and handed to the send function),
// then the pending-calls table, then the event queue, then an event pool;
// the packet layer's locks come after the send lock.
//
// A service is held in a std::shared_ptr (Setup checks): the handler
// functions it gives the packet layer and the answer objects it gives its
// request handlers refer to it weakly and do nothing once it is gone.

#include <any>
#include <atomic>
#include <concepts>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "network/link/packet/callbacks.h"
#include "network/link/packet/promise.h"
#include "network/link/rpc/message_base.h"
#include "network/link/rpc/msg_status.h"
#include "network/link/rpc/object_pool.h"
#include "network/link/rpc/ring_queue.h"
#include "network/link/serialization/stream.h"
#include "platform/time/time_span.h"

namespace KLDMatchProtocol {

class ServiceBase;

// The answer object a request handler gets: it sends one answer for the
// request's call id, at once or later, from any thread.
class RpcResponseBase {
public:
    RpcResponseBase() = default;
    RpcResponseBase(std::weak_ptr<ServiceBase> service, std::uint32_t responseTypeId,
                    std::uint32_t callId)
        : responseTypeId(responseTypeId), callId(callId), service_(std::move(service)) {}

    // Sends the message as the answer (status SUCCESS); none sends an answer
    // without a message (FAIL_NOT_IMPLEMENTED). The result of the send; once
    // the service is gone nothing is sent and the result is
    // FAIL_NOT_CONNECTED.
    MsgStatusCode SetBase(const std::shared_ptr<MessageBase>& message) const;

    std::uint32_t responseTypeId = 0;
    std::uint32_t callId = 0;

private:
    std::weak_ptr<ServiceBase> service_;  // stands for the service's bound send
};

// The answer object typed by the answer's message class.
template <class T>
requires std::derived_from<T, MessageBase>
class RpcResponse : public RpcResponseBase {
public:
    explicit RpcResponse(const RpcResponseBase& response) : RpcResponseBase(response) {}

    MsgStatusCode Set(const std::shared_ptr<T>& message) const { return SetBase(message); }
};

class ServiceBase : public std::enable_shared_from_this<ServiceBase> {
public:
    static constexpr std::int32_t DEFAULT_TIMEOUT_MS = 30000;
    static constexpr std::uint32_t SEND_BUFFER_SIZE = 65536;  // the largest frame

    enum class RpcMessageType : std::int32_t { REQUEST = 0, RESPONSE = 1 };

    struct RpcMessage {
        RpcMessage() = default;
        RpcMessage(std::uint32_t typeId, std::uint32_t callId, std::shared_ptr<MessageBase> msg)
            : typeId(typeId), callId(callId), msg(std::move(msg)) {}
        RpcMessage(std::uint32_t typeId, std::uint32_t callId, std::shared_ptr<MessageBase> msg,
                   MsgStatusCode code)
            : typeId(typeId), callId(callId), msg(std::move(msg)), code(code) {}

        std::uint32_t typeId = 0;
        std::uint32_t callId = 0;
        std::shared_ptr<MessageBase> msg;
        MsgStatusCode code;
    };

    using HandleRpcResponse =
        std::function<void(MsgStatusCode responseCode, std::shared_ptr<MessageBase> response)>;
    using HandleRpcRequestNoResponse = std::function<void(std::shared_ptr<MessageBase> request)>;
    using HandleRpcRequestWithResponse =
        std::function<void(std::shared_ptr<MessageBase> request, RpcResponseBase response)>;
    using CreateRpcMessage = std::function<std::shared_ptr<MessageBase>()>;

    // A call waiting for its answer: a waiting caller's promise, or a callback.
    struct RpcCall {
        RpcCall() = default;
        explicit RpcCall(network::link::packet::Promise<RpcMessage> notifier)
            : notifier(std::move(notifier)) {}
        explicit RpcCall(HandleRpcResponse callback) : callback(std::move(callback)) {}

        bool IsPromise() const noexcept { return notifier.has_value(); }
        bool IsCallback() const noexcept { return static_cast<bool>(callback); }

        std::optional<network::link::packet::Promise<RpcMessage>> notifier;
        HandleRpcResponse callback;
    };

    struct RpcCallTimeout {
        std::uint32_t callId = 0;
        std::int32_t ms = 0;
        platform::time::TimeSpan start;  // the monotonic clock when the call was registered
    };

    // One message type of a table.
    struct RpcMessageInfo {
        // Calls whichever handler is set; false when neither is.
        bool HandleRequest(const std::shared_ptr<MessageBase>& request,
                           const RpcResponseBase& response) const;

        // For an answer type its request's type, for a request type its answer's.
        std::uint32_t otherTypeId = 0;
        CreateRpcMessage creator;  // an empty message of the type
        HandleRpcRequestNoResponse handleNoResponse;
        HandleRpcRequestWithResponse handleWithResponse;
    };
    using RpcLookup = std::unordered_map<std::uint32_t, RpcMessageInfo>;

    // Work for the owner's thread, from fixed pools of the service.
    class EventBase;
    class EventNetConnect;
    class EventNetDisconnect;
    class EventIncomingRpcRequest;
    class EventIncomingRpcResponse;
    template <class T>
    struct EventPool;

    // Empty functions are an ArgumentNullError.
    ServiceBase(network::link::packet::MessageSender sendFunc,
                network::link::packet::ReadyCheck readyFunc);
    virtual ~ServiceBase();
    ServiceBase(const ServiceBase&) = delete;
    ServiceBase& operator=(const ServiceBase&) = delete;

    // Fills the tables, once, before the handlers go to the packet layer. A
    // service not held in a std::shared_ptr is an InvalidOperationError.
    void Setup();

    // For the packet layer. Both hold the service weakly.
    network::link::packet::MessageHandler GetMessageHandlerFunction();
    network::link::packet::EventHandler GetEventHandlerFunction();

    bool IsReadyToSend() const;
    // The link is up, or its loss (or any event) has not been processed yet.
    bool ShouldProcessIncoming() const;
    // On the owner's thread: time-outs, then the queued events.
    void ProcessIncoming();

    // Sends a request and blocks until its answer, time-out or disconnect;
    // response is the answer's message, or none. Never on the owner's thread.
    MsgStatusCode SendRpcRequestWaitResponse(const std::shared_ptr<MessageBase>& message,
                                             std::uint32_t typeId, std::int32_t msTimeout,
                                             std::shared_ptr<MessageBase>& response);
    // Sends a request; the callback gets the outcome later on the owner's
    // thread, or before this returns when the send fails. Without a callback
    // nothing waits for the answer.
    MsgStatusCode SendRpcRequestCallbackResponse(const std::shared_ptr<MessageBase>& message,
                                                 std::uint32_t typeId, std::int32_t msTimeout,
                                                 HandleRpcResponse callback);
    // A notification: nothing waits for an answer. The first form takes the
    // next call id.
    MsgStatusCode SendRpcRequest(const std::shared_ptr<MessageBase>& message, std::uint32_t typeId);
    MsgStatusCode SendRpcRequest(const std::shared_ptr<MessageBase>& message, std::uint32_t typeId,
                                 std::uint32_t callId);
    // Builds and sends one frame. An answer may come without a message.
    MsgStatusCode SendRpcMessageInternal(const std::shared_ptr<MessageBase>& message,
                                         std::uint32_t typeId, std::uint32_t callId,
                                         bool isResponse);

    // Runs the request handler of the type; false when it has none.
    bool HandleRpcRequest(std::uint32_t typeId, const std::shared_ptr<MessageBase>& msg,
                          std::uint32_t callId);

protected:
    // On the owner's thread, when the link comes up or its loss is processed.
    virtual void OnConnect() {}
    virtual void OnDisconnect() {}
    // Adds one entry per message type to each table.
    virtual void SetupRpcTables(RpcLookup& rpcRequestLookup, RpcLookup& rpcResponseLookup) = 0;

    // The next call id to take (it starts at 0), for doubles and tests that
    // need the counter elsewhere, such as near its wrap.
    void SetNextCallId(std::uint32_t callId);

    // On a network thread: the frames of one received body, from the
    // reader's position, within size bytes and the reader's limit.
    void ReadIncomingNetworkMessages(network::link::serialization::StreamReader& reader,
                                     std::uint32_t size);
    // On a network thread: CONNECT and DISCONNECT are queued, other codes ignored.
    void HandleEvent(std::uint32_t eventCode, const std::any& eventParam);

private:
    // Frames and answers of a body.
    bool ReadFrame(std::span<const std::uint32_t> words, std::uint32_t capacity,
                   std::uint64_t& position, std::uint64_t end);
    void QueueResponse(RpcMessage message);
    void QueueRequest(std::uint32_t typeId, std::uint32_t callId, std::shared_ptr<MessageBase> msg);
    void ProcessResponses();
    void QueueEvent(std::unique_ptr<EventBase> event);
    void ProcessTimeouts();
    void ProcessEvents();

    // Under the send lock: the next free call id, registered with its time-out.
    std::uint32_t RegisterCall(RpcCall call, std::int32_t msTimeout);
    std::optional<RpcCall> RemoveCall(std::uint32_t callId);
    MsgStatusCode SendFrame(const std::shared_ptr<MessageBase>& message, std::uint32_t typeId,
                            std::uint32_t callId, bool isResponse);

    const network::link::packet::MessageSender sendFunc_;
    const network::link::packet::ReadyCheck readyFunc_;
    // Changed only by the connect and disconnect events.
    std::atomic<bool> connected_{false};

    // Filled by Setup; read without a lock afterwards.
    RpcLookup rpcRequestLookup_;
    RpcLookup rpcResponseLookup_;

    std::mutex sendLock_;
    std::uint32_t rpcCallId_ = 0;
    std::vector<std::uint32_t> sendBuffer_;
    std::vector<std::uint8_t> sendBufferBytes_;
    network::link::serialization::StreamWriter sendWriter_;
    std::uint32_t dirtyWords_ = 0;  // words the last frame may have set

    std::mutex pendingLock_;
    std::map<std::uint32_t, RpcCall> pendingRpcs_;
    std::deque<RpcCallTimeout> pendingRpcTimeouts_;  // oldest first

    mutable std::mutex eventsLock_;
    network::link::rpc::RingQueue<std::unique_ptr<EventBase>> events_;

    std::mutex responsesLock_;
    network::link::rpc::RingQueue<RpcMessage> incomingRpcResponses_;

    std::unique_ptr<EventPool<EventNetConnect>> connectPool_;
    std::unique_ptr<EventPool<EventNetDisconnect>> disconnectPool_;
    std::unique_ptr<EventPool<EventIncomingRpcRequest>> requestPool_;
    std::unique_ptr<EventPool<EventIncomingRpcResponse>> responsePool_;
};

// A pool of one event class, with its own lock.
template <class T>
struct ServiceBase::EventPool {
    EventPool(int start, int max) : pool(start, max) {}

    std::mutex key;
    ObjectPool<T> pool;
};

class ServiceBase::EventBase : public IPooledObject {
public:
    using PoolReturn = std::function<void(std::unique_ptr<EventBase> event)>;

    virtual void Process(ServiceBase& service) = 0;
    void Reset() override {}

    // Back to the pool the event came from; freed when it came from none or
    // the pool is full.
    static void ReturnToPool(std::unique_ptr<EventBase> event);
    void SetupPool(PoolReturn poolReturn) { poolReturn_ = std::move(poolReturn); }

    // An event from the pool, under the pool's lock, set up to return there.
    template <class T>
    static std::unique_ptr<T> FromPool(EventPool<T>& pool) {
        std::unique_ptr<T> event;
        {
            std::lock_guard lock(pool.key);
            event = pool.pool.Get();
        }
        event->SetupPool(CreateReturnToPool(pool));
        return event;
    }
    template <class T>
    static PoolReturn CreateReturnToPool(EventPool<T>& pool) {
        return [&pool](std::unique_ptr<EventBase> event) {
            std::unique_ptr<T> typed(static_cast<T*>(event.release()));
            typed->Reset();  // lets go of its message before the lock is taken
            std::lock_guard lock(pool.key);
            pool.pool.Return(std::move(typed));
        };
    }

private:
    PoolReturn poolReturn_;
};

// Marks the service connected and calls OnConnect, unless it already is.
class ServiceBase::EventNetConnect final : public ServiceBase::EventBase {
public:
    void Process(ServiceBase& service) override;
};

// Fails every registered call with FAIL_DISCONNECT and calls OnDisconnect,
// unless the loss was processed already.
class ServiceBase::EventNetDisconnect final : public ServiceBase::EventBase {
public:
    void Process(ServiceBase& service) override;
    void Reset() override { rpcs.clear(); }

    std::vector<std::unique_ptr<EventIncomingRpcResponse>> rpcs;  // reused
};

// Runs the request handler of the type.
class ServiceBase::EventIncomingRpcRequest final : public ServiceBase::EventBase {
public:
    void Process(ServiceBase& service) override;
    void Reset() override {
        typeId = 0;
        msg.reset();
        callId = 0;
    }

    std::uint32_t typeId = 0;
    std::shared_ptr<MessageBase> msg;
    std::uint32_t callId = 0;
};

// Ends a call with its outcome, unless something ended it first.
class ServiceBase::EventIncomingRpcResponse final : public ServiceBase::EventBase {
public:
    void Process(ServiceBase& service) override;
    void Reset() override {
        callId = 0;
        msg.reset();
        code = MsgStatus::NONE;
    }

    std::uint32_t callId = 0;
    std::shared_ptr<MessageBase> msg;
    MsgStatusCode code;
};

}  // namespace KLDMatchProtocol

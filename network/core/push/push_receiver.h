#pragma once
// Dispatch of pushes by their type number to text handlers, at once or
// through a queue that one thread fills and another drains; and Push, the
// receiver of the game's push types, whose handlers parse the message text and
// call a virtual method that does nothing here (the client's push callbacks
// override them).

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "common/json/json_reader.h"
#include "common/reflection/type_info.h"
#include "network/core/message/network_response.h"
#include "network/core/push/push_request.h"
#include "network/core/push/push_types.h"

namespace network::core::push {

class PushReceiverBase {
public:
    using Handler = std::function<void(const std::optional<std::string>& message)>;

    virtual ~PushReceiverBase() = default;
    PushReceiverBase(const PushReceiverBase&) = delete;
    PushReceiverBase& operator=(const PushReceiverBase&) = delete;

    // Calls the handler of request.MessageType with its Message and returns
    // true; false when no handler is registered for that type. Takes no lock;
    // an error of the handler (a text the reader cannot parse) reaches the
    // caller.
    bool HandleMessage(const PushRequest& request) const;
    // Queues the request for HandleDelayedMessages; any thread.
    void HandleMessageDelayed(std::shared_ptr<PushRequest> request);
    // Handles the requests queued when it starts, in order, each outside the
    // lock; requests queued meanwhile wait for the next call, and those of a
    // type without a handler are dropped.
    void HandleDelayedMessages();

protected:
    PushReceiverBase() = default;
    // For constructors only: the map is read without a lock afterwards.
    void RegisterHandler(PushType type, Handler handler);
    // A handler that reads the text as T (a described class: one object; an
    // Array<...>: the array) and calls `method` with it.
    template <class T, class Receiver, class Arg>
    void RegisterMessageHandler(PushType type, void (Receiver::*method)(Arg)) {
        auto* self = static_cast<Receiver*>(this);
        RegisterHandler(type, [self, method](const std::optional<std::string>& text) {
            (self->*method)(common::json::Deserializer::Deserialize<T>(text));
        });
    }

private:
    std::unordered_map<std::int32_t, Handler> handlers_;
    std::mutex delayedLock_;
    std::deque<std::shared_ptr<PushRequest>> delayedMessages_;
};

// The game's push types (push_types.h). The handlers whose message classes
// belong to the message folders above this one are added with those folders;
// until then HandleMessage returns false for their types.
class Push : public PushReceiverBase {
public:
    using DatabaseResponse = std::shared_ptr<message::NetworkDatabaseResponse>;
    using DatabaseResponses = common::reflection::Array<DatabaseResponse>;

    Push();

protected:
    // The id of the match that starts.
    virtual void OnPushMatchStarting(DatabaseResponse) {}
    // The ids of the friends removed.
    virtual void OnPushFriendRemoved(DatabaseResponses) {}
    virtual void OnPushFriendRequestDeleted(DatabaseResponse) {}
    virtual void OnPushFriendMatchRequestDeleted(DatabaseResponse) {}
    virtual void OnPushSocialGroupInviteDeleted(DatabaseResponse) {}
};

}  // namespace network::core::push

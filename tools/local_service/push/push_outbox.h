#pragma once
// Where rules queue the pushes of their work. A rule runs inside its
// account's transaction, which holds the world's lock; a push sent from there
// could wait on a slow socket with the world held, and a rule that raises
// afterwards would leave a push of a change that never happened. So a rule
// only queues (Outbox::Queue) and the code that owns the transaction delivers
// the queue once the transaction has committed and ended, or drops it.
//
// An Outbox is the current one of its thread from its making to its end;
// outboxes nest (a timed piece of work run before a request has its own).
// Queue without a current outbox drops the push (a rule run by a unit test).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/serializer.h"
#include "network/core/push/push_request.h"
#include "network/core/push/push_types.h"

namespace tools::local_service::push {

class PushPublisher;

struct QueuedPush {
    std::string account;
    network::core::push::PushRequest request;
};

class Outbox {
public:
    Outbox();
    ~Outbox();
    Outbox(const Outbox&) = delete;
    Outbox& operator=(const Outbox&) = delete;

    // Queues `request` for `account` in the thread's current outbox.
    static void Queue(const std::string& account, network::core::push::PushRequest request);
    // The push of type `type` carrying `message`'s JSON text.
    template <class M>
    static void Queue(const std::string& account, network::core::push::PushType type, const M& message) {
        network::core::push::PushRequest request;
        request.UserIds = std::make_shared<std::vector<std::optional<std::string>>>(
            std::vector<std::optional<std::string>>{account});
        request.MessageType = static_cast<std::int32_t>(type);
        request.Message = common::json::Serializer::Serialize(message);
        Queue(account, std::move(request));
    }

    // What was queued, in order; the outbox is empty after.
    std::vector<QueuedPush> Take();
    // Sends what was queued through `publisher` (null: drops it).
    void DeliverTo(PushPublisher* publisher);

private:
    Outbox* outer_;
    std::vector<QueuedPush> queued_;
};

}  // namespace tools::local_service::push

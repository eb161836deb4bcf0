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
// A push's text is made after the commit (Seal), so the records it carries
// have the times the commit stamped on them.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/serializer.h"
#include "network/core/push/push_request.h"
#include "network/core/push/push_types.h"
#include "tools/local_service/world/world_store.h"

namespace tools::local_service::push {

class PushPublisher;

struct QueuedPush {
    std::string account;
    network::core::push::PushRequest request;
};

class Outbox {
public:
    // The message's JSON text, made once the transaction has committed.
    using MessageText = std::function<std::string()>;

    Outbox();
    ~Outbox();
    Outbox(const Outbox&) = delete;
    Outbox& operator=(const Outbox&) = delete;

    // Queues a push of type `type` for `account` in the thread's current
    // outbox; its text is made by Seal.
    static void QueueText(const std::string& account, network::core::push::PushType type, MessageText text);
    // The push carrying `message`'s JSON text as it is now.
    template <class M>
    static void Queue(const std::string& account, network::core::push::PushType type, const M& message) {
        QueueText(account, type, [text = common::json::Serializer::Serialize(message)] { return text; });
    }
    // The push carrying `records` (records of `world`, staged by the rule),
    // each with the time its commit stamped on it, so that the client's
    // cache takes it and a later read of the same record alike.
    template <class R>
    static void QueueRecords(const world::Transaction& world, network::core::push::PushType type,
                             std::vector<std::shared_ptr<R>> records) {
        QueueText(world.Account(), type, [&world, records] {
            for (const auto& record : records) Stamp(world, *record);
            return common::json::Serializer::Serialize(
                std::make_shared<std::vector<std::shared_ptr<R>>>(records));
        });
    }
    template <class R>
    static void QueueRecord(const world::Transaction& world, network::core::push::PushType type,
                            std::shared_ptr<R> record) {
        QueueText(world.Account(), type, [&world, record] {
            Stamp(world, *record);
            return common::json::Serializer::Serialize(record);
        });
    }
    // Sets `record`'s time to its commit's stamp in `world`.
    static void Stamp(const world::Transaction& world, world::Record& record);

    // Makes the queued pushes' texts: after the commit, while the
    // transaction is still open (its stamps are read).
    void Seal();
    // What was queued, sealed, in order; the outbox is empty after.
    std::vector<QueuedPush> Take();
    // Sends what was queued through `publisher` (null: drops it).
    void DeliverTo(PushPublisher* publisher);

private:
    struct Pending {
        std::string account;
        network::core::push::PushType type;
        MessageText text;
    };

    Outbox* outer_;
    std::vector<Pending> pending_;
    std::vector<QueuedPush> sealed_;
};

}  // namespace tools::local_service::push

/*
 * Keeps a chain of outboxes for each thread: the newest one collects what is queued, and its
 * destructor makes the one before it current again. Pushes wait as functions in pending_, become
 * requests in sealed_, and leave through Take or DeliverTo.
 */
#include "tools/local_service/push/push_outbox.h"

#include <utility>

#include "network/core/message/network_response.h"
#include "tools/local_service/push/push_server.h"
#include "tools/local_service/world/records.h"

namespace tools::local_service::push {
namespace {

thread_local Outbox* current = nullptr;

}  // namespace

Outbox::Outbox() : outer_(current) { current = this; }

// Outboxes must end on their own thread in reverse order of making, as scoped locals do.
Outbox::~Outbox() { current = outer_; }

void Outbox::QueueText(const std::string& account, network::core::push::PushType type, MessageText text) {
    if (current == nullptr) return;
    current->pending_.push_back({account, type, std::move(text)});
}

void Outbox::Stamp(const world::Transaction& world, world::Record& record) {
    auto* response = dynamic_cast<network::core::message::NetworkResponse*>(&record);
    const std::optional<std::string> id = world::IdOf(record);
    if (response == nullptr || !id) return;
    if (auto stamp = world.Stamp(record.GetClassDesc(), *id)) response->Timestamp = *stamp;
}

void Outbox::Seal() {
    // Emptying pending_ first lets Seal run again, as Take does, without making a push twice.
    for (Pending& pending : std::exchange(pending_, {})) {
        QueuedPush push{pending.account, {}};
        push.request.UserIds = std::make_shared<std::vector<std::optional<std::string>>>(
            std::vector<std::optional<std::string>>{pending.account});
        push.request.MessageType = static_cast<std::int32_t>(pending.type);
        push.request.Message = pending.text();
        sealed_.push_back(std::move(push));
    }
}

std::vector<QueuedPush> Outbox::Take() {
    Seal();
    return std::exchange(sealed_, {});
}

void Outbox::DeliverTo(PushPublisher* publisher) {
    // Taken before the null check, so a null publisher empties the outbox too.
    std::vector<QueuedPush> pushes = Take();
    if (publisher == nullptr) return;
    for (const QueuedPush& push : pushes) publisher->Publish(push.account, push.request);
}

}  // namespace tools::local_service::push

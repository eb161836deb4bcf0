#include "tools/local_service/push/push_outbox.h"

#include <utility>

#include "tools/local_service/push/push_server.h"

namespace tools::local_service::push {
namespace {

thread_local Outbox* current = nullptr;

}  // namespace

Outbox::Outbox() : outer_(current) { current = this; }

Outbox::~Outbox() { current = outer_; }

void Outbox::Queue(const std::string& account, network::core::push::PushRequest request) {
    if (current == nullptr) return;
    current->queued_.push_back({account, std::move(request)});
}

std::vector<QueuedPush> Outbox::Take() { return std::exchange(queued_, {}); }

void Outbox::DeliverTo(PushPublisher* publisher) {
    std::vector<QueuedPush> pushes = Take();
    if (publisher == nullptr) return;
    for (const QueuedPush& push : pushes) publisher->Publish(push.account, push.request);
}

}  // namespace tools::local_service::push

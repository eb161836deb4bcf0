#include "network/core/push/push_receiver.h"

namespace network::core::push {

bool PushReceiverBase::HandleMessage(const PushRequest& request) const {
    const auto handler = handlers_.find(request.MessageType);
    if (handler == handlers_.end())
        return false;
    handler->second(request.Message);
    return true;
}

void PushReceiverBase::HandleMessageDelayed(std::shared_ptr<PushRequest> request) {
    std::lock_guard guard(delayedLock_);
    delayedMessages_.push_back(std::move(request));
}

void PushReceiverBase::HandleDelayedMessages() {
    std::size_t count;
    {
        std::lock_guard guard(delayedLock_);
        count = delayedMessages_.size();
    }
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<PushRequest> request;
        {
            std::lock_guard guard(delayedLock_);
            if (delayedMessages_.empty())
                return;
            request = std::move(delayedMessages_.front());
            delayedMessages_.pop_front();
        }
        if (request)
            HandleMessage(*request);
    }
}

void PushReceiverBase::RegisterHandler(PushType type, Handler handler) {
    handlers_[static_cast<std::int32_t>(type)] = std::move(handler);
}

Push::Push() {
    using message::NetworkDatabaseResponse;
    RegisterMessageHandler<NetworkDatabaseResponse>(PushType::PushMatchStarting, &Push::OnPushMatchStarting);
    RegisterMessageHandler<DatabaseResponses>(PushType::PushFriendRemoved, &Push::OnPushFriendRemoved);
    RegisterMessageHandler<NetworkDatabaseResponse>(PushType::PushFriendRequestDeleted,
                                                    &Push::OnPushFriendRequestDeleted);
    RegisterMessageHandler<NetworkDatabaseResponse>(PushType::PushFriendMatchRequestDeleted,
                                                    &Push::OnPushFriendMatchRequestDeleted);
    RegisterMessageHandler<NetworkDatabaseResponse>(PushType::PushSocialGroupInviteDeleted,
                                                    &Push::OnPushSocialGroupInviteDeleted);
}

}  // namespace network::core::push


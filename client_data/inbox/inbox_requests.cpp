#include "client_data/inbox/inbox_requests.h"

#include <memory>
#include <utility>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/validator.h"
#include "client_data/inbox/inbox_manager.h"
#include "client_data/runner/request_run.h"
#include "client_data/runner/tracked_task.h"
#include "network/core/requests/request_factory.h"
#include "platform/errors/errors.h"

namespace client_data::inbox {

namespace {

using callbacks::CallbackQueue;
using callbacks::Validator;
using network::core::requests::RequestFactory;

std::shared_ptr<InboxMessageUserData> RequireMyInbox() {
    std::shared_ptr<InboxMessageUserData> inbox = InboxManager::MyInbox();
    if (!inbox) throw platform::errors::InvalidOperationError("No inbox is set up for the signed-in user");
    return inbox;
}

Task<> GetMessages(InboxRequests::InboxMessagesCallback callback, InboxSettings config) {
    const std::shared_ptr<InboxMessageUserData> inbox = RequireMyInbox();
    Task<InboxMessageUserData::ListResult> listing = inbox->GetManyInboxMessageDataContainerAsync(std::move(config));
    InboxMessageUserData::ListResult result = co_await listing;
    CallbackQueue::Enqueue(callback, InboxRequests::GET_INBOX_MESSAGES, std::move(result));
}

Task<> RemoveMessage(InboxRequests::RemoveCallback callback, std::string messageId) {
    const std::shared_ptr<InboxMessageUserData> inbox = RequireMyInbox();
    Task<RequestStatus> removing = inbox->RemoveInboxMessage(std::move(messageId));
    const RequestStatus status = co_await removing;
    CallbackQueue::Enqueue(callback, InboxRequests::REMOVE_INBOX_MESSAGE, status);
}

}  // namespace

void InboxRequests::RequestGetInboxMessages(InboxMessagesCallback callback) {
    if (!Validator::IsLoggedIn(callback, GET_INBOX_MESSAGES)) return;
    // A plain function over the parameters: a coroutine lambda's captures would die with the lambda.
    auto body = [callback](const InboxSettings& config) { return GetMessages(callback, config); };
    runner::RunRequest(std::move(callback), GET_INBOX_MESSAGES,
                       RequestFactory::Swizzle::Create(Config::InboxConfig::Request()),
                       std::move(body));
}

void InboxRequests::RequestRemoveInboxMessage(std::string messageId, RemoveCallback callback) {
    if (!Validator::IsLoggedIn(callback, REMOVE_INBOX_MESSAGE)) return;
    auto body = [callback, messageId = std::move(messageId)] { return RemoveMessage(callback, messageId); };
    runner::RunRequest(std::move(callback), REMOVE_INBOX_MESSAGE, std::move(body));
}

}  // namespace client_data::inbox

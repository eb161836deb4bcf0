/*
 * Sends patches of a device token record and reports each outcome through the callback queue. A
 * public method packs its arguments into a body that starts a coroutine, and gives it to the
 * runner under the request's name. The coroutine fills a DeviceTokenRequest, names the members to
 * write, and ends in PatchDeviceToken, which does the sending for both. No state is kept here:
 * arguments travel by value through the lambda and the coroutine frames.
 */
#include "client_data/push/client/push_requests.h"

#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/validator.h"
#include "client_data/runner/request_run.h"
#include "client_data/runner/tracked_task.h"
#include "client_data/translation/translation_manager.h"
#include "network/messages/push/push.h"
#include "network/routing/services/push_routing.h"
#include "platform/errors/errors.h"

namespace client_data::push {

namespace {

using callbacks::CallbackQueue;
using callbacks::Validator;
using network::core::status::RequestStatus;
using platform::async::Task;
using DeviceTokenRequest = Message::Services::Push::DeviceTokenRequest;

// These names reach the callback's status as its caller. They view string literals, so passing
// them as string_view across a suspension is fine.
constexpr std::string_view REFRESH_PUSH_IDENTIFIERS = "RequestRefreshPushIdentifiers";
constexpr std::string_view UPDATE_PUSH_LANGUAGE = "RequestUpdatePushLanguage";

// Parameters are taken by value because the coroutine outlives the call that starts it. With no
// route it throws before anything is queued, so the callback is not called from here.
Task<> PatchDeviceToken(PushRequests::Callback callback, std::shared_ptr<DeviceTokenRequest> request,
                        std::string_view callingFunction) {
    const auto routing = network::routing::PushRouting::Default();
    if (routing == nullptr)
        throw platform::errors::InvalidOperationError("No host is set for the push service");
    // The route takes a list of records, so the single one is wrapped.
    auto requests = std::make_shared<std::vector<std::shared_ptr<DeviceTokenRequest>>>();
    requests->push_back(std::move(request));
    // Named before it is awaited: GCC 12 destroys temporaries of an awaited call twice.
    Task<RequestStatus> sending = routing->PatchDeviceToken(std::move(requests))->SendUnwrapCodeAsync();
    const RequestStatus status = co_await sending;
    // Failures take this path as well: a 503 reaches the callback as a status, not as an
    // exception.
    CallbackQueue::Enqueue(callback, callingFunction, status);
}

Task<> RefreshPushIdentifiers(PushRequests::Callback callback, std::string deviceToken) {
    std::optional<std::string> identifier;
    // When signed out, the validator has already answered the callback, so returning without a
    // word keeps it to one answer.
    if (!Validator::IsLoggedIn(identifier, callback, REFRESH_PUSH_IDENTIFIERS))
        co_return;
    auto request = std::make_shared<DeviceTokenRequest>();
    request->Identifier = std::move(deviceToken);
    request->UserId = std::move(identifier);
    request->PushLanguage = translation::TranslationSettings::CurrentLanguage();
    // The operations name the members the patch writes, one set each, in this order.
    request->AddPatchOperationSet({std::string(DeviceTokenRequest::USER_ID_ID)});
    request->AddPatchOperationSet({std::string(DeviceTokenRequest::PUSH_LANGUAGE_ID)});
    Task<> patching = PatchDeviceToken(std::move(callback), std::move(request), REFRESH_PUSH_IDENTIFIERS);
    co_await patching;
}

Task<> UpdatePushLanguage(PushRequests::Callback callback, std::string deviceToken,
                          Enum::Shared::TranslationLanguage pushLanguage) {
    auto request = std::make_shared<DeviceTokenRequest>();
    request->Identifier = std::move(deviceToken);
    request->PushLanguage = pushLanguage;
    // UserId is neither filled nor named, so the patch leaves the device's user alone.
    request->AddPatchOperationSet({std::string(DeviceTokenRequest::PUSH_LANGUAGE_ID)});
    Task<> patching = PatchDeviceToken(std::move(callback), std::move(request), UPDATE_PUSH_LANGUAGE);
    co_await patching;
}

}  // namespace

void PushRequests::RequestRefreshPushIdentifiers(std::string deviceToken, Callback callback) {
    // Built before the callback is moved into the runner, so it holds its own copy. The lambda is
    // not mutable: each run copies the token into the coroutine.
    auto body = [callback, deviceToken = std::move(deviceToken)] { return RefreshPushIdentifiers(callback, deviceToken); };
    runner::RunRequest(std::move(callback), REFRESH_PUSH_IDENTIFIERS, std::move(body));
}

void PushRequests::RequestUpdatePushLanguage(std::string deviceToken, Enum::Shared::TranslationLanguage pushLanguage,
                                             Callback callback) {
    auto body = [callback, deviceToken = std::move(deviceToken), pushLanguage] {
        return UpdatePushLanguage(callback, deviceToken, pushLanguage);
    };
    runner::RunRequest(std::move(callback), UPDATE_PUSH_LANGUAGE, std::move(body));
}

}  // namespace client_data::push

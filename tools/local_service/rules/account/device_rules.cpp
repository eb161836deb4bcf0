/*
 * Answers two calls of the PushRouting service out of stored records. Both handlers take the
 * requests, the calling account and its world from the CallContext, and report failure through the
 * status of the RuleAnswer. The patching handler writes to the caller's world, while the counting
 * handler also looks into other accounts' worlds through the store and changes nothing.
 */
#include "tools/local_service/rules/account/device_rules.h"

#include <memory>
#include <utility>
#include <vector>

#include "network/core/message/patch_operation.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/push/push.h"

namespace tools::local_service::rules {
namespace {

using calls::CallContext;
using calls::RequestStatusCode;
using calls::RuleAnswer;
namespace push = ::Message::Services::Push;

// The first bad request ends the call. Nothing here undoes a Put made for an earlier request, so
// what becomes of it rests with the owner of the transaction.
RuleAnswer PatchDeviceToken(CallContext& context) {
    world::Transaction& world = *context.world;
    const std::string& account = *context.account;
    std::vector<world::RecordPtr> changed;
    for (const world::RecordPtr& element : context.requests) {
        // The cast is unchecked and relies on the registration below pairing this handler with the
        // right request type.
        const auto& request = static_cast<const push::DeviceTokenRequest&>(*element);
        if (!request.Identifier || request.Identifier->empty()) return RuleAnswer::Fail(RequestStatusCode::HttpBadRequest);
        world::RecordPtr record = world.Find(push::DeviceTokenResponse::Desc(), *request.Identifier);
        if (!record) {
            auto fresh = std::make_shared<push::DeviceTokenResponse>();
            fresh->Identifier = request.Identifier;
            // The caller is set as owner up front, so a new record passes the owner test unless a
            // patch changes UserId.
            fresh->UserId = account;
            record = std::move(fresh);
        }
        // Patches run before the owner test, so one that rewrites UserId is judged by its result,
        // and a refused record never reaches Put.
        if (request.PatchOperations) {
            for (const auto& operation : *request.PatchOperations) {
                if (!operation || !operation->PerformOperation(element, record)) {
                    return RuleAnswer::Fail(RequestStatusCode::HttpBadRequest);
                }
            }
        }
        // A device of the caller's stays the caller's: it is no way to reach another user's pushes.
        if (static_cast<const push::DeviceTokenResponse&>(*record).UserId != account) {
            return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
        }
        world.Put(*record);
        // The move empties record, so it has to follow the Put that reads it.
        changed.push_back(std::move(record));
    }
    return RuleAnswer{RequestStatusCode::HttpOK, std::move(changed)};
}

RuleAnswer GetUserActivity(CallContext& context) {
    using GameAccount = ::Message::Services::GameAccount::GameAccountResponse;
    // Only the first request counts; at() throws if there is none.
    const auto& request = static_cast<const push::ActiveUserRequest&>(*context.requests.at(0));
    std::uint64_t count = 0;
    for (const std::string& account : context.store.Accounts()) {
        // Read without waiting: another request may hold that world (the caller holds its own).
        const auto record = account == *context.account
                                ? std::dynamic_pointer_cast<GameAccount>(context.world->Find(GameAccount::Desc(), account))
                                : std::dynamic_pointer_cast<GameAccount>(context.store.Peek(account, GameAccount::Desc(), account));
        // An account without a game account record is skipped. With times 100 to 200, activity at
        // 200 counts and at 201 does not; a start after the end gives 0.
        if (record && record->LastActivity >= request.StartTime && record->LastActivity <= request.EndTime) ++count;
    }
    auto answer = std::make_shared<push::ActiveUserResponse>();
    answer->Timestamp = context.now;
    answer->ActiveUserCount = count;
    return RuleAnswer{RequestStatusCode::HttpOK, {std::move(answer)}};
}

}  // namespace

void AddDeviceRules(calls::RuleSet& rules) {
    rules.Add("PushRouting", "PatchDeviceToken", &PatchDeviceToken);
    rules.Add("PushRouting", "GetUserActivity", &GetUserActivity);
}

}  // namespace tools::local_service::rules

#pragma once
// What the social request bodies share (internal to this library): the
// runner of every body under its tag, the sign-in check and the answer of an
// intermediate failure.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "client_data/callbacks/validator.h"
#include "client_data/runner/tracked_task.h"
#include "network/core/status/request_status.h"

namespace client_data::social::requests::detail {

// The runner of every body: not discrete, no custom id, the tag as the request's name.
template <class Callback, class Body>
void Run(Callback callback, std::string_view tag, Body body) {
    (void)runner::TrackedTask::Run(std::move(callback), std::move(body), false, {}, std::string(tag));
}
template <class Callback, class Settings, class Body>
void Run(Callback callback, std::string_view tag, Settings settings, Body body) {
    (void)runner::TrackedTask::Run(std::move(callback), std::move(settings), std::move(body), false, {},
                                   std::string(tag));
}

// The signed-in id, or false after answering 401.
template <class Callback>
bool SignedIn(std::string& me, const Callback& callback, std::string_view tag) {
    std::optional<std::string> identifier;
    if (!callbacks::Validator::IsLoggedIn(identifier, callback, tag)) return false;
    me = *identifier;
    return true;
}

// An intermediate failure answers its code alone.
template <class Callback>
bool Passed(const network::core::status::RequestStatus& status, const Callback& callback, std::string_view tag) {
    return callbacks::Validator::Validate(status.IsSuccess(), callback, status.Code(), tag);
}

}  // namespace client_data::social::requests::detail

#pragma once
// The steps every match request body shares: the tracked runner under the
// request's tag, a failure answered with its code alone, and a required
// document or record.

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "client_data/callbacks/validator.h"
#include "client_data/runner/tracked_task.h"
#include "network/core/status/request_status.h"
#include "platform/errors/errors.h"

namespace client_data::match::requests::steps {

// Not discrete, no custom id.
template <class Callback, class Body>
void Run(Callback callback, std::string_view tag, Body body) {
    (void)runner::TrackedTask::Run(std::move(callback), std::move(body), false, {}, std::string(tag));
}
template <class Callback, class Settings, class Body>
void Run(Callback callback, std::string_view tag, Settings settings, Body body) {
    (void)runner::TrackedTask::Run(std::move(callback), std::move(settings), std::move(body), false, {},
                                   std::string(tag));
}

// A failure answers its code alone (the status's named values dropped).
template <class Callback>
bool Check(const network::core::status::RequestStatus& status, const Callback& callback, std::string_view tag) {
    return callbacks::Validator::Validate(status.IsSuccess(), callback, status.Code(), tag);
}

template <class T>
const T& Need(const std::shared_ptr<T>& value, const char* name) {
    if (!value) throw platform::errors::MakeArgumentNullError(name);
    return *value;
}

}  // namespace client_data::match::requests::steps

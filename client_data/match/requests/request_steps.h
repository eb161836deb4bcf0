#pragma once
// The steps every match request body shares: the tracked runner under the
// request's tag, a failure answered with its code alone, and a required
// document or record.

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "client_data/runner/request_steps.h"
#include "client_data/runner/tracked_task.h"
#include "platform/errors/errors.h"
#include "platform/errors/need.h"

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
using runner::steps::Check;

using platform::errors::Need;

}  // namespace client_data::match::requests::steps

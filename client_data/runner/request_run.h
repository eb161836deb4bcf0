#pragma once
// The one form in which the request functions start their bodies: not
// discrete, no custom id, the request's own name as the stopwatch and tracker
// name; the returned task is not kept (the callback tells the outcome).

#include <string>
#include <string_view>
#include <utility>

#include "client_data/runner/tracked_task.h"

namespace client_data::runner {

template <class Callback, class Settings, class Body>
void RunRequest(Callback callback, std::string_view name, Settings settings, Body body) {
    (void)TrackedTask::Run(std::move(callback), std::move(settings), std::move(body), false, {}, std::string(name));
}

template <class Callback, class Body>
void RunRequest(Callback callback, std::string_view name, Body body) {
    (void)TrackedTask::Run(std::move(callback), std::move(body), false, {}, std::string(name));
}

}  // namespace client_data::runner

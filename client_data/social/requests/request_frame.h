#pragma once
// What the social request bodies share (internal to this library): the
// runner's steps and the sign-in check.

#include <optional>
#include <string>
#include <string_view>

#include "client_data/callbacks/validator.h"
#include "client_data/runner/request_run.h"
#include "client_data/runner/request_steps.h"

namespace client_data::social::requests::detail {

using runner::RunRequest;
using runner::steps::Check;

// The signed-in id, or false after answering 401.
template <class Callback>
bool SignedIn(std::string& me, const Callback& callback, std::string_view tag) {
    std::optional<std::string> identifier;
    if (!callbacks::Validator::IsLoggedIn(identifier, callback, tag)) return false;
    me = *identifier;
    return true;
}

}  // namespace client_data::social::requests::detail

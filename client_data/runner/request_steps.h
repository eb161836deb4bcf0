#pragma once
// A step the request bodies of the data areas share: an intermediate failure
// answered with its code alone (the status's named values dropped). The
// runner of the bodies is RunRequest (request_run.h).

#include <string_view>

#include "client_data/callbacks/validator.h"
#include "network/core/status/request_status.h"

namespace client_data::runner::steps {

template <class Callback>
bool Check(const network::core::status::RequestStatus& status, const Callback& callback, std::string_view tag) {
    return callbacks::Validator::Validate(status.IsSuccess(), callback, status.Code(), tag);
}

}  // namespace client_data::runner::steps

#pragma once
// What the user-request tests share: the kit's request fixture and names.

#include <gtest/gtest.h>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/user/requests/user_requests.h"
#include "network/core/status/request_status.h"
#include "network/core/status/request_status_code.h"
#include "testing/session/request_test.h"

namespace client_data::user::test {

using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using test_kit::client_data::CallbackRecorder;
using test_kit::http::Reply;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using test_kit::session::FakeSessionSteps;
using test_kit::session::GameAccountAnswer;
using test_kit::session::CallerOf;
using test_kit::session::kStart;
using test_kit::session::SignInServices;

using UserRequestsTest = test_kit::session::RequestTest;

}  // namespace client_data::user::test

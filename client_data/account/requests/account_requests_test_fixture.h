#pragma once
// What the account-request tests share: the kit's request fixture, the three
// sign-ins as a table, and a way to take a sign-in's one answer.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "client_data/account/requests/account_requests.h"
#include "common/json/json_reader.h"
#include "network/core/message/network_message.h"
#include "network/core/status/request_status.h"
#include "network/core/status/request_status_code.h"
#include "testing/session/request_test.h"

namespace client_data::account::test {

using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using test_kit::client_data::CallbackRecorder;
using test_kit::http::Reply;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using test_kit::session::CallerOf;
using test_kit::session::FakeSessionSteps;
using test_kit::session::GameAccountAnswer;
using test_kit::session::RefreshTokenText;
using test_kit::session::SignInServices;

using TokenAnswer = std::tuple<RequestStatus, std::optional<std::string>>;

const std::string kByGameAccount = "/api/vkdaccount/getvkdaccountbygameaccount/";

// The one object of a sent envelope; null unless there is exactly one.
template <class T>
std::shared_ptr<T> SentContent(const std::string& body) {
    const auto envelope = common::json::Deserializer::Deserialize<network::core::message::NetworkMessage<T>>(body);
    std::shared_ptr<T> content;
    if (envelope) envelope->TryGetContent(content);
    return content;
}

// The secrets one sign-in carries, so a test can plant markers in them.
struct Secrets {
    std::string password = "p\xC3\xA4ss";
    std::string signature = "ab c\r\n+/=\tde\n f\xE2\x80\x83g";
    std::string salt = "c2FsdA==";
    std::string authCode = "4/0a b";
};

// One of the three sign-ins: its name (the tag), its route, how to start it,
// what it must send and the platform its session is for.
struct SignInForm {
    const char* name;
    std::string_view path;
    std::function<void(const Secrets&, AccountRequests::TokenCallback)> start;
    std::function<void(const std::string& body, const Secrets&)> checkBody;
    session::BuildEnvironment environment;
};

std::vector<SignInForm> SignInForms();

// An answered maker-account sign-in linked to game account `gameAccountId`.
inline Reply SignedIn(const std::string& gameAccountId, const std::string& refreshToken,
                      std::string_view game = kLinkedGameName) {
    return SignInServices::Envelope(
        test_kit::session::MakerAccountAnswer("m-" + gameAccountId, gameAccountId, refreshToken, game));
}

class AccountRequestsTest : public test_kit::session::RequestTest {
protected:
    TokenAnswer SignInWith(const SignInForm& form, const Secrets& secrets = {}) {
        return Answer<RequestStatus, std::optional<std::string>>(
            [&](AccountRequests::TokenCallback callback) { form.start(secrets, std::move(callback)); });
    }
};

}  // namespace client_data::account::test

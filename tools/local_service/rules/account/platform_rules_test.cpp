// The platform sign-ins, each sent with a well-formed body to a local
// world's service: every one is refused with 403.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "network/messages/vkd_account/sign_in.h"
#include "testing/local_service/direct_request.h"

namespace tools::local_service::rules {
namespace {

namespace vkd = ::Message::Services::VKDAccount;
using test_kit::local_service::BodyOf;

// Serves both Game Center calls. The field values need not verify, since the rule refuses without
// reading them.
std::string GameCenter() {
    auto request = std::make_shared<vkd::GameCenterAuthenticationRequest>();
    request->AppleGameCenterId = "G:1";
    request->BundleId = "bundle";
    request->PublicKeyUrl = "https://example.invalid/key";
    request->Signature = "signature";
    request->Salt = "salt";
    request->Timestamp = 1;
    return BodyOf(request);
}

// Serves both Play Services calls, which are sent the same request type here.
std::string PlayServices() {
    auto request = std::make_shared<vkd::PlayServicesAuthenticationRequest>();
    request->AuthCode = "code";
    return BodyOf(request);
}

std::string OAuth() {
    auto request = std::make_shared<vkd::OAuthAuthenticationRequest>();
    request->JwtToken = "token";
    return BodyOf(request);
}

// Sends all the calls to one world in turn, which works because a refusal leaves nothing behind
// for the next case.
TEST(PlatformRules, EveryPlatformSignInIsRefused) {
    test_kit::local_service::LocalWorld world;
    struct Case {
        const char* call;
        std::function<std::string()> body;
    };
    // The paths spell the calls in lower case while AddPlatformRules registers them in mixed case,
    // so the service has to bring the two together.
    const std::vector<Case> cases = {
        {"addgamecenter", GameCenter},     {"loginwithgamecenter", GameCenter},     {"addplayservices", PlayServices},
        {"loginwithplayservices", PlayServices}, {"linkoauth", OAuth},
    };
    for (const Case& c : cases) {
        // Names the call in a failure message, as EXPECT_EQ lets the loop go on.
        SCOPED_TRACE(c.call);
        EXPECT_EQ(test_kit::local_service::SendDirect(world, "POST", std::string("/api/vkdaccount/") + c.call, c.body()), 403);
    }
}

}  // namespace
}  // namespace tools::local_service::rules

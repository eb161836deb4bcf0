// Linking a new maker account to the signed-in game account: what is sent,
// what is stored, the reward tracks, a logout in between, and the password
// kept out of every log and report.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client_data/account/cache/account_manager.h"
#include "client_data/session/manager/session_manager.h"
#include "client_data/user/requests/user_requests_test_fixture.h"
#include "common/containers/encoding.h"
#include "platform/time/time_span.h"
#include "testing/session/written_texts.h"

namespace client_data::user::test {
namespace {

using Slot = FakeSessionSteps::Slot;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr std::string_view kLink = "/api/gameaccount/linknewvkdaccount";

Reply Linked(const std::string& makerId, const std::string& gameAccountId) {
    return SignInServices::Envelope(test_kit::session::MakerAccount(makerId, gameAccountId));
}

bool MakerAccountCached(const std::string& gameAccountId) {
    account::AccountDataMap::EntryPtr entry;
    if (!account::AccountManager::Accounts()->TryGet(gameAccountId, entry)) return false;
    account::AccountDataMap::ResponsePtr held;
    return entry->TryGetCachedResponse(held);
}

class LinkTest : public UserRequestsTest {
protected:
    RequestStatus Link(std::string password) {
        return std::get<0>(Answer<RequestStatus>([&](UserRequests::StatusCallback callback) {
            UserRequests::RequestCreateAndLinkNewVKDAccount("\xC3\x85sa", "Berg", "asa@example.com",
                                                            std::move(password), std::move(callback));
        }));
    }
    std::size_t TrackClears() const {
        const auto calls = steps.Calls();
        return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), "ClearRewardTracksCache"));
    }
};

TEST_F(LinkTest, TheRequestCarriesTheIdTheDetailsAndTheBase64Password) {
    SignIn("A");
    services.Cluster().Route(std::string(kLink), Linked("m1", "A"));
    EXPECT_EQ(Link("p\xC3\xA4ss"), RequestStatus::SUCCESS);

    const auto bodies = services.RequestsAt(kLink);
    ASSERT_EQ(bodies.size(), 1u);
    const std::string& body = bodies.front().body;
    EXPECT_THAT(body, HasSubstr(R"("id":"A")"));
    EXPECT_THAT(body, HasSubstr(R"("firstname":")" "\xC3\x85" R"(sa")"));
    EXPECT_THAT(body, HasSubstr(R"("lastname":"Berg")"));
    EXPECT_THAT(body, HasSubstr(R"("email":"asa@example.com")"));
    // Base64 of "p?ss": a letter outside ASCII is sent as "?".
    EXPECT_THAT(body, HasSubstr(R"("password":"cD9zcw==")"));
    EXPECT_THAT(body, Not(HasSubstr("oauthidentifier")));
    EXPECT_THAT(body, Not(HasSubstr("gameaccounttolink")));
}

TEST_F(LinkTest, OnlyASuccessfulLinkIsStoredAndClearsTheRewardTracks) {
    const struct {
        const char* name;
        Reply reply;
        RequestStatusCode code;
        bool stored;
    } cases[] = {
        {"linked", Linked("m1", "A"), RequestStatusCode::HttpOK, true},
        {"refused", Reply{.status = 403}, RequestStatusCode::HttpForbidden, false},
        {"an account in use",
         Reply{.headers = {{"KLD-Status", "706"}}, .body = R"({"c":[]})"},
         RequestStatusCode::AlreadyExists,
         false},
    };
    for (const auto& c : cases) {
        SignIn("A");
        services.Cluster().Route(std::string(kLink), c.reply);
        const std::size_t clears = TrackClears();
        const RequestStatus status = Link("secret");
        EXPECT_EQ(status.Code(), c.code) << c.name;
        EXPECT_EQ(CallerOf(status), "RequestCreateAndLinkNewVKDAccount") << c.name;
        EXPECT_EQ(MakerAccountCached("A"), c.stored) << c.name;
        EXPECT_EQ(TrackClears() - clears, c.stored ? 1u : 0u) << c.name;
        session::SessionManager::Logout();
    }
}

TEST_F(LinkTest, SignedOutTheLinkFailsWithOneErrorLine) {
    EXPECT_EQ(Link("secret").Code(), RequestStatusCode::Fail);
    EXPECT_EQ(LogCapture::Instance().At(LogLevel::ERROR).size(), 1u);
    EXPECT_TRUE(services.RequestsAt(kLink).empty());
    EXPECT_EQ(TrackClears(), 0u);
}

TEST_F(LinkTest, AnAnswerAfterALogoutIsNotStored) {
    SignIn("A");
    Reply held = Linked("m1", "A");
    held.hold = true;
    services.Cluster().Route(std::string(kLink), held);
    CallbackRecorder<RequestStatus> answers;
    UserRequests::RequestCreateAndLinkNewVKDAccount("Asa", "Berg", "asa@example.com", "secret", answers.Callback());
    ASSERT_TRUE(loop.WaitUntil([&] { return services.Cluster().InFlight() == 1; }));
    ASSERT_EQ(session::SessionManager::Logout(), RequestStatus::SUCCESS);
    services.Cluster().Release(1);
    ASSERT_TRUE(loop.WaitUntil([&] { return answers.Count() == 1; }));

    EXPECT_EQ(std::get<0>(answers.Calls().front().arguments), RequestStatus::SUCCESS);
    EXPECT_FALSE(MakerAccountCached("A"));
    EXPECT_EQ(TrackClears(), 0u);
}

TEST_F(LinkTest, APlantedPasswordReachesOnlyTheServiceAsBase64) {
    const std::string password = "PLANTED-pass-1";
    const std::string encoded = common::containers::Encoding::EncodeBase64(password);
    test_kit::logging::ReportCapture reports;

    // Signed out (the body raises), then refused, then linked.
    EXPECT_EQ(Link(password).Code(), RequestStatusCode::Fail);
    SignIn("A");
    services.Cluster().Route(std::string(kLink), std::vector<Reply>{Reply{.status = 403}, Linked("m1", "A")});
    EXPECT_EQ(Link(password).Code(), RequestStatusCode::HttpForbidden);
    EXPECT_EQ(Link(password), RequestStatus::SUCCESS);
    loop.Frame(platform::time::TimeSpan::FromSeconds(6));  // the context report after the error

    const auto sent = services.RequestsAt(kLink);
    ASSERT_EQ(sent.size(), 2u);
    for (const auto& request : sent) EXPECT_THAT(request.body, HasSubstr(encoded));

    EXPECT_FALSE(reports.Messages().empty());
    for (const std::string& text : test_kit::session::WrittenTexts(reports)) {
        EXPECT_EQ(text.find("PLANTED"), std::string::npos) << text;
        EXPECT_EQ(text.find(encoded), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace client_data::user::test

// Logout, the forced logout when the access token is lost, and the store
// guard after a logout, end to end on the headless loop.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/push/client/push_service.h"
#include "client_data/session/manager/session_test_fixture.h"
#include "client_data/user/data/user_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/cache/token/token_data.h"
#include "network/routing/services/game_account_routing.h"

namespace client_data::session::test {
namespace {

using network::cache::registry::CacheManager;
using network::cache::token::TokenData;
using test_kit::client_data::CallbackRecorder;
using test_kit::session::GameAccountAnswer;
using test_kit::session::SignInServices;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::string_view kForcing = "Failed to retreive access token, forcing logout";

// A registered cache that notes what it sees when the registry clears it.
class ClearProbe final : public network::cache::registry::ICache {
public:
    explicit ClearProbe(std::function<void()> onClear) : onClear_(std::move(onClear)) {}
    void ClearCache() override { onClear_(); }

private:
    std::function<void()> onClear_;
};

std::size_t Count(const std::vector<std::string>& lines, std::string_view line) {
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

TEST_F(SessionTest, LogoutStopsThePushClearsTheCachesTheIdAndTheTrainingInThatOrder) {
    const struct {
        const char* name;
        bool signedIn;
        std::vector<RequestStatusCode> answers;
        std::vector<std::string> timeline;
    } cases[] = {
        {"signed out", false, {RequestStatusCode::Fail}, {}},
        {"signed in",
         true,
         {RequestStatusCode::HttpOK},
         {"caches cleared, push closed, signed in as A", "id cleared", "training cleared"}},
        {"a second logout",
         true,
         {RequestStatusCode::HttpOK, RequestStatusCode::Fail},
         {"caches cleared, push closed, signed in as A", "id cleared", "training cleared"}},
    };
    for (const auto& c : cases) {
        test_kit::push::PushServerDouble& push = services.Push();
        const std::size_t connected = push.Identified().size();
        SignIn("A");
        ASSERT_TRUE(Identified(connected + 1)) << c.name;
        // Signed out with the push client still running: a logout leaves it.
        if (!c.signedIn) callbacks::MyIdentifier::Clear();
        const std::size_t disconnects = push.Disconnects();

        std::vector<std::string> timeline;
        auto probe = std::make_shared<ClearProbe>([&] {
            const bool closed = push.WaitUntil([&](const auto& d) { return d.Disconnects() > disconnects; });
            timeline.push_back(std::string("caches cleared, push ") + (closed ? "closed" : "open") +
                               ", signed in as " + Signedin().value_or("nobody"));
        });
        CacheManager::Register(probe);
        IdentifierWatch watch([&](const std::optional<std::string>& id) {
            if (!id) timeline.push_back("id cleared");
        });
        test_kit::session::FakeSessionSteps recorded;
        recorded.OnCall(Slot::ClearLatestPerformedTraining, [&] { timeline.push_back("training cleared"); });

        std::vector<RequestStatusCode> answers;
        for (std::size_t i = 0; i < c.answers.size(); ++i) answers.push_back(SessionManager::Logout().Code());

        CacheManager::Deregister(*probe);
        EXPECT_EQ(answers, c.answers) << c.name;
        EXPECT_EQ(timeline, c.timeline) << c.name;
        EXPECT_EQ(Signedin(), std::nullopt) << c.name;
        if (!c.signedIn) {
            EXPECT_EQ(push.Disconnects(), disconnects) << c.name;
        }
        push::PushService::StopClient();
        push::PushService::WaitForStops();
    }
}

class TokenFailureTest : public SessionTest {
protected:
    // Signed in as A, then the token service answers `reply` and the held
    // access token is dropped, so the next read fetches one.
    void SignInThenLoseTheToken(Reply reply) {
        services.AnswerTokens(test_kit::session::AccessTokenText(test_kit::session::kStart + platform::time::TimeSpan::FromHours(1)));
        SignIn("A");
        services.AnswerTokens(std::move(reply));
        TokenData::MyToken()->AccessToken->ClearCache();
    }
    // Delivers the queued callbacks and events, as the pump's tick does.
    void Tick() {
        loop.RunWorkers();
        loop.Pump().Tick();
    }
};

TEST_F(TokenFailureTest, OnlyARefusedTokenForcesALogout) {
    const struct {
        const char* name;
        Reply reply;
        RequestStatusCode code;
        bool forced;
    } cases[] = {
        {"401", Reply{.status = 401}, RequestStatusCode::HttpUnauthorized, true},
        {"403", Reply{.status = 403}, RequestStatusCode::HttpForbidden, true},
        {"no connection", Reply{.closeWithoutAnswer = true}, RequestStatusCode::CriticalConnectionError, false},
        {"maintenance", Reply{.status = 503}, static_cast<RequestStatusCode>(503), false},
        {"a server error", Reply{.status = 500}, static_cast<RequestStatusCode>(500), false},
    };
    for (const auto& c : cases) {
        SignInThenLoseTheToken(c.reply);
        LogCapture::Instance().Clear();
        LogoutRecorder logouts;
        CallbackRecorder<RequestStatus> queued;
        callbacks::CallbackQueue::Enqueue(queued.Callback(), "Queued", RequestStatus::SUCCESS);

        Task<RequestStatus> read = BeginRefetch();
        ASSERT_TRUE(WorkUntil([&] { return read.IsCompleted(); })) << c.name;
        EXPECT_EQ(read.Get().Code(), c.code) << c.name;
        EXPECT_EQ(Signedin(), c.forced ? std::nullopt : std::optional<std::string>("A")) << c.name;
        Tick();

        EXPECT_EQ(queued.Count(), c.forced ? 0u : 1u) << c.name;
        const auto calls = logouts.Calls();
        ASSERT_EQ(calls.size(), c.forced ? 1u : 0u) << c.name;
        if (c.forced) {
            EXPECT_EQ(calls[0].status.Code(), c.code) << c.name;
            EXPECT_TRUE(calls[0].forced) << c.name;
            EXPECT_EQ(calls[0].thread, std::this_thread::get_id()) << c.name;
        }
        EXPECT_EQ(Count(Lines(LogLevel::ERROR), kForcing), c.forced ? 1u : 0u) << c.name;
        SessionManager::Logout();
    }
}

TEST_F(TokenFailureTest, ARefusedTokenWhileSignedOutDoesNothing) {
    SignInThenLoseTheToken(Reply{.status = 401});
    ASSERT_EQ(SessionManager::Logout(), RequestStatus::SUCCESS);
    LogCapture::Instance().Clear();
    LogoutRecorder logouts;

    auto reading = platform::async::Run([] { return TokenData::MyToken()->AccessToken->GetAccessTokenAndTagsAsync(); });
    ASSERT_TRUE(WorkUntil([&] { return reading.IsCompleted(); }));
    EXPECT_EQ(reading.Get().status.Code(), RequestStatusCode::HttpUnauthorized);
    Tick();
    EXPECT_THAT(logouts.Calls(), IsEmpty());
    EXPECT_EQ(Count(Lines(LogLevel::ERROR), kForcing), 0u);
}

TEST_F(TokenFailureTest, TwoFetchesRefusedAtOnceForceOneLogout) {
    SignInThenLoseTheToken(Reply{.status = 401, .hold = true});
    LogCapture::Instance().Clear();
    LogoutRecorder logouts;

    Task<RequestStatus> first = BeginRefetch();
    ASSERT_TRUE(WorkUntil([&] { return services.Cluster().InFlight() == 1; }));
    // A cleared entry starts a fetch of its own.
    TokenData::MyToken()->AccessToken->ClearCache();
    Task<RequestStatus> second = BeginRefetch();
    ASSERT_TRUE(WorkUntil([&] { return services.Cluster().InFlight() == 2; }));
    services.Cluster().Release(2);
    ASSERT_TRUE(WorkUntil([&] { return first.IsCompleted() && second.IsCompleted(); }));
    Tick();

    EXPECT_EQ(Signedin(), std::nullopt);
    EXPECT_EQ(logouts.Calls().size(), 1u);
    EXPECT_EQ(Count(Lines(LogLevel::ERROR), kForcing), 1u);
}

// Reads the store guard's generation, awaits the account of `id` and stores it through the guard.
Task<bool> StoreAfterAnswer(std::string id) {
    const std::uint64_t generation = CacheManager::ClearAllGeneration();
    const auto request = network::routing::GameAccountRouting::Default()->GetGameAccount(id, false);
    Task<std::pair<RequestStatus, common::reflection::Array<std::shared_ptr<Message::Services::GameAccount::GameAccountResponse>>>>
        sending = request->SendUnwrapAsync();
    const auto [status, accounts] = co_await sending;
    if (status.IsFail() || accounts == nullptr || accounts->empty()) co_return false;
    co_return CacheManager::StoreUnlessClearedSince(generation,
                                                    [&] { user::UserManager::Users()->AddOrRefreshData(accounts->front()); });
}

TEST_F(SessionTest, AnAnswerHeldOverALogoutStoresNothing) {
    SignIn("A");
    Reply held = SignInServices::Envelope(GameAccountAnswer("B"));
    held.hold = true;
    services.AnswerAccount("B", held);

    Task<bool> storing = platform::async::Run([] { return StoreAfterAnswer("B"); });
    ASSERT_TRUE(loop.WaitUntil([&] { return services.Cluster().InFlight() == 1; }));
    ASSERT_EQ(SessionManager::Logout(), RequestStatus::SUCCESS);
    services.Cluster().Release(1);

    EXPECT_FALSE(Await(storing));
    user::UserManager::UserMap::EntryPtr entry;
    EXPECT_FALSE(user::UserManager::Users()->TryGet("B", entry));
    for (const auto& stored : user::UserManager::Users()->GetAll()) {
        user::UserManager::UserMap::ResponsePtr response;
        EXPECT_FALSE(stored->TryGetCachedResponse(response)) << stored->Key();
    }
}

}  // namespace
}  // namespace client_data::session::test

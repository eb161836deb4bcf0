// The network manager's central status policy: what each refused status
// does before and after the first loading, with recording hooks, and what
// the default hooks write.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/services/network/network_manager.h"
#include "game/services/network/network_manager_test_fixture.h"
#include "game/services/network/status_policy_hooks.h"
#include "testing/engine/scoped_binding.h"

namespace game::services::network {
namespace {

using test_kit::logging::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Texts = std::vector<std::string>;

class RecordingHooks final : public StatusPolicyHooks {
public:
    void UnlockTopBar() override { calls.push_back("UnlockTopBar"); }
    void ResetActiveTutorials() override { calls.push_back("ResetActiveTutorials"); }
    void OpenCurrencyPopup(const RequestStatus& status, std::function<void()> retry) override {
        calls.push_back("OpenCurrencyPopup " + std::to_string(static_cast<int>(status.Code())));
        this->retry = std::move(retry);
    }
    void OpenErrorPopup(std::string_view header, std::string_view content) override {
        calls.push_back("OpenErrorPopup " + std::string(header) + " " + std::string(content));
    }
    void OpenReloadPopup() override { calls.push_back("OpenReloadPopup"); }
    void OpenErrorPopupInPlace(std::string_view header, std::string_view content) override {
        calls.push_back("OpenErrorPopupInPlace " + std::string(header) + " " + std::string(content));
    }
    void OpenPlayerInAnalysisPopup() override { calls.push_back("OpenPlayerInAnalysisPopup"); }

    Texts calls;
    std::function<void()> retry;
};

class StatusPolicyTest : public NetworkManagerFixture {
protected:
    StatusPolicyTest() { Start(); }

    void CompleteLoading() {
        login->FinishedLogin(RequestStatus::SUCCESS, login::LoginMethod::NONE, nullptr);
        events->OnLoadingCompleted.Trigger();
        ASSERT_TRUE(login::LoginManager::IsLoggedInAndLoadingCompleted());
    }
    std::vector<std::string> ErrorLines() const { return log.At(LogLevel::ERROR); }

    test_kit::engine::ScopedBinding<StatusPolicyHooks, RecordingHooks> hooks;
};

TEST_F(StatusPolicyTest, RefusedStatusesAreLoggedAndToldToTheUserOnceLoadingHasCompleted) {
    constexpr const char* UNLOCK = "UnlockTopBar";
    constexpr const char* RESET = "ResetActiveTutorials";
    const struct {
        int code;
        std::vector<RequestStatusCode> exceptions;
        bool loadingCompleted;
        bool connectionLost;
        bool accepted;
        Texts hooks;
    } cases[] = {
        {200, {}, true, false, true, {}},
        {650, {}, true, false, true, {}},
        {704, {RequestStatusCode::NotFound}, true, false, true, {}},
        {704, {}, false, false, false, {UNLOCK}},
        {720, {}, false, false, false, {UNLOCK}},
        {702, {}, true, false, false, {UNLOCK, RESET, "OpenCurrencyPopup 702"}},
        {703, {}, true, false, false, {UNLOCK, RESET, "OpenCurrencyPopup 703"}},
        {720, {}, true, false, false,
         {UNLOCK, RESET, "OpenErrorPopup error/header/team_size_restriction error/content/too_many_players"}},
        {721, {}, true, false, false,
         {UNLOCK, RESET, "OpenErrorPopup error/header/team_size_restriction error/content/transfer_team_too_small"}},
        {0, {}, true, false, false, {UNLOCK, RESET}},
        {401, {}, true, false, false, {UNLOCK, RESET}},
        {704, {}, true, false, false, {UNLOCK, RESET, "OpenReloadPopup"}},
        {800, {RequestStatusCode::NotFound}, true, false, false, {UNLOCK, RESET, "OpenReloadPopup"}},
        {503, {}, true, false, false, {UNLOCK, RESET, "OpenReloadPopup"}},
        {704, {}, true, true, false, {UNLOCK, RESET}},
        {702, {}, true, true, false, {UNLOCK, RESET}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "code " << c.code << ", loading completed " << c.loadingCompleted
                                          << ", connection lost " << c.connectionLost);
        if (c.loadingCompleted && !login::LoginManager::IsLoggedInAndLoadingCompleted()) CompleteLoading();
        if (!c.loadingCompleted) login->HandleLogout(RequestStatus::SUCCESS, true);
        TickWith({c.connectionLost ? 0 : 200});
        hooks->calls.clear();
        log.Clear();

        const RequestStatus status(static_cast<RequestStatusCode>(c.code));
        EXPECT_EQ(network->HandleRequestStatus(status, c.exceptions), c.accepted);

        EXPECT_EQ(hooks->calls, c.hooks);
        EXPECT_EQ(ErrorLines().size(), c.accepted ? 0U : 1U);
        if (!c.accepted) {
            EXPECT_THAT(ErrorLines()[0], ::testing::HasSubstr(status.ToString()));
        }
    }
}

TEST_F(StatusPolicyTest, TheFrameworksSeamAsksTheManagerWhileItLives) {
    CompleteLoading();
    const RequestStatus refused(RequestStatusCode::NotFound);
    EXPECT_FALSE(framework::core::status_policy::HandleRequestStatus(refused, {}));
    EXPECT_THAT(hooks->calls, ElementsAre("UnlockTopBar", "ResetActiveTutorials", "OpenReloadPopup"));

    engine::DestroyNow(*network);
    network = nullptr;
    hooks->calls.clear();
    EXPECT_FALSE(framework::core::status_policy::HandleRequestStatus(refused, {}));
    EXPECT_THAT(hooks->calls, IsEmpty());
}

TEST_F(StatusPolicyTest, TheCurrencyPopupGetsTheStepToRepeat) {
    CompleteLoading();
    int repeated = 0;
    EXPECT_FALSE(framework::core::status_policy::HandleRequestStatus(
        RequestStatus(RequestStatusCode::InsufficientCoins), [&] { ++repeated; }, {}));
    ASSERT_TRUE(hooks->retry);
    hooks->retry();
    EXPECT_EQ(repeated, 1);
    // The form without one hands on none.
    EXPECT_FALSE(network->HandleRequestStatus(RequestStatus(RequestStatusCode::InsufficientCash)));
    EXPECT_FALSE(hooks->retry);
}

TEST_F(StatusPolicyTest, EveryListingCodeButSuccessIsLoggedAndExplainedInPlaceOfTheTopPopup) {
    using Code = NetworkManager::TransferCreateAuctionResponseCode;
    const std::string in = "OpenErrorPopupInPlace error/header/something_went_wrong error/content/";
    const struct {
        Code code;
        const char* name;
        std::string popup;
    } cases[] = {
        {Code::SUCCESS, "", ""},
        {Code::FAIL_MAX_AUCTIONS, "FAIL_MAX_AUCTIONS", in + "transfer_max_auctions"},
        {Code::FAIL_TEAM_TOO_SMALL, "FAIL_TEAM_TOO_SMALL", in + "transfer_team_too_small"},
        {Code::FAIL_PLAYER_INJURED, "FAIL_PLAYER_INJURED", in + "transfer_player_is_injured"},
        {Code::FAIL_PLAYER_ANALYSIS, "FAIL_PLAYER_ANALYSIS", "OpenPlayerInAnalysisPopup"},
        {Code::NONE, "NONE", in + "please_try_again"},
        {Code::FAIL_AUCTIONS_TEMPORARILY_DISABLED, "FAIL_AUCTIONS_TEMPORARILY_DISABLED", in + "please_try_again"},
        {Code::FAIL_PLAYER_ALREADY_IN_AUCTION, "FAIL_PLAYER_ALREADY_IN_AUCTION", in + "please_try_again"},
        {Code::FAIL_PLAYER_CONTRACT_DISABLE, "FAIL_PLAYER_CONTRACT_DISABLE", in + "please_try_again"},
        {Code::FAIL_PLAYER_CONTRACT_LEFT_LESS_THAN_MIN, "FAIL_PLAYER_CONTRACT_LEFT_LESS_THAN_MIN",
         in + "please_try_again"},
        {Code::FAIL_PLAYER_CONTRACT_LEFT_LESS_THAN_AUCTION, "FAIL_PLAYER_CONTRACT_LEFT_LESS_THAN_AUCTION",
         in + "please_try_again"},
        {Code::FAIL_PLAYER_RETIRING, "FAIL_PLAYER_RETIRING", in + "please_try_again"},
    };
    for (const auto& c : cases) {
        hooks->calls.clear();
        log.Clear();
        const bool success = c.code == Code::SUCCESS;
        EXPECT_EQ(NetworkManager::HandleTransferCreateAuctionResponseCode(c.code), success) << c.name;
        if (success) {
            EXPECT_THAT(hooks->calls, IsEmpty());
            EXPECT_THAT(log.All(), IsEmpty());
            continue;
        }
        EXPECT_THAT(hooks->calls, ElementsAre(c.popup)) << c.name;
        EXPECT_THAT(log.All(), ::testing::Contains(::testing::HasSubstr(std::string("Failed to list player: ") + c.name)))
            << c.name;
    }
}

TEST(StatusPolicyHooksTest, TheDefaultsWriteWhatTheyWouldShow) {
    auto& log = test_kit::logging::LogCapture::Instance();
    StatusPolicyHooks defaults;
    defaults.UnlockTopBar();
    defaults.ResetActiveTutorials();
    defaults.OpenCurrencyPopup(RequestStatus(RequestStatusCode::InsufficientCash), nullptr);
    defaults.OpenErrorPopup("error/header/team_size_restriction", "error/content/too_many_players");
    defaults.OpenReloadPopup();
    EXPECT_THAT(log.All(),
                ElementsAre("Status popup: currency / InsufficientCash",
                            "Status popup: error/header/team_size_restriction / error/content/too_many_players",
                            "Status popup: error/header/something_went_wrong / error/content/please_try_again"));
    EXPECT_EQ(log.At(LogLevel::INFORMATION).size(), 3U);
}

// A binder that takes over the top bar's unlock only, as the screens' binders do.
class UnlockTakingHooks final : public ForwardingStatusPolicyHooks {
public:
    explicit UnlockTakingHooks(Texts& calls, std::string name) : calls_(calls), name_(std::move(name)) {}
    void UnlockTopBar() override { calls_.push_back(name_ + " unlocks"); }

private:
    Texts& calls_;
    std::string name_;
};

TEST(StatusPolicyHooksTest, ABinderTakesOverItsCallsHandsOnTheOthersAndEndsWithoutUndoingALaterOne) {
    test_kit::engine::ScopedBinding<StatusPolicyHooks, RecordingHooks> base;
    Texts calls;
    auto first = std::make_unique<StatusPolicyHooksScope>();
    first->Bind(std::make_shared<UnlockTakingHooks>(calls, "first"));
    StatusPolicyHooksScope second;
    second.Bind(std::make_shared<UnlockTakingHooks>(calls, "second"));

    CurrentStatusPolicyHooks()->UnlockTopBar();
    CurrentStatusPolicyHooks()->OpenReloadPopup();
    EXPECT_THAT(calls, ElementsAre("second unlocks"));
    EXPECT_THAT(base->calls, ElementsAre("OpenReloadPopup"));

    // The first ends before the second: the second's binding stays.
    first.reset();
    CurrentStatusPolicyHooks()->UnlockTopBar();
    EXPECT_THAT(calls, ElementsAre("second unlocks", "second unlocks"));
    second.Unbind();
    EXPECT_NE(CurrentStatusPolicyHooks(), base.Shared()) << "the second binds back what it replaced";
    CurrentStatusPolicyHooks()->OpenReloadPopup();
    EXPECT_THAT(base->calls, ElementsAre("OpenReloadPopup", "OpenReloadPopup")) << "the chain still ends at the base";
}

}  // namespace
}  // namespace game::services::network

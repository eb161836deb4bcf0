// The network manager's central status policy: what each refused status
// does before and after the first loading, with recording hooks, and what
// the default hooks write.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client_data/rewards/records/reward_content_data_container.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/services/network/network_manager.h"
#include "game/services/network/network_manager_test_fixture.h"
#include "game/services/network/status_policy_hooks.h"
#include "testing/engine/scoped_binding.h"
#include "testing/inventory/pack_display_records.h"

namespace game::services::network {
namespace {

using test_kit::logging::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Texts = std::vector<std::string>;

// Overrides every hook and calls no base version, so the defaults write nothing to the log and the
// tests can attribute the captured lines to the manager. Each call becomes one text with its
// arguments, which lets a test compare order, count and content in a single check.
class RecordingHooks final : public StatusPolicyHooks {
public:
    void UnlockTopBar() override { calls.push_back("UnlockTopBar"); }
    void ResetActiveTutorials() override { calls.push_back("ResetActiveTutorials"); }
    void OpenCurrencyPopup(const RequestStatus& status, std::function<void()> retry) override {
        // The code goes in as its number: status 702 is recorded as "OpenCurrencyPopup 702".
        calls.push_back("OpenCurrencyPopup " + std::to_string(static_cast<int>(status.Code())));
        // Overwritten by every call, also with an empty function, so it tells what the latest
        // popup got and not whether an earlier one had a step.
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
    void LockTopBar() override { calls.push_back("LockTopBar"); }
    void OpenPackOpening(const std::string& packGuid, OpenedCards cards, bool noPack) override {
        calls.push_back(CardsPopup("PACK_OPENING", packGuid, cards, noPack));
    }
    void OpenSeasonPassRewardClaim(const std::string& packGuid, OpenedCards cards, bool noPack) override {
        calls.push_back(CardsPopup("SEASON_PASS_DETAILS", packGuid, cards, noPack));
    }

    // Shared by both card popups so their texts differ in the scene name only. One card with
    // noPack set gives "PACK_OPENING pack-3 cards 1 no pack"; the suffix is left out when noPack
    // is false.
    static std::string CardsPopup(const std::string& scene, const std::string& packGuid, const OpenedCards& cards,
                                  bool noPack) {
        return scene + " " + packGuid + " cards " + std::to_string(cards.size()) + (noPack ? " no pack" : "");
    }

    Texts calls;
    std::function<void()> retry;
};

// Starts each test with a woken network manager, recording hooks and a login that has not
// completed; tests that expect popups from the status policy call CompleteLoading first.
class StatusPolicyTest : public NetworkManagerFixture {
protected:
    StatusPolicyTest() { Start(); }

    // Takes both steps the policy's popups depend on: the login finishes, then the loading event
    // fires. The assertion checks the combined state, so a change in either manager shows up here
    // and not as a missing popup later.
    void CompleteLoading() {
        login->FinishedLogin(RequestStatus::SUCCESS, login::LoginMethod::NONE, nullptr);
        events->OnLoadingCompleted.Trigger();
        ASSERT_TRUE(login::LoginManager::IsLoggedInAndLoadingCompleted());
    }
    std::vector<std::string> ErrorLines() const { return log.At(LogLevel::ERROR); }

    // As a member it is constructed after the base fixture but before this class's constructor
    // body, so the recording hooks are in place when Start wakes the manager.
    test_kit::engine::ScopedBinding<StatusPolicyHooks, RecordingHooks> hooks;
};

// Runs one manager through a table of statuses. Accepted ones touch no hook. Refused ones unlock
// the top bar; after loading they also reset the tutorials, and then a popup may follow, chosen by
// the code. Codes 0 and 401 get no popup, nor does any refusal tested while the connection is
// lost.
TEST_F(StatusPolicyTest, RefusedStatusesAreLoggedAndToldToTheUserOnceLoadingHasCompleted) {
    constexpr const char* UNLOCK = "UnlockTopBar";
    constexpr const char* RESET = "ResetActiveTutorials";
    // The exceptions are codes the caller accepts in addition: 704 passes with NotFound listed and
    // is refused without it, while 800 is refused although NotFound is listed, so the list excuses
    // only the codes it names.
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
        // Login state carries over from row to row, so it is changed only where a row needs it:
        // the first row completes loading, the two rows before loading log out, and the 702 row
        // after them completes it again.
        if (c.loadingCompleted && !login::LoginManager::IsLoggedInAndLoadingCompleted()) CompleteLoading();
        if (!c.loadingCompleted) login->HandleLogout(RequestStatus::SUCCESS, true);
        // A queued status 0 makes the manager regard the connection as lost, and a 200 clears that
        // again, so no row inherits it from the one before. The tick has to precede the two clears
        // below, which keep whatever it records or logs out of the row's expectations.
        TickWith({c.connectionLost ? 0 : 200});
        hooks->calls.clear();
        log.Clear();

        const RequestStatus status(static_cast<RequestStatusCode>(c.code));
        EXPECT_EQ(network->HandleRequestStatus(status, c.exceptions), c.accepted);

        EXPECT_EQ(hooks->calls, c.hooks);
        // One error line for each refusal, including those that open no popup, so a status the
        // user is not told about can still be found in the log.
        EXPECT_EQ(ErrorLines().size(), c.accepted ? 0U : 1U);
        if (!c.accepted) {
            EXPECT_THAT(ErrorLines()[0], ::testing::HasSubstr(status.ToString()));
        }
    }
}

// The framework's free function reaches the policy without naming the network manager. With the
// manager destroyed it still answers false for a refused status, so callers do not go on as if it
// had succeeded, but no hook is called.
TEST_F(StatusPolicyTest, TheFrameworksSeamAsksTheManagerWhileItLives) {
    CompleteLoading();
    const RequestStatus refused(RequestStatusCode::NotFound);
    EXPECT_FALSE(framework::core::status_policy::HandleRequestStatus(refused, {}));
    EXPECT_THAT(hooks->calls, ElementsAre("UnlockTopBar", "ResetActiveTutorials", "OpenReloadPopup"));

    engine::DestroyNow(*network);
    // The fixture's Start destroys whatever this pointer holds, so it must not keep the address of
    // the destroyed manager.
    network = nullptr;
    hooks->calls.clear();
    EXPECT_FALSE(framework::core::status_policy::HandleRequestStatus(refused, {}));
    EXPECT_THAT(hooks->calls, IsEmpty());
}

// The step travels from the caller through the seam and the manager to the hook. Nothing may run
// it on the way: the count is 1 only after the test itself calls the recorded function.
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
    // The first call left a function here, so an empty one proves that the second popup was opened
    // and was handed no step.
    EXPECT_FALSE(hooks->retry);
}

// Three failures have a content text of their own, the analysis one has its own hook, and the rest
// share "please_try_again". Loading is not completed here, so these popups do not wait for it as
// those of the status policy do.
TEST_F(StatusPolicyTest, EveryListingCodeButSuccessIsLoggedAndExplainedInPlaceOfTheTopPopup) {
    using Code = NetworkManager::TransferCreateAuctionResponseCode;
    // Start of the recorded text for a popup in place: with "transfer_max_auctions" appended it is
    // the whole entry expected for FAIL_MAX_AUCTIONS.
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
        // Exactly one hook call: a listing failure neither unlocks the top bar nor resets the
        // tutorials.
        EXPECT_THAT(hooks->calls, ElementsAre(c.popup)) << c.name;
        EXPECT_THAT(log.All(), ::testing::Contains(::testing::HasSubstr(std::string("Failed to list player: ") + c.name)))
            << c.name;
    }
}

// Both claim handlers follow the same paths and differ in the popup that shows the cards. A 200
// without an opened pack runs the follow-up; with one, the top bar is locked, the cards are shown
// and the follow-up is skipped. Code 701 opens only the popup about space, and other refusals go
// through the status policy.
TEST_F(StatusPolicyTest, AClaimWithAnOpenedPackShowsItsCardsInsteadOfTheFollowUp) {
    using client_data::rewards::records::RewardContentDataContainer;
    using Handler = void (*)(const RequestStatus&, const RewardContentDataContainer&, std::function<void()>);
    // Needed for the refused rows: before loading has completed the policy would only unlock the
    // top bar and open no popup.
    CompleteLoading();
    test_kit::inventory::PackDesign design;
    design.guid = "pack-3";
    design.icon2D = "packs/gold_2d";
    design.icon3D = "packs/gold_3d";
    const RewardContentDataContainer designed(test_kit::inventory::DesignedPack(design),
                                              RewardContentDataContainer::CardList(3));
    // Cleared only after `designed` is built. The second pack keeps the guid and the 2D icon, so
    // the missing 3D icon alone accounts for the "no pack" its rows expect.
    design.icon3D.reset();
    const RewardContentDataContainer plain(test_kit::inventory::DesignedPack(design),
                                           RewardContentDataContainer::CardList(1));
    // Has a pack guid but no opened cards, so a claim treats it like an empty reward and runs the
    // follow-up.
    const RewardContentDataContainer unopened("pack-9");
    const RewardContentDataContainer nothing;
    const std::string noSpace = "OpenErrorPopup error/header/not_enough_space error/content/sell_cards";
    const struct {
        const char* name;
        Handler handler;
        int code;
        // A reference, so the four rewards above must stay declared before the table and outlive
        // it.
        const RewardContentDataContainer& reward;
        bool followUp;
        Texts hooks;
    } cases[] = {
        {"pack opening: nothing", &NetworkManager::CheckHandleClaimReward, 200, nothing, true, {}},
        {"pack opening: an unopened pack", &NetworkManager::CheckHandleClaimReward, 200, unopened, true, {}},
        {"pack opening: a designed pack", &NetworkManager::CheckHandleClaimReward, 200, designed, false,
         {"LockTopBar", "PACK_OPENING pack-3 cards 3"}},
        {"pack opening: a pack without design", &NetworkManager::CheckHandleClaimReward, 200, plain, false,
         {"LockTopBar", "PACK_OPENING pack-3 cards 1 no pack"}},
        {"pack opening: no space", &NetworkManager::CheckHandleClaimReward, 701, designed, false, {noSpace}},
        {"pack opening: refused", &NetworkManager::CheckHandleClaimReward, 704, nothing, false,
         {"UnlockTopBar", "ResetActiveTutorials", "OpenReloadPopup"}},
        {"season pass: nothing", &NetworkManager::HandleClaimReward, 200, nothing, true, {}},
        {"season pass: a designed pack", &NetworkManager::HandleClaimReward, 200, designed, false,
         {"LockTopBar", "SEASON_PASS_DETAILS pack-3 cards 3"}},
        {"season pass: a pack without design", &NetworkManager::HandleClaimReward, 200, plain, false,
         {"LockTopBar", "SEASON_PASS_DETAILS pack-3 cards 1 no pack"}},
        {"season pass: no space", &NetworkManager::HandleClaimReward, 701, designed, false, {noSpace}},
        {"season pass: refused", &NetworkManager::HandleClaimReward, 720, nothing, false,
         {"UnlockTopBar", "ResetActiveTutorials",
          "OpenErrorPopup error/header/team_size_restriction error/content/too_many_players"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hooks->calls.clear();
        int followUps = 0;
        c.handler(RequestStatus(static_cast<RequestStatusCode>(c.code)), c.reward, [&] { ++followUps; });
        // Checked along with the hooks because the two exclude each other here: a row that runs
        // the follow-up expects no hook call, and a row with hook calls expects no follow-up.
        EXPECT_EQ(followUps, c.followUp ? 1 : 0);
        EXPECT_EQ(hooks->calls, c.hooks);
    }
    // A caller without a follow-up.
    NetworkManager::CheckHandleClaimReward(RequestStatus::SUCCESS, nothing, nullptr);
}

// Eight calls give five lines: the top bar and tutorial defaults are silent. The reload popup is
// logged in the form of an error popup, and the claim lines show neither the cards nor noPack.
TEST(StatusPolicyHooksTest, TheDefaultsWriteWhatTheyWouldShow) {
    auto& log = test_kit::logging::LogCapture::Instance();
    StatusPolicyHooks defaults;
    defaults.UnlockTopBar();
    defaults.ResetActiveTutorials();
    defaults.OpenCurrencyPopup(RequestStatus(RequestStatusCode::InsufficientCash), nullptr);
    defaults.OpenErrorPopup("error/header/team_size_restriction", "error/content/too_many_players");
    defaults.OpenReloadPopup();
    defaults.LockTopBar();
    defaults.OpenPackOpening("pack-1", {}, false);
    defaults.OpenSeasonPassRewardClaim("pack-2", {}, true);
    EXPECT_THAT(log.All(),
                ElementsAre("Status popup: currency / InsufficientCash",
                            "Status popup: error/header/team_size_restriction / error/content/too_many_players",
                            "Status popup: error/header/something_went_wrong / error/content/please_try_again",
                            "Claim popup: PACK_OPENING / pack-1", "Claim popup: SEASON_PASS_DETAILS / pack-2"));
    EXPECT_EQ(log.At(LogLevel::INFORMATION).size(), 5U);
}

// A binder that takes over the top bar's unlock only, as the screens' binders do.
class UnlockTakingHooks final : public ForwardingStatusPolicyHooks {
public:
    // The base constructor takes the hooks current at this moment as the next in the chain, so the
    // object has to be created before it is bound.
    explicit UnlockTakingHooks(Texts& calls, std::string name) : calls_(calls), name_(std::move(name)) {}
    // Does not call Next(), so an unlock ends here and reaches no earlier binder.
    void UnlockTopBar() override { calls_.push_back(name_ + " unlocks"); }

private:
    // Held by reference: the list must outlive the hooks, which a later binder may keep alive
    // beyond their own scope.
    Texts& calls_;
    std::string name_;
};

// Builds the chain second, first, base, and then ends the scopes in the order they were bound, the
// case in which simply restoring the previous hooks would drop a binder still in use.
TEST(StatusPolicyHooksTest, ABinderTakesOverItsCallsHandsOnTheOthersAndEndsWithoutUndoingALaterOne) {
    test_kit::engine::ScopedBinding<StatusPolicyHooks, RecordingHooks> base;
    Texts calls;
    // On the heap so that it can end before `second`, which plain locals destroyed in reverse
    // order could not do.
    auto first = std::make_unique<StatusPolicyHooksScope>();
    first->Bind(std::make_shared<UnlockTakingHooks>(calls, "first"));
    StatusPolicyHooksScope second;
    second.Bind(std::make_shared<UnlockTakingHooks>(calls, "second"));

    CurrentStatusPolicyHooks()->UnlockTopBar();
    // Passes through both forwarding hooks, as neither overrides it, and is recorded once at the
    // base.
    CurrentStatusPolicyHooks()->OpenReloadPopup();
    EXPECT_THAT(calls, ElementsAre("second unlocks"));
    EXPECT_THAT(base->calls, ElementsAre("OpenReloadPopup"));

    // The first ends before the second: the second's binding stays.
    first.reset();
    // The ended scope found hooks other than its own bound and changed nothing. Its hooks object
    // lives on, held by the second's hooks as their next.
    CurrentStatusPolicyHooks()->UnlockTopBar();
    EXPECT_THAT(calls, ElementsAre("second unlocks", "second unlocks"));
    second.Unbind();
    // What the second replaced is the first's hooks, so those are bound again although their scope
    // has ended; they still forward the reload below to the base.
    EXPECT_NE(CurrentStatusPolicyHooks(), base.Shared()) << "the second binds back what it replaced";
    CurrentStatusPolicyHooks()->OpenReloadPopup();
    EXPECT_THAT(base->calls, ElementsAre("OpenReloadPopup", "OpenReloadPopup")) << "the chain still ends at the base";
}

}  // namespace
}  // namespace game::services::network

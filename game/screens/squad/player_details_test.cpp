// The player-details popup over a signed-in account's local world, opened
// through the shell's transitions: the window frame and the contract
// overview. Each case shapes the world first; the status policy records.

#include "game/screens/squad/player_details_data_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "client_data/player/containers/player_data_container.h"
#include "client_data/player/requests/player_requests.h"
#include "client_data/team/requests/team_info_requests.h"
#include "client_data/user/requests/user_requests.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/screens/facilities_transfers/local_world_screens_fixture.h"
#include "game/screens/squad/player_scenes.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/scroll/scroll_snap.h"
#include "game/views/cards/inventory_cards.h"
#include "engine/layout/layout_rect.h"
#include "game/shell/localization/localized_term_text.h"
#include "network/messages/inventory_item/cards.h"
#include "client_data/player/containers/stat_data_container.h"
#include "client_data/inventory/records/card_data_containers.h"
#include "tools/local_service/world/message_class.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/player/player_record.h"
#include "network/messages/player/records.h"
#include "network/messages/team/team_response.h"
#include "game/views/player/info/player_info_views.h"
#include "testing/engine/pointer.h"
#include "testing/fs/temporary_folder.h"
#include "testing/local_service/changed_samples.h"
#include "testing/match_data/match_makers.h"
#include "testing/inventory/card_records.h"
#include "testing/local_service/stored_records.h"
#include "testing/random/scripted_draws.h"
#include "testing/logging/log_capture.h"
#include "testing/local_service/seeded_players.h"

namespace game::screens::squad {
namespace {

using client_data::player::containers::PlayerDataContainer;
using client_data::player::requests::PlayerRequests;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using network::core::status::RequestStatus;
using shell::localization::LocalizationManager;
using Window = PlayerDetailsDataController::PlayerDetailsWindow;
using ContractType = ::Enum::Services::Player::PlayerContractType;
namespace Players = ::Message::Services::Player;

// The trailing slash lets child names be appended as they are, as in "PLAYER_DETAILS:Root/" +
// "ContractWindow/ExtendButton". The controller sits on the root object itself, so Details()
// spells that path without the slash.
constexpr const char* kRoot = "PLAYER_DETAILS:Root/";

// A plain 500 with no headers and no body. Tests hand it to Service().Replace for a single path,
// so that one request fails while the rest of the local world goes on answering.
tools::local_service::Answer Refusal() { return {.status = 500, .headers = {}, .body = {}}; }

// Loads the scene once in the constructor, and the same controller then serves each opening within
// a test. Details() therefore works before a popup is open, and texts or tuning set on it carry
// over into the next opening. Tests that loop over cases close the popup at the end of a case and
// reset what could leak.
class PlayerDetailsTest : public facilities_transfers::test::LocalWorldScreensTest {
public:
    // Initialised from the inherited `engine`, which exists by then because the base class is
    // constructed before this class's members.
    test_kit::engine::Pointer pointer{engine};

    // The options are passed down to the base so that a derived fixture can change what the world
    // serves before that world is made. The unary plus turns the captureless lambda into a plain
    // function pointer for the scene table.
    explicit PlayerDetailsTest(tools::local_service::Options options = {})
        : LocalWorldScreensTest({},
                                {{SceneType::PLAYER_DETAILS,
                                  +[](engine::Scene& scene) { BuildPlayerDetailsScene(scene); }}},
                                std::move(options)) {
        LoadScenes();
        // Squad ids come through the client's own request, not from the store, so they are ids the
        // client can open. Failures here are EXPECTs because a fatal assertion cannot be used in a
        // constructor. The tests call squad.front() freely and so need the list to be non-empty.
        auto [status, players] = world.Answer<RequestStatus, std::vector<PlayerDataContainer>>(
            [](auto callback) { PlayerRequests::RequestGetAllPlayersInMyTeam(callback); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        for (const auto& player : players) squad.push_back(player.GUID());
        EXPECT_FALSE(squad.empty());
    }

    // Read once at construction and not refreshed. After a release, squad.front() still names the
    // player who left, which is what the release test compares the new team list against.
    std::vector<std::string> squad;

    // Opens the popup the way the shell does, with the player's id as the context's own id.
    // Passing nullopt leaves the WINDOW key out altogether, which is how the missing-window case
    // is made. Settle runs before returning, so callers can check the result straight away.
    void Open(const std::string& id, std::optional<Window> window) {
        auto context = std::make_shared<DataContext>(id);
        if (window) context->Add(DataContextIdentifiers::PlayerDetails::WINDOW(), *window);
        screens.transitions.OpenPopup(SceneType::PLAYER_DETAILS, std::move(context));
        Settle();
    }
    // Dereferences the lookup, so it needs the scene that the constructor loads. Callers may keep
    // the reference or its address across reloads, and one test checks that the address stays the
    // same.
    PlayerDetailsDataController& Details() {
        return *test_kit::engine::FindComponent<PlayerDetailsDataController>(engine.Engine(), "PLAYER_DETAILS:Root");
    }
    // The empty check comes first because back() on an empty vector is undefined, and popups may
    // all have been closed.
    bool OnTop() { return !screens.Stack().empty() && screens.Stack().back() == "PLAYER_DETAILS"; }
    // A path at which no such button is found reads as not enabled, the same as a button that is
    // there but inactive.
    bool Enabled(const std::string& path) {
        const auto* button =
            test_kit::engine::FindComponent<toolkit::buttons::PressReleasableAnimatedButton>(engine.Engine(), path);
        return button != nullptr && button->Active();
    }
    // The join text of `term` for the first squad player at the user's club,
    // and then `previousClub` when given.
    std::string Joined(const std::string& term, std::optional<std::string> previousClub = std::nullopt) {
        // Player and club are read through the client's requests, so the expected text is built
        // from the same data the window gets. The order of the parameters matters: full name
        // first, then the club in capitals, then the previous club if there is one.
        auto [status, player] = world.Answer<RequestStatus, PlayerDataContainer>(
            [this](auto callback) { PlayerRequests::RequestGetPlayer(squad.front(), callback); });
        auto [named, club] = world.Answer<RequestStatus, std::optional<std::string>>(
            [](auto callback) { client_data::team::requests::TeamInfoRequests::RequestGetTeamName(callback); });
        // A missing club name becomes an empty string, which keeps the place of the second
        // parameter.
        std::string upper = club.value_or("");
        // The cast to unsigned char is needed because std::toupper is undefined for negative
        // values other than EOF, and a plain char may be signed.
        for (char& letter : upper) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
        std::vector<std::string> parameters{player.FirstName() + " " + player.LastName(), upper};
        // The previous club is taken as given, so the caller passes it already in capitals, as in
        // "HARBOUR TOWN".
        if (previousClub) parameters.push_back(*previousClub);
        return toolkit::basics::StringExtensions::InsertParameters(LocalizationManager::Term(term), parameters);
    }

    // Changes the stored record of `guid` as a request of the service would,
    // and has the client read everything anew.
    void Shape(const std::string& guid, const std::function<void(Players::PlayerResponse&)>& change) {
        // A fatal assertion leaves just this helper, and the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(test_kit::local_service::Reshape(world, guid, change));
    }
};

// ---- the contract extension ------------------------------------------------------

// The folder of the changed samples, made before the world that reads them.
struct RenewalSamples {
    // Kept in a base class because bases are initialised in the order they are listed: with this
    // one first, folder.Path() can be used in the argument to PlayerDetailsTest's constructor. A
    // member would be constructed too late for that. On destruction the order is reversed, so the
    // folder outlives the world.
    test_kit::fs::TemporaryFolder folder;
};

// Two renewal lengths, which the service's renewal rule offers too: one
// season at the salary's cost, two at half again as much.
class PlayerExtensionTest : private RenewalSamples, public PlayerDetailsTest {
public:
    using Extend = client_data::player::containers::PlayerContractExtendDataContainer;
    using Label = ::Enum::Services::GameAccount::TransactionLabel;
    // Events add up over a whole test. A test that runs several cases notes the count beforehand
    // and looks at the new entries, while a fresh fixture for each test keeps tests apart.
    services::analytics::AnalyticsRecorder analytics;

    // The sample's empty duration list is replaced by two entries, with the adjacent raw literals
    // joining into one string. Option index 0 is the one-season entry and index 1 the two-season
    // one, which is the numbering that CostOf and TapLength use.
    PlayerExtensionTest()
        : PlayerDetailsTest(test_kit::local_service::ChangedSamples(
              folder.Path() / "samples",
              {{"config/PlayerConfig.json", R"("renewcontractdurations": [])",
                R"("renewcontractdurations": [{"durationseasons": 1, "contractcostmodifier": 0},)"
                R"( {"durationseasons": 2, "contractcostmodifier": 0.5}])"}})) {
        // Each test starts with a free contract that ends in three days, close enough to its end
        // to be extended. A test that needs another state calls Prepare again, which overwrites
        // this one.
        Prepare(ContractType::FREE, 3);
    }

    // The first squad player's contract of `type`, ending in `days`.
    void Prepare(ContractType type, int days) {
        // The end time is worked out once and captured by value. The auction and the retirement
        // flag are cleared as well, because either of them disables the extend button whatever the
        // days left.
        const auto end = platform::time::CurrentClock().UtcNow() + platform::time::TimeSpan::FromDays(days);
        Shape(squad.front(), [type, end](Players::PlayerResponse& p) {
            p.Contract->ContractType = type;
            p.Contract->TransferAuction.reset();
            p.Contract->IsRetiring = false;
            p.Contract->EndTime = end;
        });
        // As the service keeps it.
        preparedEnd_ = test_kit::local_service::Stored<Players::PlayerResponse>(world, squad.front())->Contract->EndTime;
    }
    // Asks the client for the extension data on each call, so it reflects the latest Prepare or
    // SetCash. A failed read is recorded and the container is still returned, so callers check
    // ExtendOptions() before using it.
    Extend ExtendOf() {
        auto [status, extend] = world.Answer<RequestStatus, Extend>(
            [this](auto callback) { PlayerRequests::RequestGetContractExtend(squad.front(), callback); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return extend;
    }
    std::int64_t CostOf(std::size_t option) {
        const Extend extend = ExtendOf();
        // The same condition is tested twice because this function returns a value and so cannot
        // use a fatal assertion. The EXPECT records the failure, and the plain check then returns
        // 0 in place of indexing past the end.
        EXPECT_TRUE(extend.ExtendOptions() && extend.ExtendOptions()->size() > option);
        if (!extend.ExtendOptions() || extend.ExtendOptions()->size() <= option) return 0;
        return (*extend.ExtendOptions())[option].Cost();
    }
    // The stored cash, read anew by the client.
    void SetCash(std::int64_t cash) {
        using Account = ::Message::Services::GameAccount::GameAccountResponse;
        ASSERT_TRUE(test_kit::local_service::Reshape<Account>(world, world.Account(),
                                                              [cash](Account& account) { account.Cash = cash; }));
    }
    // The stored cash changed behind the client's back, as a purchase on
    // another device would.
    void SpendElsewhere(std::int64_t cash) {
        using Account = ::Message::Services::GameAccount::GameAccountResponse;
        // No ReadAnew follows, so the client keeps the amount it last read and a shortage shows up
        // first in the service's answer. The cast gives null when the record is missing or of
        // another type, and the assertion then leaves the lambda before anything is written.
        test_kit::local_service::Change(world, [&](auto& stored) {
            auto account = std::dynamic_pointer_cast<Account>(stored.Find(Account::Desc(), world.Account()));
            ASSERT_NE(account, nullptr);
            account->Cash = cash;
            stored.Put(*account);
        });
    }
    // Goes to the store and not to the client's copy, so it shows what was really charged even
    // when the client's figure is out of date.
    std::int64_t StoredCash() {
        return test_kit::local_service::Stored<::Message::Services::GameAccount::GameAccountResponse>(world,
                                                                                                    world.Account())
            ->Cash;
    }
    // Shares its name with the window enum. `Window::CONTRACT` still names the enumerator, because
    // the lookup before `::` considers types and namespaces and passes over functions.
    std::string Window(const std::string& part) { return std::string(kRoot) + "ContractExtendWindow/" + part; }
    std::string Total() { return TextAt(Window("TotalCostText")); }
    bool SubmitEnabled() { return Enabled(Window("SubmitButton")); }
    // The length toggles shown, in option order.
    std::vector<engine::SceneObject*> Lengths() {
        std::vector<engine::SceneObject*> shown;
        // Children that are switched off are skipped, so the size is the number of lengths on
        // offer and a position in the result is an option index.
        for (auto* child : Find(Window("Lengths"))->Children()) {
            if (child->IsActiveSelf()) shown.push_back(child);
        }
        return shown;
    }
    void TapLength(std::size_t option) {
        // The toggles are looked up again at each tap. The bound is checked before indexing, and a
        // failure leaves this helper, not the test that called it.
        const auto lengths = Lengths();
        ASSERT_LT(option, lengths.size());
        pointer.Tap(*lengths[option]);
        Settle();
    }
    // The policy's calls since `from` that carry the instant exchange's retry.
    std::vector<test_kit::game::FakeStatusPolicy::Call> Retries(std::size_t from) {
        // Calls pile up in the policy over a test, so `from` marks where the step of interest
        // began. Extensions carry the exchange callback whether they succeed or fail, so the size
        // of the result counts the extensions that were sent, and the status tells how each one
        // ended.
        std::vector<test_kit::game::FakeStatusPolicy::Call> retries;
        for (std::size_t i = from; i < policy.Calls().size(); ++i) {
            if (policy.Calls()[i].instantCashExchangeCallback) retries.push_back(policy.Calls()[i]);
        }
        return retries;
    }
    // Whether the prepared contract went to the history for a new one.
    bool Renewed() {
        // Three things must hold together. The live contract ends at another time than the
        // prepared one, a history exists, and its last entry ends exactly at the prepared time.
        // With a contract prepared to end in three days, that end moves into the history while the
        // live contract gets a new one. The null checks come first, so a missing player or
        // contract gives false.
        const auto stored = test_kit::local_service::Stored<Players::PlayerResponse>(world, squad.front());
        return stored && stored->Contract && stored->Contract->EndTime != preparedEnd_ && stored->ContractHistory &&
               !stored->ContractHistory->empty() && stored->ContractHistory->back()->EndTime == preparedEnd_;
    }

private:
    // Holds the end time as read back from the store by Prepare, not the value computed there.
    // Renewed() compares for equality, so a change made by storing the time, however small, would
    // otherwise make it fail.
    platform::time::DateTime preparedEnd_;
};

// The cash is set to exactly the cost of the first option. This checks the boundary, where cash
// equal to the cost counts as enough, and leaves the dearer option out of reach.
TEST_F(PlayerExtensionTest, TheTotalAndTheSubmitButtonFollowTheCashForTheSelectedLength) {
    const Extend extend = ExtendOf();
    ASSERT_TRUE(extend.ExtendOptions());
    ASSERT_EQ(extend.ExtendOptions()->size(), 2U);
    const std::int64_t first = CostOf(0);
    const std::int64_t second = CostOf(1);
    // The rest of the test needs a strict difference. With equal costs the same cash would pay for
    // both lengths, and the disabled state would not come up.
    ASSERT_LT(first, second);
    // Enough for the one-season length only.
    const std::int64_t cash = first;
    // Set before the popup opens, so the window is filled with this amount already known to the
    // client.
    SetCash(cash);
    Open(squad.front(), Window::CONTRACT_EXTEND);
    EXPECT_EQ(Details().CurrentContractOptionIndex(), 0);
    ASSERT_EQ(Lengths().size(), 2U);
    EXPECT_EQ(TextAt(Window("Lengths/LengthTemplate/Label")),
              toolkit::basics::StringExtensions::InsertParameters(LocalizationManager::Term("team/player/num_seasons"),
                                                                  std::string("1")));
    // Works out the expected text and button state from the cost alone. For the first option the
    // cash equals the cost, so the total uses the usual currency format and submit is enabled. For
    // the second the cash is short, so the whole number is shown after the cash sprite and submit
    // is disabled.
    const auto expectTotal = [&](std::int64_t cost) {
        if (cash < cost) {
            EXPECT_EQ(Total(), "<sprite name=\"Cash\"> " + std::to_string(cost)) << "the full number, unabbreviated";
            EXPECT_FALSE(SubmitEnabled());
        } else {
            EXPECT_EQ(Total(), shell::text::StringUtilities::GetCurrencyString(
                                   ::Enum::Services::GameAccount::GameCurrencyType::CASH, cost));
            EXPECT_TRUE(SubmitEnabled());
        }
    };
    expectTotal(first);
    TapLength(1);
    EXPECT_EQ(Details().CurrentContractOptionIndex(), 1);
    expectTotal(second);
    // The cheaper length again.
    TapLength(0);
    // Going back shows that the button can recover from its disabled state, not just fall into it.
    EXPECT_EQ(Details().CurrentContractOptionIndex(), 0);
    expectTotal(first);
    EXPECT_EQ(Refusals(), 0U);
}

// Both cases run in one world on the same player. The first extension leaves a paid contract and a
// history entry behind, so each round starts by preparing the contract again and counts its events
// from where the last round stopped.
TEST_F(PlayerExtensionTest, AnExtensionFromTheOverviewRenewsForTheCostShownAndLogsOnlyTheAcademy) {
    const struct {
        ContractType type;
        std::vector<std::string> events;
    } cases[] = {{ContractType::FREE, {}}, {ContractType::JUNIOR, {"academy_playerSigned"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const std::size_t logged = analytics.Events().size();
        Prepare(c.type, 3);
        // A junior's days left count the days after the academy too.
        const int extra = ExtendOf().CurrentContract().DurationDaysLeft() - 3;
        // Suppose 10 days left are reported after asking for 3: the extra is 7, and the contract
        // is prepared again with 3 - 7 = -4 days, so it ends four days ago. With the same 7 days
        // added, the days left come to 3 again and the contract can be extended.
        if (extra > 0) Prepare(c.type, 3 - extra);
        ASSERT_TRUE(ExtendOf().CurrentContract().CanExtend());
        const std::int64_t cost = CostOf(1);
        ASSERT_GT(cost, 0);
        // The surplus of 100 gives a known remainder. If the cost shown is the cost charged,
        // exactly 100 is left, and a wrong option or a second charge would leave another amount.
        SetCash(cost + 100);
        // Starts at the overview and goes through its extend button, so the move between the two
        // windows is part of what is tested. The other extension tests open the extension window
        // directly.
        Open(squad.front(), Window::CONTRACT);
        ASSERT_TRUE(Enabled(std::string(kRoot) + "ContractWindow/ExtendButton"));
        pointer.Tap(std::string(kRoot) + "ContractWindow/ExtendButton");
        Settle();
        ASSERT_TRUE(Shown(std::string(kRoot) + "ContractExtendWindow"));
        // The second length is picked in place of the default one, so the amount charged also
        // shows that the selection reached the request.
        TapLength(1);
        EXPECT_EQ(Total(), shell::text::StringUtilities::GetCurrencyString(
                               ::Enum::Services::GameAccount::GameCurrencyType::CASH, cost));
        pointer.Tap(Window("SubmitButton"));
        Settle();
        EXPECT_FALSE(OnTop()) << "closed after the extension";
        EXPECT_EQ(Refusals(), 0U);
        EXPECT_TRUE(Renewed());
        const auto stored = test_kit::local_service::Stored<Players::PlayerResponse>(world, squad.front());
        ASSERT_TRUE(stored && stored->Contract);
        // Whatever the contract was before, free or junior, the new one is a paid contract.
        EXPECT_EQ(stored->Contract->ContractType, ContractType::PAID);
        EXPECT_EQ(StoredCash(), 100) << "the cost shown was paid";
        std::vector<std::string> events;
        for (std::size_t i = logged; i < analytics.Events().size(); ++i) events.push_back(analytics.Events()[i].name);
        EXPECT_EQ(events, c.events);
    }
    // One transaction for each of the two cases. A request sent twice in either round would raise
    // the count.
    EXPECT_EQ(test_kit::local_service::Transactions(world, Label::RENEW_PLAYER_CONTRACT).size(), 2U);
}

// The service's refusal is reached because the submit button follows the cash and not the days
// left. The contract is well outside the renewal period, yet the button can be tapped.
TEST_F(PlayerExtensionTest, ARefusedExtensionOpensTheErrorPopupOnceForADoubleTap) {
    // More days left than the renewal threshold.
    Prepare(ContractType::FREE, 60);
    ASSERT_FALSE(ExtendOf().CurrentContract().CanExtend());
    // With this much cash a shortage cannot be the cause, so the popup that opens belongs to the
    // refused renewal.
    SetCash(1'000'000'000);
    Open(squad.front(), Window::CONTRACT_EXTEND);
    ASSERT_TRUE(SubmitEnabled());
    // Both taps come before the single Settle, so the second arrives before the outcome of the
    // first has been handled. One error popup means that the second tap was ignored.
    pointer.Tap(Window("SubmitButton"));
    pointer.Tap(Window("SubmitButton"));
    Settle();
    std::size_t errors = 0;
    // Counts entries over the whole stack, since a second error popup would lie on top of the
    // first and a look at the top alone would not tell them apart.
    for (const auto& entry : screens.Stack()) errors += entry == "GENERIC_POPUP" ? 1 : 0;
    EXPECT_EQ(errors, 1U);
    const auto texts = screens.TextsOf(screens.TopSettings());
    ASSERT_FALSE(texts.empty());
    // The popup's settings hold the term's key here, so the comparison is with the key and not
    // with a localized sentence.
    EXPECT_EQ(texts.front(), "team/player/contract_extend_prevented");
    EXPECT_TRUE(test_kit::local_service::Transactions(world, Label::RENEW_PLAYER_CONTRACT).empty());
}

TEST_F(PlayerExtensionTest, ACashShortageIsRetriedThroughThePolicyAndADoubleTapSendsOneExtension) {
    const std::int64_t cost = CostOf(0);
    ASSERT_GT(cost, 0);
    SetCash(cost);
    Open(squad.front(), Window::CONTRACT_EXTEND);
    ASSERT_TRUE(SubmitEnabled());
    // The client still believes it has the full cost while the store holds one less. If the cost
    // were 500, the window would compare 500 with 500 and keep submit enabled, and the service
    // would find 499 and answer with InsufficientCash.
    SpendElsewhere(cost - 1);
    const std::size_t before = policy.Calls().size();
    pointer.Tap(Window("SubmitButton"));
    pointer.Tap(Window("SubmitButton"));
    Settle();
    const auto retries = Retries(before);
    ASSERT_EQ(retries.size(), 1U) << "one extension sent for two taps";
    EXPECT_EQ(retries.front().status.Code(), network::core::status::RequestStatusCode::InsufficientCash)
        << retries.front().status.ToString();
    // A shortage leaves the window open and the contract untouched, so the retry can start from
    // the same state. The popup closes once the retry has succeeded.
    EXPECT_TRUE(OnTop());
    EXPECT_FALSE(Renewed());
    // Once the cash is there, the policy's retry runs the whole extension again.
    SpendElsewhere(cost);
    // A new starting index, so that the first failed extension is not counted again among the
    // retries.
    const std::size_t first = policy.Calls().size();
    // The policy here just records calls, so the test runs the callback itself, as an accepted
    // exchange would.
    retries.front().instantCashExchangeCallback();
    Settle();
    const auto again = Retries(first);
    ASSERT_EQ(again.size(), 1U);
    EXPECT_TRUE(again.front().status.IsSuccess()) << again.front().status.ToString();
    EXPECT_FALSE(OnTop());
    EXPECT_TRUE(Renewed());
    // The store held exactly the cost when the retry ran, so zero shows a single charge at the
    // full price.
    EXPECT_EQ(StoredCash(), 0);
    EXPECT_TRUE(analytics.Events().empty()) << "not an academy player";
}

// Here the whole exchange runs through the real currency popup, while the test before it calls the
// retry by hand.
TEST_F(PlayerExtensionTest, AnExchangeThroughThePolicysPopupCoversTheShortageAndTheRetryExtends) {
    const std::int64_t cost = CostOf(0);
    SetCash(cost);
    Open(squad.front(), Window::CONTRACT_EXTEND);
    // Spent while the window is open, and known to the client: its own check
    // names the missing amount, which the exchange offers.
    SetCash(cost - 7);
    // Taken just before the tap, so that calls recorded while the popup opened do not count.
    const std::size_t before = policy.Calls().size();
    pointer.Tap(Window("SubmitButton"));
    Settle();
    const auto shortage = Retries(before);
    ASSERT_EQ(shortage.size(), 1U);
    // The real currency popup: preview, pay, exchange, then the retry.
    screens.popups.OpenCurrencyPopup(shortage.front().status, shortage.front().instantCashExchangeCallback);
    Settle();
    ASSERT_EQ(screens.Stack().back(), "GENERIC_POPUP");
    // Taken after the currency popup has opened and before its button is pressed. What follows is
    // then the payment, the exchange and the retried extension.
    const std::size_t retried = policy.Calls().size();
    // The last button of the popup starts the exchange. The subtraction needs at least one button,
    // since a size of zero would wrap around.
    screens.Press(screens.ButtonsOf(screens.TopSettings()).size() - 1);
    Settle();
    for (std::size_t i = retried; i < policy.Calls().size(); ++i) {
        const RequestStatus& status = policy.Calls()[i].status;
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
    }
    EXPECT_EQ(Retries(retried).size(), 1U) << "the extension was retried";
    EXPECT_TRUE(Renewed());
    // The numbers cancel out: cost - 7 was in the store, the exchange adds the missing 7, and the
    // extension takes the cost.
    EXPECT_EQ(StoredCash(), 0) << "the exchanged cash paid the extension";
    const auto stack = screens.Stack();
    // Looks through the whole stack and not just at its top, so a details popup left underneath
    // another one would be found too.
    EXPECT_EQ(std::count(stack.begin(), stack.end(), "PLAYER_DETAILS"), 0);
}

// ---- the release -------------------------------------------------------------------

class PlayerReleaseTest : public PlayerDetailsTest {
public:
    services::analytics::AnalyticsRecorder analytics;

    // Clears the auction and the retirement flag as the extension fixture does, but leaves the end
    // time as stored, since these tests do not depend on the days left.
    void Prepare(ContractType type) {
        Shape(squad.front(), [type](Players::PlayerResponse& p) {
            p.Contract->ContractType = type;
            p.Contract->TransferAuction.reset();
            p.Contract->IsRetiring = false;
        });
    }
    // Gives the contract as the client works it out, so the tests take the expected price from
    // ReleaseValue() or TransferValue() and do not repeat the pricing rule.
    client_data::player::containers::PlayerContractDataContainer ContractOf() {
        auto [status, contract] = world.Answer<RequestStatus, client_data::player::containers::PlayerContractDataContainer>(
            [this](auto callback) { PlayerRequests::RequestGetContract(squad.front(), callback); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return contract;
    }
};

// The minimum is checked in two places. The window reads it when it is filled, to choose between
// the notice and an enabled button, and the release asks again when tapped.
TEST_F(PlayerReleaseTest, ASquadAtItsMinimumCannotReleaseAndSaysSo) {
    Prepare(ContractType::FREE);
    Open(squad.front(), Window::CONTRACT);
    const std::string window = std::string(kRoot) + "ContractWindow/";
    EXPECT_FALSE(Shown(window + "NotEnoughPlayersNotice"));
    ASSERT_TRUE(Enabled(window + "TerminateButton"));
    // The minimum rises while the overview is shown: the release asks again.
    world.ServeDocument("TeamConfig", R"("playersperteam":{"min":18)", R"("playersperteam":{"min":99)");
    // Makes the client read the raised minimum without filling the open window again. The
    // terminate button is still enabled, so the tap reaches the check made at release time.
    world.ReadAnew();
    pointer.Tap(window + "TerminateButton");
    Settle();
    ASSERT_EQ(screens.Stack().back(), "GENERIC_POPUP");
    EXPECT_EQ(screens.TextsOf(screens.TopSettings()), std::vector<std::string>{"error/content/not_enough_players"});
    // Both the notice popup and the details popup under it have to go, so that the next opening
    // fills the window with the new minimum.
    screens.transitions.CloseAllPopups();
    Settle();

    // Opened at the minimum: the notice, and no release to tap.
    Open(squad.front(), Window::CONTRACT);
    EXPECT_TRUE(Shown(window + "NotEnoughPlayersNotice"));
    EXPECT_FALSE(Enabled(window + "TerminateButton"));
    // The tap lands on a disabled button. The details popup must stay on top with no confirmation
    // over it.
    pointer.Tap(window + "TerminateButton");
    Settle();
    EXPECT_EQ(screens.Stack().back(), "PLAYER_DETAILS");
    EXPECT_TRUE(test_kit::local_service::Stored<Players::PlayerResponse>(world, squad.front())->Contract);
}

TEST_F(PlayerReleaseTest, TheConfirmationNamesThePriceAndTheConfirmReleases) {
    // The order matters. The junior round answers no and closes the popup, while the free round
    // leaves its confirmation open, and the code after the loop confirms that one. Since the
    // player released is then on a free contract, no academy event is expected.
    for (const ContractType type : {ContractType::JUNIOR, ContractType::FREE}) {
        SCOPED_TRACE(static_cast<int>(type));
        Prepare(type);
        const auto contract = ContractOf();
        Open(squad.front(), Window::CONTRACT);
        ASSERT_TRUE(Enabled(std::string(kRoot) + "ContractWindow/TerminateButton"));
        pointer.Tap(std::string(kRoot) + "ContractWindow/TerminateButton");
        Settle();
        ASSERT_EQ(screens.Stack().back(), "GENERIC_POPUP");
        const auto buttons = screens.ButtonsOf(screens.TopSettings());
        ASSERT_EQ(buttons.size(), 2U);
        // A negative release value is what the release costs. A value of -150 would put 150 coins
        // on the confirm button, while zero or more gives a plain yes.
        EXPECT_EQ(buttons[0], contract.ReleaseValue() < 0
                                  ? shell::text::StringUtilities::GetCurrencyString(
                                        ::Enum::Services::GameAccount::GameCurrencyType::COIN, -contract.ReleaseValue())
                                  : std::string("general/yes"));
        EXPECT_EQ(buttons[1], "general/no");
        if (type == ContractType::JUNIOR) {
            screens.Press(1);
            EXPECT_TRUE(OnTop()) << "no closes only the confirmation";
            // Takes the details popup away too, so the next round opens it anew and reads the
            // newly prepared contract.
            screens.transitions.ClosePopup();
            Settle();
        }
    }
    // Button 0 is the confirming one, and this press answers the confirmation that the last round
    // left open.
    screens.Press(0);
    Settle();
    for (const auto& call : policy.Calls()) EXPECT_TRUE(call.status.IsSuccess()) << call.status.ToString();
    EXPECT_EQ(screens.Stack(), std::vector<std::string>{"HOME"}) << "every popup closed";
    EXPECT_EQ(Refusals(), 0U);
    EXPECT_TRUE(analytics.Events().empty()) << "not an academy player";
    auto [status, players] = world.Answer<RequestStatus, std::vector<PlayerDataContainer>>(
        [](auto callback) { PlayerRequests::RequestGetAllPlayersInMyTeam(callback); });
    // The team list is requested again after the release and must no longer hold the id that was
    // saved when the fixture was made.
    for (const auto& player : players) EXPECT_NE(player.GUID(), squad.front());
}

// ---- the frame ---------------------------------------------------------------

TEST_F(PlayerDetailsTest, OpeningWithoutAWindowLogsClosesAndRequestsNothing) {
    // The read of the player is replaced by a counter, so the test can prove that nothing was
    // requested. A refusal alone would not show whether the request had been made.
    int playerReads = 0;
    world.Service().Replace("GET", "/api/player/getplayer/" + squad.front(),
                            [&playerReads](const tools::local_service::Request&) {
                                ++playerReads;
                                return Refusal();
                            });
    // Earlier messages are dropped, so a match below can come only from this opening.
    test_kit::logging::LogCapture::Instance().Clear();
    Open(squad.front(), std::nullopt);
    EXPECT_FALSE(OnTop());
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains(PlayerDetailsDataController::MISSING_WINDOW_ERROR));
    EXPECT_EQ(playerReads, 0);
    // This asks for more than an absence of refusals: not even a successful request may have been
    // reported to the policy.
    EXPECT_TRUE(policy.Calls().empty());
}

TEST_F(PlayerDetailsTest, EveryWindowShowsExactlyItsContainer) {
    const std::vector<std::string> containers = {
        "ContractWindow",      "ContractExtendWindow",        "RecentRatingsWindow",
        "ListPlayerWindow",    "PlaceBidWindow",              "SpecialAbilityDetailsWindow",
        "ValueSelectionWindow", "SpecialAbilityAmountRevealWindow", "ConvertPlayerWindow"};
    // Ten windows share nine containers, because the auction's price and length are both chosen in
    // the value selection window.
    const std::vector<std::pair<Window, std::string>> cases = {
        {Window::CONTRACT, "ContractWindow"},
        {Window::CONTRACT_EXTEND, "ContractExtendWindow"},
        {Window::RECENT_RATINGS, "RecentRatingsWindow"},
        {Window::LIST_PLAYER, "ListPlayerWindow"},
        {Window::PLACE_BID, "PlaceBidWindow"},
        {Window::SPECIAL_ABILITY_DETAILS, "SpecialAbilityDetailsWindow"},
        {Window::AUCTION_PRICE, "ValueSelectionWindow"},
        {Window::AUCTION_LENGTH, "ValueSelectionWindow"},
        {Window::SPECIAL_ABILITY_AMOUNT_REVEAL, "SpecialAbilityAmountRevealWindow"},
        {Window::CONVERT_PLAYER, "ConvertPlayerWindow"}};
    // EnableWindow is called directly with no popup open, so the switching is checked apart from
    // the loading and filling of data.
    auto& details = Details();
    for (const auto& [window, shown] : cases) {
        SCOPED_TRACE(shown);
        details.EnableWindow(window);
        // Each container is compared both ways, on if it belongs to the window and off if not. The
        // cases run on one controller, so this also shows that the container of the case before is
        // switched off again.
        for (const auto& container : containers) EXPECT_EQ(Find(kRoot + container)->IsActiveSelf(), container == shown);
    }
}

TEST_F(PlayerDetailsTest, TheExtendAndBackButtonsReloadWithOnlyThePlayerAndTheNewWindow) {
    // Within the renewal threshold, so the extend button is enabled.
    Shape(squad.front(), [](Players::PlayerResponse& p) {
        p.Contract->ContractType = ContractType::FREE;
        p.Contract->TransferAuction.reset();
        p.Contract->IsRetiring = false;
        p.Contract->EndTime = platform::time::CurrentClock().UtcNow() + platform::time::TimeSpan::FromDays(3);
    });
    // The context carries two keys besides the window. They must be gone after the first reload,
    // or the new window would act on a slot or a reset meant for the old one.
    auto context = std::make_shared<DataContext>(squad.front());
    context->Add(DataContextIdentifiers::PlayerDetails::WINDOW(), Window::CONTRACT);
    context->Add(DataContextIdentifiers::PlayerDetails::SPECIAL_ABILITY_INDEX(), 1);
    context->Add(DataContextIdentifiers::PlayerDetails::RESET_LIST_PLAYER(), true);
    screens.transitions.OpenPopup(SceneType::PLAYER_DETAILS, std::move(context));
    Settle();
    PlayerDetailsDataController* before = &Details();
    const struct {
        const char* button;
        Window window;
        const char* shown;
        const char* hidden;
    } moves[] = {{"ContractWindow/ExtendButton", Window::CONTRACT_EXTEND, "ContractExtendWindow", "ContractWindow"},
                 {"ContractExtendWindow/BackButton", Window::CONTRACT, "ContractWindow", "ContractExtendWindow"}};
    // The two moves form a round trip: the second starts from the extension window that the first
    // one opened, so they cannot be reordered.
    for (const auto& move : moves) {
        SCOPED_TRACE(move.button);
        ASSERT_TRUE(Enabled(std::string(kRoot) + move.button));
        pointer.Tap(std::string(kRoot) + move.button);
        Settle();
        ASSERT_TRUE(OnTop());
        // Two entries are the home screen and this popup. Opening the popup again would have added
        // a third.
        EXPECT_EQ(screens.Stack().size(), 2U) << "reloaded in place, not opened again";
        const auto& reloaded = screens.transitions.Stack().back().dataContext;
        ASSERT_NE(reloaded, nullptr);
        EXPECT_EQ(reloaded->ID(), squad.front());
        // Starts from a window that neither move expects, so the comparison below cannot pass
        // unless TryGet has really written a value.
        Window window = Window::CONVERT_PLAYER;
        EXPECT_TRUE(reloaded->TryGet(DataContextIdentifiers::PlayerDetails::WINDOW(), window));
        EXPECT_EQ(window, move.window);
        int index = -1;
        EXPECT_FALSE(reloaded->TryGet(DataContextIdentifiers::PlayerDetails::SPECIAL_ABILITY_INDEX(), index));
        bool reset = false;
        EXPECT_FALSE(reloaded->TryGet(DataContextIdentifiers::PlayerDetails::RESET_LIST_PLAYER(), reset));
        EXPECT_EQ(&Details(), before) << "the controller lives on";
        EXPECT_TRUE(Shown(std::string(kRoot) + move.shown));
        EXPECT_FALSE(Shown(std::string(kRoot) + move.hidden));
        EXPECT_EQ(Refusals(), 0U);
    }
    EXPECT_NE(TextAt(std::string(kRoot) + "ContractWindow/LengthText"), "") << "the overview filled again";
}

// A failed read differs from a missing window: the popup stays open, but its texts are left as
// they were. They are empty because this test has opened nothing before.
TEST_F(PlayerDetailsTest, AFailedOpeningGroupFillsNoWindow) {
    world.Service().Replace("GET", "/api/player/getplayer/" + squad.front(),
                            [](const tools::local_service::Request&) { return Refusal(); });
    // The fixture has already read the squad, so the player could still be served from a cache.
    // Clearing the caches forces a request to the replaced path.
    network::cache::registry::CacheManager::ClearAllCaches();
    Open(squad.front(), Window::CONTRACT);
    EXPECT_GT(Refusals(), 0U);
    EXPECT_TRUE(OnTop());
    EXPECT_EQ(TextAt(std::string(kRoot) + "ContractWindow/LengthText"), "");
    EXPECT_EQ(TextAt(std::string(kRoot) + "ContractWindow/SalaryText"), "");
    EXPECT_EQ(TextAt(std::string(kRoot) + "ContractWindow/JoinSourceText"), "");
}

// ---- the contract overview -----------------------------------------------------

TEST_F(PlayerDetailsTest, APlayerWithoutAContractShowsTheNoContractState) {
    // A player without a contract is a valid state and not an error. The window fills its places
    // with dashes, hides the join details and disables both actions, and no request is refused.
    Shape(squad.front(), [](Players::PlayerResponse& p) { p.Contract = nullptr; });
    Open(squad.front(), Window::CONTRACT);
    const std::string window = std::string(kRoot) + "ContractWindow/";
    EXPECT_EQ(TextAt(window + "LengthText"), "- " + LocalizationManager::Term("general/days"));
    EXPECT_EQ(TextAt(window + "SalaryText"), "-");
    EXPECT_FALSE(Shown(window + "JoinSourceText"));
    EXPECT_FALSE(Shown(window + "JoinDateText"));
    EXPECT_FALSE(Enabled(window + "ExtendButton"));
    EXPECT_FALSE(Enabled(window + "TerminateButton"));
    EXPECT_EQ(Refusals(), 0U);
}

TEST_F(PlayerDetailsTest, TheOverviewFollowsTheContract) {
    // Each row names the change to make to the contract and what the window must then show. The
    // shape runs after a common reset, so a row sets just what makes it differ.
    struct Case {
        const char* name;
        std::function<void(Players::PlayerResponse&)> shape;
        bool joinShown;
        std::string joinTerm;  // "" when the join source is not checked
        bool terminable;
        bool retiring;
        bool youth;
    };
    const std::vector<Case> cases = {
        {"free", [](auto& p) { p.Contract->ContractType = ContractType::FREE; }, true, "team/player/joined_free", true,
         false, false},
        {"junior", [](auto& p) { p.Contract->ContractType = ContractType::JUNIOR; }, true,
         "team/player/joined_academy", true, false, true},
        {"loan", [](auto& p) { p.Contract->ContractType = ContractType::LOAN; }, true, "team/player/joined_loan", false,
         false, false},
        {"on auction",
         [](auto& p) {
             p.Contract->ContractType = ContractType::FREE;
             p.Contract->TransferAuction = "auction-1";
         },
         false, "", false, false, false},
        {"perpetual", [](auto& p) { p.Contract->ContractType = ContractType::PERPETUAL; }, true, "", false, false,
         false},
        {"retiring",
         [](auto& p) {
             p.Contract->ContractType = ContractType::FREE;
             p.Contract->IsRetiring = true;
         },
         true, "team/player/joined_free", true, true, false},
    };
    const std::string window = std::string(kRoot) + "ContractWindow/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shape(squad.front(), [&c](Players::PlayerResponse& p) {
            // Fails with a message when the sample player has no contract, and leaves the lambda
            // before the pointer is used.
            ASSERT_NE(p.Contract, nullptr);
            // The cases share one stored player. Without this reset the auction of one case would
            // still be set in the next, and the perpetual contract would be shown as if it were on
            // auction.
            p.Contract->TransferAuction.reset();
            p.Contract->IsRetiring = false;
            c.shape(p);
        });
        // The label outlives the popup. Emptying it first means that a matching text was written
        // by this opening and is not left over from a case with the same term.
        Find(window + "JoinSourceText")->GetComponent<engine::TextLabel>()->SetText("");
        Open(squad.front(), Window::CONTRACT);
        EXPECT_EQ(Shown(window + "JoinSourceText"), c.joinShown);
        EXPECT_EQ(Shown(window + "RetirementNotice"), c.retiring);
        EXPECT_EQ(Enabled(window + "TerminateButton"), c.terminable);
        EXPECT_FALSE(Shown(window + "NotEnoughPlayersNotice"));
        // The button is checked where the contract itself rules an extension out. In the other
        // cases it also depends on the days left, which these rows do not set.
        if (c.retiring || !c.joinShown) {
            EXPECT_FALSE(Enabled(window + "ExtendButton"));
        }
        if (!c.joinTerm.empty()) {
            EXPECT_EQ(TextAt(window + "JoinSourceText"), Joined(c.joinTerm));
        }
        // The name is a C string, so one side is made a std::string to compare the characters and
        // not the pointers. The perpetual row makes no claim about the badges or the type label.
        if (c.name != std::string("perpetual")) {
            EXPECT_EQ(Shown(window + "YouthBadge"), c.youth);
            EXPECT_EQ(Shown(window + "ProBadge"), !c.youth);
            EXPECT_EQ(TextAt(window + "ContractTypeLabel"),
                      LocalizationManager::Term(c.youth ? "facilities/academy/youth_contract" : "team/player/contract"));
        }
        EXPECT_NE(TextAt(window + "LengthText").find(LocalizationManager::Term("general/days")), std::string::npos);
        EXPECT_EQ(Refusals(), 0U);
        screens.transitions.ClosePopup();
        Settle();
    }
}

TEST_F(PlayerDetailsTest, APaidPlayersJoinTextComesFromHisContractHistory) {
    using Contract = Players::PlayerContract;
    const auto now = platform::time::CurrentClock().UtcNow();
    const auto earlier = [&](int days, ContractType type, std::optional<std::string> owner) {
        // Returns a function that builds the contract later, from whatever player it is given. It
        // must capture by value, because the parameters of the outer lambda are gone by the time
        // it is called.
        return [=](const Players::PlayerResponse& p) {
            // Copies the player's current contract, so a past entry differs from it just in type,
            // start and, where given, owner. Without an owner the entry keeps the current one.
            auto contract = std::make_shared<Contract>(*p.Contract);
            contract->ContractType = type;
            contract->StartTime = now - platform::time::TimeSpan::FromDays(days);
            if (owner) contract->Owner = *owner;
            return contract;
        };
    };
    using Maker = std::function<std::shared_ptr<Contract>(const Players::PlayerResponse&)>;
    // Past contracts are listed oldest first. In the last case the player was free 500 days ago
    // and on a paid contract with bot-team-01 400 days ago, before the current one began 10 days
    // ago. The text therefore names that club, in capitals. A single junior entry gives the
    // academy text, and an empty history the text for a free player.
    const struct {
        const char* name;
        std::vector<Maker> history;
        std::string term;
        std::string previousClub;  // "" when not bought
    } cases[] = {
        {"no history", {}, "team/player/joined_free", ""},
        {"from the academy", {earlier(300, ContractType::JUNIOR, std::nullopt)}, "team/player/joined_academy", ""},
        {"bought",
         {earlier(500, ContractType::FREE, std::nullopt), earlier(400, ContractType::PAID, "bot-team-01")},
         "team/player/joined_club", "HARBOUR TOWN"},
    };
    const std::string window = std::string(kRoot) + "ContractWindow/";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Shape(squad.front(), [&](Players::PlayerResponse& p) {
            p.Contract->ContractType = ContractType::PAID;
            p.Contract->TransferAuction.reset();
            p.Contract->StartTime = now - platform::time::TimeSpan::FromDays(10);
            p.ContractHistory = std::make_shared<std::vector<std::shared_ptr<Contract>>>();
            // Runs after the current contract has been shaped, because each maker copies it. The
            // history was replaced by a new list just above, so no entries from an earlier case
            // remain.
            for (const auto& make : c.history) p.ContractHistory->push_back(make(p));
        });
        Open(squad.front(), Window::CONTRACT);
        const std::string expected =
            c.previousClub.empty() ? Joined(c.term) : Joined(c.term, c.previousClub);
        EXPECT_EQ(TextAt(window + "JoinSourceText"), expected);
        EXPECT_TRUE(Shown(window + "JoinDateText"));
        EXPECT_NE(TextAt(window + "JoinDateText"), "");
        EXPECT_EQ(Refusals(), 0U);
        screens.transitions.ClosePopup();
        Settle();
    }
}

TEST_F(PlayerDetailsTest, AYouthContractShowsTheSalaryTraitOrHidesItsPlace) {
    using TraitType = ::Enum::Services::Player::PlayerTraitType;
    const std::string window = std::string(kRoot) + "ContractWindow/";
    Shape(squad.front(), [](Players::PlayerResponse& p) {
        p.Contract->ContractType = ContractType::JUNIOR;
        p.Contract->TransferAuction.reset();
        p.PlayerTraits = std::make_shared<std::vector<std::shared_ptr<Players::PlayerTraitLevel>>>();
        auto trait = std::make_shared<Players::PlayerTraitLevel>();
        trait->TraitType = TraitType::SALARY;
        // Stored from the start and left alone in both rounds. What changes between them is
        // whether the served configuration defines levels for the trait.
        trait->TraitLevel = 2;
        p.PlayerTraits->push_back(trait);
    });
    // The sample defines no levels of any trait, so the player has no salary trait.
    for (const bool salary : {false, true}) {
        SCOPED_TRACE(salary);
        if (salary) {
            // The changed configuration stays in place for the rest of the test, which is why the
            // round without levels has to come first.
            world.ServeDocument("PlayerConfig", R"("traittype":2,"description":{"key":""},"name":{"key":""},"traitlevels":[])",
                                R"("traittype":2,"description":{"key":""},"name":{"key":"Salary"},"traitlevels":[)"
                                R"({"weight":1,"trait":{"name":{"key":"Low"}}},{"weight":1,"trait":{"name":{"key":"Fair"}}},)"
                                R"({"weight":1,"trait":{"name":{"key":"High"}}}])");
            world.ReadAnew();
        }
        // Both start out wrong, the place shown and its text stale. A hidden place or a correct
        // name is then the work of this opening and not a leftover.
        Find(window + "YouthTrait")->SetActive(true);
        Find(window + "YouthTrait/Trait/NameText")->GetComponent<engine::TextLabel>()->SetText("<stale>");
        Open(squad.front(), Window::CONTRACT);
        EXPECT_EQ(Shown(window + "YouthTrait"), salary);
        EXPECT_TRUE(Shown(window + "YouthBadge"));
        EXPECT_FALSE(Shown(window + "ProBadge"));
        EXPECT_EQ(TextAt(window + "ContractLengthTypeLabel"), LocalizationManager::Term("facilities/academy/youth_contract"));
        if (salary) {
            auto [status, player] = world.Answer<RequestStatus, PlayerDataContainer>(
                [this](auto callback) { PlayerRequests::RequestGetPlayer(squad.front(), callback); });
            ASSERT_TRUE(player.PlayerTraits());
            // The expected name is looked up in the client's own data by trait type, so the
            // position of the trait in the list does not matter. The end check comes before the
            // iterator is used.
            const auto held = std::find_if(player.PlayerTraits()->begin(), player.PlayerTraits()->end(),
                                           [](const auto& level) { return level.TraitType() == TraitType::SALARY; });
            ASSERT_NE(held, player.PlayerTraits()->end());
            EXPECT_EQ(held->TraitLevel(), 2);
            EXPECT_EQ(TextAt(window + "YouthTrait/Trait/NameText"), held->CategoryName());
        }
        EXPECT_EQ(Refusals(), 0U);
        screens.transitions.ClosePopup();
        Settle();
    }
}

// Uses two players, because the first one is gone once his release is confirmed.
TEST_F(PlayerReleaseTest, AJuniorCostsCoinsAPaidPlayerIsRefundedAndOnlyTheAcademyIsLogged) {
    using GameCurrencyType = ::Enum::Services::GameAccount::GameCurrencyType;
    const std::string academy = "academy_firePlayer";
    // A paid player: the refund in cash in the text; no analytics.
    Prepare(ContractType::PAID);
    // Read before the release, while the contract still exists, to have the transfer value that
    // the confirmation must name.
    const auto paid = ContractOf();
    Open(squad.front(), Window::CONTRACT);
    pointer.Tap(std::string(kRoot) + "ContractWindow/TerminateButton");
    Settle();
    ASSERT_EQ(screens.Stack().back(), "GENERIC_POPUP");
    auto [status, player] = world.Answer<RequestStatus, PlayerDataContainer>(
        [this](auto callback) { PlayerRequests::RequestGetPlayer(squad.front(), callback); });
    const std::string name = player.FirstName() + " " + player.LastName();
    // The settings hold a finished sentence here, with the name and the refund already inserted,
    // so the whole text is compared and not a term's key.
    EXPECT_EQ(screens.TextsOf(screens.TopSettings()),
              std::vector<std::string>{toolkit::basics::StringExtensions::InsertParameters(
                  LocalizationManager::Term("team/player/termination/confirmation"),
                  std::vector<std::string>{name, shell::text::StringUtilities::GetCurrencyString(GameCurrencyType::CASH,
                                                                                                paid.TransferValue())})});
    screens.Press(0);
    Settle();
    // Checked between the two releases. With nothing logged so far, the single event at the end
    // must come from the junior.
    EXPECT_TRUE(analytics.Events().empty());

    // A junior: the coin cost on the confirm button; the release is logged.
    world.ServeDocument("PlayerConfig", R"("renewcontractthresholddays":)",
                        R"("juniorreleasecost":150,"renewcontractthresholddays":)");
    const std::string junior = squad[1];
    // Besides changing the contract, this has the client read everything anew, so the release cost
    // just put into the configuration is taken up without a separate ReadAnew.
    Shape(junior, [](Players::PlayerResponse& p) {
        p.Contract->ContractType = ContractType::JUNIOR;
        p.Contract->TransferAuction.reset();
    });
    auto [read, contract] = world.Answer<RequestStatus, client_data::player::containers::PlayerContractDataContainer>(
        [&](auto callback) { PlayerRequests::RequestGetContract(junior, callback); });
    // The sign decides which kind of confirmation is shown. With the configured 150 the value is
    // below zero, and the button shows it with the sign turned.
    ASSERT_LT(contract.ReleaseValue(), 0) << "releasing a junior costs";
    Open(junior, Window::CONTRACT);
    pointer.Tap(std::string(kRoot) + "ContractWindow/TerminateButton");
    Settle();
    ASSERT_EQ(screens.Stack().back(), "GENERIC_POPUP");
    EXPECT_EQ(screens.ButtonsOf(screens.TopSettings()).front(),
              shell::text::StringUtilities::GetCurrencyString(GameCurrencyType::COIN, -contract.ReleaseValue()));
    screens.Press(0);
    Settle();
    ASSERT_EQ(analytics.Events().size(), 1U);
    EXPECT_EQ(analytics.Events().front().name, academy);
}

// ---- the special-ability cards ---------------------------------------------------

namespace Cards = ::Message::Services::InventoryItem;
using AbilityType = ::Enum::Services::Player::SpecialAbilityType;
using Rarity = ::Enum::Services::InventoryItem::CardRarity;

// One filler entry for the configuration's list of levels. It is repeated there to raise the
// number of levels, which is what the ability tests depend on.
constexpr const char* kLevel =
    R"({"name":{"key":""},"gradientleft":{"colorstart":"","colorend":""},)"
    R"("gradientright":{"colorstart":"","colorend":""},"colorborder":""})";

// Slot 0 holds the match ability "wall" (of four levels), slot 1 is an empty
// claimed slot, slot 2 is not claimed yet.
class PlayerAbilityTest : public PlayerDetailsTest {
public:
    PlayerAbilityTest() {
        // Two edits of one document. The second matches up to the opening brace of the first
        // existing level, puts three filler entries in front and opens that brace again, so the
        // existing entry becomes the fourth.
        world.ServeDocument(
            "PlayerConfig",
            {{R"("matchabilities":[])",
              R"("matchabilities":[{"identifier":"wall","name":{"key":"Wall"},"description":{"key":"Blocks shots"},)"
              R"("image":{"path":""},"positions":[1],"triggerchance":0.5,"skillsaffected":[2]}])"},
             {R"("levels":[{)", std::string(R"("levels":[)") + kLevel + "," + kLevel + "," + kLevel + ",{"}});
        // Takes out the card that the sample account already owns, so the amounts counted below
        // come from cards the tests give. The client reads this change with the Shape call inside
        // SetLevel.
        test_kit::local_service::Change(world, [this](auto& stored) {
            stored.Remove(Cards::CardResponse::Desc(), world.Account() + "-card-ability");
        });
        SetLevel(0);
    }

    // Levels count from 0, so with four levels 3 is the maximum. The whole slot list is built anew
    // on each call, while cards given earlier stay in the store.
    void SetLevel(std::uint32_t level) {
        Shape(squad.front(), [level](Players::PlayerResponse& p) {
            p.SpecialAbilities = std::make_shared<std::vector<std::shared_ptr<Players::SpecialAbilityData>>>();
            const std::pair<const char*, AbilityType> held[] = {{"wall", AbilityType::MATCH_ABILITY},
                                                                {"empty_slot", AbilityType::EMPTY_SLOT}};
            for (const auto& [id, type] : held) {
                auto slot = std::make_shared<Players::SpecialAbilityData>();
                slot->ClaimData = std::make_shared<Players::SpecialAbilityClaimData>();
                slot->ClaimData->ClaimedAbility = std::make_shared<Players::SpecialAbility>();
                slot->ClaimData->ClaimedAbility->Identifier = id;
                slot->ClaimData->ClaimedAbility->Type = type;
                // The given level applies to the match ability. The claimed but empty slot stays
                // at 0 whatever is asked for.
                slot->ClaimData->Level = type == AbilityType::MATCH_ABILITY ? level : 0;
                p.SpecialAbilities->push_back(std::move(slot));
            }
            // A slot without ClaimData is what makes it unclaimed. It still takes a place in the
            // list, so index 2 exists but cannot be used.
            p.SpecialAbilities->push_back(std::make_shared<Players::SpecialAbilityData>());
        });
    }
    // Owned cards of the user, each read anew.
    void Give(const std::vector<std::shared_ptr<Cards::CardResponse>>& cards) {
        // The owner is set here, so tests can build cards without naming one. Cards are added to
        // those given before, so a second call in the same test builds on the first.
        test_kit::local_service::Change(world, [&](auto& stored) {
            for (const auto& card : cards) {
                card->Owner = world.Account();
                stored.Put(*card);
            }
        });
        world.ReadAnew();
    }
    // The id is prefixed with the account's, which is also how the sample card removed in the
    // constructor is named.
    std::shared_ptr<Cards::CardResponse> Upgrade(const std::string& id, Rarity rarity) {
        return test_kit::inventory::Card(world.Account() + "-" + id, ::Enum::Services::InventoryItem::CardType::SPECIAL_ABILITY_UPGRADE,
                                         rarity);
    }
    std::shared_ptr<Cards::CardResponse> Assign(const std::string& id, const std::string& ability) {
        return test_kit::inventory::AssignCard(world.Account() + "-" + id, AbilityType::MATCH_ABILITY, ability);
    }
    // Builds its own context because Open() has no place for the slot index. The index goes in
    // unchecked, so tests can pass values outside the list.
    void OpenSlot(int slot) {
        auto context = std::make_shared<DataContext>(squad.front());
        context->Add(DataContextIdentifiers::PlayerDetails::WINDOW(), Window::SPECIAL_ABILITY_DETAILS);
        context->Add(DataContextIdentifiers::PlayerDetails::SPECIAL_ABILITY_INDEX(), slot);
        screens.transitions.OpenPopup(SceneType::PLAYER_DETAILS, std::move(context));
        Settle();
    }
    std::vector<int> Amounts() {
        // Joins the stack sizes of both kinds of pages, upgrades first. A test that expects pages
        // of one kind thus also shows that the other list adds none.
        std::vector<int> amounts;
        for (const auto& [card, view] : Details().UpgradeCards()) amounts.push_back(view->Amount);
        for (const auto& [card, view] : Details().AssignCards()) amounts.push_back(view->Amount);
        return amounts;
    }
    std::string Window(const std::string& part) { return std::string(kRoot) + "SpecialAbilityDetailsWindow/" + part; }
};

TEST_F(PlayerAbilityTest, UpgradeCardsAboveTheLevelStackByRarityAndTheMaximumShowsNone) {
    // The three common cards are not next to each other, so a page with 3 shows that cards are
    // grouped by rarity and not by position.
    Give({Upgrade("c1", Rarity::COMMON), Upgrade("r1", Rarity::RARE), Upgrade("c2", Rarity::COMMON),
          Upgrade("d1", Rarity::DEFAULT), Upgrade("c3", Rarity::COMMON)});
    const struct {
        std::uint32_t level;
        std::vector<int> amounts;  // the pages, in order
        bool noCards;
    } cases[] = {
        {0, {3, 1}, false},  // DEFAULT is at the first level: skipped
        {1, {1}, false},     // COMMON is at the second level: skipped
        {2, {}, true},       // nothing above the third level
        {3, {}, false},      // the maximum: neither cards nor the notice
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // The five cards stay the same for all four levels, and none is used up. The differences
        // between the cases come from the player's level alone.
        SetLevel(c.level);
        OpenSlot(0);
        ASSERT_TRUE(OnTop());
        EXPECT_EQ(Amounts(), c.amounts);
        // The cards and the action button follow the page list. The notice needs a column of its
        // own, because at the maximum level there are neither pages nor a notice.
        EXPECT_EQ(Shown(Window("Cards")), !c.amounts.empty());
        EXPECT_EQ(Shown(Window("NoCards")), c.noCards);
        EXPECT_EQ(Enabled(Window("ActionButton")), !c.amounts.empty());
        EXPECT_EQ(TextAt(Window("ActionButton/Label")), LocalizationManager::Term("facilities/upgrade"));
        EXPECT_EQ(TextAt(Window("TypeText")), LocalizationManager::Term("team/player/development/match_ability"));
        EXPECT_EQ(Refusals(), 0U);
        screens.transitions.ClosePopup();
        Settle();
    }
}

TEST_F(PlayerAbilityTest, TheCardUsedIsTheOneOnTheActivePage) {
    Give({Assign("a-kick", "sa-free-kick"), Assign("a-run", "sa-run")});
    OpenSlot(1);
    ASSERT_EQ(Details().AssignCards().size(), 2U);
    auto* snap = test_kit::engine::FindComponent<toolkit::scroll::ScrollSnap>(engine.Engine(), Window("Cards"));
    ASSERT_NE(snap, nullptr);
    // Moves to the second page, and one frame then lets the scroll view take up the new target.
    // The active index is asserted before the tap, or the test could pass or fail for the wrong
    // page.
    snap->SetTarget(1, true);
    engine.Frame();
    ASSERT_EQ(snap->ActivePageIndex(), 1);
    // Saved before the tap, because the id is needed after the card has been used.
    const std::string second = Details().AssignCards()[1].first->GUID();
    pointer.Tap(*Find(Window("ActionButton")));
    Settle();
    EXPECT_FALSE(OnTop());
    EXPECT_EQ(Refusals(), 0U);
    EXPECT_FALSE(test_kit::local_service::Stored<Cards::CardResponse>(world, second)) << "the active page's card was used";
    // The other half of the proof: the first page's card is still stored, so the active page
    // decided which card was used and not the order of the list.
    EXPECT_TRUE(test_kit::local_service::Stored<Cards::CardResponse>(world, Details().AssignCards()[0].first->GUID()));
}

TEST_F(PlayerAbilityTest, AFailedCardUseLeavesThePopupAsItWas) {
    Give({Upgrade("c1", Rarity::COMMON), Upgrade("c2", Rarity::COMMON)});
    OpenSlot(0);
    // Two common cards stack on a single page while the ability is at its first level. This is the
    // amount that must survive the failure.
    ASSERT_EQ(Amounts(), std::vector<int>{2});
    int refused = 0;
    // Counts as well as refuses, so the test can show that one tap sent exactly one request and
    // that the failure did not repeat it.
    world.Service().Replace("POST", "/api/inventoryitem/usespecialabilitycard",
                            [&refused](const tools::local_service::Request&) {
                                ++refused;
                                return Refusal();
                            });
    pointer.Tap(*Find(Window("ActionButton")));
    Settle();
    EXPECT_EQ(refused, 1);
    EXPECT_GT(Refusals(), 0U);
    EXPECT_TRUE(OnTop());
    // The stack still shows both cards, so none is taken off before the service has agreed, and
    // the button can be used again.
    EXPECT_EQ(Amounts(), std::vector<int>{2});
    EXPECT_TRUE(Enabled(Window("ActionButton")));
}

TEST_F(PlayerAbilityTest, AnEmptySlotOffersOnlyAbilitiesThePlayerLacks) {
    // Binding the lambda to a const reference keeps the temporary alive until the end of the test.
    const auto& term = [](const char* key) { return LocalizationManager::Term(key); };
    // Only the ability the player holds: nothing to offer.
    Give({Assign("a-wall", "wall")});
    OpenSlot(1);
    // The player already holds "wall" in slot 0, so the one card owned is not offered for slot 1,
    // and the window shows its empty state.
    EXPECT_TRUE(Details().AssignCards().empty());
    EXPECT_EQ(TextAt(Window("TitleText")), "-");
    EXPECT_EQ(TextAt(Window("DescriptionText")), "-");
    EXPECT_FALSE(Enabled(Window("ActionButton")));
    EXPECT_TRUE(Shown(Window("NoCards")));
    EXPECT_EQ(TextAt(Window("TypeText")), term("team/player/development/assign_special_ability"));
    screens.transitions.ClosePopup();
    Settle();

    Give({Assign("a-kick1", "sa-free-kick"), Assign("a-run", "sa-run"), Assign("a-kick2", "sa-free-kick")});
    OpenSlot(1);
    ASSERT_EQ(Details().AssignCards().size(), 2U);
    // The two free-kick cards share a page although the run card was given between them. The
    // "wall" card is still owned and still left out. The extra parentheses keep the macro from
    // splitting the braced list at its comma.
    EXPECT_EQ(Amounts(), (std::vector<int>{2, 1}));
    EXPECT_EQ(Details().AssignCards()[0].first->AbilityIdentifier(), "sa-free-kick");
    EXPECT_EQ(TextAt(Window("TitleText")), Details().AssignCards()[0].first->Display().Name());
    EXPECT_TRUE(Enabled(Window("ActionButton")));
    EXPECT_EQ(TextAt(Window("ActionButton/Label")), term("team/player/development/assign"));
    EXPECT_EQ(Refusals(), 0U);
}

// The player has three slots, 0 to 2. A missing index, -1 and 3 fall outside them and give one
// error, while 2 lies inside but names an unclaimed slot and gives the other. All four close the
// popup.
TEST_F(PlayerAbilityTest, ASlotIndexThatNamesNoClaimedSlotClosesThePopup) {
    const struct {
        std::optional<int> slot;
        const char* error;
    } cases[] = {{std::nullopt, PlayerDetailsDataController::MISSING_SLOT_ERROR},
                 {-1, PlayerDetailsDataController::MISSING_SLOT_ERROR},
                 {3, PlayerDetailsDataController::MISSING_SLOT_ERROR},
                 {2, PlayerDetailsDataController::UNCLAIMED_ERROR}};
    for (const auto& c : cases) {
        // -100 labels the case without an index in the trace and is not used as a slot.
        SCOPED_TRACE(c.slot.value_or(-100));
        // Three of the cases expect the same message, so the log is emptied each time to keep an
        // earlier one from satisfying the check.
        test_kit::logging::LogCapture::Instance().Clear();
        if (c.slot) {
            OpenSlot(*c.slot);
        } else {
            Open(squad.front(), Window::SPECIAL_ABILITY_DETAILS);
        }
        EXPECT_FALSE(OnTop());
        EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains(c.error));
    }
}

// ---- the ability-count reveal ----------------------------------------------------

class PlayerRevealTest : public PlayerDetailsTest {
public:
    struct Frame {
        float top;  // the first text's lower anchor: 2 - the reel's value
        // The text of the second number, the one in which the amount comes to rest.
        std::string second;
        float alpha;
        bool claimable;
    };

    // Three slots, none of them claimed, which is where the amount of 3 expected at the end of the
    // reveal comes from.
    PlayerRevealTest() {
        Shape(squad.front(), [](Players::PlayerResponse& p) {
            p.SpecialAbilities = std::make_shared<std::vector<std::shared_ptr<Players::SpecialAbilityData>>>();
            for (int i = 0; i < 3; ++i) p.SpecialAbilities->push_back(std::make_shared<Players::SpecialAbilityData>());
        });
    }
    std::string Number(int k) {
        return TextAt(std::string(kRoot) + "SpecialAbilityAmountRevealWindow/Numbers/Number" + std::to_string(k));
    }
    // Opens the window and records every frame until the claim button is enabled.
    std::vector<Frame> Reveal() {
        std::vector<Frame> frames;
        // Stores the state of the current frame and tells whether the claim button is enabled. The
        // return value lets the same lambda serve as the stop condition of RunUntil.
        const auto record = [&] {
            auto& details = Details();
            const auto* first = details.revealNumberTexts[0].Get();
            frames.push_back({engine::LayoutRect::On(first->Object()).AnchorMin().y, details.revealNumberTexts[1]->Text(),
                              first->GetColor().a, details.claimButton->Active()});
            return details.claimButton->Active();
        };
        auto context = std::make_shared<DataContext>(squad.front());
        context->Add(DataContextIdentifiers::PlayerDetails::WINDOW(), Window::SPECIAL_ABILITY_AMOUNT_REVEAL);
        screens.transitions.OpenPopup(SceneType::PLAYER_DETAILS, std::move(context));
        // Settles with its own step in place of the fixture's Settle(), so the frames that pass
        // while the requests are answered are recorded too. Otherwise the start of the reel could
        // be missed.
        world.Settle([&] {
            engine.Frame();
            record();
        });
        // The second argument bounds the run. If the button is never enabled, this fails and does
        // not loop without end.
        EXPECT_TRUE(engine.RunUntil(record, 5000));
        return frames;
    }
    // Per reel step, its movement in one frame: the first step's first
    // frame, then the frame each later step begins in (the reel's value
    // dropped by one and moved on).
    static std::vector<float> StepSpeeds(const std::vector<Frame>& frames) {
        std::vector<float> speeds;
        for (std::size_t i = 1; i < frames.size(); ++i) {
            // The anchor falls as the reel's value rises. At 0.3 a frame the difference is 0.3
            // within a step. When a new step begins the value also drops by one, so the difference
            // is 0.3 - 1 = -0.7, and adding 1 gives back 0.3. The limit of -0.25 tells the two
            // apart as long as the reel moves less than 0.75 a frame.
            const float moved = frames[i - 1].top - frames[i].top;
            if (moved < -0.25F) {
                speeds.push_back(moved + 1.0F);
            } else if (moved > 1e-6F && speeds.empty()) {
                speeds.push_back(moved);
            }
        }
        return speeds;
    }
    // The reel steps after which the reel ran slower, counted from 1.
    static std::vector<int> SlowDowns(const std::vector<float>& speeds) {
        std::vector<int> slower;
        for (std::size_t s = 1; s < speeds.size(); ++s) {
            // A step counts as slower when it runs at under nine tenths of the one before, so
            // small differences between frames are ignored. Speeds of 0.3, 0.3 and 0.15 give the
            // result {2}, meaning that the reel slowed after its second step.
            if (speeds[s] < speeds[s - 1] * 0.9F) slower.push_back(static_cast<int>(s));
        }
        return slower;
    }
};

TEST_F(PlayerRevealTest, TheReelSlowsDownByItsTuningAndStopsOnTheAmountBeforeTheFade) {
    // In the first case the reel slows after step 9, then after 6 and 4 more steps, each gap 2
    // shorter. The next gap of 2 would end at 21, past the 20 spins. In the second case the gaps
    // after step 4 are 2 and 1, and from there it slows after each step up to 10. Without spins it
    // does not slow at all.
    const struct {
        int spins, untilFirst, rate;
        std::vector<int> slower;
    } cases[] = {{20, 8, 2, {9, 15, 19}}, {10, 3, 1, {4, 6, 7, 8, 9, 10}}, {0, 8, 2, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spins);
        auto& details = Details();
        // The tuning is set on the live controller before the popup opens. Each case sets all six
        // values, so none carries over from the one before.
        details.revealAnimationSpins = c.spins;
        details.spinsUntilFirstSlowdown = c.untilFirst;
        details.spinAmountSlowdownRate = c.rate;
        // Halving the speed lies well below the nine tenths that SlowDowns looks for, so each
        // slowdown is recognised.
        details.slowdownRate = 0.5F;
        details.revealAnimationSpeed = 20.0F;
        details.fadeAnimationSpeed = 4.0F;
        // Four numbers to start, one per step but the last, one after the amount.
        test_kit::random::ScriptedDraws draws;
        // With 20 spins this is 4 + 19 + 1 = 24 draws, with 10 it is 14, and with none it is 5,
        // where std::max keeps the middle part from becoming -1. The values run 1, 2, 3 and start
        // over. They must be scripted before Reveal() starts the reel.
        for (int i = 0; i < 4 + std::max(c.spins - 1, 0) + 1; ++i) draws.Ints({1 + i % 3});
        const std::vector<Frame> frames = Reveal();
        ASSERT_FALSE(frames.empty());
        // Shows that the reel used up the scripted numbers and left none over, which ties the
        // number of draws to the number of spins.
        EXPECT_TRUE(draws.Exhausted());
        for (const auto& range : draws.Ranges()) EXPECT_EQ(range, (std::pair<std::int64_t, std::int64_t>{1, 4}));
        const std::vector<float> speeds = StepSpeeds(frames);
        EXPECT_EQ(SlowDowns(speeds), c.slower);
        // 20 spins give 22 steps. Even with no spins there are two, the one that brings in the
        // amount and the one that stops the reel.
        EXPECT_EQ(speeds.size(), static_cast<std::size_t>(c.spins + 2)) << "every spin, the amount's step and the stop";
        EXPECT_EQ(Number(1), "3") << "the amount stops in the second text";
        EXPECT_FLOAT_EQ(engine::LayoutRect::On(*Find(std::string(kRoot) + "SpecialAbilityAmountRevealWindow/Numbers/Number1"))
                            .AnchorMin()
                            .y,
                        0.0F);
        // Goes through the whole recording and not just the last frame, so a button enabled for a
        // single frame during the fade would be found.
        for (const Frame& frame : frames) {
            if (frame.claimable) {
                EXPECT_FLOAT_EQ(frame.alpha, 0.0F) << "claimable only after the fade";
            }
        }
        EXPECT_EQ(frames.back().second, "3");
        EXPECT_EQ(Refusals(), 0U);
        screens.transitions.ClosePopup();
        Settle();
    }
}

// ---- the recent ratings and the conversion -------------------------------------------

TEST_F(PlayerDetailsTest, TheRatingsShowOneRowPerMatchSinceThePlayerJoined) {
    namespace Match = ::Message::Services::Match;
    using Team = ::Message::Services::Team::TeamResponse;
    using platform::time::TimeSpan;
    // Taken once and used for the matches and the contract alike, so the distances in days between
    // them are exact.
    const auto now = platform::time::CurrentClock().UtcNow();
    const std::string opponent = "bot-team-01";
    // Three finished matches of the club, the oldest before the player joined
    // 10 days ago; he played in the newest only.
    test_kit::local_service::Change(world, [&](auto& stored) {
        const auto team = [&](const std::string& id) {
            return std::dynamic_pointer_cast<Team>(stored.Find(Team::Desc(), id));
        };
        // Both clubs must exist before their records are used for the sides and the line-ups. A
        // failure leaves the lambda before a match is stored.
        ASSERT_TRUE(team(world.Account()) && team(opponent));
        // The ages are measured against the join date 10 days ago: 1 and 2 days fall after it, and
        // 40 days before it, so two rows are expected.
        const std::pair<const char*, int> played[] = {{"m-newest", 1}, {"m-older", 2}, {"m-before", 40}};
        for (const auto& [id, daysAgo] : played) {
            auto match = test_kit::match_data::MatchRecord(std::string(id), ::Enum::Services::Match::MatchState::RECEIVED_RESULT,
                                                           now - TimeSpan::FromDays(daysAgo));
            test_kit::match_data::SetSides(*match, world.Account(), opponent);
            match->MatchStart = test_kit::match_data::Start(team(world.Account()), team(opponent));
            match->MatchResult = test_kit::match_data::Score(world.Account(), 1, opponent, 0);
            stored.Put(*match);
        }
    });
    Shape(squad.front(), [&](Players::PlayerResponse& p) {
        p.Contract->StartTime = now - TimeSpan::FromDays(10);
        // Without a history the current contract's start is the one join date there is. An earlier
        // contract could otherwise move it back and let the oldest match in.
        p.ContractHistory.reset();
        auto rating = std::make_shared<Players::PlayerRatingHistoryEntry>();
        rating->MatchId = "m-newest";
        rating->Slot = ::Enum::Services::Player::FormationSlot::CENTER_FORWARD_LEFT;
        rating->Rating = 7.5;
        // A list with a single entry, for the newest match. The older match has no rating, so its
        // row must show the term for a player who was not included.
        p.RatingHistory = std::make_shared<std::vector<std::shared_ptr<Players::PlayerRatingHistoryEntry>>>(1, rating);
    });
    const std::string window = std::string(kRoot) + "RecentRatingsWindow/";
    // Reads the active rows afresh on each call, because it is used again after a second opening
    // with another player.
    const auto rows = [&] {
        std::vector<engine::SceneObject*> shown;
        for (auto* child : Find(window + "Entries")->Children()) {
            if (child->IsActiveSelf()) shown.push_back(child);
        }
        return shown;
    };
    Open(squad.front(), Window::RECENT_RATINGS);
    ASSERT_TRUE(OnTop());
    const auto entries = rows();
    ASSERT_EQ(entries.size(), 2U) << "the match before he joined is left out";
    const auto ratingOf = [](engine::SceneObject* row) {
        return row->Find("RatingText")->GetComponent<engine::TextLabel>()->Text();
    };
    // The newest match comes first, so the rated row is the upper one.
    EXPECT_EQ(ratingOf(entries[0]), "7.5");
    EXPECT_EQ(ratingOf(entries[1]), LocalizationManager::Term(views::player::PlayerRecentRatingsEntry::NOT_INCLUDED_TERM));
    // The opponent's name is requested through the client, so the test does not repeat the
    // sample's club name.
    auto [named, club] = world.Answer<RequestStatus, std::optional<std::string>>([&](auto callback) {
        client_data::team::requests::TeamInfoRequests::RequestGetTeamNameInTeam(opponent, callback);
    });
    ASSERT_TRUE(club);
    for (auto* row : entries) {
        EXPECT_EQ(row->Find("Versus")->GetComponent<shell::localization::LocalizedTermText>()->Parameter(), *club);
    }
    const auto* label = test_kit::engine::FindComponent<shell::localization::LocalizedTermText>(engine.Engine(),
                                                                                               window + "HeaderLabel");
    ASSERT_NE(label, nullptr);
    // The header counts the rows, including the one for the match in which he did not play. The
    // label pointer is kept and read again after the next opening.
    EXPECT_EQ(label->Parameter(), "2");
    auto [status, player] = world.Answer<RequestStatus, PlayerDataContainer>(
        [this](auto callback) { PlayerRequests::RequestGetPlayer(squad.front(), callback); });
    EXPECT_EQ(TextAt(window + "InformationText"),
              toolkit::basics::StringExtensions::InsertParameters(
                  LocalizationManager::Term("team/player/rating_description"),
                  "<style=\"Bold (700)\">" + player.FirstName() + " " + player.LastName() + "</style>"));
    EXPECT_EQ(Refusals(), 0U);
    screens.transitions.ClosePopup();
    Settle();

    // A player of no club has no entries: the rows of the last opening go.
    Open(test_kit::local_service::SeededPlayer("scouted", 1), Window::RECENT_RATINGS);
    ASSERT_TRUE(OnTop()) << "an empty history is not a missing one";
    // The two rows from the last opening must have been switched off, since the scene and its rows
    // live on between openings.
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(label->Parameter(), "0");
    EXPECT_EQ(Refusals(), 0U);
}

TEST_F(PlayerDetailsTest, AFailedRatingsReadGoesToThePolicyAndFillsNoRow) {
    world.Service().Replace("POST", "/api/match/getmatchhistory",
                            [](const tools::local_service::Request&) { return Refusal(); });
    // Matches may have been cached while the world was set up, so the caches are emptied to make
    // the request reach the replaced path.
    network::cache::registry::CacheManager::ClearAllCaches();
    Open(squad.front(), Window::RECENT_RATINGS);
    EXPECT_GT(Refusals(), 0U);
    EXPECT_TRUE(OnTop());
    // Looks at the flag of each child, so a row that was switched on before the failure became
    // known would be found.
    for (const auto* child : Find(std::string(kRoot) + "RecentRatingsWindow/Entries")->Children()) {
        EXPECT_FALSE(child->IsActiveSelf());
    }
}

TEST_F(PlayerDetailsTest, AConversionShowsItsCompletionAndAFailedOneChangesNothing) {
    const std::string window = std::string(kRoot) + "ConvertPlayerWindow/";
    Open(squad.front(), Window::CONVERT_PLAYER);
    ASSERT_TRUE(OnTop());
    auto [status, player] = world.Answer<RequestStatus, PlayerDataContainer>(
        [this](auto callback) { PlayerRequests::RequestGetPlayer(squad.front(), callback); });
    const std::string description = toolkit::basics::StringExtensions::InsertParameters(
        LocalizationManager::Term("misc/convert_description"), shell::text::StringUtilities::ShortName(player));
    EXPECT_EQ(TextAt(window + "InformationText"), description);
    // The two sets of buttons exclude each other: cancel and convert before the conversion, and
    // just the OK button after it.
    const auto expectButtons = [&](bool done) {
        EXPECT_EQ(Shown(window + "CancelButton"), !done);
        EXPECT_EQ(Shown(window + "ConvertButton"), !done);
        EXPECT_EQ(Shown(window + "OkButton"), done);
    };
    expectButtons(false);

    // The local service has no conversion: refused first, then answered with the record.
    const std::string path = "/api/player/convertplayertoexternal/" + squad.front();
    // Captured by reference by the handler below, so setting it later changes the answer without
    // replacing the path again.
    bool answer = false;
    int calls = 0;
    world.Service().Replace("POST", path, [&](const tools::local_service::Request&) {
        ++calls;
        if (!answer) return Refusal();
        tools::local_service::world::RecordPtr record;
        {
            // The inner block ends the access to the store before the answer is written, while the
            // record, declared outside, lives on. The record goes back unchanged, because the
            // popup's reaction is tested here and not the conversion itself.
            auto changes = world.Service().Store().Begin(world.Account());
            record = changes->Find(Players::PlayerResponse::Desc(), squad.front());
        }
        const tools::local_service::world::RecordPtr records[] = {record};
        return tools::local_service::Answer{
            .status = 200, .headers = {}, .body = tools::local_service::world::WriteEnvelopeOf<Players::PlayerResponse>(records)};
    });
    pointer.Tap(*Find(window + "ConvertButton"));
    Settle();
    EXPECT_EQ(calls, 1);
    EXPECT_GT(Refusals(), 0U);
    // After the refusal the text and the buttons are as before, so the same convert button can be
    // tapped again.
    EXPECT_EQ(TextAt(window + "InformationText"), description);
    expectButtons(false);

    answer = true;
    // Refusals add up over the test, and the first attempt has already caused some. The number is
    // saved so that the second attempt can be shown to add none.
    const std::size_t refused = Refusals();
    pointer.Tap(*Find(window + "ConvertButton"));
    Settle();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Refusals(), refused);
    EXPECT_EQ(TextAt(window + "InformationText"), LocalizationManager::Term("team/player/convert_completed"));
    expectButtons(true);
}

}  // namespace
}  // namespace game::screens::squad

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
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/screens/facilities_transfers/local_world_screens_fixture.h"
#include "game/screens/squad/player_scenes.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/player/player_record.h"
#include "testing/engine/pointer.h"
#include "testing/local_service/stored_records.h"
#include "testing/logging/log_capture.h"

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

constexpr const char* kRoot = "PLAYER_DETAILS:Root/";

tools::local_service::Answer Refusal() { return {.status = 500, .headers = {}, .body = {}}; }

class PlayerDetailsTest : public facilities_transfers::test::LocalWorldScreensTest {
public:
    test_kit::engine::Pointer pointer{engine};

    PlayerDetailsTest()
        : LocalWorldScreensTest({}, {{SceneType::PLAYER_DETAILS, +[](engine::Scene& scene) {
                                          BuildPlayerDetailsScene(scene);
                                      }}}) {
        LoadScenes();
        auto [status, players] = world.Answer<RequestStatus, std::vector<PlayerDataContainer>>(
            [](auto callback) { PlayerRequests::RequestGetAllPlayersInMyTeam(callback); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        for (const auto& player : players) squad.push_back(player.GUID());
        EXPECT_FALSE(squad.empty());
    }

    std::vector<std::string> squad;

    void Open(const std::string& id, std::optional<Window> window) {
        auto context = std::make_shared<DataContext>(id);
        if (window) context->Add(DataContextIdentifiers::PlayerDetails::WINDOW(), *window);
        screens.transitions.OpenPopup(SceneType::PLAYER_DETAILS, std::move(context));
        Settle();
    }
    PlayerDetailsDataController& Details() {
        return *test_kit::engine::FindComponent<PlayerDetailsDataController>(engine.Engine(), "PLAYER_DETAILS:Root");
    }
    bool OnTop() { return !screens.Stack().empty() && screens.Stack().back() == "PLAYER_DETAILS"; }
    bool Enabled(const std::string& path) {
        const auto* button =
            test_kit::engine::FindComponent<toolkit::buttons::PressReleasableAnimatedButton>(engine.Engine(), path);
        return button != nullptr && button->Active();
    }
    // The join text of `term` for the first squad player at the user's club.
    std::string Joined(const std::string& term) {
        auto [status, player] = world.Answer<RequestStatus, PlayerDataContainer>(
            [this](auto callback) { PlayerRequests::RequestGetPlayer(squad.front(), callback); });
        auto [named, club] = world.Answer<RequestStatus, std::optional<std::string>>(
            [](auto callback) { client_data::team::requests::TeamInfoRequests::RequestGetTeamName(callback); });
        std::string upper = club.value_or("");
        for (char& letter : upper) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
        return toolkit::basics::StringExtensions::InsertParameters(
            LocalizationManager::Term(term), std::vector<std::string>{player.FirstName() + " " + player.LastName(), upper});
    }

    // Changes the stored record of `guid` as a request of the service would,
    // and has the client read everything anew.
    void Shape(const std::string& guid, const std::function<void(Players::PlayerResponse&)>& change) {
        ASSERT_TRUE(test_kit::local_service::Reshape(world, guid, change));
    }
};

// ---- the contract extension ------------------------------------------------------

class PlayerExtensionTest : public PlayerDetailsTest {
public:
    using Extend = client_data::player::containers::PlayerContractExtendDataContainer;
    services::analytics::AnalyticsRecorder analytics;

    PlayerExtensionTest() {
        world.ServeDocument("PlayerConfig", R"("renewcontractdurations":[])",
                            R"("renewcontractdurations": [{"durationseasons":1,"contractcostmodifier":0},)"
                            R"({"durationseasons":2,"contractcostmodifier":0.5}])");
        Shape(squad.front(), [](Players::PlayerResponse& p) {
            p.Contract->ContractType = ContractType::FREE;
            p.Contract->TransferAuction.reset();
            p.Contract->IsRetiring = false;
        });
    }

    Extend ExtendOf() {
        auto [status, extend] = world.Answer<RequestStatus, Extend>(
            [this](auto callback) { PlayerRequests::RequestGetContractExtend(squad.front(), callback); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return extend;
    }
    void SetCash(std::int64_t cash) {
        using Account = ::Message::Services::GameAccount::GameAccountResponse;
        ASSERT_TRUE(test_kit::local_service::Reshape<Account>(world, world.Account(),
                                                              [cash](Account& account) { account.Cash = cash; }));
    }
    std::string Total() { return TextAt(std::string(kRoot) + "ContractExtendWindow/TotalCostText"); }
    bool SubmitEnabled() { return Enabled(std::string(kRoot) + "ContractExtendWindow/SubmitButton"); }
};

TEST_F(PlayerExtensionTest, TheTotalAndTheSubmitButtonFollowTheCashForTheSelectedLength) {
    const Extend extend = ExtendOf();
    ASSERT_TRUE(extend.ExtendOptions());
    ASSERT_GE(extend.ExtendOptions()->size(), 2U) << "the sample configures several lengths";
    const std::int64_t first = extend.ExtendOptions()->front().Cost();
    const std::int64_t second = (*extend.ExtendOptions())[1].Cost();
    ASSERT_NE(first, second);
    const std::int64_t cash = std::min(first, second);
    SetCash(cash);
    Open(squad.front(), Window::CONTRACT_EXTEND);
    EXPECT_EQ(Details().CurrentContractOptionIndex(), 0);
    std::size_t lengths = 0;
    for (const auto* child : Find(std::string(kRoot) + "ContractExtendWindow/Lengths")->Children()) {
        lengths += child->IsActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(lengths, extend.ExtendOptions()->size());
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
    Details().ContractOptionChanged(1);
    Settle();
    EXPECT_EQ(Details().CurrentContractOptionIndex(), 1);
    expectTotal(second);
    EXPECT_EQ(Refusals(), 0U);
}

TEST_F(PlayerExtensionTest, ARefusedExtensionOpensTheErrorPopupOnceForADoubleTap) {
    const Extend extend = ExtendOf();
    if (extend.CurrentContract().CanExtend()) GTEST_SKIP() << "the sample contract can be extended";
    SetCash(1'000'000'000);
    Open(squad.front(), Window::CONTRACT_EXTEND);
    Details().ExtendPlayerContract();
    Details().ExtendPlayerContract();
    Settle();
    std::size_t errors = 0;
    for (const auto& entry : screens.Stack()) errors += entry == "GENERIC_POPUP" ? 1 : 0;
    EXPECT_EQ(errors, 1U);
    const auto texts = screens.TextsOf(screens.TopSettings());
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "team/player/contract_extend_prevented");
}

TEST_F(PlayerExtensionTest, ACashShortageIsRetriedThroughThePolicyAndADoubleTapSendsOneExtension) {
    // Within the renewal threshold, so the contract may be extended.
    Shape(squad.front(), [](Players::PlayerResponse& p) {
        p.Contract->EndTime = platform::time::CurrentClock().UtcNow() + platform::time::TimeSpan::FromDays(3);
    });
    const Extend extend = ExtendOf();
    ASSERT_TRUE(extend.CurrentContract().CanExtend());
    ASSERT_TRUE(extend.ExtendOptions() && !extend.ExtendOptions()->empty());
    const std::int64_t cost = extend.ExtendOptions()->front().Cost();
    ASSERT_GT(cost, 0);
    SetCash(cost - 1);
    Open(squad.front(), Window::CONTRACT_EXTEND);
    const std::size_t before = policy.Calls().size();
    Details().ExtendPlayerContract();
    Details().ExtendPlayerContract();
    Settle();
    std::vector<test_kit::game::FakeStatusPolicy::Call> retries;
    for (std::size_t i = before; i < policy.Calls().size(); ++i) {
        if (policy.Calls()[i].instantCashExchangeCallback) retries.push_back(policy.Calls()[i]);
    }
    ASSERT_EQ(retries.size(), 1U) << "one extension sent for two taps";
    EXPECT_FALSE(retries.front().status.IsSuccess());
    EXPECT_TRUE(OnTop());
    // The policy's retry runs the whole extension again: one more request.
    const std::size_t first = policy.Calls().size();
    retries.front().instantCashExchangeCallback();
    Settle();
    std::size_t again = 0;
    for (std::size_t i = first; i < policy.Calls().size(); ++i) {
        again += policy.Calls()[i].instantCashExchangeCallback ? 1 : 0;
    }
    EXPECT_EQ(again, 1U);
    EXPECT_TRUE(analytics.Events().empty()) << "not an academy player";
}

// ---- the release -------------------------------------------------------------------

class PlayerReleaseTest : public PlayerDetailsTest {
public:
    services::analytics::AnalyticsRecorder analytics;

    void Prepare(ContractType type) {
        Shape(squad.front(), [type](Players::PlayerResponse& p) {
            p.Contract->ContractType = type;
            p.Contract->TransferAuction.reset();
            p.Contract->IsRetiring = false;
        });
    }
    client_data::player::containers::PlayerContractDataContainer ContractOf() {
        auto [status, contract] = world.Answer<RequestStatus, client_data::player::containers::PlayerContractDataContainer>(
            [this](auto callback) { PlayerRequests::RequestGetContract(squad.front(), callback); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return contract;
    }
};

TEST_F(PlayerReleaseTest, ASquadAtItsMinimumCannotReleaseAndSaysSo) {
    world.ServeDocument("TeamConfig", R"("playersperteam":{"min":18)", R"("playersperteam":{"min":99)");
    Prepare(ContractType::FREE);
    Open(squad.front(), Window::CONTRACT);
    const std::string window = std::string(kRoot) + "ContractWindow/";
    EXPECT_TRUE(Shown(window + "NotEnoughPlayersNotice"));
    EXPECT_FALSE(Enabled(window + "TerminateButton"));
    Details().ReleasePlayer();
    Settle();
    ASSERT_EQ(screens.Stack().back(), "GENERIC_POPUP");
    EXPECT_EQ(screens.TextsOf(screens.TopSettings()), std::vector<std::string>{"error/content/not_enough_players"});
}

TEST_F(PlayerReleaseTest, TheConfirmationNamesThePriceAndTheConfirmReleases) {
    for (const ContractType type : {ContractType::JUNIOR, ContractType::FREE}) {
        SCOPED_TRACE(static_cast<int>(type));
        Prepare(type);
        const auto contract = ContractOf();
        Open(squad.front(), Window::CONTRACT);
        ASSERT_TRUE(Enabled(std::string(kRoot) + "ContractWindow/TerminateButton"));
        Details().ReleasePlayer();
        Settle();
        ASSERT_EQ(screens.Stack().back(), "GENERIC_POPUP");
        const auto buttons = screens.ButtonsOf(screens.TopSettings());
        ASSERT_EQ(buttons.size(), 2U);
        EXPECT_EQ(buttons[0], contract.ReleaseValue() < 0
                                  ? shell::text::StringUtilities::GetCurrencyString(
                                        ::Enum::Services::GameAccount::GameCurrencyType::COIN, -contract.ReleaseValue())
                                  : std::string("general/yes"));
        EXPECT_EQ(buttons[1], "general/no");
        if (type == ContractType::JUNIOR) {
            screens.Press(1);
            EXPECT_TRUE(OnTop()) << "no closes only the confirmation";
            screens.transitions.ClosePopup();
            Settle();
        }
    }
    screens.Press(0);
    Settle();
    for (const auto& call : policy.Calls()) EXPECT_TRUE(call.status.IsSuccess()) << call.status.ToString();
    EXPECT_EQ(screens.Stack(), std::vector<std::string>{"HOME"}) << "every popup closed";
    EXPECT_EQ(Refusals(), 0U);
    EXPECT_TRUE(analytics.Events().empty()) << "not an academy player";
    auto [status, players] = world.Answer<RequestStatus, std::vector<PlayerDataContainer>>(
        [](auto callback) { PlayerRequests::RequestGetAllPlayersInMyTeam(callback); });
    for (const auto& player : players) EXPECT_NE(player.GUID(), squad.front());
}

// ---- the frame ---------------------------------------------------------------

TEST_F(PlayerDetailsTest, OpeningWithoutAWindowLogsClosesAndRequestsNothing) {
    int playerReads = 0;
    world.Service().Replace("GET", "/api/player/getplayer/" + squad.front(),
                            [&playerReads](const tools::local_service::Request&) {
                                ++playerReads;
                                return Refusal();
                            });
    test_kit::logging::LogCapture::Instance().Clear();
    Open(squad.front(), std::nullopt);
    EXPECT_FALSE(OnTop());
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains(PlayerDetailsDataController::MISSING_WINDOW_ERROR));
    EXPECT_EQ(playerReads, 0);
    EXPECT_TRUE(policy.Calls().empty());
}

TEST_F(PlayerDetailsTest, EveryWindowShowsExactlyItsContainer) {
    const std::vector<std::string> containers = {
        "ContractWindow",      "ContractExtendWindow",        "RecentRatingsWindow",
        "ListPlayerWindow",    "PlaceBidWindow",              "SpecialAbilityDetailsWindow",
        "ValueSelectionWindow", "SpecialAbilityAmountRevealWindow", "ConvertPlayerWindow"};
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
    auto& details = Details();
    for (const auto& [window, shown] : cases) {
        SCOPED_TRACE(shown);
        details.EnableWindow(window);
        for (const auto& container : containers) EXPECT_EQ(Find(kRoot + container)->IsActiveSelf(), container == shown);
    }
}

TEST_F(PlayerDetailsTest, TheExtendButtonReloadsWithOnlyThePlayerAndTheNewWindow) {
    Shape(squad.front(), [](Players::PlayerResponse& p) {
        p.Contract->ContractType = ContractType::FREE;
        p.Contract->TransferAuction.reset();
        p.Contract->IsRetiring = false;
    });
    auto context = std::make_shared<DataContext>(squad.front());
    context->Add(DataContextIdentifiers::PlayerDetails::WINDOW(), Window::CONTRACT);
    context->Add(DataContextIdentifiers::PlayerDetails::SPECIAL_ABILITY_INDEX(), 1);
    screens.transitions.OpenPopup(SceneType::PLAYER_DETAILS, std::move(context));
    Settle();
    PlayerDetailsDataController* before = &Details();
    // The sample contract may be too long to extend: the handler itself moves.
    before->EnableContractExtend();
    Settle();
    ASSERT_TRUE(OnTop());
    const auto& reloaded = screens.transitions.Stack().back().dataContext;
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->ID(), squad.front());
    Window window = Window::CONTRACT;
    EXPECT_TRUE(reloaded->TryGet(DataContextIdentifiers::PlayerDetails::WINDOW(), window));
    EXPECT_EQ(window, Window::CONTRACT_EXTEND);
    int index = -1;
    EXPECT_FALSE(reloaded->TryGet(DataContextIdentifiers::PlayerDetails::SPECIAL_ABILITY_INDEX(), index));
    EXPECT_EQ(&Details(), before) << "the controller lives on";
    EXPECT_TRUE(Shown(std::string(kRoot) + "ContractExtendWindow"));
    EXPECT_FALSE(Shown(std::string(kRoot) + "ContractWindow"));
}

TEST_F(PlayerDetailsTest, AFailedOpeningGroupFillsNoWindow) {
    world.Service().Replace("GET", "/api/player/getplayer/" + squad.front(),
                            [](const tools::local_service::Request&) { return Refusal(); });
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
            ASSERT_NE(p.Contract, nullptr);
            p.Contract->TransferAuction.reset();
            p.Contract->IsRetiring = false;
            c.shape(p);
        });
        Find(window + "JoinSourceText")->GetComponent<engine::TextLabel>()->SetText("");
        Open(squad.front(), Window::CONTRACT);
        EXPECT_EQ(Shown(window + "JoinSourceText"), c.joinShown);
        EXPECT_EQ(Shown(window + "RetirementNotice"), c.retiring);
        EXPECT_EQ(Enabled(window + "TerminateButton"), c.terminable);
        EXPECT_FALSE(Shown(window + "NotEnoughPlayersNotice"));
        if (c.retiring || !c.joinShown) {
            EXPECT_FALSE(Enabled(window + "ExtendButton"));
        }
        if (!c.joinTerm.empty()) {
            EXPECT_EQ(TextAt(window + "JoinSourceText"), Joined(c.joinTerm));
        }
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

}  // namespace
}  // namespace game::screens::squad

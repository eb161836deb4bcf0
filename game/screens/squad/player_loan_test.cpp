// The loan footer built by its builder into a bare host scene on a headless
// engine, over a signed-in account's world on the local service whose squad
// stands at chosen positions; taps go through the test pointer, the central
// status policy is a recording one and the error popups open through the
// shell's transitions.

#include "game/screens/squad/player_loan_data_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client_data/player/requests/player_requests.h"
#include "client_data/social/league_requests/social_league_requests.h"
#include "client_data/transfer/requests/transfer_requests.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/screens/squad/player_loan_footer.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/toolkit/animation/pivot_animator.h"
#include "game/toolkit/option_toggle_bar/option_toggle_bar.h"
#include "game/toolkit/scroll/scroll_snap.h"
#include "game/toolkit/toggles/press_releasable_animated_toggle.h"
#include "game/views/player/info/player_info_views.h"
#include "game/views/social/player_loan_selection.h"
#include "network/cache/registry/cache_manager.h"
#include "network/messages/club/loan.h"
#include "network/messages/player/player_contract.h"
#include "network/messages/player/player_response.h"
#include "platform/time/clock.h"
#include "platform/time/time_span.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/pointer.h"
#include "testing/game/fake_status_policy.h"
#include "testing/local_service/local_world.h"
#include "testing/local_service/squad_positions.h"
#include "testing/local_service/stored_records.h"

namespace game::screens::squad {
namespace {

using client_data::player::containers::PlayerDataContainer;
using client_data::player::requests::PlayerRequests;
using engine::SceneObject;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using PlayingPosition = ::Enum::Services::Player::PlayingPosition;
using Role = PlayerLoanDataController::Role;
using SceneType = framework::core::scene_type::SceneType;
using LoanState = ::Enum::Services::Club::TransferLoanState;
namespace Players = ::Message::Services::Player;

// Members are built in the order they stand and torn down in reverse, and that order matters: the
// engine runs on the world's loop, the managers object is created in the engine's scene, and the
// popup screens take both the engine and the managers. Moving a member above one it is built from
// would hand it something that doesn't exist yet. The constructor body then runs with the whole
// fixture ready.
class PlayerLoanTest : public ::testing::Test {
public:
    test_kit::local_service::LocalWorld world;
    test_kit::engine::HeadlessEngine engine{world.Loop()};
    test_kit::game::FakeStatusPolicy policy;
    SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
    shell::popups::PopupScreens screens{engine, managers};
    PlayerLoanDataController* loans = nullptr;
    // The account's players as the service answers them, not as the footer orders or filters them.
    // The constructor splits their GUIDs by role, so the expected rows come from the same order.
    std::vector<PlayerDataContainer> squad;
    // In squad order.
    std::vector<std::string> attackers;
    std::vector<std::string> midfielders;

    // The squad is read twice. The first answer supplies the GUIDs that are given positions, the
    // second replaces containers that were made before the positions changed.
    PlayerLoanTest() {
        squad = Squad();
        // Four attackers, three midfielders, the rest defenders; no goalkeeper.
        std::map<std::string, PlayingPosition> positions;
        // The index alone decides the role: 0 to 3 become forwards, 4 to 6 midfielders, and from 7
        // on centre backs. So i = 5 gives CENTER_MIDFIELDER and its GUID goes to `midfielders`.
        // The position and the list use the same bounds and must be changed together.
        for (std::size_t i = 0; i < squad.size(); ++i) {
            const PlayingPosition position = i < 4   ? PlayingPosition::CENTER_FORWARD
                                             : i < 7 ? PlayingPosition::CENTER_MIDFIELDER
                                                     : PlayingPosition::CENTER_BACK;
            positions[squad[i].GUID()] = position;
            (i < 4 ? attackers : i < 7 ? midfielders : others).push_back(squad[i].GUID());
        }
        test_kit::local_service::PlacePlayers(world, positions);
        squad = Squad();
    }
    // Work still under way is settled while the world, the engine and the screens exist. The
    // caches are reached through a static call and don't belong to the fixture, so they are
    // emptied by hand here and the next test starts without this one's players.
    ~PlayerLoanTest() override {
        Settle();
        network::cache::registry::CacheManager::ClearAllCaches();
    }

    // The engine's frame is handed in as a callback, so that screens can go on working while the
    // world waits for its requests to finish.
    void Settle() { world.Settle([this] { engine.Frame(); }); }

    // EXPECT is used because an ASSERT can't return from a function with a result. After a failed
    // request the test is marked failed but goes on with whatever list came back.
    std::vector<PlayerDataContainer> Squad() {
        auto [status, players] = world.Answer<RequestStatus, std::vector<PlayerDataContainer>>(
            [](auto callback) { PlayerRequests::RequestGetAllPlayersInMyTeam(callback); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return players;
    }
    // Edits stored players directly, past the client's requests, in one transaction. The ReadAnew
    // afterwards makes the client see the new records instead of what it read before.
    void Change(const std::vector<std::string>& guids, const std::function<void(Players::PlayerResponse&)>& change) {
        test_kit::local_service::Change(world, [&](tools::local_service::world::Transaction& transaction) {
            for (const std::string& guid : guids) {
                auto stored = std::dynamic_pointer_cast<Players::PlayerResponse>(
                    transaction.Find(Players::PlayerResponse::Desc(), guid));
                // This leaves only the lambda on failure: the GUIDs after the missing one aren't
                // changed, while ReadAnew and the rest of the calling test still run.
                ASSERT_TRUE(stored) << guid;
                change(*stored);
                transaction.Put(*stored);
            }
        });
        world.ReadAnew();
    }
    // An open loan of the account's player `guid`.
    void Offered(const std::string& guid) {
        using platform::time::TimeSpan;
        // The times are taken relative to the world's current clock, so the loan has begun and not
        // run out: created two hours ago, it expires in twenty.
        const platform::time::DateTime now = platform::time::CurrentClock().UtcNow();
        test_kit::local_service::Change(world, [&](tools::local_service::world::Transaction& transaction) {
            auto player = std::dynamic_pointer_cast<Players::PlayerResponse>(transaction.Find(Players::PlayerResponse::Desc(), guid));
            ASSERT_TRUE(player && player->Contract) << guid;
            ::Message::Services::Club::PlayerTransferLoanResponse loan;
            loan.Identifier = "loan-" + guid;
            loan.Owner = world.Account();
            loan.PlayerId = guid;
            loan.CreationTime = now - TimeSpan::FromHours(2);
            loan.ExpireTime = now + TimeSpan::FromHours(20);
            loan.State = LoanState::OPEN;
            loan.Price = 500;
            // The loan and the player refer to each other, the loan through PlayerId and the
            // contract through TransferLoan. Both records go into the same transaction, so neither
            // link is ever stored without the other.
            player->Contract->TransferLoan = *loan.Identifier;
            transaction.Put(loan);
            transaction.Put(*player);
        });
        world.ReadAnew();
    }
    // The account starts in a group with its chat.
    void LeaveTheGroup() {
        auto [status] = world.Answer<RequestStatus>([](auto callback) {
            client_data::social::league_requests::SocialLeagueRequests::RequestLeaveGroup(callback);
        });
        ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    }

    // Built into a bare host scene and loaded as the shell loads a screen.
    void Open() {
        // The footer is built on the first call only. A later call in the same test runs the
        // loading steps again on the same controller, which is how a test shows the effect of
        // records changed in between.
        if (loans == nullptr) {
            SceneObject& root = engine.BaseScene().CreateObject("LoanHost");
            // The host stays inactive until the builder has filled in the controller's fields, so
            // that nothing starts on a half-built tree.
            root.SetActive(false);
            root.AddComponent<engine::Canvas>();
            engine::LayoutRect::On(root).FillParent();
            root.AddComponent<framework::core::controllers::SceneRoot>();
            loans = &BuildPlayerLoanFooter(root, root);
            root.SetActive(true);
            root.GetComponent<framework::core::controllers::SceneRoot>()->MarkInitialized();
            engine.Frame();
        }
        // These three steps run on every call and in this order: the scene becomes active, its
        // content is loaded, then the transition ends. Settling afterwards lets the answers arrive
        // before a test looks at the row.
        loans->TriggerSceneStateChanged(true);
        loans->TriggerLoadContent(nullptr);
        loans->TriggerTransitionedTo();
        Settle();
        engine.Frame();
    }
    void Tap(const SceneObject& object) {
        test_kit::engine::Pointer pointer(engine);
        pointer.Tap(object);
        // Requests started by the tap are answered first, then thirty frames give movement such as
        // the sliding footer time to run.
        Settle();
        engine.RunFrames(30);
    }
    void OpenFooter() {
        // The open button is tapped only while the footer is closed, so the helper can be called
        // again in a loop that leaves the footer open.
        if (!loans->footer->Object().IsActiveSelf()) Tap(*engine.BaseScene().Find("LoanHost/LoanOpenButton"));
        ASSERT_TRUE(loans->footer->Object().IsActiveSelf());
    }
    void ChooseRole(Role role) {
        const auto& roles = PlayerLoanDataController::Roles();
        // Toggles are matched to roles by index, so the bar must hold them in the order of
        // Roles(). For a role that isn't in the list the index equals the list's size, and at()
        // throws if the bar has no toggle there.
        const auto index = static_cast<std::size_t>(std::find(roles.begin(), roles.end(), role) - roles.begin());
        Tap(loans->roleBar->OptionToggles().at(index)->Object());
    }
    // Reads the controller's player list, not the objects in the row. Tests that care about the
    // entries check `currentObjectsList` as well.
    std::vector<std::string> Shown() const {
        std::vector<std::string> guids;
        for (const auto& player : loans->currentPlayerList) guids.push_back(player.GUID());
        return guids;
    }
    // The highlight is read from the entry's scale: 1.0 is the centred entry, 0.8 one without
    // highlight. An index past the row throws.
    float ScaleOf(std::size_t entry) const {
        return engine::LayoutRect::On(loans->currentObjectsList.at(entry)->playerContainer->Object()).LocalScale().x;
    }
    bool SignEnabled() const { return loans->signButton->IsInteractable(); }
    std::string SignText() const { return loans->signButtonLabel->Text(); }
    // Goes through every call recorded since the test began, not just the latest. One refusal
    // therefore keeps this true for the rest of the test, and a single check at the end covers all
    // the steps before it.
    bool Refused() const {
        return std::any_of(policy.Calls().begin(), policy.Calls().end(), [](const auto& call) {
            return !framework::core::status_policy::IsAccepted(call.status, call.exceptions);
        });
    }

private:
    std::vector<std::string> others;
};

// ---- the row of a role -----------------------------------------------------------

TEST_F(PlayerLoanTest, TheRowShowsTheRolesPlayersTheFirstHighlighted) {
    Open();
    EXPECT_FALSE(Refused());
    EXPECT_EQ(loans->roleBar->SelectedOption(), Role::ATTACKER);
    ASSERT_EQ(loans->roleBar->OptionToggles().size(), 4U);
    EXPECT_EQ(Shown(), attackers);
    ASSERT_EQ(loans->currentObjectsList.size(), attackers.size());
    EXPECT_FLOAT_EQ(ScaleOf(0), 1.0F);
    for (std::size_t i = 1; i < attackers.size(); ++i) EXPECT_FLOAT_EQ(ScaleOf(i), 0.8F) << i;
    // No player is on loan yet and the limit is two. The term's key stands in the text as it is,
    // so the checks don't depend on a translation.
    EXPECT_EQ(SignText(), "0/2 transfer/loan_player");
    EXPECT_TRUE(SignEnabled()) << "the first attacker can be lent";

    OpenFooter();
    ChooseRole(Role::MIDFIELDER);
    EXPECT_EQ(Shown(), midfielders);
    // The row moves: the entries between the two pages share the highlight.
    loans->playerScrollSnap->OnPositionUpdated.Raise(0, 1, 0.25F);
    // The scale runs from 0.8 to 1.0 with the share of the highlight. A quarter of the way from
    // page 0 to page 1, entry 0 has 0.8 + 0.2 * 0.75 = 0.95 and entry 1 has 0.8 + 0.2 * 0.25 =
    // 0.85.
    EXPECT_FLOAT_EQ(ScaleOf(0), 0.95F);
    EXPECT_FLOAT_EQ(ScaleOf(1), 0.85F);
    EXPECT_FLOAT_EQ(ScaleOf(2), 0.8F);
    // The same page on both sides means that there is no neighbour to share with, so the scales of
    // the previous update must remain.
    loans->playerScrollSnap->OnPositionUpdated.Raise(2, 2, 0.0F);
    EXPECT_FLOAT_EQ(ScaleOf(0), 0.95F) << "at an end nothing changes";
    EXPECT_FALSE(Refused());
}

TEST_F(PlayerLoanTest, ARoleWithoutPlayersShowsAnEmptyRowAndLeavesTheSignButton) {
    Open();
    OpenFooter();
    // Both states are tried because one alone proves nothing: a button found enabled could have
    // been left alone or switched on.
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        ChooseRole(Role::ATTACKER);
        // Set after the attackers are back, since filling a row with players can itself change the
        // button. The goalkeeper row that follows must then keep this value.
        loans->signButton->SetInteractable(enabled);
        ChooseRole(Role::GOALKEEPER);
        EXPECT_TRUE(Shown().empty());
        EXPECT_TRUE(loans->currentObjectsList.empty());
        EXPECT_EQ(loans->playerScrollSnap->ActiveChildCount(), 0);
        EXPECT_EQ(SignEnabled(), enabled);
    }
    EXPECT_FALSE(Refused());
}

// ---- the sign button ---------------------------------------------------------------

TEST_F(PlayerLoanTest, APlayerWhoCannotBeLentIsShownButCannotBeSigned) {
    using ContractType = ::Enum::Services::Player::PlayerContractType;
    // `shape` changes the stored player before the footer loads him. The records aren't put back
    // between cases, so the changes add up, but they fall on different attackers. By the last case
    // one loan is open, below the limit of two, so the limit isn't what disables the button there.
    const struct {
        const char* name;
        std::function<void(PlayerLoanTest&, const std::string&)> shape;
        bool signable;
    } rows[] = {
        {"free to lend", [](PlayerLoanTest&, const std::string&) {}, true},
        {"listed on the market",
         [](PlayerLoanTest& t, const std::string& guid) {
             t.Change({guid}, [](Players::PlayerResponse& p) { p.Contract->TransferAuction = "auction-1"; });
         },
         false},
        {"offered on loan", [](PlayerLoanTest& t, const std::string& guid) { t.Offered(guid); }, false},
        {"from the academy",
         [](PlayerLoanTest& t, const std::string& guid) {
             t.Change({guid}, [](Players::PlayerResponse& p) { p.Contract->ContractType = ContractType::JUNIOR; });
         },
         false},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        // Each case its own attacker, first in the row once the others before him are gone.
        const std::string guid = attackers.at(i);
        rows[i].shape(*this, guid);
        Open();
        OpenFooter();
        const std::vector<std::string> shown = Shown();
        ASSERT_NE(std::find(shown.begin(), shown.end(), guid), shown.end()) << "shown all the same";
        const auto page = static_cast<int>(std::find(shown.begin(), shown.end(), guid) - shown.begin());
        // The row is moved straight to the player's page and the page is checked first, because
        // the button is judged by the centred player. Without the check a row that failed to move
        // would test somebody else.
        loans->playerScrollSnap->SetTarget(page, true);
        engine.RunFrames(2);
        ASSERT_EQ(loans->playerScrollSnap->ActivePageIndex(), page);
        // Called directly so that the result belongs to the page just reached and doesn't hang on
        // when the row reports its move.
        loans->RefreshInteractButton();
        EXPECT_EQ(SignEnabled(), rows[i].signable);
    }
}

TEST_F(PlayerLoanTest, TheButtonReadsTheLoansAndTheLimitDisablesIt) {
    // The loans go to the last two attackers, so the one centred at the start stays free. When the
    // button is disabled further down, the limit is the only reason.
    Offered(attackers[2]);
    Offered(attackers[3]);
    // The arguments are the document, the text to find and its replacement, so the limit is served
    // as 3 instead of 2.
    world.ServeDocument("ClubConfig", "\"numberofoutgoingloansmax\":2", "\"numberofoutgoingloansmax\":3");
    world.ReadAnew();
    Open();
    OpenFooter();
    EXPECT_EQ(SignText(), "2/3 transfer/loan_player");
    EXPECT_FALSE(loans->isAtMaxPlayerLoans);
    EXPECT_TRUE(SignEnabled()) << "the first attacker is free";

    // Replacing the text with itself serves the document with its own limit of 2 again. The two
    // loans now reach it.
    world.ServeDocument("ClubConfig", "\"numberofoutgoingloansmax\":2", "\"numberofoutgoingloansmax\":2");
    world.ReadAnew();
    Open();
    EXPECT_EQ(SignText(), "2/2 transfer/loan_player");
    EXPECT_TRUE(loans->isAtMaxPlayerLoans);
    EXPECT_FALSE(SignEnabled()) << "at the limit";
    EXPECT_FALSE(Refused());
}

// ---- the offer ------------------------------------------------------------------

TEST_F(PlayerLoanTest, AnOfferWithoutAGroupChatShowsThePolicyAndKeepsTheFooter) {
    LeaveTheGroup();
    Open();
    OpenFooter();
    // Counted before the tap, so that the refusal checked below has to come from the offer and not
    // from opening the footer.
    const std::size_t calls = policy.Calls().size();
    Tap(loans->signButton->Object());
    ASSERT_GT(policy.Calls().size(), calls);
    EXPECT_EQ(policy.Calls().back().status.Code(), RequestStatusCode::NotFound);
    EXPECT_TRUE(Refused());
    EXPECT_TRUE(loans->footer->Object().IsActiveSelf()) << "the footer stays";
    EXPECT_EQ(Shown(), attackers);
}

TEST_F(PlayerLoanTest, AnOfferOfAnInjuredPlayerClosesTheFooterRefreshesAndExplains) {
    Change({attackers[0]}, [](Players::PlayerResponse& p) {
        auto injury = std::make_shared<Players::StatusEffectData>();
        injury->Type = ::Enum::Services::Player::PlayerStatusEffect::INJURED;
        // The injury began a day ago and lasts five days from its start, so it has four days to
        // run when the offer is made.
        injury->StartTime = platform::time::CurrentClock().UtcNow() - platform::time::TimeSpan::FromDays(1);
        injury->EndTime = injury->StartTime + platform::time::TimeSpan::FromDays(5);
        p.StatusEffects = std::make_shared<std::vector<std::shared_ptr<Players::StatusEffectData>>>(
            std::vector<std::shared_ptr<Players::StatusEffectData>>{injury});
    });
    Open();
    OpenFooter();
    // The row is rebuilt from the answers: a marker left on an entry goes.
    loans->currentObjectsList.at(1)->SetHighlighting(1.0F);
    Tap(loans->signButton->Object());
    screens.Settle();
    EXPECT_FALSE(Refused());
    EXPECT_FALSE(loans->footer->Object().IsActiveSelf()) << "the footer closes";
    EXPECT_EQ(Shown(), attackers);
    // The entry was set to 1.0 by hand above. Only a rebuilt or newly highlighted row brings it
    // back to 0.8.
    EXPECT_FLOAT_EQ(ScaleOf(1), 0.8F) << "the row refreshed";
    ASSERT_FALSE(screens.Stack().empty());
    EXPECT_EQ(screens.Stack().back(), framework::core::scene_type::SceneName(SceneType::GENERIC_POPUP));
    // The failure reaches the user as a popup, while the status policy has seen nothing to refuse.
    // An offer without a group chat goes the other way: the policy is called and the footer stays
    // open.
    EXPECT_EQ(screens.TopSettings().Top.Title, "error/header/something_went_wrong");
    EXPECT_EQ(shell::popups::PopupScreens::TextsOf(screens.TopSettings()),
              (std::vector<std::string>{"error/content/transfer_player_is_injured"}));
}

TEST_F(PlayerLoanTest, AnAcceptedOfferLendsTheCentredPlayer) {
    Open();
    OpenFooter();
    Tap(loans->signButton->Object());
    screens.Settle();
    EXPECT_FALSE(Refused());
    EXPECT_FALSE(loans->footer->Object().IsActiveSelf());
    // One of two loans is used, so the limit isn't reached. The disabled button below must come
    // from the player's own open loan.
    EXPECT_EQ(SignText(), "1/2 transfer/loan_player");
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown().front(), attackers[0]);
    EXPECT_TRUE(loans->currentPlayerList.front().HasActiveLoan());
    EXPECT_FALSE(SignEnabled()) << "the lent player, centred again, cannot be offered twice";
    // The empty check comes first because back() on an empty stack is undefined. Another screen on
    // the stack is allowed, the generic popup isn't.
    EXPECT_TRUE(screens.Stack().empty() ||
                screens.Stack().back() != framework::core::scene_type::SceneName(SceneType::GENERIC_POPUP));
}

}  // namespace
}  // namespace game::screens::squad

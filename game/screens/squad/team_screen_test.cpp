// The team screen's line-up built by its scene builder on a headless engine,
// over a signed-in account's world on the local service; each case shapes
// the squad's stored records first. The central status policy is a
// recording one; drags go through the test pointer.

#include "game/screens/squad/team_data_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/player/requests/player_requests.h"
#include "client_data/team/containers/estimated_team_strength_data_container.h"
#include "client_data/team/requests/team_info_requests.h"
#include "client_data/team/requests/team_requests.h"
#include "client_data/team/requests/team_tactics_requests.h"
#include "engine/layout/layout_rect.h"
#include "game/toolkit/drag/draggable_slot.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/screens/squad/team_scene.h"
#include "game/screens/squad/team_tactics_data_controller.h"
#include "game/views/team/tactics/tactics_panel.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/shell/bars/bar_manager.h"
#include "game/shell/bars/bottom_bar_data_controller.h"
#include "game/shell/liminal/liminal_text.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/toolkit/color/color_definitions.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/dropdown/dropdown_button.h"
#include "game/toolkit/animation/pivot_animator.h"
#include "game/toolkit/progress/preparation_bar.h"
#include "game/views/player/card/player_emblem.h"
#include "game/views/player/simple/simple_player.h"
#include "game/views/team/draggable/draggable_booster.h"
#include "game/views/team/draggable/draggable_player.h"
#include "game/views/team/draggable/draggable_player_slot.h"
#include "game/views/team/formation/player_formation_root.h"
#include "game/views/team/formation/player_switch_popup.h"
#include "game/views/match/team_value/match_team_value_indicator.h"
#include "game/views/team/jersey/team_jersey.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/enums/enum_extensions.h"
#include "network/messages/club/loan.h"
#include "network/messages/inventory_item/cards.h"
#include "network/messages/player/analysis.h"
#include "network/messages/player/player_contract.h"
#include "network/messages/player/player_record.h"
#include "platform/time/clock.h"
#include "platform/time/time_span.h"
#include "testing/engine/find.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/pointer.h"
#include "testing/game/fake_status_policy.h"
#include "testing/local_service/local_world.h"
#include "testing/local_service/stored_records.h"
#include "testing/logging/log_capture.h"

namespace game::screens::squad {
namespace {

using client_data::player::containers::PlayerDataContainer;
using client_data::player::requests::PlayerRequests;
using engine::SceneObject;
using network::core::status::RequestStatus;
using views::team::draggable::DraggablePlayer;
using views::team::draggable::DraggablePlayerSlot;
using views::team::formation::PlayerFormationRoot;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
using TeamFormation = ::Enum::Services::Team::TeamFormation;
using SwapType = DraggablePlayer::SwapType;
namespace Players = ::Message::Services::Player;

// Builds the answer the tests put in place of a route to make a request fail: the given status, no
// headers and an empty body. With the default of 500 the client sees a server failure, which the
// status policy reports where the screen sends its answers through it.
tools::local_service::Answer Refusal(int status = 500) { return {.status = status, .headers = {}, .body = {}}; }

using BoosterCardType = ::Enum::Services::InventoryItem::BoosterCardType;
// The index into this list is shared: Needs::cards, the arrays of the booster cases and the loops
// over `kind` all count energy 0, morale 1, healing 2. Changing the order here changes the meaning
// of every such array, so {3, 2, 1} would no longer give three energy cards.
constexpr BoosterCardType BOOSTER_KINDS[] = {BoosterCardType::ENERGY, BoosterCardType::MORALE, BoosterCardType::HEALING};

// What the team lacks: every player's energy and morale, the first
// `injured` field players hurt for five more days, and the booster cards
// owned of each kind (energy, morale, healing).
struct Needs {
    // A fraction with 1.0 as full: Lacking adds up 1.0 minus the stored value. A default Needs
    // therefore describes a team that lacks nothing and owns no booster cards.
    double energy = 1.0;
    double morale = 1.0;
    int injured = 0;
    // Indexed as BOOSTER_KINDS. Need stores exactly this many cards of each kind, so a zero leaves
    // none of that kind, whatever was owned before.
    std::array<int, 3> cards{};
};

// The members depend on their order: the engine runs on the world's loop, the managers object is
// made in the engine's base scene and the event manager sits on that object. C++ initialises
// members in the order of declaration, so moving one above what it uses would read an object that
// does not exist yet.
class TeamScreenTest : public ::testing::Test {
public:
    test_kit::local_service::LocalWorld world;
    test_kit::engine::HeadlessEngine engine{world.Loop()};
    test_kit::game::FakeStatusPolicy policy;
    SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
    // Null until the first Open, and kept from then on, so a second Open in the same test is a
    // reload of the same screen with its old tokens and start values. The helpers that look at the
    // board or its tokens go through this pointer and need an Open before them.
    TeamDataController* screen = nullptr;
    // A copy of the client's answer at the last Squad call, not a live view. A drag or a pick on
    // the screen does not change it: tests ask Stored for the service's state and SlotOf for the
    // board's, or assign Squad() again.
    std::vector<PlayerDataContainer> squad;

    TeamScreenTest() { squad = Squad(); }
    // The work in flight is settled first, while the screen and the world still exist for its
    // callbacks. The caches are cleared through a static call and are not owned by the fixture, so
    // without this step the next test could be served this test's players.
    ~TeamScreenTest() override {
        Settle();
        network::cache::registry::CacheManager::ClearAllCaches();
    }

    // Hands the world a step that runs one engine frame, so the screen goes on working while
    // answers are awaited. It is no wait for animations: tests that look at a flying token, a
    // counting indicator or the sliding bench add a RunUntil of their own.
    void Settle() { world.Settle([this] { engine.Frame(); }); }

    // Asks through the client's own request, so the answer has the order and the content the
    // screen works with. The status is checked with EXPECT because googletest's ASSERT macros need
    // a function returning void; after a failure the test goes on with whatever players came
    // along.
    std::vector<PlayerDataContainer> Squad() {
        auto [status, players] = world.Answer<RequestStatus, std::vector<PlayerDataContainer>>(
            [](auto callback) { PlayerRequests::RequestGetAllPlayersInMyTeam(callback); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return players;
    }
    // Reads the record from the world rather than from `squad` or the screen. Comparing it with
    // SlotOf tells whether a drop reached the service or only moved a token.
    std::shared_ptr<Players::PlayerResponse> Stored(const std::string& guid) {
        return test_kit::local_service::Stored<Players::PlayerResponse>(world, guid);
    }
    // Changes the stored records of `guids` and has the client read everything anew.
    void Shape(const std::vector<std::string>& guids, const std::function<void(Players::PlayerResponse&)>& change) {
        test_kit::local_service::Change(world, [&](tools::local_service::world::Transaction& transaction) {
            for (const std::string& guid : guids) {
                // The cast gives null both for a guid without a record and for a record of another
                // type, so the one assertion below covers the two. An ASSERT in a lambda returns
                // from the lambda only: the guids after it are skipped, while ReadAnew and Squad
                // still run in Shape.
                auto stored = std::dynamic_pointer_cast<Players::PlayerResponse>(
                    transaction.Find(Players::PlayerResponse::Desc(), guid));
                ASSERT_TRUE(stored) << guid;
                change(*stored);
                transaction.Put(*stored);
            }
        });
        // Order matters: the client has to drop what it knows before the squad is asked for,
        // otherwise `squad` could be filled with the records from before the change. An open
        // screen is not reloaded here; a test calls Open afterwards to see the new state on the
        // board.
        world.ReadAnew();
        squad = Squad();
    }
    // Keeps the order of the squad's answer, which is also the order in which the bench is filled.
    // Tests rely on it when they take front() or back() as a repeatable choice, or keep the first
    // four bench players and move the others away.
    std::vector<std::string> WithSlot(FormationSlot slot) const {
        std::vector<std::string> guids;
        for (const auto& player : squad) {
            if (player.TeamFormationSlot() == slot) guids.push_back(player.GUID());
        }
        return guids;
    }
    std::vector<std::string> OnTheField() const {
        std::vector<std::string> guids;
        for (const auto& player : squad) {
            // Slot values from 2 up count as places on the field, the goalkeeper's included; the
            // bench and NONE lie below. Tests that want outfield players have to leave the
            // goalkeeper out themselves.
            if (static_cast<int>(player.TeamFormationSlot()) >= 2) guids.push_back(player.GUID());
        }
        return guids;
    }

    // Built, shown and opened as the shell opens a core screen.
    void Open() {
        // The scene is built once per test. The root is activated and marked initialised, and a
        // frame runs, before the controller is taken from it. Later calls skip all this and only
        // repeat the three triggers below, which makes them the way to reload after Shape, Need or
        // Lend.
        if (screen == nullptr) {
            engine::Scene& scene = engine.BaseScene();
            BuildTeamScene(scene);
            SceneObject& root = *scene.Find("Root");
            root.SetActive(true);
            root.GetComponent<framework::core::controllers::SceneRoot>()->MarkInitialized();
            engine.Frame();
            screen = root.GetComponent<TeamDataController>();
        }
        // The same sequence for a first opening and a reload: the scene becomes active, the
        // content is loaded without a data context, the transition ends. The Settle after it lets
        // the answers arrive, so callers may look at the tokens as soon as Open returns.
        screen->TriggerSceneStateChanged(true);
        screen->TriggerLoadContent(nullptr);
        screen->TriggerTransitionedTo();
        Settle();
    }

    // Dereferences the cast without a check: it needs an opened screen whose formation root is a
    // PlayerFormationRoot.
    PlayerFormationRoot& Board() const { return *dynamic_cast<PlayerFormationRoot*>(screen->playerFormationRoot.Get()); }
    // Looks through the screen's pooled tokens only. The tokens on the role slots are not among
    // them, so a captain is found here by the token of his own place, never by the one that shows
    // his role. Null means that no pooled token carries the guid.
    DraggablePlayer* Token(const std::string& guid) const {
        for (const auto& handle : screen->draggablePlayers) {
            auto* token = dynamic_cast<DraggablePlayer*>(handle.Get());
            if (token != nullptr && token->playerGUID == guid) return token;
        }
        return nullptr;
    }
    FormationSlot SlotOf(const std::string& guid) const {
        DraggablePlayer* token = Token(guid);
        // NONE has two meanings here: the player sits with the reserves, or he has no token at
        // all. Where the difference matters, tests assert that Token is not null before they
        // compare slots.
        return token != nullptr ? token->GetFormationSlot() : FormationSlot::NONE;
    }
    // Collects the slots of one kind that are switched on, occupied or not, and leaves the role
    // slots out. An empty bench place is therefore in the result, which is how tests find a free
    // one. With `reserves` false the board is asked for its slots without the reserve places.
    std::vector<DraggablePlayerSlot*> ShownSlots(FormationSlot slot, bool reserves = true) const {
        std::vector<DraggablePlayerSlot*> found;
        for (auto* candidate : Board().GetAllSlots(reserves)) {
            auto* playerSlot = dynamic_cast<DraggablePlayerSlot*>(candidate);
            if (playerSlot != nullptr && playerSlot->Object().IsActiveSelf() && !playerSlot->IsSpecialSlot() &&
                playerSlot->TeamFormationSlot() == slot) {
                found.push_back(playerSlot);
            }
        }
        return found;
    }
    std::vector<DraggablePlayerSlot*> SpecialSlots() const { return Board().GetAllSpecialSlots(); }
    // Recognises the goalkeeper's shirt by its primary colour, compared as a hex string. A token
    // without a view, a jersey or jersey data counts as not dressed for goal. A keeper shown with
    // his own picture also gives false, as the case of the outside keeper expects.
    bool InGoalJersey(const DraggablePlayer& token) const {
        const auto* view = token.SimplePlayer();
        const auto* jersey = view != nullptr ? view->TeamJersey() : nullptr;
        return jersey != nullptr && jersey->Data() &&
               jersey->Data()->primaryColor ==
                   toolkit::color::ColorUtilities::ColorToHex(toolkit::color::ColorDefinitions::GoalkeeperJersey);
    }

    static engine::Vector2 Center(const SceneObject& object) {
        // The const_cast is there because LayoutRect::On takes a mutable object, while callers
        // hold const references. The result is in world coordinates, the ones the test pointer is
        // given.
        return engine::LayoutRect::On(const_cast<SceneObject&>(object)).WorldRect().Center();
    }
    // Drags the token onto the object (another token or a slot) and waits for the answers.
    void Drag(const DraggablePlayer& token, const SceneObject& onto) {
        test_kit::engine::Pointer pointer(engine);
        // Both ends are measured before the press, since the dragged token moves with the pointer
        // afterwards. The path is walked in four equal steps: over a distance of 100 the pointer
        // stands at 25, 50, 75 and 100, so the last step lies on the target before the release.
        const engine::Vector2 start = Center(token.Object());
        const engine::Vector2 end = Center(onto);
        pointer.PressAt(start);
        for (int step = 1; step <= 4; ++step) pointer.MoveTo(start + (end - start) * (static_cast<float>(step) / 4.0F));
        pointer.Release();
        // The answers come first, the flight second. A refused swap sends the tokens back to their
        // old slots, so a check made before the answer could see a first flight end and miss the
        // one back. Empty handles count as not moving.
        Settle();
        // The tokens fly to their slots over a few frames.
        ASSERT_TRUE(engine.RunUntil([&] {
            return std::none_of(screen->draggablePlayers.begin(), screen->draggablePlayers.end(),
                                [](const auto& handle) { return handle && handle->IsMovingToCurrentSlot(); });
        }));
    }
    // Asks the board without the reserve places, so a glow there would not be counted. Zero is
    // what tests expect before a drag and after the token has come home.
    int GlowingSlots() const {
        int count = 0;
        for (auto* slot : Board().GetAllSlots(false)) {
            auto* playerSlot = dynamic_cast<DraggablePlayerSlot*>(slot);
            if (playerSlot != nullptr && playerSlot->PriorityColors().Contains(DraggablePlayerSlot::HIGHLIGHT_COLOR_ID)) ++count;
        }
        return count;
    }
    // A loan of `guid` in `state` whose lender is `lender`; a signed loan of
    // the account's moves him to the borrower, in the borrower's `slot`; one
    // of another club's leaves him in the squad, borrowed.
    // The client reads everything anew.
    void Lend(const std::string& guid, ::Enum::Services::Club::TransferLoanState state, const std::string& lender,
              FormationSlot slot) {
        using LoanState = ::Enum::Services::Club::TransferLoanState;
        using platform::time::TimeSpan;
        // Taken once, so that all the times below are measured from one moment and agree with each
        // other.
        const platform::time::DateTime now = platform::time::CurrentClock().UtcNow();
        test_kit::local_service::Change(world, [&](tools::local_service::world::Transaction& transaction) {
            auto player = std::dynamic_pointer_cast<Players::PlayerResponse>(transaction.Find(Players::PlayerResponse::Desc(), guid));
            ASSERT_TRUE(player && player->Contract) << guid;
            // Read before the owner is overwritten further down. The player has to belong to the
            // account at this point, because `mine` decides who borrows: if the lender is the
            // account it is "bot-team-02", with any other lender it is the account itself.
            const std::string mine = *player->Owner;
            const std::string borrower = lender == mine ? std::string("bot-team-02") : mine;
            ::Message::Services::Club::PlayerTransferLoanResponse loan;
            loan.Identifier = "loan-" + guid;
            loan.Owner = lender;
            loan.PlayerId = guid;
            loan.CreationTime = now - TimeSpan::FromHours(2);
            loan.ExpireTime = now + TimeSpan::FromHours(20);
            loan.State = state;
            loan.Price = 500;
            // Only a signed loan has a borrower, a new contract and a new owner. For an open offer
            // the player keeps his owner, contract and slot, and the loan shows only through the
            // identifier put on his contract below.
            if (state == LoanState::SIGNED) {
                loan.LoanUserId = borrower;
                loan.SignTime = now - TimeSpan::FromHours(1);
                loan.EndTime = now + TimeSpan::FromHours(240);
                // The contract starts an hour ago and lasts 241 hours, so it ends 240 hours from
                // now, the same moment as the loan's EndTime. The two have to be changed together.
                // The daily salary is carried over from the player.
                player->Contract = std::make_shared<Players::PlayerContract>(
                    borrower, ::Enum::Services::Player::PlayerContractType::LOAN, now - TimeSpan::FromHours(1),
                    TimeSpan::FromHours(241), player->DailySalary);
                player->Owner = borrower;
                // The slot applies just to a player lent out by the account. For a borrowed one
                // the argument is ignored and he keeps his place, which is why that case can pass
                // NONE and still expect him in his stored position.
                if (lender == mine) player->FormationSlot = slot;
            }
            // Has to come after the contract may have been replaced, or the loan's identifier
            // would be written on the old contract and lost. It is set for every state, so open
            // offers are linked too.
            player->Contract->TransferLoan = *loan.Identifier;
            transaction.Put(loan);
            transaction.Put(*player);
        });
        world.ReadAnew();
        squad = Squad();
    }
    // Looks at every call the policy has recorded since the test began, so once true it stays
    // true. Tests that meet several answers in a row remember policy.Calls().size() beforehand and
    // look only at the calls after that mark.
    bool Refused() const {
        return std::any_of(policy.Calls().begin(), policy.Calls().end(),
                           [](const auto& call) { return !call.status.IsSuccess(); });
    }
    // Stores `needs` and has the client read everything anew.
    void Need(const Needs& needs);
    // The account's stored booster cards of `type`.
    int StoredCards(BoosterCardType type);
    views::team::draggable::DraggableBoosterSlot& BoosterSlot(BoosterCardType type) const;
};

void TeamScreenTest::Need(const Needs& needs) {
    namespace Items = ::Message::Services::InventoryItem;
    namespace ItemEnums = ::Enum::Services::InventoryItem;
    // Read from `squad` before the records change. Its order decides who is hurt: with `injured`
    // at 1 it is the first player of this list and nobody else.
    const std::vector<std::string> field = OnTheField();
    const platform::time::DateTime now = platform::time::CurrentClock().UtcNow();
    test_kit::local_service::Change(world, [&](tools::local_service::world::Transaction& transaction) {
        // Goes over all players the account owns, so the bench and the reserves get the same
        // energy and morale. A test that wants one player to differ has to call Shape after Need,
        // not before.
        for (const auto& record : transaction.OwnedBy(Players::PlayerResponse::Desc(), world.Account())) {
            auto& player = dynamic_cast<Players::PlayerResponse&>(*record);
            player.Energy = needs.energy;
            player.Morale = needs.morale;
            // A fresh list replaces the old one for each player. Need thus states what the team
            // lacks from now on: an injury from an earlier call does not survive a later one with
            // `injured` at 0.
            player.StatusEffects = std::make_shared<std::vector<std::shared_ptr<Players::StatusEffectData>>>();
            const auto place = std::find(field.begin(), field.end(), *player.Identifier);
            // Somebody off the field gives the end position, whose distance equals the size of the
            // list. Without the first test, an `injured` larger than the field would hurt bench
            // players as well. With eleven on the field and `injured` at 1, position 0 passes and
            // 1 to 10 do not.
            if (place != field.end() && place - field.begin() < needs.injured) {
                auto injury = std::make_shared<Players::StatusEffectData>();
                injury->Type = ::Enum::Services::Player::PlayerStatusEffect::INJURED;
                // Begun a day ago and ending in five days, the injury is running now. Lacking
                // reads its rest as about 5 * 86400 = 432000 seconds.
                injury->StartTime = now - platform::time::TimeSpan::FromDays(1);
                injury->EndTime = now + platform::time::TimeSpan::FromDays(5);
                player.StatusEffects->push_back(std::move(injury));
            }
            transaction.Put(player);
        }
        // The booster cards of the account go before the new ones are stored; cards of other types
        // stay. Without this the counts would add up over several calls, or a lower count would
        // leave the higher numbered cards of the call before.
        for (const auto& record : transaction.OwnedBy(Items::CardResponse::Desc(), world.Account())) {
            const auto& card = dynamic_cast<const Items::CardResponse&>(*record);
            if (card.CardType == ItemEnums::CardType::BOOSTER) transaction.Remove(Items::CardResponse::Desc(), *card.Identifier);
        }
        for (std::size_t kind = 0; kind < 3; ++kind) {
            for (int i = 0; i < needs.cards[kind]; ++i) {
                Items::CardResponse card;
                // Made of the kind and a running number, for example "booster-0-2" for the third
                // energy card, so no two cards of one call share an identifier. A later call uses
                // the same names again after the old cards are removed.
                card.Identifier = "booster-" + std::to_string(kind) + "-" + std::to_string(i);
                card.Owner = world.Account();
                card.CardType = ItemEnums::CardType::BOOSTER;
                card.Rarity = ItemEnums::CardRarity::COMMON;
                card.Booster = std::make_shared<Items::BoosterCard>();
                card.Booster->BoosterType = BOOSTER_KINDS[kind];
                card.Booster->TargetType = ItemEnums::BoosterCardTargetType::TEAM;
                card.Booster->Value = 0.1;
                transaction.Put(card);
            }
        }
    });
    world.ReadAnew();
    squad = Squad();
}

// Counts in the service's store, not in the client's inventory, so the tests can tell a card that
// was really used from a bubble that merely shows a lower number. The transaction is used for
// reading alone.
int TeamScreenTest::StoredCards(BoosterCardType type) {
    namespace Items = ::Message::Services::InventoryItem;
    int count = 0;
    const auto transaction = world.Service().Store().Begin(world.Account());
    const auto cards = transaction->OwnedBy(Items::CardResponse::Desc(), world.Account());
    for (const auto& record : cards) {
        const auto& card = dynamic_cast<const Items::CardResponse&>(*record);
        // The booster part is tested before it is read, because cards of other types may come
        // without one.
        count += card.Booster && card.Booster->BoosterType == type ? 1 : 0;
    }
    return count;
}

// Every kind without a case of its own falls to the energy slot, so a new entry in BOOSTER_KINDS
// needs a case here first. The slots belong to the screen, which must have been opened.
views::team::draggable::DraggableBoosterSlot& TeamScreenTest::BoosterSlot(BoosterCardType type) const {
    switch (type) {
        case BoosterCardType::MORALE: return *screen->moraleSlot;
        case BoosterCardType::HEALING: return *screen->healingSlot;
        default: return *screen->energySlot;
    }
}

// ---- happy path, no data, failure ----------------------------------------------

TEST_F(TeamScreenTest, TheHappyPathPlacesTheSquadWithJerseysAndCounters) {
    ASSERT_FALSE(squad.empty());
    Open();
    EXPECT_FALSE(Refused());
    // The selection is optional; the assertion stops the test before the next line dereferences an
    // empty one.
    ASSERT_TRUE(screen->playerFormationDropdown->Selection().has_value());
    EXPECT_EQ(*screen->playerFormationDropdown->Selection(), Board().GetTeamFormation());
    EXPECT_FALSE(screen->playerFormationDropdown->Options().empty());
    ASSERT_EQ(screen->draggablePlayers.size(), squad.size());
    // Two counters that follow the screen's own filling: `benched` numbers the bench players in
    // the order of the answer, `reserves` counts who ends up off the field and off the bench. The
    // slot counts and the decoration are checked against them after the loop.
    int benched = 0;
    std::size_t reserves = 0;
    for (const auto& player : squad) {
        SCOPED_TRACE(player.GUID());
        DraggablePlayer* token = Token(player.GUID());
        ASSERT_NE(token, nullptr) << "every token is filled from its player";
        FormationSlot expected = player.TeamFormationSlot();
        // The bench takes the first five in answer order; the others sit with the reserves.
        if (expected == FormationSlot::BENCH && ++benched > TeamDataController::BENCH_SLOTS_AMOUNT) {
            // The counter is raised only for bench players, since the test before it ends the
            // condition for everybody else. With five places the fifth bench player gives 5 > 5
            // and stays, while the sixth gives 6 > 5 and is expected with the reserves, although
            // his stored slot remains the bench.
            expected = FormationSlot::NONE;
        }
        reserves += expected == FormationSlot::NONE ? 1 : 0;
        EXPECT_EQ(token->GetFormationSlot(), expected);
        // Compared with the stored slot and not with `expected`: the shirt follows the
        // goalkeeper's place, which the bench's overflow does not touch.
        EXPECT_EQ(InGoalJersey(*token), player.TeamFormationSlot() == FormationSlot::GOALKEEPER);
        EXPECT_EQ(token->CurrentSwapType(), SwapType::NONE);
    }
    EXPECT_EQ(ShownSlots(FormationSlot::BENCH).size(), static_cast<std::size_t>(TeamDataController::BENCH_SLOTS_AMOUNT));
    EXPECT_EQ(ShownSlots(FormationSlot::NONE).size(), reserves) << "one reserve place each";
    EXPECT_EQ(Board().squadDecorations.front()->IsActiveSelf(), reserves > 0);
    EXPECT_EQ(screen->PlayerList().size(), squad.size());
    const std::string energy = screen->teamEnergyText->Text()->Text();
    // rfind with position 0 can match at the very start only, so this tests that the text begins
    // with the icon and a blank. The full text goes into the message because the percentage
    // depends on the squad.
    EXPECT_EQ(energy.rfind(std::string(TeamDataController::ENERGY_ICON) + " ", 0), 0U) << energy;
    EXPECT_EQ(energy.back(), '%');
    const std::string injuries = screen->teamInjuryText->Text()->Text();
    EXPECT_EQ(injuries, std::string(TeamDataController::INJURY_ICON) + " 0") << "no injury days, no percent sign";
    EXPECT_FALSE(screen->preparationBar->text->Text().empty());
}

TEST_F(TeamScreenTest, AnEmptyBenchAndNoFreeAnalysisAreNoFailure) {
    Shape(WithSlot(FormationSlot::BENCH), [](Players::PlayerResponse& player) { player.FormationSlot = FormationSlot::NONE; });
    // Makes sure the setup worked before the screen opens. With somebody still on the bench, the
    // loop below would fail for a reason that has nothing to do with the screen.
    ASSERT_TRUE(WithSlot(FormationSlot::BENCH).empty());
    Open();
    EXPECT_FALSE(Refused()) << "no free analysis (NotFound) is no failure";
    // The bench places themselves are still shown; it is their token that is absent. The players
    // moved away sit with the reserves, so the decoration has to be on.
    for (DraggablePlayerSlot* slot : ShownSlots(FormationSlot::BENCH)) EXPECT_EQ(slot->CurrentDraggable(), nullptr);
    EXPECT_TRUE(Board().squadDecorations.front()->IsActiveSelf());
}

TEST_F(TeamScreenTest, AFailedLineupGroupKeepsTheOldPitchAndAFailedFormationChangeTheOldFormation) {
    ASSERT_FALSE(squad.empty());
    Open();
    // Formation, guid and slot are noted from the good first load. Both failures below are judged
    // by these values staying as they are.
    const TeamFormation shown = Board().GetTeamFormation();
    const std::string guid = squad.front().GUID();
    const FormationSlot before = SlotOf(guid);
    ASSERT_NE(Token(guid), nullptr);

    // The squad's read fails on the next load.
    world.Service().Replace("GET", "/api/player/getplayerbyowner/" + squad.front().OwnerGUID(),
                            [](const tools::local_service::Request&) { return Refusal(); });
    // Without cleared caches the second Open could be answered from what the first one read, and
    // the refused route would never be asked.
    network::cache::registry::CacheManager::ClearAllCaches();
    Open();
    EXPECT_TRUE(Refused()) << "the policy reports it";
    EXPECT_EQ(screen->draggablePlayers.size(), squad.size()) << "the old tokens stay";
    EXPECT_EQ(SlotOf(guid), before);

    world.Service().Replace("POST", "/api/team/setcurrenttactics",
                            [](const tools::local_service::Request&) { return Refusal(); });
    services::analytics::AnalyticsRecorder analytics;
    // Refused() is already true from the first half of this test, so the formation change is
    // judged by a call recorded after this mark and by the status of the last one.
    const std::size_t calls = policy.Calls().size();
    const std::vector<TeamFormation>& options = screen->playerFormationDropdown->Options();
    // Any option except the one shown, because choosing the shown formation sends nothing. The
    // choice is raised on the dropdown's event directly, without opening its list.
    const auto other = std::find_if(options.begin(), options.end(), [shown](TeamFormation f) { return f != shown; });
    ASSERT_NE(other, options.end());
    screen->playerFormationDropdown->OnOptionSelected.Raise(*other);
    Settle();
    ASSERT_GT(policy.Calls().size(), calls);
    EXPECT_FALSE(policy.Calls().back().status.IsSuccess());
    EXPECT_EQ(Board().GetTeamFormation(), shown);
    // The change is logged for analytics after it was accepted, not when it is chosen, so a
    // refused one leaves no event.
    EXPECT_TRUE(analytics.Events().empty());
}

// ---- special roles ---------------------------------------------------------------

using SpecialFormationSlot = ::Enum::Services::Player::SpecialFormationSlot;

// The team's line-up changes the service receives: "role" for a role given,
// "swap" for a place change; the service answers them as usual.
struct LineupRecorder {
    // The mutex and the list are shared with the handler, which the service keeps after a recorder
    // in a loop has gone out of scope. The lock is needed because the role and the swap are sent
    // side by side while the test reads the list.
    std::shared_ptr<std::mutex> mutex = std::make_shared<std::mutex>();
    std::shared_ptr<std::vector<std::string>> sent = std::make_shared<std::vector<std::string>>();
    explicit LineupRecorder(test_kit::local_service::LocalWorld& world) {
        tools::local_service::LocalService& service = world.Service();
        service.Replace("PATCH", "/api/player/changeformation",
                        [mutex = mutex, sent = sent, &service](const tools::local_service::Request& request) {
                            {
                                const std::lock_guard lock(*mutex);
                                // Both kinds of change use one route, so the body decides. A
                                // request in which the role changes are an array counts as "role",
                                // anything else as "swap". The test depends on the exact text,
                                // including the missing blank before the bracket.
                                const bool role = request.body.find("\"specialformationslotchanges\":[") != std::string::npos;
                                sent->push_back(role ? "role" : "swap");
                            }
                            // Runs after the inner block has released the lock, so a second
                            // request can be noted while this one is still being handled. Passing
                            // it on to the dispatcher is what makes the change take effect in the
                            // store.
                            return service.Dispatcher().Dispatch(request);
                        });
    }
    std::vector<std::string> Sent() const {
        const std::lock_guard lock(*mutex);
        return *sent;
    }
};

class TeamRolesTest : public TeamScreenTest {
public:
    // Where each player stood when the fixture was made, before a test has changed anything. Roles
    // puts everybody back there, so one case's swaps do not leak into the next.
    std::map<std::string, FormationSlot> places;
    std::vector<std::string> field;  // field players, the goalkeeper left out
    // Like `field`, a list of guids fixed at construction. After a swap, bench[0] still names the
    // same player, wherever he stands by then.
    std::vector<std::string> bench;

    TeamRolesTest() {
        for (const auto& player : squad) places[player.GUID()] = player.TeamFormationSlot();
        for (const std::string& guid : OnTheField()) {
            if (places[guid] != FormationSlot::GOALKEEPER) field.push_back(guid);
        }
        bench = WithSlot(FormationSlot::BENCH);
    }
    // Every player back in his first place, holding exactly the roles given.
    void Roles(const std::map<std::string, std::vector<SpecialFormationSlot>>& roles) {
        // All players are written, not just those named in `roles`: somebody who got a role in an
        // earlier case has to lose it again.
        std::vector<std::string> all;
        for (const auto& [guid, place] : places) all.push_back(guid);
        Shape(all, [&](Players::PlayerResponse& player) {
            player.FormationSlot = places.at(*player.Identifier);
            const auto found = roles.find(*player.Identifier);
            // A player who is not in the map gets an empty list instead of keeping his old roles.
            // The store is changed and the client reads anew, but the board follows only with the
            // next Open.
            player.SpecialFormationSlots = std::make_shared<std::vector<SpecialFormationSlot>>(
                found != roles.end() ? found->second : std::vector<SpecialFormationSlot>());
        });
    }
    DraggablePlayerSlot& RoleSlot(SpecialFormationSlot role) const {
        for (DraggablePlayerSlot* slot : SpecialSlots()) {
            if (slot->GetSpecialFormationSlot() == role) return *slot;
        }
        // The function returns a reference, so it cannot stop the test with an ASSERT. It records
        // the failure and hands out the first role slot to let the caller continue, which needs at
        // least one role slot on the board.
        ADD_FAILURE() << "no slot for the role";
        return *SpecialSlots().front();
    }
    // The GUID the role's slot shows; empty when it shows nobody.
    std::string Holder(SpecialFormationSlot role) const {
        // An empty slot gives a null draggable, the cast of null is null again, and the result is
        // the empty string. Tests compare with "" for a role that nobody holds.
        const auto* token = dynamic_cast<const DraggablePlayer*>(RoleSlot(role).CurrentDraggable());
        return token != nullptr ? token->playerGUID : std::string();
    }
    // The stored counterpart of Holder: it asks the service's record whether the player has the
    // role, while Holder asks the board. The list pointer is tested first, as a player may have
    // none.
    bool Holds(const std::string& guid, SpecialFormationSlot role) {
        const auto stored = Stored(guid);
        return stored->SpecialFormationSlots &&
               std::find(stored->SpecialFormationSlots->begin(), stored->SpecialFormationSlots->end(), role) !=
                   stored->SpecialFormationSlots->end();
    }
};

TEST_F(TeamRolesTest, TheRolesShowTheirHoldersAndARoleNobodyHoldsShowsNobody) {
    ASSERT_GE(field.size(), 3U);
    // One player with two roles, one with a single role and the corners left to nobody, so that
    // sharing a role holder and an empty role are met in the same load.
    Roles({{field[0], {SpecialFormationSlot::TEAM_CAPTAIN, SpecialFormationSlot::PENALTY_TAKER}},
           {field[1], {SpecialFormationSlot::FREE_KICK_TAKER}}});
    Open();
    EXPECT_FALSE(Refused()) << "nobody taking corners is no failure";
    ASSERT_EQ(SpecialSlots().size(), 4U);
    EXPECT_EQ(Holder(SpecialFormationSlot::TEAM_CAPTAIN), field[0]);
    EXPECT_EQ(Holder(SpecialFormationSlot::PENALTY_TAKER), field[0]);
    EXPECT_EQ(Holder(SpecialFormationSlot::FREE_KICK_TAKER), field[1]);
    EXPECT_EQ(Holder(SpecialFormationSlot::CORNER_TAKER), "");

    // The second load changes who holds three of the four roles and fills the empty one. The
    // captain alone stays, so the slots have to be refilled and not just filled once.
    Roles({{field[0], {SpecialFormationSlot::TEAM_CAPTAIN}}, {field[1], {SpecialFormationSlot::PENALTY_TAKER}},
           {field[2], {SpecialFormationSlot::FREE_KICK_TAKER, SpecialFormationSlot::CORNER_TAKER}}});
    Open();
    EXPECT_FALSE(Refused());
    EXPECT_EQ(Holder(SpecialFormationSlot::TEAM_CAPTAIN), field[0]);
    EXPECT_EQ(Holder(SpecialFormationSlot::PENALTY_TAKER), field[1]);
    EXPECT_EQ(Holder(SpecialFormationSlot::FREE_KICK_TAKER), field[2]);
    EXPECT_EQ(Holder(SpecialFormationSlot::CORNER_TAKER), field[2]);
    for (DraggablePlayerSlot* slot : SpecialSlots()) {
        // Looks at the slot's children after two loads. Exactly one of them may be a player token:
        // a load that made a new token each time would leave two.
        const std::vector<SceneObject*> children = slot->DraggableRoot().Children();
        EXPECT_EQ(std::count_if(children.begin(), children.end(),
                                [](const SceneObject* child) { return child->GetComponent<DraggablePlayer>() != nullptr; }),
                  1)
            << "one token of its own, kept over loads";
        const auto* token = dynamic_cast<const DraggablePlayer*>(slot->CurrentDraggable());
        ASSERT_NE(token, nullptr);
        EXPECT_FALSE(token->IsDraggable);
        EXPECT_EQ(token->CurrentSlot(), slot);
        EXPECT_TRUE(std::none_of(screen->draggablePlayers.begin(), screen->draggablePlayers.end(),
                                 [token](const auto& handle) { return handle.Get() == token; }))
            << "not one of the pooled tokens";
    }
}

TEST_F(TeamRolesTest, RolesFollowAPlayerWhoLeavesTheFieldAndAFieldPlayerDroppedOnARoleTakesIt) {
    ASSERT_GE(field.size(), 3U);
    ASSERT_FALSE(bench.empty());
    struct Case {
        const char* name;
        std::string dragged;
        // A function and not a pointer, because the table is built before the screen is opened.
        // The tokens and slots exist, and can be looked up by guid, only when the case runs.
        std::function<const SceneObject*()> onto;
        std::vector<std::string> sent;
        // Who holds the captain's and the corner taker's roles afterwards.
        std::string captain;
        std::string corner;
        std::vector<std::string> events;
    };
    const auto token = [this](const std::string& guid) {
        // The inner lambda takes its own copy of the guid, since it is called long after the
        // parameter of the outer one is gone.
        return [this, guid]() -> const SceneObject* { return &Token(guid)->Object(); };
    };
    // The role stays with a player who merely moves on the field, so two field players send a swap
    // alone and log nothing. When the captain and a bench player change places, in either
    // direction, the one coming on takes the role: a role request goes out along with the swap.
    const Case cases[] = {
        {"bench player onto the captain", bench[0], token(field[0]), {"role", "swap"}, bench[0], field[2], {"team_setCaptain"}},
        {"captain to the bench onto a bench player", field[0], token(bench[0]), {"role", "swap"}, bench[0], field[2],
         {"team_setCaptain"}},
        {"two field players", field[0], token(field[1]), {"swap"}, field[0], field[2], {}},
        {"field player onto the corner role", field[1],
         [this]() -> const SceneObject* { return &RoleSlot(SpecialFormationSlot::CORNER_TAKER).Object(); }, {"role"},
         field[0], field[1], {"team_setCornerTaker"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The toolkit takes no drop of a field player on a role nobody holds.
        Roles({{field[0], {SpecialFormationSlot::TEAM_CAPTAIN}}, {field[2], {SpecialFormationSlot::CORNER_TAKER}}});
        Open();
        ASSERT_EQ(Holder(SpecialFormationSlot::TEAM_CAPTAIN), field[0]);
        // Noted before the drop. In the role case the dragged player gets a role and no new place,
        // so his token has to fly back to exactly this slot.
        const FormationSlot from = SlotOf(c.dragged);
        // Installed after Open, so the list holds only what the drag sends. Each case has a
        // recorder of its own with an empty list.
        LineupRecorder recorder(world);
        services::analytics::AnalyticsRecorder analytics;
        Drag(*Token(c.dragged), *c.onto());
        // The role is asked for first, but the two travel side by side: the service may take either first.
        std::vector<std::string> sent = recorder.Sent();
        // Sorting makes the comparison independent of which request arrived first: "role" comes
        // before "swap" in the alphabet, the order the table uses.
        std::sort(sent.begin(), sent.end());
        EXPECT_EQ(sent, c.sent);
        EXPECT_TRUE(Holds(c.captain, SpecialFormationSlot::TEAM_CAPTAIN));
        EXPECT_EQ(Holder(SpecialFormationSlot::TEAM_CAPTAIN), c.captain) << "the roles are shown again";
        EXPECT_EQ(Holder(SpecialFormationSlot::CORNER_TAKER), c.corner);
        EXPECT_TRUE(Holds(c.corner, SpecialFormationSlot::CORNER_TAKER));
        if (c.sent == std::vector<std::string>{"role"}) {
            EXPECT_EQ(SlotOf(c.dragged), from) << "the token is back in its place";
        }
        std::vector<std::string> events;
        for (const auto& event : analytics.Events()) events.push_back(event.name);
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(Refused());
    }
}

TEST_F(TeamRolesTest, AFailedRoleChangeIsReportedAndChangesNoRole) {
    ASSERT_GE(field.size(), 2U);
    Roles({{field[0], {SpecialFormationSlot::TEAM_CAPTAIN}}});
    Open();
    world.Service().Replace("PATCH", "/api/player/changeformation",
                            [](const tools::local_service::Request&) { return Refusal(); });
    services::analytics::AnalyticsRecorder analytics;
    // A field player dropped on the captain's slot would take the role. With the route refused,
    // the board must keep the old holder and the store must agree with it.
    Drag(*Token(field[1]), RoleSlot(SpecialFormationSlot::TEAM_CAPTAIN).Object());
    EXPECT_TRUE(Refused());
    EXPECT_EQ(Holder(SpecialFormationSlot::TEAM_CAPTAIN), field[0]);
    EXPECT_TRUE(Holds(field[0], SpecialFormationSlot::TEAM_CAPTAIN));
    EXPECT_TRUE(analytics.Events().empty());
}

TEST_F(TeamRolesTest, AForcedUpdateShowsThePlayerOnTheRoleSlot) {
    ASSERT_GE(field.size(), 2U);
    Roles({{field[0], {SpecialFormationSlot::TEAM_CAPTAIN}}});
    Open();
    DraggablePlayerSlot& slot = RoleSlot(SpecialFormationSlot::TEAM_CAPTAIN);
    auto* token = dynamic_cast<DraggablePlayer*>(slot.CurrentDraggable());
    ASSERT_NE(token, nullptr);
    // The token's guid is changed by hand, without a drop. The forced update has to read the
    // player for that guid and leave the same token in the slot, still not draggable.
    token->playerGUID = field[1];
    screen->ForceUpdateSlotVisuals(*token, slot);
    Settle();
    EXPECT_FALSE(Refused());
    EXPECT_EQ(slot.CurrentDraggable(), token);
    EXPECT_EQ(token->playerGUID, field[1]);
    EXPECT_FALSE(token->IsDraggable);
}

TEST_F(TeamRolesTest, AForcedUpdateThatCannotReadThePlayerShowsTheErrorPopupAndChangesNothing) {
    using framework::core::scene_type::SceneType;
    shell::popups::PopupScreens screens(engine, managers);
    ASSERT_FALSE(field.empty());
    Roles({{field[0], {SpecialFormationSlot::TEAM_CAPTAIN}}});
    Open();
    DraggablePlayerSlot& slot = RoleSlot(SpecialFormationSlot::TEAM_CAPTAIN);
    auto* token = dynamic_cast<DraggablePlayer*>(slot.CurrentDraggable());
    ASSERT_NE(token, nullptr);
    // The name as it was loaded, the proof at the end that a failed read did not repaint the
    // token. The guid is no proof, since the test itself overwrites it.
    const std::string shownName = token->playerCard->nameText->Text();
    // Another player, whose record the service refuses.
    ASSERT_GE(field.size(), 2U);
    world.Service().Replace("GET", "/api/player/getplayer/" + field[1],
                            [](const tools::local_service::Request&) { return Refusal(); });
    // The other player was read when the squad was loaded. With the caches cleared, his data has
    // to come from the refused route.
    network::cache::registry::CacheManager::ClearAllCaches();
    token->playerGUID = field[1];
    const std::size_t calls = policy.Calls().size();
    screen->ForceUpdateSlotVisuals(*token, slot);
    Settle();
    screens.Settle();
    ASSERT_EQ(screens.Stack().back(), framework::core::scene_type::SceneName(SceneType::GENERIC_POPUP));
    const auto settings = screens.TopSettings();
    EXPECT_EQ(settings.Top.Title, "error/header/something_went_wrong");
    EXPECT_EQ(shell::popups::PopupScreens::TextsOf(settings), (std::vector<std::string>{"error/content/please_try_again"}));
    // An unchanged number of calls means that the failure did not go through the status policy.
    // The popup on top of the stack comes from the screen itself, so Refused() would be the wrong
    // check here.
    EXPECT_EQ(policy.Calls().size(), calls) << "past the status policy";
    EXPECT_EQ(slot.CurrentDraggable(), token);
    EXPECT_EQ(token->playerCard->nameText->Text(), shownName) << "the token as it was";
}

// ---- team values -------------------------------------------------------------------

TEST_F(TeamScreenTest, TheIndicatorsShowTheEstimatedStrengthAgainstTheLastLoad) {
    Open();
    ASSERT_EQ(screen->attWidgets.size(), 1U);
    ASSERT_EQ(screen->defWidgets.size(), 1U);
    // The test asks for the same estimate itself and compares the screen with it, so no strength
    // is written down here that would depend on the sample squad.
    auto [status, strength] = world.Answer<RequestStatus, client_data::team::containers::EstimatedTeamStrengthDataContainer>(
        [](auto callback) { client_data::team::requests::TeamRequests::RequestMyEstimatedTeamStrength(callback); });
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    ASSERT_GT(strength.AttackersValue(), 0.0F);
    EXPECT_FLOAT_EQ(screen->startAttackValue, strength.AttackersValue());
    EXPECT_FLOAT_EQ(screen->startDefenceValue, strength.DefendersValue());
    // The indicators count towards their value over several frames. LastValue is read after the
    // counting has ended for both.
    ASSERT_TRUE(engine.RunUntil([&] { return !screen->attWidgets[0]->IsCounting() && !screen->defWidgets[0]->IsCounting(); }));
    EXPECT_FLOAT_EQ(screen->attWidgets[0]->LastValue(), strength.AttackersValue());
    EXPECT_FLOAT_EQ(screen->defWidgets[0]->LastValue(), strength.DefendersValue());

    // A later estimate is measured against the load's.
    screen->startAttackValue = 1.0F;
    // The value of 1.0 set just before is a marker. If a refresh took new start values, it would
    // be replaced by the estimate's attack value, which differs from it. The indicator still has
    // to reach that estimate.
    screen->RefreshTeamValues();
    Settle();
    EXPECT_FLOAT_EQ(screen->startAttackValue, 1.0F) << "only a load takes the start values";
    ASSERT_TRUE(engine.RunUntil([&] { return !screen->attWidgets[0]->IsCounting(); }));
    EXPECT_FLOAT_EQ(screen->attWidgets[0]->LastValue(), strength.AttackersValue());
}

TEST_F(TeamScreenTest, AFailedStrengthAnswerLeavesTheIndicatorsAsTheyWere) {
    Open();
    // Waiting for the end of the counting makes the two values noted below the final ones;
    // otherwise a count still running from the load could change them after the failed refresh.
    ASSERT_TRUE(engine.RunUntil([&] { return !screen->attWidgets[0]->IsCounting() && !screen->defWidgets[0]->IsCounting(); }));
    const float attack = screen->attWidgets[0]->LastValue();
    const float defence = screen->defWidgets[0]->LastValue();
    ASSERT_GT(attack, 0.0F);
    // The squad can no longer be read, so neither can its strength.
    world.Service().Replace("GET", "/api/player/getplayerbyowner/" + squad.front().OwnerGUID(),
                            [](const tools::local_service::Request&) { return Refusal(); });
    network::cache::registry::CacheManager::ClearAllCaches();
    // The test proves that the estimate really fails now before it refreshes the screen. Without
    // this check, an estimate still answered from somewhere else would leave the indicators
    // unchanged as well, and the test would pass for the wrong reason.
    auto [status, strength] = world.Answer<RequestStatus, client_data::team::containers::EstimatedTeamStrengthDataContainer>(
        [](auto callback) { client_data::team::requests::TeamRequests::RequestMyEstimatedTeamStrength(callback); });
    ASSERT_FALSE(status.IsSuccess());
    const std::size_t calls = policy.Calls().size();
    screen->RefreshTeamValues();
    Settle();
    EXPECT_EQ(policy.Calls().size(), calls) << "no popup";
    EXPECT_FALSE(screen->attWidgets[0]->IsCounting());
    EXPECT_FLOAT_EQ(screen->attWidgets[0]->LastValue(), attack);
    EXPECT_FLOAT_EQ(screen->defWidgets[0]->LastValue(), defence);
}

// ---- boosters --------------------------------------------------------------------------

using BoosterState = views::team::draggable::DraggableBoosterSlot::State;

TEST_F(TeamScreenTest, TheBoosterSlotsShowTheCardsWhereTheTeamLacksSomethingAndNothingWhereItLacksNothing) {
    struct Case {
        const char* name;
        Needs needs;
        // In the order of BOOSTER_KINDS, as are the two arrays below. A slot is Active if the team
        // lacks the resource and owns a card for it, Shop if it lacks it without a card, and
        // Inactive if nothing is lacking, however many cards there are.
        std::array<BoosterState, 3> states;
        // The bubble's number where a slot is active.
        std::array<const char*, 3> amounts;
        bool boostersShown;
        std::array<bool, 3> countersShown;
    };
    // In the second case energy is at 0.5 with no card, so its slot leads to the shop, while the
    // two morale cards change nothing because morale is full. One lacking resource is enough to
    // show the boosters; in the third case none is, and they are hidden in spite of six cards.
    const Case cases[] = {
        {"all three lacking, cards of each", {0.5, 0.5, 1, {3, 2, 1}}, {BoosterState::Active, BoosterState::Active, BoosterState::Active},
         {"3", "2", "1"}, true, {true, true, true}},
        {"energy lacking, no energy card", {0.5, 1.0, 0, {0, 2, 1}}, {BoosterState::Shop, BoosterState::Inactive, BoosterState::Inactive},
         {nullptr, nullptr, nullptr}, true, {true, false, false}},
        {"nothing lacking", {1.0, 1.0, 0, {3, 2, 1}}, {BoosterState::Inactive, BoosterState::Inactive, BoosterState::Inactive},
         {nullptr, nullptr, nullptr}, false, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Need(c.needs);
        Open();
        EXPECT_FALSE(Refused());
        EXPECT_EQ(screen->boosterRoot->IsActiveSelf(), c.boostersShown);
        // The bar and the boosters share the room: the bar is expanded exactly when the boosters
        // are hidden.
        EXPECT_EQ(screen->isPreparationBarExpanded, !c.boostersShown);
        // Copied after Open, since the flags are plain values that a load sets. They follow the
        // cards alone: in the third case energy is full, yet the flag is false because three cards
        // are owned.
        const bool outOf[] = {screen->outOfEnergyBoosters, screen->outOfMoraleBoosters, screen->outOfHealingBoosters};
        const SceneObject* counters[] = {&screen->teamEnergyText->Object(), &screen->teamMoraleText->Object(),
                                         &screen->teamInjuryText->Object()};
        for (std::size_t kind = 0; kind < 3; ++kind) {
            SCOPED_TRACE(kind);
            auto& slot = BoosterSlot(BOOSTER_KINDS[kind]);
            EXPECT_EQ(slot.CurrentState(), c.states[kind]);
            // A null entry means that the number is not checked, because the slot is not Active in
            // that case.
            if (c.amounts[kind] != nullptr) {
                EXPECT_EQ(slot.amountText->Text(), c.amounts[kind]);
            }
            EXPECT_EQ(outOf[kind], c.needs.cards[kind] < 1);
            EXPECT_EQ(counters[kind]->IsActiveSelf(), c.countersShown[kind]);
        }
    }
}

TEST_F(TeamScreenTest, ThePreparationBarGrowsAnimatedWhileShownAndAtOnceWhileHidden) {
    Need({0.5, 0.5, 0, {1, 1, 0}});
    Open();
    auto& bar = *screen->preparationBar->Object().GetComponent<engine::LayoutSize>();
    auto& spacer = *screen->preparationTopSpacer;
    // Both heights come from the screen, so the test holds for other sizes too, as long as the
    // default one is the smaller.
    const float low = screen->preparationDefaultHeight;
    const float high = screen->preparationExpandedHeight;
    ASSERT_LT(low, high);
    ASSERT_FALSE(screen->isPreparationBarExpanded);
    EXPECT_FLOAT_EQ(bar.PreferredHeight().value_or(-1.0F), low);
    std::vector<float> seen;
    const auto record = [&] { seen.push_back(bar.PreferredHeight().value_or(-1.0F)); };
    // Counts the recorded heights strictly between the two ends. The margin of 0.01 keeps rounded
    // end values out: a jump gives 0, an animation several.
    const auto between = [&] {
        return std::count_if(seen.begin(), seen.end(), [&](float height) { return height > low + 0.01F && height < high - 0.01F; });
    };

    // Shown: nothing lacking any more, the bar grows over frames.
    Need({1.0, 1.0, 0, {1, 1, 0}});
    // Only the boosters are refreshed here. Open would run a whole load and hide which step moves
    // the bar.
    screen->RefreshBoosters();
    // Used in place of the fixture's Settle to note the height after each frame. The growth may
    // begin while answers are still arriving, and those frames belong to the count as well.
    world.Settle([&] {
        engine.Frame();
        record();
    });
    ASSERT_TRUE(engine.RunUntil([&] {
        record();
        return bar.PreferredHeight() == high;
    }));
    EXPECT_TRUE(screen->isPreparationBarExpanded);
    EXPECT_GT(between(), 2) << "animated";
    EXPECT_EQ(spacer.FlexibleHeight().value_or(-1.0F), 1.0F);
    EXPECT_FALSE(screen->boosterRoot->IsActiveSelf());

    // Hidden: lacking again, the default height at once.
    Need({0.5, 1.0, 0, {1, 1, 0}});
    // The object is switched off before the refresh, so the change is applied without an
    // animation. The recorded heights are cleared next, because the ones from the growing bar
    // would otherwise be counted as steps in between.
    screen->Object().SetActive(false);
    seen.clear();
    screen->RefreshBoosters();
    world.Settle([&] {
        engine.Frame();
        record();
    });
    EXPECT_FALSE(screen->isPreparationBarExpanded);
    EXPECT_EQ(bar.PreferredHeight(), low);
    // The spacer goes along with the bar: its flexible height is 1 while the bar is expanded and 0
    // at the default height.
    EXPECT_EQ(spacer.FlexibleHeight().value_or(-1.0F), 0.0F);
    EXPECT_EQ(between(), 0) << "no step between";
    EXPECT_TRUE(screen->boosterRoot->IsActiveSelf());
}

TEST_F(TeamScreenTest, AFailedBoosterGroupIsReportedAndChangesNoSlot) {
    Need({0.5, 0.5, 1, {3, 2, 1}});
    Open();
    ASSERT_EQ(screen->energySlot->CurrentState(), BoosterState::Active);
    // Nothing lacking now: an answer would hide the boosters; the cards cannot be read.
    Need({1.0, 1.0, 0, {0, 0, 0}});
    world.Service().Replace("GET", "/api/inventoryitem/getcardbyowner/" + world.Account(),
                            [](const tools::local_service::Request&) { return Refusal(); });
    // The inventory has a cache of its own that is cleared here, so the refresh has to ask the
    // refused route for the cards.
    client_data::inventory::InventoryManager::MyInventory()->ClearCache();
    screen->RefreshBoosters();
    Settle();
    EXPECT_TRUE(Refused()) << "the policy reports it";
    EXPECT_TRUE(screen->boosterRoot->IsActiveSelf());
    EXPECT_FALSE(screen->isPreparationBarExpanded);
    // The store holds no energy card by now, so a refresh that took over part of its answers would
    // set this flag. It still says what the first load found, like the states and the numbers
    // checked below.
    EXPECT_FALSE(screen->outOfEnergyBoosters);
    const char* amounts[] = {"3", "2", "1"};
    for (std::size_t kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(BoosterSlot(BOOSTER_KINDS[kind]).CurrentState(), BoosterState::Active);
        EXPECT_EQ(BoosterSlot(BOOSTER_KINDS[kind]).amountText->Text(), amounts[kind]);
    }
    EXPECT_TRUE(screen->teamEnergyText->Object().IsActiveSelf());
}

// What the field players lack of the booster's resource, as stored: energy
// or morale to full, or seconds of injury left.
double Lacking(TeamScreenTest& test, BoosterCardType type) {
    // The unit depends on the kind: fractions for energy and morale, seconds for healing. Eleven
    // field players at 0.5 energy give 5.5, one injury with five days left gives about 432000.
    // Compare two sums of the same kind only.
    double sum = 0.0;
    const platform::time::DateTime now = platform::time::CurrentClock().UtcNow();
    // The guids come from `squad`, the values from the service's records, so a boost is visible
    // here without reading the squad again.
    for (const std::string& guid : test.OnTheField()) {
        const auto player = test.Stored(guid);
        if (type == BoosterCardType::ENERGY) sum += 1.0 - player->Energy;
        if (type == BoosterCardType::MORALE) sum += 1.0 - player->Morale;
        // Ends the round for energy and morale, whose share was added above, and for players
        // without a list of effects. The loop below is for healing.
        if (type != BoosterCardType::HEALING || !player->StatusEffects) continue;
        for (const auto& effect : *player->StatusEffects) {
            // Effects that are over count nothing. What remains is measured from the `now` taken
            // at the top, the same moment for all players.
            if (effect && effect->EndTime > now) sum += (effect->EndTime - now).TotalSeconds();
        }
    }
    return sum;
}

struct BoostCase {
    const char* name;
    BoosterCardType type;
};
constexpr BoostCase BOOST_CASES[] = {
    {"energy", BoosterCardType::ENERGY}, {"morale", BoosterCardType::MORALE}, {"healing", BoosterCardType::HEALING}};
// The boost button of the kind.
void Boost(TeamDataController& screen, BoosterCardType type) {
    // Calls the click handlers directly, so the tests of the request do not depend on where the
    // button lies. The test of the empty slots taps the real buttons instead. Every other kind
    // counts as energy.
    switch (type) {
        case BoosterCardType::MORALE: screen.MoraleBoostClicked(); break;
        case BoosterCardType::HEALING: screen.HealingBoostClicked(); break;
        default: screen.EnergyBoostClicked(); break;
    }
}

TEST_F(TeamScreenTest, ABoostUsesOneCardOnTheTeamRaisesTheBoosterEventAndReloadsTheScreen) {
    // Three cards of each kind, so that after one is used the slot still has a number to show: "2"
    // in the bubble proves both the use and the reload.
    Need({0.5, 0.5, 1, {3, 3, 3}});
    int boosted = 0;
    // The callback writes to a local variable by reference, while the event manager belongs to the
    // fixture and outlives this function. The subscription therefore has to be ended before the
    // function returns, which the last line does.
    const auto token = events.OnSuccessfulBooster.Subscribe([&boosted] { ++boosted; });
    Open();
    for (const BoostCase& c : BOOST_CASES) {
        SCOPED_TRACE(c.name);
        // Measured anew for each kind just before its boost, so the comparison is not disturbed by
        // the boosts before it.
        const double lacking = Lacking(*this, c.type);
        ASSERT_GT(lacking, 0.0);
        const int cards = StoredCards(c.type);
        const int events_before = boosted;
        Boost(*screen, c.type);
        Settle();
        EXPECT_FALSE(Refused());
        EXPECT_EQ(StoredCards(c.type), cards - 1) << "a single card";
        EXPECT_LT(Lacking(*this, c.type), lacking);
        EXPECT_EQ(boosted, events_before + 1);
        EXPECT_EQ(BoosterSlot(c.type).amountText->Text(), std::to_string(cards - 1)) << "the screen read anew";
    }
    events.OnSuccessfulBooster.Unsubscribe(token);
}

TEST_F(TeamScreenTest, AFailedBoostIsReportedRaisesNoBoosterEventAndUsesNoCard) {
    Need({0.5, 0.5, 1, {3, 3, 3}});
    int boosted = 0;
    const auto token = events.OnSuccessfulBooster.Subscribe([&boosted] { ++boosted; });
    Open();
    // Replaced after Open and left in place for all three kinds. The load does not depend on it.
    world.Service().Replace("POST", "/api/inventoryitem/boostteam",
                            [](const tools::local_service::Request&) { return Refusal(); });
    for (const BoostCase& c : BOOST_CASES) {
        SCOPED_TRACE(c.name);
        const std::size_t calls = policy.Calls().size();
        Boost(*screen, c.type);
        Settle();
        // Asserted rather than expected, because the next line takes the last recorded call. The
        // comparison also shows that this kind's boost was reported and not the one before.
        ASSERT_GT(policy.Calls().size(), calls);
        EXPECT_FALSE(policy.Calls().back().status.IsSuccess()) << "the policy reports it";
        EXPECT_EQ(StoredCards(c.type), 3);
        EXPECT_EQ(BoosterSlot(c.type).amountText->Text(), "3");
    }
    EXPECT_EQ(boosted, 0);
    events.OnSuccessfulBooster.Unsubscribe(token);
}

TEST_F(TeamScreenTest, WithoutCardsTheBoostButtonOpensTheShopAndSendsNothing) {
    using framework::core::scene_type::SceneType;
    shell::popups::PopupScreens screens(engine, managers);
    Need({0.5, 0.5, 1, {0, 0, 0}});
    Open();
    auto sent = std::make_shared<int>(0);
    // The counter is shared with the handler, which the service holds on to. A boost that was sent
    // by mistake would be seen twice: here and as a refused call at the end.
    world.Service().Replace("POST", "/api/inventoryitem/boostteam", [sent](const tools::local_service::Request&) {
        ++*sent;
        return Refusal();
    });
    for (const BoostCase& c : BOOST_CASES) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(BoosterSlot(c.type).CurrentState(), BoosterState::Shop);
        test_kit::engine::Pointer pointer(engine);
        pointer.Tap(BoosterSlot(c.type).Object());
        screens.Settle();
        Settle();
        EXPECT_EQ(screens.Stack().back(), framework::core::scene_type::SceneName(SceneType::SHOP));
        EXPECT_EQ(*sent, 0);
        // Back to another scene after each kind. If the shop stayed on top of the stack, the check
        // for the next kind would pass without its button having done anything.
        screens.transitions.TransitionToScene(SceneType::HOME);
        screens.Settle();
    }
    EXPECT_FALSE(Refused());
}

TEST_F(TeamScreenTest, AnAcceptedSwapRefreshesTheBoostersAndTheTeamValues) {
    const std::string benched = WithSlot(FormationSlot::BENCH).front();
    const std::string fielder = OnTheField().back();
    // Only a bench player is tired: the team lacks nothing until he plays.
    Need({1.0, 1.0, 0, {2, 0, 0}});
    // After Need, which gives every player of the account full energy and would undo this. The
    // tired one sits on the bench, so the team's own needs start at nothing.
    Shape({benched}, [](Players::PlayerResponse& player) { player.Energy = 0.0; });
    Open();
    ASSERT_FALSE(screen->boosterRoot->IsActiveSelf());
    ASSERT_FALSE(screen->teamEnergyText->Object().IsActiveSelf());
    auto& log = test_kit::logging::LogCapture::Instance();
    // Cleared after the load, so the line looked for below can come only from what the swap set
    // off.
    log.Clear();
    Drag(*Token(benched), Token(fielder)->Object());
    // The drop has to have taken place in the store and on the board before its effects are
    // judged; otherwise the later checks would tell nothing about an accepted swap.
    ASSERT_NE(Stored(benched)->FormationSlot, FormationSlot::BENCH);
    ASSERT_EQ(SlotOf(benched), Stored(benched)->FormationSlot);
    EXPECT_TRUE(screen->boosterRoot->IsActiveSelf()) << "the boosters are read anew";
    EXPECT_EQ(screen->energySlot->CurrentState(), BoosterState::Active);
    EXPECT_EQ(screen->energySlot->amountText->Text(), "2");
    EXPECT_TRUE(screen->teamEnergyText->Object().IsActiveSelf());
    auto [status, energy] = world.Answer<RequestStatus, std::int32_t>(
        [](auto callback) { client_data::team::requests::TeamInfoRequests::RequestGetTeamAverageEnergy(callback); });
    ASSERT_TRUE(status.IsSuccess());
    EXPECT_LT(energy, 100);
    // Compares the value the counter has been given, not the text it shows, which may still be
    // counting towards it.
    EXPECT_EQ(screen->teamEnergyText->UpcomingValue(), static_cast<float>(energy)) << "the averages";
    const std::vector<std::string> lines = log.All();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("Team Values - ATT: ") != std::string::npos; }))
        << "the team values";
    EXPECT_FALSE(Refused());
}

// ---- automatic pick ------------------------------------------------------------------

TEST_F(TeamScreenTest, AutoPickAsksFirstThenPicksAndLoadsTheLineupAnew) {
    using framework::core::scene_type::SceneType;
    shell::popups::PopupScreens screens(engine, managers);
    // Noted before the field is cleared, because OnTheField is empty afterwards. At least eleven
    // are needed, the number the pick has to bring back.
    const std::vector<std::string> field = OnTheField();
    ASSERT_GE(field.size(), 11U);
    // Nobody on the field: a pick has to fill it.
    Shape(field, [](Players::PlayerResponse& player) { player.FormationSlot = FormationSlot::NONE; });
    const std::string pickPath = "/api/team/autopickteamformation/" + squad.front().OwnerGUID();
    Open();
    ASSERT_TRUE(OnTheField().empty());
    // Counts on the board by way of the tokens, while OnTheField counts in the client's answer.
    // Both are compared at the end of each case, so the screen and the stored line-up have to
    // agree.
    const auto fielded = [this] {
        std::size_t count = 0;
        for (const auto& player : squad) count += static_cast<int>(SlotOf(player.GUID())) >= 2 ? 1 : 0;
        return count;
    };
    ASSERT_EQ(fielded(), 0U);

    struct Case {
        const char* name;
        std::size_t button;  // yes 0, no 1
        bool refused;
        std::size_t fieldedAfter;
    };
    // The order of the cases matters: declining and being refused both leave the field empty, so
    // each case starts from zero. The accepted pick fills it and has to come last.
    const Case cases[] = {{"no", 1, false, 0}, {"refused", 0, true, 0}, {"yes", 0, false, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.refused) {
            world.Service().Replace("POST", pickPath,
                                    [](const tools::local_service::Request&) { return Refusal(); });
        }
        if (!c.refused && c.button == 0) {
            world.Service().Replace("POST", pickPath,
                                    [&service = world.Service()](const tools::local_service::Request& request) {
                                        // Undoes the refusal of the case before by passing the
                                        // request on to the service's dispatcher. Without it the
                                        // accepted pick would still be refused.
                                        return service.Dispatcher().Dispatch(request);
                                    });
        }
        const std::size_t calls = policy.Calls().size();
        test_kit::engine::Pointer pointer(engine);
        pointer.Tap(*screen->autoPickButton);
        screens.Settle();
        ASSERT_EQ(screens.Stack().back(), framework::core::scene_type::SceneName(SceneType::GENERIC_POPUP));
        const auto settings = screens.TopSettings();
        EXPECT_EQ(settings.Top.Title, "information/header/auto_pick_lineup");
        EXPECT_EQ(shell::popups::PopupScreens::TextsOf(settings), (std::vector<std::string>{"information/content/are_you_sure"}));
        screens.Press(c.button);
        Settle();
        screens.Settle();
        EXPECT_NE(screens.Stack().back(), framework::core::scene_type::SceneName(SceneType::GENERIC_POPUP));
        bool refused = false;
        // Looks only at the calls after the mark. Refused() would stay true in the last case
        // because of the refusal in the middle one.
        for (std::size_t i = calls; i < policy.Calls().size(); ++i) refused = refused || !policy.Calls()[i].status.IsSuccess();
        EXPECT_EQ(refused, c.refused);
        // The pick changed the stored line-up, so the copy has to be taken again before OnTheField
        // can be compared.
        squad = Squad();
        EXPECT_EQ(fielded(), c.fieldedAfter);
        EXPECT_EQ(OnTheField().size(), c.fieldedAfter) << "the board shows what is stored";
    }
}

// ---- tactics page ----------------------------------------------------------------------

TEST_F(TeamScreenTest, TheTacticsPageShowsSevenCategoriesAndSendsEachChoiceAsItsType) {
    using client_data::team::containers::TeamTacticsDataContainer;
    namespace Team = ::Enum::Services::Team;
    Open();
    auto* tactics = screen->Object().GetComponent<TeamTacticsDataController>();
    ASSERT_NE(tactics, nullptr);
    // The tactics controller sits on the same root object but loads its content by a trigger of
    // its own; Open drives only the team screen's controller.
    tactics->TriggerLoadContent(nullptr);
    Settle();
    ASSERT_TRUE(tactics->tacticsPanel);
    EXPECT_EQ(tactics->tacticsPanel->Categories().size(), 7U);
    EXPECT_FALSE(Refused());
    const auto stored = [this] {
        auto [status, value] = world.Answer<RequestStatus, TeamTacticsDataContainer>(
            [](auto callback) { client_data::team::requests::TeamTacticsRequests::RequestGetTeamTactics(callback); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return value;
    };
    // The starting values are kept for three uses: to choose values that differ, to see that the
    // mentality is left alone, and as the value sent when the service refuses.
    const TeamTacticsDataContainer before = stored();
    // Another value than the stored one of each of the three.
    // (The later pass styles unlock with the manager's level.)
    const auto pass = before.Pass().Selected() == Team::StrategyPass::MIXED ? Team::StrategyPass::BOTH_SIDES
                                                                            : Team::StrategyPass::MIXED;
    // Chooses LONG unless that is already stored, then SHORT. Sending the stored value again would
    // prove nothing, since the result would be the same with or without a change.
    const auto longPass = before.LongPass().Selected() == Team::StrategyLongPass::LONG ? Team::StrategyLongPass::SHORT
                                                                                       : Team::StrategyLongPass::LONG;
    const auto longShot = before.LongShoot().Selected() == Team::StrategyLongShoot::OFTEN
                              ? Team::StrategyLongShoot::RARELY
                              : Team::StrategyLongShoot::OFTEN;
    const std::size_t calls = policy.Calls().size();
    // One at a time, as a player taps them.
    for (const std::any& option : {std::any(pass), std::any(longPass), std::any(longShot), std::any(7), std::any()}) {
        // The strategy is recognised by the type held in the std::any. The last two options, a
        // plain number and an empty any, belong to no strategy and must leave the three choices
        // before them as sent.
        tactics->ChangeStrategy(option);
        Settle();
    }
    const TeamTacticsDataContainer after = stored();
    EXPECT_EQ(after.Pass().Selected(), pass);
    EXPECT_EQ(after.LongPass().Selected(), longPass);
    EXPECT_EQ(after.LongShoot().Selected(), longShot);
    EXPECT_EQ(after.Mentality().Selected(), before.Mentality().Selected());
    EXPECT_EQ(policy.Calls().size(), calls) << "sent past the status policy";

    // Refused: no popup, the stored choice stays and the panel is read again.
    world.Service().Replace("POST", "/api/team/setcurrenttactics",
                            [](const tools::local_service::Request&) { return Refusal(); });
    // Sends the old pass style while the service refuses. The store must keep the new one, the
    // policy must hear nothing, and the panel must have seven categories again and not fourteen.
    tactics->ChangeStrategy(std::any(before.Pass().Selected()));
    Settle();
    EXPECT_FALSE(Refused());
    EXPECT_EQ(stored().Pass().Selected(), pass);
    EXPECT_EQ(tactics->tacticsPanel->Categories().size(), 7U) << "reloaded, not added to";
}

TEST_F(TeamScreenTest, AStoredAndARefusedTacticEachRefreshTheIndicatorsOnce) {
    namespace Team = ::Enum::Services::Team;
    Open();
    auto* tactics = screen->Object().GetComponent<TeamTacticsDataController>();
    ASSERT_NE(tactics, nullptr);
    tactics->TriggerLoadContent(nullptr);
    Settle();
    auto& log = test_kit::logging::LogCapture::Instance();
    // Each refresh of the team values writes one such line to the log, so counting the lines
    // counts the refreshes.
    const auto refreshes = [&log] {
        const std::vector<std::string> lines = log.All();
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& line) { return line.find("Team Values - ATT: ") != std::string::npos; });
    };
    struct Case {
        const char* name;
        bool refused;
        Team::StrategyMentality mentality;
    };
    // The refused case comes second because its replaced route stays in place. The two send
    // different mentalities, so the second is a real change as well.
    for (const Case& c : {Case{"stored", false, Team::StrategyMentality::OFFENSIVE}, Case{"refused", true, Team::StrategyMentality::DEFENSIVE}}) {
        SCOPED_TRACE(c.name);
        if (c.refused) {
            world.Service().Replace("POST", "/api/team/setcurrenttactics",
                                    [](const tools::local_service::Request&) { return Refusal(); });
        }
        // Per case and after the loads above, so that exactly one line can be demanded. Two would
        // mean that a choice refreshes the indicators once when sent and again when answered.
        log.Clear();
        tactics->ChangeStrategy(std::any(c.mentality));
        Settle();
        EXPECT_EQ(refreshes(), 1);
    }
}

// ---- drags -----------------------------------------------------------------------

// Counts the line-up changes sent and answers them in place of the service.
struct SwapRecorder {
    // Shared with the handler, which stays with the service when the recorder is gone. Unlike
    // LineupRecorder it does not pass the request on, so the stored line-up cannot change under
    // it.
    std::shared_ptr<int> sent = std::make_shared<int>(0);
    SwapRecorder(test_kit::local_service::LocalWorld& world, tools::local_service::Answer answer) {
        world.Service().Replace("PATCH", "/api/player/changeformation",
                                [sent = sent, answer](const tools::local_service::Request&) {
                                    ++*sent;
                                    return answer;
                                });
    }
};

tools::local_service::Answer NoChange() {
    // A successful HTTP answer whose status header tells that nothing was changed. The screen
    // treats it as no failure, but takes the tokens back as it does after a refusal.
    return {.status = 200, .headers = {{"KLD-Status", "604"}}, .body = tools::local_service::LocalService::EmptyEnvelope()};
}

TEST_F(TeamScreenTest, DropsThatChangeNoPlaceSendNothing) {
    // Four on the bench leave a bench place free; two of the others are reserves.
    std::vector<std::string> bench = WithSlot(FormationSlot::BENCH);
    // Six are needed because the first four stay: the bench then has one of its five places free,
    // and at least two players are left to be reserves.
    ASSERT_GE(bench.size(), 6U);
    Shape({bench.begin() + 4, bench.end()}, [](Players::PlayerResponse& player) { player.FormationSlot = FormationSlot::NONE; });
    // Shape has renewed `squad`, so the list is taken again and now holds the four who remain.
    bench = WithSlot(FormationSlot::BENCH);
    const std::vector<std::string> reserves = WithSlot(FormationSlot::NONE);
    const std::vector<std::string> field = OnTheField();
    ASSERT_GE(reserves.size(), 2U);
    Open();
    // Answers with a refusal in case something is sent after all, so a mistake shows in the
    // counter and in Refused() at the end.
    SwapRecorder swaps(world, Refusal());
    struct Case {
        const char* name;
        std::string dragged;
        std::function<const SceneObject*()> onto;
        // The player whose token takes the dragged one's place locally, if any.
        std::string exchanged;
    };
    const auto token = [this](const std::string& guid) { return [this, guid]() -> const SceneObject* { return &Token(guid)->Object(); }; };
    // The cases run one after the other on the same board, and the exchanges stay. Each drags
    // players that no other case uses, so the order does not matter to them.
    const Case cases[] = {
        {"own slot", field[0], [this, guid = field[0]]() -> const SceneObject* { return &Token(guid)->CurrentSlot()->Object(); }, ""},
        {"bench to bench", bench[0], token(bench[1]), bench[1]},
        {"reserve to reserve", reserves[0], token(reserves[1]), reserves[1]},
        {"field onto a role", field[1], [this]() -> const SceneObject* { return &SpecialSlots().front()->Object(); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DraggablePlayer* dragged = Token(c.dragged);
        ASSERT_NE(dragged, nullptr);
        // Both slots are noted before the drop, because afterwards the tokens no longer tell where
        // they were. With a partner the two slots must be exchanged, without one the token must be
        // where it started.
        const toolkit::drag::DraggableSlot* from = dragged->CurrentSlot();
        const toolkit::drag::DraggableSlot* other = c.exchanged.empty() ? nullptr : Token(c.exchanged)->CurrentSlot();
        Drag(*dragged, *c.onto());
        EXPECT_EQ(*swaps.sent, 0);
        if (other == nullptr) {
            EXPECT_EQ(dragged->CurrentSlot(), from) << "the token is back";
        } else {
            EXPECT_EQ(dragged->CurrentSlot(), other) << "the local exchange stands";
            EXPECT_EQ(Token(c.exchanged)->CurrentSlot(), from);
        }
    }
    EXPECT_FALSE(Refused());
}

TEST_F(TeamScreenTest, ABenchPlayerOnAFieldPlayerAndAReserveOnAnEmptyBenchPlaceSwapOnTheService) {
    std::vector<std::string> bench = WithSlot(FormationSlot::BENCH);
    ASSERT_GE(bench.size(), 6U);
    Shape({bench.begin() + 4, bench.end()}, [](Players::PlayerResponse& player) { player.FormationSlot = FormationSlot::NONE; });
    bench = WithSlot(FormationSlot::BENCH);
    const std::string reserve = WithSlot(FormationSlot::NONE).front();
    std::string fielder;
    // Leaves the goalkeeper out and ends with the last of the others. An outfield player keeps
    // shirts out of this test; swaps with the goal have one of their own.
    for (const std::string& guid : OnTheField()) {
        if (Stored(guid)->FormationSlot != FormationSlot::GOALKEEPER) fielder = guid;
    }
    // Read before the swap: it is the place the bench player must have afterwards, in the store
    // and on the board.
    const FormationSlot position = Stored(fielder)->FormationSlot;
    Open();

    // The bench player goes first: he takes the field slot, the field player the bench.
    Drag(*Token(bench[0]), Token(fielder)->Object());
    EXPECT_EQ(Stored(bench[0])->FormationSlot, position);
    EXPECT_EQ(Stored(fielder)->FormationSlot, FormationSlot::BENCH);
    EXPECT_EQ(SlotOf(bench[0]), position);
    EXPECT_EQ(SlotOf(fielder), FormationSlot::BENCH);

    // An empty bench place: the reserve is sent alone.
    const std::vector<DraggablePlayerSlot*> places = ShownSlots(FormationSlot::BENCH);
    // Four of the five places are taken: the field player has come to the bench for the one who
    // left it, so the number is unchanged and one place is still free.
    const auto empty = std::find_if(places.begin(), places.end(), [](auto* slot) { return slot->CurrentDraggable() == nullptr; });
    ASSERT_NE(empty, places.end());
    Drag(*Token(reserve), (*empty)->Object());
    EXPECT_EQ(Stored(reserve)->FormationSlot, FormationSlot::BENCH);
    EXPECT_EQ(SlotOf(reserve), FormationSlot::BENCH);
    EXPECT_FALSE(Refused());
}

TEST_F(TeamScreenTest, ARefusedSwapAndANoChangeAnswerPutBothTokensBack) {
    const std::string benched = WithSlot(FormationSlot::BENCH).front();
    const std::string fielder = OnTheField().back();
    Open();
    struct Case {
        const char* name;
        tools::local_service::Answer answer;
        bool popup;
    };
    for (const Case& c : {Case{"refused", Refusal(), true}, Case{"no change", NoChange(), false}}) {
        SCOPED_TRACE(c.name);
        SwapRecorder swaps(world, c.answer);
        const std::size_t calls = policy.Calls().size();
        // The slots are noted again in each case. Both answers put the tokens back, so the second
        // case starts from the same board as the first.
        const toolkit::drag::DraggableSlot* bench = Token(benched)->CurrentSlot();
        const toolkit::drag::DraggableSlot* field = Token(fielder)->CurrentSlot();
        Drag(*Token(benched), Token(fielder)->Object());
        EXPECT_EQ(*swaps.sent, 1);
        EXPECT_EQ(Token(benched)->CurrentSlot(), bench);
        EXPECT_EQ(Token(fielder)->CurrentSlot(), field);
        bool refused = false;
        // Only calls made during this case count. The refusal of the first one would otherwise be
        // held against the second, which must not report a failure.
        for (std::size_t i = calls; i < policy.Calls().size(); ++i) refused = refused || !policy.Calls()[i].status.IsSuccess();
        EXPECT_EQ(refused, c.popup) << (policy.Calls().empty() ? std::string() : policy.Calls().back().status.ToString());
    }
}

TEST_F(TeamScreenTest, AnAcceptedSwapRefreshesTheAverages) {
    const std::string benched = WithSlot(FormationSlot::BENCH).front();
    const std::string fielder = OnTheField().back();
    Open();
    // The average as the client computes or holds it at the moment of the call; it is asked once
    // before and once after the swap, and the counter has to match it each time.
    const auto average = [this] {
        auto [status, energy] = world.Answer<RequestStatus, std::int32_t>(
            [](auto callback) { client_data::team::requests::TeamInfoRequests::RequestGetTeamAverageEnergy(callback); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return static_cast<float>(energy);
    };
    const float before = average();
    ASSERT_GT(before, 0.0F);
    EXPECT_EQ(screen->teamEnergyText->UpcomingValue(), before);
    // Behind the client's back: the swap's answer brings both records anew.
    test_kit::local_service::Change(world, [&](tools::local_service::world::Transaction& transaction) {
        for (const std::string& guid : {benched, fielder}) {
            auto stored = std::dynamic_pointer_cast<Players::PlayerResponse>(
                transaction.Find(Players::PlayerResponse::Desc(), guid));
            ASSERT_TRUE(stored);
            // Written without ReadAnew, unlike in Shape, so the client still works with the old
            // energies when the drag begins. Using Shape here would take the point away, as the
            // average would be lower before the swap.
            stored->Energy = 0.0F;
            transaction.Put(*stored);
        }
    });
    Drag(*Token(benched), Token(fielder)->Object());
    ASSERT_EQ(SlotOf(benched), Stored(benched)->FormationSlot);
    const float after = average();
    ASSERT_LT(after, before);
    EXPECT_EQ(screen->teamEnergyText->UpcomingValue(), after) << "the counter is given the new average";
    EXPECT_FALSE(Refused());
}

TEST_F(TeamScreenTest, SwapsIntoAndOutOfGoalRedressBothTokens) {
    const std::string benched = WithSlot(FormationSlot::BENCH).front();
    const std::string keeper = WithSlot(FormationSlot::GOALKEEPER).front();
    Open();
    // The starting point for both directions: the keeper wears the goal's shirt and the bench
    // player does not. The first drag has to exchange this, the second to restore it.
    ASSERT_TRUE(InGoalJersey(*Token(keeper)));
    ASSERT_FALSE(InGoalJersey(*Token(benched)));
    // Into goal: the bench player dressed as the keeper, the keeper in the team's shirt.
    Drag(*Token(benched), Token(keeper)->Object());
    ASSERT_EQ(SlotOf(benched), FormationSlot::GOALKEEPER);
    EXPECT_TRUE(InGoalJersey(*Token(benched)));
    EXPECT_FALSE(InGoalJersey(*Token(keeper)));
    // Out of goal again, dragged from the goal.
    Drag(*Token(benched), Token(keeper)->Object());
    // The same two tokens are dragged again, but now the bench player stands in goal and the
    // keeper on the bench. The dragged token leaves the goal this time, so both tokens have to be
    // dressed again whichever of them was moved.
    ASSERT_EQ(SlotOf(keeper), FormationSlot::GOALKEEPER);
    EXPECT_TRUE(InGoalJersey(*Token(keeper)));
    EXPECT_FALSE(InGoalJersey(*Token(benched)));
    EXPECT_FALSE(Refused());
}

TEST_F(TeamScreenTest, SwapPlayersExchangesTwoTokensAtOnceAndHoldsTheOutgoingOne) {
    const std::string benched = WithSlot(FormationSlot::BENCH).front();
    const std::string fielder = OnTheField().back();
    Open();
    SwapRecorder swaps(world, Refusal());
    DraggablePlayer& in = *Token(benched);
    DraggablePlayer& out = *Token(fielder);
    // The slots before the exchange, checked for null because their drag roots are used as the
    // expected parents below.
    toolkit::drag::DraggableSlot* bench = in.CurrentSlot();
    toolkit::drag::DraggableSlot* field = out.CurrentSlot();
    ASSERT_TRUE(bench != nullptr && field != nullptr);
    // Called directly, without the pointer and without a request. The tokens are hung under their
    // new slots within the call, so the checks need no frame in between. The incoming player stays
    // draggable, the outgoing one does not.
    screen->SwapPlayers(in, out);
    EXPECT_EQ(in.CurrentSlot(), field);
    EXPECT_EQ(out.CurrentSlot(), bench);
    EXPECT_EQ(in.Object().Parent(), &field->DraggableRoot()) << "placed at once";
    EXPECT_EQ(out.Object().Parent(), &bench->DraggableRoot());
    EXPECT_FALSE(in.IsMovingToCurrentSlot());
    EXPECT_TRUE(in.IsDraggable);
    EXPECT_FALSE(out.IsDraggable);
    Settle();
    EXPECT_EQ(*swaps.sent, 0) << "the board only";
}

TEST_F(TeamScreenTest, TheBenchButtonSlidesTheBenchOutAndBackIn) {
    Open();
    auto& footer = *screen->benchFooter;
    ASSERT_TRUE(footer.Object().IsActiveSelf());
    test_kit::engine::Pointer pointer(engine);
    // The expected state after each tap. The bench is shown at first, so the first tap has to hide
    // it and the second to bring it back; its object is switched off once the slide has ended.
    for (const bool shown : {false, true}) {
        pointer.Tap(*screen->benchButton.Get());
        ASSERT_TRUE(engine.RunUntil([&] { return !footer.IsAnimating(); }));
        EXPECT_EQ(footer.Object().IsActiveSelf(), shown);
    }
}

// ---- while dragging, the formation, the player screen -------------------------

TEST_F(TeamScreenTest, WhileDraggingTheFieldGlowsOtherFieldTokensFadeAndAHoverPreviewsTheSwap) {
    const std::vector<std::string> field = OnTheField();
    ASSERT_GE(field.size(), 2U);
    Open();
    DraggablePlayer& dragged = *Token(field[0]);
    DraggablePlayer& hovered = *Token(field[1]);
    const auto* popup = dynamic_cast<views::team::formation::PlayerSwitchPopup*>(screen->playerSwitchPopup.Get());
    ASSERT_NE(popup, nullptr);
    test_kit::engine::Pointer pointer(engine);
    const engine::Vector2 start = Center(dragged.Object());
    pointer.PressAt(start);
    // A short move is enough to start the drag and keeps the pointer clear of the later target, so
    // the glows are looked at before any swap is previewed.
    pointer.MoveTo(start + engine::Vector2{0.0F, -20.0F});
    ASSERT_TRUE(dragged.IsDragged());
    for (auto* slot : Board().GetAllSlots(false)) {
        auto* playerSlot = dynamic_cast<DraggablePlayerSlot*>(slot);
        // Slots that are switched off are skipped, because the glow is demanded only of places
        // that can be seen.
        if (playerSlot == nullptr || !playerSlot->Object().IsActiveSelf()) continue;
        const bool field = static_cast<int>(playerSlot->TeamFormationSlot()) >= 2;
        EXPECT_EQ(playerSlot->PriorityColors().Contains(DraggablePlayerSlot::HIGHLIGHT_COLOR_ID), field)
            << static_cast<int>(playerSlot->TeamFormationSlot());
    }
    EXPECT_TRUE(hovered.IsDragTransparent());
    EXPECT_FALSE(dragged.IsDragTransparent());
    EXPECT_FALSE(Token(WithSlot(FormationSlot::BENCH).front())->IsDragTransparent()) << "the bench stays";

    pointer.MoveTo(Center(hovered.Object()));
    Settle();
    EXPECT_TRUE(popup->Object().IsActiveSelf()) << "the strength before and after the swap";
    // Two ways to the same handler: a direct call with the line-up's own index, which must keep
    // the preview, and the page set below, which must hide it when another page is shown.
    screen->OnPageSwitch(TeamDataController::FORMATION_PAGE_INDEX);
    EXPECT_TRUE(popup->Object().IsActiveSelf());
    // Through the screen's page set: the dragged token is under the drag root meanwhile.
    screen->teamContentPageRoot->SetPage(1);
    EXPECT_FALSE(popup->Object().IsActiveSelf()) << "another page hides it";
    // Returns to the line-up while the token is still held, so the drag can be ended where it
    // began.
    screen->teamContentPageRoot->SetPage(TeamDataController::FORMATION_PAGE_INDEX);
    ASSERT_TRUE(dragged.IsDragged());

    // Back home and let go: the glows and the fading end.
    pointer.MoveTo(start);
    pointer.Release();
    // Let go over his own place, the player changes nothing. The glows are checked after the token
    // has landed.
    ASSERT_TRUE(engine.RunUntil([&] { return !dragged.IsMovingToCurrentSlot(); }));
    for (auto* slot : Board().GetAllSlots(false)) {
        if (auto* playerSlot = dynamic_cast<DraggablePlayerSlot*>(slot)) {
            EXPECT_FALSE(playerSlot->PriorityColors().Contains(DraggablePlayerSlot::HIGHLIGHT_COLOR_ID));
        }
    }
    EXPECT_FALSE(hovered.IsDragTransparent());
    EXPECT_FALSE(popup->Object().IsActiveSelf());
}

TEST_F(TeamScreenTest, AHeldTokenShowsTheGlowsUntilItIsLetGo) {
    const std::string guid = OnTheField().front();
    Open();
    DraggablePlayer& held = *Token(guid);
    const auto glowing = [this] { return GlowingSlots(); };
    test_kit::engine::Pointer pointer(engine);
    pointer.PressAt(Center(held.Object()));
    // The pointer is pressed and not moved, so frames alone have to bring the glow. The limit ends
    // the wait if it does not come.
    EXPECT_TRUE(engine.RunUntil([&] { return glowing() > 0; }, 200)) << "a hold counts as the start of a drag";
    pointer.Release();
    EXPECT_EQ(glowing(), 0);
    EXPECT_FALSE(held.IsDragged());
}

TEST_F(TeamScreenTest, OnlyAnotherFormationIsSentAndLogged) {
    Open();
    services::analytics::AnalyticsRecorder analytics;
    auto& dropdown = *screen->playerFormationDropdown;
    const TeamFormation shown = Board().GetTeamFormation();
    const std::size_t calls = policy.Calls().size();
    // Choosing the formation already shown must neither send nor log anything. Without this check
    // every touch of the dropdown could cause a change and a reload.
    dropdown.OnOptionSelected.Raise(shown);
    Settle();
    EXPECT_EQ(policy.Calls().size(), calls) << "nothing sent";
    EXPECT_TRUE(analytics.Events().empty());

    const auto other = std::find_if(dropdown.Options().begin(), dropdown.Options().end(),
                                    [shown](TeamFormation formation) { return formation != shown; });
    ASSERT_NE(other, dropdown.Options().end());
    // Copied out of the dropdown's list before the choice is raised, since the reload that follows
    // may fill that list again and the iterator points into it.
    const TeamFormation chosen = *other;
    dropdown.OnOptionSelected.Raise(chosen);
    Settle();
    EXPECT_EQ(Board().GetTeamFormation(), chosen) << "the line-up is loaded again";
    // Walks over all the tokens: a formation has its own set of slots, and one left in a slot that
    // has been switched off would not be seen on the board.
    for (const auto& handle : screen->draggablePlayers) {
        ASSERT_NE(handle->CurrentSlot(), nullptr);
        EXPECT_TRUE(handle->CurrentSlot()->Object().IsActiveSelf()) << "no token in a slot of the old formation";
    }
    ASSERT_EQ(analytics.Events().size(), 1U);
    EXPECT_EQ(analytics.Events().front().name, "team_changeFormation");
    EXPECT_EQ(analytics.Events().front().parameters,
              (std::vector<std::pair<std::string, std::string>>{
                  {"formation", ::network::core::enums::EnumExtensions::MemberName(chosen)}}));
    EXPECT_FALSE(Refused());
}

TEST_F(TeamScreenTest, ATappedTokenOpensThePlayerScreenOverTheWholeList) {
    using framework::core::scene_type::SceneType;
    shell::popups::PopupScreens screens(engine, managers, {SceneType::PLAYER});
    Open();
    const std::string guid = OnTheField().front();
    test_kit::engine::Pointer pointer(engine);
    pointer.Tap(Token(guid)->Object());
    screens.Settle();
    ASSERT_FALSE(screens.transitions.Stack().empty());
    const auto& top = screens.transitions.Stack().back();
    EXPECT_EQ(top.sceneType, SceneType::PLAYER);
    ASSERT_TRUE(top.dataContext);
    EXPECT_EQ(top.dataContext->ID(), guid);
    // The list is reached through a pointer type, hence the dereference in the comparison.
    framework::core::identifiers::DataContextIdentifiers::Player::PlayerGUIDList list;
    ASSERT_TRUE(top.dataContext->TryGet(framework::core::identifiers::DataContextIdentifiers::Player::PLAYER_GUID_LIST(), list));
    std::vector<std::string> expected;
    // The tapped player is the context's own ID, and the list holds the whole squad in the order
    // of the answer, so he is in the list as well.
    for (const auto& player : squad) expected.push_back(player.GUID());
    EXPECT_EQ(*list, expected);
}

// ---- line-up building ---------------------------------------------------------

TEST_F(TeamScreenTest, EachKindOfPlayerGetsHisPlaceMarkAndShirt) {
    const std::vector<std::string> field = OnTheField();
    const std::vector<std::string> bench = WithSlot(FormationSlot::BENCH);
    ASSERT_GE(field.size(), 3U);
    ASSERT_GE(bench.size(), 2U);
    std::string keeper;
    std::vector<std::string> outfield;
    // The condition chooses which string the guid is assigned to: the keeper's, or a new last
    // element of `outfield`. emplace_back runs only when its branch is taken, so the keeper adds
    // no empty entry.
    for (const std::string& guid : field) {
        (Stored(guid)->FormationSlot == FormationSlot::GOALKEEPER ? keeper : outfield.emplace_back()) = guid;
    }
    ASSERT_FALSE(keeper.empty());
    ASSERT_GE(outfield.size(), 2U);
    // A contract that names an auction makes the player a listed one, whose token must carry the
    // LOCKED mark on the field and on the bench.
    const auto list = [](Players::PlayerResponse& player) {
        ASSERT_TRUE(player.Contract);
        player.Contract->TransferAuction = "auction-1";
    };
    // Takes the picture's path, which may be empty. The two kinds of outside player differ in this
    // alone: with a path he wears the picture, without one the shirt. The pointer is kept, so it
    // has to be a literal or something that lives as long.
    const auto external = [](const char* image) {
        return [image](Players::PlayerResponse& player) {
            player.ExternalId = "outside-1";
            player.ExternalImage = image;
        };
    };
    Shape({outfield[0], bench[0]}, list);
    Shape({outfield[1], keeper}, external("pictures/outside.png"));
    Shape({bench[1]}, external(""));
    Open();

    struct Case {
        const char* name;
        std::string guid;
        SwapType mark;
        const char* picture;
        bool goalkeeperShirt;
    };
    // The keeper is the case to note: his picture takes the place of the goalkeeper's shirt, so
    // InGoalJersey must be false although he stands in goal.
    const Case cases[] = {
        {"a listed field player", outfield[0], SwapType::LOCKED, "", false},
        {"a listed bench player", bench[0], SwapType::LOCKED, "", false},
        {"an outside player with his picture", outfield[1], SwapType::NONE, "pictures/outside.png", false},
        {"an outside keeper wears his picture", keeper, SwapType::NONE, "pictures/outside.png", false},
        {"an outside player without one wears the shirt", bench[1], SwapType::NONE, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DraggablePlayer* token = Token(c.guid);
        ASSERT_NE(token, nullptr);
        EXPECT_EQ(token->GetFormationSlot(), Stored(c.guid)->FormationSlot);
        EXPECT_EQ(token->CurrentSwapType(), c.mark);
        EXPECT_EQ(token->SimplePlayer()->TeamJersey()->ExternalImagePath(), c.picture);
        EXPECT_EQ(InGoalJersey(*token), c.goalkeeperShirt);
    }

    // A sixth bench player and more sit with the reserves, with the squad's decorations.
    Shape(WithSlot(FormationSlot::NONE), [](Players::PlayerResponse& player) { player.FormationSlot = FormationSlot::BENCH; });
    const std::vector<std::string> benched = WithSlot(FormationSlot::BENCH);
    ASSERT_GT(benched.size(), 6U);
    Open();
    // Everybody who was a reserve is stored as a bench player now, yet the board has five bench
    // places. Players 0 to 4 get them and the others are shown as reserves; with 12 on the bench
    // that makes 12 - 5 = 7 reserve places.
    for (std::size_t i = 0; i < benched.size(); ++i) {
        EXPECT_EQ(SlotOf(benched[i]), i < 5 ? FormationSlot::BENCH : FormationSlot::NONE) << i;
    }
    EXPECT_EQ(ShownSlots(FormationSlot::NONE).size(), benched.size() - 5);
    EXPECT_TRUE(Board().squadDecorations.front()->IsActiveSelf());
}

TEST_F(TeamScreenTest, LentPlayersSitWithTheReservesAndLoansOfTheAccountLockTheirPlayers) {
    using LoanState = ::Enum::Services::Club::TransferLoanState;
    const std::vector<std::string> bench = WithSlot(FormationSlot::BENCH);
    std::vector<std::string> outfield;
    for (const std::string& guid : OnTheField()) {
        if (Stored(guid)->FormationSlot != FormationSlot::GOALKEEPER) outfield.push_back(guid);
    }
    ASSERT_GE(bench.size(), 3U);
    ASSERT_GE(outfield.size(), 2U);
    const std::string mine = *Stored(bench[0])->Owner;
    // Read before the loan, because the player's stored slot belongs to the borrower's team
    // afterwards. It serves as the slot given to the borrower and as the place that has to stay
    // empty here.
    const FormationSlot position = Stored(outfield[0])->FormationSlot;

    struct Case {
        const char* name;
        std::string guid;
        LoanState state;
        // The lender: the account, or another club (a player borrowed by the account).
        std::string lender;
        // His slot at the borrower's, for a signed loan of the account's.
        FormationSlot slotThere;
        FormationSlot placed;
        SwapType mark;
    };
    // The lent out player keeps his old position at the borrower's on purpose: the screen must not
    // take that slot for a place in this team. The borrowed player belongs to the account for the
    // time of the loan and is treated like one of its own, without a mark.
    const Case cases[] = {
        {"lent out, in his old position at the borrower's", outfield[0], LoanState::SIGNED, mine, position,
         FormationSlot::NONE, SwapType::LOCKED},
        {"lent out, on the borrower's bench", bench[0], LoanState::SIGNED, mine, FormationSlot::BENCH, FormationSlot::NONE,
         SwapType::LOCKED},
        {"offered for a loan, still in the squad", bench[1], LoanState::OPEN, mine, FormationSlot::NONE, FormationSlot::BENCH,
         SwapType::LOCKED},
        {"borrowed from another club", outfield[1], LoanState::SIGNED, "bot-team-03", FormationSlot::NONE,
         Stored(outfield[1])->FormationSlot, SwapType::NONE},
    };
    for (const Case& c : cases) Lend(c.guid, c.state, c.lender, c.slotThere);
    // Proves that the loan has moved him to another owner, so his token can come only from the
    // account's loans and not from the squad.
    ASSERT_NE(*Stored(outfield[0])->Owner, mine);
    Open();
    EXPECT_FALSE(Refused());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DraggablePlayer* token = Token(c.guid);
        ASSERT_NE(token, nullptr);
        EXPECT_EQ(token->GetFormationSlot(), c.placed);
        EXPECT_EQ(token->CurrentSwapType(), c.mark);
    }
    // Needs a position that the formation has only once, as any other player in a second slot of
    // the same kind would make the next check ambiguous.
    ASSERT_EQ(ShownSlots(position).size(), 1U);
    EXPECT_EQ(ShownSlots(position).front()->CurrentDraggable(), nullptr) << "his old position stays empty";
    EXPECT_TRUE(Board().squadDecorations.front()->IsActiveSelf());
    // The player screen browses the squad, then the lent players.
    std::vector<std::string> expected;
    for (const auto& player : squad) expected.push_back(player.GUID());
    expected.push_back(outfield[0]);
    expected.push_back(bench[0]);
    std::vector<std::string> listed = screen->PlayerList();
    // The squad's part is compared in its order. The order of the two lent players between
    // themselves is left open, so just the last two entries of both lists are sorted.
    std::sort(listed.end() - 2, listed.end());
    std::sort(expected.end() - 2, expected.end());
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(screen->draggablePlayers.size(), expected.size());
}

// ---- tutorial targets ------------------------------------------------------------

class TeamTutorialTest : public TeamScreenTest {
public:
    using TutorialLoopType = guided_content::tutorial::TutorialLoopType;
    // Placed on the managers object before the screen is built, so the screen finds a tutorial
    // manager from its first load on.
    guided_content::tutorial::TutorialManager& tutorials =
        *managers.AddComponent<guided_content::tutorial::TutorialManager>();
    guided_content::tutorial::Highlighter& highlighter =
        *engine.BaseScene().CreateObject("Highlighter").AddComponent<guided_content::tutorial::Highlighter>();

    // Runs before the fixture's own destructor, so the highlight and its callbacks are gone when
    // the last work is settled and the caches are cleared.
    ~TeamTutorialTest() override { highlighter.CloseAndResetCallbacks(); }

    void Activate(TutorialLoopType type, const framework::core::identifiers::UniqueIdentifier<>& step) {
        tutorials.SetupState(type, guided_content::tutorial::TutorialLoopState::FORCED_ACTIVE, false, 0);
        guided_content::tutorial::TutorialState* loop = nullptr;
        ASSERT_TRUE(tutorials.TryGetTutorialState(type, loop));
        loop->Activate();
        // Set after Activate, so the wanted step holds whatever index the activation leaves. The
        // assertion above keeps the pointer from being used when the loop is unknown.
        loop->SubStateIndex = loop->GetIndexOfSubState(step);
    }
    // Only the loop of `step` is active, at that step.
    void ActivateOnly(TutorialLoopType type, const framework::core::identifiers::UniqueIdentifier<>& step) {
        // Switches off the two line-up loops, as they could otherwise answer the refresh with a
        // step of their own. A loop that has not been set up is passed over. The wanted one is
        // activated last, since it may be one of the two.
        for (const TutorialLoopType loopType : {TutorialLoopType::EXPLAIN_TEAM_LINEUP, TutorialLoopType::EXPLAIN_TEAM_LINEUP_CONTINUED}) {
            guided_content::tutorial::TutorialState* loop = nullptr;
            if (tutorials.TryGetTutorialState(loopType, loop)) loop->Deactivate();
        }
        Activate(type, step);
    }
    bool Shown(const char* path) {
        const SceneObject* object = engine.BaseScene().Find(path);
        // False both for an object that does not exist and for one hidden by itself or a parent,
        // which suits the highlighter's parts.
        return object != nullptr && object->IsActiveInHierarchy();
    }
    std::string TextAt(const char* path) {
        const SceneObject* object = engine.BaseScene().Find(path);
        return object != nullptr ? object->GetComponent<engine::TextLabel>()->Text() : std::string("<none>");
    }
    // The highlight's cut-out lies around `target`; without one none shows.
    void ExpectCutOutAround(const SceneObject* target) {
        ASSERT_EQ(Shown("Highlighter/Overlay/Frame"), target != nullptr);
        if (target == nullptr) return;
        const auto edge = [this](const std::string& name) {
            return engine::LayoutRect::On(*engine.BaseScene().Find("Highlighter/Overlay/Frame/" + name)).WorldRect();
        };
        // The frame is made of four edges around the target. Its middle lies halfway between the
        // outer sides of opposite edges: with the left one starting at 100 and the right one
        // ending at 300 it is 200. A difference of up to one unit is accepted for rounding.
        const engine::Vector2 around{(edge("Left").x + edge("Right").XMax()) / 2, (edge("Bottom").y + edge("Top").YMax()) / 2};
        const engine::Vector2 centre = Center(*target);
        EXPECT_NEAR(around.x, centre.x, 1.0F);
        EXPECT_NEAR(around.y, centre.y, 1.0F);
    }
    std::string Tooltip() {
        const SceneObject* text = engine.BaseScene().Find("Highlighter/Overlay/Tooltip/Text");
        // The label may keep its old text after the highlight has closed, so the text counts only
        // while something is highlighted.
        return text != nullptr && highlighter.IsHighlighting() ? text->GetComponent<engine::TextLabel>()->Text()
                                                               : std::string("<none>");
    }
    void Refresh() {
        screen->TriggerTutorialStateRefresh();
        // The highlight does not have to be complete when the trigger returns; a few frames give
        // it time to lay itself out before its place is measured.
        engine.RunFrames(10);
    }
    // The bench player of the highest achieved skill, the first of equals.
    std::string BenchStar() const {
        const PlayerDataContainer* star = nullptr;
        for (const auto& player : squad) {
            if (player.TeamFormationSlot() != FormationSlot::BENCH) continue;
            // The strict comparison keeps the earlier player when two are equal: with 60, 72 and
            // 72 the second one is the star. The screen has to break ties in the same way for the
            // tests to agree with it.
            if (star == nullptr || player.AverageSkill().AchievedSkill() > star->AverageSkill().AchievedSkill()) star = &player;
        }
        return star != nullptr ? star->GUID() : std::string();
    }
};

TEST_F(TeamTutorialTest, TheExplainingStepsPointAtTheBenchButtonTheTeamValuesOrNothing) {
    using Lineup = framework::core::identifiers::TutorialStateIdentifiers::ExplainTeamLineup;
    using Continued = framework::core::identifiers::TutorialStateIdentifiers::ExplainTeamLineupContinued;
    enum class Target { NONE, BENCH_BUTTON, TEAM_VALUES, BENCH_STAR };
    // The step is held by reference, so it has to come from an identifier that lives as long as
    // the table, as the static ones used here do.
    struct Case {
        const char* name;
        TutorialLoopType loop;
        const framework::core::identifiers::UniqueIdentifier<>& step;
        bool benchShown;
        const char* tooltip;
        Target target;
        // The header and skip button of a highlight without a target.
        bool header;
        bool skip;
        // Shown from page 2, the step goes back to the line-up.
        bool toFirstPage;
        // Input blocked while the bench moves, once the highlight shows.
        bool footerBlocked;
    };
    // The optional bench step appears twice. With the bench out of view it points at the button;
    // with the bench in view there is nothing to open, so the tooltip is already that of dragging
    // the star.
    const Case cases[] = {
        {"the team in general", TutorialLoopType::EXPLAIN_TEAM_LINEUP, Lineup::TEAM_GENERIC(), true,
         "tutorial/new/explain_lineup/lineup_generic", Target::NONE, true, true, true, false},
        {"the bench", TutorialLoopType::EXPLAIN_TEAM_LINEUP, Lineup::OPEN_BENCH(), true,
         "tutorial/new/explain_lineup/explain_bench", Target::BENCH_BUTTON, false, false, false, true},
        {"the bench again, while it is out of view", TutorialLoopType::EXPLAIN_TEAM_LINEUP_CONTINUED,
         Continued::Optional::OPEN_BENCH(), false, "tutorial/new/explain_lineup/explain_bench", Target::BENCH_BUTTON, false,
         false, true, true},
        {"the bench in view skips that step for the star", TutorialLoopType::EXPLAIN_TEAM_LINEUP_CONTINUED,
         Continued::Optional::OPEN_BENCH(), true, "tutorial/new/explain_lineup/drag_star_player", Target::BENCH_STAR, false,
         false, false, false},
        {"the attack and defence values", TutorialLoopType::EXPLAIN_TEAM_LINEUP_CONTINUED, Continued::SEE_VALUE_CHANGE(),
         true, "tutorial/new/explain_lineup/attack_defence_values", Target::TEAM_VALUES, false, false, false, false},
        {"the line-up in general", TutorialLoopType::EXPLAIN_TEAM_LINEUP_CONTINUED, Continued::LINEUP_GENERIC(), true,
         "tutorial/new/explain_lineup/formation_autopick_captain_setpiece", Target::NONE, true, false, false, false},
    };
    const std::string star = BenchStar();
    ASSERT_FALSE(star.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActivateOnly(c.loop, c.step);
        Open();
        auto& footer = *screen->benchFooter;
        if (c.benchShown) {
            // Moved without an animation, so the bench is in its final position when the step
            // decides what to show.
            footer.OpenInstant();
        } else {
            footer.CloseInstant();
        }
        // The steps that belong to the line-up are tried from page 2 where the case asks for it.
        // In every case page 0 must be shown afterwards.
        screen->teamContentPageRoot->SetPage(c.toFirstPage ? 2 : 0);
        Refresh();
        ASSERT_TRUE(highlighter.IsHighlighting());
        EXPECT_EQ(Tooltip(), c.tooltip);
        EXPECT_EQ(screen->teamContentPageRoot->CurrentPage(), 0);
        const SceneObject* target = nullptr;
        // The targets are looked up after the refresh, when the page and the tokens are in place.
        // With NONE the pointer stays null and ExpectCutOutAround demands that no frame shows.
        switch (c.target) {
            case Target::NONE: break;
            case Target::BENCH_BUTTON: target = screen->benchButton.Get(); break;
            case Target::TEAM_VALUES: target = screen->TeamValuesRoot.Get(); break;
            case Target::BENCH_STAR: target = &Token(star)->Object(); break;
        }
        ExpectCutOutAround(target);
        EXPECT_EQ(Shown("Highlighter/Overlay/Tooltip/Header"), c.header);
        if (c.header) {
            EXPECT_EQ(TextAt("Highlighter/Overlay/Tooltip/Header/Text"), "team/lineup");
        }
        EXPECT_EQ(Shown("Highlighter/Overlay/Tooltip/Buttons/SkipButton"), c.skip);
        EXPECT_EQ(footer.DisableInputWhileMoving, c.footerBlocked);
        // Ends this case's highlight, so that the assertion in the next round cannot be met by one
        // left over.
        highlighter.CloseAndResetCallbacks();
    }
}

TEST_F(TeamTutorialTest, TheBoostStepSlidesTheBenchOutAndPointsAtTheEnergySlot) {
    using Boost = framework::core::identifiers::TutorialStateIdentifiers::ExplainBoostEnergy;
    Need({0.5, 0.5, 0, {2, 2, 0}});
    ActivateOnly(TutorialLoopType::EXPLAIN_BOOST_ENERGY, Boost::BOOST_ENERGY());
    Open();
    auto& footer = *screen->benchFooter;
    // Opened first on purpose: a bench that was already in would satisfy the last check without
    // the step having moved it.
    footer.OpenInstant();
    Refresh();
    ASSERT_TRUE(highlighter.IsHighlighting());
    EXPECT_EQ(Tooltip(), "tutorial/new/explain_lineup/low_energy");
    ExpectCutOutAround(&screen->energySlot->Object());
    EXPECT_EQ(TextAt("Highlighter/Overlay/Tooltip/Header/Text"), "tutorial/new/explain_lineup/low_energy_header");
    // The highlight shows while the bench is still sliding. Its object is switched off at the end
    // of the movement, so that is awaited.
    ASSERT_TRUE(engine.RunUntil([&] { return !footer.IsAnimating(); }));
    EXPECT_FALSE(footer.Object().IsActiveSelf()) << "the bench slides out";
}

TEST_F(TeamTutorialTest, TheReturnHomeStepPointsAtTheBottomBarsHomeButton) {
    using Boost = framework::core::identifiers::TutorialStateIdentifiers::ExplainBoostEnergy;
    // The bottom bar is a scene of its own, loaded next to the team screen and before it opens,
    // because the step looks for its target there and not under the screen's root.
    engine.Engine().RegisterScene("BOTTOM_BAR", shell::bars::BuildBottomBarScene);
    const auto load = engine.Engine().LoadSceneAdditive("BOTTOM_BAR");
    ASSERT_TRUE(engine.RunUntil([&] { return load->IsDone(); }));
    SceneObject* home = test_kit::engine::Find(engine.Engine(), "BOTTOM_BAR:Root/Bar/HOME");
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->IsActiveInHierarchy());
    ActivateOnly(TutorialLoopType::EXPLAIN_BOOST_ENERGY, Boost::RETURN_TO_HOME());
    Open();
    Refresh();
    ASSERT_TRUE(highlighter.IsHighlighting());
    EXPECT_EQ(Tooltip(), "tutorial/new/explain_lineup/return_to_home");
    ExpectCutOutAround(home);
}

TEST_F(TeamTutorialTest, TheReturnHomeStepWithoutABottomBarHighlightsNothing) {
    using Boost = framework::core::identifiers::TutorialStateIdentifiers::ExplainBoostEnergy;
    // States the condition the test stands on. The bar is reached through a static function, so
    // one still known from elsewhere would give the step a target.
    ASSERT_FALSE(shell::bars::BarManager::BottomBar());
    ActivateOnly(TutorialLoopType::EXPLAIN_BOOST_ENERGY, Boost::RETURN_TO_HOME());
    Open();
    Refresh();
    EXPECT_FALSE(highlighter.IsHighlighting());
    EXPECT_FALSE(Shown("Highlighter/Overlay/Frame"));
}

TEST_F(TeamTutorialTest, TheHighlightedBenchButtonOpensTheBenchAndTheStarStepFollows) {
    using Lineup = framework::core::identifiers::TutorialStateIdentifiers::ExplainTeamLineup;
    const std::string chosen = WithSlot(FormationSlot::BENCH).back();
    // The flag lies two levels down, and both levels are created anew so that it can be set on a
    // player without an analysis. It makes him the target of the step after the bench.
    Shape({chosen}, [](Players::PlayerResponse& player) {
        player.Analysis = std::make_shared<Players::AnalysisData>();
        player.Analysis->Special = std::make_shared<Players::AnalysisSpecialData>();
        player.Analysis->Special->FreeAnalysis = true;
    });
    Activate(TutorialLoopType::EXPLAIN_TEAM_LINEUP, Lineup::OPEN_BENCH());
    Open();
    // Closed before the refresh, so the tap on the button has to open the bench. The next step
    // waits for that before it points at a player on it.
    screen->benchFooter->CloseInstant();
    Refresh();
    ASSERT_EQ(Tooltip(), "tutorial/new/explain_lineup/explain_bench");
    test_kit::engine::Pointer pointer(engine);
    pointer.Tap(*screen->benchButton.Get());
    EXPECT_TRUE(engine.RunUntil([&] { return Tooltip() == "tutorial/new/explain_lineup/look_at_star_player"; }, 200))
        << "the next step points at the player once the bench is out";
    EXPECT_TRUE(screen->benchFooter->Object().IsActiveSelf());
    // The cut-out must lie around the token where it ends up, which also shows that the highlight
    // was placed after the bench had moved out.
    ExpectCutOutAround(&Token(chosen)->Object());
}

TEST_F(TeamTutorialTest, TheBenchStarIsTheSwapStepsTargetAndAnEmptyBenchHasNone) {
    using Continued = framework::core::identifiers::TutorialStateIdentifiers::ExplainTeamLineupContinued;
    const std::string star = BenchStar();
    ASSERT_FALSE(star.empty());
    Activate(TutorialLoopType::EXPLAIN_TEAM_LINEUP_CONTINUED, Continued::SWAP_STAR_PLAYER());
    Open();
    Refresh();
    EXPECT_EQ(Tooltip(), "tutorial/new/explain_lineup/drag_star_player");
    for (const auto& player : squad) {
        // The star alone loses his click, so pressing him starts the drag the step asks for and
        // does not open the player screen. All the others keep theirs.
        EXPECT_EQ(Token(player.GUID())->IsClickable, player.GUID() != star) << "only the star is held for the drag";
    }
    // Dragged out and let go, the star goes home: the step shows again and the glows end.
    DraggablePlayer& starToken = *Token(star);
    test_kit::engine::Pointer pointer(engine);
    const engine::Vector2 home = Center(starToken.Object());
    pointer.PressAt(home);
    // Far enough to count as a drag. The star is let go without a swap, so the token flies home
    // and the step has to be offered again.
    pointer.MoveTo(home + engine::Vector2{0.0F, 60.0F});
    ASSERT_TRUE(starToken.IsDragged());
    EXPECT_GT(GlowingSlots(), 0);
    pointer.Release();
    ASSERT_TRUE(engine.RunUntil([&] { return !starToken.IsMovingToCurrentSlot(); }));
    engine.RunFrames(10);
    EXPECT_EQ(GlowingSlots(), 0);
    EXPECT_EQ(Tooltip(), "tutorial/new/explain_lineup/drag_star_player");
    // The highlight of the first half is closed, or the last check would see it instead of the
    // answer for the empty bench.
    highlighter.CloseAndResetCallbacks();

    Shape(WithSlot(FormationSlot::BENCH), [](Players::PlayerResponse& player) { player.FormationSlot = FormationSlot::NONE; });
    Open();
    Refresh();
    EXPECT_FALSE(highlighter.IsHighlighting()) << "no bench star, no target";
}

TEST_F(TeamTutorialTest, TheFreeAnalysisPlayerIsTheStarStepsTargetOnlyWhenThereIsOne) {
    using Lineup = framework::core::identifiers::TutorialStateIdentifiers::ExplainTeamLineup;
    const auto freeAnalysis = [this]() -> std::optional<std::string> {
        // A team without such a player gives NotFound and not an empty success, so every failing
        // status is turned into "nobody" here. It is the same request the screen's step depends
        // on.
        auto [status, free] = world.Answer<RequestStatus, std::optional<std::string>>(
            [](auto callback) { PlayerRequests::RequestGetPlayerGUIDWithAvailableFreeAnalysis(callback); });
        return status.IsSuccess() ? free : std::nullopt;
    };
    // The precondition for the first half: if the sample squad had such a player, the step would
    // have a target and the test would say nothing about its absence.
    ASSERT_FALSE(freeAnalysis().has_value()) << "the sample squad has none";
    Activate(TutorialLoopType::EXPLAIN_TEAM_LINEUP, Lineup::LOOK_AT_STAR_PLAYER());
    Open();
    Refresh();
    EXPECT_FALSE(highlighter.IsHighlighting()) << "no free analysis (NotFound), no target";
    EXPECT_FALSE(Refused());

    const std::string chosen = WithSlot(FormationSlot::BENCH).back();
    Shape({chosen}, [](Players::PlayerResponse& player) {
        player.Analysis = std::make_shared<Players::AnalysisData>();
        player.Analysis->Special = std::make_shared<Players::AnalysisSpecialData>();
        player.Analysis->Special->FreeAnalysis = true;
    });
    ASSERT_EQ(freeAnalysis(), chosen);
    // Set up again, so that the second half starts at the same step whatever the first one did to
    // the loop.
    Activate(TutorialLoopType::EXPLAIN_TEAM_LINEUP, Lineup::LOOK_AT_STAR_PLAYER());
    Open();
    Refresh();
    EXPECT_EQ(Tooltip(), "tutorial/new/explain_lineup/look_at_star_player");
    EXPECT_FALSE(Token(chosen)->IsDraggable) << "held still while highlighted";
}

}  // namespace
}  // namespace game::screens::squad

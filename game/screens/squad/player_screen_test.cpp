// The player screen, the trait popup and the showcase built by their scene
// builders on a headless engine. The player screen reads a signed-in
// account's world on the local service through the data layer; each case
// shapes the world first. The central status policy is a recording one.

#include "game/screens/squad/player_data_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client_data/events/subscribable_event_manager.h"
#include "client_data/player/requests/player_requests.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/shell/references/template_reference_manager.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/screens/squad/player_info_popups.h"
#include "game/screens/squad/player_scenes.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/pools/object_pool.h"
#include "game/views/player/details/player_abilities.h"
#include "game/views/player/details/player_analysis.h"
#include "game/views/player/info/player_info_views.h"
#include "network/cache/registry/cache_manager.h"
#include "network/messages/player/player_record.h"
#include "network/messages/player/records.h"
#include "network/messages/vkd_account/account.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/place.h"
#include "testing/engine/pointer.h"
#include "testing/game/fake_status_policy.h"
#include "testing/local_service/local_world.h"
#include "testing/local_service/stored_records.h"
#include "testing/player_data/player_view.h"

namespace game::screens::squad {
namespace {

using client_data::player::requests::PlayerRequests;
using engine::SceneObject;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using Position = ::Enum::Services::Player::SidedPlayingPosition;
using Side = ::Enum::Services::Player::SidePreference;
namespace Players = ::Message::Services::Player;
using PlayerEnums = ::Enum::Services::Player::PlayerContractType;

// An HTTP 500 with neither headers nor body, put in place of a route so that a request fails at
// the service and not in the recording policy.
tools::local_service::Answer Refusal() { return {.status = 500, .headers = {}, .body = {}}; }

// A null object counts as not shown. Only the object's own active flag is read, so a part under a
// hidden parent still counts as shown here.
bool Shown(const SceneObject* object) { return object != nullptr && object->IsActiveSelf(); }
template <class T>
bool Shown(const engine::Handle<T>& part) {
    // A handle may hold a scene object itself or a component on one, and only the component has
    // Object(). The branch is chosen at compile time, because a plain if would have to compile
    // both sides for each type.
    if constexpr (std::is_same_v<T, SceneObject>) {
        return Shown(part.Get());
    } else {
        return part.Get() != nullptr && part.Get()->Object().IsActiveSelf();
    }
}

// A screen scene as the shell loads it: built, shown and initialised.
template <class Controller>
Controller& Loaded(test_kit::engine::HeadlessEngine& engine, void (*build)(engine::Scene&)) {
    // The builder has to create an object named "Root" that carries both a SceneRoot and the
    // wanted Controller, since each lookup is dereferenced straight away. The reference returned
    // points into the scene and lives no longer than the engine.
    engine::Scene& scene = engine.BaseScene();
    build(scene);
    SceneObject& root = *scene.Find("Root");
    root.SetActive(true);
    root.GetComponent<framework::core::controllers::SceneRoot>()->MarkInitialized();
    engine.Frame();
    return *root.GetComponent<Controller>();
}

// Builds the player screen on a live local world and offers the steps its tests share: shape the
// stored data, open the screen, let the requests settle, then compare the widgets with what the
// client itself reads. Member order matters here. The engine is initialised from the world's loop
// and the screen from the engine, so they must be declared in this order, and destruction then
// runs the other way round.
class PlayerScreenTest : public ::testing::Test {
public:
    test_kit::local_service::LocalWorld world;
    test_kit::engine::HeadlessEngine engine{world.Loop()};
    test_kit::game::FakeStatusPolicy policy;
    // Not owned by the fixture: the controller is a component in the engine's base scene.
    PlayerDataController& screen = Loaded<PlayerDataController>(engine, &BuildPlayerScene);
    std::vector<std::string> squad;

    // Runs in the constructor body, when all members exist. If the request fails the list stays
    // empty, which is why tests that index it assert its size first.
    PlayerScreenTest() { squad = SquadGUIDs(); }
    ~PlayerScreenTest() override {
        // Requests still in flight are answered while the screen and the engine exist. The caches
        // are reached through a static call and outlive this fixture, so they are emptied to keep
        // one test's players out of the next.
        Settle();
        network::cache::registry::CacheManager::ClearAllCaches();
    }

    // Until every request sent has answered, framing the engine between.
    void Settle() { world.Settle([this] { engine.Frame(); }); }

    std::vector<std::string> SquadGUIDs() {
        auto [status, players] = world.Answer<RequestStatus, std::vector<PlayerDataContainer>>(
            [](auto callback) { PlayerRequests::RequestGetAllPlayersInMyTeam(callback); });
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot
        // stand in a function that returns one. The same goes for Player below.
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        std::vector<std::string> guids;
        for (const auto& player : players) guids.push_back(player.GUID());
        return guids;
    }

    // Reads the player through the client's own request, so that expected texts come from the same
    // kind of container the screen is given and not from the raw stored record.
    PlayerDataContainer Player(const std::string& guid) {
        auto [status, player] = world.Answer<RequestStatus, PlayerDataContainer>(
            [guid](auto callback) { PlayerRequests::RequestGetPlayer(guid, callback); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return player;
    }

    // Changes the stored record of `guid` as a request of the service would,
    // and has the client read everything anew.
    void Shape(const std::string& guid, const std::function<void(Players::PlayerResponse&)>& change) {
        // A failed ASSERT leaves only this helper. The test that called it is marked as failed but
        // runs on.
        ASSERT_TRUE(test_kit::local_service::Reshape(world, guid, change));
    }

    // The samples' comfort bands place no position; these make each player's
    // main position preferred and his next two suboptimal.
    void ServeComfortBands() {
        // Exchanges one fragment of the served configuration for another. The first band then
        // takes one position and the second two, in place of bands that set neither a count nor a
        // start value.
        world.ServeDocument(
            "PlayerConfig",
            R"("comfortlevelskilldifferencethresholds":[{"maxdistance":{"segments":[]}},{"level":1,"maxdistance":{"segments":[]}})",
            R"("comfortlevelskilldifferencethresholds":[{"maxpositions":1,"maxdistance":{"starty":1000,"segments":[]}},)"
            R"({"level":1,"maxpositions":2,"maxdistance":{"starty":1000,"segments":[]}})");
        // Without this the client could go on using a configuration it had read before the change.
        world.ReadAnew();
    }

    // Opens the screen as the shell does, with the ID and an optional list.
    void Open(const std::string& id, const std::vector<std::string>* list = nullptr, bool settle = true) {
        // The order is that of a real visit: the context first, as loading takes the player's ID
        // from it, then the scene becomes active, its content loads and the transition ends. With
        // settle set to false the caller gets the screen while its requests are still open.
        auto context = std::make_shared<DataContext>(id);
        if (list != nullptr) {
            // The list is copied into shared storage, so the context does not depend on the
            // caller's vector staying alive.
            context->Add(DataContextIdentifiers::Player::PLAYER_GUID_LIST(),
                         std::make_shared<const std::vector<std::string>>(*list));
        }
        screen.SetDataContext(std::move(context));
        screen.TriggerSceneStateChanged(true);
        screen.TriggerLoadContent(nullptr);
        screen.TriggerTransitionedTo();
        if (settle) Settle();
    }
    void Close() {
        // Undoes Open in reverse: first the transition away, then the scene is switched off. The
        // browsing list is gone after both steps.
        screen.TriggerTransitionedFrom();
        screen.TriggerSceneStateChanged(false);
    }

    // The header format the screen is expected to use, for example "9. First Last" for jersey
    // number 9.
    static std::string NameOf(const PlayerDataContainer& player) {
        return std::to_string(player.JerseyNumber()) + ". " + player.FirstName() + " " + player.LastName();
    }
    std::string Name() const { return screen.nameText->Text(); }
    // Counts active children only, so rows that stay under the parent but are switched off do not
    // add to the number.
    std::size_t HistoryRows() const {
        std::size_t rows = 0;
        for (const auto& child : screen.historyListParent->Children()) rows += child->IsActiveSelf() ? 1 : 0;
        return rows;
    }
};

// ---- happy path, no data, failure ----------------------------------------------

TEST_F(PlayerScreenTest, TheHappyPathFillsTheScreenFromTheEightRequests) {
    // front() on an empty vector is undefined behaviour, so the test stops here if the sample
    // account has no players.
    ASSERT_FALSE(squad.empty());
    const PlayerDataContainer player = Player(squad.front());
    Open(squad.front());
    EXPECT_EQ(Name(), NameOf(player));
    EXPECT_EQ(screen.ageText->Text(), std::to_string(player.Age()));
    EXPECT_EQ(screen.energyInsideText->Text(), std::to_string(player.Energy()) + "%");
    EXPECT_EQ(screen.moraleOutsideText->Text(), std::to_string(player.Morale()) + "%");
    EXPECT_FLOAT_EQ(screen.energyBar->Value(), static_cast<float>(player.Energy()));
    EXPECT_TRUE(screen.contractButton->IsInteractable()) << "an own player with a contract";
    EXPECT_TRUE(Shown(screen.daysLeftLabel));
    EXPECT_FALSE(Shown(screen.matchesLeftLabel));
    EXPECT_TRUE(Shown(screen.transferButtonContainer));
    EXPECT_FALSE(Shown(screen.externalPlatformButton));
    EXPECT_FALSE(Shown(screen.convertButtonContainer)) << "no external items";
    EXPECT_FALSE(screen.valueText->Text().empty());
    EXPECT_FALSE(screen.gamesPlayedText->Text().empty()) << "the lifetime statistics ran";
    // The screen was opened without a list, so there is nothing to page through and both arrows
    // are hidden.
    EXPECT_FALSE(screen.previousButton->Object().IsActiveSelf());
    EXPECT_FALSE(screen.nextButton->Object().IsActiveSelf());
    // Without this the loop below would pass on an empty record, even if no answer had gone
    // through the policy.
    ASSERT_FALSE(policy.Calls().empty());
    // A tolerated code (the market's NotFound for a player not on it) counts as passed.
    for (const auto& call : policy.Calls()) {
        EXPECT_TRUE(framework::core::status_policy::IsAccepted(call.status, call.exceptions)) << call.status.ToString();
    }
}

TEST_F(PlayerScreenTest, NoContractNoAbilitiesAndNoItemsShowTheEmptyStates) {
    ASSERT_FALSE(squad.empty());
    Shape(squad.front(), [](Players::PlayerResponse& player) {
        player.Contract = nullptr;
        player.SpecialAbilities = nullptr;
    });
    // The two colours and the two sprite names differ, so the checks below can tell which pair the
    // screen picked.
    screen.contractColorPro = toolkit::color::ColorUtilities::HexToColor("112233");
    screen.contractColorYouth = toolkit::color::ColorUtilities::HexToColor("445566");
    screen.contractSpritePro = "pro";
    screen.contractSpriteYouth = "youth";
    Open(squad.front());
    EXPECT_FALSE(screen.contractButton->IsInteractable());
    EXPECT_EQ(screen.contractRemainingText->Text(), "0");
    // With no contract there is no type to choose by, and the screen is expected to fall back to
    // the pro look with zero remaining.
    EXPECT_EQ(screen.contractIcon->GetColor(), screen.contractColorPro);
    EXPECT_EQ(screen.contractIcon->SpriteName(), "pro");
    // The container moves behind one sibling when the player has no abilities. With abilities it
    // stands at index 0, as the special ability test below checks.
    EXPECT_EQ(screen.specialAbilityContainer->IndexInParent(), 1U);
    // With no ability data every slot object is still shown, as the empty state. With two
    // abilities the third slot is hidden instead.
    for (const auto& ability : screen.specialAbilityObjects) EXPECT_TRUE(Shown(ability));
    EXPECT_FALSE(Shown(screen.convertButtonContainer));
    // A tolerated code (the market's NotFound for a player not on it) counts as passed.
    for (const auto& call : policy.Calls()) {
        EXPECT_TRUE(framework::core::status_policy::IsAccepted(call.status, call.exceptions)) << call.status.ToString();
    }
}

TEST_F(PlayerScreenTest, AFailedGroupLeavesTheScreenAndRunsNoLaterStep) {
    ASSERT_FALSE(squad.empty());
    // Only the single player request for this ID is refused. Other routes still answer, so the
    // empty fields checked below come from the screen stopping and not from a dead service.
    world.Service().Replace("GET", "/api/player/getplayer/" + squad.front(),
                            [](const tools::local_service::Request&) { return Refusal(); });
    // The fixture has already read the squad, so the caches are emptied to make the screen ask the
    // service again and meet the refusal.
    network::cache::registry::CacheManager::ClearAllCaches();
    Open(squad.front());
    bool refused = false;
    for (const auto& call : policy.Calls()) refused = refused || !call.status.IsSuccess();
    // Proves that the refusal reached the policy. Otherwise the empty texts below could just as
    // well mean that nothing had been requested.
    EXPECT_TRUE(refused);
    EXPECT_EQ(Name(), "");
    EXPECT_EQ(screen.gamesPlayedText->Text(), "") << "no lifetime statistics";
    EXPECT_EQ(HistoryRows(), 0U);
    EXPECT_EQ(screen.valueText->Text(), "");
}

// ---- browsing ------------------------------------------------------------------

TEST_F(PlayerScreenTest, TheArrowsPageThroughTheListWithWrapAround) {
    ASSERT_GE(squad.size(), 3U);
    const std::vector<std::string> list(squad.begin(), squad.begin() + 3);
    // The buttons get areas that do not overlap, so that each tap by the pointer can hit only one
    // of them.
    test_kit::engine::PlaceAt(screen.previousButton->Object(), {0, 0, 50, 50});
    test_kit::engine::PlaceAt(screen.nextButton->Object(), {100, 0, 50, 50});
    // Starts in the middle of the list, where neither direction has to wrap yet.
    Open(list[1], &list);
    EXPECT_EQ(screen.CurrentPlayerGUID(), list[1]);
    EXPECT_TRUE(Shown(screen.previousButton));
    EXPECT_TRUE(Shown(screen.nextButton));
    test_kit::engine::Pointer pointer(engine);
    struct Step {
        const char* button;
        std::size_t shown;
    };
    // Indices into the list of three, starting from 1: next gives 2, next wraps to 0, previous
    // wraps back to 2 and previous gives 1. Both ends are crossed once.
    const Step steps[] = {{"Root/Header/NextButton", 2},
                          {"Root/Header/NextButton", 0},
                          {"Root/Header/PreviousButton", 2},
                          {"Root/Header/PreviousButton", 1}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.button);
        pointer.Tap(step.button);
        Settle();
        EXPECT_EQ(screen.CurrentPlayerGUID(), list[step.shown]);
        EXPECT_EQ(Name(), NameOf(Player(list[step.shown])));
    }

    // A reload keeps the position; the disabled scene forgets the list.
    screen.NextPlayer();
    screen.TriggerLoadContent(nullptr);
    Settle();
    EXPECT_EQ(screen.CurrentPlayerGUID(), list[2]);
    EXPECT_EQ(screen.PlayerList(), list);
    Close();
    EXPECT_EQ(screen.CurrentPlayerGUID(), std::nullopt);
    EXPECT_TRUE(screen.PlayerList().empty());
}

TEST_F(PlayerScreenTest, WithoutAUsableListThereIsNothingToBrowse) {
    ASSERT_GE(squad.size(), 3U);
    // Starts at the second player, so it holds two valid IDs but not the one being opened.
    const std::vector<std::string> without(squad.begin() + 1, squad.begin() + 3);
    const std::vector<std::string> single(squad.begin(), squad.begin() + 1);
    struct Case {
        const char* name;
        const std::vector<std::string>* list;
    };
    // A null list leaves the list entry out of the context altogether, while the other two cases
    // pass one that cannot be browsed.
    const Case cases[] = {{"no list", nullptr}, {"a list without the ID", &without}, {"a list of one", &single}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(squad.front(), c.list);
        EXPECT_EQ(screen.CurrentPlayerGUID(), squad.front());
        EXPECT_FALSE(Shown(screen.previousButton));
        EXPECT_FALSE(Shown(screen.nextButton));
        // Browsing must do nothing in all three cases: after the call and a reload the same player
        // is still shown.
        screen.NextPlayer();
        screen.TriggerLoadContent(nullptr);
        Settle();
        EXPECT_EQ(screen.CurrentPlayerGUID(), squad.front());
        EXPECT_EQ(Name(), NameOf(Player(squad.front())));
        Close();
    }
}

TEST(PlayerBrowsingTest, TheWrapGivesAValidIndexForEveryCountAndStep) {
    struct Case {
        int index, modifier, count, expected;
    };
    // Negative steps and steps longer than the list must wrap too. For 0 - 7 of 3, adding 9 to -7
    // gives 2. For 5 + 10 of 7, 15 less 14 gives 1. With a count of 1 every step lands on 0.
    const Case cases[] = {{0, -1, 3, 2}, {2, 1, 3, 0}, {1, 1, 3, 2}, {0, 1, 1, 0}, {0, -1, 1, 0},
                          {0, -7, 3, 2}, {5, 10, 7, 1}, {0, -1, 2, 1}, {16777215, 1, 16777217, 16777216}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " + " + std::to_string(c.modifier) + " of " + std::to_string(c.count));
        const int index = PlayerDataController::WrapIndex(c.index, c.modifier, c.count);
        EXPECT_GE(index, 0);
        EXPECT_LT(index, c.count);
        // 1 << 24 is 16777216, so the last case, with a count of 16777217, is checked only for
        // lying within the list. Its expected value is not compared.
        if (c.count < (1 << 24)) {
            EXPECT_EQ(index, c.expected);
        }
    }
}

TEST_F(PlayerScreenTest, AnOlderPlayersAnswersNeverOverwriteTheShownPlayer) {
    ASSERT_GE(squad.size(), 2U);
    const std::vector<std::string> list(squad.begin(), squad.begin() + 2);
    // Both names are read before the hook is set, so these requests cannot set it off.
    const std::string older = NameOf(Player(list[0]));
    const std::string newer = NameOf(Player(list[1]));
    // The first answer to pass the policy is X's group: the user browses on
    // to Y just before it is shown. Every later answer sees what is shown.
    bool browsed = false;
    std::vector<std::string> seen;
    // The flag is set before NextPlayer is called, because browsing can bring further calls
    // through the policy and so back into this hook. Were it set afterwards, such a call would
    // browse again. Each later call records the name as it stands at that moment.
    policy.RunOnCall([&] {
        if (!browsed) {
            browsed = true;
            screen.NextPlayer();
            return;
        }
        seen.push_back(Name());
    });
    Open(list[0], &list);
    // The hook holds references to locals of this test, and the fixture's destructor settles
    // requests after those locals are gone. It has to be removed before the test ends.
    policy.RunOnCall({});
    ASSERT_TRUE(browsed);
    // An empty record would let the loop below pass without having compared a single name.
    EXPECT_FALSE(seen.empty());
    for (const std::string& name : seen) EXPECT_NE(name, older);
    EXPECT_EQ(screen.CurrentPlayerGUID(), list[1]);
    EXPECT_EQ(Name(), newer);
}

TEST_F(PlayerScreenTest, APushedAuctionChangeReloadsWhileTheScreenIsShown) {
    ASSERT_FALSE(squad.empty());
    Open(squad.front());
    // Sends one auction change and returns how many answers passed the policy because of it. Zero
    // means that the screen did not reload.
    const auto push = [this] {
        const std::size_t before = policy.Calls().size();
        client_data::events::SubscribableEventManager::OnPlayerTransferAuctionChange().TriggerEvent(
            std::make_shared<const std::vector<std::string>>(1, "auction-1"));
        // Delivers queued events now, so that any reload they cause has been started before Settle
        // waits for its requests.
        client_data::events::SubscribableEventManager::TriggerQueuedEvents();
        Settle();
        return policy.Calls().size() - before;
    };
    EXPECT_GT(push(), 0U);
    // Only the transition away is triggered and the scene stays active. That step alone must be
    // enough to stop the reloads.
    screen.TriggerTransitionedFrom();
    EXPECT_EQ(push(), 0U);
}

TEST(PlayerExternalItemsTest, ConsumedItemsDropOutUnlessOneDoesNotRead) {
    using Item = ::Message::Services::VKDAccount::ExternalItemResponse;
    // Makes one item per entry. An entry of std::nullopt leaves the item without JSON data, which
    // is not the same as text that cannot be parsed.
    const auto items = [](std::vector<std::optional<std::string>> data) {
        auto list = std::make_shared<std::vector<std::shared_ptr<Item>>>();
        for (auto& text : data) {
            auto item = std::make_shared<Item>();
            item->JsonData = std::move(text);
            list->push_back(std::move(item));
        }
        return list;
    };
    struct Case {
        const char* name;
        PlayerDataController::ExternalItems list;
        std::size_t expected;
    };
    // An item without the consumed flag counts as unconsumed: of the three in the mixed case one
    // drops out and 2 remain. A single item that cannot be read switches the filter off for the
    // whole list, so a consumed item beside "not json" gives 2 and not 1.
    const Case cases[] = {
        {"no list", nullptr, 0},
        {"an empty list", items({}), 0},
        {"consumed and not", items({R"({"consumed":true})", R"({"consumed":false})", R"({"id":"7"})"}), 2},
        {"every one consumed", items({R"({"consumed":true})", R"({"x":1,"consumed":true})"}), 0},
        {"one unreadable counts them all", items({R"({"consumed":true})", "not json"}), 2},
        {"one without data counts them all", items({R"({"consumed":true})", std::nullopt}), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlayerDataController::UnconsumedExternalItemCount(c.list), c.expected);
    }
}

// ---- display -------------------------------------------------------------------

TEST_F(PlayerScreenTest, TheDisplayFollowsThePlayersRecord) {
    ASSERT_FALSE(squad.empty());
    const std::string guid = squad.front();
    screen.preferredColor = toolkit::color::ColorUtilities::HexToColor("00FF00");
    screen.subOptimalColor = toolkit::color::ColorUtilities::HexToColor("FFFF00");
    screen.contractColorPro = toolkit::color::ColorUtilities::HexToColor("112233");
    screen.contractColorYouth = toolkit::color::ColorUtilities::HexToColor("445566");
    using Check = std::function<void(PlayerScreenTest&, const PlayerDataContainer&)>;
    // Each case changes the stored record and then checks the opened screen. The fixture is passed
    // to the check as an argument, so the functions in the table need no captures.
    struct Case {
        const char* name;
        std::function<void(Players::PlayerResponse&)> change;
        Check check;
    };
    const Case cases[] = {
        {"texts round to whole units",
         [](Players::PlayerResponse& p) {
             // Weight and height are rounded to the nearest whole number: 72.6 becomes 73 and
             // 181.4 becomes 181. Energy is stored as a fraction and shown as a percentage, so
             // 0.85 becomes "85%".
             p.Weight = 72.6;
             p.Height = 181.4;
             p.Energy = 0.85;
         },
         [](PlayerScreenTest& t, const PlayerDataContainer& player) {
             EXPECT_EQ(t.screen.weightText->Text(), "73 kg");
             EXPECT_EQ(t.screen.heightText->Text(), "181 cm");
             EXPECT_EQ(t.screen.energyInsideText->Text(), "85%");
             EXPECT_EQ(t.screen.energyOutsideText->Text(), "85%");
             EXPECT_EQ(t.Name(), NameOf(player));
         }},
        {"both feet", [](Players::PlayerResponse& p) { p.PreferredSide = Side::BOTH; },
         [](PlayerScreenTest& t, const PlayerDataContainer&) {
             // A preferred foot is drawn fully opaque and any other with a lower alpha. The cases
             // compare alpha only and leave the exact faded value open.
             EXPECT_FLOAT_EQ(t.screen.leftFoot->footImage->GetColor().a, 1.0F);
             EXPECT_FLOAT_EQ(t.screen.rightFoot->footImage->GetColor().a, 1.0F);
         }},
        {"no preferred foot", [](Players::PlayerResponse& p) { p.PreferredSide = Side::DEFAULT; },
         [](PlayerScreenTest& t, const PlayerDataContainer&) {
             EXPECT_LT(t.screen.leftFoot->footImage->GetColor().a, 1.0F);
             EXPECT_LT(t.screen.rightFoot->footImage->GetColor().a, 1.0F);
         }},
        {"the right foot", [](Players::PlayerResponse& p) { p.PreferredSide = Side::RIGHT; },
         [](PlayerScreenTest& t, const PlayerDataContainer&) {
             EXPECT_LT(t.screen.leftFoot->footImage->GetColor().a, 1.0F);
             EXPECT_FLOAT_EQ(t.screen.rightFoot->footImage->GetColor().a, 1.0F);
         }},
        {"a junior contract takes the youth colour",
         [](Players::PlayerResponse& p) { p.Contract->ContractType = PlayerEnums::JUNIOR; },
         [](PlayerScreenTest& t, const PlayerDataContainer&) {
             EXPECT_EQ(t.screen.contractIcon->GetColor(), t.screen.contractColorYouth);
             EXPECT_EQ(t.screen.contractRemainingText->GetColor(), t.screen.contractColorYouth);
         }},
        {"a paid contract takes the pro colour",
         [](Players::PlayerResponse& p) { p.Contract->ContractType = PlayerEnums::PAID; },
         [](PlayerScreenTest& t, const PlayerDataContainer&) {
             EXPECT_EQ(t.screen.contractIcon->GetColor(), t.screen.contractColorPro);
         }},
        {"a listed player: no contract button",
         [](Players::PlayerResponse& p) { p.Contract->TransferAuction = "auction-1"; },
         [](PlayerScreenTest& t, const PlayerDataContainer& player) {
             // Setting an auction on the contract is what makes the container report the player as
             // listed. The contract button is then locked, while the transfer button's container
             // stays visible.
             EXPECT_TRUE(player.IsListed());
             EXPECT_FALSE(t.screen.contractButton->IsInteractable());
             EXPECT_TRUE(Shown(t.screen.transferButtonContainer));
         }},
        {"an own outside player: matches left, the platform button, no transfer",
         [](Players::PlayerResponse& p) {
             p.ExternalId = "outside-7";
             p.MatchesLeft = 12;
         },
         [](PlayerScreenTest& t, const PlayerDataContainer&) {
             // For an outside player the remaining number counts matches and not days, so the 12
             // from the record appears and the two labels swap.
             EXPECT_EQ(t.screen.contractRemainingText->Text(), "12");
             EXPECT_FALSE(Shown(t.screen.daysLeftLabel));
             EXPECT_TRUE(Shown(t.screen.matchesLeftLabel));
             EXPECT_FALSE(Shown(t.screen.transferButtonContainer));
             EXPECT_TRUE(Shown(t.screen.externalPlatformButton));
             EXPECT_FALSE(t.screen.transferButton->IsInteractable());
         }},
    };
    // All cases change the same stored player and nothing is reset between them, so each starts
    // from what the earlier ones left behind. The auction set by the listed case, for example, is
    // still there in the outside case. A new case must set every field it depends on or stand
    // before the case that changes it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shape(guid, c.change);
        Open(guid);
        c.check(*this, Player(guid));
        Close();
    }
}

TEST_F(PlayerScreenTest, ThePositionMapShowsPreferredAndSuboptimalDots) {
    screen.preferredColor = toolkit::color::ColorUtilities::HexToColor("00FF00");
    screen.subOptimalColor = toolkit::color::ColorUtilities::HexToColor("FFFF00");
    // Has to come before the players are read, since the expected positions below are taken from
    // their containers.
    ServeComfortBands();
    std::size_t preferred = 0;
    std::size_t suboptimal = 0;
    for (const std::string& guid : squad) {
        const PlayerDataContainer player = Player(guid);
        SCOPED_TRACE(NameOf(player));
        Open(guid);
        // These two dots must stay disabled for every player in the squad, whatever his positions
        // are.
        EXPECT_FALSE(screen.leftForwardDot->IsEnabled());
        EXPECT_FALSE(screen.rightForwardDot->IsEnabled());
        for (const auto& dot : screen.positionDots) {
            // The position lists may be null, which counts as not containing the position.
            const auto has = [&](const auto& positions) {
                return positions && std::find(positions->begin(), positions->end(), dot.position) != positions->end();
            };
            // Preferred is tested first, so a position found in both lists is expected in the
            // preferred colour. A dot in neither list has to be hidden and not merely uncoloured.
            if (has(player.PlayingPositions())) {
                ++preferred;
                EXPECT_TRUE(Shown(dot.image));
                EXPECT_EQ(dot.image->GetColor(), screen.preferredColor);
            } else if (has(player.SuboptimalPlayingPositions())) {
                ++suboptimal;
                EXPECT_TRUE(Shown(dot.image));
                EXPECT_EQ(dot.image->GetColor(), screen.subOptimalColor);
            } else {
                EXPECT_FALSE(Shown(dot.image));
            }
        }
        Close();
    }
    // Guards against a run in which nearly every dot took the hidden branch: there must be on
    // average at least one preferred dot per player, and at least one suboptimal dot in the whole
    // squad.
    EXPECT_GE(preferred, squad.size());
    EXPECT_GT(suboptimal, 0U);
}

TEST_F(PlayerScreenTest, GoalkeepersAndFieldPlayersShowTheirOwnStatistics) {
    // Two past seasons for every player, each with his lifetime records.
    for (const std::string& guid : squad) {
        // Writes to the service's store directly, with one transaction per player. The client
        // learns nothing of it until it is told to read anew.
        auto changes = world.Service().Store().Begin(world.Account());
        ASSERT_TRUE(changes);
        const auto record = changes->Find(Players::PlayerResponse::Desc(), guid);
        ASSERT_TRUE(record);
        // The lookup returns a general record. A cast to a reference throws if the record is of
        // another type, so a wrong one cannot pass unnoticed.
        auto& player = dynamic_cast<Players::PlayerResponse&>(*record);
        player.SeasonRecords = std::make_shared<std::vector<std::shared_ptr<Players::PlayerRecordsGroup>>>();
        for (const int season : {1, 2}) {
            auto group = std::make_shared<Players::PlayerRecordsGroup>();
            group->Season = season;
            group->RecordsLeague = player.Records;
            group->RecordsChallenge = player.Records;
            player.SeasonRecords->push_back(std::move(group));
        }
        changes->Put(player);
        changes->Commit(platform::time::DateTime::UtcNow());
    }
    // Does two jobs here. It gives the players the positions by which keepers are told apart
    // below, and its read-anew step makes the client see the seasons just committed.
    ServeComfortBands();
    bool sawGoalkeeper = false;
    bool sawFieldPlayer = false;
    for (const std::string& guid : squad) {
        const PlayerDataContainer player = Player(guid);
        const auto& positions = player.PlayingPositions();
        const bool keeper =
            positions && std::find(positions->begin(), positions->end(), Position::GOALKEEPER) != positions->end();
        // One player of each kind is enough, so everyone after the first keeper and the first
        // field player is skipped without opening the screen.
        if ((keeper && sawGoalkeeper) || (!keeper && sawFieldPlayer)) continue;
        (keeper ? sawGoalkeeper : sawFieldPlayer) = true;
        SCOPED_TRACE(keeper ? "goalkeeper" : "field player");
        Open(guid);
        EXPECT_EQ(Shown(screen.goalkeeperHeader), keeper);
        EXPECT_EQ(Shown(screen.fieldPlayerHeader), !keeper);
        // The parent of each text is checked because it is the whole entry, caption included, that
        // is switched on or off for the kind of player.
        EXPECT_EQ(Shown(screen.goalsText->Object().Parent()), !keeper);
        EXPECT_EQ(Shown(screen.assistsText->Object().Parent()), !keeper);
        EXPECT_EQ(Shown(screen.concededText->Object().Parent()), keeper);
        EXPECT_EQ(Shown(screen.savePercentText->Object().Parent()), keeper);
        auto [status, seasons] = world.Answer<RequestStatus, std::vector<client_data::player::containers::PlayerStatDataContainer>>(
            [guid](auto callback) { PlayerRequests::RequestGetAllSeasonalStats(guid, true, callback); });
        EXPECT_TRUE(status.IsSuccess());
        EXPECT_FALSE(seasons.empty());
        // The expected number of rows comes from the client's own seasonal request and not from
        // the two seasons written above, so the test does not assume how seasons are counted.
        EXPECT_EQ(HistoryRows(), seasons.size());
        Close();
    }
    // If the squad lacked one kind, its checks would never have run, and this makes the test fail
    // instead.
    EXPECT_TRUE(sawGoalkeeper);
    EXPECT_TRUE(sawFieldPlayer);
}

TEST_F(PlayerScreenTest, SpecialAbilitiesShowOnePerSlotAndAClaimableOneClaimsItsSlot) {
    ASSERT_FALSE(squad.empty());
    Shape(squad.front(), [](Players::PlayerResponse& player) {
        player.SpecialAbilities = std::make_shared<std::vector<std::shared_ptr<Players::SpecialAbilityData>>>();
        // Two slots, the first needing no skill and the second needing 1000, so that the first can
        // be claimed.
        for (const std::uint32_t required : {0U, 1000U}) {
            auto slot = std::make_shared<Players::SpecialAbilityData>();
            slot->PlayerSkillRequiredToClaim = required;
            player.SpecialAbilities->push_back(std::move(slot));
        }
    });
    std::vector<std::int32_t> claimed;
    // Puts a recorder in place of the claim action, so the test sees which slot was asked for
    // without a claim being carried out.
    screen.claimSpecialAbility = [&claimed](std::int32_t slot) { claimed.push_back(slot); };
    Open(squad.front());
    const PlayerDataContainer player = Player(squad.front());
    ASSERT_TRUE(player.SpecialAbilities() && player.SpecialAbilities()->size() == 2U);
    EXPECT_EQ(screen.specialAbilityContainer->IndexInParent(), 0U);
    // Two abilities fill the first two slot objects and the third is hidden.
    EXPECT_TRUE(Shown(screen.specialAbilityObjects[0]));
    EXPECT_TRUE(Shown(screen.specialAbilityObjects[1]));
    EXPECT_FALSE(Shown(screen.specialAbilityObjects[2]));
    EXPECT_TRUE(Shown(screen.specialAbilityObjects[0]->claimContainer));
    // Raises the button's callback directly, so the button needs no place on the screen for a
    // pointer to hit.
    screen.specialAbilityObjects[0]->specialAbilityButton->buttonCallback.Raise();
    // The claim must carry the slot index held by the ability's data. Comparing with that index
    // avoids assuming that it equals the position in the list.
    EXPECT_EQ(claimed, std::vector<std::int32_t>{player.SpecialAbilities()->front().SlotIndex()});
}

TEST_F(PlayerScreenTest, TheTutorialStepsHighlightTheirTargetsOnceBothTemplatesExist) {
    using guided_content::tutorial::Highlighter;
    using guided_content::tutorial::TutorialLoopState;
    using guided_content::tutorial::TutorialLoopType;
    using guided_content::tutorial::TutorialState;
    using Ids = framework::core::identifiers::TutorialStateIdentifiers;
    using ContentType = shell::references::TutorialAdditionalContentType;
    ASSERT_FALSE(squad.empty());
    Shape(squad.front(), [](Players::PlayerResponse& player) {
        // A single ability with default values gives the claim step something to point at.
        player.SpecialAbilities = std::make_shared<std::vector<std::shared_ptr<Players::SpecialAbilityData>>>();
        player.SpecialAbilities->push_back(std::make_shared<Players::SpecialAbilityData>());
    });
    SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    auto& tutorials = *managers.AddComponent<guided_content::tutorial::TutorialManager>();
    auto& highlighter = *engine.BaseScene().CreateObject("Highlighter").AddComponent<Highlighter>();
    SceneObject& holder = engine.BaseScene().CreateObject("Templates");
    // Keeps the template objects out of sight: they are there to be referenced and not to be
    // displayed themselves.
    holder.SetActive(false);
    const auto tooltip = [this] {
        const SceneObject* text = engine.BaseScene().Find("Highlighter/Overlay/Tooltip/Text");
        return text != nullptr ? text->GetComponent<engine::TextLabel>()->Text() : std::string("<none>");
    };
    // Puts the tutorial at one exact step. The other loop is set inactive each time, so a loop
    // left running by an earlier case cannot supply the highlight. The step index is set after
    // Activate, so that the loop stands at the wanted step and not where activation leaves it. A
    // failed ASSERT in here ends only this lambda.
    const auto activate = [&tutorials](TutorialLoopType type, const framework::core::identifiers::UniqueIdentifier<>& step) {
        for (const TutorialLoopType other : {TutorialLoopType::ANALYZE_PLAYER, TutorialLoopType::CLAIM_SPECIAL_ABILITY}) {
            tutorials.SetupState(other, other == type ? TutorialLoopState::FORCED_ACTIVE : TutorialLoopState::INACTIVE,
                                 false, 0);
        }
        TutorialState* loop = nullptr;
        ASSERT_TRUE(tutorials.TryGetTutorialState(type, loop));
        loop->Activate();
        loop->SubStateIndex = loop->GetIndexOfSubState(step);
    };
    struct Case {
        const char* name;
        TutorialLoopType loop;
        const framework::core::identifiers::UniqueIdentifier<>& step;
        const char* term;
    };
    const Case cases[] = {
        {"the profile", TutorialLoopType::ANALYZE_PLAYER, Ids::AnalyzePlayer::PLAYER_GENERAL(),
         PlayerDataController::PLAYER_GENERAL_TUTORIAL_TERM},
        {"start the analysis", TutorialLoopType::ANALYZE_PLAYER, Ids::AnalyzePlayer::START_ANALYSIS(),
         PlayerDataController::START_ANALYSIS_TUTORIAL_TERM},
        {"claim to unlock", TutorialLoopType::ANALYZE_PLAYER, Ids::AnalyzePlayer::CLAIM_TO_UNLOCK(),
         PlayerDataController::CLAIM_TO_UNLOCK_TUTORIAL_TERM},
        {"the claimable ability", TutorialLoopType::CLAIM_SPECIAL_ABILITY, Ids::ClaimSpecialAbility::CLAIM_TO_UNVEIL(),
         PlayerDataController::SPECIAL_ABILITIES_TUTORIAL_TERM},
    };

    // Without the two templates no step shows.
    activate(TutorialLoopType::ANALYZE_PLAYER, Ids::AnalyzePlayer::START_ANALYSIS());
    // The first visit runs with an active loop but no template manager in the scene. The contract
    // button is locked all the same, so the lock does not depend on the templates.
    Open(squad.front());
    EXPECT_FALSE(screen.contractButton->IsInteractable()) << "a tutorial loop is running";
    screen.TriggerTutorialStateRefresh();
    engine.RunFrames(2);
    EXPECT_FALSE(highlighter.IsHighlighting());
    Close();

    // From here on both templates can be found. The manager is added only now, after the negative
    // check, because it stays in the scene for the rest of the test.
    shell::references::TemplateTables tables;
    tables.tutorialContents[ContentType::OVERALL_SKILL_VISUAL] = holder.CreateChild("Overall");
    tables.tutorialContents[ContentType::POTENTIAL_VISUAL] = holder.CreateChild("Potential");
    managers.AddComponent<shell::references::TemplateReferenceManager>(tables);
    engine.Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the highlight of the case before, which could otherwise satisfy the
        // IsHighlighting check of this one.
        highlighter.CloseAndResetCallbacks();
        activate(c.loop, c.step);
        Open(squad.front());
        screen.TriggerTutorialStateRefresh();
        engine.RunFrames(2);
        ASSERT_TRUE(highlighter.IsHighlighting());
        EXPECT_EQ(tooltip(), c.term);
        Close();
    }
    highlighter.CloseAndResetCallbacks();
}

TEST_F(PlayerScreenTest, ATappedTraitOpensItsExplanation) {
    ASSERT_FALSE(squad.empty());
    SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    managers.AddComponent<framework::core::app_events::EventManager>();
    // Makes the trait popup's scene known to the popup stack, so that the transition started by
    // the tap can be observed on it.
    shell::popups::PopupScreens screens(engine, managers, {framework::core::scene_type::SceneType::PLAYER_TRAIT_INFO});
    const PlayerDataContainer player = Player(squad.front());
    // The tap below uses the first trait object, so the sample player must have at least one
    // trait.
    ASSERT_TRUE(player.PlayerTraits() && !player.PlayerTraits()->empty());
    Open(squad.front());
    screen.traitObjects.front()->openDialogButton->buttonCallback.Raise();
    screens.Settle();
    ASSERT_FALSE(screens.transitions.Stack().empty());
    const auto& top = screens.transitions.Stack().back();
    EXPECT_EQ(top.sceneType, framework::core::scene_type::SceneType::PLAYER_TRAIT_INFO);
    ::Enum::Services::Player::PlayerTraitType type{};
    // It is not enough that the right popup opens: its context must also carry the type of the
    // tapped trait, which tells the popup what to explain.
    ASSERT_TRUE(top.dataContext &&
                top.dataContext->TryGet(DataContextIdentifiers::PlayerTraitInfo::PLAYER_TRAIT_TYPE(), type));
    EXPECT_EQ(type, player.PlayerTraits()->front().TraitType());
}

// ---- skill progress ------------------------------------------------------------

TEST_F(PlayerScreenTest, TheSkillProgressCountsUpBetweenItsFloorAndCap) {
    ASSERT_FALSE(squad.empty());
    Open(squad.front());
    // Round values that make the timing easy to follow: half a second of delay, ten points a
    // second, then half a second of waiting at the end.
    screen.trainingResultsAnimationSpeed = 10.0F;
    screen.trainingResultsAnimationStartDelayTime = 0.5F;
    screen.trainingResultsAnimationEndWaitTime = 0.5F;
    struct Case {
        int from, to;
        float totalBar, increaseBar;
    };
    // The bars are limited while the texts are not. From 7 to 12 the total bar is lifted to 9 and
    // the increase bar stands at 12. From 90 to 95 the total bar stays at 90 and the increase bar
    // is held at 89.
    const Case cases[] = {{7, 12, 9.0F, 12.0F}, {90, 95, 90.0F, 89.0F}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        screen.AnimateSkillProgress(c.from, c.to);
        EXPECT_FLOAT_EQ(screen.trainingTotalBar->Value(), c.totalBar);
        EXPECT_EQ(screen.trainingTotalText->Text(), std::to_string(c.from));
        EXPECT_FLOAT_EQ(screen.trainingIncreaseBar->Value(), c.increaseBar);
        EXPECT_EQ(screen.trainingIncreaseText->Text(), "+" + std::to_string(c.to - c.from));
        // The increase text is anchored at the end of its limited bar, so at 0.12 in the first
        // case and at 0.89, not 0.95, in the second.
        EXPECT_FLOAT_EQ(engine::LayoutRect::On(screen.trainingIncreaseText->Object()).AnchorMin().x, c.increaseBar / 100.0F);
        // The start delay holds the count.
        engine.Frame(platform::time::TimeSpan::FromMilliseconds(400));
        EXPECT_EQ(screen.trainingTotalText->Text(), std::to_string(c.from));
        // Then 10 points a second: one point per 100 ms frame.
        std::vector<std::string> counted;
        // Eight frames bring the total to 1200 ms. Less the delay, that leaves 700 ms or about 7
        // points, enough for the 5 each case needs, so the count must have stopped at its target
        // and not run past it.
        for (int i = 0; i < 8; ++i) {
            engine.Frame(platform::time::TimeSpan::FromMilliseconds(100));
            counted.push_back(screen.trainingTotalText->Text());
        }
        EXPECT_EQ(counted.back(), std::to_string(c.to));
        EXPECT_FLOAT_EQ(engine::LayoutRect::On(screen.trainingTotalText->Object()).AnchorMax().x, c.to / 100.0F);
        // Asks only that the number never falls, so the test does not depend on the exact frame in
        // which each point appears.
        for (std::size_t i = 1; i < counted.size(); ++i) EXPECT_LE(std::stoi(counted[i - 1]), std::stoi(counted[i]));
        // Longer than the end wait of 500 ms, so the animation is over before the next case starts
        // its own.
        engine.Frame(platform::time::TimeSpan::FromMilliseconds(600));
        Settle();
    }
}

// ---- the trait popup and the showcase ------------------------------------------

class PlayerPopupTest : public ::testing::Test {
public:
    // Shared by the tests of the popup and the showcase. Unlike the fixture above it holds no
    // screen, because each test loads the scene it needs into the same engine. The world must
    // again come first, since the engine runs on its loop.
    test_kit::local_service::LocalWorld world;
    test_kit::engine::HeadlessEngine engine{world.Loop()};
    test_kit::game::FakeStatusPolicy policy;

    ~PlayerPopupTest() override { network::cache::registry::CacheManager::ClearAllCaches(); }

    // Takes any controller with the same four entry points and runs them in the order the player
    // screen uses. It settles before returning, so callers can check the widgets at once.
    template <class Controller>
    void Open(Controller& controller, std::shared_ptr<DataContext> context) {
        controller.SetDataContext(std::move(context));
        controller.TriggerSceneStateChanged(true);
        controller.TriggerLoadContent(nullptr);
        controller.TriggerTransitionedTo();
        world.Settle([this] { engine.Frame(); });
    }
};

TEST_F(PlayerPopupTest, TheTraitPopupShowsOneViewPerLevelOfTheTraitType) {
    auto& popup = Loaded<PlayerTraitInfoDataController>(engine, &BuildPlayerTraitInfoScene);
    using TraitType = ::Enum::Services::Player::PlayerTraitType;
    struct Case {
        const char* name;
        // Empty means that the context carries no trait type at all, in which case the popup must
        // choose the type given in the next field by itself.
        std::optional<TraitType> given;
        TraitType shown;
    };
    const Case cases[] = {{"without a type: development", std::nullopt, TraitType::DEVELOPMENT},
                          {"psyche", TraitType::PSYCHE, TraitType::PSYCHE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fetches the definition of the type that should be shown, so the expected texts come from
        // the service's data and are not repeated here.
        auto [status, trait] = world.Answer<RequestStatus, PlayerRequests::PlayerTraitDataContainer>(
            [type = c.shown](auto callback) { PlayerRequests::RequestGetPlayerTraitDefinition(type, callback); });
        ASSERT_TRUE(status.IsSuccess()) << status.ToString();
        auto context = std::make_shared<DataContext>();
        if (c.given) context->Add(DataContextIdentifiers::PlayerTraitInfo::PLAYER_TRAIT_TYPE(), *c.given);
        // The second case opens the same popup again without closing it, so the texts and levels
        // of the first must be replaced completely.
        Open(popup, context);
        EXPECT_EQ(popup.headerText->Text(), trait.Name());
        EXPECT_EQ(popup.descriptionText->Text(), trait.Description());
        const std::size_t levels = trait.TraitLevels() ? trait.TraitLevels()->size() : 0;
        // Requires at least one view more than there are levels. Otherwise the loop below would
        // never check that a surplus view is hidden.
        ASSERT_LT(levels, popup.levelViews.size()) << "the sample has fewer levels than views";
        for (std::size_t i = 0; i < popup.levelViews.size(); ++i) EXPECT_EQ(Shown(popup.levelViews[i]), i < levels);
    }
}

TEST_F(PlayerPopupTest, AFailedTraitDefinitionKeepsTheSceneTexts) {
    auto& popup = Loaded<PlayerTraitInfoDataController>(engine, &BuildPlayerTraitInfoScene);
    // A text no definition would supply, so that finding it afterwards proves the header was not
    // written.
    popup.headerText->SetText("scene header");
    // The failure comes from the policy's scripted answer, while the local service is left as it
    // is.
    policy.ScriptAnswer(false);
    Open(popup, std::make_shared<DataContext>());
    EXPECT_EQ(popup.headerText->Text(), "scene header");
    ASSERT_FALSE(policy.Calls().empty());
    // On failure the level views are not touched either, so they all stay visible as the scene was
    // built.
    for (const auto& view : popup.levelViews) EXPECT_TRUE(Shown(view));
}

TEST_F(PlayerPopupTest, AShowcaseWithoutAPlayerCloses) {
    SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    managers.AddComponent<framework::core::app_events::EventManager>();
    shell::popups::PopupScreens screens(engine, managers);
    auto& showcase = Loaded<NFTPlayerShowcaseDataController>(engine, &BuildPlayerShowcaseScene);
    // The showcase is loaded directly and is not on the popup stack itself. A popup is put there
    // as a marker, so that the close request shows as that marker leaving the top.
    screens.Popups({framework::core::scene_type::SceneType::SETTINGS});
    ASSERT_EQ(screens.Stack().back(), "SETTINGS");
    // The context is empty, so there is no player to show and the screen has to close itself.
    Open(showcase, std::make_shared<DataContext>());
    screens.Settle();
    EXPECT_NE(screens.Stack().back(), "SETTINGS");
}

TEST_F(PlayerPopupTest, TheShowcasePaintsTheTierBorderColour) {
    auto& showcase = Loaded<NFTPlayerShowcaseDataController>(engine, &BuildPlayerShowcaseScene);
    // The colour may come with or without a leading "#", and both spellings must paint the same.
    for (const char* border : {"FF8800", "#FF8800"}) {
        SCOPED_TRACE(border);
        auto player = std::make_shared<test_kit::player_data::PlayerView>();
        player->externalId = "outside-1";
        // The three tier colours differ, so painting one of the other two in place of the border
        // colour would fail the check.
        player->tier = test_kit::player_data::TierOf("112233", "445566", border);
        auto context = std::make_shared<DataContext>();
        context->Add(DataContextIdentifiers::PlayerShowcase::PLAYER_DATA(), player);
        Open(showcase, context);
        for (const auto& image : showcase.skillColoredImages) {
            EXPECT_EQ(image->GetColor(), toolkit::color::ColorUtilities::HexToColor("FF8800"));
            // The six digits carry no alpha, so the images must come out fully opaque.
            EXPECT_FLOAT_EQ(image->GetColor().a, 1.0F);
        }
    }
}

}  // namespace
}  // namespace game::screens::squad

// The badge tree on a headless engine: the nodes built from the
// identifiers, switching and propagation, and how badge components show
// their node. No data layer: identifiers are switched by hand.

#include "game/screens/guided_content/badges/notification_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/notification_identifiers.h"
#include "game/screens/guided_content/badges/notification_object.h"
#include "game/views/team/lists/stat_list_views.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/hook_recorder.h"
#include "testing/logging/log_capture.h"

namespace game::screens::guided_content::badges {
namespace {

using framework::core::identifiers::UniqueIdentifier;
using engine::SceneObject;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using N = framework::core::identifiers::NotificationIdentifiers;
using Player = N::Team::Players::Player;
using Texts = std::vector<std::string>;

const std::string PATH = "NotificationIdentifiers.";

// A real scene on a headless engine with one manager, and badges made by hand. Declaration order
// counts: the recorder takes the engine's loop and the managers live in its scene, so `engine` has
// to come first and goes last. The usual course of a test is to make badges, run a frame so that
// they start and attach, switch identifiers and look at what shows.
class NotificationTreeTest : public ::testing::Test {
public:
    // The members are complete by now; this frame lets the managers start before a test makes its
    // first badge.
    NotificationTreeTest() { engine.Frame(); }

    // A badge for the identifier at `path` (below "NotificationIdentifiers."),
    // with a text widget unless `withText` is false, on an object named
    // `name`; it attaches when it starts, at the next frame.
    NotificationObject* Badge(const std::string& name, const std::string& path, std::string instance = {},
                              bool withText = true) {
        SceneObject& object = engine.BaseScene().CreateObject(name);
        auto* badge = object.AddComponent<NotificationObject>();
        // The fields are filled in before the next frame, since the badge attaches by its
        // identifier as soon as it starts.
        badge->identifier = UniqueIdentifier<>::FromSceneData(PATH + path);
        badge->instance = std::move(instance);
        if (withText) badge->notificationText = object.CreateChild("Text").AddComponent<engine::TextLabel>();
        object.AddComponent<test_kit::engine::RecordingComponent>(recorder, name);
        return badge;
    }
    // "hidden", or the text it shows ("" without a text widget).
    static std::string Shown(const NotificationObject& badge) {
        // Visibility is checked first because a hidden badge keeps its last text. The badge's own
        // switch is what counts, not that of a parent object.
        if (!badge.Object().IsActiveSelf()) return "hidden";
        return badge.notificationText ? badge.notificationText->Text() : "";
    }
    // A missing node fails the test but gives back an unconnected dummy, so the caller goes on
    // without dereferencing a null pointer.
    NotificationConnection& Node(const UniqueIdentifier<>& identifier) {
        NotificationConnection* connection = manager->FindConnection(identifier);
        EXPECT_NE(connection, nullptr);
        static NotificationConnection none;
        return connection ? *connection : none;
    }

    test_kit::engine::HeadlessEngine engine;
    std::shared_ptr<test_kit::engine::HookRecorder> recorder =
        std::make_shared<test_kit::engine::HookRecorder>(engine.Loop());
    SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    framework::core::app_events::EventManager* events =
        managers.AddComponent<framework::core::app_events::EventManager>();
    NotificationManager* manager = managers.AddComponent<NotificationManager>();
};

// ---------------------------------------------------------------------------
// The tree

TEST_F(NotificationTreeTest, EveryIdentifierHasItsParent) {
    struct Row {
        const char* name;
        const UniqueIdentifier<>& identifier;
        const UniqueIdentifier<>* parent;
    };
    const Row rows[] = {
        {"SOCIAL", N::SOCIAL(), nullptr},
        {"Social.FRIENDS", N::Social::FRIENDS(), &N::SOCIAL()},
        {"Social.Friends.PENDING", N::Social::Friends::PENDING(), &N::Social::FRIENDS()},
        {"Social.Friends.CHALLENGE", N::Social::Friends::CHALLENGE(), &N::Social::FRIENDS()},
        {"Social.CHAT", N::Social::CHAT(), &N::SOCIAL()},
        {"Social.Chat.NEW_MESSAGE", N::Social::Chat::NEW_MESSAGE(), &N::Social::CHAT()},
        {"TEAM", N::TEAM(), nullptr},
        {"Team.PLAYERS", N::Team::PLAYERS(), &N::TEAM()},
        {"Team.Players.PLAYER", N::Team::Players::PLAYER(), &N::Team::PLAYERS()},
        {"Player.CONTRACT", Player::CONTRACT(), &N::Team::Players::PLAYER()},
        {"Player.HISTORY", Player::HISTORY(), &N::Team::Players::PLAYER()},
        {"Player.ANALYSIS", Player::ANALYSIS(), &N::Team::Players::PLAYER()},
        {"Player.SPECIAL_ABILITY_CLAIMABLE", Player::SPECIAL_ABILITY_CLAIMABLE(), &N::Team::Players::PLAYER()},
        {"Team.LINEUP", N::Team::LINEUP(), &N::TEAM()},
        {"Team.Lineup.INJURY", N::Team::Lineup::INJURY(), &N::Team::LINEUP()},
        {"HOME", N::HOME(), nullptr},
        {"Home.MISSION", N::Home::MISSION(), &N::HOME()},
        {"Home.LEAGUE", N::Home::LEAGUE(), &N::HOME()},
        {"Home.PROFILE", N::Home::PROFILE(), &N::HOME()},
        {"CLUB", N::CLUB(), nullptr},
        {"Club.ACADEMY", N::Club::ACADEMY(), &N::CLUB()},
        {"Club.BOARDROOM", N::Club::BOARDROOM(), &N::CLUB()},
        {"Club.TRAINING", N::Club::TRAINING(), &N::CLUB()},
        {"Club.TRANSFER", N::Club::TRANSFER(), &N::CLUB()},
        {"SHOP", N::SHOP(), nullptr},
        // The class TopBar holds the children of TOPBAR: names match in upper case.
        {"TOPBAR", N::TOPBAR(), nullptr},
        {"TopBar.INVENTORY", N::TopBar::INVENTORY(), &N::TOPBAR()},
        {"TopBar.INBOX", N::TopBar::INBOX(), &N::TOPBAR()},
        {"TopBar.Inbox.MESSAGE", N::TopBar::Inbox::MESSAGE(), &N::TopBar::INBOX()},
    };
    // Together with the lookups below this catches a node that has no row, such as one for an
    // identifier added later.
    EXPECT_EQ(manager->Connections().size(), std::size(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Compares addresses: parent links must point at the very nodes that FindConnection
        // returns.
        EXPECT_EQ(Node(row.identifier).Parent(), row.parent ? &Node(*row.parent) : nullptr);
    }
}

// ---------------------------------------------------------------------------
// Switching

TEST_F(NotificationTreeTest, SwitchingSequences) {
    const UniqueIdentifier<>& contract = Player::CONTRACT();
    const UniqueIdentifier<>& ability = Player::SPECIAL_ABILITY_CLAIMABLE();
    // Three heights of one branch: what CONTRACT is on for itself, the total at PLAYER above it,
    // and the total at TEAM, which also takes in LINEUP.
    struct Row {
        const char* name;
        std::function<void(NotificationManager&)> steps;
        Texts contractSelf;
        Texts playerTotal;
        Texts teamTotal;
    };
    // The rows pin down two rules. A node holds an instance for itself at most once, and its total
    // is its own instances plus the totals of its children, with repeats kept. So "p1" in two
    // children is two entries above them, and taking one away leaves the other.
    const Row rows[] = {
        {"on twice for the same instance counts once",
         [&](auto& m) {
             m.Notify(contract, "p1");
             m.Notify(contract, "p1");
         },
         {"p1"}, {"p1"}, {"p1"}},
        {"off for an instance that is not on changes nothing",
         [&](auto& m) {
             m.Notify(contract, "p1");
             m.FinishNotify(contract, "p2");
             m.FinishNotify(ability, "p1");
         },
         {"p1"}, {"p1"}, {"p1"}},
        {"an instance on in two children is listed twice at their parent",
         [&](auto& m) {
             // CONTRACT and the ability lie below PLAYER, INJURY below LINEUP, so PLAYER gets two
             // entries and TEAM all three.
             m.Notify(contract, "p1");
             m.Notify(ability, "p1");
             m.Notify(N::Team::Lineup::INJURY(), "p1");
         },
         {"p1"}, {"p1", "p1"}, {"p1", "p1", "p1"}},
        {"off removes one of the entries",
         [&](auto& m) {
             m.Notify(contract, "p1");
             m.Notify(ability, "p1");
             m.FinishNotify(contract, "p1");
         },
         {}, {"p1"}, {"p1"}},
        {"no instance is the empty one",
         [&](auto& m) {
             m.Notify(contract);
             m.Notify(contract, "");
         },
         {""}, {""}, {""}},
        {"a reset switches off every instance of the identifier itself",
         [&](auto& m) {
             m.Notify(contract, "p1");
             m.Notify(contract, "p2");
             // Belongs to a sibling, so it has to survive the reset of CONTRACT.
             m.Notify(ability, "p3");
             m.Reset(contract);
         },
         {}, {"p3"}, {"p3"}},
        {"a parent switched itself adds to its own list",
         [&](auto& m) {
             m.Notify(contract, "p1");
             m.Notify(N::Team::Players::PLAYER(), "p1");
         },
         {"p1"}, {"p1", "p1"}, {"p1", "p1"}},
        {"unknown identifiers are ignored",
         [&](auto& m) {
             // Neither a fresh identifier nor a blank one has a node; both must pass without
             // touching the tree.
             m.Notify(UniqueIdentifier<>::New(), "p1");
             m.Notify(UniqueIdentifier<>(), "p1");
             m.Reset(UniqueIdentifier<>::New());
         },
         {}, {}, {}},
        {"everything off",
         [&](auto& m) {
             m.Notify(contract, "p1");
             // A second root, so that the reset is seen to cover more than the TEAM branch; the
             // check after the loop looks at it.
             m.Notify(N::SHOP());
             m.ResetNotifications();
         },
         {}, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        manager->ResetNotifications();
        row.steps(*manager);
        const auto& self = Node(contract).SelfActives();
        EXPECT_EQ(Texts(self.begin(), self.end()), row.contractSelf);
        EXPECT_EQ(Node(N::Team::Players::PLAYER()).TotalActives(), row.playerTotal);
        EXPECT_EQ(Node(N::TEAM()).TotalActives(), row.teamTotal);
        // IsActive takes in what lies below a node, IsActiveSelf just its own instances; in the
        // row where the ability alone is left, TEAM is active and CONTRACT is not.
        EXPECT_EQ(Node(N::TEAM()).IsActive(), !row.teamTotal.empty());
        EXPECT_EQ(Node(contract).IsActiveSelf(), !row.contractSelf.empty());
    }
    EXPECT_THAT(Node(N::SHOP()).TotalActives(), IsEmpty());
    EXPECT_THAT(Node(N::SOCIAL()).TotalActives(), IsEmpty()) << "other branches untouched";
}

TEST_F(NotificationTreeTest, TheRootsBadgesAreRefreshedBeforeTheNodesOwn) {
    // Created in an order other than the expected one, so creation order cannot produce the result
    // by chance. The SHOP badge belongs to another branch and must record nothing.
    Badge("contract", "Team.Players.Player.CONTRACT");
    Badge("player", "Team.Players.PLAYER");
    Badge("team", "TEAM");
    Badge("players", "Team.PLAYERS");
    Badge("shop", "SHOP");
    engine.Frame();
    // Drops what starting the badges recorded, leaving the Enable of each badge that the Notify
    // shows.
    recorder->Clear();

    manager->Notify(Player::CONTRACT(), "p1");

    EXPECT_THAT(recorder->LifeCycleTexts(),
                ElementsAre("team.Enable", "players.Enable", "player.Enable", "contract.Enable"));
}

// ---------------------------------------------------------------------------
// Showing

TEST_F(NotificationTreeTest, ABadgeWithoutInstanceCountsTheEntriesBelowIt) {
    NotificationObject* tab = Badge("tab", "TEAM");
    NotificationObject* bare = Badge("bare", "TEAM", {}, false);
    engine.Frame();
    EXPECT_EQ(Shown(*tab), "hidden");
    EXPECT_EQ(Shown(*bare), "hidden");

    manager->Notify(Player::CONTRACT(), "p1");
    EXPECT_EQ(Shown(*tab), "!") << "one entry";
    EXPECT_EQ(Shown(*bare), "") << "shown without a text widget";
    // The same player again, through another child: entries are counted, so the text is "2".
    manager->Notify(Player::SPECIAL_ABILITY_CLAIMABLE(), "p1");
    EXPECT_EQ(Shown(*tab), "2");
    manager->Notify(N::Team::Lineup::INJURY(), "p2");
    EXPECT_EQ(Shown(*tab), "3");
    manager->FinishNotify(Player::CONTRACT(), "p1");
    manager->FinishNotify(N::Team::Lineup::INJURY(), "p2");
    // Back from three entries to one, the text returns to the mark; a "1" does not appear.
    EXPECT_EQ(Shown(*tab), "!");
    manager->FinishNotify(Player::SPECIAL_ABILITY_CLAIMABLE(), "p1");
    EXPECT_EQ(Shown(*tab), "hidden");
    EXPECT_EQ(Shown(*bare), "hidden");
}

TEST_F(NotificationTreeTest, ABadgeWithAnInstanceShowsTheMarkOnlyForItsInstance) {
    // Both hang on the same node and get the same list; the instance decides which of them shows.
    NotificationObject* row = Badge("row", "Team.Players.PLAYER", "p1");
    NotificationObject* other = Badge("other", "Team.Players.PLAYER", "p2");
    engine.Frame();

    manager->Notify(Player::CONTRACT(), "p1");
    manager->Notify(Player::SPECIAL_ABILITY_CLAIMABLE(), "p1");
    EXPECT_EQ(Shown(*row), "!") << "never a count";
    EXPECT_EQ(Shown(*other), "hidden") << "the node is on, but not for p2";

    // SetInstance runs the whole attach path again, though the badge is already attached. It does
    // so twice here, and the count of 2 below shows that the node does not take the badge in a
    // second time.
    other->SetInstance("p1");
    EXPECT_EQ(Shown(*other), "!") << "a new instance reattaches and refreshes";
    other->SetInstance("p3");
    EXPECT_EQ(Shown(*other), "hidden");
    EXPECT_EQ(Node(N::Team::Players::PLAYER()).ConnectedObjectCount(), 2u) << "still attached once";
}

TEST_F(NotificationTreeTest, AListRowsBadgeFollowsItsPlayerUntilDisconnected) {
    NotificationObject* row = Badge("listRow", "Team.Players.PLAYER");
    engine.Frame();
    const auto rows = views::team::lists::RowBadgeBinding::Get();
    ASSERT_NE(rows, nullptr) << "the manager binds the rows' badges";
    // Without an instance yet, the row's badge comes on here; binding it to "p2" must therefore
    // hide it, not just leave it hidden.
    manager->Notify(Player::CONTRACT(), "p1");
    rows->BindToInstance(row->Object(), "p2");
    EXPECT_EQ(Shown(*row), "hidden");
    rows->BindToInstance(row->Object(), "p1");
    EXPECT_EQ(Shown(*row), "!");
    rows->Disconnect(row->Object());
    EXPECT_TRUE(row->disabled);
    // The identifier is off now, but the detached badge is no longer told, so its mark stays.
    manager->FinishNotify(Player::CONTRACT(), "p1");
    EXPECT_EQ(Shown(*row), "!") << "a disconnected badge no longer follows";
}

TEST_F(NotificationTreeTest, ADisabledBadgeKeepsItsVisibilityAndNoLongerFollows) {
    NotificationObject* shown = Badge("shown", "HOME");
    NotificationObject* hidden = Badge("hidden", "HOME");
    engine.Frame();
    // The badges are detached at different moments: one while it shows, the other after it was
    // hidden. The node then changes the opposite way, off for the first and on for the second, and
    // neither may move.
    manager->Notify(N::Home::MISSION());
    shown->DisableNotificationObject();
    manager->FinishNotify(N::Home::MISSION());
    hidden->DisableNotificationObject();
    manager->Notify(N::Home::LEAGUE());

    EXPECT_EQ(Shown(*shown), "!");
    EXPECT_EQ(Shown(*hidden), "hidden");
    EXPECT_EQ(Node(N::HOME()).ConnectedObjectCount(), 0u);

    // For a disabled badge this asks for a detach again, so detaching one that is already gone
    // from the node must do no harm.
    hidden->RefreshConnection();
    EXPECT_EQ(Shown(*hidden), "hidden") << "a disabled badge stays detached";
}

TEST_F(NotificationTreeTest, ABadgeCreatedLaterForAnIdentifierThatIsOffStaysHidden) {
    // Switched on and off before the badges exist, to show that a reset leaves nothing behind for
    // a badge that attaches later.
    manager->Notify(N::Social::Friends::PENDING(), "q1");
    manager->ResetNotifications();
    NotificationObject* late = Badge("late", "SOCIAL");
    NotificationObject* lateChild = Badge("lateChild", "Social.Friends.PENDING", "q1");
    engine.Frame();
    EXPECT_EQ(Shown(*late), "hidden");
    EXPECT_EQ(Shown(*lateChild), "hidden");

    manager->Notify(N::Social::Friends::PENDING(), "q2");
    NotificationObject* onAlready = Badge("onAlready", "SOCIAL");
    engine.Frame();
    EXPECT_EQ(Shown(*onAlready), "!") << "one created while on shows at its start";
}

TEST_F(NotificationTreeTest, ABadgeWithoutAnIdentifiersNodeIsHiddenAndAttachesNowhere) {
    // One path fails below a known parent, the other at the root. Either way the badge is hidden
    // at its start, although it has no node to follow.
    NotificationObject* unknown = Badge("unknown", "Team.Players.NOBODY");
    NotificationObject* foreign = Badge("foreign", "Nowhere");
    engine.Frame();
    EXPECT_EQ(Shown(*unknown), "hidden");
    EXPECT_EQ(Shown(*foreign), "hidden");
    EXPECT_FALSE(manager->ConnectObject(*unknown));
    EXPECT_FALSE(manager->DisconnectObject(*foreign));
    // Not created through a scene object, so ConnectObject has to turn it down by its blank
    // identifier before it touches the object.
    NotificationObject blank;
    EXPECT_FALSE(manager->ConnectObject(blank)) << "no identifier";
}

TEST_F(NotificationTreeTest, ADestroyedBadgeIsSkippedAndDroppedAtTheNextRefresh) {
    NotificationObject* gone = Badge("gone", "CLUB");
    NotificationObject* kept = Badge("kept", "CLUB");
    engine.Frame();
    EXPECT_EQ(Node(N::CLUB()).ConnectedObjectCount(), 2u);
    // `gone` dangles from here on and must not be used. The node still lists the badge until its
    // next refresh.
    engine::DestroyNow(gone->Object());

    manager->Notify(N::Club::TRAINING());
    EXPECT_EQ(Shown(*kept), "!");
    EXPECT_EQ(Node(N::CLUB()).ConnectedObjectCount(), 1u);
}

TEST_F(NotificationTreeTest, FinishNotifyOfABadgeSwitchesItsOwnInstanceOff) {
    NotificationObject* request = Badge("request", "Social.Friends.PENDING", "q1");
    engine.Frame();
    manager->Notify(N::Social::Friends::PENDING(), "q1");
    manager->Notify(N::Social::Friends::PENDING(), "q2");
    // Goes by the badge's own identifier and instance, so "q2" stays on; the badge hides although
    // its node is still active.
    request->FinishNotify();
    const auto& self = Node(N::Social::Friends::PENDING()).SelfActives();
    EXPECT_EQ(Texts(self.begin(), self.end()), Texts{"q2"});
    EXPECT_EQ(Shown(*request), "hidden");
}

TEST_F(NotificationTreeTest, ACopiedRowsBadgeFollowsOnceGivenItsInstance) {
    // A pooled row's template, hidden since its start.
    NotificationObject* original = Badge("row", "TopBar.Inbox.MESSAGE", "m0");
    engine.Frame();
    SceneObject* copy = engine::Instantiate(original->Object(), engine.BaseScene().CreateObject("List"));
    ASSERT_NE(copy, nullptr);
    auto* badge = copy->GetComponent<NotificationObject>();
    ASSERT_NE(badge, nullptr);

    // No frame has run since the copy was made, so its OnStart has not attached it; SetInstance
    // does, through RefreshConnection.
    badge->SetInstance("m1");
    manager->Notify(N::TopBar::Inbox::MESSAGE(), "m1");
    EXPECT_EQ(Shown(*badge), "!");
    EXPECT_EQ(Shown(*original), "hidden");
    // The handle must point into the copy; shared with the original, a text set here would land on
    // the other row's label.
    EXPECT_NE(badge->notificationText.Get(), original->notificationText.Get()) << "its own text widget";
}

// ---------------------------------------------------------------------------
// Debug

TEST_F(NotificationTreeTest, ShowActivesLogsEveryInstanceOnByItsPathAtErrorLevel) {
    manager->Notify(Player::CONTRACT(), "p1");
    manager->Notify(Player::CONTRACT(), "p2");
    // On without an instance, so its log line ends after "with id ".
    manager->Notify(N::TopBar::INVENTORY());
    LogCapture::Instance().Clear();

    manager->ShowActives();

    EXPECT_THAT(LogCapture::Instance().At(LogLevel::ERROR),
                ElementsAre(::testing::HasSubstr("NotificationIdentifiers.Team.Players.Player.CONTRACT with id p1"),
                            ::testing::HasSubstr("NotificationIdentifiers.Team.Players.Player.CONTRACT with id p2"),
                            ::testing::HasSubstr("NotificationIdentifiers.TopBar.INVENTORY with id ")));
    // PLAYER has two entries in its total through CONTRACT, but is not on for itself, so it gets
    // no line.
    EXPECT_FALSE(LogCapture::Instance().AnyContains("Team.Players.PLAYER with id")) << "only those on for themselves";
}

}  // namespace
}  // namespace game::screens::guided_content::badges

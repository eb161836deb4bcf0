// The friends page of the social screen over a signed-in account's local
// world: the seeded friends, one of whom has challenged the user, the
// friend and friend-match requests against the local service, the world
// shaped through its store.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client_data/social/requests/social_requests.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/notification_identifiers.h"
#include "game/screens/facilities_transfers/local_world_screens_fixture.h"
#include "game/screens/guided_content/badges/notification_connection.h"
#include "game/screens/guided_content/badges/notification_manager.h"
#include "game/screens/social/social_friends_data_controller.h"
#include "game/screens/social/social_popup_types.h"
#include "game/screens/social/social_scene.h"
#include "game/views/social/social_friend.h"
#include "network/messages/social/friends.h"
#include "platform/time/date_time.h"
#include "testing/engine/pointer.h"

namespace game::screens::social {
namespace {

using client_data::social::requests::SocialRequests;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::identifiers::NotificationIdentifiers;
using framework::core::scene_type::SceneType;
using network::core::status::RequestStatus;

// Ends in a slash so that the tests can append the name of a part of the page.
const std::string PAGE = "SOCIAL:Root/Pages/SocialContentPage/FriendsPage/";

// Fails at the HTTP level with the given status, in contrast to OwnRefusal, whose HTTP status is a
// success.
tools::local_service::Answer Failure(int status) {
    return {.status = status, .headers = {}, .body = tools::local_service::LocalService::EmptyEnvelope()};
}
// A refusal of the service's own codes (703 and up), as the service sends them.
tools::local_service::Answer OwnRefusal(int code) {
    // The HTTP status stays 200 and the code travels in the header, so the client has to read the
    // refusal from there.
    return {.status = 200,
            .headers = {{"KLD-Status", std::to_string(code)}},
            .body = tools::local_service::LocalService::EmptyEnvelope()};
}

// Without a seed the account starts with no friends, which the tests of the empty list need.
tools::local_service::Options EmptyWorld() {
    tools::local_service::Options options;
    options.seed.clear();
    return options;
}

// Runs the real social scene against the local service and finds the rows through the controller's
// pool. The tests tap the buttons a user would tap, then check three results: the rows shown, the
// active challenge badges and the number of refused requests.
class SocialFriendsTest : public facilities_transfers::test::LocalWorldScreensTest {
public:
    explicit SocialFriendsTest(tools::local_service::Options options = {})
        : LocalWorldScreensTest({SceneType::SOCIAL_DIALOG, SceneType::SOCIAL_FRIEND_PANEL},
                                {{SceneType::SOCIAL, &BuildSocialScene}}, std::move(options)) {
        LoadScenes();
        // Looked up once after the scenes are loaded and kept for the whole test, also across a
        // change to another scene and back.
        controller = test_kit::engine::FindComponent<SocialFriendsDataController>(engine.Engine(), "SOCIAL:Root");
    }

    // The social screen with its friends page shown. The screen's other
    // pages read what this world does not serve (the lock's challenge
    // display): refusals count from here.
    void Open() {
        // The order matters: the screen loads first, its refusals are recorded, and only then is
        // the friends page activated. Requests that the page sends from here on are counted by
        // Refusals().
        screens.transitions.TransitionToScene(SceneType::SOCIAL);
        Settle();
        refusedBefore = LocalWorldScreensTest::Refusals();
        engine::SceneObject* page = Find("SOCIAL:Root/Pages/SocialContentPage/FriendsPage");
        ASSERT_NE(page, nullptr);
        page->SetActive(true);
        engine.Frame();
        Settle();
    }
    // The caches are cleared first so that the list is requested from the service again; otherwise
    // a replaced route might never be reached.
    void Refresh() {
        network::cache::registry::CacheManager::ClearAllCaches();
        controller->RefreshFriendList();
        Settle();
    }
    void Tap(const engine::SceneObject& object) {
        // Taps read the layout of the last frame.
        engine.Frame();
        pointer.Tap(object);
        Settle();
    }
    void Tap(const std::string& path) {
        const engine::SceneObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        Tap(*object);
    }

    // Only the rows in use, not the ones waiting in the pool. The tests rely on their order being
    // that of the list.
    std::vector<views::social::SocialFriend*> Rows() const {
        return controller->friendObjectPool.UsedPooledObjectsAsComponents<views::social::SocialFriend>();
    }
    std::vector<std::string> TeamNames() const {
        std::vector<std::string> names;
        for (const auto* row : Rows()) names.push_back(row->teamNameText->Text());
        return names;
    }
    // Returns null when no row shows the friend. A reload takes the rows from the pool anew, so
    // the tests look a row up again after an action that refreshes the list.
    views::social::SocialFriend* RowOf(const std::string& userId) const {
        for (auto* row : Rows()) {
            if (row->UserGUID().value_or("") == userId) return row;
        }
        return nullptr;
    }
    engine::SceneObject& Part(views::social::SocialFriend& row, const std::string& path) {
        engine::SceneObject* part = row.Object().Find(path);
        EXPECT_NE(part, nullptr) << path;
        return *part;
    }
    // The data layer's list as the page gets it.
    SocialRequests::FriendList Friends() {
        // Goes past the controller with a callback of its own, so a test can compare what the page
        // shows with what the data layer delivers.
        auto [status, friends] = world.Answer<RequestStatus, SocialRequests::FriendList>(
            [](auto callback) { SocialRequests::RequestGetFriendList(callback); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return friends;
    }
    // The seeded challenge of a bot to the user: its request id and the bot.
    std::string ChallengeId() const { return world.Account() + "-friend-match-1"; }
    std::string Challenger() const { return "bot-team-01"; }
    // Changes the stake in the stored challenge. Call it before Open(), since the rows keep the
    // entry, and with it the amount, from the moment the list is loaded.
    void SetStake(std::uint32_t coins) {
        auto changes = world.Service().Store().Begin(world.Account());
        ASSERT_TRUE(changes);
        const auto record = changes->Find(::Message::Services::Social::FriendMatchRequestResponse::Desc(), ChallengeId());
        ASSERT_TRUE(record);
        auto& request = dynamic_cast<::Message::Services::Social::FriendMatchRequestResponse&>(*record);
        ASSERT_TRUE(request.Match);
        request.Match->CoinAmount = coins;
        changes->Put(request);
        changes->Commit(platform::time::DateTime::UtcNow());
        // The store's changes are let go before the world is read anew, so that the new reading
        // starts from the committed record.
        changes.reset();
        world.ReadAnew();
    }
    // The request ids with an active badge, one for each challenge raised and not yet finished.
    std::set<std::string> Challenges() const {
        return badges.FindConnection(NotificationIdentifiers::Social::Friends::CHALLENGE())->SelfActives();
    }

    // Hides the base's method of the same name and counts from the last Open(), so what the other
    // pages were refused while loading does not disturb the tests.
    std::size_t Refusals() const { return LocalWorldScreensTest::Refusals() - refusedBefore; }

    std::size_t refusedBefore = 0;
    // Members are initialised before the constructor's body runs, so the manager already exists
    // when LoadScenes() builds the screen.
    guided_content::badges::NotificationManager& badges =
        *managers.AddComponent<guided_content::badges::NotificationManager>();
    test_kit::engine::Pointer pointer{engine};
    SocialFriendsDataController* controller = nullptr;
};

class EmptySocialFriendsTest : public SocialFriendsTest {
public:
    EmptySocialFriendsTest() : SocialFriendsTest(EmptyWorld()) {}
};

// Covers both modes over an empty list: the remove button stays hidden in each, while the finish
// button follows the mode.
TEST_F(EmptySocialFriendsTest, AnEmptyListShowsOnlyTheNoFriendsTextAndTheFinishButtonOnlyInRemoveMode) {
    ASSERT_NE(controller, nullptr);
    Open();
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(Shown(PAGE + "NoFriendsText"));
    EXPECT_FALSE(Shown(PAGE + "RemoveFriendButton"));
    EXPECT_FALSE(Shown(PAGE + "FinishRemovingFriendButton"));

    // Switched through the controller, because with no friends there is no visible remove button
    // to tap.
    controller->RemoveFriendToggle();
    Settle();
    EXPECT_TRUE(Shown(PAGE + "NoFriendsText"));
    EXPECT_FALSE(Shown(PAGE + "RemoveFriendButton"));
    EXPECT_TRUE(Shown(PAGE + "FinishRemovingFriendButton"));
}

TEST_F(SocialFriendsTest, TheWorldsFriendsAreListedInOrderWithTheChallengeToAnswer) {
    Open();
    const auto friends = Friends();
    ASSERT_NE(friends, nullptr);
    ASSERT_FALSE(friends->empty());
    std::vector<std::string> expected;
    // The expected names come from the data layer and not from constants, so the test checks order
    // and completeness whatever the seed holds.
    for (const auto& entry : *friends) expected.push_back(entry.Friend().TeamName());
    EXPECT_EQ(TeamNames(), expected);
    EXPECT_FALSE(Shown(PAGE + "NoFriendsText"));
    EXPECT_TRUE(Shown(PAGE + "RemoveFriendButton"));
    EXPECT_FALSE(Shown(PAGE + "FinishRemovingFriendButton"));

    views::social::SocialFriend* challenger = RowOf(Challenger());
    ASSERT_NE(challenger, nullptr);
    EXPECT_TRUE(Part(*challenger, "ReceivedContainer").IsActiveSelf());
    EXPECT_FALSE(Part(*challenger, "RemoveButton").IsActiveSelf()) << "not in remove mode";
    EXPECT_EQ(Refusals(), 0U);
}

TEST_F(SocialFriendsTest, AFailedReadLeavesTheListAsItWas) {
    Open();
    const std::vector<std::string> before = TeamNames();
    ASSERT_FALSE(before.empty());
    // Replaced after Open(), so the first load fills the list and only the reload meets the
    // failure.
    world.Service().Replace("GET", "/api/social/getfriendbyuser/" + world.Account(),
                            [](const tools::local_service::Request&) { return Failure(500); });
    Refresh();
    EXPECT_EQ(Refusals(), 1U) << "the policy reports it";
    // The controller clears its pool only in the success callback, so the old rows must still be
    // there.
    EXPECT_EQ(TeamNames(), before);
    EXPECT_TRUE(Shown(PAGE + "RemoveFriendButton"));
}

TEST_F(SocialFriendsTest, TheRowsAndThePagesButtonsOpenTheDialogAndThePanel) {
    Open();
    views::social::SocialFriend* row = RowOf("bot-team-02");
    ASSERT_NE(row, nullptr);
    Tap(Part(*row, "SendContainer/SendButton"));
    ASSERT_EQ(screens.Stack().back(), "SOCIAL_DIALOG");
    const auto dialog = screens.transitions.Stack().back().dataContext;
    ASSERT_NE(dialog, nullptr);
    // The context's id names the friend to challenge; the dialog type alone would not say whom.
    EXPECT_EQ(dialog->ID(), "bot-team-02");
    SocialDialogType type{};
    // The result is checked as well as the value: a type that was never set would leave the zero
    // value, which could pass for a real one.
    EXPECT_TRUE(dialog->TryGet(DataContextIdentifiers::SocialDialog::SOCIAL_DIALOG_TYPE(), type));
    EXPECT_EQ(type, SocialDialogType::CHALLENGE_FRIEND);
    // The popup has to go before the loop, whose taps are meant for buttons of the page below it.
    screens.transitions.ClosePopup();
    Settle();

    struct Case {
        const char* button;
        SocialFriendPanelType type;
    };
    for (const Case& c : {Case{"PendingButton", SocialFriendPanelType::PENDING},
                          Case{"SearchButton", SocialFriendPanelType::FRIEND_REQUEST_SEARCH}}) {
        SCOPED_TRACE(c.button);
        Tap(PAGE + c.button);
        ASSERT_EQ(screens.Stack().back(), "SOCIAL_FRIEND_PANEL");
        const auto panel = screens.transitions.Stack().back().dataContext;
        ASSERT_NE(panel, nullptr);
        SocialFriendPanelType shown{};
        EXPECT_TRUE(panel->TryGet(DataContextIdentifiers::SocialFriendPanel::SOCIAL_FRIEND_PANEL_TYPE(), shown));
        EXPECT_EQ(shown, c.type);
        screens.transitions.ClosePopup();
        Settle();
    }
}

// A stake in coins and whether accepting it should ask for confirmation first.
struct Stake {
    std::uint32_t coins;
    bool confirms;
};

// Adds only the parameter interface, because the fixture already derives from the test class.
class SocialFriendsStakeTest : public SocialFriendsTest, public ::testing::WithParamInterface<Stake> {};

TEST_P(SocialFriendsStakeTest, AcceptingAStakeAtOrBelowTheThresholdSendsAtOnceAboveItConfirmsFirst) {
    // Before Open(), so that the row is built with this stake.
    SetStake(GetParam().coins);
    Open();
    // Raised by hand so that the test can see it finish. Without it the later check for no
    // challenges would prove nothing.
    badges.Notify(NotificationIdentifiers::Social::Friends::CHALLENGE(), ChallengeId());
    views::social::SocialFriend* row = RowOf(Challenger());
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(Part(*row, "ReceivedContainer").IsActiveSelf());
    Tap(Part(*row, "ReceivedContainer/AcceptButton"));
    if (GetParam().confirms) {
        ASSERT_EQ(screens.Stack().back(), "GENERIC_POPUP");
        EXPECT_EQ(Challenges(), std::set<std::string>{ChallengeId()}) << "nothing sent before the confirmation";
        // Presses the button that confirms; the acceptance is sent only from that callback.
        screens.Press(1);
        Settle();
    }
    // For the stakes without confirmation this also shows that the tap opened no popup. For the
    // others it shows that the popup closed.
    EXPECT_NE(screens.Stack().back(), "GENERIC_POPUP");
    EXPECT_TRUE(Challenges().empty()) << "accepted: the badge is finished";
    // The acceptance reloaded the list, so the pointer from before the tap may now belong to
    // another friend's row.
    row = RowOf(Challenger());
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(Part(*row, "ReceivedContainer").IsActiveSelf()) << "the list refreshed";
    EXPECT_EQ(Refusals(), 0U);
}

// 10 and 11 sit on either side of the threshold: 10 is sent at once, 11 opens the popup. 0 covers
// a challenge without a stake and 50 one well above the limit. The generator names the cases by
// amount, such as Coins11, so the amounts must differ.
INSTANTIATE_TEST_SUITE_P(Stakes, SocialFriendsStakeTest,
                         ::testing::Values(Stake{0, false}, Stake{10, false}, Stake{11, true}, Stake{50, true}),
                         [](const auto& info) { return "Coins" + std::to_string(info.param.coins); });

TEST_F(SocialFriendsTest, AnAcceptanceForABusyFriendShowsTheBusyPopupAndKeepsTheChallenge) {
    Open();
    badges.Notify(NotificationIdentifiers::Social::Friends::CHALLENGE(), ChallengeId());
    // The controller sees this refusal as AlreadyExists, which the policy tolerates, so it opens
    // its own busy popup and returns before the badge is finished.
    world.Service().Replace("POST", "/api/social/respondtofriendmatchrequest",
                            [](const tools::local_service::Request&) { return OwnRefusal(706); });
    views::social::SocialFriend* row = RowOf(Challenger());
    ASSERT_NE(row, nullptr);
    Tap(Part(*row, "ReceivedContainer/AcceptButton"));
    ASSERT_EQ(screens.Stack().back(), "GENERIC_POPUP");
    const auto settings = screens.TopSettings();
    // The title tells the busy popup from the currency confirmation, which has the same scene name
    // on the stack.
    EXPECT_EQ(settings.Top.Title, SocialFriendsDataController::PLAYER_BUSY_HEADER_TERM);
    EXPECT_EQ(shell::popups::PopupScreens::TextsOf(settings),
              std::vector<std::string>{SocialFriendsDataController::PLAYER_BUSY_DESCRIPTION_TERM});
    EXPECT_EQ(Refusals(), 0U) << "tolerated by the policy";
    EXPECT_EQ(Challenges(), std::set<std::string>{ChallengeId()});
    row = RowOf(Challenger());
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(Part(*row, "ReceivedContainer").IsActiveSelf());
}

TEST_F(SocialFriendsTest, DecliningFinishesTheBadgeAndRefreshes) {
    Open();
    badges.Notify(NotificationIdentifiers::Social::Friends::CHALLENGE(), ChallengeId());
    // Declining sends the request straight from the tap; success finishes the badge and reloads
    // the list, which no longer offers the challenge.
    Tap(Part(*RowOf(Challenger()), "ReceivedContainer/DeclineButton"));
    EXPECT_EQ(Refusals(), 0U);
    EXPECT_NE(screens.Stack().back(), "GENERIC_POPUP") << "no confirmation";
    EXPECT_TRUE(Challenges().empty());
    EXPECT_FALSE(Part(*RowOf(Challenger()), "ReceivedContainer").IsActiveSelf());
}

TEST_F(SocialFriendsTest, AFailedDeclineKeepsTheChallengeAndItsBadge) {
    Open();
    badges.Notify(NotificationIdentifiers::Social::Friends::CHALLENGE(), ChallengeId());
    // With a failed answer the success callback does not run, so neither the badge nor the list
    // may change.
    world.Service().Replace("POST", "/api/social/respondtofriendmatchrequest",
                            [](const tools::local_service::Request&) { return Failure(500); });
    Tap(Part(*RowOf(Challenger()), "ReceivedContainer/DeclineButton"));
    EXPECT_EQ(Refusals(), 1U);
    EXPECT_EQ(Challenges(), std::set<std::string>{ChallengeId()});
    EXPECT_TRUE(Part(*RowOf(Challenger()), "ReceivedContainer").IsActiveSelf());
}

TEST_F(SocialFriendsTest, RemovingAFriendInRemoveModeFinishesItsChallengeBadgeAndTheModeSurvivesALoad) {
    Open();
    const std::size_t before = Rows().size();
    badges.Notify(NotificationIdentifiers::Social::Friends::CHALLENGE(), ChallengeId());
    // The tap switches the mode and reloads the list, so the rows are looked up only after it.
    Tap(PAGE + "RemoveFriendButton");
    ASSERT_TRUE(controller->IsInRemoveState());
    EXPECT_FALSE(Shown(PAGE + "RemoveFriendButton"));
    EXPECT_TRUE(Shown(PAGE + "FinishRemovingFriendButton"));
    views::social::SocialFriend* row = RowOf(Challenger());
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(Part(*row, "RemoveButton").IsActiveSelf());

    // A failed removal keeps the row and the badge.
    // The friendship's id, not the friend's.
    world.Service().Replace("DELETE", "/api/social/removefriend/" + world.Account() + "-friend-01",
                            [](const tools::local_service::Request&) { return Failure(500); });
    Tap(Part(*row, "RemoveButton"));
    EXPECT_EQ(Refusals(), 1U);
    // A failed removal triggers no reload, so the number of rows stays the same and the badge
    // below stays active.
    EXPECT_EQ(Rows().size(), before);
    EXPECT_EQ(Challenges(), std::set<std::string>{ChallengeId()});
}

TEST_F(SocialFriendsTest, RemovingAFriendFinishesTheChallengeBadgeOfItsPendingRequest) {
    Open();
    const std::size_t before = Rows().size();
    badges.Notify(NotificationIdentifiers::Social::Friends::CHALLENGE(), ChallengeId());
    // A second badge under an unrelated id shows that the removal finishes only the badge of the
    // removed friend's request.
    badges.Notify(NotificationIdentifiers::Social::Friends::CHALLENGE(), "another");
    Tap(PAGE + "RemoveFriendButton");
    views::social::SocialFriend* row = RowOf(Challenger());
    ASSERT_NE(row, nullptr);
    Tap(Part(*row, "RemoveButton"));
    EXPECT_EQ(Refusals(), 0U);
    EXPECT_EQ(Rows().size(), before - 1);
    // The count alone could hide the removal of a wrong friend, so the challenger's row is looked
    // for as well.
    EXPECT_EQ(RowOf(Challenger()), nullptr);
    EXPECT_EQ(Challenges(), std::set<std::string>{"another"});
    EXPECT_TRUE(Part(*Rows().front(), "RemoveButton").IsActiveSelf()) << "still in remove mode";

    // The mode is kept by a new load of the screen.
    screens.transitions.TransitionToScene(SceneType::HOME);
    Settle();
    Open();
    EXPECT_TRUE(controller->IsInRemoveState());
    EXPECT_TRUE(Shown(PAGE + "FinishRemovingFriendButton"));
    // Leaves the mode by its own button. The list reloads with the flag off, and the remaining
    // rows lose their remove buttons.
    Tap(PAGE + "FinishRemovingFriendButton");
    EXPECT_FALSE(controller->IsInRemoveState());
    EXPECT_FALSE(Part(*Rows().front(), "RemoveButton").IsActiveSelf());
}

}  // namespace
}  // namespace game::screens::social

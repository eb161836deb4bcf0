// The inbox screen over a signed-in account's local world: the seeded
// messages (a game news and a newer transfer update) read and removed
// through the local service.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "client_data/inbox/inbox_message_data.h"
#include "client_data/inbox/inbox_requests.h"
#include "engine/widgets/image.h"
#include "game/framework/core/identifiers/notification_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/screens/facilities_transfers/local_world_screens_fixture.h"
#include "game/screens/guided_content/badges/notification_connection.h"
#include "game/screens/guided_content/badges/notification_manager.h"
#include "game/screens/inbox/inbox_data_controller.h"
#include "game/screens/inbox/inbox_message.h"
#include "game/screens/inbox/inbox_scene.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/formats/date_formats.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"
#include "testing/engine/pointer.h"

namespace game::screens::inbox {
namespace {

using client_data::inbox::InboxMessageList;
using client_data::inbox::InboxMessageType;
using client_data::inbox::InboxRequests;
using framework::core::identifiers::NotificationIdentifiers;
using framework::core::identifiers::PreferenceIdentifiers;
using framework::core::scene_type::SceneType;
using network::core::status::RequestStatus;
using services::preferences::PreferenceUtilities;

// A reply with the given status and an empty envelope as its body, for tests that replace a route
// of the local service.
tools::local_service::Answer Failure(int status) {
    return {.status = status, .headers = {}, .body = tools::local_service::LocalService::EmptyEnvelope()};
}

// Clearing the seed leaves the account without messages; the default options bring the two that
// the other tests count on.
tools::local_service::Options EmptyWorld() {
    tools::local_service::Options options;
    options.seed.clear();
    return options;
}

// Exact comparison is enough here, because a row passes its colour on to the label without any
// arithmetic.
bool SameColor(const engine::Color& a, const engine::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Opens, leaves and taps the inbox against the local service and reads back what the screen, the
// badges and the preferences hold. The managers are member initialisers, so they exist before the
// constructor's body loads the scene that uses them.
class InboxScreenTest : public facilities_transfers::test::LocalWorldScreensTest {
public:
    explicit InboxScreenTest(tools::local_service::Options options = {})
        : LocalWorldScreensTest({}, {{SceneType::INBOX, &BuildInboxScene}}, std::move(options)) {
        LoadScenes();
        controller = test_kit::engine::FindComponent<InboxDataController>(engine.Engine(), "INBOX:Root");
    }

    void Open() {
        screens.transitions.TransitionToScene(SceneType::INBOX);
        // Settling lets the screen's requests answer, so a test can look at the result straight
        // after the call.
        Settle();
    }
    void Leave() {
        screens.transitions.TransitionToScene(SceneType::HOME);
        Settle();
    }
    void Refresh() {
        // Without emptied caches the refresh could be answered from the first read and miss a
        // route that the test has replaced since.
        network::cache::registry::CacheManager::ClearAllCaches();
        controller->RefreshInbox();
        Settle();
    }
    void Tap(const engine::SceneObject& object) {
        // Taps read the layout of the last frame.
        engine.Frame();
        pointer.Tap(object);
        Settle();
    }
    Message& Top() { return *controller->topMessage.Get(); }
    std::vector<Message*> Rows() {
        return controller->MessageObjectPool().UsedPooledObjectsAsComponents<Message>();
    }
    // The ids shown: the top row's first.
    std::vector<std::string> Shown() {
        // This overload hides the base class's Shown, which takes an object path; tests reach that
        // one by its qualified name. An inactive top row is left out, as it may still carry an old
        // id.
        std::vector<std::string> ids;
        if (Top().Object().IsActiveSelf()) ids.push_back(Top().MessageGUID());
        for (Message* row : Rows()) ids.push_back(row->MessageGUID());
        return ids;
    }
    InboxMessageList Messages() {
        // Asks the service directly, so expectations do not depend on what the controller kept.
        auto [status, messages] = world.Answer<RequestStatus, InboxMessageList>(
            [](auto callback) { InboxRequests::RequestGetInboxMessages(callback); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return messages;
    }
    static std::set<std::string> Seen() {
        return PreferenceUtilities::GetPreference(PreferenceIdentifiers::SEEN_INBOX_MESSAGES());
    }
    // The message ids whose inbox badge is active at present.
    std::set<std::string> Badges() const {
        return badges.FindConnection(NotificationIdentifiers::TopBar::Inbox::MESSAGE())->SelfActives();
    }
    static bool Expanded(Message& row) {
        // Both containers and the flag must agree. A row with both containers shown is neither
        // Expanded nor Collapsed, so a half-finished switch fails either check.
        return row.expandContainer->IsActiveSelf() && !row.collapsedContainer->IsActiveSelf() && row.IsExpanded();
    }
    static bool Collapsed(Message& row) {
        return !row.expandContainer->IsActiveSelf() && row.collapsedContainer->IsActiveSelf() && !row.IsExpanded();
    }

    guided_content::badges::NotificationManager& badges =
        *managers.AddComponent<guided_content::badges::NotificationManager>();
    shell::references::TranslationReferenceManager& references =
        *managers.AddComponent<shell::references::TranslationReferenceManager>();
    test_kit::engine::Pointer pointer{engine};
    InboxDataController* controller = nullptr;
};

class EmptyInboxScreenTest : public InboxScreenTest {
public:
    // The options go through the base constructor because the world has to be empty before the
    // scene is loaded.
    EmptyInboxScreenTest() : InboxScreenTest(EmptyWorld()) {}
};

TEST_F(EmptyInboxScreenTest, AnEmptyInboxShowsTheNoMessagesStateWithTheDateAndNoTopRow) {
    ASSERT_NE(controller, nullptr);
    // The clock is read on both sides of the opening: if it turns from 10:59 to 11:00 meanwhile,
    // either text is accepted.
    const auto before = platform::time::DateTime::Now();
    Open();
    const auto after = platform::time::DateTime::Now();
    EXPECT_TRUE(LocalWorldScreensTest::Shown("INBOX:Root/NoMessages"));
    EXPECT_FALSE(Top().Object().IsActiveSelf());
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(controller->ShownMessages().empty());
    // The present local time, to the minute the load answered in.
    const std::string date = TextAt("INBOX:Root/NoMessages/DateText");
    EXPECT_TRUE(date == shell::formats::DateFormats::GeneralShort(before) ||
                date == shell::formats::DateFormats::GeneralShort(after))
        << date;
    EXPECT_EQ(Refusals(), 0U);
}

TEST_F(InboxScreenTest, TheNewestMessageIsOnTopExpandedAndSeenTheOthersFollowCollapsed) {
    const InboxMessageList messages = Messages();
    ASSERT_NE(messages, nullptr);
    ASSERT_EQ(messages->size(), 2U);
    Open();
    EXPECT_FALSE(LocalWorldScreensTest::Shown("INBOX:Root/NoMessages"));
    std::vector<std::string> ids;
    for (const auto& message : *messages) ids.push_back(message.GUID().value_or(""));
    // Vectors are compared, so the order counts: the service's first message has to be the top
    // row.
    EXPECT_EQ(Shown(), ids);
    EXPECT_EQ(controller->ShownMessages(), ids);
    EXPECT_TRUE(Expanded(Top()));
    ASSERT_EQ(Rows().size(), 1U);
    EXPECT_TRUE(Collapsed(*Rows()[0]));
    EXPECT_EQ(Top().messageHeader->Text(), messages->front().Title());
    EXPECT_EQ(Top().messageContentExpanded->Text(), messages->front().Text());
    EXPECT_EQ(Top().messageTime->Text(), shell::formats::DateFormats::GeneralShort(messages->front().Date().ToLocalTime()));
    // The picture is shown exactly when the message has a path for one.
    EXPECT_EQ(Top().messageImage->Object().IsActiveSelf(), messages->front().ImageResource().HasPath());
    EXPECT_EQ(Seen(), std::set<std::string>{ids[0]}) << "only the top message is seen at once";
    EXPECT_EQ(Refusals(), 0U);
}

TEST_F(InboxScreenTest, EachMessagesKindShowsItsNameInTheGameOrTheClubColour) {
    const InboxMessageList messages = Messages();
    ASSERT_NE(messages, nullptr);
    Open();
    // The top row goes first, so rows[i] belongs to messages[i].
    std::vector<Message*> rows{&Top()};
    for (Message* row : Rows()) rows.push_back(row);
    ASSERT_EQ(rows.size(), messages->size());
    std::set<InboxMessageType> kinds;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const InboxMessageType type = (*messages)[i].Type();
        kinds.insert(type);
        SCOPED_TRACE(static_cast<int>(type));
        const engine::Color& expected =
            type == InboxMessageType::GAME_NEWS ? rows[i]->gameTypeColor : rows[i]->clubTypeColor;
        EXPECT_TRUE(SameColor(rows[i]->messageType->GetColor(), expected));
        EXPECT_EQ(rows[i]->messageType->Text(), references.GetString(type));
        EXPECT_FALSE(rows[i]->messageType->Text().empty());
    }
    // Guards the test itself: the seed has to hold a kind for each of the two colours.
    EXPECT_EQ(kinds, (std::set<InboxMessageType>{InboxMessageType::GAME_NEWS, InboxMessageType::TRANSFER_UPDATE}));
    // With equal colours the comparisons above would pass whichever colour a row took.
    EXPECT_FALSE(SameColor(Top().gameTypeColor, Top().clubTypeColor));
}

TEST_F(InboxScreenTest, ExpandingARowMarksItSeen) {
    Open();
    const std::vector<std::string> ids = controller->ShownMessages();
    ASSERT_EQ(ids.size(), 2U);
    // Opening has already finished the top message's badge, so both are raised again here. The tap
    // must then finish just the tapped row's and leave ids[0] active.
    for (const std::string& id : ids) badges.Notify(NotificationIdentifiers::TopBar::Inbox::MESSAGE(), id);

    Message& row = *Rows().at(0);
    Tap(row.expandButton->Object());
    EXPECT_TRUE(Expanded(row));
    EXPECT_EQ(Badges(), std::set<std::string>{ids[0]}) << "the expanded row's badge finished";
    EXPECT_EQ(Seen(), std::set<std::string>(ids.begin(), ids.end()));
    // The second tap takes the row back, which shows that the button flips the state and does not
    // merely open it.
    Tap(row.expandButton->Object());
    EXPECT_TRUE(Collapsed(row));
}

TEST_F(InboxScreenTest, LeavingTheScreenMarksEveryListedMessageSeenAlsoThoseNeverOpened) {
    Open();
    const std::vector<std::string> ids = controller->ShownMessages();
    ASSERT_EQ(ids.size(), 2U);
    EXPECT_EQ(Seen(), std::set<std::string>{ids[0]});
    // Raised after the opening, so that leaving has two badges to finish, one of them for a row
    // that was never expanded.
    for (const std::string& id : ids) badges.Notify(NotificationIdentifiers::TopBar::Inbox::MESSAGE(), id);
    Leave();
    EXPECT_TRUE(Badges().empty());
    EXPECT_EQ(Seen(), std::set<std::string>(ids.begin(), ids.end()));
    EXPECT_TRUE(controller->ShownMessages().empty());
}

TEST_F(InboxScreenTest, AFailedReadLeavesTheScreenAsItWas) {
    Open();
    const std::vector<std::string> before = Shown();
    ASSERT_EQ(before.size(), 2U);
    // Replaced after the first read succeeded, so the failing refresh has a filled screen to
    // preserve.
    world.Service().Replace("GET", "/api/inbox/getinboxmessagebyuser/" + world.Account(),
                            [](const tools::local_service::Request&) { return Failure(500); });
    Refresh();
    EXPECT_EQ(Refusals(), 1U) << "the policy reports it";
    EXPECT_EQ(Shown(), before);
    EXPECT_TRUE(Expanded(Top()));
}

TEST_F(InboxScreenTest, AFailedDeleteKeepsTheRow) {
    Open();
    const std::vector<std::string> ids = Shown();
    ASSERT_EQ(ids.size(), 2U);

    // The list route still works; the refused delete alone must be what keeps the row.
    world.Service().Replace("POST", "/api/inbox/removeinboxmessageforuser",
                            [](const tools::local_service::Request&) { return Failure(500); });
    Tap(Rows().at(0)->DeleteButton()->Object());
    EXPECT_EQ(Refusals(), 1U);
    EXPECT_EQ(Shown(), ids) << "a failed delete keeps the row";
}

TEST_F(InboxScreenTest, ADeleteRefreshesOnceConfirmedAndOneMessageUsesOnlyTheTopRow) {
    Open();
    const std::vector<std::string> ids = Shown();
    ASSERT_EQ(ids.size(), 2U);
    // Deletes the lower of the two messages, so the one left has to stay in the top row and the
    // pool has to give its row back.
    Tap(Rows().at(0)->DeleteButton()->Object());
    EXPECT_EQ(Refusals(), 0U);
    EXPECT_EQ(Shown(), std::vector<std::string>{ids[0]});
    EXPECT_TRUE(Rows().empty()) << "one message: the pool stays empty";
    EXPECT_TRUE(Top().Object().IsActiveSelf());
    EXPECT_TRUE(Expanded(Top()));
    ASSERT_EQ(Messages()->size(), 1U) << "removed from the world";

    // Deleting the last message has to bring back the no-messages state through the same refresh.
    Tap(Top().DeleteButton()->Object());
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(LocalWorldScreensTest::Shown("INBOX:Root/NoMessages"));
}

}  // namespace
}  // namespace game::screens::inbox

// The social screen's chat page on its own scene over the shell's scene
// handling, transition and popup managers, a recording central status
// policy and the scripted keyboard, with the group chat's requests against
// the loopback services.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/social/chats/chat_fixture.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/notification_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/screens/guided_content/badges/notification_connection.h"
#include "game/screens/guided_content/badges/notification_manager.h"
#include "game/screens/social/social_chat_data_controller.h"
#include "game/screens/social/social_scene.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/keyboard/keyboard_input_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/references/template_reference_manager.h"
#include "game/views/cards/card_templates.h"
#include "game/views/cards/inventory_cards.h"
#include "game/views/cards/player_match_cards.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/toolkit/basics/date_time_extensions.h"
#include "game/toolkit/scroll/scroll_view.h"
#include "game/views/chat/chat_message_views.h"
#include "game/views/player/card/player_emblem.h"
#include "game/views/player/info/player_info_views.h"
#include "network/config/platform/public_document.h"
#include "network/messages/player/player_contract.h"
#include "network/core/time/server_time.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/find.h"
#include "testing/engine/headless_engine.h"
#include "testing/game/fake_gif_player.h"
#include "testing/game/fake_status_policy.h"
#include "testing/game/request_settle.h"
#include "testing/game/scripted_keyboard.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/service_texts.h"
#include "testing/social/social_texts.h"

namespace game::screens::social {
namespace {

namespace chat = client_data::social::chats::test;
using framework::core::identifiers::PreferenceIdentifiers;
using framework::core::scene_type::SceneType;
using platform::time::DateTime;
using platform::time::TimeSpan;
using services::preferences::PreferenceUtilities;
using views::chat::ChatMessageComponent;
using views::chat::Timestamp;
using Texts = std::vector<std::string>;
using HistoryPtr = decltype(chat::History("", {}));

// Object paths start with the name the scene is registered under, so these resolve only after Load
// has brought up "SOCIAL". A change in the scene's hierarchy has to be repeated here, since the
// helpers below find the rows, the scroll view and the lock's cards by these strings.
const std::string kChatPage = "SOCIAL:Root/Pages/SocialContentPage/ChatPage";
const std::string kContent = kChatPage + "/ChatScroll/Content";
const std::string kCards = "SOCIAL:Root/Pages/LockContentPage/Cards";
const std::string kHistoryPath = "/api/social/getchathistory";

// A whole hour on the server's clock, well after the loop's start.
DateTime Base() {
    // RoundUp gives a whole hour and two more are added: if At(0) were 10:20, the base would be
    // 13:00. The grouping cases count on the whole minute, as a message at second 10 then belongs
    // to the minute that ends at second 60.
    return toolkit::basics::DateTimeExtensions::RoundUp(chat::At(0), TimeSpan::FromHours(1)) + TimeSpan::FromHours(2);
}
// Negative offsets are fine; the badge test uses Seconds(-60) for a last seen time before the
// first message.
DateTime Seconds(double seconds) { return Base() + TimeSpan::FromSeconds(seconds); }

// Fixture for the tests below. A test first declares what the services answer (InGroup, Serve,
// Refuse), then calls Refresh, whose first call loads the scene, and finally reads the result from
// the scene's active objects and from the codes the status policy recorded. The answers must be in
// place before the first Refresh, because the load already reads them.
class SocialChatTest : public chat::ChatTest {
protected:
    // The member objects already exist here, so only components and served answers are added. A
    // failed ASSERT in SetUp keeps gtest from running the test body.
    void SetUp() override {
        ChatTest::SetUp();
        // The identity is static state that outlives the fixture, so TearDown resets it. "me" must
        // match the id in the served paths and in the members that InGroup creates.
        client_data::callbacks::MyIdentifier::Set("me");
        managers.AddComponent<shell::localization::LocalizationManager>();
        managers.AddComponent<shell::keyboard::KeyboardInputManager>();
        // The lock's sample cards: the large match and training templates, no
        // special-ability upgrade one.
        engine::SceneObject& templates = managers.CreateChild("CardTemplates");
        // The holder is inactive, so the card templates built under it are not active in the scene
        // themselves.
        templates.SetActive(false);
        shell::references::TemplateTables tables;
        using Kind = shell::references::InventoryCardType;
        using Size = shell::references::TemplateReferenceManager::TemplateType;
        for (const Kind kind : {Kind::MATCH, Kind::TRAINING}) {
            auto* card = views::cards::BuildCardTemplate(templates, "Large", kind, Size::LARGE);
            ASSERT_NE(card, nullptr);
            // The table is keyed by card kind and has no entry for a kind that is not built here.
            // The lock test relies on that gap to see a missing template skipped.
            tables.large[kind] = engine::Handle<engine::SceneObject>(card->Object());
        }
        // The tables are moved into the manager, so they have to be filled before this line.
        managers.AddComponent<shell::references::TemplateReferenceManager>(std::move(tables));
        // With "#" as the removed pattern, "###" trims to nothing and "h#i" to "hi". The keyboard
        // test depends on both.
        ServeTrimRule("#");
        // Only the builder is registered; the scene is built when Load asks for it, after the test
        // has set up its answers.
        engine.Engine().RegisterScene("SOCIAL", BuildSocialScene);
    }
    // Loading shows the chat, which refreshes at once.
    void Load() {
        // The load finishes over several frames, so the controller can be looked up only once it
        // reports done.
        const auto load = engine.Engine().LoadSceneAdditive("SOCIAL");
        ASSERT_TRUE(engine.RunUntil([&] { return load->IsDone(); }));
        controller = test_kit::engine::FindComponent<SocialChatDataController>(engine.Engine(), "SOCIAL:Root");
        ASSERT_NE(controller, nullptr);
        Frames();
        // The history count is checked twice before the chat page is activated, after the load and
        // after the transition, so that the requests seen later can come only from showing the
        // chat.
        EXPECT_EQ(service.RequestCount(kHistoryPath), 0u) << "a hidden chat reads nothing";
        screens.transitions.TransitionToScene(SceneType::SOCIAL);
        Frames();
        EXPECT_EQ(service.RequestCount(kHistoryPath), 0u) << "the group page has not shown the chat";
        // The lock's own reads are not the chat's.
        ignoredCalls = policy.Calls().size();
        // Activating the page is what triggers the first refresh, and it consumes the first
        // history given to InGroup. The policy's call count is taken just before, so Refused
        // starts with the chat's own calls.
        test_kit::engine::Find(engine.Engine(), kChatPage)->SetActive(true);
        Frames();
    }
    void TearDown() override {
        // Clears the static identity so that the next test does not start as "me".
        client_data::callbacks::MyIdentifier::Set(std::nullopt);
        ChatTest::TearDown();
    }

    void ServeTrimRule(const std::string& removed) {
        ::Config::PublicConfig::Clear();
        // The public config is cleared before the new document is answered, so a rule from an
        // earlier test cannot stay in force. Only AccountValidation is allocated here; its
        // RegexValues come from its own constructor.
        auto document = std::make_shared<::Config::PublicConfigResponse>();
        document->AccountValidation = std::make_shared<::Config::AccountValidationValues>();
        document->AccountValidation->RegexValues->ChatStringRegex = removed;
        config.Answer<::Config::PublicConfig>(document);
    }

    // The user in group "g1", whose chat "chat-g1" reads the histories in turn.
    void InGroup(const std::vector<HistoryPtr>& histories) {
        // The answers form a chain: the membership of "me" names "g1", the group "g1" lists its
        // members, the group's chat delivers the histories, and each history leads to its senders'
        // teams. The ids have to agree from link to link or the chat never gets as far as showing
        // rows.
        auto membership = test_kit::social::Membership("me", "g1");
        membership->Timestamp = network::core::time::ServerTime::UtcNow();
        Serve(test_kit::social::GET_SOCIAL_GROUP_USER_PATH + "me", std::vector{membership});
        auto group = test_kit::social::Group("g1", {test_kit::social::Member("me"), test_kit::social::Member("a")});
        group->Timestamp = network::core::time::ServerTime::UtcNow();
        Serve(test_kit::social::GET_SOCIAL_GROUP_PATH + "g1", std::vector{group});
        // One history is used per read, so a test passes as many as it makes successful refreshes,
        // counting the one done by the load.
        ServeHistories(histories);
        // Each history reads its senders' teams in the order they come.
        for (const auto& history : histories) {
            std::vector<std::string> ids;
            for (const auto& message : *history->Messages) {
                // Collects each sender once, in order of first appearance, and passes over
                // messages without one. For the senders me, me, a, a the list is {"me", "a"}, and
                // the team request is served for that order.
                if (message->SenderId && std::find(ids.begin(), ids.end(), *message->SenderId) == ids.end()) {
                    ids.push_back(*message->SenderId);
                }
            }
            // A history without senders asks for no teams. The single-id answers after this cover
            // later refreshes: Window(1, 1) reads "a", and Window(1, 20) then holds "b" and "a"
            // but needs only "b".
            if (!ids.empty()) ServeTeams(ids);
            // Teams read before are not read again.
            for (const std::string& id : ids) ServeTeams({id});
        }
        // The user's own team is served even when no message comes from "me".
        ServeTeams({"me"});
    }
    // Newest first, as the service delivers them.
    static HistoryPtr Chat(std::vector<chat::MessagePtr> newestFirst) {
        // The order is the caller's duty, as nothing is sorted here. Rows appear oldest first, so
        // the last element passed becomes the top message.
        return chat::History("chat-g1", std::move(newestFirst));
    }

    // Pumps the loop and runs frames until the requests have settled and no transition is running.
    // A failed wait ends only this function, not the test that called it.
    void Frames() {
        ASSERT_TRUE(test_kit::game::RunUntilRequestsSettle(
            engine, [&] { loop.Pump().Tick(); }, [&] { return !screens.transitions.IsInTransition(); }));
    }
    void Refresh() {
        // The null controller marks the first call, where the load itself does the refresh.
        // Calling RefreshChat as well would use up two histories at once and shift all later ones.
        if (controller == nullptr) return Load();
        controller->RefreshChat(false);
        Frames();
    }

    // The shown rows in order, each as its kind and side: "time", "left", "right", "left gif", ...
    Texts Rows() {
        // Rows are read from the scene's children rather than from the controller, so the tests
        // see what is really shown and in which order.
        Texts rows;
        for (engine::SceneObject* child : test_kit::engine::Find(engine.Engine(), kContent)->Children()) {
            // Inactive children are objects the user does not see, so they are left out; the other
            // helpers filter the same way.
            if (!child->IsActiveSelf()) continue;
            const std::string& name = child->Name();
            // rfind with position 0 is a starts-with test, so an instance whose name adds a suffix
            // to its template's name is still recognised. A name that fits no template is passed
            // on as it is and shows up in the failed comparison.
            if (name.rfind("TimestampTemplate", 0) == 0) rows.push_back("time");
            else if (name.rfind("LeftTextTemplate", 0) == 0) rows.push_back("left");
            else if (name.rfind("RightTextTemplate", 0) == 0) rows.push_back("right");
            else if (name.rfind("LeftGifTemplate", 0) == 0) rows.push_back("left gif");
            else if (name.rfind("RightGifTemplate", 0) == 0) rows.push_back("right gif");
            else if (name.rfind("LoanTemplate", 0) == 0) rows.push_back("loan");
            else rows.push_back(name);
        }
        return rows;
    }
    // The shown text row reading `text`.
    engine::LayoutRect* TextRow(const std::string& text) {
        // The whole text must match and the first hit wins, so this suits tests whose messages
        // differ in text. It returns null when no active row reads it, which the tests use to
        // check that a message dropped out.
        for (engine::SceneObject* child : test_kit::engine::Find(engine.Engine(), kContent)->Children()) {
            auto* row = child->GetComponent<views::chat::ChatTextMessage>();
            if (row == nullptr || !child->IsActiveSelf() || row->messageText->Text() != text) continue;
            return child->GetComponent<engine::LayoutRect>();
        }
        return nullptr;
    }
    // Whether the text row reading `text` lies wholly inside the chat's view.
    bool InView(const std::string& text) {
        const engine::LayoutRect* row = TextRow(text);
        const auto* view = test_kit::engine::FindComponent<engine::LayoutRect>(engine.Engine(), kChatPage + "/ChatScroll");
        // An absent row counts as not in view, so a false result alone does not prove that the row
        // exists further up or down.
        if (row == nullptr || view == nullptr) return false;
        const engine::Rect shown = view->WorldRect();
        const engine::Rect at = row->WorldRect();
        // Both edges must lie within the view, with half a unit of slack for rounding; a row cut
        // off at one edge is not in view.
        return at.y >= shown.y - 0.5F && at.YMax() <= shown.YMax() + 0.5F;
    }
    // Messages t<first> to t<last> a minute apart from "a" and "b" in turn,
    // so that each has its own timestamp row.
    static HistoryPtr Window(int first, int last) {
        std::vector<chat::MessagePtr> newestFirst;
        // Counting down gives the newest-first order. Odd numbers come from "a" and even ones from
        // "b", so Window(1, 3) is t3 from "a", t2 from "b", t1 from "a". Each message sits on a
        // whole minute, where the rounded minute ends at once, so the next one needs a new
        // timestamp row and twenty messages make forty rows.
        for (int i = last; i >= first; --i) {
            newestFirst.push_back(chat::Text("m" + std::to_string(i), i % 2 == 1 ? "a" : "b", Seconds(60.0 * i),
                                             "t" + std::to_string(i)));
        }
        return Chat(std::move(newestFirst));
    }
    std::vector<Timestamp*> Stamps() {
        // The order is that of the children and so of the rows; the pointers are borrowed from the
        // scene's objects.
        std::vector<Timestamp*> stamps;
        for (engine::SceneObject* child : test_kit::engine::Find(engine.Engine(), kContent)->Children()) {
            auto* stamp = child->GetComponent<Timestamp>();
            if (stamp != nullptr && child->IsActiveSelf()) stamps.push_back(stamp);
        }
        return stamps;
    }
    // Per timestamp row: "N" when it names the sender, "D" when it shows the date.
    Texts StampFlags() {
        // Each entry is "", "N", "D" or "ND", always with N first, so the expected lists have to
        // be written in that order.
        Texts flags;
        for (Timestamp* stamp : Stamps()) {
            std::string flag;
            if (stamp->nameText->Object().IsActiveSelf()) flag += "N";
            if (stamp->dateText->Object().IsActiveSelf()) flag += "D";
            flags.push_back(flag);
        }
        return flags;
    }
    // Gives the failures the policy was asked to handle since the chat was first shown. Codes the
    // caller listed as its own exceptions are left out, as are successes. The list is never reset,
    // so a code seen once appears in each later check of the same test.
    std::vector<int> Refused() const {
        std::vector<int> codes;
        for (std::size_t i = ignoredCalls; i < policy.Calls().size(); ++i) {
            const auto& call = policy.Calls()[i];
            const bool tolerated = std::find(call.exceptions.begin(), call.exceptions.end(), call.status.Code()) !=
                                   call.exceptions.end();
            if (!call.status.IsSuccess() && !tolerated) codes.push_back(int(call.status.Code()));
        }
        return codes;
    }

    // Members are built in the order they are declared and destroyed in reverse. The managers
    // object needs the engine, the event manager needs the managers object, and the popup screens
    // need both, so the order below must be kept.
    test_kit::engine::ScopedPreferenceStore preferences;
    test_kit::game::ScopedGifPlayer player;
    test_kit::game::ScopedKeyboard keyboard;
    test_kit::engine::HeadlessEngine engine{loop};
    engine::SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
    shell::popups::PopupScreens screens{engine, managers, {}, {}, {SceneType::SOCIAL}};
    test_kit::game::FakeStatusPolicy policy;
    // Null until Load finds it; Refresh uses this to tell the first call from the later ones.
    SocialChatDataController* controller = nullptr;
    // Number of policy calls made before the chat was shown, which Refused skips.
    std::size_t ignoredCalls = 0;
};

TEST_F(SocialChatTest, AUserWithoutAGroupChatSeesAnEmptyChat) {
    // The membership list is empty, so the chain of answers ends here: this test serves no group,
    // history or teams.
    Serve(test_kit::social::GET_SOCIAL_GROUP_USER_PATH + "me",
          std::vector<std::shared_ptr<::Message::Services::SocialLeague::SocialGroupUserResponse>>{});
    Refresh();
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(Refused(), std::vector<int>{}) << "NotFound is the chat's own answer";
    EXPECT_EQ(controller->LatestMessage(), nullptr);
}

TEST_F(SocialChatTest, TheHistoryShowsEachMessageOnItsSenderSideUnderItsTimestamp) {
    // The messages are an hour apart, so no two share a timestamp row. They go in newest first and
    // the rows come out oldest first, which makes "m4" both the latest message and the last row.
    InGroup({Chat({chat::Image("m4", "me", Seconds(3600 * 3), "gif-mine"),
                      chat::Text("m3", "me", Seconds(3600 * 2), "mine"),
                      chat::Image("m2", "a", Seconds(3600), "gif-a"),
                      chat::Text("m1", "a", Seconds(0), "hello")})});
    Refresh();
    EXPECT_EQ(Rows(), (Texts{"time", "left", "time", "left gif", "time", "right", "time", "right gif"}));
    EXPECT_EQ(Refused(), std::vector<int>{});
    ASSERT_NE(controller->LatestMessage(), nullptr);
    EXPECT_TRUE(controller->LatestMessage()->HasGUID("m4"));
    EXPECT_EQ(PreferenceUtilities::GetPreference(PreferenceIdentifiers::LAST_SEEN_CHAT_MESSAGE_TIME()),
              Seconds(3600 * 3))
        << "the newest server time is the last seen";
}

TEST_F(SocialChatTest, AFailedChatRequestGoesToTheStatusPolicyAndTheChatStaysAsItWas) {
    InGroup({Chat({chat::Text("m1", "a", Seconds(0), "hello")})});
    Refresh();
    ASSERT_EQ(Rows(), (Texts{"time", "left"}));
    // Set only after the first refresh has shown the rows, so the failure meets a filled chat and
    // an emptied one would be noticed.
    Refuse(chat::GET_CHAT_HISTORY_PATH, 500);
    Refresh();
    EXPECT_EQ(Refused(), (std::vector<int>{500}));
    EXPECT_EQ(Rows(), (Texts{"time", "left"}));
}

// One message of a grouping case: its sender ("me" is the user, none for the
// data layer's placeholder) and its seconds after the case's start.
struct Said {
    // An empty string stands for no sender; the test turns it into an empty optional.
    std::string sender;
    double seconds;
    // False makes a match result message instead of a text.
    bool text = true;
};
struct GroupingCase {
    // Shown in failure output through PrintTo. The test's own name is built from the index
    // instead, since gtest allows no spaces or punctuation there.
    const char* name;
    std::vector<Said> oldestFirst;
    Texts rows;
    // Per timestamp row: "N" names the sender, "D" shows the date.
    Texts flags;
    // The case starts two minutes before a local midnight.
    bool atMidnight = false;
};
void PrintTo(const GroupingCase& c, std::ostream* os) { *os << c.name; }

// SocialChatTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface rather than TestWithParam, which would bring in a second Test base.
class SocialChatGroupingTest : public SocialChatTest, public ::testing::WithParamInterface<GroupingCase> {};

TEST_P(SocialChatGroupingTest, MessagesShareARowInsideTheRoundedMinuteAndNamesAndDatesShowByTheRules) {
    const GroupingCase& c = GetParam();
    // Midnight on the device clock, which the rows show.
    const TimeSpan serverAhead = Base() - network::core::time::ServerToLocalTimeUtc(Base());
    // Takes the device's local date at the base time, adds a day and converts the resulting
    // midnight back to UTC. The time zone of the machine running the test therefore does not
    // matter.
    const DateTime localMidnight =
        (network::core::time::ServerToLocalTimeUtc(Base()).ToLocalTime().Date() + TimeSpan::FromDays(1)).ToUniversalTime();
    // Message times are on the server's clock, so the difference between the clocks is added. With
    // a server five minutes ahead, local midnight is 00:05 there and the start 00:03, which the
    // device shows as 23:58. Messages at 0 and 180 seconds then fall on 23:58 and 00:01 of the
    // next day.
    const DateTime start = c.atMidnight ? localMidnight + serverAhead - TimeSpan::FromMinutes(2) : Base();
    std::vector<chat::MessagePtr> newestFirst;
    int id = 0;
    for (const Said& said : c.oldestFirst) {
        const std::optional<std::string> sender = said.sender.empty() ? std::nullopt : std::optional(said.sender);
        const DateTime at = start + TimeSpan::FromSeconds(said.seconds);
        const std::string guid = "m" + std::to_string(++id);
        // Inserting at the front turns the case's oldest-first list into the service's order,
        // while the ids still count from the oldest message.
        newestFirst.insert(newestFirst.begin(),
                           said.text ? chat::Text(guid, sender, at, "x")
                                     : chat::Message(guid, client_data::social::chats::ChatMessageType::MATCH_RESULT,
                                                     sender, at));
    }
    InGroup({Chat(newestFirst)});
    Refresh();
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(StampFlags(), c.flags);
    EXPECT_EQ(Refused(), std::vector<int>{});
}

// A row's minute is its first message's time rounded up: second 10 gives 60, so 50 and 60 join it
// and 61 opens a new row. The same sender is named again after more than 0.99 h, that is 3564
// seconds: 3624 brings the name back, 3540 does not. Messages from "me" never carry a name. In the
// last case three messages give two text rows, and the second is named because its sender differs
// from the first's.
INSTANTIATE_TEST_SUITE_P(
    Cases, SocialChatGroupingTest,
    ::testing::Values(
        GroupingCase{"inside the first message's rounded minute",
                     {{"a", 10}, {"a", 50}, {"a", 60}},
                     {"time", "left", "left", "left"},
                     {"ND"}},
        GroupingCase{"just past it, without a new name",
                     {{"a", 10}, {"a", 61}},
                     {"time", "left", "time", "left"},
                     {"ND", ""}},
        GroupingCase{"the name again after more than 0.99 h",
                     {{"a", 0}, {"a", 0.99 * 3600 + 60}},
                     {"time", "left", "time", "left"},
                     {"ND", "N"}},
        GroupingCase{"not within 0.99 h", {{"a", 0}, {"a", 59 * 60}}, {"time", "left", "time", "left"}, {"ND", ""}},
        GroupingCase{"the user's rows never named",
                     {{"me", 0}, {"a", 30}, {"me", 7200}},
                     {"time", "right", "time", "left", "time", "right"},
                     {"D", "N", ""}},
        GroupingCase{"the first row after midnight shows the date",
                     {{"a", 0}, {"a", 180}},
                     {"time", "left", "time", "left"},
                     {"ND", "D"},
                     true},
        GroupingCase{"a sender-less and a match result message keep the refresh",
                     {{"", 0}, {"a", 120, false}, {"a", 130}},
                     {"time", "left", "time", "left"},
                     {"ND", "N"}}),
    [](const ::testing::TestParamInfo<GroupingCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(SocialChatTest, TheLockMakesItsSampleCardsOnceAndAFailedQualificationReadKeepsThePage) {
    Serve(test_kit::social::GET_SOCIAL_GROUP_USER_PATH + "me",
          std::vector<std::shared_ptr<::Message::Services::SocialLeague::SocialGroupUserResponse>>{});
    Load();
    engine::SceneObject* cards = test_kit::engine::Find(engine.Engine(), kCards);
    ASSERT_NE(cards, nullptr);
    // Reads the children anew on each call, so the same check works before and after the reload. A
    // card of another type is reported by its object name.
    const auto kinds = [&] {
        Texts shown;
        for (engine::SceneObject* card : cards->Children()) {
            if (card->GetComponent<views::cards::MatchInventoryCard>() != nullptr) shown.push_back("match");
            else if (card->GetComponent<views::cards::TrainingInventoryCard>() != nullptr) shown.push_back("training");
            else shown.push_back(card->Name());
        }
        return shown;
    };
    EXPECT_EQ(kinds(), (Texts{"match", "training"})) << "the missing template is skipped";
    // This world serves no league data: the reads go to the status policy.
    EXPECT_FALSE(policy.Calls().empty());
    auto* pages = test_kit::engine::FindComponent<shell::pages::ContentPageRoot>(engine.Engine(), "SOCIAL:Root/Pages");
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->CurrentPage(), 0) << "the page as it was";

    // Leaving for HOME and coming back makes the lock load again. The larger call count proves
    // that this happened; without it, an unchanged list of cards would say nothing.
    const std::size_t firstLoad = policy.Calls().size();
    screens.transitions.TransitionToScene(SceneType::HOME);
    Frames();
    screens.transitions.TransitionToScene(SceneType::SOCIAL);
    Frames();
    EXPECT_GT(policy.Calls().size(), firstLoad) << "loaded again";
    EXPECT_EQ(kinds(), (Texts{"match", "training"})) << "a reload adds none";
}

TEST_F(SocialChatTest, TheLastSeenTimeNeverGoesBack) {
    const auto& key = PreferenceIdentifiers::LAST_SEEN_CHAT_MESSAGE_TIME();
    // The stored time is 600. The first history's newest message is at 0, so the value must stay;
    // the second brings one at 900, which must replace it.
    PreferenceUtilities::SetPreference(key, Seconds(600));
    InGroup({Chat({chat::Text("m1", "a", Seconds(0), "old")}),
             Chat({chat::Text("m2", "a", Seconds(900), "new"), chat::Text("m1", "a", Seconds(0), "old")})});
    Refresh();
    EXPECT_EQ(PreferenceUtilities::GetPreference(key), Seconds(600));
    Refresh();
    EXPECT_EQ(PreferenceUtilities::GetPreference(key), Seconds(900));
}

TEST_F(SocialChatTest, TheKeyboardWritesAMessageAndOnlyAnUntrimmedTextIsSentAndRefreshes) {
    InGroup({Chat({chat::Text("m1", "a", Seconds(0), "hello")}),
             Chat({chat::Text("s1", "me", Seconds(60), "hi"), chat::Text("m1", "a", Seconds(0), "hello")})});
    // The service's answer to the send. The new row itself comes from the second history, which
    // the refresh after the send reads.
    Serve(chat::SEND_CHAT_MESSAGE_PATH, std::vector{chat::Text("s1", "me", Seconds(60), "hi")});
    Refresh();
    ASSERT_EQ(Rows(), (Texts{"time", "left"}));

    controller->CreateChatMessage();
    ASSERT_EQ(keyboard->Opened().size(), 1u);
    // The whole options object is compared, so a change to the limit, the placeholder or any other
    // field shows up here.
    const shell::keyboard::KeyboardOptions expected{
        .defaultText = "", .placeholder = shell::localization::LocalizationManager::Term("social/chat_message"),
        .type = shell::keyboard::KeyboardType::DEFAULT, .autoCorrection = true, .multiline = true,
        .characterLimit = 1000};
    EXPECT_EQ(keyboard->Opened()[0], expected);
    // Trims to nothing under the "#" rule, so no message may go out.
    keyboard->Done("###");
    Frames();
    controller->CreateChatMessage();
    ASSERT_EQ(keyboard->Opened().size(), 2u);
    keyboard->Done("h#i");
    // The first text, delivered before, would have been sent first.
    for (int settle = 0; settle < 100 && Sent().empty(); ++settle) Frames();
    // Once the send is recorded, one more settle lets the refresh that follows it finish before
    // the rows are read.
    Frames();
    EXPECT_EQ(Refused(), std::vector<int>{});
    const auto sent = Sent();
    // Exactly one body means that the "###" text was not sent either before or after this one.
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_NE(sent[0]->DataText, nullptr);
    EXPECT_EQ(sent[0]->DataText->Text, "hi");
    EXPECT_EQ(Rows(), (Texts{"time", "left", "time", "right"})) << "a sent message refreshes";
    EXPECT_EQ(Refused(), std::vector<int>{});
}

TEST_F(SocialChatTest, AFailedSendGoesToTheStatusPolicyAndDoesNotRefresh) {
    InGroup({Chat({chat::Text("m1", "a", Seconds(0), "hello")})});
    Refuse(chat::SEND_CHAT_MESSAGE_PATH, 500);
    Refresh();
    // Counted after the first refresh, so any further read could only come from the failed send.
    const std::size_t reads = Bodies(chat::GET_CHAT_HISTORY_PATH).size();
    // Calls the send directly, without the keyboard.
    controller->SendChatMessage("hi");
    Frames();
    EXPECT_EQ(Refused(), (std::vector<int>{500}));
    EXPECT_EQ(Bodies(chat::GET_CHAT_HISTORY_PATH).size(), reads);
    EXPECT_EQ(Rows(), (Texts{"time", "left"}));
}

TEST_F(SocialChatTest, TheChatFollowsTheNewestRowAtTheBottomAndKeepsAReaderScrolledUpInPlace) {
    // Each later history drops its oldest message and adds a newer one.
    InGroup({Window(1, 1), Window(1, 20), Window(2, 21), Window(3, 22)});
    Refresh();
    ASSERT_EQ(Rows(), (Texts{"time", "left"}));
    // The content must first be shorter than the view; otherwise the next step would not show the
    // change from a chat that fits to one that has to scroll.
    ASSERT_LT(controller->ScrollContentHeight(), controller->ScrollContainerHeight());

    // Growing past the view: the newest row comes into view.
    Refresh();
    // With more than 600 units to scroll, the offset of 300 set further down is clearly away from
    // both the top and the bottom.
    ASSERT_GT(controller->ScrollContentHeight(), controller->ScrollContainerHeight() + 600.0F);
    EXPECT_GT(controller->ScrollContentOffset(), 0.0F);
    EXPECT_TRUE(InView("t20"));
    EXPECT_FALSE(InView("t1"));

    // At the bottom: follows.
    Refresh();
    EXPECT_TRUE(InView("t21"));
    EXPECT_FALSE(TextRow("t1")) << "dropped out";

    // Scrolled up: the rows read stay where they are on screen, though the
    // rows above them drop out.
    auto* scroll = test_kit::engine::FindComponent<toolkit::scroll::ScrollView>(engine.Engine(), kChatPage + "/ChatScroll");
    ASSERT_NE(scroll, nullptr);
    // Leaves the bottom, so the next refresh has to treat the user as reading older messages.
    scroll->SetPosition(engine::LayoutAxis::VERTICAL, 300.0F);
    Frames();
    ASSERT_FLOAT_EQ(controller->ScrollContentOffset(), 300.0F);
    ASSERT_TRUE(InView("t5"));
    // Measured on screen rather than as a scroll offset. Window(3, 22) drops t2 and its timestamp
    // above this row, so the offset has to change by their height for the row to stay in place.
    const float before = TextRow("t5")->WorldRect().y;
    Refresh();
    // The row is looked up again after the refresh instead of reusing an earlier pointer.
    ASSERT_NE(TextRow("t5"), nullptr);
    EXPECT_NEAR(TextRow("t5")->WorldRect().y, before, 0.5F);
    EXPECT_FALSE(InView("t22")) << "a reader scrolled up is not taken to the newest row";
    EXPECT_EQ(Refused(), std::vector<int>{});
}

TEST_F(SocialChatTest, ShowingTheChatAsksTheSocialBadgesToRecomputeWithTheNewLastSeenTime) {
    using NewMessage = framework::core::identifiers::NotificationIdentifiers::Social::Chat;
    auto* badges = managers.AddComponent<guided_content::badges::NotificationManager>();
    // A minute before the message, so "m1" counts as unseen until the chat shows it and moves the
    // time to 0.
    PreferenceUtilities::SetPreference(PreferenceIdentifiers::LAST_SEEN_CHAT_MESSAGE_TIME(), Seconds(-60));
    badges->Notify(NewMessage::NEW_MESSAGE(), "m1");
    for (const std::string& path : {test_kit::social::GET_FRIEND_BY_USER_PATH, test_kit::social::GET_FRIEND_REQUEST_BY_USER_PATH,
                                    test_kit::social::GET_FRIEND_MATCH_REQUEST_BY_USER_PATH}) {
        // The friend lists are answered as empty, so the recomputation has its answers and finds
        // nothing there to raise a badge for.
        service.Route(path + "me", test_kit::http::Reply{.body = R"({"c":[],"v":null})"});
    }
    InGroup({Chat({chat::Text("m1", "a", Seconds(0), "hello")})});
    Refresh();
    ASSERT_EQ(Rows(), (Texts{"time", "left"}));
    const auto* connection = badges->FindConnection(NewMessage::NEW_MESSAGE());
    ASSERT_NE(connection, nullptr);
    // The badge raised by Notify above is gone only if the recomputation used the new last seen
    // time.
    EXPECT_TRUE(connection->SelfActives().empty()) << "the message shown is seen";
}

// The sign button of a loan offer, by the user's incoming loans.
struct LoanCase {
    const char* name;
    // The club's limit on incoming loans, compared with the number of loans in the next field.
    std::uint32_t maximum;
    int onLoan;
    bool signable;
};
void PrintTo(const LoanCase& c, std::ostream* os) { *os << c.name; }

class SocialChatLoanTest : public SocialChatTest, public ::testing::WithParamInterface<LoanCase> {};

TEST_P(SocialChatLoanTest, TheSignButtonFollowsWhetherTheUserMaySignOneMoreIncomingLoan) {
    const LoanCase& c = GetParam();
    namespace kit = test_kit::player_data;
    auto club = kit::ClubWithFacilityValues();
    // The only facility value the cases change. The club config is cleared before this document is
    // answered and again at the end of the test, so the limit does not reach other tests.
    club->TransferFacility->Loan->NumberOfIncomingLoansMax = c.maximum;
    ::Config::ClubConfig::Clear();
    kit::AnswerClub(config, club);
    std::vector<std::shared_ptr<::Message::Services::Player::PlayerResponse>> squad;
    std::vector<std::string> ids;
    for (int i = 0; i < c.onLoan; ++i) {
        auto player = kit::MemberRecord("held" + std::to_string(i), "me", {});
        player->Contract = std::make_shared<::Message::Services::Player::PlayerContract>();
        // The loan contract is what makes a squad player count against the limit; all these
        // players belong to "me".
        player->Contract->ContractType = ::Enum::Services::Player::PlayerContractType::LOAN;
        ids.push_back(*player->Identifier);
        squad.push_back(player);
    }
    service.Route(kit::GetPlayerByOwnerPath("me"), kit::Answer(squad));
    // The squad is served both by owner and by the list of ids, in the order of the squad. Without
    // players there is no id list to serve.
    if (!squad.empty()) service.Route(kit::GetPlayerPath(ids), kit::Answer(squad));
    // The offered player has no owner and its own answer, so it does not add to the user's loans.
    auto offered = kit::MemberRecord("p1", "", {});
    kit::GiveSkills(*offered, 60);
    service.Route(kit::GetPlayerPath({"p1"}), kit::Answer(std::vector{offered}));

    InGroup({Chat({chat::LoanOffer("m2", "a", Seconds(60), "p1", "loan-1"), chat::Text("m1", "me", Seconds(0), "mine")})});
    Refresh();
    EXPECT_EQ(Rows(), (Texts{"time", "right", "time", "loan"}));
    EXPECT_EQ(Refused(), std::vector<int>{});
    views::chat::ChatPlayerLoanMessage* loan = nullptr;
    // Searches the active rows for the component, because the button's state is held on the row
    // and not in its name.
    for (engine::SceneObject* child : test_kit::engine::Find(engine.Engine(), kContent)->Children()) {
        if (child->IsActiveSelf() && child->GetComponent<views::chat::ChatPlayerLoanMessage>() != nullptr) {
            loan = child->GetComponent<views::chat::ChatPlayerLoanMessage>();
        }
    }
    ASSERT_NE(loan, nullptr);
    ASSERT_NE(loan->signLoanButton.Get(), nullptr);
    EXPECT_EQ(loan->signLoanButton->Active(), c.signable);
    ::Config::ClubConfig::Clear();
}

// The button is active while the loans held are below the limit: 1 of 2 allows one more, 1 of 1
// does not, and 0 of 0 shows that holding no loans is not enough on its own.
INSTANTIATE_TEST_SUITE_P(Cases, SocialChatLoanTest,
                         ::testing::Values(LoanCase{"room for one more", 2, 1, true},
                                           LoanCase{"as many as allowed", 1, 1, false},
                                           LoanCase{"none allowed", 0, 0, false}),
                         [](const ::testing::TestParamInfo<LoanCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace game::screens::social

// The GIF selector on its own scene over the shell's scene handling,
// transition and popup managers, a recording central status policy, the
// fake GIF search client and player, and the group chat's requests against
// the loopback services.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/social/chats/chat_fixture.h"
#include "engine/layout/layout_size.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/screens/social/gif_selector_data_controller.h"
#include "game/screens/social/social_popup_scenes.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/input_field/input_field_default_text.h"
#include "game/toolkit/input_field/input_field_validator.h"
#include "game/views/chat/gif_image.h"
#include "network/core/time/server_time.h"
#include "testing/engine/find.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/pointer.h"
#include "testing/game/fake_gif_player.h"
#include "testing/game/fake_gif_search_client.h"
#include "testing/game/fake_status_policy.h"
#include "testing/game/request_settle.h"
#include "testing/social/social_texts.h"

namespace game::screens::social {
namespace {

namespace chat = client_data::social::chats::test;
using framework::core::scene_type::SceneType;
using test_kit::game::FakeGifSearchClient;
using views::chat::GifImage;
using Texts = std::vector<std::string>;

// Tiles adds a column's name and "/Content" to this path to reach the object whose children are
// the tiles.
const std::string kColumns = "GIF_SELECTOR:Root/Panel/Columns/";

// The scene is loaded once per test, so opening the popup a second time meets the same controller
// with whatever state the first opening left in it.
class GifSelectorTest : public chat::ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        // The identifier is set through a static call and would outlast the test, so TearDown
        // takes it back.
        client_data::callbacks::MyIdentifier::Set("me");
        managers.AddComponent<shell::localization::LocalizationManager>();
        events.OnGifSelected.Subscribe([this] { ++gifsSelected; });
        engine.Engine().RegisterScene("GIF_SELECTOR", BuildGifSelectorScene);
        const auto load = engine.Engine().LoadSceneAdditive("GIF_SELECTOR");
        // The load needs frames to finish, and the controller can be found only after that.
        ASSERT_TRUE(engine.RunUntil([&] { return load->IsDone(); }));
        selector = test_kit::engine::FindComponent<GifSelectorDataController>(engine.Engine(), "GIF_SELECTOR:Root");
        ASSERT_NE(selector, nullptr);
    }
    void TearDown() override {
        client_data::callbacks::MyIdentifier::Set(std::nullopt);
        ChatTest::TearDown();
    }

    // The user in group "g1", whose chat is "chat-g1" and reads empty.
    void InGroup() {
        // The answers lead from the user to the chat: the membership of "me" names "g1", and the
        // history names "chat-g1", the ChatId that the sending test expects in its message.
        auto membership = test_kit::social::Membership("me", "g1");
        membership->Timestamp = network::core::time::ServerTime::UtcNow();
        Serve(test_kit::social::GET_SOCIAL_GROUP_USER_PATH + "me", std::vector{membership});
        auto group = test_kit::social::Group("g1", {test_kit::social::Member("me")});
        group->Timestamp = network::core::time::ServerTime::UtcNow();
        Serve(test_kit::social::GET_SOCIAL_GROUP_PATH + "g1", std::vector{group});
        ServeHistories({chat::History("chat-g1", {})});
        ServeTeams({"me"});
    }

    // Frames until no slide runs and the requests and their answers are done.
    void Frames() {
        // The tick is run along with the frames to move the requests on, and the last condition
        // holds the run until slides are over. A failed ASSERT in here leaves only this helper, so
        // the calling test still goes on.
        ASSERT_TRUE(test_kit::game::RunUntilRequestsSettle(
            engine, [&] { loop.Pump().Tick(); }, [&] { return !screens.transitions.IsInTransition(); }));
    }
    void Open() {
        screens.transitions.OpenPopup(SceneType::GIF_SELECTOR);
        Frames();
    }
    void Close() {
        screens.transitions.ClosePopup();
        Frames();
    }

    // The tiles shown in a column, in order.
    std::vector<GifImage*> Tiles(const char* column) {
        std::vector<GifImage*> tiles;
        for (engine::SceneObject* child : test_kit::engine::Find(engine.Engine(), kColumns + column + "/Content")->Children()) {
            auto* tile = child->GetComponent<GifImage>();
            // Inactive children are left out, so tiles that a pool has taken back but left under
            // the column do not count as shown.
            if (tile != nullptr && child->IsActiveSelf()) tiles.push_back(tile);
        }
        return tiles;
    }
    std::vector<std::string> Urls(const char* column) {
        std::vector<std::string> urls;
        for (const GifImage* tile : Tiles(column)) urls.push_back(tile->CurrentURL());
        return urls;
    }
    std::vector<float> Heights(const char* column) {
        std::vector<float> heights;
        // A tile without a preferred height gives -1, which matches none of the heights expected
        // here.
        for (const GifImage* tile : Tiles(column)) heights.push_back(tile->layoutElement->PreferredHeight().value_or(-1));
        return heights;
    }
    // Collects the codes in the order of the calls. An empty list means that no failure reached
    // the policy, not that the policy was never called.
    std::vector<int> Refused() const {
        std::vector<int> codes;
        for (const auto& call : policy.Calls()) {
            if (!call.status.IsSuccess()) codes.push_back(int(call.status.Code()));
        }
        return codes;
    }
    // The four results of the balancing example: heights 300, 200, 200, 100 at width 100.
    void ScriptBalancing(const std::string& term) {
        // At the display width of 700 the sizes grow sevenfold, to heights of 2100, 1400, 1400 and
        // 700. The term starts each result's name, so a test can tell the results of two searches
        // apart.
        search->Script(term, std::vector{FakeGifSearchClient::Result(term + "1", "100", "300"),
                                         FakeGifSearchClient::Result(term + "2", "100", "200"),
                                         FakeGifSearchClient::Result(term + "3", "100", "200"),
                                         FakeGifSearchClient::Result(term + "4", "100", "100")});
    }

    // Members are built in this order and destroyed in reverse. The two fakes come before the
    // engine, so they outlive it and the scene objects that use them, while the managers and
    // screens below need the engine to exist first.
    test_kit::game::ScopedGifSearchClient search;
    test_kit::game::ScopedGifPlayer player;
    test_kit::engine::HeadlessEngine engine{loop};
    engine::SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
    shell::popups::PopupScreens screens{engine, managers, {}, {}, {SceneType::GIF_SELECTOR}};
    test_kit::game::FakeStatusPolicy policy;
    test_kit::engine::Pointer pointer{engine};
    // Found in SetUp and owned by the scene; the fixture only points to it.
    GifSelectorDataController* selector = nullptr;
    int gifsSelected = 0;
};

TEST_F(GifSelectorTest, ASearchWithoutResultsLeavesBothColumnsEmpty) {
    search->Script("Soccer", std::vector<FakeGifSearchClient::GifSearchResult>{});
    Open();
    EXPECT_EQ(search->Searches(), (Texts{"Soccer"}));
    EXPECT_EQ(selector->searchInputField->Text(), "Soccer");
    EXPECT_FALSE(selector->searchInputField->Object().GetComponent<toolkit::input_field::InputFieldDefaultText>()->IsShown())
        << "the hint gives way to the term";
    EXPECT_TRUE(Tiles("LeftColumn").empty());
    EXPECT_TRUE(Tiles("RightColumn").empty());
    Close();

    // No response at all, as opposed to the empty list above. ShowResults treats both alike, after
    // it has cleared the columns.
    search->Script("Soccer", std::nullopt);
    Open();
    EXPECT_EQ(search->Searches(), (Texts{"Soccer", "Soccer"})) << "each opening searches";
    EXPECT_TRUE(Tiles("LeftColumn").empty()) << "no response";
    EXPECT_TRUE(player->Plays().empty());
    // Searches go to the fake client, and nothing was picked, so the loopback service has seen no
    // request.
    EXPECT_EQ(service.RequestCount(), 0u);
}

TEST_F(GifSelectorTest, TheDefaultTermsResultsBalanceTheColumnsAndAPickSendsTheFullGifAndCloses) {
    InGroup();
    Serve(chat::SEND_CHAT_MESSAGE_PATH, std::vector{chat::Image("s1", "me", chat::At(1), "Soccer1-full")});
    ScriptBalancing("Soccer");
    Open();
    ASSERT_EQ(screens.Stack(), (Texts{"HOME", "GIF_SELECTOR"}));
    // The first result goes left on the tie at 0. The second and third go right, at 0 and then
    // 1400 against 2100, and the fourth goes left, at 2100 against 2800. Both columns end at 2800.
    EXPECT_EQ(Urls("LeftColumn"), (Texts{"Soccer1-small", "Soccer4-small"}));
    EXPECT_EQ(Urls("RightColumn"), (Texts{"Soccer2-small", "Soccer3-small"}));
    EXPECT_EQ(Heights("LeftColumn"), (std::vector<float>{2100.0F, 700.0F}));
    EXPECT_EQ(Heights("RightColumn"), (std::vector<float>{1400.0F, 1400.0F}));
    EXPECT_FLOAT_EQ(selector->CurrentLeftHeight(), 2800.0F);
    EXPECT_FLOAT_EQ(selector->CurrentRightHeight(), 2800.0F);
    EXPECT_EQ(player->Registrations().size(), 4u);
    for (const GifImage* tile : Tiles("LeftColumn")) {
        EXPECT_EQ(tile->layoutElement->PreferredWidth(), 700.0F);
    }

    // The first tile on the right is the second result. The tile shows the "-small" address while
    // the message must carry the "-full" one, so the check below fails if the two are mixed up.
    pointer.Tap(Tiles("RightColumn")[0]->button->Object());
    Frames();
    // The answer to the send closes the popup, which starts another slide; the second run gives it
    // time to end before the stack is read.
    Frames();
    const auto sent = Sent();
    // These two are ASSERTs because the lines after them read the first message and its image,
    // which must exist.
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_NE(sent[0]->DataImage, nullptr);
    EXPECT_EQ(sent[0]->DataImage->ImageUrl, "Soccer2-full");
    EXPECT_EQ(sent[0]->ChatId, "chat-g1");
    EXPECT_EQ(screens.Stack(), (Texts{"HOME"}));
    EXPECT_EQ(gifsSelected, 1);
    EXPECT_TRUE(Refused().empty());
}

// The popup's closing and the event both hang on a successful send, so a refused one must leave
// the stack, the count and the tiles as they were.
TEST_F(GifSelectorTest, AFailedSendGoesToTheStatusPolicyAndTheSelectorStays) {
    InGroup();
    Refuse(chat::SEND_CHAT_MESSAGE_PATH, 500);
    ScriptBalancing("Soccer");
    Open();
    pointer.Tap(Tiles("LeftColumn")[0]->button->Object());
    Frames();
    // Comparing the whole list also proves that the failure was reported once and that no other
    // request failed.
    EXPECT_EQ(Refused(), (std::vector<int>{500}));
    EXPECT_EQ(screens.Stack(), (Texts{"HOME", "GIF_SELECTOR"}));
    EXPECT_EQ(gifsSelected, 0);
    EXPECT_EQ(Urls("LeftColumn"), (Texts{"Soccer1-small", "Soccer4-small"})) << "the results stay";
}

TEST_F(GifSelectorTest, TheDisplayHeightIsTheHeightAtWidth700AndZeroForTextsThatAreNoSize) {
    // The row of 3 by 1 shows the truncation: a third of 700 is 233.33 and becomes 233. The last
    // row goes far beyond the int range and is held at its maximum. The rows with 0 cover a zero
    // width and texts that are empty, not numeric, padded, followed by a unit or negative.
    const struct {
        const char* width;
        const char* height;
        int display;
    } cases[] = {
        {"100", "300", 2100}, {"3", "1", 233}, {"0", "300", 0},   {"", "300", 0},    {"abc", "300", 0},
        {"100", "abc", 0},    {"100", "", 0},  {"100", " 50", 0}, {"100", "50px", 0}, {"100", "-50", 0},
        {"1", "99999999999", 2147483647},
    };
    for (const auto& c : cases) {
        // Names the pair of sizes in a failure message, since the rows share one check.
        SCOPED_TRACE(std::string(c.width) + " x " + c.height);
        EXPECT_EQ(GifSelectorDataController::DisplayHeight({"u", c.width, c.height}), c.display);
    }
    // A tie goes left; otherwise the lower column takes the height.
    EXPECT_EQ(&selector->GetShortestObjectPool(0.0F), &selector->leftGifImageObjectPool);
    // The popup is not opened in this test, so the totals start at 0 and the first call, with
    // height 0, leaves the tie standing. From here they run 10 and 0, 10 and 5, 10 and 10, then 11
    // and 10, so each expectation depends on the calls before it.
    EXPECT_EQ(&selector->GetShortestObjectPool(10.0F), &selector->leftGifImageObjectPool);
    EXPECT_EQ(&selector->GetShortestObjectPool(5.0F), &selector->rightGifImageObjectPool);
    EXPECT_EQ(&selector->GetShortestObjectPool(5.0F), &selector->rightGifImageObjectPool);
    EXPECT_EQ(&selector->GetShortestObjectPool(1.0F), &selector->leftGifImageObjectPool);
}

TEST_F(GifSelectorTest, TheCurrentTermDoesNotSearchAgainAndANewTermClearsBothColumnsFirst) {
    ScriptBalancing("Soccer");
    search->Script("Cats", std::vector{FakeGifSearchClient::Result("Cats1", "100", "100")});
    Open();
    // A copy, because the next search changes the player's registrations and the old names are
    // needed for the comparison afterwards.
    const auto before = player->Registrations();
    ASSERT_EQ(before.size(), 4u);

    auto* field = selector->searchInputField.Get();
    field->SetText("Soccer");
    // The callback is raised by hand, as setting the text from code does not raise it. Its second
    // argument is true while typing goes on and false at the end of editing.
    field->editCallback.Raise("Soccer", false);
    selector->SearchForGifs("");
    EXPECT_EQ(search->Searches(), (Texts{"Soccer"})) << "the shown term and an empty one do not search";

    field->editCallback.Raise("Cats", true);
    EXPECT_EQ(search->Searches(), (Texts{"Soccer"})) << "not while typing";
    field->editCallback.Raise("Cats", false);
    EXPECT_EQ(search->Searches(), (Texts{"Soccer", "Cats"}));
    // A set, because neither the order nor a repeated clearing matters, only that each tile
    // registered before is among the cleared ones.
    std::set<std::string> cleared(player->Cleared().begin(), player->Cleared().end());
    for (const auto& [name, url] : before) EXPECT_EQ(cleared.count(name), 1u) << name;
    // The totals were reset by the new search, so the single result meets a tie at 0 and goes
    // left, which leaves the right column empty.
    EXPECT_EQ(Urls("LeftColumn"), (Texts{"Cats1-small"}));
    EXPECT_TRUE(Tiles("RightColumn").empty());
    EXPECT_EQ(player->Registrations().size(), 1u) << "only the new result plays";
}

TEST_F(GifSelectorTest, OpenedAgainTheSameResultsPlayAgain) {
    ScriptBalancing("Soccer");
    Open();
    Close();
    Open();
    // Plays add up over both openings, four each, while the registrations hold only the four tiles
    // now shown. A count of eight there would mean that the first opening's tiles had stayed
    // registered.
    EXPECT_EQ(player->Plays().size(), 8u);
    EXPECT_EQ(player->Registrations().size(), 4u);
    EXPECT_EQ(Urls("LeftColumn"), (Texts{"Soccer1-small", "Soccer4-small"}));
}

TEST_F(GifSelectorTest, ALateAnswerOfAReplacedSearchFillsNothing) {
    ScriptBalancing("Soccer");
    search->Script("Cats", std::vector{FakeGifSearchClient::Result("Cats1", "100", "100")});
    // Held searches stay open until Answer is called with their index in the order they were made:
    // 0 is the default term from Open, 1 is "Cats".
    search->Hold(true);
    Open();
    selector->SearchForGifs("Cats");
    // By now "Cats" is the current term. The old answer carries four results, two of which would
    // stand in the left column if it were still accepted.
    search->Answer(0);
    EXPECT_TRUE(Tiles("LeftColumn").empty());
    search->Answer(1);
    EXPECT_EQ(Urls("LeftColumn"), (Texts{"Cats1-small"}));
}

}  // namespace
}  // namespace game::screens::social

// The home screen's challenge button (the active challenge, its status on a
// server clock ahead of the device, the tap) and the scrolling hot-team line
// frame by frame.

#include "game/views/challenge/play_challenge_widget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/layout/layout_rect.h"
#include "engine/layout/stack_layout.h"
#include "game/views/challenge/challenge_views_fixture.h"
#include "game/views/challenge/message_scroller_controller.h"
#include "network/core/time/server_time.h"

namespace game::views::challenge {
namespace {

using network::core::time::ServerTime;
using platform::time::TimeSpan;

// Sets up a widget with two labels of its own on top of the popup screens. The constructor body
// can link them because the members below are built before it runs, the object first and then the
// parts on it. The clock offset is set through a static call and outlives the fixture, so the
// destructor puts it back to zero for the tests that follow.
class PlayChallengeWidgetTest : public shell::popups::PopupViewTest {
public:
    PlayChallengeWidgetTest() : PopupViewTest({SceneType::CHALLENGE}) {
        widget.characterText = character;
        widget.titleText = title;
        // The server clock runs five hours ahead of the device.
        ServerTime::SetServerOffset(TimeSpan::FromHours(5));
    }
    ~PlayChallengeWidgetTest() override { ServerTime::SetServerOffset(TimeSpan::Zero()); }

    // Keeps the order of the samples, which matters here: the widget picks by list order among
    // challenges of the same rank.
    static PlayChallengeWidget::Challenges List(const std::vector<ChallengeSample>& samples) {
        auto list = std::make_shared<std::vector<ChallengeInfo>>();
        for (const ChallengeSample& sample : samples) list->push_back(sample.Make());
        return list;
    }
    // The end counts from the server clock, the same one Refresh subtracts, so `left` is the time
    // the widget sees whatever the offset is.
    static ChallengeSample Blitz(std::string id, TimeSpan left, bool active = true, bool ended = false) {
        ChallengeSample sample;
        sample.id = std::move(id);
        sample.end = ServerTime::UtcNow() + left;
        sample.userActive = active;
        sample.ended = ended;
        return sample;
    }
    // The end stays at its default, since a cup's status shows seats and no time. Three players
    // show as "3/8".
    static ChallengeSample Cup(std::string id, bool active) {
        ChallengeSample sample;
        sample.id = std::move(id);
        sample.cup = true;
        sample.players = 3;
        sample.userActive = active;
        return sample;
    }

    SceneObject& object = root.CreateChild("PlayChallenge");
    PlayChallengeWidget& widget = *object.AddComponent<PlayChallengeWidget>();
    engine::TextLabel& character = Text(object, "Character");
    engine::TextLabel& title = Text(object, "Title");
};

// Goes from no list, through a list with nothing to pick, to lists where a cup stands behind
// blitzes that would do as well.
TEST_F(PlayChallengeWidgetTest, TheActiveChallengeIsTheFirstRunningOneTheUserIsInCupsFirst) {
    ChallengeInfo active;
    EXPECT_FALSE(PlayChallengeWidget::GetActiveChallenge(nullptr, active));
    // Each entry fails one condition: the first has ended though the user is in it, the other two
    // run without the user.
    EXPECT_FALSE(PlayChallengeWidget::GetActiveChallenge(
        List({Blitz("ended", TimeSpan::FromHours(2), true, true), Blitz("other", TimeSpan::FromHours(2), false),
              Cup("cup", false)}),
        active));
    EXPECT_EQ(active.ChallengeId(), std::nullopt) << "the empty record";
    // The cup comes last in the list and still wins over two running blitzes.
    EXPECT_TRUE(PlayChallengeWidget::GetActiveChallenge(
        List({Blitz("blitz", TimeSpan::FromHours(2)), Blitz("later", TimeSpan::FromHours(2)), Cup("cup", true)}),
        active));
    EXPECT_EQ(active.ChallengeId(), "cup");

    widget.Refresh(List({Blitz("blitz", TimeSpan::FromHours(2)), Cup("cup", true)}));
    EXPECT_EQ(widget.ActiveChallengeID(), "cup");
    EXPECT_EQ(title.Text(), "<sprite name=\"Social league member\"> 3/8");
}

TEST_F(PlayChallengeWidgetTest, ABlitzShowsItsInitialAndTheHoursLeftOnTheServerClock) {
    // 40 minutes is under an hour, 150 minutes is 2.5 hours cut to 2, and 26.5 hours loses a whole
    // day and the half hour, which leaves 2 again.
    const struct {
        TimeSpan left;
        const char* title;
    } cases[] = {
        {TimeSpan::FromMinutes(40), "Blitz ends in <1h"},
        {TimeSpan::FromMinutes(150), "Blitz ends in 2h"},
        {TimeSpan::FromHours(26.5), "Blitz ends in 2h"},
    };
    for (const auto& c : cases) {
        widget.Refresh(List({Blitz("blitz", c.left)}));
        EXPECT_EQ(title.Text(), c.title) << c.left.TotalMinutes();
        EXPECT_EQ(character.Text(), "B");
        EXPECT_EQ(widget.ActiveChallengeID(), "blitz");
    }
    // Exactly three hours reads "3h" only if the clock has not moved between making the sample and
    // Refresh; a moment less would be cut to 2.
    ChallengeSample untitled = Blitz("untitled", TimeSpan::FromHours(3));
    untitled.title = "";
    widget.Refresh(List({untitled}));
    EXPECT_EQ(character.Text(), "");
    // The empty title still takes its place in the term, hence the leading space.
    EXPECT_EQ(title.Text(), " ends in 3h");
    ChallengeSample accented = Blitz("accented", TimeSpan::FromHours(3));
    // É takes two bytes in UTF-8, so taking just the first byte would fail here.
    accented.title = "Élite";
    widget.Refresh(List({accented}));
    EXPECT_EQ(character.Text(), "É") << "a whole character";
}

// Taps twice on one widget, first with an active challenge and then without. Settle follows each
// change to the popup stack before the stack is read.
TEST_F(PlayChallengeWidgetTest, TheTapOpensTheActiveChallengeOrTheLobby) {
    widget.Refresh(List({Blitz("blitz", TimeSpan::FromHours(2))}));
    widget.OnPlayClicked();
    Settle();
    ASSERT_EQ(Stack(), (Texts{"HOME", "CHALLENGE"}));
    EXPECT_EQ(transitions.Stack().back().dataContext->ID(), "blitz");
    // Clears the first popup, so the second check again finds one CHALLENGE above HOME.
    transitions.CloseAllPopups();
    Settle();

    // The same blitz, but the user is not in it. The id kept from the first Refresh has to go, or
    // the tap would open the blitz again.
    widget.Refresh(List({Blitz("blitz", TimeSpan::FromHours(2), false)}));
    EXPECT_EQ(widget.ActiveChallengeID(), "");
    EXPECT_EQ(title.Text(), "");
    widget.OnPlayClicked();
    Settle();
    ASSERT_EQ(Stack(), (Texts{"HOME", "CHALLENGE"}));
    // Both a missing context and one with an empty id count as the lobby.
    const auto& context = transitions.Stack().back().dataContext;
    EXPECT_TRUE(context == nullptr || context->ID().empty()) << "the lobby";
}

// Builds a row with the scroller and its stack inside a viewport 400 wide. The template hangs
// under the root and not under the row, so the row's child count is the number of copies.
class MessageScrollerTest : public shell::popups::PopupViewTest {
public:
    MessageScrollerTest() {
        engine::LayoutRect::On(viewport).SetSizeDelta({400, 40});
        auto& rowRect = engine::LayoutRect::On(row);
        // Anchors and pivot both sit on the left edge, so the row's own width has no part in its
        // x.
        rowRect.SetAnchors({0, 0}, {0, 1});
        rowRect.SetPivot({0, 0.5F});
        stack.SetSpacing(20);
        // The copies keep the template's width of 100, which with the spacing of 20 makes the
        // period 120.
        stack.SetControlsChildWidth(false);
        auto& copy = *messageTemplate.AddComponent<ChallengeScrollingMessage>();
        copy.messageText = *messageTemplate.AddComponent<engine::TextLabel>();
        engine::LayoutRect::On(messageTemplate).SetSizeDelta({100, 40});
        messageTemplate.SetActive(false);
        scroller.messageTemplate = messageTemplate;
        scroller.scrollSpeed = 300;
    }

    float X() { return engine::LayoutRect::On(row).AnchoredPosition().x; }

    SceneObject& viewport = root.CreateChild("Viewport");
    SceneObject& row = viewport.CreateChild("Row");
    engine::HorizontalStack& stack = *row.AddComponent<engine::HorizontalStack>();
    MessageScrollerController& scroller = *row.AddComponent<MessageScrollerController>();
    SceneObject& messageTemplate = root.CreateChild("Message");
};

TEST_F(MessageScrollerTest, TenCopiesScrollLeftAndJumpBackOnePeriodAtATime) {
    scroller.SetMessage("Hot team", engine::Color::FromBytes(255, 0, 0));
    ASSERT_EQ(row.ChildCount(), 10U);
    for (std::size_t i = 0; i < row.ChildCount(); ++i) {
        auto* copy = row.Child(i).GetComponent<engine::TextLabel>();
        EXPECT_EQ(copy->Text(), "Hot team");
        EXPECT_EQ(copy->GetColor(), engine::Color::FromBytes(255, 0, 0));
    }
    scroller.SetMessage("Again", engine::Color::FromBytes(255, 0, 0));
    EXPECT_EQ(row.ChildCount(), 10U) << "the pool is reused";

    engine.Frame(TimeSpan::Zero());  // the first layout gives the copies their width
    // The frame before took no time and so moved the row by nothing; the shifts below are measured
    // from here.
    const float start = X();
    // 0.1 s a frame at 300 units a second: 30 units; the period is 100 + 20.
    const float expected[] = {-30, -60, -90, -0, -30};
    // The fourth step reaches -120, a whole period, and wraps to 0; the fifth starts over from
    // there.
    for (const float x : expected) {
        engine.Frame(TimeSpan::FromMilliseconds(100));
        EXPECT_NEAR(X() - start, x, 0.01F);
    }
}

TEST_F(MessageScrollerTest, NothingMovesWithoutACopyOrWhileTheFirstHasNoWidth) {
    // SetMessage has not run, so there is no pool and OnUpdate returns at once.
    engine.RunFrames(3, TimeSpan::FromMilliseconds(100));
    EXPECT_EQ(X(), 0.0F) << "no message yet";
    // Without a template SetMessage returns before it makes the pool, so the later call can still
    // build one from the restored template.
    scroller.messageTemplate = {};
    scroller.SetMessage("Hot team", engine::Color{});
    EXPECT_EQ(row.ChildCount(), 0U) << "no template";
    scroller.messageTemplate = messageTemplate;
    // Set before SetMessage, as the copies take their size from the template when they are made.
    engine::LayoutRect::On(messageTemplate).SetSizeDelta({0, 40});
    scroller.SetMessage("Hot team", engine::Color{});
    engine.RunFrames(3, TimeSpan::FromMilliseconds(100));
    EXPECT_EQ(X(), 0.0F);
}

}  // namespace
}  // namespace game::views::challenge

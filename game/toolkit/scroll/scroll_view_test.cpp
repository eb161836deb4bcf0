/*
 * Checks ScrollView on a vertical list of ten rows, through simulated drags and direct position
 * calls. The fixture records the normalized position from each OnValueChanged, while the tests
 * read position, speed and range from the view itself. Where rows are added or hidden, frames have
 * to run before the checks, because the content is resized in the view's late update and not at
 * the change.
 */
#include "game/toolkit/scroll/scroll_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/toolkit/scroll/scroll_fixture.h"

namespace game::toolkit::scroll {
namespace {

using engine::LayoutAxis;
using engine::Vector2;

// A list of 10 rows of 100 in a 300-high viewport: the content's top rests
// at the viewport's top at position 0 and its bottom reaches the viewport's
// bottom at 700.
class ScrollViewTest : public ScrollTest {
public:
    ScrollView& list = MakeScroll(root, "List", {200.0F, 300.0F}, LayoutAxis::VERTICAL, 10, {200.0F, 100.0F}, "Row");
    std::vector<Vector2> changes;

    // The content gets its size from its rows only once frames run, so before this the range would
    // not yet be 0 to 700.
    ScrollViewTest() {
        list.OnValueChanged.Add([this](Vector2 position) { changes.push_back(position); });
        engine.RunFrames(2);
    }
    float Position() const { return list.Position(LayoutAxis::VERTICAL); }
    // Drags the list by `distance` (up is positive) in 10-unit steps, slowly.
    void DragList(float distance) {
        // The extra step makes up for the first one, which only begins the drag: 200 becomes 21
        // steps, of which 20 move the content. Distances are cut down to whole tens.
        const int steps = int(std::abs(distance) / 10.0F) + 1;
        DragBy(CenterOf(list), {0.0F, distance > 0 ? 10.0F : -10.0F}, steps);
    }
};

TEST_F(ScrollViewTest, TheContentIsSizedToItsRowsAndADragMovesItUntilAnEnd) {
    EXPECT_FLOAT_EQ(list.content->Height(), 1000.0F);
    EXPECT_FLOAT_EQ(list.MinPosition(LayoutAxis::VERTICAL), 0.0F);
    EXPECT_FLOAT_EQ(list.MaxPosition(LayoutAxis::VERTICAL), 700.0F);
    // The cases build on each other, each starting where the last one ended: 0, 200, then 1100
    // held to 700, then 400, then -600 held to 0. Reordering them changes the expected positions.
    const struct {
        const char* name;
        float drag;
        float position;
    } cases[] = {
        {"down at the top stays", -200.0F, 0.0F},
        {"up by 200", 200.0F, 200.0F},
        {"up past the end stops there", 900.0F, 700.0F},
        {"down by 300", -300.0F, 400.0F},
        {"down past the top stops there", -1000.0F, 0.0F},
    };
    for (const auto& c : cases) {
        DragList(c.drag);
        EXPECT_FLOAT_EQ(Position(), c.position) << c.name;
        EXPECT_FLOAT_EQ(list.Velocity().y, 0.0F) << c.name << ": let go at rest";
    }
    // World rectangles are resolved by layout, so a frame must pass between the last move and
    // comparing the top edges.
    engine.Frame();
    EXPECT_FLOAT_EQ(list.content->WorldRect().YMax(), list.GetComponent<engine::LayoutRect>()->WorldRect().YMax());
}

TEST_F(ScrollViewTest, TheContentFollowsItsRowsAsTheyComeAndGo) {
    list.SetNormalizedPosition({0.0F, 0.0F});
    // Hidden rows take no space: five rows of 100 leave 500, and the end moves from 700 to 500 -
    // 300 = 200. The content stood at 700 and has to be pulled back to it.
    for (int i = 5; i < 10; ++i) list.content->Object().Child(std::size_t(i)).SetActive(false);
    engine.Frame();
    EXPECT_FLOAT_EQ(list.content->Height(), 500.0F);
    EXPECT_FLOAT_EQ(Position(), 200.0F) << "held at the new end";
    // The five visible rows and the new one give 500 + 250 = 750, so the end lies at 450.
    AddEntry(list.content->Object(), "Extra", {200.0F, 250.0F});
    engine.Frame();
    EXPECT_FLOAT_EQ(list.content->Height(), 750.0F);
    EXPECT_FLOAT_EQ(list.MaxPosition(LayoutAxis::VERTICAL), 450.0F);

    list.SetNormalizedPosition({0.0F, 0.0F});
    // Only the row of 250 stays visible, less than the viewport's 300. The content was at its
    // bottom end, so reaching 0 shows that it was sent back to the top and did not merely stay
    // put.
    for (int i = 0; i < 5; ++i) list.content->Object().Child(std::size_t(i)).SetActive(false);
    engine.Frame();
    EXPECT_FLOAT_EQ(list.content->Height(), 250.0F);
    EXPECT_FLOAT_EQ(Position(), 0.0F) << "too short to scroll: back at the top";
    EXPECT_FLOAT_EQ(list.NormalizedPosition().y, 1.0F);
}

TEST_F(ScrollViewTest, AScrollViewBuiltHiddenAndShownWithNewRowsSizesItsContentToThem) {
    const struct {
        const char* name;
        bool inFrame;  // shown and filled inside a frame, before the scroll view has run once
    } cases[] = {{"between frames", false}, {"inside a frame", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& page = root.CreateChild(std::string("Page ") + c.name);
        page.SetActive(false);
        ScrollView& hidden = MakeScroll(page, "Hidden", {200.0F, 300.0F}, LayoutAxis::VERTICAL, 1, {200.0F, 100.0F}, "R");
        engine.RunFrames(2);
        const auto showAndFill = [&] {
            page.SetActive(true);
            for (int i = 0; i < 4; ++i) AddEntry(hidden.content->Object(), "Late" + std::to_string(i), {200.0F, 100.0F});
        };
        if (c.inFrame) {
            // A posted task runs during the next frame and not right away. It uses page and hidden
            // by reference, so the frames that run it have to come before this round of the loop
            // ends.
            ASSERT_TRUE(engine.Loop().Queue().Post(showAndFill));
        } else {
            showAndFill();
        }
        // The first frame runs the posted task and the second gives the newly shown view its own
        // late update. One original row and four late ones make 500, which leaves 200 to scroll.
        engine.RunFrames(2);
        EXPECT_FLOAT_EQ(hidden.content->Height(), 500.0F);
        EXPECT_FLOAT_EQ(hidden.MaxPosition(LayoutAxis::VERTICAL), 200.0F);
    }
}

TEST_F(ScrollViewTest, AFlickKeepsMovingAndSlowsToRest) {
    // Five of the six steps move the content, 40 in all, which leaves the flick plenty of room
    // before the end at 700.
    DragBy(CenterOf(list), {0.0F, 8.0F}, 6, true);
    const float released = Position();
    ASSERT_GT(list.Velocity().y, 100.0F);
    std::vector<float> steps;
    float last = released;
    // The limit of 400 frames keeps the test from hanging if the speed never reaches zero.
    for (int frame = 0; frame < 400 && list.Velocity().y != 0.0F; ++frame) {
        engine.Frame();
        steps.push_back(Position() - last);
        last = Position();
    }
    EXPECT_FLOAT_EQ(list.Velocity().y, 0.0F) << "at rest";
    EXPECT_GT(Position(), released + 20.0F) << "it went on after the release";
    EXPECT_LE(Position(), 700.0F);
    ASSERT_GE(steps.size(), 3U);
    // The small allowance absorbs rounding, as each step is the difference of two float positions.
    // The size check before it makes sure there are steps to compare.
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i], steps[i - 1] + 1e-3F) << "slowing";

    // A fast flick runs into the end and stops there.
    DragBy(CenterOf(list), {0.0F, 40.0F}, 8, true);
    // The speed must be zero as well as the position held, since a speed left over at the end
    // would mean the view is still trying to move.
    engine.RunFrames(200);
    EXPECT_FLOAT_EQ(Position(), 700.0F);
    EXPECT_FLOAT_EQ(list.Velocity().y, 0.0F);
}

TEST_F(ScrollViewTest, StopMovementAndAPressEndAFlick) {
    for (const bool byPress : {false, true}) {
        // Back to the top, so that the second round's flick has the same room as the first.
        list.SetNormalizedPosition({0.0F, 1.0F});
        DragBy(CenterOf(list), {0.0F, 8.0F}, 6, true);
        engine.Frame();
        // Proves the flick is still running; without this the test could pass on a list that had
        // already come to rest.
        ASSERT_NE(list.Velocity().y, 0.0F);
        if (byPress) {
            pointer.PressAt(CenterOf(list));
        } else {
            list.StopMovement();
        }
        const float stopped = Position();
        engine.RunFrames(10);
        EXPECT_FLOAT_EQ(Position(), stopped) << (byPress ? "press" : "StopMovement");
        // The press is held through the ten frames, so the release cannot affect the position
        // being compared.
        if (byPress) pointer.Release();
    }
}

TEST_F(ScrollViewTest, NormalizedPositionRunsFromTheTopAtOneToTheBottomAtZero) {
    EXPECT_FLOAT_EQ(list.NormalizedPosition().y, 1.0F);
    EXPECT_FLOAT_EQ(list.NormalizedPosition().x, 0.0F) << "an axis that does not move reads as its start";
    list.SetNormalizedPosition({0.0F, 0.0F});
    EXPECT_FLOAT_EQ(Position(), 700.0F);
    list.SetNormalizedPosition({0.0F, 0.25F});
    EXPECT_FLOAT_EQ(Position(), 525.0F);
    EXPECT_FLOAT_EQ(list.NormalizedPosition().y, 0.25F);
    list.SetNormalizedPosition({0.0F, 7.0F});
    EXPECT_FLOAT_EQ(Position(), 0.0F) << "held to 0 to 1";
}

TEST_F(ScrollViewTest, OnValueChangedFollowsEveryMoveWithTheNormalizedPosition) {
    list.SetNormalizedPosition({0.0F, 0.5F});
    // The same value again leaves the content at 350 and must raise nothing.
    list.SetNormalizedPosition({0.0F, 0.5F});
    ASSERT_EQ(changes.size(), 1U) << "not moved the second time";
    EXPECT_FLOAT_EQ(changes[0].y, 0.5F);
    changes.clear();
    // Eleven steps, ten of them moving, take the content from 350 to 450. The last event therefore
    // carries (700 - 450) / 700.
    DragList(100.0F);
    EXPECT_EQ(changes.size(), 10U) << "one per moving drag step";
    EXPECT_FLOAT_EQ(changes.back().y, (700.0F - 450.0F) / 700.0F);
}

TEST_F(ScrollViewTest, AContentShorterThanTheViewportDoesNotMove) {
    ScrollView& shortList = MakeScroll(root, "Short", {200.0F, 300.0F}, LayoutAxis::VERTICAL, 2, {200.0F, 100.0F}, "R");
    engine::LayoutRect::On(shortList.Object()).SetAnchoredPosition({0.0F, -200.0F});
    engine.RunFrames(2);
    const float start = shortList.Position(LayoutAxis::VERTICAL);
    // Two rows of 100 in a viewport of 300 leave nothing to scroll. Both directions and a jump to
    // the bottom are tried, because a wrong range could show at one end only.
    DragBy(CenterOf(shortList), {0.0F, 10.0F}, 10);
    DragBy(CenterOf(shortList), {0.0F, -10.0F}, 10);
    shortList.SetNormalizedPosition({0.0F, 0.0F});
    EXPECT_FLOAT_EQ(shortList.Position(LayoutAxis::VERTICAL), start);
    EXPECT_FLOAT_EQ(shortList.NormalizedPosition().y, 1.0F);
}

}  // namespace
}  // namespace game::toolkit::scroll

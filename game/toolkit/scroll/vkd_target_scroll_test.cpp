/*
 * Scrolls a list of ten rows to chosen targets and checks two things together: the resulting
 * position and the log of end events. The fixture records both events in one vector, so their
 * order and number show as well as their arrival. The tests cover placement with and without
 * animation, the calls that end early or replace a run, and a target that the layout moves within
 * the frame.
 */
#include "game/toolkit/scroll/vkd_target_scroll.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/toolkit/scroll/scroll_fixture.h"
#include "testing/logging/log_capture.h"

namespace game::toolkit::scroll {
namespace {

using engine::LayoutAxis;
using engine::LayoutRect;
using ::testing::ElementsAre;
using Type = VKDTargetScroll::TargetType;

// Ten rows of 100 in a 300-high list: row i's top stands at the viewport's
// top at position 100 i, its centre at the centre at 100 i - 100 and its
// bottom at the bottom at 100 i - 200, held to 0 to 700.
class TargetScrollTest : public ScrollTest {
public:
    ScrollView& list = MakeScroll(root, "List", {200.0F, 300.0F}, LayoutAxis::VERTICAL, 10, {200.0F, 100.0F}, "Row");
    VKDTargetScroll* scroll = nullptr;
    std::vector<std::string> events;

    TargetScrollTest() {
        // scrollView stays empty, so the component uses the ScrollView on its own object.
        scroll = list.Object().AddComponent<VKDTargetScroll>();
        scroll->OnSegmentAnimationFinished().Add([this] { events.push_back("segment"); });
        scroll->OnFullAnimationFinished().Add([this] { events.push_back("full"); });
        engine.RunFrames(2);
    }
    // The index is the row's current place among the content's children, so inserting a row
    // changes what it returns.
    const LayoutRect* Row(int index) const {
        return list.content->Object().Child(std::size_t(index)).GetComponent<LayoutRect>();
    }
    float Position() const { return list.Position(LayoutAxis::VERTICAL); }
};

TEST_F(TargetScrollTest, TheTargetStandsAtItsPlaceHeldWithinTheRangeWithBothEventsInOrder) {
    const struct {
        const char* name;
        int row;
        Type type;
        float position;
    } cases[] = {
        {"top", 3, Type::TOP, 300.0F},
        {"centre", 3, Type::CENTER, 200.0F},
        {"bottom", 3, Type::BOTTOM, 100.0F},
        {"top near the end: held", 9, Type::TOP, 700.0F},
        {"bottom at the start: held", 0, Type::BOTTOM, 0.0F},
    };
    for (const bool animate : {false, true}) {
        for (const auto& c : cases) {
            // Halfway is 350, which equals none of the expected positions; an animated call
            // therefore has a distance to cover and cannot finish at once as already there.
            list.SetNormalizedPosition({0.0F, 0.5F});
            events.clear();
            scroll->GoToTarget(Row(c.row), c.type, animate);
            if (animate) {
                // An animated call returns before its end events; they come while the frames run.
                EXPECT_TRUE(events.empty()) << c.name;
                engine.RunFrames(40);
            }
            EXPECT_FLOAT_EQ(Position(), c.position) << c.name << (animate ? ", animated" : ", instant");
            EXPECT_THAT(events, ElementsAre("segment", "full")) << c.name;
        }
    }
}

TEST_F(TargetScrollTest, AlreadyThereANewCallOrATargetOutsideTheContentStillEndsWithBothEvents) {
    scroll->GoToTarget(Row(3), Type::TOP, false);
    events.clear();
    scroll->GoToTarget(Row(3), Type::TOP, true);
    EXPECT_THAT(events, ElementsAre("segment", "full")) << "already there: at once";

    events.clear();
    // Three frames leave this run unfinished when the next call arrives. The single pair of events
    // checked below shows that the replaced run raises none of its own.
    scroll->GoToTarget(Row(8), Type::TOP, true);
    engine.RunFrames(3);
    scroll->GoToTarget(Row(1), Type::TOP, true);
    engine.RunFrames(40);
    EXPECT_FLOAT_EQ(Position(), 100.0F) << "the new call replaces the running one";
    EXPECT_THAT(events, ElementsAre("segment", "full"));

    test_kit::logging::LogCapture::Instance().Clear();
    events.clear();
    engine::SceneObject& outside = root.CreateChild("Outside");
    // This target exists but hangs beside the list, and the next is null; both take the same path,
    // with one warning and one pair of events each, and leave the list at 100.
    scroll->GoToTarget(&engine::LayoutRect::On(outside), Type::CENTER, true);
    scroll->GoToTarget(nullptr, Type::CENTER, true);
    EXPECT_FLOAT_EQ(Position(), 100.0F);
    EXPECT_THAT(events, ElementsAre("segment", "full", "segment", "full"));
    EXPECT_EQ(test_kit::logging::LogCapture::Instance().At(test_kit::logging::LogLevel::WARNING).size(), 2U);
}

TEST_F(TargetScrollTest, AtTheEndOfTheFrameTheTargetIsReachedWhereTheFramesLayoutPutIt) {
    scroll->GoToTargetEndOfFrame(Row(3), Type::TOP, false);
    // Later in the same frame a new row goes in above it.
    engine::SceneObject& added = AddEntry(list.content->Object(), "New", {200.0F, 100.0F});
    // At index 0 the new row pushes the target from fourth to fifth place, so its top is at 400,
    // not the 300 it had when the call was made.
    added.SetIndexInParent(0);
    EXPECT_TRUE(events.empty());
    engine.Frame();
    EXPECT_FLOAT_EQ(Position(), 400.0F);
    EXPECT_THAT(events, ElementsAre("segment", "full"));
}

}  // namespace
}  // namespace game::toolkit::scroll

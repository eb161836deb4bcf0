/*
 * Runs the paginator in a small scene: a header with a stretched row for the steps, a marker
 * beside that row and an inactive step template. The tests drive Setup and AnimateToIndex, then
 * compare the states with the looks that are switched on and the marker's world centre with that
 * of the current step. Frames are run where layout or the marker's move has to catch up.
 */
#include "game/toolkit/header_step_paginator/header_step_paginator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/widgets/image.h"
#include "testing/engine/engine_fixture.h"

namespace game::toolkit::header_step_paginator {
namespace {

using engine::LayoutRect;
using engine::SceneObject;
using State = PaginatorStep::State;
using ::testing::ElementsAre;

// Wires the scene fields by hand, as a scene would. The tests only call the paginator and read
// positions.
class PaginatorTest : public test_kit::engine::EngineTest {
public:
    SceneObject& root = scene.CreateObject("Canvas");
    SceneObject& header = root.CreateChild("Header");
    HeaderStepPaginator* paginator = nullptr;

    PaginatorTest() {
        root.AddComponent<engine::Canvas>();
        LayoutRect::On(header).SetSizeDelta({300.0F, 60.0F});
        SceneObject& steps = header.CreateChild("Steps");
        // The stack widens its children, so steps that prefer only 10 units spread over the 300
        // wide header. Their centres then lie well apart, and a marker under the wrong step is
        // noticed.
        steps.AddComponent<engine::HorizontalStack>()->SetExpandsChildWidth(true);
        LayoutRect::On(steps).SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
        LayoutRect::On(steps).SetSizeDelta({0.0F, 0.0F});
        SceneObject& marker = header.CreateChild("Marker");
        marker.AddComponent<engine::Image>();
        LayoutRect::On(marker).SetSizeDelta({20.0F, 4.0F});

        // The template hangs under the root and not under "Steps", so the child count of "Steps"
        // covers pooled steps alone.
        SceneObject& step = root.CreateChild("Step");
        step.SetActive(false);
        step.AddComponent<engine::LayoutSize>()->SetPreferredWidth(10.0F);
        auto* view = step.AddComponent<PaginatorStep>();
        view->title = step.CreateChild("Title").AddComponent<engine::TextLabel>();
        view->doneLook = step.CreateChild("Done");
        view->currentLook = step.CreateChild("Current");
        view->upcomingLook = step.CreateChild("Upcoming");

        paginator = header.AddComponent<HeaderStepPaginator>();
        paginator->stepTemplate = step;
        paginator->stepParent = steps;
        paginator->marker = LayoutRect::On(marker);
    }

    // Besides collecting the states, checks for each step that exactly the look of its state is
    // switched on, so every use of States() tests the looks as well.
    std::vector<State> States() const {
        std::vector<State> states;
        for (const PaginatorStep* step : paginator->Steps()) {
            EXPECT_EQ(step->doneLook->IsActiveSelf(), step->GetState() == State::DONE);
            EXPECT_EQ(step->currentLook->IsActiveSelf(), step->GetState() == State::CURRENT);
            EXPECT_EQ(step->upcomingLook->IsActiveSelf(), step->GetState() == State::UPCOMING);
            states.push_back(step->GetState());
        }
        return states;
    }
    float MarkerX() const { return paginator->marker->WorldRect().Center().x; }
    // Does not check the index: callers keep it below the number of steps in use.
    float StepX(int index) const {
        return LayoutRect::On(paginator->Steps()[std::size_t(index)]->Object()).WorldRect().Center().x;
    }
};

TEST_F(PaginatorTest, StepsShowDoneCurrentAndUpcomingAndTheMarkerMovesUnderTheCurrentOne) {
    paginator->Setup({"Name", "Colours", "Jersey", "Emblem"});
    engine.Frame();
    ASSERT_EQ(paginator->Steps().size(), 4U);
    EXPECT_EQ(paginator->Steps()[2]->title->Text(), "Jersey");
    EXPECT_EQ(paginator->CurrentIndex(), 0);
    EXPECT_THAT(States(), ElementsAre(State::CURRENT, State::UPCOMING, State::UPCOMING, State::UPCOMING));
    EXPECT_FLOAT_EQ(MarkerX(), StepX(0)) << "placed at once by Setup";

    paginator->AnimateToIndex(2);
    EXPECT_THAT(States(), ElementsAre(State::DONE, State::DONE, State::CURRENT, State::UPCOMING));
    // One frame is shorter than MARKER_SECONDS, so the marker must be strictly between the two
    // steps. That tells an animated move from an instant one.
    engine.Frame();
    EXPECT_GT(MarkerX(), StepX(0));
    EXPECT_LT(MarkerX(), StepX(2)) << "on its way";
    // Enough frames for the whole move to end, so the marker can be compared with its goal and not
    // with a point on the way.
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(MarkerX(), StepX(2));

    const struct {
        int asked;
        int current;
    } clamped[] = {{9, 3}, {-2, 0}};
    for (const auto& c : clamped) {
        paginator->AnimateToIndex(c.asked);
        engine.RunFrames(30);
        EXPECT_EQ(paginator->CurrentIndex(), c.current) << c.asked;
        EXPECT_FLOAT_EQ(MarkerX(), StepX(c.current)) << c.asked;
    }
}

TEST_F(PaginatorTest, ASecondSetupReusesTheStepsAndStartsOver) {
    paginator->Setup({"A", "B", "C"});
    // No frame runs before the next Setup, so the move to the third step is still pending. Setup
    // has to stop it, or the marker would leave the first step during the frame below.
    paginator->AnimateToIndex(2);
    paginator->Setup({"X", "Y"});
    engine.Frame();
    // Two titles after three leave the third object in the pool: it stays a child of "Steps", but
    // Steps() no longer returns it.
    EXPECT_EQ(header.Find("Steps")->ChildCount(), 3U);
    EXPECT_THAT(States(), ElementsAre(State::CURRENT, State::UPCOMING));
    EXPECT_FLOAT_EQ(MarkerX(), StepX(0));
    // Without steps there is no current one, and a later AnimateToIndex must not make one up.
    paginator->Setup({});
    EXPECT_EQ(paginator->CurrentIndex(), -1);
    paginator->AnimateToIndex(1);
    EXPECT_EQ(paginator->CurrentIndex(), -1);
}

}  // namespace
}  // namespace game::toolkit::header_step_paginator

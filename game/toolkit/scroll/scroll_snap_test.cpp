/*
 * Exercises ScrollSnap on a five-page horizontal carousel through simulated drags, direct calls
 * and marker buttons, and checks the rest positions and events that follow. The fixture's
 * listeners record events in its members, so a test can match which were raised and in what order.
 * A typical test puts the carousel on a known page with an instant SetTarget, clears the records,
 * acts, lets frames run with Settle and then compares. Clearing comes after the setup move because
 * even an instant SetTarget can change the active page and leave entries.
 */
#include "game/toolkit/scroll/scroll_snap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "game/toolkit/scroll/scroll_fixture.h"
#include "engine/scene/group_visibility.h"
#include "engine/widgets/button.h"

namespace game::toolkit::scroll {
namespace {

using engine::LayoutAxis;
using engine::LayoutRect;
using engine::SceneObject;
using engine::Vector2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Five pages of 300 in a 300-wide viewport: page i rests at position -300 i.
class ScrollSnapTest : public ScrollTest {
public:
    ScrollView& carousel =
        MakeScroll(root, "Carousel", {300.0F, 200.0F}, LayoutAxis::HORIZONTAL, 5, {300.0F, 200.0F}, "Page");
    ScrollSnap* snap = nullptr;
    std::vector<int> snapped;
    std::vector<int> activeChanges;
    std::vector<std::tuple<int, int, float>> positions;
    int dragStarts = 0;

    // The listeners are attached before the two frames run, so events raised while the pages are
    // first laid out are recorded too. The position update test matches activeChanges without
    // clearing it first, and so relies on these frames raising no page change.
    ScrollSnapTest() {
        snap = carousel.Object().AddComponent<ScrollSnap>();
        snap->OnSnappedToIndex.Add([this](int index) { snapped.push_back(index); });
        snap->OnActivePageChange.Add([this](int index) { activeChanges.push_back(index); });
        snap->OnPositionUpdated.Add([this](int a, int b, float t) { positions.emplace_back(a, b, t); });
        snap->OnDragStart.Add([this] { ++dragStarts; });
        engine.RunFrames(2);
    }
    float Position() const { return carousel.Position(LayoutAxis::HORIZONTAL); }
    SceneObject& Content() const { return carousel.content->Object(); }
    // Forty frames is the time the tests allow an animated snap. They compare exact rest positions
    // afterwards, so a slower snap would need a larger number here.
    void Settle() { engine.RunFrames(40); }
    // Leaves dragStarts running, which is why the drag test compares it with a count taken
    // beforehand.
    void Clear() {
        snapped.clear();
        activeChanges.clear();
        positions.clear();
    }
};

TEST_F(ScrollSnapTest, AReleaseMovesAtMostOnePageFromWhereTheDragBegan) {
    // From page 1 at -300, eleven steps of -10 move the content ten times, to -400, still nearer
    // page 1. Twenty-one steps reach -500, nearer page 2 at -600. Sixty-one steps reach -900,
    // exactly page 3, yet the release must settle on page 2, one page from the start. The flick
    // covers only 40, so its speed and not its distance has to carry it on.
    const struct {
        const char* name;
        float step;  // per frame; the first one only begins the drag
        int steps;
        bool flick;
        int page;
    } cases[] = {
        {"a third of a page left snaps back", -10.0F, 11, false, 1},
        {"two thirds of a page left goes on", -10.0F, 21, false, 2},
        {"two thirds of a page right goes back", 10.0F, 21, false, 0},
        {"a short fast flick left goes on", -20.0F, 3, true, 2},
        {"two pages left still goes one", -10.0F, 61, false, 2},
    };
    for (const auto& c : cases) {
        // Puts each case back on page 1, wherever the previous one ended.
        snap->SetTarget(1, true);
        Clear();
        const int starts = dragStarts;
        DragBy(CenterOf(carousel), {c.step, 0.0F}, c.steps, c.flick);
        Settle();
        EXPECT_EQ(dragStarts, starts + 1) << c.name;
        EXPECT_FLOAT_EQ(Position(), -300.0F * float(c.page)) << c.name;
        EXPECT_EQ(snap->ActivePageIndex(), c.page) << c.name;
        // One entry is expected even when the content snaps back to the page it came from, so the
        // event reports a finished snap and not a change of page.
        EXPECT_THAT(snapped, ElementsAre(c.page)) << c.name << ": once";
    }
}

TEST_F(ScrollSnapTest, SetTargetMovesWithoutTheSnapEventAndSnapToTargetRaisesItWhenAsked) {
    snap->SetTarget(3, true);
    EXPECT_FLOAT_EQ(Position(), -900.0F) << "instant";
    snap->SetTarget(1, false);
    EXPECT_TRUE(snap->IsSnapping());
    Settle();
    EXPECT_FLOAT_EQ(Position(), -300.0F) << "animated";
    // Valid indices here are 0 to 4. Both the instant and the animated call must leave the target
    // at 1 as well as the position.
    snap->SetTarget(7, true);
    snap->SetTarget(-1, false);
    EXPECT_FLOAT_EQ(Position(), -300.0F) << "out of range: ignored";
    EXPECT_EQ(snap->TargetIndex(), 1);
    EXPECT_THAT(snapped, IsEmpty());

    snap->SetTarget(*Content().Child(4).GetComponent<LayoutRect>());
    EXPECT_EQ(snap->TargetIndex(), 4);
    EXPECT_FLOAT_EQ(Position(), -300.0F) << "by rectangle it only becomes the target";
    // With false the content travels from -300 to -1200 and no event follows; the same call with
    // true further down gives the single entry 2.
    snap->SnapToTarget(false);
    Settle();
    EXPECT_FLOAT_EQ(Position(), -1200.0F);
    EXPECT_THAT(snapped, IsEmpty());
    snap->SetTarget(*Content().Child(2).GetComponent<LayoutRect>());
    snap->SnapToTarget(true);
    Settle();
    EXPECT_THAT(snapped, ElementsAre(2));

    snap->SetTarget(*Content().Child(0).GetComponent<LayoutRect>());
    snap->SnapToTarget(true);
    // Three frames leave the snap from -600 to 0 under way. No frame runs between hiding the
    // carousel and the checks, so both the landing and its event have to happen within SetActive.
    engine.RunFrames(3);
    carousel.Object().SetActive(false);
    EXPECT_FLOAT_EQ(Position(), 0.0F) << "hidden mid-snap it lands";
    EXPECT_THAT(snapped, ElementsAre(2, 0));
}

TEST_F(ScrollSnapTest, PagesAreTheActiveChildrenThatAreNotFullyTransparent) {
    Content().Child(1).SetActive(false);
    // Opacity 0 takes a page out, while 0.3 keeps it in. With child 1 inactive as well, three of
    // the five pages remain.
    Content().Child(3).AddComponent<engine::GroupVisibility>()->SetOpacity(0.0F);
    Content().Child(4).AddComponent<engine::GroupVisibility>()->SetOpacity(0.3F);
    engine.RunFrames(2);
    std::vector<std::string> names;
    for (LayoutRect* page : snap->GetActiveChildren()) names.push_back(page->Object().Name());
    EXPECT_THAT(names, ElementsAre("Page0", "Page2", "Page4"));
    EXPECT_EQ(snap->ActiveChildCount(), 3);
    // Indices count the remaining pages, not the children: index 1 is Page2, which is child 2.
    snap->SetTarget(1, true);
    EXPECT_EQ(snap->ActivePage(), Content().Child(2).GetComponent<LayoutRect>());
    EXPECT_EQ(snap->ActivePageIndex(), 1);
}

TEST_F(ScrollSnapTest, WithoutPagesNothingIsActiveAndTheOperationsDoNothing) {
    for (SceneObject* page : Content().Children()) page->SetActive(false);
    engine.RunFrames(2);
    EXPECT_EQ(snap->ActivePageIndex(), -1);
    EXPECT_EQ(snap->ActiveChildCount(), 0);
    EXPECT_EQ(snap->ActivePage(), nullptr);
    EXPECT_EQ(snap->TargetIndex(), -1);
    // With no pages even index 0 is out of range, so the call, the snap and a real drag must each
    // end without an event.
    snap->SetTarget(0, true);
    snap->SnapToTarget(true);
    DragBy(CenterOf(carousel), {-10.0F, 0.0F}, 5);
    Settle();
    EXPECT_THAT(snapped, IsEmpty());
    EXPECT_EQ(snap->GetTargetPosition(0), (Vector2{}));
}

TEST_F(ScrollSnapTest, TargetPositionsAreThoseOfThePagesAndZeroOutOfRange) {
    // Page 2 rests at 2 * -300 = -600. The vertical part is expected to be the carousel's current
    // position on that axis.
    EXPECT_EQ(snap->GetTargetPosition(2), (Vector2{-600.0F, carousel.Position(LayoutAxis::VERTICAL)}));
    EXPECT_EQ(snap->GetTargetPosition(5), (Vector2{}));
    EXPECT_EQ(snap->GetTargetPosition(-1), (Vector2{}));
}

TEST_F(ScrollSnapTest, PositionUpdatesNameThePagesAroundTheCentreAndActivePageChangesFollowTheNearest) {
    // The tuple holds the page before, the page after and the fraction between them: -450 is 1.5
    // pages in, giving 1, 2 and 0.5, and -675 is 2.25 pages in, giving 2, 3 and 0.25. At the last
    // page no next one exists, so it is named twice.
    carousel.SetPosition(LayoutAxis::HORIZONTAL, -450.0F);
    // Calling back() on an empty vector is undefined, so the test has to stop here if no update
    // came.
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.back(), std::make_tuple(1, 2, 0.5F));
    carousel.SetPosition(LayoutAxis::HORIZONTAL, -675.0F);
    EXPECT_EQ(positions.back(), std::make_tuple(2, 3, 0.25F));
    carousel.SetPosition(LayoutAxis::HORIZONTAL, -1200.0F);
    EXPECT_EQ(positions.back(), std::make_tuple(4, 4, 0.0F)) << "the last page";
    EXPECT_THAT(activeChanges, ElementsAre(1, 2, 4)) << "-450 is as near page 1 as page 2: the first wins";

    Clear();
    snap->SetTarget(0, true);
    // Twenty moves of -10 take the content from 0 to -200, past the halfway point at -150 where
    // page 1 becomes the nearest. The 0 recorded before it comes from SetTarget leaving page 4.
    DragBy(CenterOf(carousel), {-10.0F, 0.0F}, 21);
    EXPECT_THAT(activeChanges, ElementsAre(0, 1)) << "during the drag too";
}

TEST_F(ScrollSnapTest, RefreshPaginatorShowsOneMarkerPerPageAndTheActiveOneTinted) {
    SceneObject& markers = root.CreateChild("Markers");
    markers.AddComponent<engine::HorizontalStack>()->SetSpacing(4.0F);
    LayoutRect::On(markers).SetAnchoredPosition({0.0F, -200.0F});
    SceneObject& marker = AddEntry(root, "Marker", {20.0F, 20.0F});
    // The template sits under root and not under the markers' parent, so it is not among the
    // children counted below.
    marker.SetActive(false);
    marker.AddComponent<SnapButton>();
    snap->paginatorTemplate = marker;
    snap->paginatorParent = markers;
    snap->markerActiveColor = engine::Color{1.0F, 0.0F, 0.0F, 1.0F};
    snap->SetTarget(2, true);

    const auto tints = [&] {
        std::vector<bool> active;
        for (SceneObject* shown : snap->PageMarkers()) {
            active.push_back(shown->GetComponent<engine::Image>()->GetColor() == snap->markerActiveColor);
        }
        return active;
    };
    snap->RefreshPaginator();
    EXPECT_EQ(tints(), (std::vector<bool>{false, false, true, false, false}));

    // Six pages less the two hidden ones leave Page2 to Page5, so four markers are in use while
    // the fifth stays under the parent.
    AddEntry(Content(), "Page5", {300.0F, 200.0F});
    Content().Child(0).SetActive(false);
    Content().Child(1).SetActive(false);
    engine.RunFrames(2);
    snap->RefreshPaginator();
    EXPECT_EQ(snap->PageMarkers().size(), 4U) << "added and removed pages";
    EXPECT_EQ(markers.ChildCount(), 5U) << "pooled";
    // Index 0 is now Page2. The tint has to move without another RefreshPaginator, so the change
    // of target must update it.
    snap->SetTarget(0, true);
    EXPECT_EQ(tints(), (std::vector<bool>{true, false, false, false}));

    // A marker's snap button snaps to its page, with the snap event.
    engine.Frame();
    // The markers need a layout pass before their world rectangles are read for the press. Marker
    // 2 stands for the third of Page2 to Page5, which is Page4.
    SceneObject* third = snap->PageMarkers()[2];
    pointer.PressAt(third->GetComponent<LayoutRect>()->WorldRect().Center());
    pointer.Release();
    Settle();
    EXPECT_EQ(snap->ActivePageIndex(), 2);
    EXPECT_EQ(snap->ActivePage()->Object().Name(), "Page4");
    EXPECT_THAT(snapped, ElementsAre(2));
}

TEST_F(ScrollSnapTest, ResetStatesStopsASnapAndForgetsTheDragSilently) {
    snap->SetTarget(2, false);
    engine.RunFrames(3);
    const float stopped = Position();
    // The snap to -600 is only three frames old; if it were still running, the Settle that follows
    // would carry the content on.
    snap->ResetStates();
    Settle();
    EXPECT_FLOAT_EQ(Position(), stopped);

    snap->SetTarget(1, true);
    Clear();
    pointer.PressAt(CenterOf(carousel));
    // The first move only begins the drag, so the other twenty shift the content from -300 to
    // -500. That is between two pages, where it could not rest if the release still caused a snap.
    for (int i = 0; i < 21; ++i) pointer.MoveBy({-10.0F, 0.0F});
    snap->ResetStates();
    pointer.Release();
    Settle();
    EXPECT_THAT(snapped, IsEmpty()) << "the forgotten drag's release snaps nowhere";
    EXPECT_FLOAT_EQ(Position(), -500.0F);
}

TEST_F(ScrollSnapTest, ASnapButtonSetsItsTextAndColour) {
    SceneObject& object = AddEntry(root, "Group2", {80.0F, 30.0F});
    auto* button = object.AddComponent<SnapButton>();
    button->label = object.CreateChild("Label").AddComponent<engine::TextLabel>();
    button->graphic = object.GetComponent<engine::Image>();
    button->SetText("Group 2");
    button->SetColor(engine::Color{0.0F, 0.0F, 1.0F, 1.0F});
    EXPECT_EQ(button->label->Text(), "Group 2");
    EXPECT_EQ(button->graphic->GetColor(), (engine::Color{0.0F, 0.0F, 1.0F, 1.0F}));
    button->SnapCallback();  // not bound: nothing
    // Once bound, the same callback snaps to page 3 with the event. The single entry also shows
    // that the unbound call left nothing behind.
    button->scrollSnap = snap;
    button->index = 3;
    button->SnapCallback();
    Settle();
    EXPECT_THAT(snapped, ElementsAre(3));
}

}  // namespace
}  // namespace game::toolkit::scroll

/*
 * Checks the page container through its public calls: which page counts as shown, where the pages
 * stand during and after a slide, where GoBack leads and when the change event is raised. The
 * fixture builds the pages and runs a first frame. A test then starts a change, runs one frame to
 * see the slide in motion, and calls Settle to run it to its end. Shown and Only give the visible
 * pages as lists to compare, and AllAtRest finds a page that a slide left out of place.
 */
#include "game/shell/pages/content_page_root.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/toolkit/tabs/tab_bar.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/pointer.h"
#include "testing/logging/log_capture.h"

namespace game::shell::pages {
namespace {

using engine::LayoutRect;
using engine::SceneObject;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The case lists rely on this value: 3 is the last valid index and 4 the first one out of range.
constexpr int kPages = 4;

// A canvas with a page container of four stretched pages, page 0 shown.
class ContentPageRootTest : public test_kit::engine::EngineTest {
public:
    SceneObject& canvas = scene.CreateObject("Canvas");
    // A child of the canvas, so a test can take it out of the active hierarchy by hiding the
    // canvas and leave the container's own flag alone.
    SceneObject& container = canvas.CreateChild("Pages");
    ContentPageRoot* pages = nullptr;

    ContentPageRootTest() {
        canvas.AddComponent<engine::Canvas>();
        // Stretched anchors tie the container's width to the canvas. That width is the distance of
        // a slide; at zero no page would move and the side checks would fail.
        LayoutRect::On(container).SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
        pages = container.AddComponent<ContentPageRoot>();
        // The pages are added after the component, so hiding pages 1 to 3 is left to OnStart.
        for (int i = 0; i < kPages; ++i) {
            SceneObject& page = container.CreateChild("Page" + std::to_string(i));
            LayoutRect::On(page).SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
        }
        engine.Frame();
        // Drops what the set-up logged, so a test that counts warnings sees only its own.
        LogCapture::Instance().Clear();
    }

    SceneObject& Page(int index) { return container.Child(static_cast<std::size_t>(index)); }
    // The pages rest at x 0, so the sign tells on which side of its place a page stands.
    float X(int index) { return LayoutRect::On(Page(index)).AnchoredPosition().x; }
    // Which pages are shown, in order.
    std::vector<bool> Shown() {
        std::vector<bool> shown;
        // Asks for the page's own flag, which keeps the answer useful while the canvas above is
        // hidden.
        for (int i = 0; i < kPages; ++i) shown.push_back(Page(i).IsActiveSelf());
        return shown;
    }
    // Only(2) gives false, false, true, false.
    static std::vector<bool> Only(int index) {
        std::vector<bool> shown(kPages, false);
        shown[static_cast<std::size_t>(index)] = true;
        return shown;
    }
    // A slide that does not end fails the test here, but the assertion leaves only Settle, and the
    // calling test goes on.
    void Settle() { ASSERT_TRUE(engine.RunUntil([&] { return !pages->IsSliding(); })); }
    // Every page back at its resting place.
    bool AllAtRest() {
        for (int i = 0; i < kPages; ++i) {
            if (X(i) != 0.0F) return false;
        }
        return true;
    }
};

TEST_F(ContentPageRootTest, AtFirstTheStartPageShowsAlone) {
    EXPECT_EQ(pages->CurrentPage(), 0);
    EXPECT_EQ(pages->CurrentContentPage(), &Page(0));
    EXPECT_EQ(Shown(), Only(0));
}

TEST_F(ContentPageRootTest, ASlideBringsTheNewPageFromTheSideOfItsIndexAndEndsWithOnlyItShown) {
    const struct {
        int from;
        int to;
        bool fromTheRight;
    } cases[] = {{0, 2, true}, {3, 1, false}, {1, 2, true}, {2, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        // Puts the starting page up at once and forgets the remembered pages, so no case depends
        // on the one before.
        pages->SetPage(c.from);
        pages->GoToPage(c.to);
        EXPECT_EQ(pages->CurrentPage(), c.to) << "the page a slide brings in counts as shown";
        // The leaving page still stands at 0 when the slide begins; only after a frame can both
        // pages be seen off their places.
        engine.Frame();
        ASSERT_TRUE(pages->IsSliding());
        EXPECT_TRUE(Page(c.from).IsActiveSelf());
        EXPECT_TRUE(Page(c.to).IsActiveSelf());
        // Mirrors the left-hand cases so that the same two checks fit both directions: for 3 to 1
        // the new page has a negative x, and times -1 it is positive.
        const float side = c.fromTheRight ? 1.0F : -1.0F;
        EXPECT_GT(side * X(c.to), 0.0F) << "the new page comes in from its side";
        EXPECT_LT(side * X(c.from), 0.0F) << "the old page leaves to the other";
        Settle();
        EXPECT_EQ(Shown(), Only(c.to));
        EXPECT_TRUE(AllAtRest());
        EXPECT_EQ(pages->CurrentContentPage(), &Page(c.to));
    }
    EXPECT_THAT(LogCapture::Instance().AtLeast(LogLevel::WARNING), ::testing::IsEmpty());
}

TEST_F(ContentPageRootTest, EachChangeEndsOnItsPageWithTheRememberedPagesItLeaves) {
    using Step = std::function<void(ContentPageRoot&, ContentPageRootTest&)>;
    const auto go = [](int index) -> Step { return [index](ContentPageRoot& p, ContentPageRootTest&) { p.GoToPage(index); }; };
    const Step back = [](ContentPageRoot& p, ContentPageRootTest&) { p.GoBack(); };
    // `after` holds one page per step. In the GoBackToStartPage case the steps end on 1, 3, 0, 2,
    // 0, 0: the call forgets the pages remembered so far, going to 2 remembers 0, the first GoBack
    // returns there, and the second finds nothing remembered and stays on 0.
    const struct {
        const char* name;
        std::vector<Step> steps;
        // The page shown after each step, and the warnings at the end.
        std::vector<int> after;
        // The out of range case expects four: for 4, -1, 7 and the canvas, which is no child of
        // the container. Its closing GoBack aims at page 0, which is already shown, and logs
        // nothing.
        std::size_t warnings = 0;
    } cases[] = {
        {"SetPage by index", {[](ContentPageRoot& p, ContentPageRootTest&) { p.SetPage(2); }}, {2}},
        {"SetPage by page", {[](ContentPageRoot& p, ContentPageRootTest& t) { p.SetPage(t.Page(3)); }}, {3}},
        {"GoToPage by page", {[](ContentPageRoot& p, ContentPageRootTest& t) { p.GoToPage(t.Page(1)); }}, {1}},
        {"SetToStartPage", {go(2), [](ContentPageRoot& p, ContentPageRootTest&) { p.SetToStartPage(); }, back}, {2, 0, 0}},
        {"SetPage forgets", {go(1), go(2), [](ContentPageRoot& p, ContentPageRootTest&) { p.SetPage(3); }, back}, {1, 2, 3, 0}},
        {"GoBackToStartPage", {go(1), go(3), [](ContentPageRoot& p, ContentPageRootTest&) { p.GoBackToStartPage(); }, go(2), back, back},
         {1, 3, 0, 2, 0, 0}},
        {"GoBack over three", {go(1), go(2), go(3), back, back, back, back}, {1, 2, 3, 2, 1, 0, 0}},
        {"GoBack with none", {[](ContentPageRoot& p, ContentPageRootTest&) { p.SetPage(2); }, back}, {2, 0}},
        {"out of range",
         {go(4), go(-1), [](ContentPageRoot& p, ContentPageRootTest&) { p.SetPage(7); },
          [](ContentPageRoot& p, ContentPageRootTest& t) { p.SetPage(t.canvas); }, back},
         {0, 0, 0, 0, 0},
         4},
        {"the shown page", {go(0), go(2), go(2), back}, {0, 2, 2, 0}},
    };
    std::vector<int> raised;
    pages->OnPageChanged.Add([&raised](int page) { raised.push_back(page); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Also empties the history. It runs before the log and the raised pages are cleared, so
        // the reset itself is not counted in the case.
        pages->SetPage(0);
        LogCapture::Instance().Clear();
        raised.clear();
        std::vector<int> after;
        std::vector<int> changes;
        for (const Step& step : c.steps) {
            const int before = pages->CurrentPage();
            step(*pages, *this);
            Settle();
            after.push_back(pages->CurrentPage());
            // The expected events are worked out from the page before and after each step, so a
            // step that goes to the shown page or out of range must raise none.
            if (pages->CurrentPage() != before) changes.push_back(pages->CurrentPage());
            EXPECT_EQ(Shown(), Only(pages->CurrentPage()));
            EXPECT_TRUE(AllAtRest());
        }
        EXPECT_THAT(after, ElementsAreArray(c.after));
        EXPECT_EQ(raised, changes) << "raised once for each change of the shown page, and only then";
        EXPECT_EQ(LogCapture::Instance().At(LogLevel::WARNING).size(), c.warnings);
    }
}

TEST_F(ContentPageRootTest, AChangeDuringASlideEndsItAtOnceFirst) {
    pages->GoToPage(1);
    engine.Frame();
    ASSERT_TRUE(pages->IsSliding());
    pages->GoToPage(2);
    // The first slide is over: page 0 gone and at rest; page 1 now leaves.
    EXPECT_FALSE(Page(0).IsActiveSelf());
    EXPECT_EQ(X(0), 0.0F);
    // Page 1 was on its way in when the second slide began. It reads 0 because the first slide was
    // ended before the second took page 1's resting place.
    EXPECT_EQ(X(1), 0.0F);
    engine.Frame();
    EXPECT_LT(X(1), 0.0F);
    EXPECT_GT(X(2), 0.0F);
    Settle();
    EXPECT_EQ(Shown(), Only(2));
    // The history now holds 0 and 1, and the last one is taken first.
    pages->GoBack();
    Settle();
    EXPECT_EQ(pages->CurrentPage(), 1) << "both slides left a page behind";

    // An instant change during a slide too.
    pages->GoToPage(3);
    // One frame moves pages 1 and 3 off their places, which gives SetPage something to put right.
    engine.Frame();
    pages->SetPage(0);
    EXPECT_FALSE(pages->IsSliding());
    EXPECT_EQ(Shown(), Only(0));
    EXPECT_TRUE(AllAtRest());
}

TEST_F(ContentPageRootTest, HiddenTheContainerChangesPagesAtOnceAndASlideCutOffEndsAtItsEnd) {
    std::vector<int> raised;
    pages->OnPageChanged.Add([&raised](int page) { raised.push_back(page); });
    // The container's own flag stays set; SlideTo looks at the whole hierarchy and so changes the
    // page at once.
    canvas.SetActive(false);
    pages->GoToPage(2);
    EXPECT_FALSE(pages->IsSliding());
    EXPECT_EQ(Shown(), Only(2));
    EXPECT_EQ(raised, std::vector<int>{2});

    canvas.SetActive(true);
    pages->GoToPage(3);
    EXPECT_EQ(raised, (std::vector<int>{2, 3})) << "as the slide starts";
    engine.Frame();
    ASSERT_TRUE(pages->IsSliding());
    canvas.SetActive(false);
    // No frame runs between hiding the canvas and these checks, so the slide has to be ended
    // within the SetActive call itself.
    EXPECT_FALSE(pages->IsSliding());
    EXPECT_EQ(Shown(), Only(3));
    EXPECT_TRUE(AllAtRest());
}

TEST_F(ContentPageRootTest, ATabBarSwitchesThePages) {
    SceneObject& barObject = canvas.CreateChild("Bar");
    barObject.AddComponent<engine::HorizontalStack>();
    // Three tabs of 100 by 50 fill this size exactly.
    LayoutRect::On(barObject).SetSizeDelta({300.0F, 50.0F});
    // Kept inactive until the tabs and the pages are set, so the bar becomes active with both in
    // place.
    barObject.SetActive(false);
    auto* bar = barObject.AddComponent<toolkit::tabs::TabBar>();
    for (int i = 0; i < 3; ++i) {
        SceneObject& tab = barObject.CreateChild("Tab" + std::to_string(i));
        tab.AddComponent<engine::Image>();
        auto* size = tab.AddComponent<engine::LayoutSize>();
        size->SetPreferredWidth(100.0F);
        size->SetPreferredHeight(50.0F);
        bar->tabs.push_back({tab.AddComponent<engine::Button>(), tab.CreateChild("On"), tab.CreateChild("Off")});
    }
    bar->pages = pages;
    barObject.SetActive(true);
    // Gives the stack a frame to place the tabs before the pointer looks for one.
    engine.Frame();
    test_kit::engine::Pointer pointer(engine);

    pointer.Tap("Canvas/Bar/Tab2");
    EXPECT_TRUE(pages->IsSliding()) << "a tapped tab slides to its page";
    Settle();
    EXPECT_EQ(Shown(), Only(2));
    // With true the bar changes the page at once, in contrast to the tap above, which slides.
    bar->GoToTab(1, true);
    EXPECT_FALSE(pages->IsSliding());
    EXPECT_EQ(Shown(), Only(1));
}

}  // namespace
}  // namespace game::shell::pages

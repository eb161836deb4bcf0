/*
 * Drives a three-tab bar through taps and direct calls and checks what it tells its pages and its
 * listeners. The recording page component and the OnValueChanged listener write to one shared log,
 * so a single ElementsAre checks both the calls and their order. The bar's own state is checked
 * beside it through CurrentTab and the looks.
 */
#include "game/toolkit/tabs/tab_bar.h"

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
#include "testing/engine/pointer.h"
#include "testing/logging/log_capture.h"

namespace game::toolkit::tabs {
namespace {

using engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Texts = std::vector<std::string>;

// Records each page shown, with the tab whose selected look shows by then.
class RecordingPages final : public engine::CopyableComponent<RecordingPages>, public TabPages {
public:
    // Both pointers are set by the fixture before the bar can show a page; ShowPage uses them
    // unchecked.
    Texts* log = nullptr;
    TabBar* bar = nullptr;

    void ShowPage(int index, bool animate) override {
        std::string selected = "none";
        for (std::size_t i = 0; i < bar->tabs.size(); ++i) {
            // Read during the call, so the entry proves that the looks had already switched when
            // the page was asked for. If several selected looks were active, the last index would
            // win.
            if (bar->tabs[i].selectedLook->IsActiveSelf()) selected = std::to_string(i);
        }
        log->push_back("page " + std::to_string(index) + (animate ? " animated" : " instant") + " (look " +
                       selected + ")");
    }
};

class TabBarTest : public test_kit::engine::EngineTest {
public:
    SceneObject& root = scene.CreateObject("Canvas");
    SceneObject& barObject = root.CreateChild("Bar");
    test_kit::engine::Pointer pointer{engine};
    TabBar* bar = nullptr;
    Texts log;

    TabBarTest() {
        root.AddComponent<engine::Canvas>();
        barObject.AddComponent<engine::HorizontalStack>();
        engine::LayoutRect::On(barObject).SetSizeDelta({300.0F, 50.0F});
        // Inactive while the tabs are filled in, so that waking, which reads tabs and defaultTab,
        // finds them complete when the bar is activated below.
        barObject.SetActive(false);
        bar = barObject.AddComponent<TabBar>();
        for (int i = 0; i < 3; ++i) {
            SceneObject& tab = barObject.CreateChild("Tab" + std::to_string(i));
            tab.AddComponent<engine::Image>();
            auto* size = tab.AddComponent<engine::LayoutSize>();
            size->SetPreferredWidth(100.0F);
            size->SetPreferredHeight(50.0F);
            bar->tabs.push_back({tab.AddComponent<engine::Button>(), tab.CreateChild("On"), tab.CreateChild("Off")});
        }
        // Differs from the field's own default of 0, so a bar that ignored the setting would fail
        // the first test.
        bar->defaultTab = 1;
        auto* pages = root.CreateChild("Pages").AddComponent<RecordingPages>();
        pages->log = &log;
        pages->bar = bar;
        bar->pages = pages;
        barObject.SetActive(true);
        // Writes to the same log as the pages, which makes the page-before-event order visible.
        bar->OnValueChanged.Add([this](int tab) { log.push_back("changed " + std::to_string(tab)); });
        engine.Frame();
    }

    std::vector<bool> Looks() const {
        std::vector<bool> looks;
        for (const auto& tab : bar->tabs) {
            // The two looks of a tab must be opposites, so every call to Looks also catches a tab
            // that shows both or neither.
            EXPECT_NE(tab.selectedLook->IsActiveSelf(), tab.unselectedLook->IsActiveSelf());
            looks.push_back(tab.selectedLook->IsActiveSelf());
        }
        return looks;
    }
};

// The empty log shows that waking asks for no page; the listener is added only after the wake, so
// the log cannot speak for the event there.
TEST_F(TabBarTest, TheDefaultTabStartsCurrentShownByItsLookOnly) {
    EXPECT_EQ(bar->CurrentTab(), 1);
    EXPECT_EQ(Looks(), (std::vector<bool>{false, true, false}));
    EXPECT_THAT(log, IsEmpty());
}

// The tap takes the default instant = false and so animates; the direct call passes true and the
// page is shown instantly.
TEST_F(TabBarTest, ATapSwitchesTheLooksThenThePageThenRaisesTheEvent) {
    pointer.Tap("Canvas/Bar/Tab2");
    EXPECT_THAT(log, ElementsAre("page 2 animated (look 2)", "changed 2"));
    EXPECT_EQ(bar->CurrentTab(), 2);
    EXPECT_EQ(Looks(), (std::vector<bool>{false, false, true}));
    log.clear();
    bar->GoToTab(0, true);
    EXPECT_THAT(log, ElementsAre("page 0 instant (look 0)", "changed 0"));
}

TEST_F(TabBarTest, TheCurrentADisabledOrAMissingTabDoesNothing) {
    test_kit::logging::LogCapture::Instance().Clear();
    bar->GoToTab(1);
    bar->EnableTab(0, false);
    bar->GoToTab(0);
    pointer.Tap("Canvas/Bar/Tab0");
    bar->GoToTab(3);
    bar->GoToTab(-1);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(bar->CurrentTab(), 1);
    // The two warnings come from tabs 3 and -1. The current tab and the disabled one are refused
    // silently.
    EXPECT_EQ(test_kit::logging::LogCapture::Instance().At(test_kit::logging::LogLevel::WARNING).size(), 2U);

    // Enabling does not select by itself: the log gains entries only from the tap that follows.
    bar->EnableTab(0, true);
    pointer.Tap("Canvas/Bar/Tab0");
    EXPECT_THAT(log, ElementsAre("page 0 animated (look 0)", "changed 0"));

    bar->EnableTab(0, false);
    EXPECT_EQ(bar->CurrentTab(), 0) << "disabling the shown tab keeps it shown";
    EXPECT_EQ(Looks(), (std::vector<bool>{true, false, false}));
}

// The first reset finds tab 1 already current and returns early. After a move to tab 2 the same
// call switches back, without animation.
TEST_F(TabBarTest, ResetToDefaultGoesThereAtOnceOnlyWhenAnotherTabShows) {
    bar->ResetToDefault();
    EXPECT_THAT(log, IsEmpty());
    bar->GoToTab(2);
    log.clear();
    bar->ResetToDefault();
    EXPECT_THAT(log, ElementsAre("page 1 instant (look 1)", "changed 1"));
    EXPECT_EQ(bar->CurrentTab(), 1);
}

}  // namespace
}  // namespace game::toolkit::tabs

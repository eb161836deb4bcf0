/*
 * Moves a five-line scale by drags and by calls on its snap, then checks which lines were
 * highlighted and which are active. The fixture gives each line a label and a listener that
 * appends the line's number to one shared list, so a missed, repeated or wrong highlight shows in
 * its contents. Settle must run before a snapped move is checked, because the highlight comes only
 * when the snap comes to rest.
 */
#include "game/toolkit/scroll_selection_line/scroll_selection_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layout/layout_rect.h"
#include "game/toolkit/scroll/scroll_fixture.h"

namespace game::toolkit::scroll_selection_line {
namespace {

using engine::LayoutAxis;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Five lines of 300 on a 300-wide snap; each line logs its highlights.
class ScrollSelectionLineTest : public scroll::ScrollTest {
public:
    scroll::ScrollView& scale =
        MakeScroll(root, "Scale", {300.0F, 200.0F}, LayoutAxis::HORIZONTAL, 5, {300.0F, 200.0F}, "Line");
    scroll::ScrollSnap* snap = nullptr;
    std::vector<ScrollSelectionLine*> lines;
    std::vector<int> highlighted;

    ScrollSelectionLineTest() {
        // Added before the lines, so that a line with no scrollSnap set can find it among its
        // ancestors.
        snap = scale.Object().AddComponent<scroll::ScrollSnap>();
        engine::SceneObject& content = scale.content->Object();
        for (int i = 0; i < 5; ++i) {
            engine::SceneObject& line = content.Child(static_cast<std::size_t>(i));
            auto* text = line.CreateChild("ValueText").AddComponent<engine::TextLabel>();
            auto* selection = line.AddComponent<ScrollSelectionLine>();
            selection->valueText = *text;
            selection->SetValueText(std::to_string(100 * i));
            selection->SetActiveInstant(false);
            selection->OnHighlighted.Add([this, i] { highlighted.push_back(i); });
            lines.push_back(selection);
        }
        engine.RunFrames(2);
    }
    void Settle() { engine.RunFrames(40); }
    std::vector<bool> Active() const {
        std::vector<bool> active;
        for (const auto* line : lines) active.push_back(line->IsActive());
        return active;
    }
    // Reads the label's own colour, so the tests check what is shown and not just the active flag.
    const engine::Color& TextColor(int i) const { return lines[static_cast<std::size_t>(i)]->valueText->GetColor(); }
};

TEST_F(ScrollSelectionLineTest, ASettledSnapHighlightsItsLineOnceAndTurnsTheOthersInactive) {
    EXPECT_EQ(lines[3]->valueText->Text(), "300");
    lines[0]->SetActiveInstant(true);
    EXPECT_EQ(TextColor(0), lines[0]->activeColor);

    DragBy(CenterOf(scale), {-10.0F, 0.0F}, 21);
    Settle();
    EXPECT_THAT(highlighted, ElementsAre(1));
    EXPECT_THAT(Active(), ElementsAre(false, true, false, false, false));
    EXPECT_EQ(TextColor(0), lines[0]->inactiveColor);
    EXPECT_EQ(TextColor(1), lines[1]->activeColor);

    snap->SetTarget(engine::LayoutRect::On(lines[3]->Object()));
    snap->SnapToTarget(true);
    Settle();
    EXPECT_THAT(highlighted, ElementsAre(1, 3));
    EXPECT_THAT(Active(), ElementsAre(false, false, false, true, false));
}

TEST_F(ScrollSelectionLineTest, AMoveWithoutTheSnapCallbackHighlightsNothing) {
    snap->SetTarget(engine::LayoutRect::On(lines[2]->Object()));
    snap->SnapToTarget(false);
    Settle();
    snap->SetTarget(4, true);
    EXPECT_THAT(highlighted, IsEmpty());
    EXPECT_THAT(Active(), ElementsAre(false, false, false, false, false));
}

TEST_F(ScrollSelectionLineTest, AHiddenLineIsNotHighlightedAndListensOnceWhenShownAgain) {
    // Hidden, line 1 is no page: the snap's page 1 is then line 2.
    lines[1]->Object().SetActive(false);
    snap->SetTarget(1, true);
    snap->SnapToTarget(true);
    Settle();
    EXPECT_THAT(highlighted, ElementsAre(2));

    lines[1]->Object().SetActive(false);
    // Showing the line subscribes it again. Had hiding it left the earlier subscription in place,
    // the settle below would log 1 twice.
    lines[1]->Object().SetActive(true);
    engine.RunFrames(2);
    // Drops the 2 logged above, so only the next settle counts.
    highlighted.clear();
    snap->SetTarget(engine::LayoutRect::On(lines[1]->Object()));
    snap->SnapToTarget(true);
    Settle();
    EXPECT_THAT(highlighted, ElementsAre(1));
}

}  // namespace
}  // namespace game::toolkit::scroll_selection_line

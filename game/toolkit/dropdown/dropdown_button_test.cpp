/*
 * Drives a dropdown of ints through a small scene and checks its label, its option list and the
 * choices it raises. The fixture wires a canvas with a row template, the dropdown's object and an
 * unrelated button. Tests call Setup, then press objects by scene path through Open and Choose,
 * which run a frame after the tap so the result can be read. A listener appends raised choices to
 * `selected`, so an empty vector means that no choice was raised.
 */
#include "game/toolkit/dropdown/dropdown_button.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/pointer.h"

namespace game::toolkit::dropdown {
namespace {

using engine::LayoutRect;
using engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DropdownTest : public test_kit::engine::EngineTest {
public:
    SceneObject& root = scene.CreateObject("Canvas");
    SceneObject& other = root.CreateChild("Other");
    test_kit::engine::Pointer pointer{engine};
    DropdownButton<int>* dropdown = nullptr;
    std::vector<int> selected;

    DropdownTest() {
        root.AddComponent<engine::Canvas>();
        other.AddComponent<engine::Image>();
        other.AddComponent<engine::Button>();
        // This button sits 450 units below the dropdown, well clear of a list 90 units high, so a
        // tap on it counts as outside the list.
        LayoutRect::On(other).SetAnchoredPosition({0.0F, -250.0F});

        SceneObject& row = root.CreateChild("Row");
        // The template stays inactive so that it neither shows nor takes taps itself.
        row.SetActive(false);
        row.AddComponent<engine::Image>();
        // The row height sets the list's height: three options of 30 make the 90 expected below.
        // The width of 100 does not carry over, as the list takes the button's width.
        LayoutRect::On(row).SetSizeDelta({100.0F, 30.0F});
        // The text is no hit target, so a tap in the middle of a row lands on the row and not on
        // its label.
        row.CreateChild("Text").AddComponent<engine::TextLabel>()->SetHitTarget(false);

        SceneObject& object = root.CreateChild("Formation");
        object.AddComponent<engine::Image>();
        LayoutRect::On(object).SetSizeDelta({160.0F, 40.0F});
        LayoutRect::On(object).SetAnchoredPosition({0.0F, 200.0F});
        // The object is inactive while the component is added, so the label and the template are
        // already assigned when it becomes active.
        object.SetActive(false);
        dropdown = object.AddComponent<DropdownButton<int>>();
        dropdown->label = object.CreateChild("Label").AddComponent<engine::TextLabel>();
        dropdown->optionTemplate = row;
        object.SetActive(true);
        dropdown->displayText = [](const int& value) { return "4-" + std::to_string(value) + "-2"; };
        dropdown->OnOptionSelected.Add([this](int value) { selected.push_back(value); });
        engine.Frame();
    }

    void Open() {
        pointer.Tap("Canvas/Formation");
        engine.Frame();
    }
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        // A closed dropdown has no list and reads as no rows.
        if (SceneObject* list = dropdown->List()) {
            for (SceneObject* row : list->Children()) {
                rows.push_back(row->Find("Text")->GetComponent<engine::TextLabel>()->Text());
            }
        }
        return rows;
    }
    // Takes the option's position, not its value: with {3, 4, 5}, index 2 picks 5. The list must
    // be open, since its pointer is used unchecked.
    void Choose(std::size_t index) {
        pointer.Tap(dropdown->List()->Child(index).Path());
        engine.Frame();
    }
    std::string Label() const { return dropdown->label->Text(); }
};

TEST_F(DropdownTest, SetupShowsTheSelectionAndRaisesNothing) {
    dropdown->Setup(4, {3, 4, 5});
    EXPECT_EQ(Label(), "4-4-2");
    dropdown->Setup(1, {3, 4, 5});
    EXPECT_EQ(Label(), "4-1-2") << "a selection missing from the options";
    EXPECT_THAT(selected, IsEmpty());
    EXPECT_FALSE(dropdown->IsOpen());
}

TEST_F(DropdownTest, APressOpensTheOptionsBelowTheButtonAndAChoiceRaisesOnceAndCloses) {
    dropdown->Setup(4, {3, 4, 5});
    Open();
    ASSERT_TRUE(dropdown->IsOpen());
    EXPECT_THAT(Rows(), ElementsAre("4-3-2", "4-4-2", "4-5-2"));
    const engine::Rect button = dropdown->Object().GetComponent<LayoutRect>()->WorldRect();
    const engine::Rect list = dropdown->List()->GetComponent<LayoutRect>()->WorldRect();
    EXPECT_FLOAT_EQ(list.x, button.x);
    // World y grows upwards, so the list's top edge meeting the button's lower edge means that it
    // hangs directly below.
    EXPECT_FLOAT_EQ(list.YMax(), button.y);
    EXPECT_FLOAT_EQ(list.width, button.width);
    EXPECT_FLOAT_EQ(list.height, 90.0F);

    Choose(2);
    EXPECT_THAT(selected, ElementsAre(5));
    EXPECT_EQ(Label(), "4-5-2");
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_EQ(root.FindChild("Formation Blocker"), nullptr) << "the list is gone";
}

TEST_F(DropdownTest, ChoosingTheShownOptionOrTappingOutsideOnlyCloses) {
    dropdown->Setup(4, {3, 4, 5});
    Open();
    // Index 1 is the value 4, which is already selected, so the list closes without raising
    // anything.
    Choose(1);
    EXPECT_FALSE(dropdown->IsOpen());
    int otherClicks = 0;
    other.GetComponent<engine::Button>()->OnClick().Add([&] { ++otherClicks; });
    Open();
    pointer.Tap("Canvas/Other");
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_EQ(otherClicks, 0) << "the tap outside belongs to the list";
    EXPECT_THAT(selected, IsEmpty());
    EXPECT_EQ(Label(), "4-4-2");
}

TEST_F(DropdownTest, ADropdownThatIsNotInteractableIgnoresPresses) {
    dropdown->Setup(4, {3, 4, 5});
    Open();
    // Turning interaction off closes an open list at once; no frame runs before the check.
    dropdown->SetInteractable(false);
    EXPECT_FALSE(dropdown->IsOpen());
    Open();
    EXPECT_FALSE(dropdown->IsOpen());
    dropdown->SetInteractable(true);
    Open();
    EXPECT_TRUE(dropdown->IsOpen());
    dropdown->Object().SetActive(false);
    EXPECT_FALSE(dropdown->IsOpen()) << "hidden, it closes";
}

TEST_F(DropdownTest, WithoutADisplayFunctionTheOptionShowsItsText) {
    // Without the function, 7 reads as "7" and not as "4-7-2".
    dropdown->displayText = nullptr;
    dropdown->Setup(7, {7, 8});
    EXPECT_EQ(Label(), "7");
}

}  // namespace
}  // namespace game::toolkit::dropdown

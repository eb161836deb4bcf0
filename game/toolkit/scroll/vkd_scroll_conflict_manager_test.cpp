/*
 * Drags a horizontal card inside a vertical list and compares how far each one moved, so the
 * manager's choice is seen through its effect on both scroll views. The fixture builds the pair
 * and puts the manager on the card. One test runs a table of directions and locks; the other drags
 * the list itself, which has no scroll view above it.
 */
#include "game/toolkit/scroll/vkd_scroll_conflict_manager.h"

#include <gtest/gtest.h>

#include "game/toolkit/scroll/scroll_fixture.h"

namespace game::toolkit::scroll {
namespace {

using engine::LayoutAxis;
using engine::Vector2;

// A vertical list of 100-high rows whose second row holds a horizontal card
// of three 300-wide pages.
class ConflictTest : public ScrollTest {
public:
    ScrollView& list = MakeScroll(root, "List", {300.0F, 400.0F}, LayoutAxis::VERTICAL, 6, {300.0F, 100.0F}, "Row");
    // Members initialise in declaration order: the card needs the list's content, and the manager
    // below needs the card.
    ScrollView& card = MakeScroll(list.content->Object().Child(1), "Card", {300.0F, 100.0F}, LayoutAxis::HORIZONTAL, 3,
                                  {300.0F, 100.0F}, "Page");
    VKDScrollConflictManager* manager = card.Object().AddComponent<VKDScrollConflictManager>();

    ConflictTest() {
        list.inertia = false;
        card.inertia = false;
        // Room to scroll either way.
        list.SetPosition(LayoutAxis::VERTICAL, 0.0F);
        // Three 300-wide pages in a 300-wide view leave 600 to scroll, so this is the middle.
        card.SetPosition(LayoutAxis::HORIZONTAL, -300.0F);
        engine.RunFrames(2);
    }
    Vector2 Positions() const {
        return {card.Position(LayoutAxis::HORIZONTAL), list.Position(LayoutAxis::VERTICAL)};
    }
};

TEST_F(ConflictTest, ADragGoesToTheCardOrTheListByItsFirstMoveUnlessTheCardIsLocked) {
    const struct {
        const char* name;
        bool locked;
        Vector2 step;
        Vector2 moved;  // card, list
    } cases[] = {
        {"unlocked, vertical: the list", false, {2.0F, 10.0F}, {0.0F, 100.0F}},
        {"unlocked, horizontal: the card", false, {-10.0F, 2.0F}, {-100.0F, 0.0F}},
        {"locked, vertical: the list", true, {2.0F, 10.0F}, {0.0F, 100.0F}},
        {"locked, horizontal: the list, by its vertical part", true, {-10.0F, 2.0F}, {0.0F, 20.0F}},
    };
    EXPECT_EQ(manager->ParentScrollView(), &list);
    for (const auto& c : cases) {
        list.SetPosition(LayoutAxis::VERTICAL, 0.0F);
        card.SetPosition(LayoutAxis::HORIZONTAL, -300.0F);
        manager->DisableThisScroll = c.locked;
        engine.Frame();
        const Vector2 before = Positions();
        // The first of the 11 steps goes into starting the drag, so ten count: 10 x 10 gives 100,
        // and the locked sideways drag gives the list 10 x 2 = 20.
        DragBy(CenterOf(card), c.step, 11);
        EXPECT_FLOAT_EQ(Positions().x - before.x, c.moved.x) << c.name;
        EXPECT_FLOAT_EQ(Positions().y - before.y, c.moved.y) << c.name;
    }
}

TEST_F(ConflictTest, AScrollViewThatIsNotNestedKeepsItsDrags) {
    auto* alone = list.Object().AddComponent<VKDScrollConflictManager>();
    alone->DisableThisScroll = true;
    EXPECT_EQ(alone->ParentScrollView(), nullptr);
    const float before = list.Position(LayoutAxis::VERTICAL);
    // 120 above the centre of the 400-high list is 80 below its top: the press lands on the first
    // row and misses the card in the second.
    DragBy(CenterOf(list) + Vector2{0.0F, 120.0F}, {0.0F, 10.0F}, 6);
    EXPECT_FLOAT_EQ(list.Position(LayoutAxis::VERTICAL) - before, 50.0F);
}

}  // namespace
}  // namespace game::toolkit::scroll

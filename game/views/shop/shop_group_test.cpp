// The shop group over a headless canvas: its state with and without the
// force, the slots it takes from its pool, their widths, and the gradients
// it hands its background.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_data/values/display_records.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/widgets/image.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/views/shop/shop_offer_ui_background.h"
#include "game/views/shop/shop_templates.h"
#include "testing/game/shop_views_fixture.h"

namespace game::views::shop {

namespace test = ::test_kit::shop_views;
namespace {

using engine::Color;
using engine::SceneObject;
using toolkit::color::VKDGradient;

// Builds real groups from the shop templates on the fixture's canvas, so the tests exercise the
// pool, the lock and the background together.
class ShopGroupTest : public test::ShopViewsTest {
protected:
    // A group of currency slots; the template sits outside the slot root.
    ShopGroup& Group(int preInitiated = 0) {
        SceneObject& holder = Canvas().CreateChild("Templates");
        BuildShopListCurrency(holder, "CurrencySlot");
        return BuildShopGroup(Canvas(), "Group", *holder.FindChild("CurrencySlot"), preInitiated);
    }
    static bool LockLast(const ShopGroup& group) {
        const SceneObject& lock = *group.lockObject.Get();
        // Compares index plus one with the child count, so a lock at index 2 among three children
        // passes.
        return lock.IndexInParent() + 1 == lock.Parent()->ChildCount();
    }
};

// Walks one group through a table of states and forces. The lock's flag is checked on its own,
// apart from the group's, because hiding the group does not touch it: the hidden row still expects
// the lock on, left over from the row before.
TEST_F(ShopGroupTest, TheStateAndTheForceDecideWhetherTheGroupAndItsLockShow) {
    ShopGroup& group = Group();
    // Gives the lock two slots to stand behind; with no siblings the order check would pass
    // trivially.
    group.Setup(2);
    struct Row {
        const char* name;
        ShopState state;
        bool forced;
        bool groupShown;
        bool lockShown;
    };
    // One group through the rows in turn: each row starts from the last.
    const std::vector<Row> rows = {
        {"enabled", ShopState::ENABLED, false, true, false},
        {"disabled while forced", ShopState::DISABLED, true, false, false},
        {"force lifted", ShopState::DISABLED, false, true, true},
        {"hidden", ShopState::HIDDEN, false, false, true},
        {"enabled while forced", ShopState::ENABLED, true, false, true},
        {"enabled, force lifted", ShopState::ENABLED, false, true, false},
        {"not a state", static_cast<ShopState>(7), false, true, false},
    };
    // The order of the rows matters. In the second row the force stops SetState before it reaches
    // the lock, so the lock stays off from the first row and comes on only in the third.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The force changes first and applies the previous row's state again; SetState then brings
        // in this row's own state. The force is touched only when it differs, so rows that agree
        // test SetState alone.
        if (row.forced != group.IsForceDisabled()) group.ForceDisabled(row.forced);
        group.SetState(row.state);
        EXPECT_EQ(group.Object().IsActiveSelf(), row.groupShown);
        EXPECT_EQ(group.lockObject->IsActiveSelf(), row.lockShown);
        // Holds for the value 7 as well: SetState stores it and returns before changing anything
        // visible, so the group and lock stay as the previous row left them.
        EXPECT_EQ(group.CurrentState(), row.state);
        EXPECT_TRUE(LockLast(group));
    }
    // Lifting the force applies the stored state again.
    group.SetState(ShopState::DISABLED);
    // No SetState follows either call, so what shows after the lift can come only from the state
    // the group stored.
    group.ForceDisabled(true);
    EXPECT_FALSE(group.Object().IsActiveSelf());
    group.ForceDisabled(false);
    EXPECT_TRUE(group.Object().IsActiveSelf());
    EXPECT_TRUE(group.lockObject->IsActiveSelf());
}

// Follows the same slots through two set-ups and a reset, comparing item pointers to show that
// slots are reused in the same order and not made anew.
TEST_F(ShopGroupTest, SlotsAreTakenInOrderAfterAResetAndTheLockStaysLast) {
    ShopGroup& group = Group();
    EXPECT_EQ(group.Count(), 0);
    EXPECT_EQ(group.Item(0), nullptr) << "no data: nothing taken";

    const std::vector<IShopListItem*> items = group.Setup(3);
    ASSERT_EQ(items.size(), 3U);
    // Takes one more slot without a reset, so it joins the three from Setup at index 3 and the
    // count becomes 4.
    IShopListItem* fourth = group.GetShopListItem();
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(group.Count(), 4);
    EXPECT_EQ(group.Item(3), fourth);
    for (int index = 0; index < 3; ++index) EXPECT_EQ(group.Item(index), items[static_cast<std::size_t>(index)]);
    EXPECT_EQ(group.Item(4), nullptr);
    EXPECT_EQ(group.Item(-1), nullptr);
    EXPECT_TRUE(LockLast(group));
    EXPECT_NE(fourth->BuyButton(), nullptr);

    // The slots are made once: a new set-up reuses them, the rest inactive.
    const std::size_t children = group.shopListRoot->ChildCount();
    // Asks for fewer than the four already taken. Setup resets first, so the first two slots come
    // back and the other two stay made but inactive.
    const std::vector<IShopListItem*> again = group.Setup(2);
    EXPECT_EQ(group.Count(), 2);
    EXPECT_EQ(again[0], items[0]);
    EXPECT_EQ(again[1], items[1]);
    EXPECT_EQ(group.shopListRoot->ChildCount(), children);
    // The cast goes sideways from the item interface to the component, which gives access to the
    // slot's scene object. The pointer from the first set-up can still be used because the slot
    // was put back, not destroyed.
    EXPECT_FALSE(dynamic_cast<engine::Component*>(items[2])->Object().IsActiveSelf());
    EXPECT_TRUE(LockLast(group));

    group.Reset();
    EXPECT_EQ(group.Count(), 0);
    EXPECT_FALSE(dynamic_cast<engine::Component*>(items[0])->Object().IsActiveSelf());
}

TEST_F(ShopGroupTest, IsInitializedCountsEverySlotAndTheLock) {
    struct Row {
        int slots;
        int threshold;
        bool initialized;
    };
    // The lock counts as one child and the comparison is strict. No slots give 1 > 0, true; two
    // give 3 > 3, false; three give 4 > 3, true, but 4 > 4, false.
    const std::vector<Row> rows = {{0, 0, true}, {2, 3, false}, {3, 3, true}, {3, 4, false}};
    int built = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.slots) + " slots, threshold " + std::to_string(row.threshold));
        // Each row needs a new group, because slots stay under the root after a reset and would
        // raise the next row's child count. The running number keeps the names apart.
        SceneObject& holder = Canvas().CreateChild("Templates" + std::to_string(++built));
        BuildShopListCurrency(holder, "Slot");
        ShopGroup& group = BuildShopGroup(Canvas(), "Group" + std::to_string(built), *holder.FindChild("Slot"));
        group.Setup(row.slots);
        EXPECT_EQ(group.IsInitialized(row.threshold), row.initialized);
    }
}

TEST_F(ShopGroupTest, ThePoolMakesItsSlotsInAdvanceWhenTheGroupWakes) {
    // No Setup is called: the two slots come from the pool that OnWake builds, and being made does
    // not count as being taken.
    ShopGroup& group = Group(2);
    EXPECT_EQ(group.shopListRoot->ChildCount(), 3U) << "two slots and the lock";
    EXPECT_EQ(group.Count(), 0);
}

TEST_F(ShopGroupTest, SlotWidthsFollowTheGroupOnlyWhenAsked) {
    for (const bool changeElementSize : {true, false}) {
        SCOPED_TRACE(changeElementSize);
        const std::string suffix = changeElementSize ? "Sized" : "Unsized";
        SceneObject& holder = Canvas().CreateChild("Templates" + suffix);
        BuildShopListCurrency(holder, "Slot");
        ShopGroup& group = BuildShopGroup(Canvas(), "Group" + suffix, *holder.FindChild("Slot"));
        // Set before Setup, since AfterTaking reads the flag as soon as the slots are taken.
        group.changeElementSize = changeElementSize;
        Frame();
        const std::vector<IShopListItem*> items = group.Setup(2);
        // The size changes after the slots are taken, so a preferred width of 640 can reach them
        // only through OnRectSizeChanged, not through Setup.
        engine::LayoutRect::On(group.Object()).SetSizeDelta({640.0F, 300.0F});
        Frame();
        for (IShopListItem* item : items) {
            const auto* size = dynamic_cast<engine::Component*>(item)->GetComponent<engine::LayoutSize>();
            ASSERT_NE(size, nullptr);
            if (changeElementSize) {
                EXPECT_EQ(size->PreferredWidth(), std::optional<float>(640.0F));
            } else {
                // With the flag off neither path writes a width, so the preferred width stays
                // unset rather than zero.
                EXPECT_FALSE(size->PreferredWidth().has_value());
            }
        }
        // The lock overlay has no layout size: it keeps its anchors.
        EXPECT_EQ(group.lockObject->GetComponent<engine::LayoutSize>(), nullptr);
    }
}

TEST_F(ShopGroupTest, TheGradientGoesToTheBackgroundEffectByItsKind) {
    // The two colours differ in every channel, alpha included, so swapped ends would show in the
    // comparisons below.
    const VKDGradient gradient(Color{0.0F, 0.0F, 0.5F, 1.0F}, Color{1.0F, 0.5F, 0.0F, 0.5F}, 30.0F);

    ShopGroup& plain = Group();
    auto* effect = dynamic_cast<toolkit::gradient::GradientEffect*>(plain.backgroundGradient.Get());
    ASSERT_NE(effect, nullptr);
    plain.ApplyBackgroundGradient(gradient);
    EXPECT_EQ(effect->Gradient(), gradient);
    // Goes through the overload for client data, which converts to a VKDGradient and passes it on;
    // the result must equal one built directly from the same values.
    plain.ApplyBackgroundGradient(client_data::values::RotatedGradient("FF0000", "00FF00", 90.0F));
    EXPECT_EQ(effect->Gradient(), VKDGradient("FF0000", "00FF00", 90.0F));

    // Without a background effect nothing changes.
    plain.backgroundGradient = {};
    plain.ApplyBackgroundGradient(gradient);
    // The effect is still alive and only the group's handle was emptied, so it must keep the
    // gradient from the previous call.
    EXPECT_EQ(effect->Gradient(), VKDGradient("FF0000", "00FF00", 90.0F));

    // An offer background takes both blends, top = colour 1, bottom = colour 2.
    auto& offer = *plain.Object().CreateChild("offerBackground").AddComponent<ShopOfferUIBackground>();
    offer.Object().AddComponent<engine::Image>();
    // Pointing the same group at another kind of effect is enough to change the branch, since the
    // kind is tested on every call.
    plain.backgroundGradient = offer;
    plain.ApplyBackgroundGradient(gradient);
    EXPECT_EQ(offer.topColor1, gradient.Color1);
    EXPECT_EQ(offer.bottomColor1, gradient.Color2);
    EXPECT_EQ(offer.topColor2, gradient.Color1);
    EXPECT_EQ(offer.bottomColor2, gradient.Color2);
    EXPECT_EQ(offer.blendGradientRotation1, 0.0F) << "the rotation is not a blend's";
}

}  // namespace
}  // namespace game::views::shop

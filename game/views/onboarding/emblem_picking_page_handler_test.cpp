// The shield picker over the club-creation data (the registration requests
// on the headless loop, no service) with taps through the pointer, and the
// flag button's looks.

#include "game/views/onboarding/emblem_picking_page_handler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/pump/data_layer_pump.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "game/toolkit/scroll/scroll_snap.h"
#include "game/toolkit/scroll/scroll_view.h"
#include "game/views/onboarding/flag_button.h"
#include "testing/client_data/headless_loop.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/pointer.h"

namespace game::views::onboarding {
namespace {

using client_data::callbacks::CallbackQueue;
using client_data::onboarding::RegistrationRequests;
using client_data::team::containers::TeamEmblemDataContainer;
using engine::SceneObject;
using Shape = TeamEmblemDataContainer::EmblemShape;
using Symbol = TeamEmblemDataContainer::EmblemSymbol;

// Sets up a picker with real scroll components over the registration data. The body of the
// constructor runs after all members are initialised, so it can use the scene objects declared at
// the bottom.
class EmblemPickingPageHandlerTest : public ::testing::Test {
protected:
    EmblemPickingPageHandlerTest() {
        // The queue is static, so a callback left by another test would otherwise run in this one.
        // The destructor clears it again, since callbacks queued here can point into this fixture.
        CallbackQueue::ClearQueuedCallbacks();
        canvas.AddComponent<engine::Canvas>();
        engine::LayoutRect::On(picker).SetSizeDelta({300.0F, 120.0F});
        engine::LayoutRect& content = engine::LayoutRect::On(pages);
        // Anchored to the left edge at full height, with the pivot on the left, so the content
        // grows to the right as pages are added.
        content.SetAnchors({0.0F, 0.0F}, {0.0F, 1.0F});
        content.SetPivot({0.0F, 0.5F});
        content.SetSizeDelta({0.0F, 0.0F});
        pages.AddComponent<engine::HorizontalStack>();
        auto* view = picker.AddComponent<toolkit::scroll::ScrollView>();
        view->content = content;
        view->horizontal = true;
        view->vertical = false;
        picker.AddComponent<toolkit::scroll::ScrollSnap>();
        handler = picker.AddComponent<EmblemPickingPageHandler>();

        team::TeamEmblem* shield = team::BuildTeamEmblem(canvas, "Shield");
        // The preferred size gives the stack something to lay out. The picker is 300 wide, room
        // for three pages of 100, and the tests tap no further than the third.
        auto* size = shield->Object().AddComponent<engine::LayoutSize>();
        size->SetPreferredWidth(100.0F);
        size->SetPreferredHeight(100.0F);
        shield->Object().SetActive(false);
        handler->emblemTemplate = shield;

        // The creation data outlives a test, so it is reset, and the reset delivered, before a
        // test stores or reads anything.
        RegistrationRequests::RequestResetCreationData([](RegistrationRequests::RequestStatus) {});
        Deliver();
    }
    ~EmblemPickingPageHandlerTest() override { CallbackQueue::ClearQueuedCallbacks(); }

    // One frame as long as the data layer's tick, enough for waiting answers to arrive. Tests call
    // it after each request whose result they check.
    void Deliver() { loop.Frame(client_data::pump::DataLayerPump::DEFAULT_TICK_INTERVAL); }
    std::vector<float> Opacities() const {
        std::vector<float> opacities;
        for (const team::TeamEmblem* shield : handler->instantiatedEmblems()) {
            opacities.push_back(shield->group->Opacity());
        }
        return opacities;
    }
    // The frame comes first so that new pages are laid out before their centres are read. A failed
    // assertion here leaves only this function, not the test that called it.
    void Tap(std::size_t index) {
        engine.Frame();
        const auto shields = handler->instantiatedEmblems();
        ASSERT_LT(index, shields.size());
        pointer.PressAt(shields[index]->GetComponent<engine::LayoutRect>()->WorldRect().Center());
        pointer.Release();
    }
    // The callback writes to a local variable through a reference, so the answer has to be
    // delivered before this returns.
    TeamEmblemDataContainer Stored() {
        TeamEmblemDataContainer emblem;
        RegistrationRequests::RequestGetEmblem(
            [&emblem](RegistrationRequests::RequestStatus, TeamEmblemDataContainer stored) { emblem = stored; });
        Deliver();
        return emblem;
    }
    std::size_t Pages() const { return pages.ChildCount(); }

    // The engine is built on the loop and the pointer on the engine, and the scene objects come
    // from the engine, so this order of declaration must be kept.
    test_kit::client_data::HeadlessLoop loop;
    test_kit::engine::HeadlessEngine engine{loop};
    test_kit::engine::Pointer pointer{engine};
    SceneObject& canvas = engine.BaseScene().CreateObject("Canvas");
    SceneObject& picker = canvas.CreateChild("Picker");
    SceneObject& pages = picker.CreateChild("Content");
    EmblemPickingPageHandler* handler = nullptr;
    int callbacks = 0;
};

TEST_F(EmblemPickingPageHandlerTest, EveryShapeLooksSelectedUntilOneIsTappedWhichIsStored) {
    handler->SetupEmblemShapePicking([this] { ++callbacks; });
    EXPECT_TRUE(handler->instantiatedEmblems().empty()) << "the shapes come with the answer";
    Deliver();
    const auto shields = handler->instantiatedEmblems();
    ASSERT_GE(shields.size(), 3u);
    EXPECT_EQ(Pages(), shields.size());
    for (const float opacity : Opacities()) EXPECT_EQ(opacity, 1.0F);
    // With shapes on offer, the symbols stay hidden.
    for (const team::TeamEmblem* shield : shields) EXPECT_FALSE(shield->symbolImage->Object().IsActiveSelf());

    Tap(1);
    // All shields are expected faded except the tapped one at index 1, which also checks that the
    // tapped shield is selected after the rest are deselected.
    std::vector<float> expected(shields.size(), team::TeamEmblem::DESELECT_OPACITY);
    expected[1] = 1.0F;
    EXPECT_EQ(Opacities(), expected);
    EXPECT_EQ(callbacks, 0) << "the callback waits for the store";
    Deliver();
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(Stored().Shape, Shape::SHAPE_2) << "the second shape on offer, DEFAULT left out";
}

TEST_F(EmblemPickingPageHandlerTest, SymbolsShowOverTheStoredShapeAndTheTappedOneIsStored) {
    // Storing a shape first gives the symbol pages something to lie over, and a value that the tap
    // on a symbol must leave alone.
    RegistrationRequests::RequestSetEmblemShape(Shape::SHAPE_3, [](RegistrationRequests::RequestStatus) {});
    Deliver();
    handler->SetupEmblemSymbolPicking([this] { ++callbacks; });
    Deliver();
    const auto shields = handler->instantiatedEmblems();
    ASSERT_GE(shields.size(), 3u);
    for (const team::TeamEmblem* shield : shields) EXPECT_TRUE(shield->symbolImage->Object().IsActiveSelf());

    Tap(2);
    Deliver();
    EXPECT_EQ(callbacks, 1);
    const TeamEmblemDataContainer stored = Stored();
    // Index 2 is the third symbol on offer.
    EXPECT_EQ(stored.Symbol, Symbol::SYMBOL_3);
    EXPECT_EQ(stored.Shape, Shape::SHAPE_3) << "the shape stays";
}

TEST_F(EmblemPickingPageHandlerTest, ANewSetUpReplacesThePagesAndAnEarlierAnswerFillsNothing) {
    handler->SetupEmblemShapePicking([this] { ++callbacks; });
    Deliver();
    const std::size_t shapes = Pages();
    handler->SetupEmblemShapePicking([this] { ++callbacks; });
    // Both requests are waiting before anything is delivered, so the earlier answer arrives when
    // the newer set-up has already raised the counter.
    handler->SetupEmblemSymbolPicking([this] { ++callbacks; });
    // The old pages go when a set-up starts, not when its answer comes.
    EXPECT_EQ(Pages(), 0u);
    Deliver();
    const auto shields = handler->instantiatedEmblems();
    EXPECT_EQ(Pages(), shields.size());
    ASSERT_FALSE(shields.empty());
    // The equal counts above would also hold if both answers had filled the pages. The first
    // shield would then be a shape with its symbol hidden, which this line rules out.
    EXPECT_TRUE(shields.front()->symbolImage->Object().IsActiveSelf()) << "only the symbols";
    // Shows that the first set-up did make pages, so there was something to replace.
    EXPECT_GT(shapes, 0u);
}

TEST(FlagButtonTest, TheSelectedNationalityShowsOpaqueWithItsMarkAndAnyOtherFaded) {
    test_kit::engine::HeadlessEngine engine;
    SceneObject& object = engine.BaseScene().CreateObject("Flag");
    FlagButton& flag = *object.AddComponent<FlagButton>();
    flag.flagImage = object.AddComponent<engine::Image>();
    // The starting alpha of 128 matches neither state, so both cases have to change it, while the
    // red, green and blue must survive.
    flag.flagImage->SetColor(engine::Color::FromBytes(200, 100, 50, 128));
    flag.selectionImage = object.CreateChild("Selection").AddComponent<engine::Image>();
    flag.CurrentNationality = FlagButton::Nationality::ENGLAND;
    EXPECT_EQ(flag.Button(), nullptr);

    const struct {
        FlagButton::Nationality selected;
        float alpha;
        bool mark;
    } cases[] = {
        {FlagButton::Nationality::ENGLAND, FlagButton::SelectedColorAlpha, true},
        {FlagButton::Nationality::GERMANY, FlagButton::DeselectedColorAlpha, false},
    };
    // The cases run on the same button, so the second also checks that the mark goes away again
    // after being shown.
    for (const auto& c : cases) {
        flag.Select(c.selected);
        EXPECT_EQ(flag.FlagImage()->GetColor(), engine::Color::FromBytes(200, 100, 50).WithAlpha(c.alpha));
        EXPECT_EQ(flag.selectionImage->Object().IsActiveSelf(), c.mark);
    }
    // Pins the two constants, as the loop above uses them on both sides and would pass with other
    // values.
    EXPECT_EQ(FlagButton::SelectedColorAlpha, 1.0F);
    EXPECT_EQ(FlagButton::DeselectedColorAlpha, 0.7F);
}

}  // namespace
}  // namespace game::views::onboarding

// Received cards flying to the top bar, frame by frame on the manual clock:
// the single form, the stacked form, waiting for a screen transition, the
// stack's members and centre, and warm pools.

#include "game/views/flying_cards/flying_cards_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/layout/layout_rect.h"
#include "engine/scene/group_visibility.h"
#include "engine/widgets/animator.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/shell/scenes/scene_handling_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/top_bar/top_bar_data_controller.h"
#include "game/views/cards/card_views_fixture.h"
#include "game/views/cards/inventory_cards.h"
#include "platform/time/time_span.h"
#include "testing/engine/fake_device_services.h"
#include "testing/game/screen_scene.h"

namespace game::views::flying_cards {
namespace {

namespace inventory = client_data::inventory;
using cards::Card;
using cards::CardRarity;
using cards::TemplateType;
using engine::Animator;
using engine::Handle;
using engine::LayoutRect;
using engine::SceneObject;
using engine::Vector2;
using framework::core::scene_type::SceneType;
using platform::time::TimeSpan;
using shell::top_bar::TopBarDataController;
using Kind = InventoryCardType;
using ::testing::ElementsAre;

// A quarter of every phase, which lasts one second (the post delay half).
constexpr TimeSpan kQuarter = TimeSpan(TimeSpan::kTicksPerSecond / 4);
// Positions, scales and opacities come out of float interpolation and a sine, so the tests compare
// them within this margin rather than exactly.
constexpr float kTolerance = 1e-3F;

// Gives a source view the record type its kind expects. CASH and COINS share one record type and
// differ in the currency inside it. ENERGY and HEALING both end in the default branch. The 500 and
// 20 are the currency records' own values; the copies are counted by the amount passed to Source,
// so these numbers never show up in the stack's total.
Card CardRecord(Kind kind) {
    switch (kind) {
        case Kind::MORALE:
            return std::make_shared<inventory::MoraleBoosterDataContainer>(
                "m", CardRarity::COMMON, inventory::BoosterCardTargetType::TEAM, 0.1F);
        case Kind::TRAINING:
            return std::make_shared<inventory::TrainingCardDataContainer>();
        case Kind::MATCH:
            return std::make_shared<inventory::MatchCardDataContainer>("x", CardRarity::RARE,
                                                                       inventory::MatchCardType::GOLAZO);
        case Kind::CASH:
            return std::make_shared<inventory::CurrencyCardDataContainer>(inventory::GameCurrencyType::CASH, 500);
        case Kind::COINS:
            return std::make_shared<inventory::CurrencyCardDataContainer>(inventory::GameCurrencyType::COIN, 20);
        default:
            return std::make_shared<inventory::EnergyBoosterDataContainer>(
                "e", CardRarity::RARE, inventory::BoosterCardTargetType::PLAYER, 0.25F);
    }
}

// The card views' managers with SMALL templates of the flown kinds (none
// for players), the top bar's three animators at the top of the canvas,
// the flying-card manager over the whole canvas with phases of one second,
// and a transition manager whose slide lasts one second.
class FlyingCardsTest : public test_kit::game::ScreenSceneTest {
public:
    // The members below are initialised in declaration order and lean on each other: managers
    // refers into views, and the three components after it are added through that reference.
    // Moving one of them above what it uses would read a member that does not exist yet.
    test_kit::engine::ScopedPreferenceStore store;
    cards::test::CardViews views{engine};
    SceneObject& managers = views.managers;
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
    shell::scenes::SceneHandlingManager& handling = *managers.AddComponent<shell::scenes::SceneHandlingManager>();
    shell::scenes::TransitionManager& transitions = *managers.AddComponent<shell::scenes::TransitionManager>();
    TopBarDataController* bar = nullptr;
    FlyingCardsManager* manager = nullptr;
    // A counter rather than a flag, so a callback that ran twice for one animation would show up
    // as 2.
    int completed = 0;

    FlyingCardsTest() {
        // The templates have to be in the tables before BuildFlyingCardsManager runs below, since
        // the builder makes its pools from the tables as they stand. PLAYER is left out on purpose
        // of the list: it has no pool here, and the test with a skipped card depends on that.
        views.AddTemplates({Kind::ENERGY, Kind::MORALE, Kind::HEALING, Kind::TRAINING, Kind::MATCH, Kind::CASH,
                            Kind::COINS},
                           TemplateType::SMALL);
        SceneObject& top = views.canvas.CreateChild("TopBar");
        LayoutRect::On(top).FillParent();
        bar = top.AddComponent<TopBarDataController>();
        // The three counters sit at different x positions, so a card sent to the wrong one fails
        // the position checks in mid-flight as well as the trigger counts at the end.
        bar->cashDisplayAnimator = AddAnimator(top, "Cash", {-150.0F, 400.0F});
        bar->coinDisplayAnimator = AddAnimator(top, "Coins", {0.0F, 400.0F});
        bar->itemDisplayAnimator = AddAnimator(top, "Items", {150.0F, 400.0F});

        SceneObject& holder = views.canvas.CreateChild("Flying");
        LayoutRect::On(holder).FillParent();
        FlyingCardsManager::Arguments durations;
        // With phases of one second and frames of a quarter, each frame moves a phase on by 0.25.
        // A single flight takes 4 frames. The stacked form takes 4 to gather, 4 to fade out, 4 to
        // fade in, 4 to fly and 2 of delay, 18 in all.
        durations.flyDurationSeconds = 1.0F;
        durations.stackGatherDuration = 1.0F;
        durations.stackFadeDuration = 1.0F;
        durations.stackFlyDuration = 1.0F;
        durations.postDelay = 0.5F;
        manager = &BuildFlyingCardsManager(holder, durations);
        transitions.SetTransitionAnimation([](SceneType, SceneType) { return Slide(); });
        LoadScreenScene(SceneType::HOME, false);
        engine.RunFrames(2, kQuarter);
    }
    static engine::Routine Slide() { co_await engine::WaitSeconds(1.0); }

    static Handle<Animator> AddAnimator(SceneObject& parent, const std::string& name, Vector2 position) {
        SceneObject& object = parent.CreateChild(name);
        LayoutRect::On(object).SetAnchoredPosition(position);
        return Handle<Animator>(*object.AddComponent<Animator>());
    }
    // A source card of `kind` with `amount`, at `position` from the canvas's middle.
    cards::InventoryCardBase* Source(Kind kind, Vector2 position, std::int32_t amount = 1) {
        // Cash and coins are both drawn by the CURRENCY view, so that is the kind to build. The
        // detailed kind set after Setup tells the two apart again, and with it the pool and the
        // counter that the copy goes to.
        const Kind built = kind == Kind::CASH || kind == Kind::COINS ? Kind::CURRENCY : kind;
        auto& view = views.Build<cards::InventoryCardBase>(built, TemplateType::SMALL);
        if (kind != Kind::PLAYER) view.Setup(CardRecord(kind), amount);
        view.DetailedInventoryCardType = kind;
        LayoutRect::On(view.Object()).SetAnchoredPosition(position);
        return &view;
    }
    void Animate(const std::vector<cards::InventoryCardBase*>& sources, bool waitForTransition, bool stackFirst) {
        // AnimateFlyingCards reads the world positions during the call, so a frame has to pass
        // first for the anchored positions just set to take effect. The frame also moves the clock
        // on by a quarter of a second, which counts when a transition is already running.
        engine.Frame(kQuarter);  // the sources placed
        FlyingCardsManager::AnimateFlyingCards(sources, waitForTransition, stackFirst, [this] { ++completed; });
    }

    SceneObject& Area() { return *manager->Settings().defaultParent; }
    SceneObject& Stack() { return *manager->Settings().stackParent; }
    // The copies now flying, in the order taken (each kind's pool hands out
    // in creation order).
    std::vector<SceneObject*> Copies() {
        std::vector<SceneObject*> copies;
        // A copy at rest stays under the area switched off, so being active is what marks it as
        // flying. Members of the stack hang under the stack while it is shown and are not found
        // here, which is why the stack test keeps the list it took at the start.
        for (SceneObject* child : Area().Children()) {
            if (child->IsActiveSelf()) copies.push_back(child);
        }
        return copies;
    }
    static Vector2 Position(const SceneObject& object) {
        // World positions make objects under different parents comparable: sources, copies, the
        // stack and the counters each have their own.
        return object.GetComponent<LayoutRect>()->PivotWorldPosition();
    }
    static Vector2 Position(const Handle<Animator>& animator) { return Position(animator->Object()); }
    static float Scale(const SceneObject& object) { return object.GetComponent<LayoutRect>()->LocalScale().x; }
    static float Alpha(const SceneObject& object) {
        const auto* group = object.GetComponent<engine::GroupVisibility>();
        // A copy without a visibility group is drawn at full strength, hence 1 and not a failure.
        return group != nullptr ? group->Opacity() : 1.0F;
    }
    static Kind KindOf(const SceneObject& object) {
        // The object must carry a card view, as the component is used without a check. Callers
        // that walk mixed children filter them first.
        return object.GetComponent<cards::InventoryCardBase>()->DetailedInventoryCardType;
    }
    static Vector2 Lerp(Vector2 from, Vector2 to, float t) { return from + (to - from) * t; }
    // A quarter of a sine wave: fast at first, slow at the end. At p = 0.5 it gives about 0.707,
    // so halfway through the time a card has covered some 71% of its way.
    static float EaseOut(float p) { return std::sin(p * std::numbers::pi_v<float> / 2.0F); }
};

void ExpectAt(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

TEST_F(FlyingCardsTest, AnEmptySourceListCallsBackOnceAndStartsNothing) {
    FlyingCardsManager::AnimateFlyingCards({}, true, true, [this] { ++completed; });
    // The count is already 1 before a frame has run: the callback is called inside
    // AnimateFlyingCards itself, even though both the waiting and the stacked form were asked for.
    EXPECT_EQ(completed, 1);
    engine.RunFrames(8, kQuarter);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Area().ChildCount(), 0U);
    EXPECT_EQ(bar->itemDisplayAnimator->TriggerCount(TopBarDataController::ADD_TRIGGER), 0);
}

TEST_F(FlyingCardsTest, EachCardFliesToItsCounterShrinkingOverTheFirstHalf) {
    const std::vector<cards::InventoryCardBase*> sources = {Source(Kind::CASH, {-100.0F, -200.0F}),
                                                            Source(Kind::COINS, {0.0F, -200.0F}),
                                                            Source(Kind::TRAINING, {100.0F, -200.0F})};
    bar->LockAll();
    Animate(sources, false, false);
    const std::vector<Vector2> starts = {Position(sources[0]->Object()), Position(sources[1]->Object()),
                                         Position(sources[2]->Object())};
    const std::vector<Handle<Animator>> targets = {bar->cashDisplayAnimator, bar->coinDisplayAnimator,
                                                   bar->itemDisplayAnimator};
    // Three of the flight's four frames. The scale starts at 2 and loses 2p until p = 0.5, so the
    // frames expect 1.5, 1 and 1, while the position moves evenly: 25%, 50% and 75% of the way.
    for (int frame = 1; frame <= 3; ++frame) {
        engine.Frame(kQuarter);
        const float p = 0.25F * static_cast<float>(frame);
        const auto copies = Copies();
        ASSERT_EQ(copies.size(), 3U) << frame;
        for (std::size_t at = 0; at < copies.size(); ++at) {
            EXPECT_EQ(KindOf(*copies[at]), sources[at]->DetailedInventoryCardType);
            EXPECT_NEAR(Scale(*copies[at]), 2.0F - std::min(2.0F * p, 1.0F), kTolerance) << frame;
            ExpectAt(Position(*copies[at]), Lerp(starts[at], Position(targets[at]), p));
        }
        EXPECT_EQ(completed, 0);
        EXPECT_TRUE(bar->AnyLocked());
    }
    // The fourth frame brings p to 1. Within this one frame the copies go back, each counter is
    // triggered once, the bar is unlocked and the callback runs; the single form has no post
    // delay.
    engine.Frame(kQuarter);
    EXPECT_TRUE(Copies().empty());
    for (const auto& target : targets) EXPECT_EQ(target->TriggerCount(TopBarDataController::ADD_TRIGGER), 1);
    EXPECT_FALSE(bar->AnyLocked());
    EXPECT_EQ(completed, 1);
    // The sources themselves never moved.
    ExpectAt(Position(sources[2]->Object()), starts[2]);
}

TEST_F(FlyingCardsTest, WithEveryCardSkippedTheSingleFormCallsBackAfterOneFlight) {
    Animate({Source(Kind::PLAYER, {0.0F, 0.0F})}, false, false);
    // Three quarters of a second is still short of the flight. The duration is waited out even
    // with no card to fly, so a caller gets its callback at the usual moment.
    engine.RunFrames(3, kQuarter);
    EXPECT_EQ(completed, 0);
    engine.Frame(kQuarter);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Area().ChildCount(), 0U);
}

TEST_F(FlyingCardsTest, TheStackGathersFadesAndFliesToTheItemCounter) {
    // More kinds than the stack takes, a currency card among them.
    const std::vector<cards::InventoryCardBase*> sources = {
        Source(Kind::ENERGY, {-200.0F, -300.0F}, 2), Source(Kind::ENERGY, {-100.0F, -100.0F}, 3),
        Source(Kind::MORALE, {0.0F, -300.0F}), Source(Kind::TRAINING, {100.0F, -250.0F}),
        Source(Kind::MATCH, {200.0F, 100.0F}, 4), Source(Kind::CASH, {50.0F, 0.0F}, 5)};
    bar->LockAll();
    Animate(sources, false, true);
    std::vector<Vector2> starts;
    for (const auto* source : sources) starts.push_back(Position(source->Object()));
    // The first source holds the smallest x and y (-200, -300) and the fifth the largest (200,
    // 100), so the point midway between them, (0, -100) from the canvas's middle, is the centre of
    // the rectangle around all six. The average of the positions would lie elsewhere, near (8,
    // -142).
    const Vector2 centre = Lerp(Vector2{starts[0].x, starts[0].y}, Vector2{starts[4].x, starts[4].y}, 0.5F);
    const auto copies = Copies();
    ASSERT_EQ(copies.size(), 6U);
    EXPECT_FALSE(Stack().IsActiveSelf());

    engine.RunFrames(2, kQuarter);  // gather, p = 0.5
    for (std::size_t at = 0; at < copies.size(); ++at) {
        const float t = EaseOut(0.5F);
        ExpectAt(Position(*copies[at]), Lerp(starts[at], centre, t));
        // The gather shrinks a card from 4 to 1 on the same eased value as its movement: about
        // 1.88 at half time.
        EXPECT_NEAR(Scale(*copies[at]), 4.0F - 3.0F * t, kTolerance);
    }
    // Two of these frames finish the gather and two run half of the fade-out. The later steps of
    // four frames straddle a phase change in the same way, so each check falls in the middle of a
    // phase.
    engine.RunFrames(4, kQuarter);  // fade-out, p = 0.5
    for (const SceneObject* copy : copies) {
        ExpectAt(Position(*copy), centre);
        EXPECT_NEAR(Scale(*copy), 1.0F, kTolerance);
        EXPECT_NEAR(Alpha(*copy), 0.5F, kTolerance);
    }
    engine.RunFrames(4, kQuarter);  // fade-in, p = 0.5
    ASSERT_TRUE(Stack().IsActiveSelf());
    std::vector<Kind> members;
    for (const SceneObject* child : Stack().Children()) {
        // The stack also holds its counter text, which has no card view and would break KindOf.
        if (child->GetComponent<cards::InventoryCardBase>() == nullptr) continue;
        members.push_back(KindOf(*child));
        EXPECT_NEAR(Alpha(*child), 0.5F, kTolerance);
    }
    // The first of each kind, the last taken first among the children.
    EXPECT_THAT(members, ElementsAre(Kind::MATCH, Kind::TRAINING, Kind::MORALE, Kind::ENERGY));
    // The second ENERGY copy stays in the area because its kind is already in the stack. Four
    // kinds are taken although STACK_MAX_COUNT is 3, since taking stops once more than that many
    // are held; CASH, the fifth kind, comes too late.
    EXPECT_EQ(copies[0]->Parent(), &Stack());
    EXPECT_EQ(copies[1]->Parent(), &Area());
    EXPECT_NEAR(Alpha(*copies[5]), 0.0F, kTolerance);
    // The total covers all six cards, including the two that are not shown in the stack: 2 + 3 + 1
    // + 1 + 4 + 5 = 16.
    EXPECT_EQ(manager->Settings().stackCounter->Text(), "16");
    ExpectAt(Position(Stack()), centre);

    engine.RunFrames(4, kQuarter);  // fly, p = 0.5
    ExpectAt(Position(Stack()), Lerp(centre, Position(bar->itemDisplayAnimator), EaseOut(0.5F)));
    EXPECT_TRUE(bar->AnyLocked());

    engine.RunFrames(2, kQuarter);  // the flight's end
    EXPECT_FALSE(Stack().IsActiveSelf());
    EXPECT_TRUE(Copies().empty());
    EXPECT_EQ(copies[0]->Parent(), &Area());
    // The whole stack lands on the item counter, so the cash counter gets no trigger although a
    // cash card was among the sources. The bar is unlocked at the landing, while the callback
    // still waits for the half second of post delay.
    EXPECT_EQ(bar->itemDisplayAnimator->TriggerCount(TopBarDataController::ADD_TRIGGER), 1);
    EXPECT_EQ(bar->cashDisplayAnimator->TriggerCount(TopBarDataController::ADD_TRIGGER), 0);
    EXPECT_FALSE(bar->AnyLocked());
    EXPECT_EQ(completed, 0);
    engine.Frame(kQuarter);
    EXPECT_EQ(completed, 0);
    engine.Frame(kQuarter);  // after the post delay
    EXPECT_EQ(completed, 1);
}

TEST_F(FlyingCardsTest, NoCardViewIsCreatedOnceThePoolsAreWarm) {
    const std::vector<cards::InventoryCardBase*> sources = {
        Source(Kind::ENERGY, {-100.0F, 0.0F}), Source(Kind::MATCH, {100.0F, 0.0F}), Source(Kind::COINS, {0.0F, 0.0F})};
    const InventoryCardObjectPools& pools = *manager->Settings().flyingCardsObjectPool;
    // The stacked form runs first because it moves copies to another parent and back. The second
    // run then shows that the copies returned to their pools in a state where they can be taken
    // again.
    Animate(sources, false, true);
    engine.RunFrames(18, kQuarter);
    ASSERT_EQ(completed, 1);
    const std::int32_t warm = pools.Count();
    // The three sources are of three kinds, so each pool has made one copy. The count must stay at
    // 3 through another stacked run and a single one.
    EXPECT_EQ(warm, 3);
    Animate(sources, false, true);
    engine.RunFrames(18, kQuarter);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(pools.Count(), warm);
    Animate(sources, false, false);
    engine.RunFrames(4, kQuarter);
    EXPECT_EQ(completed, 3);
    EXPECT_EQ(pools.Count(), warm);
}

TEST_F(FlyingCardsTest, DuringATransitionTheCopiesStayHiddenThenAppearAtTheirSources) {
    auto* kept = Source(Kind::TRAINING, {-100.0F, -200.0F});
    auto* destroyed = Source(Kind::MATCH, {100.0F, -200.0F});
    engine.Frame(kQuarter);
    const std::vector<Vector2> starts = {Position(kept->Object()), Position(destroyed->Object())};
    transitions.TransitionToScene(SceneType::HOME);
    ASSERT_TRUE(transitions.IsInTransition());
    Animate({kept, destroyed}, true, false);
    // The source goes right after the call, while the animation still waits for the transition.
    // Its position was saved above, and the pointer must not be used from here on.
    engine::DestroyNow(destroyed->Object());
    engine.Frame(kQuarter);
    ASSERT_TRUE(transitions.IsInTransition());
    EXPECT_TRUE(Copies().empty());

    std::vector<SceneObject*> copies;
    // Stops at the first frame that shows copies, which is the flight's start: they stand at their
    // sources at full scale 2, so the time spent waiting was not taken from the flight. The limit
    // of 8 frames ends the loop if no copy appears.
    for (int frame = 0; frame < 8 && copies.empty(); ++frame) {
        engine.Frame(kQuarter);
        copies = Copies();
        if (!copies.empty()) {
            EXPECT_FALSE(transitions.IsInTransition());
        } else {
            EXPECT_EQ(completed, 0);
        }
    }
    ASSERT_EQ(copies.size(), 2U);
    for (std::size_t at = 0; at < copies.size(); ++at) {
        ExpectAt(Position(*copies[at]), starts[at]);
        EXPECT_NEAR(Scale(*copies[at]), 2.0F, kTolerance);
    }
    engine.RunFrames(4, kQuarter);
    EXPECT_EQ(completed, 1);
}

TEST_F(FlyingCardsTest, TheCentreIsTheMiddleOfTheStartPositionsRectangle) {
    using Card = FlyingCardsManager::FlyingCard;
    struct Row {
        const char* name;
        std::vector<Vector2> starts;
        Vector2 centre;
    };
    const Row rows[] = {{"the same position", {{30.0F, 40.0F}, {30.0F, 40.0F}}, {30.0F, 40.0F}},
                        {"a spread", {{0.0F, 10.0F}, {100.0F, -30.0F}, {20.0F, 50.0F}}, {50.0F, 10.0F}},
                        {"none", {}, {0.0F, 0.0F}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<Card> cards;
        // The handles can stay empty, as the centre depends on the start positions alone. For the
        // spread, x runs from 0 to 100 and y from -30 to 50, giving (50, 10); no cards at all give
        // the origin.
        for (const Vector2 start : row.starts) cards.push_back(Card{{}, {}, start});
        ExpectAt(FlyingCardsManager::GetVolumeCenter(cards), row.centre);
    }
}

}  // namespace
}  // namespace game::views::flying_cards

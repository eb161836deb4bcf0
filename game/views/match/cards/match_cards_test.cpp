// The live match's card widgets: the effect countdown driven tick by tick,
// the hand card dragged by the test kit's pointer onto a player slot and
// elsewhere, the hand slot's lock and the feed's card icon.
//
// The hand scene (a 360 x 640 canvas, the drag root over all of it):
// "Hand" (a hand slot tilted 5 degrees, holding "Card"), "Hand 2" (another
// hand slot) and "Pitch" (a player slot).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/drag/drag_root.h"
#include "game/views/cards/card_views_fixture.h"
#include "game/views/match/cards/draggable_match_card.h"
#include "game/views/match/cards/match_card_timer.h"
#include "game/views/team/draggable/draggable_player_slot.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/place.h"
#include "testing/engine/pointer.h"

namespace game::views::match::cards {
namespace {

using engine::Color;
using engine::SceneObject;
using platform::time::TimeSpan;
using CardRarity = client_data::inventory::CardRarity;

// The timer reads only the duration from this record; the other values are filler.
MatchCardEffectDataContainer Effect(float durationMinutes) {
    return MatchCardEffectDataContainer(MatchCardType::GOLAZO, CardRarity::RARE, 5, 1, durationMinutes, 0, 0, {}, {},
                                        {});
}

// The members build on one another in declaration order: the views need the engine, the object
// needs the canvas and the timer needs the object. Reordering them would use a member before it is
// initialised.
struct TimerScene {
    test_kit::engine::HeadlessEngine engine;
    views::cards::test::CardViews views{engine};
    SceneObject& object = views.canvas.CreateChild("Timer");
    MatchCardPowerUpTimer& timer = *object.AddComponent<MatchCardPowerUpTimer>();
    int expired = 0;
    int clicked = 0;

    TimerScene() {
        test_kit::engine::PlaceAt(object, {0, 0, 40, 40});
        timer.iconImage = test_kit::engine::AddImage(object, "Icon", Color{}, {0, 0, 20, 20});
        timer.countdownImage = test_kit::engine::AddImage(object, "Countdown", Color{}, {0, 0, 40, 40});
        timer.button = *object.AddComponent<engine::Button>();
        engine.Frame();
    }
    // Both actions capture this scene and only count, so a test can tell how often the timer ran
    // them.
    void Initialize(float durationMinutes, float remaining) {
        timer.Initialize(
            MatchCardType::GOLAZO, Effect(durationMinutes), [this] { ++expired; }, [this] { ++clicked; }, remaining);
    }
    // Ticks are fed in by hand, with no match clock running, so a test controls the exact count.
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) timer.OnMatchClockTick();
    }
};

TEST(MatchCardPowerUpTimerTest, InitializeSetsTheCountdownFromTheShareStillToRun) {
    struct Row {
        const char* name;
        float minutes;
        float remaining;
        bool active;
        float duration;
        float left;
        float fill;
    };
    // In the "joined late" row, 2 minutes make 120 ticks and a share of 0.25 leaves 30. The "no
    // duration" row is active with a full fill although it has 0 ticks, because the share alone
    // decides whether the timer starts.
    const Row rows[] = {
        {"nothing left", 2, 0, false, 0, 0, 0},    {"a negative share", 2, -0.5F, false, 0, 0, 0},
        {"a fresh play", 2, 1, true, 120, 120, 1}, {"joined late", 2, 0.25F, true, 120, 30, 0.25F},
        {"no duration", 0, 1, true, 0, 0, 1},
    };
    for (const Row& row : rows) {
        // A new scene for each row keeps the expiry count of one row out of the next.
        TimerScene scene;
        scene.Initialize(row.minutes, row.remaining);
        EXPECT_EQ(scene.timer.IsActive(), row.active) << row.name;
        EXPECT_FLOAT_EQ(scene.timer.Duration(), row.duration) << row.name;
        EXPECT_FLOAT_EQ(scene.timer.RemainingDuration(), row.left) << row.name;
        EXPECT_FLOAT_EQ(scene.timer.Fill(), row.fill) << row.name;
        EXPECT_EQ(scene.timer.iconImage->SpriteName(), "match-golazo") << row.name;
        scene.Ticks(1);
        if (!row.active) {
            // An inactive timer ignores ticks.
            EXPECT_FLOAT_EQ(scene.timer.RemainingDuration(), 0) << row.name;
            EXPECT_FLOAT_EQ(scene.timer.Fill(), 0) << row.name;
            EXPECT_EQ(scene.expired, 0) << row.name;
        }
    }
}

// The first tick takes the remainder from 0 to -1, so the timer expires without dividing by its
// zero duration.
TEST(MatchCardPowerUpTimerTest, AnEffectWithoutDurationExpiresOnTheFirstTick) {
    TimerScene scene;
    scene.Initialize(0, 1);
    scene.Ticks(1);
    EXPECT_EQ(scene.expired, 1);
    EXPECT_FALSE(scene.timer.IsActive());
    EXPECT_FLOAT_EQ(scene.timer.Fill(), 0);
}

TEST(MatchCardPowerUpTimerTest, AFreshPlayCountsSixtyTicksAMinuteAndExpiresOnceAfterTheFillReachedZero) {
    TimerScene scene;
    scene.Initialize(1, 1);
    float last = scene.timer.Fill();
    // Each tick takes a sixtieth off the fill, so it has to fall strictly on all 60 passes.
    for (int tick = 1; tick <= 60; ++tick) {
        scene.Ticks(1);
        EXPECT_LT(scene.timer.Fill(), last) << tick;
        last = scene.timer.Fill();
    }
    EXPECT_FLOAT_EQ(scene.timer.Fill(), 0);
    // After 60 ticks the remainder is exactly 0, which still counts as running; only the next tick
    // goes below it.
    EXPECT_TRUE(scene.timer.IsActive());
    EXPECT_EQ(scene.expired, 0);
    scene.Ticks(1);
    EXPECT_EQ(scene.expired, 1);
    EXPECT_FALSE(scene.timer.IsActive());
    // Further ticks return at the inactive check, so the action cannot run a second time.
    scene.Ticks(5);
    EXPECT_EQ(scene.expired, 1);
}

TEST(MatchCardPowerUpTimerTest, ALateJoinCountsFromItsShareAndAClickRunsTheLatestActionOnce) {
    TimerScene scene;
    scene.Initialize(2, 0.5F);
    // Half of 120 ticks is 60; after 30 of them 30 remain, and 30 / 120 gives a fill of 0.25.
    scene.Ticks(30);
    EXPECT_FLOAT_EQ(scene.timer.Fill(), 0.25F);
    // Thirty of these bring the remainder to 0 and the last one expires the timer.
    scene.Ticks(31);
    EXPECT_EQ(scene.expired, 1);

    // The button keeps its action after expiry, since running out does not touch the listener.
    scene.timer.button->OnClick().Raise();
    EXPECT_EQ(scene.clicked, 1);
    // Initialized again: still one listener.
    scene.Initialize(2, 1);
    scene.timer.button->OnClick().Raise();
    // Had the second Initialize added a listener instead of replacing it, this click would have
    // brought the count to 3.
    EXPECT_EQ(scene.clicked, 2);
    EXPECT_TRUE(scene.timer.IsActive());
}

// Guards the order inside OnMatchClockTick: the active flag and the fill are cleared before the
// action runs. Clearing them afterwards would undo the restart, and both checks at the end would
// fail.
TEST(MatchCardPowerUpTimerTest, AnExpiryThatStartsTheTimerAgainKeepsItRunning) {
    TimerScene scene;
    scene.timer.Initialize(
        MatchCardType::GOLAZO, Effect(0), [&scene] { scene.Initialize(1, 1); }, {}, 1);
    scene.Ticks(1);
    EXPECT_TRUE(scene.timer.IsActive());
    EXPECT_FLOAT_EQ(scene.timer.Fill(), 1);
}

// ---------------------------------------------------------------------------
// The hand.

struct Hand {
    test_kit::engine::HeadlessEngine engine;
    views::cards::test::CardViews views{engine};
    test_kit::engine::Pointer pointer{engine};
    // The order of these members matters: the drag object and the slots are children of the
    // canvas, and the card is created inside the first hand slot.
    SceneObject& canvas = views.canvas;
    SceneObject& dragObject = canvas.CreateChild("Drag");
    MatchCardSlot& hand = HandSlot("Hand", {20, 20, 60, 80});
    MatchCardSlot& other = HandSlot("Hand 2", {100, 20, 60, 80});
    team::draggable::DraggablePlayerSlot& pitch = PitchSlot();
    DraggableMatchCard& card = Card();
    // "<card> <slot> <guid>" for each drop.
    std::vector<std::string> drops;

    Hand() {
        engine::LayoutRect::On(dragObject).FillParent();
        dragObject.AddComponent<toolkit::drag::DragRoot>();
        // The drag object was created before the slots, so it is moved to the end of the canvas's
        // children here.
        dragObject.SetIndexInParent(canvas.ChildCount());
        // A tilt of 5 degrees is more than one frame's turn, so the gradual turning can be
        // observed.
        hand.rotation = 5.0F;
        card.SetMatchCardData(LiveMatchCardDataContainer("card-1", MatchCardType::GOLAZO, CardRarity::RARE, Effect(2)));
        card.OnDropCallback = [this](SceneObject& object, toolkit::drag::DraggableSlot* slot,
                                     const LiveMatchCardDataContainer& data, const std::function<void(bool)>& done) {
            // A missing slot is written as "-", so a drop without one shows up as a failed
            // comparison instead of a crash.
            drops.push_back(object.Name() + " " + (slot != nullptr ? slot->Object().Name() : "-") + " " + data.GUID());
            if (done) done(true);
        };
        engine.Frame();
    }
    MatchCardSlot& HandSlot(const std::string& name, engine::Rect place) {
        SceneObject& object = canvas.CreateChild(name);
        test_kit::engine::PlaceAt(object, place);
        object.AddComponent<engine::Image>();
        MatchCardSlot& slot = *object.AddComponent<MatchCardSlot>();
        slot.lockIcon = object.CreateChild("Lock");
        slot.unlockLevelText = *object.CreateChild("Level").AddComponent<engine::TextLabel>();
        return slot;
    }
    team::draggable::DraggablePlayerSlot& PitchSlot() {
        SceneObject& object = canvas.CreateChild("Pitch");
        test_kit::engine::PlaceAt(object, {100, 400, 120, 120});
        object.AddComponent<engine::Image>();
        return *object.AddComponent<team::draggable::DraggablePlayerSlot>();
    }
    DraggableMatchCard& Card() {
        return *test_kit::engine::AddImage(hand.Object(), "Card", Color{}, {0, 0, 60, 80})
                    .Object()
                    .AddComponent<DraggableMatchCard>();
    }
    // The parent alone is not enough: the card must also have finished its flight.
    bool InHand() const { return card.Object().Parent() == &hand.Object() && !card.IsMovingToCurrentSlot(); }
    // Waits on the drag root rather than for a fixed number of frames, so the tests do not depend
    // on how long the flight takes.
    void FinishMoves() {
        engine.RunUntil([this] { return !toolkit::drag::DragRoot::Of(canvas)->HoldsObject(); });
    }
};

TEST(DraggableMatchCardTest, ACardReleasedOverAnotherKindOfSlotGoesStraightBack) {
    Hand scene;
    // "Hand 2" is a slot, but not a player slot, so the card refuses it: no drop action runs, no
    // wait is set and the flight home starts on release.
    scene.pointer.Drag("Canvas/Hand/Card", "Canvas/Hand 2", 5);
    EXPECT_TRUE(scene.drops.empty());
    EXPECT_TRUE(scene.card.IsMovingToCurrentSlot());
    scene.FinishMoves();
    EXPECT_TRUE(scene.InHand());
    EXPECT_EQ(scene.card.CurrentSlot(), &scene.hand);
}

TEST(DraggableMatchCardTest, ACardDroppedOnAPlayerSlotIsPlayedAndWaitsBeforeReturning) {
    Hand scene;
    // Tilted beforehand, so the 0 checked during the drag proves that beginning the drag
    // straightened the card.
    scene.card.SetRotation(5.0F);
    scene.pointer.Press("Canvas/Hand/Card");
    scene.pointer.MoveBy({0, 30});
    // Straight while dragged.
    EXPECT_TRUE(scene.card.IsDragged());
    EXPECT_FLOAT_EQ(scene.card.Rotation(), 0.0F);
    scene.pointer.MoveTo(scene.pointer.CenterOf("Canvas/Pitch"));
    scene.pointer.Release();
    EXPECT_EQ(scene.drops, (std::vector<std::string>{"Card Hand card-1"}));
    EXPECT_FALSE(scene.card.IsDragged());
    // It never changes slots, and waits half a second.
    EXPECT_EQ(scene.card.CurrentSlot(), &scene.hand);
    // Four frames of 0.1 seconds come to 0.4, still short of the half-second delay, so the card
    // stays under the drag root. The next frame of 0.15 brings the total to 0.55 and starts the
    // flight.
    scene.engine.RunFrames(4, TimeSpan::FromSeconds(0.1));
    EXPECT_FALSE(scene.card.IsMovingToCurrentSlot());
    EXPECT_EQ(scene.card.Object().Parent(), &scene.dragObject);
    scene.engine.Frame(TimeSpan::FromSeconds(0.15));
    EXPECT_TRUE(scene.card.IsMovingToCurrentSlot());
    // Turning towards the hand's tilt by a degree a frame.
    scene.engine.Frame();
    EXPECT_FLOAT_EQ(scene.card.Rotation(), 1.0F);
    scene.FinishMoves();
    EXPECT_TRUE(scene.InHand());
    // The 5 degrees reached on the way are dropped on arrival, because a card in its slot is
    // tilted by the slot.
    EXPECT_FLOAT_EQ(scene.card.Rotation(), 0.0F);
}

// The drop action destroys the card, as playing it does, while the return is still pending.
TEST(DraggableMatchCardTest, APlayedCardDestroyedWhileWaitingDoesNotReturn) {
    Hand scene;
    scene.card.OnDropCallback = [](SceneObject& object, toolkit::drag::DraggableSlot*,
                                   const LiveMatchCardDataContainer&,
                                   const std::function<void(bool)>&) { engine::Destroy(object); };
    scene.pointer.Drag("Canvas/Hand/Card", "Canvas/Pitch", 5);
    // A full second is twice the return delay, so a return that was still alive would have begun
    // by now.
    scene.engine.RunFrames(10, TimeSpan::FromSeconds(0.1));
    // Neither the drag root nor the hand slot may still hold the destroyed card; otherwise the
    // position would stay taken.
    EXPECT_FALSE(toolkit::drag::DragRoot::Of(scene.canvas)->HoldsObject());
    EXPECT_EQ(scene.hand.CurrentDraggable(), nullptr);
}

// Lock and text are checked in both states, so unlocking has to undo both parts of SetLocked.
TEST(MatchCardSlotTest, ALockedPositionNamesItsManagerLevelAndUnlockingClearsIt) {
    Hand scene;
    scene.hand.SetLocked(12);
    EXPECT_TRUE(scene.hand.lockIcon->IsActiveSelf());
    EXPECT_EQ(scene.hand.unlockLevelText->Text(), "ML 12");
    scene.hand.SetUnlocked();
    EXPECT_FALSE(scene.hand.lockIcon->IsActiveSelf());
    EXPECT_EQ(scene.hand.unlockLevelText->Text(), "");
}

// The hand scene serves only as a canvas with image references. The type differs from the GOLAZO
// used elsewhere, so the name must follow from the argument.
TEST(MatchEventCardTest, TheIconIsTheCardTypesPicture) {
    Hand scene;
    MatchEventCard& card = *scene.canvas.CreateChild("Event card").AddComponent<MatchEventCard>();
    card.icon = test_kit::engine::AddImage(card.Object(), "Icon", Color{}, {0, 0, 10, 10});
    card.Setup(MatchCardType::ENERGY_BOOST);
    EXPECT_EQ(card.icon->SpriteName(), "match-energy_boost");
}

}  // namespace
}  // namespace game::views::match::cards

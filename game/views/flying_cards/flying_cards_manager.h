#pragma once
// FlyingCardsManager: received cards fly to the top-bar counter they feed
// (cash to the cash counter, coins to the coin counter, everything else to
// the item counter), one by one, or gathered first in the middle into a
// small stack of the kinds received with the total count on it, which then
// flies to the item counter.
//
//   FlyingCardsManager::AnimateFlyingCards(openedCards, true, true, [] { ... });
//
// A SceneSingleton on the base scene, so that an animation outlives the
// screen that started it. It flies copies from its own card pools, never
// the source views: each copy takes its source's visible state and world
// position when the animation is asked for, so a source destroyed while the
// animation waits for a screen transition changes nothing. The pools are
// reset for each animation: once warm, an animation creates no view.
// Overlapping animations share the pools and the stack, unguarded.
//
// The animations are routines of the manager on the frame clock; the fades
// set the copies' GroupVisibility opacity (a copy without one gets one).
// Main thread only.

#include <functional>
#include <vector>

#include "engine/layout/geometry.h"
#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/singleton/scene_singleton.h"
#include "game/views/cards/inventory_card_base.h"
#include "game/views/cards/inventory_card_object_pools.h"

namespace game::views::flying_cards {

using cards::InventoryCardBase;
using cards::InventoryCardObjectPools;
using cards::InventoryCardType;

class FlyingCardsManager final : public framework::core::singleton::SceneSingleton<FlyingCardsManager> {
public:
    using Callback = std::function<void()>;

    // The client's base scene, in seconds.
    static constexpr float FLY_DURATION_SECONDS = 0.6F;
    static constexpr float STACK_GATHER_DURATION = 0.4F;
    static constexpr float STACK_FADE_DURATION = 0.2F;
    static constexpr float STACK_FLY_DURATION = 0.5F;
    static constexpr float POST_DELAY = 0.3F;
    // The canvas of the client's copies draws over the top bar, under the
    // popups.
    static constexpr int SORT_ORDER = 110;
    // The stack holds the first card of each kind until it holds more than
    // this many.
    static constexpr int STACK_MAX_COUNT = 3;

    // One copy in flight.
    struct FlyingCard {
        engine::Handle<InventoryCardBase> cardObject;
        // The top-bar animator it flies to.
        engine::Handle<engine::Animator> associatedResource;
        // The source's world position when the animation was asked for.
        engine::Vector2 startPosition;
    };

    // What the scene sets.
    struct Arguments {
        // The stack's container, hidden while idle.
        engine::Handle<engine::SceneObject> stackParent;
        // Where stack members go back after the stacked flight.
        engine::Handle<engine::SceneObject> defaultParent;
        engine::Handle<InventoryCardObjectPools> flyingCardsObjectPool;
        engine::Handle<engine::TextLabel> stackCounter;
        float flyDurationSeconds = FLY_DURATION_SECONDS;
        float stackGatherDuration = STACK_GATHER_DURATION;
        float stackFadeDuration = STACK_FADE_DURATION;
        float stackFlyDuration = STACK_FLY_DURATION;
        float postDelay = POST_DELAY;
    };

    explicit FlyingCardsManager(Arguments arguments) : arguments_(std::move(arguments)) {}

    // Flies copies of `sourceCards` (null entries and kinds without a pool
    // are skipped): stacked first when `stackFirst`; when
    // `waitForTransition`, hidden until a running screen transition has
    // ended (a manager gone by then runs nothing). No sources, or no
    // manager, calls `onComplete` (may be empty) at once and starts nothing.
    static void AnimateFlyingCards(const std::vector<InventoryCardBase*>& sourceCards, bool waitForTransition,
                                   bool stackFirst, Callback onComplete);

    // The top bar's cash animator for CASH, its coin animator for COINS,
    // its item animator for every other kind; empty without a top bar.
    static engine::Handle<engine::Animator> GetAssociatedResource(InventoryCardType type);
    // The first card of each detailed kind, in order, until more than
    // `maxCount` are taken.
    static std::vector<FlyingCard> GetUniqueStack(const std::vector<FlyingCard>& cards, int maxCount);
    // The middle of the smallest rectangle holding every start position.
    static engine::Vector2 GetVolumeCenter(const std::vector<FlyingCard>& cards);

    const Arguments& Settings() const noexcept { return arguments_; }

protected:
    void Initiated() override {}
    void OnStart() override;

private:
    void StartAnimation(std::vector<FlyingCard> cards, bool stackFirst, Callback onComplete);
    static engine::Routine CardFlyAnimation(engine::Handle<FlyingCardsManager> self, std::vector<FlyingCard> cards,
                                            Callback onComplete);
    static engine::Routine CardStackFlyAnimation(engine::Handle<FlyingCardsManager> self,
                                                 std::vector<FlyingCard> cards, Callback onComplete);

    Arguments arguments_;
};

// Builds the manager under `holder` (an object on a canvas of the base
// scene): "FlyingCards" with the default parent "Cards", under which every
// kind's copies are made, and the "Stack" (hidden, holding the "Counter"
// text); the manager with the durations of `arguments` (the builder sets
// its handles) and its pools of `templateType` templates (the current
// tables) for every kind a view shows, CASH and COINS for the currency
// views.
FlyingCardsManager& BuildFlyingCardsManager(engine::SceneObject& holder,
                                            FlyingCardsManager::Arguments arguments = {},
                                            cards::TemplateType templateType = cards::TemplateType::SMALL);

}  // namespace game::views::flying_cards

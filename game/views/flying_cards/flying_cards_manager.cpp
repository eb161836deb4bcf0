/*
 * Flies pooled copies of inventory cards to animators on the top bar, each on its own or gathered
 * first into one stack with a total. AnimateFlyingCards resets the pool, makes the copies and
 * notes their start points, then starts the animation at once or hands it to the transition
 * manager. StartAnimation picks one of two routines, and both are chains of Phase steps that draw
 * a progress value frame by frame. Cards, animators and the manager are held as handles and looked
 * up again when used, so one that disappears midway is skipped. Both routines finish by hiding the
 * copies, setting the add trigger, unlocking the top bar and calling back.
 */
#include "game/views/flying_cards/flying_cards_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <set>
#include <string>
#include <utility>

#include "engine/layout/layout_rect.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/group_visibility.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/top_bar/top_bar_data_controller.h"

namespace game::views::flying_cards {

namespace {

using engine::Handle;
using engine::LayoutRect;
using engine::Routine;
using engine::SceneObject;
using engine::Vector2;
using shell::top_bar::TopBarDataController;
using FlyingCard = FlyingCardsManager::FlyingCard;

constexpr Vector2 kCentredPivot{0.5F, 0.5F};

// Uses the pivot's position, the same point that Place moves. An object without a LayoutRect gives
// a default Vector2.
Vector2 WorldPosition(const SceneObject& object) {
    const auto* rect = object.GetComponent<LayoutRect>();
    return rect != nullptr ? rect->PivotWorldPosition() : Vector2{};
}

// Null once the card is gone. Callers check on every use, because a card can vanish between two
// frames of an animation.
SceneObject* ObjectOf(const FlyingCard& card) {
    InventoryCardBase* view = card.cardObject.Get();
    return view != nullptr ? &view->Object() : nullptr;
}

// Where the card flies: its animator, or nowhere without one.
Vector2 TargetOf(const FlyingCard& card) {
    // Looked up on each call, so a card follows a display that moves during the flight. Falling
    // back to the start position makes the Lerp stand still.
    const engine::Animator* animator = card.associatedResource.Get();
    return animator != nullptr ? WorldPosition(animator->Object()) : card.startPosition;
}

Vector2 Lerp(Vector2 from, Vector2 to, float t) { return from + (to - from) * t; }

float Clamp01(float value) { return std::clamp(value, 0.0F, 1.0F); }

// Eases out: fast at first, slowing to the end.
float EaseOut(float p) { return Clamp01(std::sin(p * std::numbers::pi_v<float> / 2.0F)); }

void Place(SceneObject& object, Vector2 position) { LayoutRect::On(object).SetPivotWorldPosition(position); }

void Scale(SceneObject& object, float scale) { LayoutRect::On(object).SetLocalScale({scale, scale}); }

// Adds the visibility group the first time an object is faded and reuses it afterwards.
void SetAlpha(SceneObject& object, float alpha) {
    auto* group = object.GetComponent<engine::GroupVisibility>();
    if (group == nullptr) group = object.AddComponent<engine::GroupVisibility>();
    group->SetOpacity(alpha);
}

// Shown at `scale`, pivot centred.
void StartFlying(const std::vector<FlyingCard>& cards, float scale) {
    for (const FlyingCard& card : cards) {
        SceneObject* object = ObjectOf(card);
        if (object == nullptr) continue;
        Scale(*object, scale);
        object->SetActive(true);
        // With the pivot in the middle, the card shrinks around its centre, and Place puts that
        // centre on the flight path.
        LayoutRect::On(*object).SetPivot(kCentredPivot);
    }
}

void Hide(const std::vector<FlyingCard>& cards) {
    for (const FlyingCard& card : cards) {
        if (SceneObject* object = ObjectOf(card)) object->SetActive(false);
    }
}

void UnlockTopBar() {
    if (const auto bar = TopBarDataController::Instance()) bar->UnlockAll();
}

// One phase: `draw` for p from 0, moved on by frame time / `duration` each
// frame, until p reaches 1 (that state is not drawn).
Routine Phase(Handle<FlyingCardsManager> self, float duration, std::function<void(float)> draw) {
    // With a duration of 1 second and frames of 0.25, `draw` sees 0, 0.25, 0.5 and 0.75, then the
    // loop ends. Callers that need the exact end state must set it themselves after the wait.
    float p = 0.0F;
    while (p < 1.0F) {
        draw(p);
        co_await engine::NextFrame{};
        // The manager may have gone during the wait, so the handle is asked again before its loop
        // is used.
        const FlyingCardsManager* live = self.Get();
        if (live == nullptr) co_return;
        const auto frame = static_cast<float>(live->Loop().FrameTime().TotalSeconds());
        // A duration of zero or less ends the phase after one draw and one frame, and avoids
        // dividing by zero.
        p += duration > 0.0F ? frame / duration : 1.0F;
    }
}

}  // namespace

void FlyingCardsManager::OnStart() {
    if (InventoryCardObjectPools* pools = arguments_.flyingCardsObjectPool.Get()) pools->Init();
}

// With no source cards or no manager the callback runs at once. Null sources, and sources for
// which the pool gives no copy, are left out.
void FlyingCardsManager::AnimateFlyingCards(const std::vector<InventoryCardBase*>& sourceCards, bool waitForTransition,
                                            bool stackFirst, Callback onComplete) {
    const Handle<FlyingCardsManager> self = Instance();
    if (sourceCards.empty() || self.IsEmpty()) {
        if (onComplete) onComplete();
        return;
    }
    std::vector<FlyingCard> cards;
    if (InventoryCardObjectPools* pools = self->arguments_.flyingCardsObjectPool.Get()) {
        // The landed pools hand out by count: without a reset every
        // animation would make new copies.
        pools->ResetAll();
        for (const InventoryCardBase* source : sourceCards) {
            if (source == nullptr) continue;
            InventoryCardBase* copy = pools->GetCardOfType(*source);
            if (copy == nullptr) continue;
            copy->Copy(*source);
            // The start point is read now, so the source card may move or disappear later without
            // changing the flight. The target is kept as a handle and read while flying.
            cards.push_back(FlyingCard{Handle<InventoryCardBase>(*copy),
                                       GetAssociatedResource(source->DetailedInventoryCardType),
                                       WorldPosition(source->Object())});
        }
    }
    if (!waitForTransition) {
        self->StartAnimation(std::move(cards), stackFirst, std::move(onComplete));
        return;
    }
    // Keeps the copies out of sight while the transition runs. StartFlying shows them again.
    Hide(cards);
    // The closure owns the cards and the callback, since this method may return before it runs. It
    // holds the manager only by handle and checks it on the call.
    auto start = [self, cards = std::move(cards), stackFirst, onComplete = std::move(onComplete)] {
        if (FlyingCardsManager* live = self.Get()) live->StartAnimation(cards, stackFirst, onComplete);
    };
    if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
        transitions->CheckTransition(std::move(start));
    } else {
        start();
    }
}

// Takes the cards by value and moves them into the routine, which goes on after this call has
// returned.
void FlyingCardsManager::StartAnimation(std::vector<FlyingCard> cards, bool stackFirst, Callback onComplete) {
    // A routine needs an active host; without one nothing can fly.
    if (!Object().IsActiveInHierarchy()) {
        Hide(cards);
        if (onComplete) onComplete();
        return;
    }
    const Handle<FlyingCardsManager> self(*this);
    if (stackFirst) {
        StartRoutine(CardStackFlyAnimation(self, std::move(cards), std::move(onComplete)));
    } else {
        StartRoutine(CardFlyAnimation(self, std::move(cards), std::move(onComplete)));
    }
}

// Cash and coins have displays of their own, and all other types share the item display. Without a
// top bar the handle is empty, so the card stays in place and no trigger is set for it.
Handle<engine::Animator> FlyingCardsManager::GetAssociatedResource(InventoryCardType type) {
    const auto bar = TopBarDataController::Instance();
    if (bar.IsEmpty()) return {};
    switch (type) {
        case InventoryCardType::CASH:
            return bar->cashDisplayAnimator;
        case InventoryCardType::COINS:
            return bar->coinDisplayAnimator;
        default:
            return bar->itemDisplayAnimator;
    }
}

// Keeps the first card of each type, in the order given. Cards whose object is gone don't use up
// their type.
std::vector<FlyingCard> FlyingCardsManager::GetUniqueStack(const std::vector<FlyingCard>& cards, int maxCount) {
    std::vector<FlyingCard> stack;
    std::set<InventoryCardType> taken;
    for (const FlyingCard& card : cards) {
        const InventoryCardBase* view = card.cardObject.Get();
        if (view == nullptr || !taken.insert(view->DetailedInventoryCardType).second) continue;
        stack.push_back(card);
        // One more than maxCount, as the stack has always been drawn.
        if (static_cast<int>(stack.size()) > maxCount) break;
    }
    return stack;
}

// Middle of the box around the start points, not their average: (0, 0), (2, 0) and (10, 4) give
// (5, 2). No cards give a default Vector2.
Vector2 FlyingCardsManager::GetVolumeCenter(const std::vector<FlyingCard>& cards) {
    if (cards.empty()) return {};
    Vector2 low = cards.front().startPosition;
    Vector2 high = low;
    for (const FlyingCard& card : cards) {
        low = {std::min(low.x, card.startPosition.x), std::min(low.y, card.startPosition.y)};
        high = {std::max(high.x, card.startPosition.x), std::max(high.y, card.startPosition.y)};
    }
    return (low + high) * 0.5F;
}

// The parameters are by value so that they live in the coroutine frame. References would dangle
// once StartAnimation returns. `self` must be live on entry, as it is read without a check.
Routine FlyingCardsManager::CardFlyAnimation(Handle<FlyingCardsManager> self, std::vector<FlyingCard> cards,
                                             Callback onComplete) {
    StartFlying(cards, 2.0F);
    // Capturing `cards` by reference works because this frame owns them and stays suspended until
    // the phase is over.
    Routine fly = Phase(self, self->arguments_.flyDurationSeconds, [&cards](float p) {
        const float t = Clamp01(p);
        for (const FlyingCard& card : cards) {
            SceneObject* object = ObjectOf(card);
            if (object == nullptr) continue;
            // Shrinks from 2 to 1 in the first half of the flight and then holds: p of 0.25 gives
            // 1.5, and from 0.5 on it is 1.
            Scale(*object, 2.0F - std::min(2.0F * p, 1.0F));
            Place(*object, Lerp(card.startPosition, TargetOf(card), t));
        }
    });
    co_await std::move(fly);
    for (const FlyingCard& card : cards) {
        // Set once per card, so several cards of one type set the same animator's trigger several
        // times.
        if (engine::Animator* animator = card.associatedResource.Get()) {
            animator->SetTrigger(TopBarDataController::ADD_TRIGGER);
        }
        if (SceneObject* object = ObjectOf(card)) object->SetActive(false);
    }
    UnlockTopBar();
    if (onComplete) onComplete();
}

Routine FlyingCardsManager::CardStackFlyAnimation(Handle<FlyingCardsManager> self, std::vector<FlyingCard> cards,
                                                  Callback onComplete) {
    if (cards.empty()) {
        if (onComplete) onComplete();
        co_return;
    }
    // A copy, so the later steps can read the settings without going through `self`, which may be
    // empty after a wait.
    const Arguments settings = self->arguments_;
    // Adds up all the live cards, although the stack shows only one per type: amounts of 5, 5 and
    // 10 give a counter of 20.
    std::int64_t total = 0;
    for (const FlyingCard& card : cards) {
        if (const InventoryCardBase* view = card.cardObject.Get()) total += view->Amount;
    }
    const Vector2 centre = GetVolumeCenter(cards);
    if (SceneObject* stack = settings.stackParent.Get()) {
        // Hidden until its members are in place, and put on the gathering point, where its flight
        // will begin.
        stack->SetActive(false);
        Place(*stack, centre);
    }
    StartFlying(cards, 4.0F);

    Routine gather = Phase(self, settings.stackGatherDuration, [&cards, centre](float p) {
        const float t = EaseOut(p);
        for (const FlyingCard& card : cards) {
            if (SceneObject* object = ObjectOf(card)) {
                Place(*object, Lerp(card.startPosition, centre, t));
                Scale(*object, 4.0F - 3.0F * t);
            }
        }
    });
    co_await std::move(gather);
    // Phase leaves out p = 1. If the last draw was at 0.75, the scale stopped near 1.23, so the
    // end state is set here.
    for (const FlyingCard& card : cards) {
        if (SceneObject* object = ObjectOf(card)) {
            Place(*object, centre);
            Scale(*object, 1.0F);
        }
    }

    Routine fadeOut = Phase(self, settings.stackFadeDuration, [&cards](float p) {
        for (const FlyingCard& card : cards) {
            if (SceneObject* object = ObjectOf(card)) SetAlpha(*object, 1.0F - p);
        }
    });
    co_await std::move(fadeOut);
    // Finishes the fade for the same reason. Cards not picked for the stack stay at zero opacity
    // until they are hidden at the end.
    for (const FlyingCard& card : cards) {
        if (SceneObject* object = ObjectOf(card)) {
            Scale(*object, 1.0F);
            SetAlpha(*object, 0.0F);
        }
    }

    const std::vector<FlyingCard> members = GetUniqueStack(cards, STACK_MAX_COUNT);
    // This raw pointer is used only up to the next wait. Later steps ask the handle again.
    SceneObject* stack = settings.stackParent.Get();
    for (const FlyingCard& member : members) {
        SceneObject* object = ObjectOf(member);
        if (object == nullptr || stack == nullptr) continue;
        object->SetParent(stack);
        // Each member goes in front of the earlier ones, so A, B, C end up as C, B, A, with the
        // counter after them.
        object->SetIndexInParent(0);
        // On the stack's middle.
        LayoutRect& rect = LayoutRect::On(*object);
        rect.SetAnchors(kCentredPivot, kCentredPivot);
        rect.SetAnchoredPosition({});
    }
    if (engine::TextLabel* counter = settings.stackCounter.Get()) counter->SetText(std::to_string(total));
    // The members are still at zero opacity here and fade in next. The counter takes no part in
    // that fade.
    if (stack != nullptr) stack->SetActive(true);

    Routine fadeIn = Phase(self, settings.stackFadeDuration, [&members](float p) {
        for (const FlyingCard& member : members) {
            if (SceneObject* object = ObjectOf(member)) SetAlpha(*object, p);
        }
    });
    co_await std::move(fadeIn);
    for (const FlyingCard& member : members) {
        if (SceneObject* object = ObjectOf(member)) SetAlpha(*object, 1.0F);
    }

    // The stack always heads for the item display, whatever types it holds, and only that animator
    // gets the trigger.
    const auto bar = TopBarDataController::Instance();
    const Handle<engine::Animator> items = bar ? bar->itemDisplayAnimator : Handle<engine::Animator>();
    Routine fly = Phase(self, settings.stackFlyDuration, [&settings, &items, centre](float p) {
        // Moving the stack is enough, since the members are its children. Without an item display
        // the target is the centre, and the stack waits there for the whole phase.
        SceneObject* flying = settings.stackParent.Get();
        if (flying == nullptr) return;
        const engine::Animator* animator = items.Get();
        const Vector2 target = animator != nullptr ? WorldPosition(animator->Object()) : centre;
        Place(*flying, Lerp(centre, target, EaseOut(p)));
    });
    co_await std::move(fly);

    // Hidden before the members change parent, so they can't show up again under the default one.
    Hide(cards);
    if (engine::Animator* animator = items.Get()) animator->SetTrigger(TopBarDataController::ADD_TRIGGER);
    // Gives the members back to the area for the cards, leaving the stack free for the next run.
    if (SceneObject* parent = settings.defaultParent.Get()) {
        for (const FlyingCard& member : members) {
            if (SceneObject* object = ObjectOf(member)) object->SetParent(parent);
        }
    }
    if (SceneObject* flying = settings.stackParent.Get()) flying->SetActive(false);
    UnlockTopBar();
    // Delays only the callback. The top bar is already unlocked by now.
    co_await engine::WaitSeconds(static_cast<double>(settings.postDelay));
    if (onComplete) onComplete();
}

// Builds the scene objects and the pool before the manager, whose arguments need handles to them.
// Stack, default parent, pool and counter replace what the caller passed, while the other
// settings, such as the durations, are kept.
FlyingCardsManager& BuildFlyingCardsManager(SceneObject& holder, FlyingCardsManager::Arguments arguments,
                                            cards::TemplateType templateType) {
    SceneObject& root = holder.CreateChild("FlyingCards");
    LayoutRect::On(root).FillParent();
    SceneObject& area = root.CreateChild("Cards");
    LayoutRect::On(area).FillParent();
    SceneObject& stack = root.CreateChild("Stack");
    SceneObject& counter = stack.CreateChild("Counter");
    LayoutRect& counterRect = LayoutRect::On(counter);
    counterRect.SetAnchors({0.5F, 1.0F}, {0.5F, 1.0F});
    counterRect.SetSizeDelta({60.0F, 30.0F});
    auto& text = *counter.AddComponent<engine::TextLabel>();
    text.SetRichText(false);
    stack.SetActive(false);

    InventoryCardObjectPools::Arguments pools;
    // All ten types get the same parent, the area that stack members return to after their flight.
    for (const InventoryCardType kind :
         {InventoryCardType::ENERGY, InventoryCardType::MORALE, InventoryCardType::HEALING, InventoryCardType::TRAINING,
          InventoryCardType::MATCH, InventoryCardType::PLAYER, InventoryCardType::SPECIALABILITYUPGRADE,
          InventoryCardType::SPECIALABILITYASSIGN, InventoryCardType::CASH, InventoryCardType::COINS}) {
        pools.cardObjectPoolTransforms.emplace_back(kind, Handle<SceneObject>(area));
    }
    pools.templateType = templateType;
    // The manager builds them when it starts.
    pools.initOnAwake = false;
    pools.useOldTemplates = false;
    auto& pool = *root.AddComponent<InventoryCardObjectPools>(std::move(pools));

    arguments.stackParent = Handle<SceneObject>(stack);
    arguments.defaultParent = Handle<SceneObject>(area);
    arguments.flyingCardsObjectPool = Handle<InventoryCardObjectPools>(pool);
    arguments.stackCounter = Handle<engine::TextLabel>(text);
    return *root.AddComponent<FlyingCardsManager>(std::move(arguments));
}

}  // namespace game::views::flying_cards

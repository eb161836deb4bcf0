/*
 * Fills a header with one pooled step per title and keeps a marker under the current step. Setup
 * and AnimateToIndex both end in Show, which clamps the index, gives each step its state and then
 * places or animates the marker. Setup has to run first, since without a pool there are no steps
 * and Show only resets the index to -1.
 */
#include "game/toolkit/header_step_paginator/header_step_paginator.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "game/toolkit/animation/animation_curve_presets.h"
#include "game/toolkit/animation/frame_animations.h"
#include "engine/layout/layout_system.h"

namespace game::toolkit::header_step_paginator {


// The state is stored even when looks are missing, so GetState does not depend on what the
// template carries.
void PaginatorStep::SetState(State state) {
    state_ = state;
    if (engine::SceneObject* look = doneLook.Get()) look->SetActive(state == State::DONE);
    if (engine::SceneObject* look = currentLook.Get()) look->SetActive(state == State::CURRENT);
    if (engine::SceneObject* look = upcomingLook.Get()) look->SetActive(state == State::UPCOMING);
}

void HeaderStepPaginator::Setup(const std::vector<std::string>& titles) {
    // The pool is made once, from the template and parent set at that time; changing those fields
    // later has no effect on it. Without a template Setup returns and leaves everything as it was.
    if (!pool_) {
        engine::SceneObject* step = stepTemplate.Get();
        if (step == nullptr) return;
        engine::SceneObject* parent = stepParent.Get();
        pool_.emplace(step, parent != nullptr ? parent : &Object());
    }
    // Gives the earlier steps back before new ones are taken, so a second Setup reuses them
    // instead of adding to them.
    pool_->ResetPooledObjects();
    for (const std::string& text : titles) {
        auto* step = pool_->GetPooledObject<PaginatorStep>();
        if (step == nullptr) continue;
        if (engine::TextLabel* label = step->title.Get()) label->SetText(text);
    }
    current_ = -1;
    Show(0, false);
}

std::vector<PaginatorStep*> HeaderStepPaginator::Steps() const {
    if (!pool_) return {};
    return pool_->UsedPooledObjectsAsComponents<PaginatorStep>();
}

void HeaderStepPaginator::AnimateToIndex(int index) { Show(index, true); }

// World and anchored units differ by the scale of the marker's parent, which is world scale
// divided by local scale. With a parent scaled by 2, a step 100 world units to the right moves the
// anchored x by 50. The marker must exist; Show checks that before calling.
float HeaderStepPaginator::MarkerPlace(const engine::LayoutRect& step) const {
    const engine::LayoutRect* moved = marker.Get();
    // A world scale of 0 counts as 1, which keeps the divisor below from becoming 0.
    const float scale = moved->WorldScale().x != 0.0F ? moved->WorldScale().x : 1.0F;
    const float offset = step.WorldRect().Center().x - moved->WorldRect().Center().x;
    return moved->AnchoredPosition().x + offset / (scale / moved->LocalScale().x);
}

void HeaderStepPaginator::Show(int index, bool animate) {
    const std::vector<PaginatorStep*> steps = Steps();
    if (steps.empty()) {
        current_ = -1;
        return;
    }
    // Needs at least one step, which the return above ensures: std::clamp is undefined when its
    // upper bound is below its lower one. With four steps 9 becomes 3 and -2 becomes 0.
    current_ = std::clamp(index, 0, int(steps.size()) - 1);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i] == nullptr) continue;
        steps[i]->SetState(int(i) < current_   ? PaginatorStep::State::DONE
                           : int(i) == current_ ? PaginatorStep::State::CURRENT
                                                : PaginatorStep::State::UPCOMING);
    }
    engine::LayoutRect* moved = marker.Get();
    PaginatorStep* step = steps[std::size_t(current_)];
    if (moved == nullptr || step == nullptr) return;
    // A move still under way would go on writing x and pull the marker back towards the old step.
    // Stopping it leaves the marker where it is, and the next move starts from there.
    if (move_.IsRunning()) StopRoutine(move_);
    move_ = {};
    // New steps are placed by the next layout pass: place them now, so the
    // marker's and the step's rectangles agree.
    engine::RebuildNow(engine::LayoutRect::On(Object()));
    const float to = MarkerPlace(engine::LayoutRect::On(step->Object()));
    if (!animate || !IsActiveInScene()) {
        moved->SetAnchoredPosition({to, moved->AnchoredPosition().y});
        return;
    }
    // The move outlasts this call and the marker may be destroyed meanwhile, so the callback holds
    // a handle and skips the write once it is empty. It reads y anew each time, so only x is
    // driven.
    const engine::Handle<engine::LayoutRect> markerRect(moved);
    const float from = moved->AnchoredPosition().x;
    move_ = StartRoutine(animation::FrameAnimations::AnimateFromCurve(
        Loop(), animation::AnimationCurvePresets::UnitEaseInOut(), MARKER_SECONDS, from, to, [markerRect](float x) {
            if (engine::LayoutRect* rect = markerRect.Get()) rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
        }));
}

}  // namespace game::toolkit::header_step_paginator

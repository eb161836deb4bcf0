#pragma once
// HeaderStepPaginator: the step header of a wizard (the club registration),
// one pooled step per title and a marker under the current step.
//
// Setup(titles) builds the steps, titled, and makes the first one current at
// once. AnimateToIndex(index) makes a step current (an index out of range is
// held to the steps): the steps before it show done, it shows current, the
// rest upcoming, and the marker moves under it over MARKER_SECONDS.
//
// PaginatorStep is the part of a step template that the paginator fills.
//
// Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "game/toolkit/pools/object_pool.h"
#include "engine/layout/layout_rect.h"
#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text_label.h"

namespace game::toolkit::header_step_paginator {

class PaginatorStep final : public engine::CopyableComponent<PaginatorStep> {
public:
    enum class State { DONE, CURRENT, UPCOMING };

    // Scene fields; each may be missing. One look shows at a time.
    engine::Handle<engine::TextLabel> title;
    engine::Handle<engine::SceneObject> doneLook;
    engine::Handle<engine::SceneObject> currentLook;
    engine::Handle<engine::SceneObject> upcomingLook;

    State GetState() const noexcept { return state_; }
    void SetState(State state);

private:
    State state_ = State::UPCOMING;
};

class HeaderStepPaginator final : public engine::CopyableComponent<HeaderStepPaginator> {
public:
    static constexpr float MARKER_SECONDS = 0.3F;

    // Scene fields. The step template carries a PaginatorStep.
    engine::Handle<engine::SceneObject> stepTemplate;
    // Where the steps go (a layout group); the paginator's object when empty.
    engine::Handle<engine::SceneObject> stepParent;
    // Moves under the current step; may be missing.
    engine::Handle<engine::LayoutRect> marker;

    HeaderStepPaginator() = default;
    // A copy has the fields, not the steps.
    HeaderStepPaginator(const HeaderStepPaginator& other)
        : CopyableComponent(other),
          stepTemplate(other.stepTemplate),
          stepParent(other.stepParent),
          marker(other.marker) {}

    void Setup(const std::vector<std::string>& titles);
    void AnimateToIndex(int index);
    // -1 without steps.
    int CurrentIndex() const noexcept { return current_; }
    std::vector<PaginatorStep*> Steps() const;

private:
    void Show(int index, bool animate);
    // The marker's anchored x that puts it under `step`.
    float MarkerPlace(const engine::LayoutRect& step) const;

    std::optional<pools::ObjectPool> pool_;
    int current_ = -1;
    engine::RoutineHandle move_;
};

}  // namespace game::toolkit::header_step_paginator

#pragma once
// The registration wizard's choice row: RegistrationScrollSelection, a
// horizontally scrolling row of pooled RegistrationScrollEntry entries of
// which one is the selection, with a slider under the row that shows how far
// it is scrolled (0 at the left end, 1 at the right end).
//
// The caller fills the row (Reset, then AddEntry per choice), dressing each
// entry's background and shield and giving the action to run when it is
// chosen. The last entry added as start-selected is the row's selection; an
// earlier one keeps its selected look (with a WARNING). Pressing an entry
// deselects the selected one, selects the pressed one and runs its action,
// also when it was selected already.
//
// An entry's button carries one listener however often the pooled entry is
// set up. Parts left out of the scene are skipped. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/layout/layout_rect.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "game/toolkit/animation/animated_rect.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/pools/object_pool.h"
#include "game/views/team/jersey/team_emblem.h"

namespace game::views::onboarding {

class RegistrationScrollEntry final : public engine::CopyableComponent<RegistrationScrollEntry> {
public:
    // Dresses the entry: its background image and its shield (either may be
    // null when the template lacks it).
    using SetupFunc = std::function<void(engine::Image* background, team::TeamEmblem* emblem)>;
    using Action = std::function<void()>;

    // Scene data.
    engine::Handle<engine::Image> background;
    engine::Handle<team::TeamEmblem> emblem;
    engine::Handle<engine::SceneObject> checkedObject;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> button;
    // One group; forward is the selected look.
    engine::Handle<toolkit::animation::VKDAnimatedRect> selectedAnimator;

    // What to run when the entry is chosen.
    Action OnSelected;

    RegistrationScrollEntry() = default;
    // A copy has the scene data, not the set-up.
    RegistrationScrollEntry(const RegistrationScrollEntry& other)
        : CopyableComponent(other),
          background(other.background),
          emblem(other.emblem),
          checkedObject(other.checkedObject),
          button(other.button),
          selectedAnimator(other.selectedAnimator) {}

    // The selection given at set-up (the row tracks the selection itself).
    bool isSelected() const noexcept { return isSelected_; }

    void Setup(bool startSelected, const SetupFunc& setupFunc, Action onPressed, Action onSelected);
    // Animated: the group plays forward (selecting) or back; otherwise it is
    // posed at its end or its start at once.
    void SetSelected(bool selected, bool animate);

private:
    bool isSelected_ = false;
};

class RegistrationScrollSelection final : public engine::CopyableComponent<RegistrationScrollSelection> {
public:
    using SetupFunc = RegistrationScrollEntry::SetupFunc;
    using Action = RegistrationScrollEntry::Action;

    static constexpr const char* MULTIPLE_START_SELECTED_WARNING =
        "[RegistrationScrollSelection] Multible items marked for startSelected";

    // Scene data: the entry template under the row's content.
    toolkit::pools::ObjectPool buttonsPool;
    engine::Handle<engine::Slider> slider;
    engine::Handle<engine::LayoutRect> ScrollViewPort;
    engine::Handle<engine::LayoutRect> ScrollContentArea;

    RegistrationScrollSelection() = default;
    // A copy has the scene data, not the entries.
    RegistrationScrollSelection(const RegistrationScrollSelection& other)
        : CopyableComponent(other),
          buttonsPool(other.buttonsPool),
          slider(other.slider),
          ScrollViewPort(other.ScrollViewPort),
          ScrollContentArea(other.ScrollContentArea) {}

    // The entries added since the last reset, in order.
    std::vector<RegistrationScrollEntry*> entries() const;
    // None before a start-selected entry or a press.
    RegistrationScrollEntry* selectedItem() const { return selectedItem_.Get(); }

    // Null when the pool has no template or the template no entry.
    RegistrationScrollEntry* AddEntry(bool startSelected, const SetupFunc& setupFunc, Action onSelected);
    void Reset();
    void OnEntryPressed(RegistrationScrollEntry& pressedEntry);
    // Bound to the scroll view's value change.
    void OnScroll();
    void RefreshScrollBar(float progress);

private:
    std::vector<engine::Handle<RegistrationScrollEntry>> entries_;
    engine::Handle<RegistrationScrollEntry> selectedItem_;
};

// An entry template named `name` under `parent` (inactive, for a pool):
// "Background" (the button's hit target), "Emblem" (a shield), "Checked",
// the animated button and a selection animation that grows the entry by a
// tenth.
RegistrationScrollEntry* BuildRegistrationScrollEntry(engine::SceneObject& parent, std::string name);

// A row named `name` under `parent`: "ScrollView" (the viewport, scrolling
// horizontally) over "Content" (a horizontal stack the entries go into),
// and "Slider" under it; the scroll view's moves refresh the slider. The
// entries are copies of `entryTemplate`.
RegistrationScrollSelection* BuildRegistrationScrollSelection(engine::SceneObject& parent, std::string name,
                                                              engine::SceneObject& entryTemplate);

}  // namespace game::views::onboarding

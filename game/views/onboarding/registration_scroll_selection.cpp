/*
 * Fills a scrolling row from a pool, keeps one entry as the selection, and builds the scene
 * objects for both. AddEntry takes an entry from the pool, sets it up and gives its button a
 * listener that leads to OnEntryPressed, which moves the selected look and runs the entry's
 * action. The scroll view's value change runs OnScroll, which turns the content's offset into a
 * progress for the slider. Row, entries and listeners know each other by handles looked up at use,
 * so one that is gone is skipped. The entry template has to be built before the row, whose pool
 * copies it.
 */
#include "game/views/onboarding/registration_scroll_selection.h"

#include <algorithm>
#include <utility>

#include "common/logging/logger.h"
#include "engine/layout/clip_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/scroll/scroll_view.h"

namespace game::views::onboarding {

using toolkit::animation::RectAnimationGroup;
using toolkit::animation::RectKey;
using toolkit::animation::VKDAnimatedRect;
using toolkit::basics::UiEventExtensions;
using toolkit::buttons::PressReleasableAnimatedButton;

namespace {

constexpr float ENTRY_SIZE = 120.0F;
constexpr float SELECTED_GROWTH = 1.1F;
constexpr float SLIDER_HEIGHT = 8.0F;

}  // namespace

// ---- the entry ----

void RegistrationScrollEntry::Setup(bool startSelected, const SetupFunc& setupFunc, Action onPressed,
                                    Action onSelected) {
    isSelected_ = startSelected;
    if (setupFunc) setupFunc(background.Get(), emblem.Get());
    if (PressReleasableAnimatedButton* press = button.Get()) {
        // Replaces the listener of an earlier set-up; if it were added instead, a reused entry
        // would answer one press several times.
        UiEventExtensions::RefreshListener(press->buttonCallback, std::move(onPressed));
    }
    // Posed at once, so a reused entry drops the look of its last use without a visible animation.
    SetSelected(isSelected_, false);
    // Only stored: a start-selected entry's action waits for a press.
    OnSelected = std::move(onSelected);
}

// Changes the look alone; neither isSelected_ nor the row's selection is touched. The checked
// object switches at once in both modes, only the growth is animated.
void RegistrationScrollEntry::SetSelected(bool selected, bool animate) {
    if (engine::SceneObject* checked = checkedObject.Get()) checked->SetActive(selected);
    VKDAnimatedRect* animator = selectedAnimator.Get();
    if (animator == nullptr) return;
    if (animate) {
        // Ends a play still under way, so that two quick presses do not leave opposite plays
        // working on the same scale.
        animator->StopAnimations();
        // The first argument asks for the backward direction, hence the negation: selecting passes
        // false and plays forward.
        animator->PlayAnimationGroup(!selected, 1.0F);
    } else {
        animator->SetAnimationsGroupTo(selected ? 1.0F : 0.0F, true);
    }
}

// ---- the row ----

std::vector<RegistrationScrollEntry*> RegistrationScrollSelection::entries() const {
    std::vector<RegistrationScrollEntry*> list;
    // An entry destroyed since it was added is left out, so the list can be shorter than the
    // number of AddEntry calls.
    for (const auto& entry : entries_) {
        if (RegistrationScrollEntry* live = entry.Get()) list.push_back(live);
    }
    return list;
}

// On a null result nothing was added and neither function was run or kept.
RegistrationScrollEntry* RegistrationScrollSelection::AddEntry(bool startSelected, const SetupFunc& setupFunc,
                                                               Action onSelected) {
    if (!buttonsPool.IsDefined()) return nullptr;
    RegistrationScrollEntry* entry = buttonsPool.GetPooledObject<RegistrationScrollEntry>();
    if (entry == nullptr) return nullptr;
    // The listener stays on the pooled button, so it holds handles; a press after the row or the
    // entry is gone does nothing.
    const engine::Handle<RegistrationScrollSelection> self(*this);
    const engine::Handle<RegistrationScrollEntry> pressed(*entry);
    // This runs setupFunc before the entry is recorded, so entries() and selectedItem() do not
    // show it yet.
    entry->Setup(startSelected, setupFunc,
                 [self, pressed] {
                     RegistrationScrollSelection* row = self.Get();
                     RegistrationScrollEntry* chosen = pressed.Get();
                     if (row != nullptr && chosen != nullptr) row->OnEntryPressed(*chosen);
                 },
                 std::move(onSelected));
    if (startSelected) {
        if (!selectedItem_.IsEmpty()) common::logging::Logger::LogWarning(MULTIPLE_START_SELECTED_WARNING);
        selectedItem_ = pressed;
    }
    entries_.push_back(pressed);
    return entry;
}

// No action runs here and no look is changed; the next Setup poses a reused entry. The selection
// has to be emptied too, or the next start-selected entry would log the warning and the next press
// would deselect an entry that may by then stand for another choice.
void RegistrationScrollSelection::Reset() {
    selectedItem_ = nullptr;
    entries_.clear();
    if (buttonsPool.IsDefined()) buttonsPool.ResetPooledObjects();
}

void RegistrationScrollSelection::OnEntryPressed(RegistrationScrollEntry& pressedEntry) {
    RegistrationScrollEntry* previous = selectedItem_.Get();
    // The comparison keeps a second press on the selected entry from playing its deselection
    // first. There is no previous entry on the first press after a Reset without a start-selected
    // one.
    if (previous != nullptr && previous != &pressedEntry) previous->SetSelected(false, true);
    pressedEntry.SetSelected(true, true);
    // Held by value: the action may refill the row, which sets the entry up anew.
    if (const Action action = pressedEntry.OnSelected) action();
    selectedItem_ = pressedEntry;
}

// The content's x is 0 at the left end and falls as the row scrolls right, hence the minus sign.
// Five entries make 600 over a viewport of 360, a range of 240; at x = -120 the progress is 0.5.
void RegistrationScrollSelection::OnScroll() {
    const engine::LayoutRect* content = ScrollContentArea.Get();
    const engine::LayoutRect* viewport = ScrollViewPort.Get();
    float progress = 0.0F;
    if (content != nullptr && viewport != nullptr) {
        const float range = content->Width() - viewport->Width();
        // Content that fits has no range to divide by, and the progress stays 0.
        if (range > 0.0F) progress = -content->AnchoredPosition().x / range;
    }
    RefreshScrollBar(progress);
}

void RegistrationScrollSelection::RefreshScrollBar(float progress) {
    // The content can be pulled past its ends, which gives values such as 1.25 or -0.17; they are
    // held to the nearer end.
    if (engine::Slider* bar = slider.Get()) bar->SetValue(std::clamp(progress, 0.0F, 1.0F));
}

// ---- builders ----

RegistrationScrollEntry* BuildRegistrationScrollEntry(engine::SceneObject& parent, std::string name) {
    engine::SceneObject& object = parent.CreateChild(std::move(name));
    object.SetActive(false);
    engine::LayoutRect::On(object).SetSizeDelta({ENTRY_SIZE, ENTRY_SIZE});
    // The size is given twice: on the rectangle, and as the preferred size for the horizontal
    // stack that the copies go into.
    auto* size = object.AddComponent<engine::LayoutSize>();
    size->SetPreferredWidth(ENTRY_SIZE);
    size->SetPreferredHeight(ENTRY_SIZE);
    RegistrationScrollEntry* entry = object.AddComponent<RegistrationScrollEntry>();

    engine::SceneObject& backgroundObject = object.CreateChild("Background");
    engine::LayoutRect::On(backgroundObject).FillParent();
    entry->background = backgroundObject.AddComponent<engine::Image>();
    entry->emblem = team::BuildTeamEmblem(object, "Emblem");
    entry->emblem->GetComponent<engine::LayoutRect>()->FillParent();
    // The shield fills the entry above the background. Its images must not take the pointer, or
    // presses would stop at them and miss the button's hit target.
    entry->emblem->backgroundImage->SetHitTarget(false);
    entry->emblem->borderImage->SetHitTarget(false);
    entry->emblem->bottomImage->SetHitTarget(false);
    entry->emblem->symbolImage->SetHitTarget(false);
    engine::SceneObject& checked = object.CreateChild("Checked");
    engine::LayoutRect::On(checked).FillParent();
    entry->checkedObject = checked;

    auto* press = object.AddComponent<PressReleasableAnimatedButton>();
    // Dereferences the handle, so the background has to be built before the button.
    press->background = *entry->background;
    entry->button = press;
    auto* animator = object.AddComponent<VKDAnimatedRect>();
    RectAnimationGroup group;
    // Both keys give a scale and nothing else: 1 at the start and 1.1 at the end, so an entry 120
    // wide grows to 132.
    group.keys = {RectKey{0.0F, {std::nullopt, std::nullopt, engine::Vector2{1.0F, 1.0F}, std::nullopt}},
                  RectKey{1.0F, {std::nullopt, std::nullopt, engine::Vector2{SELECTED_GROWTH, SELECTED_GROWTH},
                                 std::nullopt}}};
    animator->groups = {group};
    entry->selectedAnimator = animator;
    return entry;
}

RegistrationScrollSelection* BuildRegistrationScrollSelection(engine::SceneObject& parent, std::string name,
                                                              engine::SceneObject& entryTemplate) {
    engine::SceneObject& object = parent.CreateChild(std::move(name));
    engine::LayoutRect::On(object).SetSizeDelta({360.0F, ENTRY_SIZE + SLIDER_HEIGHT});
    RegistrationScrollSelection* row = object.AddComponent<RegistrationScrollSelection>();

    engine::SceneObject& viewportObject = object.CreateChild("ScrollView");
    engine::LayoutRect& viewport = engine::LayoutRect::On(viewportObject);
    viewport.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    // The viewport fills the row less the slider's strip: 128 high less 8 is 120. Raising its
    // centre by 4 leaves the whole strip free at the bottom.
    viewport.SetSizeDelta({0.0F, -SLIDER_HEIGHT});
    viewport.SetAnchoredPosition({0.0F, SLIDER_HEIGHT / 2.0F});
    viewportObject.AddComponent<engine::Image>()->SetColor(engine::Color{1.0F, 1.0F, 1.0F, 0.0F});
    viewportObject.AddComponent<engine::ClipRect>();

    engine::SceneObject& contentObject = viewportObject.CreateChild("Content");
    engine::LayoutRect& content = engine::LayoutRect::On(contentObject);
    // Anchors and pivot at the left edge make the content's x start at 0; OnScroll's formula
    // depends on it.
    content.SetAnchors({0.0F, 0.0F}, {0.0F, 1.0F});
    content.SetPivot({0.0F, 0.5F});
    content.SetSizeDelta({0.0F, 0.0F});
    contentObject.AddComponent<engine::HorizontalStack>();

    auto* view = viewportObject.AddComponent<toolkit::scroll::ScrollView>();
    view->content = content;
    view->horizontal = true;
    view->vertical = false;

    engine::SceneObject& sliderObject = object.CreateChild("Slider");
    engine::LayoutRect& sliderRect = engine::LayoutRect::On(sliderObject);
    sliderRect.SetAnchors({0.0F, 0.0F}, {1.0F, 0.0F});
    sliderRect.SetPivot({0.5F, 0.0F});
    sliderRect.SetSizeDelta({0.0F, SLIDER_HEIGHT});
    row->slider = sliderObject.AddComponent<engine::Slider>();

    row->buttonsPool = toolkit::pools::ObjectPool(&entryTemplate, &contentObject);
    row->ScrollViewPort = viewport;
    row->ScrollContentArea = content;
    // The reported position is ignored, as OnScroll measures the rectangles itself. That also lets
    // it be called without a scroll.
    view->OnValueChanged.Add(*row, [handle = engine::Handle<RegistrationScrollSelection>(*row)](engine::Vector2) {
        if (RegistrationScrollSelection* selection = handle.Get()) selection->OnScroll();
    });
    return row;
}

}  // namespace game::views::onboarding

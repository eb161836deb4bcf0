/*
 * Turns the drags and moves of a scroll view into page changes. The view's events lead to
 * DragStarted, Released and Moved; a release, a set target and a marker press all end in Snap,
 * which either places the content at once or starts a routine that moves it over several frames.
 * CentringPosition is the measure for comparing pages, while PagePosition is where the content can
 * really come to rest. A page index counts the pages found at that moment, not the content's
 * children, so it holds only while that set stays the same.
 */
#include "game/toolkit/scroll/scroll_snap.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "game/toolkit/animation/animation_curve_presets.h"
#include "game/toolkit/animation/frame_animations.h"
#include "game/toolkit/scroll/axis_index.h"
#include "game/toolkit/scroll/scroll_view.h"
#include "engine/scene/group_visibility.h"
#include "engine/widgets/button.h"

namespace game::toolkit::scroll {

using engine::LayoutAxis;
using engine::LayoutRect;

// The target is carried over, but the drag, the last active page, the running snap and the marker
// pool start from their defaults, so the copy shares no routine or markers with its source. With
// its last active page at -1, a copy's first move over any pages raises OnActivePageChange.
ScrollSnap::ScrollSnap(const ScrollSnap& other)
    : CopyableComponent(other),
      scrollView(other.scrollView),
      paginatorTemplate(other.paginatorTemplate),
      paginatorParent(other.paginatorParent),
      markerActiveColor(other.markerActiveColor),
      markerInactiveColor(other.markerInactiveColor),
      OnDragStart(other.OnDragStart),
      OnActivePageChange(other.OnActivePageChange),
      OnSnappedToIndex(other.OnSnappedToIndex),
      OnPositionUpdated(other.OnPositionUpdated),
      target_(other.target_) {}

void ScrollSnap::OnWake() {
    ScrollView* view = View();
    // The view has to be reachable by now, because the listeners are added only here.
    if (view == nullptr) return;
    // After a release the content is moved by the snap, so the view must not glide on by itself.
    view->inertia = false;
    view->OnDragStarted.Add(*this, [this] { DragStarted(); });
    view->OnDragEnded.Add(*this, [this] { Released(); });
    view->OnValueChanged.Add(*this, [this](engine::Vector2) { Moved(); });
}

void ScrollSnap::OnDisabled() {
    // Hidden mid-snap: it lands at once, as a snap that cannot be seen does.
    if (IsDestroyed() || !snap_.IsRunning()) return;
    StopSnap();
    // The stopped routine never reached its finish callback, so the instant path raises the event
    // in its place, if that snap was to raise it.
    Snap(snapIndex_, true, snapRaises_);
}

ScrollView* ScrollSnap::View() const {
    if (ScrollView* view = scrollView.Get()) return view;
    return GetComponent<ScrollView>();
}

LayoutAxis ScrollSnap::Axis() const {
    const ScrollView* view = View();
    return view != nullptr && view->horizontal ? LayoutAxis::HORIZONTAL : LayoutAxis::VERTICAL;
}

std::vector<LayoutRect*> ScrollSnap::GetActiveChildren() const {
    std::vector<LayoutRect*> pages;
    const ScrollView* view = View();
    const LayoutRect* content = view != nullptr ? view->content.Get() : nullptr;
    if (content == nullptr) return pages;
    for (engine::SceneObject* child : content->Object().Children()) {
        // Looks at the child's own flag, not at its parents, so a hidden carousel still lists its
        // pages and can land a snap.
        if (!child->IsActiveSelf()) continue;
        const auto* group = child->GetComponent<engine::GroupVisibility>();
        if (group != nullptr && group->Opacity() <= 0.0F) continue;
        if (auto* rect = child->GetComponent<LayoutRect>()) pages.push_back(rect);
    }
    return pages;
}

void ScrollSnap::Refresh() const {
    if (ScrollView* view = View()) view->RefreshLayout();
}

// Needs a view, which it does not check. Callers either test for one or hold a non-empty page
// list, which GetActiveChildren returns only when there is a view.
float ScrollSnap::CentringPosition(const LayoutRect& page) const {
    const ScrollView* view = View();
    const LayoutAxis axis = Axis();
    const auto* viewport = view->GetComponent<LayoutRect>();
    const float middle = (axis == LayoutAxis::HORIZONTAL ? viewport->Width() : viewport->Height()) / 2.0F;
    return view->PositionPlacing(axis, page.ParentRect().Center()[AxisIndex(axis)], middle);
}

// A page 100 long at the start of the content, in a viewport 360 long, would need the content
// moved 180 - 50 = 130 past its start to be centred; the clamp keeps it at the end of the range.
float ScrollSnap::PagePosition(const LayoutRect& page) const {
    const ScrollView* view = View();
    const LayoutAxis axis = Axis();
    return std::clamp(CentringPosition(page), view->MinPosition(axis), view->MaxPosition(axis));
}

int ScrollSnap::NearestIndex(const std::vector<LayoutRect*>& pages) const {
    if (pages.empty()) return -1;
    const float position = View()->Position(Axis());
    int nearest = 0;
    float best = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Uses the unclamped position, so short pages near an end, which would all clamp to the
        // same place, can still be told apart.
        const float distance = std::abs(CentringPosition(*pages[i]) - position);
        // The strict comparison gives a tie to the lower index: exactly midway between pages 1 and
        // 2 the answer is 1.
        if (distance < best) {
            best = distance;
            nearest = int(i);
        }
    }
    return nearest;
}

int ScrollSnap::ActivePageIndex() const {
    if (View() == nullptr) return -1;
    return NearestIndex(GetActiveChildren());
}

LayoutRect* ScrollSnap::ActivePage() const {
    const std::vector<LayoutRect*> pages = GetActiveChildren();
    const int index = View() != nullptr ? NearestIndex(pages) : -1;
    return index >= 0 ? pages[std::size_t(index)] : nullptr;
}

int ScrollSnap::ActiveChildCount() const { return View() != nullptr ? int(GetActiveChildren().size()) : 0; }

int ScrollSnap::TargetIndex() const {
    const int count = ActiveChildCount();
    // The stored target is limited only when read: a target of 4 reads as 2 while there are three
    // pages, and as 4 again once five are back.
    return count == 0 ? -1 : std::clamp(target_, 0, count - 1);
}

engine::Vector2 ScrollSnap::GetTargetPosition(int index) const {
    const std::vector<LayoutRect*> pages = GetActiveChildren();
    if (index < 0 || std::size_t(index) >= pages.size()) return {};
    Refresh();
    const ScrollView* view = View();
    // Starts from the current position on both axes, so the one across the scrolling direction
    // keeps its value.
    engine::Vector2 position{view->Position(LayoutAxis::HORIZONTAL), view->Position(LayoutAxis::VERTICAL)};
    position[AxisIndex(Axis())] = PagePosition(*pages[std::size_t(index)]);
    return position;
}

void ScrollSnap::SetTarget(const LayoutRect& page) {
    const std::vector<LayoutRect*> pages = GetActiveChildren();
    const auto found = std::find(pages.begin(), pages.end(), &page);
    // A page that is not among the active ones leaves the target as it was.
    if (found != pages.end()) target_ = int(found - pages.begin());
}

void ScrollSnap::SetTarget(int index, bool instant) {
    if (index < 0 || index >= ActiveChildCount()) return;
    target_ = index;
    Snap(index, instant, false);
}

void ScrollSnap::SnapToTarget(bool triggerSnapCallback) {
    const int index = TargetIndex();
    if (index >= 0) Snap(index, false, triggerSnapCallback);
}

void ScrollSnap::ResetStates() {
    StopSnap();
    dragStartIndex_ = -1;
}

void ScrollSnap::StopSnap() {
    if (snap_.IsRunning()) StopRoutine(snap_);
    snap_ = {};
}

void ScrollSnap::Snap(int index, bool instant, bool raise) {
    StopSnap();
    ScrollView* view = View();
    if (view == nullptr) return;
    view->StopMovement();
    // Page places and the range depend on the layout, so it is brought up to date before any
    // position is worked out.
    Refresh();
    const std::vector<LayoutRect*> pages = GetActiveChildren();
    if (index < 0 || std::size_t(index) >= pages.size()) return;
    const LayoutAxis axis = Axis();
    if (instant || !IsActiveInScene()) {
        view->SetPosition(axis, PagePosition(*pages[std::size_t(index)]));
        // On this path the event is raised before Snap returns; on the animated one it comes from
        // the routine's finish callback.
        if (raise) OnSnappedToIndex.Raise(index);
        return;
    }
    // The page's place is read every frame: pages may still be laid out.
    const engine::Handle<LayoutRect> page(pages[std::size_t(index)]);
    // Kept for OnDisabled, which needs both to land a snap cut short.
    snapIndex_ = index;
    snapRaises_ = raise;
    const float from = view->Position(axis);
    snap_ = StartRoutine(animation::FrameAnimations::AnimateFromCurve(
        Loop(), animation::AnimationCurvePresets::UnitEaseInOut(), SNAP_SECONDS, 0.0F, 1.0F,
        [this, page, from, axis](float t) {
            ScrollView* scrolled = View();
            if (scrolled == nullptr || page.IsEmpty()) return;
            // From 0 to a page at 300, t = 0.5 gives 150; if layout has since shifted the page to
            // 340, the same t gives 170. At t = 1 the result is the page's latest position.
            scrolled->SetPosition(axis, std::lerp(from, PagePosition(*page), t));
        },
        [this, index, raise] {
            // Cleared before the event, so a listener sees IsSnapping as false and may start
            // another snap. Clearing afterwards would wipe out the handle of that new snap.
            snap_ = {};
            if (raise) OnSnappedToIndex.Raise(index);
        }));
}

void ScrollSnap::DragStarted() {
    // Otherwise the routine would go on setting the position against the pointer. The interrupted
    // snap raises nothing.
    StopSnap();
    dragStartIndex_ = ActivePageIndex();
    OnDragStart.Raise();
}

void ScrollSnap::Released() {
    const int start = dragStartIndex_;
    // Used up by this release, so another one without a new drag start does nothing.
    dragStartIndex_ = -1;
    const std::vector<LayoutRect*> pages = GetActiveChildren();
    if (start < 0 || pages.empty()) return;
    // Pages may have gone during the drag, so the start is held to the last one left.
    const int from = std::min(start, int(pages.size()) - 1);
    const LayoutAxis axis = Axis();
    const ScrollView* view = View();
    const float origin = CentringPosition(*pages[std::size_t(from)]);
    const float moved = view->Position(axis) - origin;
    const float speed = view->Velocity()[AxisIndex(axis)];
    // The neighbour on the side the content moved to (or was flicked to).
    const auto neighbour = [&](float towards) {
        // Picks the neighbour by the sign of its distance, so it does not matter whether positions
        // rise or fall with the index. At an end, or where centres coincide, no neighbour fits and
        // the start page comes back with a step of 0.
        for (const int candidate : {from - 1, from + 1}) {
            if (candidate < 0 || std::size_t(candidate) >= pages.size()) continue;
            const float step = CentringPosition(*pages[std::size_t(candidate)]) - origin;
            if (step != 0.0F && (step > 0.0F) == (towards > 0.0F)) return std::pair{candidate, step};
        }
        return std::pair{from, 0.0F};
    };
    int target = from;
    // A flick goes by its direction alone, however short the way. Otherwise distance decides: with
    // centres 300 apart, a move of 160 goes on to the neighbour and one of 140 returns.
    if (std::abs(speed) > FLICK_SPEED) {
        target = neighbour(speed).first;
    } else if (moved != 0.0F) {
        const auto [candidate, step] = neighbour(moved);
        if (candidate != from && std::abs(moved) > std::abs(step) / 2.0F) target = candidate;
    }
    target_ = target;
    Snap(target, false, true);
}

void ScrollSnap::Moved() {
    const std::vector<LayoutRect*> pages = GetActiveChildren();
    if (pages.empty()) return;
    const int active = NearestIndex(pages);
    if (active != lastActive_) {
        // Stored before the event, so a listener that moves the content does not set off the same
        // change again.
        lastActive_ = active;
        TintMarkers(active);
        OnActivePageChange.Raise(active);
    }
    const float position = View()->Position(Axis());
    const int last = int(pages.size()) - 1;
    // These values stand when no pair matches, which is how a position at or past the last page is
    // reported.
    int first = last;
    int second = last;
    float t = 0.0F;
    for (int i = 0; i < last; ++i) {
        const float a = CentringPosition(*pages[std::size_t(i)]);
        const float b = CentringPosition(*pages[std::size_t(i) + 1]);
        // Two pages with the same centre would make the division below divide by zero.
        if (a == b) continue;
        // With centres at 0, 300 and 600, position 450 gives 1.5 for the first pair, which is
        // passed over, and 0.5 for the second, so the event carries 1, 2 and 0.5. The signs cancel
        // when positions fall along the pages.
        const float share = (position - a) / (b - a);
        if (i == 0 && share < 0.0F) {
            first = second = 0;
            break;
        }
        if (share < 1.0F) {
            first = i;
            second = i + 1;
            t = share;
            break;
        }
    }
    OnPositionUpdated.Raise(first, second, t);
}

void ScrollSnap::RefreshPaginator() {
    // The pool is made on the first call that has both a template and a parent, and is kept from
    // then on.
    if (!markers_) {
        engine::SceneObject* marker = paginatorTemplate.Get();
        engine::SceneObject* parent = paginatorParent.Get();
        if (marker == nullptr || parent == nullptr) return;
        markers_.emplace(marker, parent);
    }
    // Hands back the markers in use first, so the loop can take them again.
    markers_->ResetPooledObjects();
    const int count = ActiveChildCount();
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* marker = markers_->GetPooledObject();
        if (marker == nullptr) continue;
        if (auto* button = marker->GetComponent<SnapButton>()) {
            // Bound anew on every refresh, because a pooled marker may have served another page
            // before.
            button->scrollSnap = *this;
            button->index = i;
        }
    }
    // Recorded without raising OnActivePageChange; the next move raises it only if the active page
    // differs from this one.
    lastActive_ = ActivePageIndex();
    TintMarkers(lastActive_);
}

std::vector<engine::SceneObject*> ScrollSnap::PageMarkers() const {
    std::vector<engine::SceneObject*> markers;
    if (!markers_) return markers;
    // Empty entries are kept, so a marker's place in the list still equals its page index, which
    // TintMarkers relies on.
    for (const auto& marker : markers_->UsedPooledObjects()) markers.push_back(marker.Get());
    return markers;
}

void ScrollSnap::TintMarkers(int active) {
    const std::vector<engine::SceneObject*> markers = PageMarkers();
    for (std::size_t i = 0; i < markers.size(); ++i) {
        if (markers[i] == nullptr) continue;
        if (auto* graphic = markers[i]->GetComponent<engine::Graphic>()) {
            // An active index of -1 matches no marker, so all of them get the inactive colour.
            graphic->SetColor(int(i) == active ? markerActiveColor : markerInactiveColor);
        }
    }
}

void SnapButton::OnWake() {
    engine::Button* button = GetComponent<engine::Button>();
    if (button == nullptr) button = AddComponent<engine::Button>();
    if (button != nullptr) button->OnClick().Add(*this, [this] { SnapCallback(); });
}

void SnapButton::SetText(const std::string& text) {
    if (engine::TextLabel* shown = label.Get()) shown->SetText(text);
}

void SnapButton::SetColor(const engine::Color& color) {
    if (engine::Graphic* shown = graphic.Get()) shown->SetColor(color);
}

void SnapButton::SnapCallback() {
    ScrollSnap* snap = scrollSnap.Get();
    if (snap == nullptr) return;
    const std::vector<LayoutRect*> pages = snap->GetActiveChildren();
    // The index was set at the last paginator refresh, and pages may have gone since; a press on a
    // marker beyond the end does nothing.
    if (index < 0 || std::size_t(index) >= pages.size()) return;
    // This overload only stores the target. The one taking an index would start a snap of its own,
    // without the event.
    snap->SetTarget(*pages[std::size_t(index)]);
    snap->SnapToTarget(true);
}

}  // namespace game::toolkit::scroll

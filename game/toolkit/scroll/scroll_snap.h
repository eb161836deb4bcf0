#pragma once
// ScrollSnap: a carousel of pages over a one-axis ScrollView that always
// comes to rest with a page in the middle of the viewport.
//
// - Pages are the content's children that are active and not fully
//   transparent (GetActiveChildren), read again by every operation, so
//   pooled pages may come and go. Without pages ActivePageIndex is -1,
//   ActiveChildCount 0, ActivePage none, and the operations do nothing.
// - The active page is the one whose centre is nearest the viewport's
//   centre; OnActivePageChange follows every change of it, during drags too.
//   OnPositionUpdated(first, second, t) follows every move: the viewport's
//   centre lies between the centres of pages first and second = first + 1,
//   t of the way (first = second = the end page beyond either end).
// - A release moves at most one page from the page the drag began on: past
//   half the way to a neighbour, or with a flick faster than FLICK_SPEED,
//   it snaps to that neighbour, else back; the snap runs over SNAP_SECONDS
//   on the unit ease-in-out and raises OnSnappedToIndex once when it lands.
// - SetTarget(index, instant) moves to a page, at once or animated, without
//   OnSnappedToIndex (an index out of range is ignored); SetTarget(page)
//   only makes that page the target; SnapToTarget(trigger) snaps to the
//   target, raising OnSnappedToIndex when asked. GetTargetPosition(index) is
//   the content position that shows the page (zero out of range); page
//   positions are held within the scroll view's range. A snap whose object
//   is hidden lands at once.
// - ResetStates stops a running snap and forgets the drag, raising nothing.
// - RefreshPaginator rebuilds the pooled page markers, one per page, the
//   active page's tinted markerActiveColor, the others markerInactiveColor;
//   a marker carrying a SnapButton snaps to its page when pressed.
//
// SnapButton: a button bound to a page index of a scroll snap; a press
// makes that page the target and snaps there with OnSnappedToIndex.
//
// Main thread only.

#include <optional>
#include <vector>

#include "game/toolkit/pools/object_pool.h"
#include "engine/layout/geometry.h"
#include "engine/layout/layout_rect.h"
#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/text_label.h"
#include "engine/widgets/ui_event.h"

namespace game::toolkit::scroll {

class ScrollView;

class ScrollSnap final : public engine::CopyableComponent<ScrollSnap> {
public:
    static constexpr float SNAP_SECONDS = 0.3F;
    // Canvas units a second.
    static constexpr float FLICK_SPEED = 800.0F;
    static constexpr engine::Color DEFAULT_MARKER_INACTIVE_COLOR{1.0F, 1.0F, 1.0F, 0.4F};

    // Scene fields.
    // The scroll view of the pages; its object's own when empty.
    engine::Handle<ScrollView> scrollView;
    // A page marker (a graphic, optionally a SnapButton) and where markers go.
    engine::Handle<engine::SceneObject> paginatorTemplate;
    engine::Handle<engine::SceneObject> paginatorParent;
    engine::Color markerActiveColor;
    engine::Color markerInactiveColor = DEFAULT_MARKER_INACTIVE_COLOR;

    engine::UiEvent<> OnDragStart{"ScrollSnap.OnDragStart"};
    engine::UiEvent<int> OnActivePageChange{"ScrollSnap.OnActivePageChange"};
    engine::UiEvent<int> OnSnappedToIndex{"ScrollSnap.OnSnappedToIndex"};
    engine::UiEvent<int, int, float> OnPositionUpdated{"ScrollSnap.OnPositionUpdated"};

    ScrollSnap() = default;
    // A copy has the fields, at rest, with no markers.
    ScrollSnap(const ScrollSnap& other);

    std::vector<engine::LayoutRect*> GetActiveChildren() const;
    engine::LayoutRect* ActivePage() const;
    int ActivePageIndex() const;
    int ActiveChildCount() const;
    // The page the next snap goes to, -1 without pages.
    int TargetIndex() const;

    engine::Vector2 GetTargetPosition(int index) const;
    void SetTarget(const engine::LayoutRect& page);
    void SetTarget(int index, bool instant);
    void SnapToTarget(bool triggerSnapCallback);
    void ResetStates();
    bool IsSnapping() const noexcept { return snap_.IsRunning(); }

    void RefreshPaginator();
    // The markers RefreshPaginator shows, in page order.
    std::vector<engine::SceneObject*> PageMarkers() const;

protected:
    void OnWake() override;
    void OnDisabled() override;

private:
    ScrollView* View() const;
    engine::LayoutAxis Axis() const;
    // The content position that centres `page`, not held within the range.
    float CentringPosition(const engine::LayoutRect& page) const;
    // The same, held within the range.
    float PagePosition(const engine::LayoutRect& page) const;
    int NearestIndex(const std::vector<engine::LayoutRect*>& pages) const;
    // Brings the content's size and its pages' places up to date.
    void Refresh() const;

    void DragStarted();
    void Released();
    void Moved();
    void Snap(int index, bool instant, bool raise);
    void StopSnap();
    void TintMarkers(int active);

    int target_ = 0;
    // The page the drag began on; -1 when there is no drag to release.
    int dragStartIndex_ = -1;
    int lastActive_ = -1;
    engine::RoutineHandle snap_;
    // The running snap's page and whether it raises OnSnappedToIndex.
    int snapIndex_ = 0;
    bool snapRaises_ = false;
    std::optional<pools::ObjectPool> markers_;
};

class SnapButton final : public engine::CopyableComponent<SnapButton> {
public:
    // Scene fields.
    engine::Handle<ScrollSnap> scrollSnap;
    int index = 0;
    engine::Handle<engine::TextLabel> label;
    engine::Handle<engine::Graphic> graphic;

    void SetText(const std::string& text);
    void SetColor(const engine::Color& color);
    // The press: the page becomes the target and the snap goes there.
    void SnapCallback();

protected:
    // Listens to the engine button of its object (added when missing).
    void OnWake() override;
};

}  // namespace game::toolkit::scroll

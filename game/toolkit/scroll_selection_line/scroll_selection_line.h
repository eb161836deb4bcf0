#pragma once
// ScrollSelectionLine: one line of a value scale, a page of a ScrollSnap.
// The line shows its value's text, in the active colour while the scale
// stands on it and in the inactive colour otherwise. When the snap settles
// (OnSnappedToIndex) on this line it turns active and raises OnHighlighted;
// a settle on another line turns it inactive. SetTarget and SnapToTarget
// without the snap callback raise nothing, so the scale's owner reports its
// first value itself.
//
// The snap is `scrollSnap`, or when empty the nearest one among the line's
// ancestors; the line listens while it is enabled.
//
// Main thread only.

#include <string>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/text_label.h"
#include "engine/widgets/ui_event.h"
#include "game/toolkit/scroll/scroll_snap.h"

namespace game::toolkit::scroll_selection_line {

class ScrollSelectionLine final : public engine::CopyableComponent<ScrollSelectionLine> {
public:
    // Scene data.
    engine::Handle<engine::TextLabel> valueText;
    engine::Handle<scroll::ScrollSnap> scrollSnap;
    engine::Color activeColor{1.0F, 1.0F, 1.0F, 1.0F};
    engine::Color inactiveColor{1.0F, 1.0F, 1.0F, 0.4F};

    engine::UiEvent<> OnHighlighted{"ScrollSelectionLine.OnHighlighted"};

    ScrollSelectionLine() = default;
    // A copy has the fields, inactive, listening to nothing.
    ScrollSelectionLine(const ScrollSelectionLine& other);

    void SetValueText(const std::string& text);
    // The active or inactive look at once.
    void SetActiveInstant(bool active);
    bool IsActive() const noexcept { return active_; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Snapped();

    bool active_ = false;
    engine::Handle<scroll::ScrollSnap> listened_;
    engine::UiEvent<int>::Token token_ = 0;
};

}  // namespace game::toolkit::scroll_selection_line

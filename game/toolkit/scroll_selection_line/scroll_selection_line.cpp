/*
 * Keeps a line's colour in step with the snap it belongs to: while enabled it hears each settle
 * and compares the snap's active page with its own object. Each line decides for itself, so a
 * settle turns one line on and the others off without a shared record of the selection.
 */
#include "game/toolkit/scroll_selection_line/scroll_selection_line.h"

#include "engine/layout/layout_rect.h"

namespace game::toolkit::scroll_selection_line {

// active_, listened_ and token_ keep their defaults, since the token belongs to the other line's
// subscription.
ScrollSelectionLine::ScrollSelectionLine(const ScrollSelectionLine& other)
    : CopyableComponent(other),
      valueText(other.valueText),
      scrollSnap(other.scrollSnap),
      activeColor(other.activeColor),
      inactiveColor(other.inactiveColor),
      OnHighlighted(other.OnHighlighted) {}

void ScrollSelectionLine::SetValueText(const std::string& text) {
    if (engine::TextLabel* label = valueText.Get()) label->SetText(text);
}

void ScrollSelectionLine::SetActiveInstant(bool active) {
    active_ = active;
    if (engine::TextLabel* label = valueText.Get()) label->SetColor(active ? activeColor : inactiveColor);
}

void ScrollSelectionLine::OnEnabled() {
    scroll::ScrollSnap* snap = scrollSnap.Get();
    if (snap == nullptr) snap = GetComponentInParent<scroll::ScrollSnap>();
    if (snap == nullptr) return;
    // Remembers the snap actually joined, so OnDisabled leaves that one even if scrollSnap has
    // changed since.
    listened_ = engine::Handle<scroll::ScrollSnap>(*snap);
    token_ = snap->OnSnappedToIndex.Add(Object(), [this](int) { Snapped(); });
}

void ScrollSelectionLine::OnDisabled() {
    if (scroll::ScrollSnap* snap = listened_.Get()) snap->OnSnappedToIndex.Remove(token_);
    listened_ = {};
    token_ = 0;
}

void ScrollSelectionLine::Snapped() {
    const scroll::ScrollSnap* snap = listened_.Get();
    if (snap == nullptr) return;
    const engine::LayoutRect* page = snap->ActivePage();
    // Objects are compared and the passed index ignored, as hidden lines shift page numbers.
    const bool settledHere = page != nullptr && &page->Object() == &Object();
    SetActiveInstant(settledHere);
    if (settledHere) OnHighlighted.Raise();
}

}  // namespace game::toolkit::scroll_selection_line

/*
 * Places and fills the popup that compares two tokens in a swap. Positions are worked out from
 * world rectangles converted into the parent's units. PreviewSwap anchors the popup over the
 * hovered token and stores the resulting offset, while SetDraggedPlayer stores an offset and a
 * target. OnUpdate then turns that stored offset back into world units each time it runs with a
 * target, so the offset must stay in the parent's units.
 */
#include "game/views/team/formation/player_switch_popup.h"

#include <algorithm>

#include "engine/layout/layout_rect.h"
#include "game/views/match/team_value/match_team_value_indicator.h"
#include "game/views/player/card/player_emblem.h"
#include "game/views/team/draggable/draggable_player.h"
#include "network/rules/positions/player_utils.h"

namespace game::views::team::formation {

namespace {

using engine::LayoutRect;
using engine::Vector2;

// Null for a token that is not a DraggablePlayer, because the pointer form of dynamic_cast does
// not throw.
player::PlayerEmblem* CardOf(lineup::ILineupToken& token) {
    auto* player = dynamic_cast<draggable::DraggablePlayer*>(&token);
    return player != nullptr ? player->PlayerEmblem() : nullptr;
}

// A point of world space in `parent`'s units from its lower-left corner.
Vector2 InParent(const LayoutRect& parent, Vector2 world) {
    // With the parent's corner at (100, 50) and a scale of 2, the world point (300, 150) becomes
    // (100, 50). A scale of zero counts as 1, so a collapsed parent causes no division by zero.
    const Vector2 scale = parent.WorldScale();
    const Vector2 min{parent.WorldRect().x, parent.WorldRect().y};
    return {(world.x - min.x) / (scale.x != 0.0F ? scale.x : 1.0F), (world.y - min.y) / (scale.y != 0.0F ? scale.y : 1.0F)};
}

float HeightIn(const LayoutRect& parent, lineup::ILineupToken& token) {
    const float scale = parent.WorldScale().y;
    return LayoutRect::On(token.Object()).WorldRect().height / (scale != 0.0F ? scale : 1.0F);
}

}  // namespace

void PlayerSwitchPopup::PreviewSwap(lineup::ILineupToken& draggedPlayer, lineup::ILineupToken& hoveredPlayer,
                                    float currentAttack, float currentDefence, float swappedAttack,
                                    float swappedDefence) {
    if (&draggedPlayer == &hoveredPlayer) return;
    const lineup::ILineupSlot* slot = hoveredPlayer.LineupSlot();
    engine::SceneObject* parent = Object().Parent();
    // The null test must come first, since the other two read the slot. Hiding here leaves target
    // and offset as they were.
    if (slot == nullptr || slot->IsSpecialSlot() || !::network::rules::PlayerUtils::InFormation(slot->TeamFormationSlot())) {
        ShowPopup(false);
        return;
    }
    ShowPopup(true);
    if (auto* card = leftCard.Get()) card->Copy(CardOf(draggedPlayer));
    if (auto* card = rightCard.Get()) {
        card->Copy(CardOf(hoveredPlayer));
        card->Object().SetActive(true);
    }
    if (parent != nullptr) {
        const LayoutRect& parentRect = LayoutRect::On(*parent);
        LayoutRect& rect = LayoutRect::On(Object());
        const Vector2 p = InParent(parentRect, LayoutRect::On(hoveredPlayer.Object()).WorldRect().Center());
        const float h = HeightIn(parentRect, hoveredPlayer);
        // Anchored at one point, its width is its size: read so also while hidden, before any layout.
        rect.SetAnchors({0.0F, 0.0F}, {0.0F, 0.0F});
        // Half the popup's scaled width plus the padding: the least distance its centre may keep
        // from either side.
        const float half = horizontalPadding + rect.SizeDelta().x * rect.LocalScale().x * 0.5F;
        float shift = std::max(half - p.x, 0.0F);
        // The left edge wins; the right is tested only when the left needs no shift. With a parent
        // 1000 wide and half at 120, a token at 50 gives a shift of 70, and one at 950 gives -70.
        if (shift == 0.0F) shift = std::min(parentRect.Width() - p.x - half, 0.0F);
        rect.SetAnchoredPosition({p.x + shift, p.y + h * POPUP_HEIGHT_OFFSET_PERCENTAGE});
        if (auto* pointer = arrow.Get()) LayoutRect::On(*pointer).SetAnchoredPosition({-shift, 0.0F});
        offset = {shift, h * POPUP_HEIGHT_OFFSET_PERCENTAGE};
    }
    if (auto* indicator = attackIndicator.Get()) indicator->UpdateDiffValue(currentAttack, swappedAttack);
    if (auto* indicator = defenceIndicator.Get()) indicator->UpdateDiffValue(currentDefence, swappedDefence);
}

void PlayerSwitchPopup::ShowPopup(bool show) { Object().SetActive(show); }

void PlayerSwitchPopup::SetDraggedPlayer(lineup::ILineupToken* draggedPlayer) {
    if (draggedPlayer == nullptr) {
        ShowPopup(false);
        target = {};
        return;
    }
    ShowPopup(true);
    if (auto* card = leftCard.Get()) card->Copy(CardOf(*draggedPlayer));
    engine::SceneObject* parent = Object().Parent();
    // Without a parent there are no units to measure in, so the height counts as zero.
    const float h = parent != nullptr ? HeightIn(LayoutRect::On(*parent), *draggedPlayer) : 0.0F;
    offset = {0.0F, h * POPUP_HEIGHT_OFFSET_PERCENTAGE};
    target = engine::Handle<lineup::ILineupToken>(*draggedPlayer);
}

// Does nothing without a target, so a popup placed by PreviewSwap alone stays put.
void PlayerSwitchPopup::OnUpdate() {
    lineup::ILineupToken* followed = target.Get();
    engine::SceneObject* parent = Object().Parent();
    if (followed == nullptr || parent == nullptr) return;
    const Vector2 scale = LayoutRect::On(*parent).WorldScale();
    const Vector2 at = LayoutRect::On(followed->Object()).WorldRect().Center();
    LayoutRect::On(Object()).SetPivotWorldPosition({at.x + offset.x * scale.x, at.y + offset.y * scale.y});
}

}  // namespace game::views::team::formation

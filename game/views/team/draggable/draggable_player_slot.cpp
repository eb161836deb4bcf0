/*
 * Keeps a line-up slot's label and glow in step with its state. Setting a formation slot or
 * special role writes the label, while highlight and occupancy each edit their own entry in one
 * priority map. ApplyGlow then paints the map's winning colour on the glow graphics, so a change
 * to the map stays invisible until it runs.
 */
#include "game/views/team/draggable/draggable_player_slot.h"

#include "game/shell/references/translation_reference_manager.h"
#include "game/shell/text/string_utilities.h"

namespace game::views::team::draggable {

void DraggablePlayerSlot::ApplyTeamFormationSlot(FormationSlot slot) {
    teamFormationSlot_ = slot;
    if (auto* text = label.Get()) text->SetText(shell::text::StringUtilities::TeamFormationSlotToString(slot));
}

void DraggablePlayerSlot::ApplySpecialFormationSlot(SpecialFormationSlot role) {
    isSpecialSlot_ = true;
    specialFormationSlot_ = role;
    auto* text = label.Get();
    if (text == nullptr) return;
    const auto translations = shell::references::TranslationReferenceManager::Instance();
    // With no translation manager the label is blanked, so it can't keep showing an earlier name.
    text->SetText(translations ? translations->GetString(role) : std::string());
}

void DraggablePlayerSlot::SetHighlightColor(SlotGlowColor glowColor) {
    switch (glowColor) {
        case SlotGlowColor::NONE:
            priorityColors_.Remove(HIGHLIGHT_COLOR_ID);
            break;
        case SlotGlowColor::WRONG:
            priorityColors_.Set(HIGHLIGHT_COLOR_ID, PriorityColor(2, WrongPositionColor));
            break;
        case SlotGlowColor::MEDIOCRE:
            priorityColors_.Set(HIGHLIGHT_COLOR_ID, PriorityColor(2, MediocrePositionColor));
            break;
        case SlotGlowColor::GOOD:
            priorityColors_.Set(HIGHLIGHT_COLOR_ID, PriorityColor(2, GoodPositionColor));
            break;
        // The map is untouched, so an earlier fit survives: GOOD followed by EMPTY still glows
        // good.
        case SlotGlowColor::EMPTY:
            break;
    }
    ApplyGlow();
}

void DraggablePlayerSlot::UpdateVisuals() {
    ILineupSlot::UpdateVisuals();
    priorityColors_.Set(DEFAULT_COLOR_ID,
                        PriorityColor(0, CurrentDraggable() == nullptr ? EmptyColor : engine::Color{0.0F, 0.0F, 0.0F, 0.0F}));
    ApplyGlow();
}

void DraggablePlayerSlot::ApplyGlow() {
    const engine::Color color = priorityColors_.Winner();
    for (const auto& graphic : glowGraphics) {
        // A handle that resolves to null is skipped and the rest are still painted.
        if (auto* shown = graphic.Get()) shown->SetColor(color);
    }
}

}  // namespace game::views::team::draggable

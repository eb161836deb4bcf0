#pragma once
// DraggablePlayerSlot: one place a line-up token can stand in: a formation
// slot on the pitch, a bench place, a reserve place (formation slot NONE) or
// a special-role place (captain and set-piece takers). Its glow graphics all
// take the colour of the highest-priority entry of its priority map (ties to
// the entry made first; none gives transparent black):
// - "default" (priority 0): the empty colour while the slot holds no shown
//   token, else transparent; set whenever a token leaves or enters;
// - "highlight" (priority 2): the dragged player's fit (WRONG, MEDIOCRE,
//   GOOD), removed by NONE; EMPTY only applies the colour again.
//
// Main thread only.

#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/text_label.h"
#include "game/views/player/simple/simple_player.h"
#include "game/views/team/lineup/lineup_views.h"

namespace game::views::team::draggable {

class DraggablePlayerSlot final : public engine::CopyableComponent<DraggablePlayerSlot, lineup::ILineupSlot> {
public:
    using SlotGlowColor = lineup::SlotGlowColor;
    using SpecialFormationSlot = ::Enum::Services::Player::SpecialFormationSlot;
    using PriorityColor = player::SimplePlayer::PriorityColor;

    static constexpr const char* DEFAULT_COLOR_ID = "default";
    static constexpr const char* HIGHLIGHT_COLOR_ID = "highlight";

    // Scene data.
    engine::Handle<engine::TextLabel> label;
    std::vector<engine::Handle<engine::Graphic>> glowGraphics;
    engine::Color EmptyColor;
    engine::Color WrongPositionColor;
    engine::Color MediocrePositionColor;
    engine::Color GoodPositionColor;

    FormationSlot TeamFormationSlot() const override { return teamFormationSlot_; }
    SpecialFormationSlot GetSpecialFormationSlot() const noexcept { return specialFormationSlot_; }
    bool IsSpecialSlot() const override { return isSpecialSlot_; }
    const player::SimplePlayer::PriorityColorMap& PriorityColors() const noexcept { return priorityColors_; }

    // Stores the slot and shows its short name.
    void ApplyTeamFormationSlot(FormationSlot slot);
    // Marks the slot special for good, stores the role and shows its
    // localised name.
    void ApplySpecialFormationSlot(SpecialFormationSlot role);
    void SetHighlightColor(SlotGlowColor glowColor) override;
    void HighlightFormationChange(bool /*highlight*/) {}

    void UpdateVisuals() override;

private:
    void ApplyGlow();

    FormationSlot teamFormationSlot_ = FormationSlot::NONE;
    SpecialFormationSlot specialFormationSlot_ = SpecialFormationSlot::NONE;
    bool isSpecialSlot_ = false;
    player::SimplePlayer::PriorityColorMap priorityColors_;
};

}  // namespace game::views::team::draggable

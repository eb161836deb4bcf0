/*
 * Stands in for the views that line-up controllers talk to, so that a test can set what they
 * report and read back what was asked of them. The test fills public fields; the interface getters
 * return those fields and the setters write to them. The pitch holds its slots through handles and
 * hands them out as interface pointers, while the preview keeps a log of its calls.
 */
#pragma once
// Line-up views for tests of the controllers over the pitch: slots, tokens,
// the pitch and the swap preview popup that record what they were told. A
// token's slot is its drag-and-drop slot (SetCurrentSlot).
// Main thread only.

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/handle.h"
#include "game/views/team/lineup/lineup_views.h"

namespace test_kit::game {

namespace lineup = ::game::views::team::lineup;

class FakeLineupSlot final : public ::engine::CopyableComponent<FakeLineupSlot, lineup::ILineupSlot> {
public:
    // The defaults let a slot be made with no arguments. In slot(slot) the outer name is the field
    // and the inner one the parameter.
    FakeLineupSlot(FormationSlot slot = FormationSlot::NONE, bool special = false) : slot(slot), special(special) {}

    FormationSlot slot;
    bool special;
    lineup::SlotGlowColor glow = lineup::SlotGlowColor::EMPTY;

    FormationSlot TeamFormationSlot() const override { return slot; }
    bool IsSpecialSlot() const override { return special; }
    void SetHighlightColor(lineup::SlotGlowColor value) override { glow = value; }
};

class FakeLineupToken final : public ::engine::CopyableComponent<FakeLineupToken, lineup::ILineupToken> {
public:
    std::vector<SidedPlayingPosition> available;
    std::vector<SidedPlayingPosition> suboptimal;
    bool transparent = false;

    const std::vector<SidedPlayingPosition>& AvailablePlayingPositions() const override { return available; }
    const std::vector<SidedPlayingPosition>& SuboptimalPlayingPositions() const override { return suboptimal; }
    bool IsDragTransparent() const override { return transparent; }
    void SetDragTransparent(bool value) override { transparent = value; }
};

class FakeLineupPitch final : public ::engine::CopyableComponent<FakeLineupPitch, lineup::ILineupPitch> {
public:
    // Field and bench slots, then the reserves, in the pitch's order.
    std::vector<::engine::Handle<FakeLineupSlot>> slots;
    std::vector<::engine::Handle<FakeLineupSlot>> reserves;

    // The list is built anew on each call and nothing is filtered out: 18 slots and 5 reserves
    // give 23 entries, or 18 without the reserves.
    std::vector<lineup::ILineupSlot*> GetAllSlots(bool includeReserves) override {
        std::vector<lineup::ILineupSlot*> all;
        for (const auto& slot : slots) all.push_back(slot.Get());
        if (includeReserves) {
            for (const auto& slot : reserves) all.push_back(slot.Get());
        }
        return all;
    }
};

class FakeSwapPreview final : public ::engine::CopyableComponent<FakeSwapPreview, lineup::ISwapPreview> {
public:
    // Holds the players' ids by value, so a record stays readable after its tokens are gone. The
    // floats compare exactly, with no tolerance.
    struct Preview {
        std::string draggedPlayer;
        std::string hoveredPlayer;
        float currentAttack;
        float currentDefence;
        float swappedAttack;
        float swappedDefence;
        friend bool operator==(const Preview&, const Preview&) = default;
    };

    bool shown = false;
    // Every ShowPopup call, in order.
    std::vector<bool> showCalls;
    std::vector<Preview> previews;

    void ShowPopup(bool show) override {
        shown = show;
        showCalls.push_back(show);
    }
    void PreviewSwap(lineup::ILineupToken& draggedPlayer, lineup::ILineupToken& hoveredPlayer, float currentAttack,
                     float currentDefence, float swappedAttack, float swappedDefence) override {
        // A preview shows the popup but adds nothing to showCalls: PreviewSwap and then
        // ShowPopup(false) leave shown false, one false in showCalls and one entry in previews.
        shown = true;
        previews.push_back({draggedPlayer.playerGUID, hoveredPlayer.playerGUID, currentAttack, currentDefence,
                            swappedAttack, swappedDefence});
    }
};

}  // namespace test_kit::game

/*
 * Fills the rows of a formation board with slots and spacers taken from object pools.
 * ApplyFormation takes back the objects of the last build, walks the pitch places in board order,
 * adds the bench, shows only the lines the formation uses and then redoes the special roles.
 * Pitch, bench and reserve slots share one pool, while spacers and special slots have their own.
 * Objects taken back can remain hidden under their old rows, so the listing methods also return
 * hidden slots. A reserve slot lasts only until the next rebuild.
 */
#include "game/views/team/formation/player_formation_root.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

#include "engine/layout/layout_rect.h"
#include "game/framework/utilities/enums/enum_utilities.h"
#include "game/framework/utilities/scene_objects/scene_object_utilities.h"
#include "game/views/team/draggable/draggable_player_slot.h"
#include "network/rules/positions/player_utils.h"

namespace game::views::team::formation {

namespace {

using framework::utilities::enums::EnumUtilities;
using framework::utilities::enums::FormationLine;
using framework::utilities::scene_objects::SceneObjectUtilities;
using draggable::DraggablePlayerSlot;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
using SpecialFormationSlot = ::Enum::Services::Player::SpecialFormationSlot;

// Pitch slots in board order; equal orders keep their enumeration order.
std::vector<FormationSlot> BoardOrder() {
    // The list is not filtered here; ApplyFormation drops the values that have no row on the
    // board.
    const auto& values = ::Enum::Services::Player::FormationSlotExtensions::Values;
    std::vector<FormationSlot> slots(values.begin(), values.end());
    std::stable_sort(slots.begin(), slots.end(), [](FormationSlot a, FormationSlot b) {
        return EnumUtilities::GetFormationSlotOrder(a) < EnumUtilities::GetFormationSlotOrder(b);
    });
    return slots;
}

bool Holds(const std::vector<FormationSlot>& slots, FormationSlot slot) {
    return std::find(slots.begin(), slots.end(), slot) != slots.end();
}

// The middle place of a line keeps a spacer only when its line is otherwise
// empty, so the line's other slots close up around it.
bool NeedsSpacer(const std::vector<FormationSlot>& formation, FormationSlot empty) {
    // Expects a place the formation does not hold. In 4-4-2 the centre midfield place has filled
    // neighbours and gets no spacer, so four slots stand evenly; in 4-2-3-1 the whole midfield is
    // empty and the place keeps one.
    const auto noneOf = [&formation](std::initializer_list<FormationSlot> others) {
        return std::none_of(others.begin(), others.end(), [&formation](FormationSlot other) { return Holds(formation, other); });
    };
    switch (empty) {
        case FormationSlot::CENTER_FORWARD_CENTER:
            return noneOf({FormationSlot::CENTER_FORWARD_LEFT, FormationSlot::CENTER_FORWARD_RIGHT});
        case FormationSlot::CENTER_MIDFIELDER_CENTER:
            return noneOf({FormationSlot::LEFT_MIDFIELDER, FormationSlot::CENTER_MIDFIELDER_LEFT,
                           FormationSlot::CENTER_MIDFIELDER_RIGHT, FormationSlot::RIGHT_MIDFIELDER});
        case FormationSlot::DEFENDING_MIDFIELDER_CENTER:
            return noneOf({FormationSlot::LEFT_WING_BACK, FormationSlot::DEFENDING_MIDFIELDER_LEFT,
                           FormationSlot::DEFENDING_MIDFIELDER_RIGHT, FormationSlot::RIGHT_WING_BACK});
        case FormationSlot::CENTER_BACK_CENTER:
            return noneOf({FormationSlot::LEFT_FULL_BACK, FormationSlot::CENTER_BACK_LEFT,
                           FormationSlot::CENTER_BACK_RIGHT, FormationSlot::RIGHT_FULL_BACK});
        default:
            // Other places always keep a spacer. That holds a lone striker in the middle and three
            // centre backs away from the edges.
            return true;
    }
}

// A reused object may already be a child of the row at an old position, so it is moved behind its
// siblings. An object without a parent is left as it is.
void MakeLast(engine::SceneObject& object) {
    if (engine::SceneObject* parent = object.Parent()) object.SetIndexInParent(parent->ChildCount() - 1);
}

// Hidden children are included, and children without a slot component, such as spacers, are passed
// over.
void AppendSlots(engine::SceneObject* root, std::vector<lineup::ILineupSlot*>& slots) {
    if (root == nullptr) return;
    for (engine::SceneObject* child : root->Children()) {
        if (auto* slot = child->GetComponent<DraggablePlayerSlot>()) slots.push_back(slot);
    }
}

}  // namespace

// Copies the templates, the row handles and the settings but no pool. A pool is created with its
// own board's object, so a copied board has to make its own through Pool.
PlayerFormationRoot::PlayerFormationRoot(const PlayerFormationRoot& other)
    : CopyableComponent(other),
      slotTemplate(other.slotTemplate),
      spacerTemplate(other.spacerTemplate),
      specialSlotTemplate(other.specialSlotTemplate),
      squadDecorations(other.squadDecorations),
      forwardLine(other.forwardLine),
      forwardSlotRoot(other.forwardSlotRoot),
      attackingMidfieldLine(other.attackingMidfieldLine),
      attackingMidfieldSlotRoot(other.attackingMidfieldSlotRoot),
      midfieldLine(other.midfieldLine),
      midfieldSlotRoot(other.midfieldSlotRoot),
      defendingMidfieldLine(other.defendingMidfieldLine),
      defendingMidfieldSlotRoot(other.defendingMidfieldSlotRoot),
      backLine(other.backLine),
      backSlotRoot(other.backSlotRoot),
      goalkeeperSlotRoot(other.goalkeeperSlotRoot),
      benchSlotRoot(other.benchSlotRoot),
      reserveSlotRoot(other.reserveSlotRoot),
      specialSlotRoot(other.specialSlotRoot),
      BenchSlots(other.BenchSlots),
      teamFormation_(other.teamFormation_) {}

// Creates the pool on first use. Without a template it stays undefined, which callers must check
// for. Once it is defined, a changed template has no effect, so templates have to be set before
// the first build.
toolkit::pools::ObjectPool& PlayerFormationRoot::Pool(toolkit::pools::ObjectPool& pool,
                                                       const SceneHandle& objectTemplate) {
    if (!pool.IsDefined() && objectTemplate) {
        pool = toolkit::pools::ObjectPool(objectTemplate.Get(), &Object(), 0,
                                          toolkit::pools::ChildHierarchyModifier::DEFAULT);
    }
    return pool;
}

// Returns null if the root is missing, the pool is undefined or gives no object, or the object has
// no slot component. It does not settle the order among siblings; callers that need one use
// MakeLast.
DraggablePlayerSlot* PlayerFormationRoot::TakeSlot(toolkit::pools::ObjectPool& pool, engine::SceneObject* root) {
    if (root == nullptr || !pool.IsDefined()) return nullptr;
    engine::SceneObject* object = pool.GetPooledObject();
    if (object == nullptr) return nullptr;
    SceneObjectUtilities::SetParentAndResetLocal(*object, root);
    return object->GetComponent<DraggablePlayerSlot>();
}

void PlayerFormationRoot::ApplyFormation(TeamFormation formation) {
    // Stored first, because the overload below reads the formation from the member.
    teamFormation_ = formation;
    ApplyFormation();
}

// Rebuilds with the stored formation, which is also how a changed BenchSlots takes effect.
void PlayerFormationRoot::ApplyFormation() {
    auto& slots = SlotPool();
    auto& spacers = SlotSpacerPool();
    // Both pools are reset before anything is taken, so this build can reuse the objects of the
    // last one. Slots handed out as reserves go back as well.
    if (slots.IsDefined()) slots.ResetPooledObjects();
    if (spacers.IsDefined()) spacers.ResetPooledObjects();

    const std::vector<FormationSlot> formation = ::network::rules::PlayerUtils::GetFormationSlots(teamFormation_);
    const auto rootOf = [this](FormationLine line) -> engine::SceneObject* {
        switch (line) {
            case FormationLine::FORWARD: return forwardSlotRoot.Get();
            case FormationLine::ATTACKING_MIDFIELDER: return attackingMidfieldSlotRoot.Get();
            case FormationLine::MIDFIELDER: return midfieldSlotRoot.Get();
            case FormationLine::DEFENDING_MIDFIELDER: return defendingMidfieldSlotRoot.Get();
            case FormationLine::BACK: return backSlotRoot.Get();
            case FormationLine::GOALKEEPER: return goalkeeperSlotRoot.Get();
            default: return nullptr;
        }
    };
    for (const FormationSlot value : BoardOrder()) {
        const FormationLine line = EnumUtilities::GetFormationLine(value);
        engine::SceneObject* root = rootOf(line);
        // Values without a line, and lines whose root is not set, are skipped, so a board may lack
        // some rows.
        if (line == FormationLine::NONE || root == nullptr) continue;
        // Stays null when the middle place closes up or a pool has nothing to give; then nothing
        // is added to the row.
        engine::SceneObject* placed = nullptr;
        if (Holds(formation, value)) {
            if (DraggablePlayerSlot* slot = TakeSlot(slots, root)) {
                slot->ApplyTeamFormationSlot(value);
                placed = &slot->Object();
            }
        } else if (NeedsSpacer(formation, value) && spacers.IsDefined()) {
            placed = spacers.GetPooledObject();
            if (placed != nullptr) SceneObjectUtilities::SetParentAndResetLocal(*placed, root);
        }
        // Slots and spacers are moved to the end in walking order, so the order of the children
        // becomes the board order even if reused objects stood elsewhere in the row.
        if (placed != nullptr) MakeLast(*placed);
    }
    // A count of zero or less makes no bench slots. They all get the same value, so their order
    // needs no care.
    for (std::int32_t i = 0; i < BenchSlots; ++i) {
        if (DraggablePlayerSlot* slot = TakeSlot(slots, benchSlotRoot.Get())) slot->ApplyTeamFormationSlot(FormationSlot::BENCH);
    }

    // The goalkeeper's slot root stands in for a line object, as that row has no separate one.
    const std::array<std::pair<SceneHandle*, FormationLine>, 6> lines{{
        {&forwardLine, FormationLine::FORWARD},
        {&attackingMidfieldLine, FormationLine::ATTACKING_MIDFIELDER},
        {&midfieldLine, FormationLine::MIDFIELDER},
        {&defendingMidfieldLine, FormationLine::DEFENDING_MIDFIELDER},
        {&backLine, FormationLine::BACK},
        {&goalkeeperSlotRoot, FormationLine::GOALKEEPER},
    }};
    for (const auto& [object, line] : lines) {
        if (engine::SceneObject* shown = object->Get()) {
            // A line is shown only if the formation has a slot on it. 4-4-2 hides both the
            // attacking and the defending midfield, although their rows were just filled with
            // spacers. The capture is written as line = line because C++17 lambdas cannot capture
            // a structured binding directly.
            shown->SetActive(std::any_of(formation.begin(), formation.end(), [line = line](FormationSlot slot) {
                return EnumUtilities::GetFormationLine(slot) == line;
            }));
        }
    }
    // Marked only now, when the children and the visibility of the rows are final.
    for (const auto& [object, line] : lines) {
        if (engine::SceneObject* root = rootOf(line)) engine::LayoutRect::On(*root).MarkDirty();
    }

    // Roles do not depend on the formation, yet their slots are taken back and handed out again on
    // each rebuild. MakeLast keeps them in enumeration order.
    auto& specials = SpecialSlotPool();
    if (specials.IsDefined()) specials.ResetPooledObjects();
    for (const SpecialFormationSlot role : ::Enum::Services::Player::SpecialFormationSlotExtensions::Values) {
        if (role == SpecialFormationSlot::NONE) continue;
        if (DraggablePlayerSlot* slot = TakeSlot(specials, specialSlotRoot.Get())) {
            MakeLast(slot->Object());
            slot->ApplySpecialFormationSlot(role);
        }
    }
    if (engine::SceneObject* root = specialSlotRoot.Get()) engine::LayoutRect::On(*root).MarkDirty();
}

// Lists the rows from the forwards to the goalkeeper, then the bench, then the reserves if asked
// for. Hidden slots of earlier builds are included, so a caller that wants the current line-up
// must check whether the object is active. Special slots are not part of the list.
std::vector<lineup::ILineupSlot*> PlayerFormationRoot::GetAllSlots(bool includeReserves) {
    std::vector<lineup::ILineupSlot*> all;
    for (const SceneHandle* root : {&forwardSlotRoot, &attackingMidfieldSlotRoot, &midfieldSlotRoot,
                                    &defendingMidfieldSlotRoot, &backSlotRoot, &goalkeeperSlotRoot, &benchSlotRoot}) {
        AppendSlots(root->Get(), all);
    }
    if (includeReserves) AppendSlots(reserveSlotRoot.Get(), all);
    return all;
}

// Returns hidden slots too, in the order of the root's children, and an empty list if the board
// has no special root.
std::vector<DraggablePlayerSlot*> PlayerFormationRoot::GetAllSpecialSlots() const {
    std::vector<DraggablePlayerSlot*> all;
    if (engine::SceneObject* root = specialSlotRoot.Get()) {
        for (engine::SceneObject* child : root->Children()) {
            if (auto* slot = child->GetComponent<DraggablePlayerSlot>()) all.push_back(slot);
        }
    }
    return all;
}

// The decorations are switched on even if no slot can be made and null is returned. The slot is
// valid as a reserve only until the next ApplyFormation, which may reuse the same object for a
// place on the pitch or the bench.
DraggablePlayerSlot* PlayerFormationRoot::CreateReserveSlot() {
    EnableSquadVisuals(true);
    DraggablePlayerSlot* slot = TakeSlot(SlotPool(), reserveSlotRoot.Get());
    if (slot != nullptr) slot->ApplyTeamFormationSlot(FormationSlot::NONE);
    return slot;
}

void PlayerFormationRoot::EnableSquadVisuals(bool enable) {
    for (const SceneHandle& decoration : squadDecorations) {
        // Decorations whose handle is empty are skipped.
        if (engine::SceneObject* object = decoration.Get()) object->SetActive(enable);
    }
}

}  // namespace game::views::team::formation

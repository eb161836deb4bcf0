/*
 * Answers every mapping from fixed data, with no state kept between calls. The position groups,
 * languages and scenes come from switches, while a formation slot's line and order come from one
 * table searched by FindPlace, so the two cannot disagree about which slots exist. Input without
 * an entry is not an error: each function returns its own fallback, so a new enumeration member
 * compiles without a mapping and quietly gets that fallback.
 */
#include "game/framework/utilities/enums/enum_utilities.h"

#include <algorithm>
#include <array>

namespace game::framework::utilities::enums {

namespace {

using Position = EnumUtilities::SidedPlayingPosition;
using Slot = EnumUtilities::FormationSlot;
using Language = EnumUtilities::TranslationLanguage;
using SystemLanguage = EnumUtilities::SystemLanguage;

// One row of the slot table. The array's size is written out: a row too many does not compile, but
// a row too few leaves a zeroed entry at the end, which FindPlace could return for the slot whose
// number is 0.
struct SlotPlace {
    Slot slot;
    FormationLine line;
    // Equal to the row's index, 0 to 21, running left to right within a line and from the forwards
    // to the goalkeeper. A slot inserted in the middle means renumbering the rows after it.
    std::int32_t order;
};

// The wing backs stand at the ends of the defending midfielders' line.
constexpr std::array<SlotPlace, 22> SLOT_PLACES{{
    {Slot::CENTER_FORWARD_LEFT, FormationLine::FORWARD, 0},
    {Slot::CENTER_FORWARD_CENTER, FormationLine::FORWARD, 1},
    {Slot::CENTER_FORWARD_RIGHT, FormationLine::FORWARD, 2},
    {Slot::LEFT_ATTACKING_MIDFIELDER, FormationLine::ATTACKING_MIDFIELDER, 3},
    {Slot::CENTER_ATTACKING_MIDFIELDER, FormationLine::ATTACKING_MIDFIELDER, 4},
    {Slot::RIGHT_ATTACKING_MIDFIELDER, FormationLine::ATTACKING_MIDFIELDER, 5},
    {Slot::LEFT_MIDFIELDER, FormationLine::MIDFIELDER, 6},
    {Slot::CENTER_MIDFIELDER_LEFT, FormationLine::MIDFIELDER, 7},
    {Slot::CENTER_MIDFIELDER_CENTER, FormationLine::MIDFIELDER, 8},
    {Slot::CENTER_MIDFIELDER_RIGHT, FormationLine::MIDFIELDER, 9},
    {Slot::RIGHT_MIDFIELDER, FormationLine::MIDFIELDER, 10},
    {Slot::LEFT_WING_BACK, FormationLine::DEFENDING_MIDFIELDER, 11},
    {Slot::DEFENDING_MIDFIELDER_LEFT, FormationLine::DEFENDING_MIDFIELDER, 12},
    {Slot::DEFENDING_MIDFIELDER_CENTER, FormationLine::DEFENDING_MIDFIELDER, 13},
    {Slot::DEFENDING_MIDFIELDER_RIGHT, FormationLine::DEFENDING_MIDFIELDER, 14},
    {Slot::RIGHT_WING_BACK, FormationLine::DEFENDING_MIDFIELDER, 15},
    {Slot::LEFT_FULL_BACK, FormationLine::BACK, 16},
    {Slot::CENTER_BACK_LEFT, FormationLine::BACK, 17},
    {Slot::CENTER_BACK_CENTER, FormationLine::BACK, 18},
    {Slot::CENTER_BACK_RIGHT, FormationLine::BACK, 19},
    {Slot::RIGHT_FULL_BACK, FormationLine::BACK, 20},
    {Slot::GOALKEEPER, FormationLine::GOALKEEPER, 21},
}};

// Linear search in which the first matching row wins, so a slot listed twice would use only its
// earlier row. The pointer refers to the constant table and stays valid for the whole run.
const SlotPlace* FindPlace(Slot slot) {
    const auto* place = std::find_if(SLOT_PLACES.begin(), SLOT_PLACES.end(),
                                     [slot](const SlotPlace& candidate) { return candidate.slot == slot; });
    return place != SLOT_PLACES.end() ? place : nullptr;
}

}  // namespace

// Each member of a group gets the full group, itself included, in the same order whichever member
// was asked for.
std::vector<Position> EnumUtilities::MatchingPlayerPositionCategory(Position position) {
    switch (position) {
        case Position::CENTER_FORWARD:
            return {Position::CENTER_FORWARD};
        case Position::CENTER_ATTACKING_MIDFIELDER:
        case Position::LEFT_ATTACKING_MIDFIELDER:
        case Position::RIGHT_ATTACKING_MIDFIELDER:
        case Position::CENTER_MIDFIELDER:
        case Position::LEFT_MIDFIELDER:
        case Position::RIGHT_MIDFIELDER:
        case Position::DEFENDING_MIDFIELDER:
            // Ordered from the attacking to the defending midfielders, left to right within each
            // line.
            return {Position::LEFT_ATTACKING_MIDFIELDER, Position::CENTER_ATTACKING_MIDFIELDER,
                    Position::RIGHT_ATTACKING_MIDFIELDER, Position::LEFT_MIDFIELDER,
                    Position::CENTER_MIDFIELDER, Position::RIGHT_MIDFIELDER,
                    Position::DEFENDING_MIDFIELDER};
        case Position::CENTER_BACK:
        case Position::LEFT_FULL_BACK:
        case Position::RIGHT_FULL_BACK:
        case Position::LEFT_WING_BACK:
        case Position::RIGHT_WING_BACK:
            // Wing backs are grouped with the defenders here, while the slot table puts them on
            // the defending midfielders' line: LEFT_WING_BACK has order 11, ahead of the back
            // line's 16 to 20. Code that mixes the two groupings has to expect this.
            return {Position::LEFT_WING_BACK, Position::RIGHT_WING_BACK, Position::LEFT_FULL_BACK,
                    Position::CENTER_BACK, Position::RIGHT_FULL_BACK};
        case Position::GOALKEEPER:
            return {Position::GOALKEEPER};
        default:
            return {};
    }
}

std::vector<Position> EnumUtilities::ForwardPositions() {
    return MatchingPlayerPositionCategory(Position::CENTER_FORWARD);
}

// CENTER_MIDFIELDER only stands for its group; any of the seven midfield positions would give the
// same list. The forward, defender and goalkeeper versions work the same way, so a change to a
// group is made once, in the switch.
std::vector<Position> EnumUtilities::MidfieldPositions() {
    return MatchingPlayerPositionCategory(Position::CENTER_MIDFIELDER);
}

std::vector<Position> EnumUtilities::DefenderPositions() {
    return MatchingPlayerPositionCategory(Position::CENTER_BACK);
}

std::vector<Position> EnumUtilities::GoalkeeperPositions() {
    return MatchingPlayerPositionCategory(Position::GOALKEEPER);
}

FormationLine EnumUtilities::GetFormationLine(Slot slot) {
    const SlotPlace* place = FindPlace(slot);
    return place ? place->line : FormationLine::NONE;
}

std::int32_t EnumUtilities::GetFormationSlotOrder(Slot slot) {
    const SlotPlace* place = FindPlace(slot);
    // Sorting by this value puts unknown slots behind the goalkeeper's 21, and they tie with each
    // other. It is the largest 32-bit value, so adding to it would overflow.
    return place ? place->order : NO_SLOT_ORDER;
}

// Matches by name between two separate enumerations. Their numbers are not assumed to agree, so a
// cast cannot replace the switch.
Language EnumUtilities::GetTranslationLanguage(SystemLanguage systemLanguage) {
    switch (systemLanguage) {
        case SystemLanguage::DANISH: return Language::DANISH;
        case SystemLanguage::ENGLISH: return Language::ENGLISH;
        case SystemLanguage::FRENCH: return Language::FRENCH;
        case SystemLanguage::GERMAN: return Language::GERMAN;
        case SystemLanguage::ITALIAN: return Language::ITALIAN;
        case SystemLanguage::NORWEGIAN: return Language::NORWEGIAN;
        case SystemLanguage::PORTUGUESE: return Language::PORTUGUESE;
        case SystemLanguage::SPANISH: return Language::SPANISH;
        case SystemLanguage::SWEDISH: return Language::SWEDISH;
        case SystemLanguage::TURKISH: return Language::TURKISH;
        default: return Language::NONE;
    }
}

EnumUtilities::SceneType EnumUtilities::GetFacilitySceneType(FacilityType facility) {
    switch (facility) {
        case FacilityType::TRAINING: return SceneType::TRAINING_FACILITY;
        case FacilityType::ACADEMY: return SceneType::ACADEMY_FACILITY;
        case FacilityType::BOARDROOM: return SceneType::BOARDROOM_FACILITY;
        case FacilityType::TRANSFER: return SceneType::TRANSFER_FACILITY;
        // A facility added without a case of its own leads to the arena's scene rather than to an
        // error.
        default: return SceneType::ARENA;
    }
}

}  // namespace game::framework::utilities::enums

/*
 * Converts between slot, sided position, playing position, role and side by lookups in constant
 * tables, with no other state. Narrowing goes one lookup at a time, from slot to sided position to
 * playing position to role. Widening runs the other way and concatenates the results of each step
 * in source order. Enumeration values become table indices after a range check, so rows must stay
 * in the order of those values.
 */
#include "network/rules/positions/player_utils.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace network::rules::PlayerUtils {

namespace {

using ::Enum::Services::Player::FormationSlot;
using ::Enum::Services::Player::PlayingPosition;
using ::Enum::Services::Player::Role;
using ::Enum::Services::Player::SidedPlayingPosition;
using ::Enum::Services::Player::SidePreference;
using ::Enum::Services::Team::TeamFormation;
using Slot = FormationSlot;
using Sided = SidedPlayingPosition;
using Position = PlayingPosition;

// Both ends are inclusive and also size the slot table: 124 - 102 + 1 gives 23 entries, of which
// 22 are real slots and one is the gap at 105. Moving either bound means shifting the table with
// it.
constexpr std::int32_t kFirstFieldSlot = 102;
constexpr std::int32_t kLastFieldSlot = 124;

// Indexed by slot - 102; 105 is no slot.
constexpr std::array<Sided, kLastFieldSlot - kFirstFieldSlot + 1> kSlotPositions{
    Sided::CENTER_FORWARD, Sided::CENTER_FORWARD, Sided::CENTER_FORWARD, Sided::DEFAULT,
    Sided::LEFT_ATTACKING_MIDFIELDER, Sided::CENTER_ATTACKING_MIDFIELDER, Sided::RIGHT_ATTACKING_MIDFIELDER,
    Sided::LEFT_MIDFIELDER, Sided::CENTER_MIDFIELDER, Sided::CENTER_MIDFIELDER, Sided::CENTER_MIDFIELDER,
    Sided::RIGHT_MIDFIELDER, Sided::DEFENDING_MIDFIELDER, Sided::DEFENDING_MIDFIELDER,
    Sided::DEFENDING_MIDFIELDER, Sided::LEFT_FULL_BACK, Sided::LEFT_WING_BACK, Sided::CENTER_BACK,
    Sided::CENTER_BACK, Sided::CENTER_BACK, Sided::RIGHT_FULL_BACK, Sided::RIGHT_WING_BACK, Sided::GOALKEEPER,
};

// One sided position seen from both directions: its playing position and side, and the slots that
// belong to it.
struct SidedRow {
    Position position;
    SidePreference side;
    // Rows with a single slot leave the other two elements zero-initialised, so only the first
    // slotCount entries may be read.
    std::array<Slot, 3> slots;
    std::size_t slotCount;
};

// Indexed by sided position - 1.
constexpr std::array<SidedRow, 14> kSidedRows{{
    {Position::CENTER_FORWARD, SidePreference::BOTH,
     {Slot::CENTER_FORWARD_LEFT, Slot::CENTER_FORWARD_CENTER, Slot::CENTER_FORWARD_RIGHT}, 3},
    {Position::CENTER_ATTACKING_MIDFIELDER, SidePreference::BOTH, {Slot::CENTER_ATTACKING_MIDFIELDER}, 1},
    {Position::SIDE_ATTACKING_MIDFIELDER, SidePreference::LEFT, {Slot::LEFT_ATTACKING_MIDFIELDER}, 1},
    {Position::SIDE_ATTACKING_MIDFIELDER, SidePreference::RIGHT, {Slot::RIGHT_ATTACKING_MIDFIELDER}, 1},
    {Position::CENTER_MIDFIELDER, SidePreference::BOTH,
     {Slot::CENTER_MIDFIELDER_LEFT, Slot::CENTER_MIDFIELDER_CENTER, Slot::CENTER_MIDFIELDER_RIGHT}, 3},
    {Position::SIDE_MIDFIELDER, SidePreference::LEFT, {Slot::LEFT_MIDFIELDER}, 1},
    {Position::SIDE_MIDFIELDER, SidePreference::RIGHT, {Slot::RIGHT_MIDFIELDER}, 1},
    {Position::DEFENDING_MIDFIELDER, SidePreference::BOTH,
     {Slot::DEFENDING_MIDFIELDER_LEFT, Slot::DEFENDING_MIDFIELDER_CENTER, Slot::DEFENDING_MIDFIELDER_RIGHT}, 3},
    {Position::CENTER_BACK, SidePreference::BOTH,
     {Slot::CENTER_BACK_LEFT, Slot::CENTER_BACK_CENTER, Slot::CENTER_BACK_RIGHT}, 3},
    {Position::FULL_BACK, SidePreference::LEFT, {Slot::LEFT_FULL_BACK}, 1},
    {Position::FULL_BACK, SidePreference::RIGHT, {Slot::RIGHT_FULL_BACK}, 1},
    {Position::WING_BACK, SidePreference::LEFT, {Slot::LEFT_WING_BACK}, 1},
    {Position::WING_BACK, SidePreference::RIGHT, {Slot::RIGHT_WING_BACK}, 1},
    {Position::GOALKEEPER, SidePreference::BOTH, {Slot::GOALKEEPER}, 1},
}};

// One playing position: its role and the sided positions it splits into.
struct PositionRow {
    Role role;
    // The one sided position of a central position; the left one of a side position.
    Sided left;
    // Equal to left in the rows of central positions.
    Sided right;
    // Decides whether a side is looked at when widening; when false, left alone is the answer.
    bool dependsOnFoot;
};

// Indexed by playing position - 1.
constexpr std::array<PositionRow, 10> kPositionRows{{
    {Role::ATTACKER, Sided::CENTER_FORWARD, Sided::CENTER_FORWARD, false},
    {Role::MIDFIELDER, Sided::CENTER_ATTACKING_MIDFIELDER, Sided::CENTER_ATTACKING_MIDFIELDER, false},
    {Role::MIDFIELDER, Sided::LEFT_ATTACKING_MIDFIELDER, Sided::RIGHT_ATTACKING_MIDFIELDER, true},
    {Role::MIDFIELDER, Sided::CENTER_MIDFIELDER, Sided::CENTER_MIDFIELDER, false},
    {Role::MIDFIELDER, Sided::LEFT_MIDFIELDER, Sided::RIGHT_MIDFIELDER, true},
    {Role::MIDFIELDER, Sided::DEFENDING_MIDFIELDER, Sided::DEFENDING_MIDFIELDER, false},
    {Role::DEFENDER, Sided::CENTER_BACK, Sided::CENTER_BACK, false},
    {Role::DEFENDER, Sided::LEFT_FULL_BACK, Sided::RIGHT_FULL_BACK, true},
    {Role::DEFENDER, Sided::LEFT_WING_BACK, Sided::RIGHT_WING_BACK, true},
    {Role::GOALKEEPER, Sided::GOALKEEPER, Sided::GOALKEEPER, false},
}};

// Sizes the formation table and bounds the lookup in GetFormationSlots, so a new formation needs
// both a row and a higher count. A row with fewer than eleven numbers still compiles and is padded
// with zeros, so count them when editing.
constexpr std::int32_t kFormationCount = 17;
using Eleven = std::array<std::int32_t, 11>;
// Indexed by formation value.
constexpr std::array<Eleven, kFormationCount> kFormations{{
    {102, 104, 109, 110, 111, 112, 113, 119, 120, 121, 124},  // 352
    {102, 104, 107, 110, 112, 115, 117, 119, 121, 122, 124},  // 41212
    {102, 103, 104, 110, 111, 112, 117, 119, 121, 122, 124},  // 433
    {102, 104, 109, 110, 112, 113, 117, 119, 121, 122, 124},  // 442
    {102, 104, 110, 111, 112, 117, 119, 120, 121, 122, 124},  // 532
    {103, 109, 110, 111, 112, 113, 117, 119, 121, 122, 124},  // 451
    {103, 106, 107, 108, 114, 116, 117, 119, 121, 122, 124},  // 4231
    {103, 107, 109, 110, 112, 113, 117, 119, 121, 122, 124},  // 4411
    {102, 104, 110, 111, 112, 118, 123, 119, 120, 121, 124},  // 3232
    {102, 103, 104, 109, 110, 112, 113, 119, 120, 121, 124},  // 343
    {102, 104, 107, 110, 112, 118, 123, 119, 120, 121, 124},  // 32212
    {102, 104, 107, 109, 110, 112, 113, 119, 120, 121, 124},  // 3412
    {102, 104, 109, 110, 112, 113, 115, 119, 120, 121, 124},  // 3142
    {103, 106, 108, 110, 112, 115, 117, 119, 121, 122, 124},  // 41221
    {103, 106, 108, 110, 111, 112, 117, 119, 121, 122, 124},  // 4321
    {103, 109, 110, 112, 113, 117, 119, 120, 121, 122, 124},  // 541
    {103, 106, 108, 111, 114, 116, 117, 119, 121, 122, 124},  // 42121
}};

template <class E>
constexpr std::int32_t Value(E e) {
    return static_cast<std::int32_t>(e);
}

constexpr bool InRange(std::int32_t value, std::int32_t low, std::int32_t high) {
    return value >= low && value <= high;
}

// Sided positions count from 1, so value 5 reads row 4. Null means the value has no row, and
// callers must test for it unless they have already narrowed the range.
const SidedRow* SidedRowOf(Sided position) {
    const std::int32_t v = Value(position);
    return InRange(v, 1, 14) ? &kSidedRows[static_cast<std::size_t>(v - 1)] : nullptr;
}

// Same contract as SidedRowOf, for the values 1 to 10.
const PositionRow* PositionRowOf(Position position) {
    const std::int32_t v = Value(position);
    return InRange(v, 1, 10) ? &kPositionRows[static_cast<std::size_t>(v - 1)] : nullptr;
}

// T appears in no parameter, so callers have to name it. Parts are joined in source order and
// repeats are kept.
template <class T, class Source, class Each>
std::vector<T> Concatenate(const std::vector<Source>& sources, Each each) {
    std::vector<T> out;
    for (const Source& source : sources) {
        const std::vector<T> part = each(source);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

}  // namespace

SidedPlayingPosition ToSidedPlayingPosition(FormationSlot formationSlot) {
    const std::int32_t v = Value(formationSlot);
    // The gap at 105 passes this check and gets its DEFAULT from the table itself.
    if (!InRange(v, kFirstFieldSlot, kLastFieldSlot)) return Sided::DEFAULT;
    // Slot 110 reads index 8, CENTER_MIDFIELDER.
    return kSlotPositions[static_cast<std::size_t>(v - kFirstFieldSlot)];
}

PlayingPosition ToPlayingPosition(SidedPlayingPosition position) {
    const SidedRow* row = SidedRowOf(position);
    return row ? row->position : Position::DEFAULT;
}

// Slot 109, for example, goes through LEFT_MIDFIELDER to SIDE_MIDFIELDER. A slot without a sided
// position stays DEFAULT through both steps.
PlayingPosition ToPlayingPosition(FormationSlot slot) { return ToPlayingPosition(ToSidedPlayingPosition(slot)); }

Role ToRole(PlayingPosition playingPosition) {
    const PositionRow* row = PositionRowOf(playingPosition);
    return row ? row->role : Role::DEFAULT;
}

SidePreference ToFoot(SidedPlayingPosition sidedPlayingPosition) {
    // Only LEFT_ATTACKING_MIDFIELDER (3) to RIGHT_WING_BACK (13) can have a side.
    if (!InRange(Value(sidedPlayingPosition), 3, 13)) return SidePreference::BOTH;
    // The row needs no null test because 3 to 13 lies within 1 to 14. Central positions inside
    // that range, such as CENTER_MIDFIELDER (5), get BOTH from their row.
    return SidedRowOf(sidedPlayingPosition)->side;
}

bool HasFoot(SidePreference thisFoot, SidePreference otherFoot) {
    // BOTH acts as a wildcard on either side, so the order of the arguments does not matter; only
    // differing values without a BOTH fail, such as LEFT against RIGHT.
    return thisFoot == SidePreference::BOTH || otherFoot == SidePreference::BOTH || thisFoot == otherFoot;
}

bool DependsOnFoot(PlayingPosition position) {
    const PositionRow* row = PositionRowOf(position);
    return row && row->dependsOnFoot;
}

bool DependsOnFoot(SidedPlayingPosition position) { return DependsOnFoot(ToPlayingPosition(position)); }

bool DependsOnFoot(FormationSlot slot) { return DependsOnFoot(ToPlayingPosition(slot)); }

// Tests by exclusion and not by the slot table, so 105 counts as in the formation although it has
// no sided position.
bool InFormation(FormationSlot slot) { return slot != Slot::NONE && slot != Slot::BENCH; }

bool IsInStart11(const ::Message::Services::Player::PlayerResponse& player) {
    return InFormation(player.FormationSlot);
}

bool IsInStart15(const ::Message::Services::Player::PlayerResponse& player) {
    return player.FormationSlot != Slot::NONE;
}

std::vector<SidePreference> Deconstruct(SidePreference foot) {
    if (foot == SidePreference::DEFAULT) return {};
    // LEFT comes first, and this order carries through to the sided positions and slots built from
    // it.
    if (foot == SidePreference::BOTH) return {SidePreference::LEFT, SidePreference::RIGHT};
    return {foot};
}

std::vector<SidedPlayingPosition> ToSidedPlayingPositions(PlayingPosition position, SidePreference side) {
    const PositionRow* row = PositionRowOf(position);
    if (!row) return {};
    // Returns before the side is examined, so a central position is found even when the side is
    // DEFAULT.
    if (!row->dependsOnFoot) return {row->left};
    std::vector<Sided> out;
    for (SidePreference each : Deconstruct(side)) out.push_back(each == SidePreference::LEFT ? row->left : row->right);
    return out;
}

// These lists restate the role column of kPositionRows in the other direction; a change to one has
// to be made in the other, or ToRole and this function disagree.
std::vector<PlayingPosition> ToPlayingPositions(Role role) {
    switch (role) {
        case Role::ATTACKER:
            return {Position::CENTER_FORWARD};
        case Role::MIDFIELDER:
            return {Position::CENTER_ATTACKING_MIDFIELDER, Position::SIDE_ATTACKING_MIDFIELDER,
                    Position::CENTER_MIDFIELDER, Position::SIDE_MIDFIELDER, Position::DEFENDING_MIDFIELDER};
        case Role::DEFENDER:
            return {Position::CENTER_BACK, Position::FULL_BACK, Position::WING_BACK};
        case Role::GOALKEEPER:
            return {Position::GOALKEEPER};
        default: {
            std::vector<Position> all;
            // Relies on the playing positions having consecutive values from CENTER_FORWARD to
            // GOALKEEPER, both included.
            for (std::int32_t v = Value(Position::CENTER_FORWARD); v <= Value(Position::GOALKEEPER); ++v) {
                all.push_back(static_cast<Position>(v));
            }
            return all;
        }
    }
}

std::vector<SidedPlayingPosition> ToSidedPlayingPositions(Role role, SidePreference foot) {
    // MIDFIELDER with LEFT gives five entries: the three central positions plus
    // LEFT_ATTACKING_MIDFIELDER and LEFT_MIDFIELDER. With BOTH it gives seven.
    return Concatenate<Sided>(ToPlayingPositions(role),
                              [foot](Position position) { return ToSidedPlayingPositions(position, foot); });
}

std::vector<SidedPlayingPosition> ToSidedPlayingPositions(Role role) {
    return ToSidedPlayingPositions(role, SidePreference::BOTH);
}

std::vector<FormationSlot> ToFormationSlots(SidedPlayingPosition sidedPlayingPosition) {
    const SidedRow* row = SidedRowOf(sidedPlayingPosition);
    // Unlike the overloads for a playing position, an unknown value here yields one element, NONE,
    // and not an empty vector.
    if (!row) return {Slot::NONE};
    const auto begin = row->slots.begin();
    return std::vector<Slot>(begin, begin + static_cast<std::ptrdiff_t>(row->slotCount));
}

std::vector<FormationSlot> ToFormationSlots(PlayingPosition position, SidePreference foot) {
    // An unknown position produces no sided positions, so the lambda never runs and no NONE enters
    // the result.
    return Concatenate<Slot>(ToSidedPlayingPositions(position, foot),
                             [](Sided sided) { return ToFormationSlots(sided); });
}

std::vector<FormationSlot> ToFormationSlots(PlayingPosition position) {
    return ToFormationSlots(position, SidePreference::BOTH);
}

std::vector<FormationSlot> ToFormationSlots(Role role, SidePreference foot) {
    return Concatenate<Slot>(ToSidedPlayingPositions(role, foot), [](Sided sided) { return ToFormationSlots(sided); });
}

// DEFENDER, for instance, gives seven slots: three for the centre backs, then left and right full
// back, then left and right wing back.
std::vector<FormationSlot> ToFormationSlots(Role role) { return ToFormationSlots(role, SidePreference::BOTH); }

SidedPlayingPosition MatchingSidedPlayingPositionInFormationSlot(
    FormationSlot formationSlot, const ::common::reflection::Array<SidedPlayingPosition>& playingPositions) {
    // The pointer is tested before its content, as the array itself may be absent.
    if (!playingPositions || playingPositions->empty()) return Sided::DEFAULT;
    const std::vector<Sided>& positions = *playingPositions;
    const Sided wanted = ToSidedPlayingPosition(formationSlot);
    // The exact match is searched through the whole array first, so it wins even when a position
    // of the same role stands earlier.
    if (std::find(positions.begin(), positions.end(), wanted) != positions.end()) return wanted;
    const Role role = ToRole(ToPlayingPosition(wanted));
    // For slot 106 and the positions CENTER_BACK, CENTER_MIDFIELDER, the wanted
    // LEFT_ATTACKING_MIDFIELDER is missing, so the first midfielder, CENTER_MIDFIELDER, is taken.
    // For BENCH the role is DEFAULT, which no real position has, so the first entry is returned.
    const auto sameRole = std::find_if(positions.begin(), positions.end(),
                                       [role](Sided each) { return ToRole(ToPlayingPosition(each)) == role; });
    return sameRole != positions.end() ? *sameRole : positions.front();
}

std::vector<FormationSlot> GetFormationSlots(TeamFormation teamFormation) {
    const std::int32_t v = Value(teamFormation);
    // Formations count from 0, unlike the position tables, so the value is the index without an
    // offset: 3 reads the 442 row.
    if (!InRange(v, 0, kFormationCount - 1)) return {};
    std::vector<Slot> slots;
    slots.reserve(11);
    // The row order is kept because the line-up fills slots in the sequence it is given; sorting
    // here could change who is picked.
    for (std::int32_t slot : kFormations[static_cast<std::size_t>(v)]) slots.push_back(static_cast<Slot>(slot));
    return slots;
}

}  // namespace network::rules::PlayerUtils

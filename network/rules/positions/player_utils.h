#pragma once
// The shared game rules start here. This header holds the position part of
// PlayerUtils: where a player stands (FormationSlot), which position with
// which side that is (SidedPlayingPosition), the position without side
// (PlayingPosition), the broad role (Role), the side (SidePreference), the
// conversions between them and the eleven slots of each TeamFormation.
//
// Conventions of every folder under network/rules (the client and the game's
// services run these same rules):
// - One leaf folder per topic, network/rules/<topic>, built as the library
//   network_rules_<topic>, tests beside the code in network_rules_<topic>_test.
//   Every rule lives in the one namespace network::rules.
// - PlayerUtils is a namespace, not a class, because several folders add to
//   it (positions here, then the automatic line-up, the skill in a slot and
//   the salaries); callers write PlayerUtils::ToRole(...). A folder declares
//   its part in its own player_utils.h, whose first lines say which part it
//   holds. Any other group of rules that lives in one folder is a class of
//   static members with a deleted constructor.
// - Configuration documents come in as one common::swizzle::Swizzle of the
//   accessors' values, as RequestFactory::Swizzle::Create yields them, and are
//   read through their pickers (Config::PlayerConfigExtensions::PlayerConfig
//   (record), ...). Rules never fetch anything themselves.
// - Records are std::shared_ptr, and null is absent. Where a record or an
//   array may be absent the rule takes the pointer and says what absent
//   gives; a rule that needs its record takes a const reference.
// - The rules hold no state beyond the caches they document, and are safe to
//   call from any thread.
// - Every defined result stays exactly as defined, odd ones included, because
//   the services compute the same. Arithmetic whose outcome is otherwise left
//   open uses 64-bit intermediates and saturates to the target's range, never
//   wraps; a not-a-number converted to an integer gives 0.
// - Refusals are codes (RequestStatusCode, TransferCreateAuctionResponseCode);
//   configuration that cannot be used raises a platform::errors kind with the
//   fixed text.
// - A rule comparing a server-scheduled time (an end, a start, a window)
//   reads ServerTime::UtcNow() once per decision; the services run with a
//   zero offset. Other comparisons with now read the device's UTC clock.
// - Inputs outside a table (an integer cast to an enumeration that is no
//   member of it) give the default member or an empty sequence: no mapping
//   throws and no table is indexed out of range.
// - Sequences come back as new std::vectors in their source order: over
//   fixed tables an eager vector is the same result as a lazy sequence.

#include <vector>

#include "common/reflection/type_info.h"
#include "network/core/enums/player.h"
#include "network/core/enums/team.h"
#include "network/messages/player/player_response.h"

namespace network::rules::PlayerUtils {

// ---- single values ----

// By the slot table; DEFAULT outside the 22 field slots (NONE, BENCH, 105, ...).
::Enum::Services::Player::SidedPlayingPosition ToSidedPlayingPosition(
    ::Enum::Services::Player::FormationSlot formationSlot);
::Enum::Services::Player::PlayingPosition ToPlayingPosition(::Enum::Services::Player::SidedPlayingPosition position);
// ToPlayingPosition(ToSidedPlayingPosition(slot)).
::Enum::Services::Player::PlayingPosition ToPlayingPosition(::Enum::Services::Player::FormationSlot slot);
::Enum::Services::Player::Role ToRole(::Enum::Services::Player::PlayingPosition playingPosition);
// LEFT or RIGHT for the side positions; BOTH for every other value, DEFAULT included.
::Enum::Services::Player::SidePreference ToFoot(::Enum::Services::Player::SidedPlayingPosition sidedPlayingPosition);
// thisFoot or otherFoot is BOTH, or the two are equal (DEFAULT has DEFAULT).
bool HasFoot(::Enum::Services::Player::SidePreference thisFoot, ::Enum::Services::Player::SidePreference otherFoot);
// True for the side positions (side attacking midfielder, side midfielder,
// full back, wing back); the sided and slot forms map to the playing position first.
bool DependsOnFoot(::Enum::Services::Player::PlayingPosition position);
bool DependsOnFoot(::Enum::Services::Player::SidedPlayingPosition position);
bool DependsOnFoot(::Enum::Services::Player::FormationSlot slot);
// Neither NONE nor BENCH (so any other value, member or not, stands in the formation).
bool InFormation(::Enum::Services::Player::FormationSlot slot);
// InFormation(player.FormationSlot).
bool IsInStart11(const ::Message::Services::Player::PlayerResponse& player);
// player.FormationSlot is not NONE: a field slot or the bench.
bool IsInStart15(const ::Message::Services::Player::PlayerResponse& player);

// ---- sequences ----

// DEFAULT: none; BOTH: LEFT, RIGHT; any other value: that value alone.
std::vector<::Enum::Services::Player::SidePreference> Deconstruct(::Enum::Services::Player::SidePreference foot);

// A central position gives its one sided position whatever the side; a side
// position gives, per element of Deconstruct(side), the left variant for LEFT
// and the right one for anything else (so none for DEFAULT). A value outside
// CENTER_FORWARD to GOALKEEPER gives none.
std::vector<::Enum::Services::Player::SidedPlayingPosition> ToSidedPlayingPositions(
    ::Enum::Services::Player::PlayingPosition position, ::Enum::Services::Player::SidePreference side);
// By the role table; DEFAULT and any other value give all ten positions in value order.
std::vector<::Enum::Services::Player::PlayingPosition> ToPlayingPositions(::Enum::Services::Player::Role role);
// ToSidedPlayingPositions(position, foot) over ToPlayingPositions(role); the
// one-argument form with BOTH.
std::vector<::Enum::Services::Player::SidedPlayingPosition> ToSidedPlayingPositions(
    ::Enum::Services::Player::Role role, ::Enum::Services::Player::SidePreference foot);
std::vector<::Enum::Services::Player::SidedPlayingPosition> ToSidedPlayingPositions(
    ::Enum::Services::Player::Role role);

// By the sided-position table in slot order; NONE alone for DEFAULT and any
// value outside the table.
std::vector<::Enum::Services::Player::FormationSlot> ToFormationSlots(
    ::Enum::Services::Player::SidedPlayingPosition sidedPlayingPosition);
// ToFormationSlots over ToSidedPlayingPositions(position or role, foot); the
// one-argument forms with BOTH. PlayingPosition DEFAULT gives none.
std::vector<::Enum::Services::Player::FormationSlot> ToFormationSlots(
    ::Enum::Services::Player::PlayingPosition position, ::Enum::Services::Player::SidePreference foot);
std::vector<::Enum::Services::Player::FormationSlot> ToFormationSlots(
    ::Enum::Services::Player::PlayingPosition position);
std::vector<::Enum::Services::Player::FormationSlot> ToFormationSlots(
    ::Enum::Services::Player::Role role, ::Enum::Services::Player::SidePreference foot);
std::vector<::Enum::Services::Player::FormationSlot> ToFormationSlots(::Enum::Services::Player::Role role);

// Of a player's sided positions the one that fits the slot best: the slot's
// own sided position when present, else the first of the slot's role, else
// the first. An absent or empty array gives DEFAULT.
::Enum::Services::Player::SidedPlayingPosition MatchingSidedPlayingPositionInFormationSlot(
    ::Enum::Services::Player::FormationSlot formationSlot,
    const ::common::reflection::Array<::Enum::Services::Player::SidedPlayingPosition>& playingPositions);

// The formation's eleven slots in the order the automatic line-up fills them
// (wing backs before centre backs); a value that is no formation gives none.
std::vector<::Enum::Services::Player::FormationSlot> GetFormationSlots(
    ::Enum::Services::Team::TeamFormation teamFormation);

}  // namespace network::rules::PlayerUtils

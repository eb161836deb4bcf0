/*
 * Gives each listed enumeration a short alias for one instantiation of the toolkit's EnumString
 * template. The aliases declare no new classes: a second alias for the same enumeration would be
 * the same type, and an overload on both would clash. Forms of different enumerations are
 * unrelated types, so a table keyed by one does not take another by mistake. Some aliases differ
 * in name from what they wrap, such as EnumPressureTactic for StrategyPressure and
 * EnumTrainingTarget for TrainingCardTargetType, so look at the right-hand side before using one.
 */
#pragma once
// The named, storable forms of single enumerations: the key types of the
// localised-text and image tables that scene data fills, and the types of
// scene fields that name a scene, a jersey pattern or a template size. Each
// is EnumString fixed to one enumeration; two values are equal when their
// member names are.

#include "game/framework/core/scene_type/scene_type.h"
#include "game/framework/utilities/enums/inventory_card_type.h"
#include "game/framework/utilities/enums/reference_types.h"
#include "game/toolkit/basics/enum_string.h"
#include "network/link/protocol/simulator_enums.h"
#include "network/core/enums/club.h"
#include "network/core/enums/game_account.h"
#include "network/core/enums/inbox.h"
#include "network/core/enums/inventory_item.h"
#include "network/core/enums/player.h"
#include "network/core/enums/team.h"

namespace game::framework::utilities::enums {

namespace detail {
namespace club = ::Enum::Services::Club;
namespace account = ::Enum::Services::GameAccount;
namespace inbox = ::Enum::Services::Inbox;
namespace items = ::Enum::Services::InventoryItem;
namespace player = ::Enum::Services::Player;
namespace team = ::Enum::Services::Team;
}  // namespace detail

// Lets the aliases below use the template without its toolkit path. It is a plain alias, so
// EnumString<E> here and in toolkit::basics are one type and templates written for either accept
// both. Since values compare by member name, renaming a member of an enumeration cuts it off from
// data stored under the old name: the old text is kept, but no longer equals the renamed member.
template <class E>
using EnumString = toolkit::basics::EnumString<E>;

using EnumMentalityStrategy = EnumString<detail::team::StrategyMentality>;
using EnumTackleStrategy = EnumString<detail::team::StrategyTackle>;
using EnumPassStrategy = EnumString<detail::team::StrategyPass>;
using EnumPassingTempoStrategy = EnumString<detail::team::StrategyPassingTempo>;
using EnumLongShootStrategy = EnumString<detail::team::StrategyLongShoot>;
using EnumLongPassStrategy = EnumString<detail::team::StrategyLongPass>;
using EnumPressureTactic = EnumString<detail::team::StrategyPressure>;
using EnumTeamFormation = EnumString<detail::team::TeamFormation>;
using EnumTeamFormationSlot = EnumString<detail::player::FormationSlot>;
using EnumPlayingPosition = EnumString<detail::player::PlayingPosition>;
using EnumSkillType = EnumString<detail::player::SkillType>;
using EnumSkillCategory = EnumString<detail::player::SkillCategory>;
using EnumSpecialFormationSlot = EnumString<detail::player::SpecialFormationSlot>;
using EnumTrainingCardType = EnumString<detail::items::TrainingCardType>;
using EnumTrainingTarget = EnumString<detail::items::TrainingCardTargetType>;
using EnumMatchCardType = EnumString<detail::items::MatchCardType>;
using EnumFacilityType = EnumString<detail::club::FacilityType>;
using EnumSceneType = EnumString<core::scene_type::SceneType>;
using EnumGameCurrencyType = EnumString<detail::account::GameCurrencyType>;
using EnumTransactionLabel = EnumString<detail::account::TransactionLabel>;
using EnumBoosterCardType = EnumString<detail::items::BoosterCardType>;
using EnumCardRarity = EnumString<detail::items::CardRarity>;
using EnumInventoryCard = EnumString<screens::club_views::InventoryCardType>;
using EnumTemplateType = EnumString<shell::references::TemplateType>;
using EnumArenaUpgradeType = EnumString<detail::club::ArenaUpgradeType>;
using EnumArenaUpgradeCategory = EnumString<detail::club::ArenaUpgradeCategory>;
using EnumJerseyPattern = EnumString<detail::team::JerseyPattern>;
using EnumNationality = EnumString<detail::player::Nationality>;
using EnumRole = EnumString<detail::player::Role>;
using EnumReactionType = EnumString<::KLDMatchProtocol::SimulatorShared::ReactionType>;
using EnumEmblemShape = EnumString<detail::team::EmblemShape>;
using EnumEmblemSymbol = EnumString<detail::team::EmblemSymbol>;
using EnumTutorialImage = EnumString<shell::references::TutorialHeaderImageType>;
using EnumTransferSorting = EnumString<detail::club::TransferSorting>;
using EnumInboxMessageType = EnumString<detail::inbox::InboxMessageType>;

}  // namespace game::framework::utilities::enums

#pragma once
// A player document and player records for tests of the player's value
// records (skills, ability slots, skill changes), and a translation map of
// given texts.
//
// The document builds on the rule kit's one-skill profiles (the average at
// position p is the value of skill type p; WrongSidePenalty 5) and adds:
// a skill scale up to 99; skill tiers at 80, 60 and 0 ("gold", "silver", "bronze" borders); four
// analysis steps of an hour and five skills each, finished early at 10
// coins an hour (5 to 1000); ability levels whose trigger-chance
// factors are 0.25, 0.5 and 1 with 1, 2 and 3 bonus points; the match ability
// "strike" (chance 0.5), the skill-bonus ability "boost" on WORK_RATE and the
// ambidextrous ability "both"; trait types MATCH_PERFORMANCE (analysis level
// 2, two levels), PSYCHE (level 1, one level), SALARY (level 1, one level)
// and INJURY (level -1, so never shown); rating tiers at 7 and 0 with an
// unrated colour; and a league of 14-day seasons.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "network/config/league/league_document.h"
#include "network/config/league/league_values.h"
#include "network/config/player/contract.h"
#include "network/config/player/generation.h"
#include "network/config/player/player_document.h"
#include "network/config/player/resources.h"
#include "network/config/values/curves.h"
#include "network/config/player/skills.h"
#include "network/config/player/special_abilities.h"
#include "network/config/translation/translation_map_data_result.h"
#include "network/config/values/shared_values.h"
#include "network/core/enums/player.h"
#include "network/core/messages/shared.h"
#include "network/messages/player/analysis.h"
#include "network/messages/player/formation_status.h"
#include "network/messages/player/player_response.h"
#include "network/messages/player/record_parts.h"
#include "network/messages/player/skill.h"
#include "network/messages/player/skills.h"
#include "network/messages/player/ability_slot_data.h"
#include "network/messages/player/ability_kinds.h"
#include "testing/rules/rule_fixtures.h"

namespace test_kit::player_data {

// A map of `texts` by key, each in the language NONE.
std::shared_ptr<const ::Config::TranslationMapDataResult> TranslationMap(
    const std::map<std::string, std::string>& texts);

std::shared_ptr<::Config::Shared::TranslationLink> Link(std::string key);

std::shared_ptr<::Config::Shared::ColorGradientRotated> Gradient(std::string start, std::string end);

namespace detail {

template <class T>
void Describe(T& ability, const std::string& id) {
    ability.Identifier = id;
    ability.Name = Link("ability/" + id + "/name");
    ability.Description = Link("ability/" + id + "/description");
    ability.Image = std::make_shared<::Config::AssetStorage::AssetLink>();
    ability.Image->Path = "abilities/" + id + ".png";
}

std::shared_ptr<::Config::TraitTypeLevels> TraitType(::Enum::Services::Player::PlayerTraitType type,
                                                            std::int32_t analysisLevel,
                                                            const std::vector<double>& effects);

}  // namespace detail

std::shared_ptr<::Config::PlayerConfig> ContainerPlayerConfig();

// The same with the tiers in hex colours, for views that draw them: gold
// 102030 to 203040 with the border D0D0D0, silver 405060 to 708090 with
// A0B0C0, bronze 605040 to 403020 with 806040.
std::shared_ptr<::Config::PlayerConfig> HexTierPlayerConfig();

// Gives `document` a contract section whose renewal lengths are `seasons`
// (with the given cost modifiers), the first being the default.
void GiveRenewalLengths(::Config::PlayerConfig& document,
                               const std::vector<std::pair<std::uint32_t, double>>& seasons);

// Seasons of 14 one-day rounds.
std::shared_ptr<const ::Config::LeagueConfig> FortnightLeague();

// Gives `player` the lists the player record needs: all 20 skills, the
// skill of position p at averages[p - 1] (the rest at 0), no traits and no
// status effects, and a main position with its side.
void GiveSkills(::Message::Services::Player::PlayerResponse& player, const std::array<double, 10>& averages,
                       ::Enum::Services::Player::PlayingPosition mainPosition =
                           ::Enum::Services::Player::PlayingPosition::CENTER_MIDFIELDER,
                       ::Enum::Services::Player::SidePreference side = ::Enum::Services::Player::SidePreference::RIGHT);

// Every position's average at `average`.
void GiveSkills(::Message::Services::Player::PlayerResponse& player, double average);

// Skill changes in order.
::common::reflection::Array<std::shared_ptr<::Message::Services::Player::SkillChange>> SkillChanges(
    const std::vector<std::pair<::Enum::Services::Player::SkillType, double>>& changes);

std::shared_ptr<::Message::Services::Player::SpecialAbilityData> UnclaimedSlot(std::uint32_t required);

std::shared_ptr<::Message::Services::Player::SpecialAbilityData> ClaimedSlot(
    ::Enum::Services::Player::SpecialAbilityType type, std::string id, std::uint32_t level);

}  // namespace test_kit::player_data

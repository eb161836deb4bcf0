#pragma once
// The configuration bundles the player records are built from, and the few
// reads they share: a translation link in the current language and the
// player document's sections, which the records need present.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/swizzle/swizzle.h"
#include "network/config/league/league_document.h"
#include "network/config/player/player_document.h"
#include "network/config/translation/translation_map_data_result.h"
#include "network/core/enums/player.h"

namespace Config {
class PlayerRatingHistoryValues;
}
namespace Config::Shared {
class TranslationLink;
}
namespace Message::Services::Player {
class PlayerRecords;
}

namespace client_data::player::containers {

using SkillType = ::Enum::Services::Player::SkillType;

using TranslationMap = std::shared_ptr<const ::Config::TranslationMapDataResult>;
using PlayerDocument = std::shared_ptr<const ::Config::PlayerConfig>;
using LeagueDocument = std::shared_ptr<const ::Config::LeagueConfig>;

// The translation map alone (level displays).
using TranslationConfig = common::swizzle::Swizzle<TranslationMap>;
// What the skill, trait and ability records read.
using PlayerConfigs = common::swizzle::Swizzle<TranslationMap, PlayerDocument>;
// What the player record reads.
using PlayerContainerConfigs = common::swizzle::Swizzle<TranslationMap, PlayerDocument, LeagueDocument>;

namespace detail {

// The link's text in the current language; "" for an absent map, link or key.
std::string Translate(const TranslationMap& translation, const std::shared_ptr<::Config::Shared::TranslationLink>& link);
// The same with placeholders filled from `values`.
std::string Translate(const TranslationMap& translation, const std::shared_ptr<::Config::Shared::TranslationLink>& link,
                      const ::Config::TranslationMapDataResult::DynamicValues& values);

// The bundle's player document; ArgumentNullError when absent.
const ::Config::PlayerConfig& PlayerDocumentOf(const PlayerConfigs& config);
[[noreturn]] void ThrowMissingSection(const char* name);
[[noreturn]] void ThrowMissing(const char* name);

// `*value`; ArgumentNullError naming `name` when absent.
template <class T>
const T& Required(const std::shared_ptr<T>& value, const char* name) {
    if (!value) ThrowMissing(name);
    return *value;
}
// The text; "" when absent.
inline std::string TextOf(const std::optional<std::string>& text) { return text.value_or(std::string()); }
// The colour of the first tier (in configured order) at or below the
// records' average rating; the unrated tier's without records or games;
// none when no tier fits.
std::optional<std::string> RatingColor(const ::Config::PlayerRatingHistoryValues& ratingHistory,
                                       const std::shared_ptr<::Message::Services::Player::PlayerRecords>& records);
// Truncated toward zero, saturated at the int range; NaN gives 0.
std::int32_t TruncateToInt(double value) noexcept;

// `section` itself; InvalidOperationError "PlayerConfig has no {name} section" when absent.
template <class T>
const T& Section(const std::shared_ptr<T>& section, const char* name) {
    if (!section) ThrowMissingSection(name);
    return *section;
}

}  // namespace detail
}  // namespace client_data::player::containers

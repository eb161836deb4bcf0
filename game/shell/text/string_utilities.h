#pragma once
// StringUtilities: game values as the rich text the screens show: prices
// with their currency icon and a short number, short position, role and
// formation-slot names, formation names (4-4-2), short player names, flags,
// ordinal suffixes, time spans, result streaks, potential and skill ranges,
// facility upgrade lines and a screen's help text.
//
// Localised words are the texts of term keys in the current language
// (LocalizationManager::Term). Nothing here raises for a value: one without
// a text (an unlisted member, a missing list or store product) gives "".
// Numbers are written with "." as the decimal separator.
//
// Stateless; main thread only, like the localisation it reads.

#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/reflection/enum_desc.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "network/core/enums/club.h"
#include "network/core/enums/enum_extensions.h"
#include "network/core/enums/game_account.h"
#include "network/core/enums/match.h"
#include "network/core/enums/player.h"
#include "network/core/enums/team.h"
#include "platform/text/format.h"
#include "platform/time/time_span.h"

namespace client_data::challenge::records {
class ChallengeInfoDataContainer;
}
namespace client_data::facilities {
class FacilityConfigValueDataContainer;
}
namespace client_data::league {
class LeagueDataContainer;
}
namespace client_data::player::containers {
class IPlayerData;
class PlayerPotentialRangeDataContainer;
class PlayerStatDataContainer;
}  // namespace client_data::player::containers
namespace client_data::shop {
class ShopItemDataContainer;
}
namespace client_data::values {
struct VKDRange;
}

namespace game::shell::text {

class StringUtilities {
public:
    using SidedPlayingPosition = ::Enum::Services::Player::SidedPlayingPosition;
    using Role = ::Enum::Services::Player::Role;
    using FormationSlot = ::Enum::Services::Player::FormationSlot;
    using Nationality = ::Enum::Services::Player::Nationality;
    using PlayerStatusEffect = ::Enum::Services::Player::PlayerStatusEffect;
    using TeamFormation = ::Enum::Services::Team::TeamFormation;
    using TransferSorting = ::Enum::Services::Club::TransferSorting;
    using GameCurrencyType = ::Enum::Services::GameAccount::GameCurrencyType;
    using MatchOutcome = ::Enum::Services::Match::MatchOutcome;
    using SceneType = framework::core::scene_type::SceneType;
    using TimeSpan = platform::time::TimeSpan;
    using VKDRange = client_data::values::VKDRange;
    // A position list; null is no list (a records' list or a message array).
    using SidedPlayingPositions = std::shared_ptr<const std::vector<SidedPlayingPosition>>;
    using MatchOutcomes = std::shared_ptr<const std::vector<MatchOutcome>>;
    using FacilityConfigValue = client_data::facilities::FacilityConfigValueDataContainer;

    // The league points that mean "no points".
    static constexpr std::int32_t NO_LEAGUE_POINTS = std::numeric_limits<std::int32_t>::min();

    StringUtilities() = delete;

    // ---- positions, roles, formations ----
    static std::string PlayingPositionToShortString(SidedPlayingPosition position);
    static std::string PlayerRoleToShortString(Role role);
    static std::string PlayerRoleToString(Role role);
    // The short texts of the first `maxPositions` positions (all of them when
    // negative or above the list's length), the non-empty ones joined by one
    // blank.
    static std::string PlayingPositionsToShortString(const SidedPlayingPositions& positions,
                                                     std::int32_t maxPositions = -1);
    // The digits of the member's name joined by "-": FORMATION_41212 gives
    // "4-1-2-1-2".
    static std::string TeamFormationToString(TeamFormation formation);
    static std::string TeamFormationSlotToString(FormationSlot slot);

    // A formation by its name, a transfer sorting by its localised name, a
    // role by its short text, any other enumeration by its member name and
    // anything else by its own text.
    template <class T>
    static std::string ObjectToString(const T& value) {
        if constexpr (std::same_as<T, TeamFormation>) {
            return TeamFormationToString(value);
        } else if constexpr (std::same_as<T, TransferSorting>) {
            return TransferSortingToString(value);
        } else if constexpr (std::same_as<T, Role>) {
            return PlayerRoleToShortString(value);
        } else if constexpr (common::reflection::DescribedEnum<T>) {
            return network::core::enums::EnumExtensions::MemberName(value);
        } else {
            return platform::text::ToText(value);
        }
    }

    // ---- players ----
    // The first character of the first name, ". " and the last name
    // ("A. Xyz"); "" when either name is empty.
    static std::string ShortName(std::string_view firstName, std::string_view lastName);
    // A player record or a transfer player's details.
    static std::string ShortName(const client_data::player::containers::IPlayerData& player);
    static std::string ShortName(const client_data::player::containers::PlayerStatDataContainer& player);
    static std::string NationalitySpriteString(Nationality nationality);
    static std::string StatusEffectSpriteString(PlayerStatusEffect statusEffect);
    // "65 - 72", or the upper end alone when the ends are equal.
    static std::string GetPotentialString(const client_data::player::containers::PlayerPotentialRangeDataContainer& range);

    // ---- leagues and challenges ----
    // The rank flag in the colour, then a blank and the points unless they
    // are NO_LEAGUE_POINTS.
    static std::string GetColoredRankFlagSpriteString(std::string_view colorHex,
                                                      std::int32_t leaguePoints = NO_LEAGUE_POINTS);
    // In the league's primary colour; a league without one gives the flag
    // uncoloured.
    static std::string GetColoredRankFlagSpriteString(const client_data::league::LeagueDataContainer& league,
                                                      std::int32_t leaguePoints = NO_LEAGUE_POINTS);
    // "st", "nd", "rd" or "th".
    static std::string GetRankSuffix(std::int32_t rank);
    static std::string GetMatchStreakString(const MatchOutcomes& outcomes);
    static std::string GetChallengeAllowedSkillRange(const client_data::challenge::records::ChallengeInfoDataContainer& challenge);

    // ---- money ----
    // The coin icon for COIN, the cash icon otherwise, a blank and the
    // short number.
    static std::string GetCurrencyString(GameCurrencyType currency, std::int64_t value);
    // The price of a shop item: "Free", coins, cash, the store's price of a
    // real-money item; "" otherwise.
    static std::string GetCurrencyString(const client_data::shop::ShopItemDataContainer& item);
    // The short lower end, then "-" and the short upper end when it is higher.
    static std::string GetKMBString(const VKDRange& range);
    // The same after the coin or cash icon and a blank (no icon for another
    // currency).
    static std::string GetCurrencyString(GameCurrencyType currency, const VKDRange& range);

    // ---- time ----
    // Two parts of the span's magnitude, its highest unit first, with the
    // separator between ("03d:04h", "05h 02m", "00m 59s"); only the first
    // part when `onlyHighest`. Days, hours, minutes and seconds have at least
    // two digits.
    static std::string GetTimeSpanString(TimeSpan timeSpan, bool onlyHighest, std::string_view separator);

    // ---- facilities and screens ----
    // "+ 15% D", "+ 2 D", " -10% D": a value below 1 in magnitude is a
    // share in percent; the number has at most two decimals. A zero value
    // gives the description alone.
    static std::string GetFacilityUpgradeConfigString(const FacilityConfigValue& value);
    // Each line followed by a line feed, white space trimmed at both ends.
    static std::string GetFacilityUpgradeConfigString(const std::vector<FacilityConfigValue>& values);
    static std::string GetHelpScreenText(SceneType sceneType);

private:
    static std::string TransferSortingToString(TransferSorting sorting);
};

}  // namespace game::shell::text

/*
 * Turns game values such as positions, ranks, prices and time spans into the short texts and
 * sprite tags that screens show. Words are looked up by key in the localization manager, icons
 * come from the sprite strings, and numbers go through the platform's number text or the K/M/B
 * helper. Nothing is kept between calls: each result is built from the arguments and the managers
 * asked on the way. Enum values without a text mostly give an empty string, so callers must be
 * ready for one.
 */
#include "game/shell/text/string_utilities.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "client_data/asset_links/sprite_strings.h"
#include "client_data/challenge/records/challenge_info_data_container.h"
#include "client_data/facilities/values/facility_config_value_data_container.h"
#include "client_data/league/records/league_data_container.h"
#include "client_data/player/containers/i_player_data.h"
#include "client_data/player/containers/skill_data_container.h"
#include "client_data/player/containers/stat_data_container.h"
#include "client_data/shop/records/shop_item_data_container.h"
#include "client_data/values/vkd_range.h"
#include "game/services/shop/shop_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/toolkit/basics/numeric_extensions.h"
#include "platform/text/number_text.h"
#include "platform/text/utf.h"
#include "platform/text/white_space.h"

namespace game::shell::text {

namespace {

using client_data::asset_links::SpriteStrings;
using toolkit::basics::NumericExtensions;
using Limits = client_data::challenge::records::ChallengeInfoDataContainer::MatchmakingRangeLimitsType;
using CurrencyType = client_data::shop::CurrencyType;

std::string Term(std::string_view key) { return localization::LocalizationManager::Term(key); }

// The ending completes a shared key: "goalkeeper" looks up "short/playing_position/goalkeeper".
std::string ShortPositionTerm(std::string_view ending) {
    std::string key = "short/playing_position/";
    key.append(ending);
    return Term(key);
}

// The flag word of each nationality, by value.
constexpr std::array<std::string_view, 66> FLAG_WORDS{
    "england",   "jamaica",    "southafrica", "scotland", "ireland",     "nireland",   "wales",
    "australia", "newzealand", "algeria",     "argentina", "belgium",    "bolivia",    "brazil",
    "chile",     "colombia",   "denmark",     "egypt",    "finland",     "france",     "germany",
    "ghana",     "india",      "iran",        "iraq",     "israel",      "italy",      "japan",
    "morocco",   "mexico",     "netherlands", "nigeria",  "norway",      "paraguay",   "peru",
    "poland",    "portugal",   "russia",      "saudiarabia", "senegal",  "southkorea", "spain",
    "sweden",    "switzerland", "thailand",   "tunisia",  "uruguay",     "usa",        "venezuela",
    "iceland",   "greece",     "bulgary",     "rumania",  "hungary",     "montenegro", "czech",
    "slovakia",  "slovenia",   "austria",     "croatia",  "serbia",      "bosnia",     "albania",
    "kosovo",    "macedonia",  "turkey"};

// Every currency other than COIN gets the cash icon.
std::string_view CurrencyIcon(StringUtilities::GameCurrencyType currency) {
    return currency == StringUtilities::GameCurrencyType::COIN ? SpriteStrings::COIN : SpriteStrings::CASH;
}

// `value` at least two digits wide, then the unit letter.
std::string TimePart(std::uint64_t value, char unit) {
    // Two digits is a minimum, not a limit: 5 with 'm' gives "05m", and 120 with 'd' gives "120d".
    std::string part = value < 10 ? "0" : "";
    platform::text::AppendInteger(part, value);
    part.push_back(unit);
    return part;
}

// Adds one to the last digit of `digits`, carrying; true when the carry ran
// off the front (all nines).
bool IncrementDigits(std::string& digits) {
    // Works from the last digit forward: "129" becomes "130" and returns false. "99" becomes "00"
    // and returns true, and the caller must then put the leading 1 in front.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

// `value` as the "#.##" pattern writes it, on the invariant number text: at
// most two decimals, rounded half away from zero, no trailing zeros and no
// zero before the point (0.5 gives ".5"). A value that rounds to nothing is
// written "0", never an empty number.
std::string UpToTwoDecimals(double value) {
    // Infinity and NaN have no digits to round, so they keep the text the number formatter gives
    // them.
    if (!std::isfinite(value)) return platform::text::FormatDouble(value);
    // "15", "0.001", "1.5E+20", "1E-05": digits, a point and an exponent.
    const std::string text = platform::text::FormatDouble(std::fabs(value));
    // Without an exponent this is npos, and the substr below then takes the whole text as the
    // mantissa.
    const std::size_t e = text.find('E');
    const std::string mantissa = text.substr(0, e);
    const int exponent = e == std::string::npos ? 0 : std::stoi(text.substr(e + 1));
    const std::size_t dot = mantissa.find('.');
    std::string digits = mantissa.substr(0, dot);
    // Counts how many of the digits stand before the decimal point once the exponent is applied.
    // "1.5E+20" gives the digits "15" with the point at 1 + 20 = 21.
    std::ptrdiff_t point = static_cast<std::ptrdiff_t>(digits.size()) + exponent;
    if (dot != std::string::npos) digits += mantissa.substr(dot + 1);
    // A point left of the first digit is brought back to 0 by adding zeros. "1E-05" has the point
    // at 1 - 5 = -4, so "1" becomes "00001", read as .00001.
    if (point < 0) {
        digits.insert(0, static_cast<std::size_t>(-point), '0');
        point = 0;
    }
    // Everything before the point and two digits after it stay.
    const auto keep = static_cast<std::size_t>(point) + 2;
    // The first dropped digit decides the rounding, so it must be read before the resize cuts it
    // off. 0.125 has the digits "0125" and keeps three; the '5' turns "012" into "013", written
    // ".13".
    const bool roundUp = digits.size() > keep && digits[keep] >= '5';
    // Also pads short numbers with zeros, so that the two substr calls below always find the point
    // inside the string.
    digits.resize(keep, '0');
    // A carry off the front needs one more digit before the point. 9.996 keeps "999", which
    // becomes "000" and then "1000" with the point at 2, written "10".
    if (roundUp && IncrementDigits(digits)) {
        digits.insert(digits.begin(), '1');
        ++point;
    }
    std::string whole = digits.substr(0, static_cast<std::size_t>(point));
    std::string fraction = digits.substr(static_cast<std::size_t>(point));
    // If the part is all zeros the search returns npos, and the limit to the size then erases the
    // whole of it.
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    // For an all-zero fraction npos + 1 wraps to 0, so the whole fraction goes and no point is
    // written.
    fraction.erase(std::min(fraction.find_last_not_of('0') + 1, fraction.size()));
    std::string number = whole;
    if (!fraction.empty()) number += "." + fraction;
    // Comes before the sign is added, so -0.001 gives "0" and not "-0".
    if (number.empty()) return "0";
    return value < 0 ? "-" + number : number;
}

}  // namespace

// ---- positions, roles, formations ----

std::string StringUtilities::PlayingPositionToShortString(SidedPlayingPosition position) {
    // The key endings are written out because they do not always follow the member name:
    // CENTER_FORWARD uses "forward".
    switch (position) {
        case SidedPlayingPosition::CENTER_FORWARD: return ShortPositionTerm("forward");
        case SidedPlayingPosition::CENTER_ATTACKING_MIDFIELDER: return ShortPositionTerm("center_attacking_midfielder");
        case SidedPlayingPosition::LEFT_ATTACKING_MIDFIELDER: return ShortPositionTerm("left_attacking_midfielder");
        case SidedPlayingPosition::RIGHT_ATTACKING_MIDFIELDER: return ShortPositionTerm("right_attacking_midfielder");
        case SidedPlayingPosition::CENTER_MIDFIELDER: return ShortPositionTerm("center_midfielder");
        case SidedPlayingPosition::LEFT_MIDFIELDER: return ShortPositionTerm("left_midfielder");
        case SidedPlayingPosition::RIGHT_MIDFIELDER: return ShortPositionTerm("right_midfielder");
        case SidedPlayingPosition::DEFENDING_MIDFIELDER: return ShortPositionTerm("defending_midfielder");
        case SidedPlayingPosition::CENTER_BACK: return ShortPositionTerm("center_back");
        case SidedPlayingPosition::LEFT_FULL_BACK: return ShortPositionTerm("left_full_back");
        case SidedPlayingPosition::RIGHT_FULL_BACK: return ShortPositionTerm("right_full_back");
        case SidedPlayingPosition::LEFT_WING_BACK: return ShortPositionTerm("left_wing_back");
        case SidedPlayingPosition::RIGHT_WING_BACK: return ShortPositionTerm("right_wing_back");
        case SidedPlayingPosition::GOALKEEPER: return ShortPositionTerm("goalkeeper");
        default: return {};
    }
}

std::string StringUtilities::PlayerRoleToShortString(Role role) {
    switch (role) {
        case Role::ATTACKER: return Term("short/role/attacker");
        case Role::MIDFIELDER: return Term("short/role/midfielder");
        case Role::DEFENDER: return Term("short/role/defender");
        case Role::GOALKEEPER: return Term("short/role/goalkeeper");
        default: return {};
    }
}

std::string StringUtilities::PlayerRoleToString(Role role) {
    switch (role) {
        case Role::ATTACKER: return Term("team/player/attacker");
        case Role::MIDFIELDER: return Term("team/player/midfielder");
        case Role::DEFENDER: return Term("team/player/defender");
        case Role::GOALKEEPER: return Term("team/player/goalkeeper");
        default: return {};
    }
}

std::string StringUtilities::PlayingPositionsToShortString(const SidedPlayingPositions& positions,
                                                           std::int32_t maxPositions) {
    if (!positions) return {};
    std::size_t count = positions->size();
    // A negative maximum means no limit, and the check also keeps it from turning into a huge size
    // in the cast. A maximum of 0 gives an empty text.
    if (maxPositions >= 0) count = std::min(count, static_cast<std::size_t>(maxPositions));
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string position = PlayingPositionToShortString((*positions)[i]);
        // A position without a text is left out but still uses up one of the maximum.
        if (position.empty()) continue;
        // Tests the text and not the index, so a skipped first position leaves no leading space.
        if (!text.empty()) text.push_back(' ');
        text += position;
    }
    return text;
}

std::string StringUtilities::TeamFormationToString(TeamFormation formation) {
    // The text comes from the enum member's own name, so renaming a member changes what players
    // see. A value that matches no member gives an empty text.
    const auto* member =
        common::reflection::EnumTraits<TeamFormation>::Desc().FindByValue(static_cast<std::int32_t>(formation));
    if (member == nullptr) return {};
    std::string text;
    for (const char c : std::string_view(member->name)) {
        // Only the digits of the name count, each as a part of its own: a name with the digits 4,
        // 4 and 2 gives "4-4-2".
        if (c < '0' || c > '9') continue;
        if (!text.empty()) text.push_back('-');
        text.push_back(c);
    }
    return text;
}

std::string StringUtilities::TeamFormationSlotToString(FormationSlot slot) {
    // The left, center and right variants of a slot share one text, so several slots of a
    // formation can read the same.
    switch (slot) {
        case FormationSlot::CENTER_FORWARD_LEFT:
        case FormationSlot::CENTER_FORWARD_CENTER:
        case FormationSlot::CENTER_FORWARD_RIGHT: return ShortPositionTerm("forward");
        case FormationSlot::LEFT_ATTACKING_MIDFIELDER: return ShortPositionTerm("left_attacking_midfielder");
        case FormationSlot::CENTER_ATTACKING_MIDFIELDER: return ShortPositionTerm("center_attacking_midfielder");
        case FormationSlot::RIGHT_ATTACKING_MIDFIELDER: return ShortPositionTerm("right_attacking_midfielder");
        case FormationSlot::LEFT_MIDFIELDER: return ShortPositionTerm("left_midfielder");
        case FormationSlot::CENTER_MIDFIELDER_LEFT:
        case FormationSlot::CENTER_MIDFIELDER_CENTER:
        case FormationSlot::CENTER_MIDFIELDER_RIGHT: return ShortPositionTerm("center_midfielder");
        case FormationSlot::RIGHT_MIDFIELDER: return ShortPositionTerm("right_midfielder");
        case FormationSlot::DEFENDING_MIDFIELDER_LEFT:
        case FormationSlot::DEFENDING_MIDFIELDER_CENTER:
        case FormationSlot::DEFENDING_MIDFIELDER_RIGHT: return ShortPositionTerm("defending_midfielder");
        case FormationSlot::LEFT_FULL_BACK: return ShortPositionTerm("left_full_back");
        case FormationSlot::LEFT_WING_BACK: return ShortPositionTerm("left_wing_back");
        case FormationSlot::CENTER_BACK_LEFT:
        case FormationSlot::CENTER_BACK_CENTER:
        case FormationSlot::CENTER_BACK_RIGHT: return ShortPositionTerm("center_back");
        case FormationSlot::RIGHT_FULL_BACK: return ShortPositionTerm("right_full_back");
        case FormationSlot::RIGHT_WING_BACK: return ShortPositionTerm("right_wing_back");
        case FormationSlot::GOALKEEPER: return ShortPositionTerm("goalkeeper");
        default: return {};
    }
}

std::string StringUtilities::TransferSortingToString(TransferSorting sorting) {
    const auto references = references::TranslationReferenceManager::Instance();
    // Without a reference manager instance the text is empty.
    return references ? references->GetString(sorting) : std::string();
}

// ---- players ----

std::string StringUtilities::ShortName(std::string_view firstName, std::string_view lastName) {
    // Both names are needed; with one missing the result is empty and not a stray ". " beside the
    // other.
    if (firstName.empty() || lastName.empty()) return {};
    // One whole code point: a cut UTF-8 sequence would show as a broken glyph.
    std::size_t end = 0;
    char32_t first = 0;
    // Moves end past the first code point, so a first name starting with "Ø" keeps both bytes of
    // that letter.
    platform::text::NextCodePoint(firstName, end, first);
    std::string text(firstName.substr(0, end));
    text += ". ";
    text += lastName;
    return text;
}

std::string StringUtilities::ShortName(const client_data::player::containers::IPlayerData& player) {
    return ShortName(player.FirstName(), player.LastName());
}

std::string StringUtilities::ShortName(const client_data::player::containers::PlayerStatDataContainer& player) {
    return ShortName(player.FirstName(), player.LastName());
}

std::string StringUtilities::NationalitySpriteString(Nationality nationality) {
    const auto index = static_cast<std::int32_t>(nationality);
    // The value is used as an array index, so it is checked at both ends first. Valid values run
    // from 0, "england", to 65, "turkey".
    if (index < 0 || index >= static_cast<std::int32_t>(FLAG_WORDS.size())) return {};
    std::string text = R"(<sprite="FlagFontSpriteSheet" name="gfx_flag_)";
    // The order of the word table must match the enum's values: 7 gives "gfx_flag_australia".
    text += FLAG_WORDS[static_cast<std::size_t>(index)];
    text += R"(">)";
    return text;
}

std::string StringUtilities::StatusEffectSpriteString(PlayerStatusEffect statusEffect) {
    switch (statusEffect) {
        case PlayerStatusEffect::HOT: return R"(<sprite name="Hot">)";
        case PlayerStatusEffect::COLD: return R"(<sprite name="Cold">)";
        default: return {};
    }
}

std::string StringUtilities::GetPotentialString(
    const client_data::player::containers::PlayerPotentialRangeDataContainer& range) {
    const std::int32_t min = range.Min().Potential();
    const std::int32_t max = range.Max().Potential();
    // Equal bounds are written as one number: 60 and 80 give "60 - 80", while 80 and 80 give "80".
    return min < max ? platform::text::Format("{0} - {1}", min, max) : platform::text::FormatInteger(max);
}

// ---- leagues and challenges ----

std::string StringUtilities::GetColoredRankFlagSpriteString(std::string_view colorHex, std::int32_t leaguePoints) {
    std::string text;
    if (colorHex.empty()) {
        // "color=#" without digits is a malformed tag, which the renderer shows as text.
        text = SpriteStrings::RANK_FLAG;
    } else {
        text = R"(<sprite name="Rankflag" color=#)";
        text += colorHex;
        text += ">";
    }
    // One reserved value stands for no points; any other number is written after the flag,
    // separated by a space.
    if (leaguePoints != NO_LEAGUE_POINTS) {
        text.push_back(' ');
        platform::text::AppendInteger(text, leaguePoints);
    }
    return text;
}

std::string StringUtilities::GetColoredRankFlagSpriteString(const client_data::league::LeagueDataContainer& league,
                                                            std::int32_t leaguePoints) {
    // A league without a color passes an empty string, which selects the plain flag.
    return GetColoredRankFlagSpriteString(league.LeaguePrimaryColorHex().value_or(std::string()), leaguePoints);
}

std::string StringUtilities::GetRankSuffix(std::int32_t rank) {
    // 11, 12 and 13 end in "th" at any size: 111th, 112th, 113th.
    const std::int32_t lastTwo = rank % 100;
    if (lastTwo >= 11 && lastTwo <= 13) return "th";
    // From 20 on only the last digit counts: 21 gives 1 and "st", 30 gives 0 and "th". Smaller
    // ranks are used whole, so zero and negative ranks end in "th".
    const std::int32_t digit = rank < 20 ? rank : rank % 10;
    switch (digit) {
        case 1: return "st";
        case 2: return "nd";
        case 3: return "rd";
        default: return "th";
    }
}

std::string StringUtilities::GetMatchStreakString(const MatchOutcomes& outcomes) {
    if (!outcomes) return {};
    std::string text;
    for (std::size_t i = 0; i < outcomes->size(); ++i) {
        // The dash depends on the index, not on the text so far, so an outcome without a letter
        // still keeps its place in the streak.
        if (i > 0) text.push_back('-');
        switch ((*outcomes)[i]) {
            case MatchOutcome::WIN: text += Term("short/match_win"); break;
            case MatchOutcome::LOSS: text += Term("short/match_loss"); break;
            case MatchOutcome::TIE: text += Term("short/match_draw"); break;
            default: break;
        }
    }
    return text;
}

std::string StringUtilities::GetChallengeAllowedSkillRange(
    const client_data::challenge::records::ChallengeInfoDataContainer& challenge) {
    const std::string star(SpriteStrings::STAR_OVERALL);
    const auto& range = challenge.MatchmakingSkillRange();
    // The range is read only in the three cases with a limit, so it must be present whenever the
    // challenge reports one. With 40 and 60, the star is followed by "40+", "< 60" or "40 - 60".
    switch (challenge.MatchmakingRangeLimits()) {
        case Limits::HAS_LOWER_LIMIT_ONLY: return platform::text::Format("{0} {1}+", star, range->Min);
        case Limits::HAS_UPPER_LIMIT_ONLY: return platform::text::Format("{0} < {1}", star, range->Max);
        case Limits::HAS_BOTH_LIMITS: return platform::text::Format("{0} {1} - {2}", star, range->Min, range->Max);
        default: return star + " -";
    }
}

// ---- money ----

std::string StringUtilities::GetCurrencyString(GameCurrencyType currency, std::int64_t value) {
    return NumericExtensions::ToKMB(value, CurrencyIcon(currency));
}

std::string StringUtilities::GetCurrencyString(const client_data::shop::ShopItemDataContainer& item) {
    // Asked first, so a free item shows the word for free whatever its currency and cost.
    if (item.IsFree()) return Term("general/free");
    switch (item.PurchaseCurrencyType()) {
        case CurrencyType::COIN: return GetCurrencyString(GameCurrencyType::COIN, item.PurchaseCost());
        case CurrencyType::CASH: return GetCurrencyString(GameCurrencyType::CASH, item.PurchaseCost());
        case CurrencyType::REAL_MONEY: {
            using services::shop::ShopManager;
            services::shop::StoreProduct product;
            // The item's ID must be among the available products before the product is asked for.
            // If either step fails the price is empty.
            if (ShopManager::AvailableProductIDs().contains(item.ShopItemID()) &&
                ShopManager::TryGetProduct(item.ShopItemID(), product))
                return product.localizedPriceString;
            return {};
        }
        default: return {};
    }
}

std::string StringUtilities::GetKMBString(const VKDRange& range) {
    std::string text = NumericExtensions::ToKMB(range.Min);
    // A range with equal bounds is written as its lower bound alone.
    if (range.Min < range.Max) text += "-" + NumericExtensions::ToKMB(range.Max);
    return text;
}

std::string StringUtilities::GetCurrencyString(GameCurrencyType currency, const VKDRange& range) {
    std::string text;
    // The icon goes with the lower bound only; the upper bound below is added as a plain number.
    switch (currency) {
        case GameCurrencyType::COIN: text = NumericExtensions::ToKMB(range.Min, SpriteStrings::COIN); break;
        case GameCurrencyType::CASH: text = NumericExtensions::ToKMB(range.Min, SpriteStrings::CASH); break;
        default: text = NumericExtensions::ToKMB(range.Min); break;
    }
    if (range.Min < range.Max) text += "-" + NumericExtensions::ToKMB(range.Max);
    return text;
}

// ---- time ----

std::string StringUtilities::GetTimeSpanString(TimeSpan timeSpan, bool onlyHighest, std::string_view separator) {
    // The magnitude, exact even for the smallest span.
    const auto ticks = static_cast<std::uint64_t>(timeSpan.Ticks());
    // Negates in unsigned arithmetic, because the smallest signed value has no positive
    // counterpart and negating it would overflow. The sign is dropped, so a span of minus 90
    // minutes reads like one of 90.
    const std::uint64_t magnitude = timeSpan.Ticks() < 0 ? ~ticks + 1 : ticks;
    const std::uint64_t days = magnitude / TimeSpan::kTicksPerDay;
    // Divides first and then takes the rest, giving the hours left after whole days: 30 hours are
    // 1 day and 6 hours.
    const std::uint64_t hours = magnitude / TimeSpan::kTicksPerHour % 24;
    const std::uint64_t minutes = magnitude / TimeSpan::kTicksPerMinute % 60;
    const std::uint64_t seconds = magnitude / TimeSpan::kTicksPerSecond % 60;
    std::pair<std::string, std::string> parts;
    // The largest unit in use picks the pair: 30 hours give "01d" and "06h", 90 minutes give "01h"
    // and "30m".
    if (days > 0) {
        parts = {TimePart(days, 'd'), TimePart(hours, 'h')};
    } else if (magnitude >= static_cast<std::uint64_t>(TimeSpan::kTicksPerHour)) {
        parts = {TimePart(hours, 'h'), TimePart(minutes, 'm')};
    } else {
        // Minutes are the highest unit here even when they are zero: 45 seconds give "00m" and
        // "45s", and with onlyHighest just "00m".
        parts = {TimePart(minutes, 'm'), TimePart(seconds, 's')};
    }
    if (onlyHighest) return parts.first;
    return parts.first + std::string(separator) + parts.second;
}

// ---- facilities and screens ----

std::string StringUtilities::GetFacilityUpgradeConfigString(const FacilityConfigValue& value) {
    const double number = value.Value();
    // A value of zero means there is no number to show, only the description.
    if (number == 0) return value.Description();
    // A number between -1 and 1 is taken as a share and shown in percent: 0.25 gives "+ 25%",
    // while exactly 1 gives "+ 1".
    const bool share = std::fabs(number) < 1;
    // Only the plus is written here; a minus comes with the number below, so -0.25 starts with "
    // -25%".
    std::string line = number > 0 ? "+" : "";
    line += " ";
    line += UpToTwoDecimals(share ? number * 100 : number);
    if (share) line += "%";
    line += " ";
    line += value.Description();
    return line;
}

std::string StringUtilities::GetFacilityUpgradeConfigString(const std::vector<FacilityConfigValue>& values) {
    std::string text;
    for (const FacilityConfigValue& value : values) {
        text += GetFacilityUpgradeConfigString(value);
        text += "\n";
    }
    // Removes the newline after the last value. White space at the very start goes too, such as
    // the space before a negative first value, while inner lines keep theirs.
    return std::string(platform::text::TrimUnicodeWhiteSpace(text));
}

std::string StringUtilities::GetHelpScreenText(SceneType sceneType) {
    // The keys do not follow the scene names, TEAM for one uses "tactics", so each pair is written
    // out. A scene not listed has no help text and gives an empty string.
    switch (sceneType) {
        case SceneType::TEAM: return Term("information/info_pops/tactics");
        case SceneType::CLUB: return Term("information/info_pops/facilities");
        case SceneType::CHALLENGE: return Term("information/info_pops/cups");
        case SceneType::PLAYER: return Term("information/info_pops/player_skills");
        case SceneType::TRAINING_FACILITY: return Term("information/info_pops/training");
        case SceneType::ACADEMY_FACILITY: return Term("information/info_pops/academy");
        case SceneType::LEAGUE: return Term("information/info_pops/norvale_league");
        case SceneType::ARENA: return Term("information/info_pops/arena");
        case SceneType::TRANSFER_FACILITY: return Term("information/info_pops/transfer");
        case SceneType::MANAGER_LEVEL: return Term("information/info_pops/manager_level");
        default: return {};
    }
}

}  // namespace game::shell::text

/*
 * Draws trophies in two levels of detail: ProfileTrophy with name, borders, amount and effect
 * text, TrophyObject with name, icon and pattern. In both, overloads for team and social league
 * trophies unpack the record into plain values and pass them to the SetTrophy that does the
 * drawing. Team trophies can bring effects and an external picture; social league trophies pass
 * empty strings for these and use their asset link. EffectDescription turns a team trophy's
 * effects into the description text. The drawing order matters, since the icon's colour has to be
 * set after its picture is requested.
 */
#include "game/views/profile/profile_trophies.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "client_data/asset_links/asset_link_data_container.h"
#include "client_data/social/records/social_group_records.h"
#include "client_data/team/containers/team_trophy_data_container.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/text_widget_extensions.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/extensions/vkd_extensions.h"
#include "game/views/cards/card_references.h"
#include "platform/text/format.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::views::profile {

using game::toolkit::basics::SetText;

using shell::text::StringUtilities;
using toolkit::color::ColorUtilities;
using toolkit::extensions::VKDExtensions;

namespace {

using Nationality = ::Enum::Services::Player::Nationality;
using SkillType = ::Enum::Services::Player::SkillType;

// Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4), whatever the
// floating-point environment's rounding mode.
double RoundHalfToEven(double value) {
    // The fraction is at least 0 and below 1, for negative values too: -2.5 has floor -3 and
    // fraction 0.5, and as -3 is odd the result is -2.
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction < 0.5) return floor;
    if (fraction > 0.5) return floor + 1;
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

template <class T>
void AddOnce(std::vector<T>& values, T value) {
    // Keeps the order of first appearance, which is the order the text shows.
    if (std::find(values.begin(), values.end(), value) == values.end()) values.push_back(std::move(value));
}

// One distinct (skill, value) of a trophy's effects.
struct EffectDisplay {
    SkillType skillType{};
    double value = 0;
    std::vector<std::string> PlayingPositions;
    std::vector<Nationality> Nationalities;
};

void ShowAmount(const engine::Handle<engine::SceneObject>& container, const engine::Handle<engine::TextLabel>& text,
                std::int32_t amount) {
    // An amount of 1 or less hides the counter, yet the text is still written.
    if (engine::SceneObject* object = container.Get()) object->SetActive(amount > 1);
    SetText(text, platform::text::Format("{0}", amount));
}

}  // namespace

std::string ProfileTrophy::EffectDescription(const TeamTrophyDataContainer& trophy) {
    std::vector<EffectDisplay> groups;
    for (const auto& effect : trophy.Effects()) {
        auto group = std::find_if(groups.begin(), groups.end(), [&](const EffectDisplay& display) {
            // Values are compared before rounding, so 2.4 and 2.5 for one skill stay two groups
            // although both print as +2.
            return display.skillType == effect.SkillType && display.value == effect.Value;
        });
        if (group == groups.end()) {
            groups.push_back(EffectDisplay{effect.SkillType, effect.Value, {}, {}});
            // push_back can move the elements and make the old iterator invalid, so it is fetched
            // again.
            group = std::prev(groups.end());
        }
        // Positions are compared as short texts, so two that share a text appear once.
        if (effect.UsePosition) {
            AddOnce(group->PlayingPositions, StringUtilities::PlayingPositionToShortString(effect.PlayingPosition));
        }
        if (effect.UseNationality) AddOnce(group->Nationalities, effect.Nationality);
    }
    std::string description;
    for (const EffectDisplay& group : groups) {
        // An effect of 3.5 prints as +4 and one of 2.5 as +2. The nationality sprites follow on
        // the same line, the positions on the next.
        description += platform::text::Format("<b>+{0}</b> {1}", static_cast<std::int64_t>(RoundHalfToEven(group.value)),
                                              cards::references::Name(group.skillType));
        for (const Nationality nationality : group.Nationalities) {
            description += " " + StringUtilities::NationalitySpriteString(nationality);
        }
        description += "\n";
        for (const std::string& position : group.PlayingPositions) description += " " + position;
        // Written even without positions, so each group takes two lines, the second of them then
        // empty.
        description += "\n";
    }
    return description;
}

void ProfileTrophy::SetTrophy(const TeamTrophyDataContainer& trophy, std::int32_t amount) {
    SetTrophy(trophy.BackgroundColorHex(), trophy.TrophyColorHex(), trophy.TrophyName(), EffectDescription(trophy),
              trophy.TrophyIconImage(), amount, trophy.ExternalId(), trophy.ExternalImage());
}

void ProfileTrophy::SetTrophy(const SocialLeagueTrophyDataContainer& trophy, std::int32_t amount) {
    // Colours are optional here, and a missing one goes on as an empty string. The empty id and
    // picture make the drawing overload take the asset link.
    SetTrophy(trophy.BackgroundColorHex.value_or(""), trophy.TrophyColorHex.value_or(""), trophy.Label,
              std::string(), trophy.Image, amount, std::string(), std::string());
}

void ProfileTrophy::SetTrophy(const std::string& backgroundColorHex, const std::string& trophyColorHex,
                              const std::string& trophyName, const std::string& trophyDescription,
                              const AssetLinkDataContainer& trophyImage, std::int32_t amount,
                              const std::string& externalId, const std::string& externalImage) {
    const engine::Color trophyColor = ColorUtilities::HexToColor(trophyColorHex);
    engine::Image* icon = iconImage.Get();
    if (icon != nullptr) icon->SetColor(trophyColor);
    SetText(nameText, trophyName);
    const engine::Color background = ColorUtilities::HexToColor(backgroundColorHex);
    for (const auto& border : borderImages) {
        if (engine::Image* image = border.Get()) image->SetColor(background);
    }
    // Both the id and the picture are needed here, while TrophyObject looks at the picture alone.
    if (!externalId.empty() && !externalImage.empty()) {
        VKDExtensions::UpdateExternalImage(icon, externalImage);
    } else {
        VKDExtensions::UpdateImage(trophyImage, icon, 0, true);
    }
    // The external picture turns the icon transparent until it arrives.
    if (icon != nullptr) icon->SetColor(trophyColor);
    ShowAmount(amountContainer, amountText, amount);
    SetText(descriptionText, trophyDescription);
}

void TrophyObject::SetTrophy(const TeamTrophyDataContainer& trophy) {
    SetTrophy(trophy.BackgroundColorHex(), trophy.TrophyColorHex(), trophy.TrophyName(), trophy.TrophyIconImage(),
              trophy.ExternalId(), trophy.ExternalImage());
}

void TrophyObject::SetTrophy(const SocialLeagueTrophyDataContainer& trophy) {
    SetTrophy(trophy.BackgroundColorHex.value_or(""), trophy.TrophyColorHex.value_or(""), trophy.Label, trophy.Image,
              std::string(), std::string());
}

void TrophyObject::SetTrophy(const std::string& backgroundColorHex, const std::string& trophyColorHex,
                             const std::string& trophyName, const AssetLinkDataContainer& trophyImage,
                             const std::string& /*externalId*/, const std::string& externalImage) {
    if (engine::Image* pattern = backgroundPatternImage.Get()) {
        pattern->SetColor(ColorUtilities::HexToColor(backgroundColorHex));
    }
    engine::Image* icon = iconImage.Get();
    if (!externalImage.empty()) {
        VKDExtensions::UpdateExternalImage(icon, externalImage);
    } else {
        VKDExtensions::UpdateImage(trophyImage, icon, 0, true);
    }
    // The icon is coloured after the picture is requested, as in ProfileTrophy: an external
    // picture makes it transparent at first, which would undo a colour set earlier.
    const engine::Color trophyColor = ColorUtilities::HexToColor(trophyColorHex);
    if (icon != nullptr) icon->SetColor(trophyColor);
    toolkit::basics::TextWidgetExtensions::SetColor(nameText.Get(), trophyColor);
    SetText(nameText, trophyName);
}

}  // namespace game::views::profile

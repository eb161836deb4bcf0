/*
 * Paints a player card from many kinds of player record. The public Setup overloads reduce their
 * record to one long argument list; the overload taking that list dresses the shirt, the next one
 * stores the rest as an EmblemData in emblemData_, and the last one paints the widgets from it.
 * Copy replays another card's stored record and then takes over the shirt and the name, which the
 * record does not hold. Widget handles may be empty: each is checked before use, so a layout can
 * leave parts out.
 */
#include "game/views/player/card/player_emblem.h"

#include <memory>
#include <vector>

#include "client_data/facilities/academy_records/academy_records.h"
#include "client_data/inventory/records/player_preview.h"
#include "client_data/league/records/league_top_player_data_container.h"
#include "client_data/player/containers/development_data_container.h"
#include "client_data/player/containers/player_data_container.h"
#include "common/random/random_generator.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/collections/collection.h"
#include "game/toolkit/color/color_definitions.h"
#include "game/views/team/jersey/team_jersey.h"
#include "game/views/team/jersey/view_colors.h"

namespace game::views::player {

using engine::Color;
using shell::text::StringUtilities;
using toolkit::collections::Collection;
using toolkit::color::ColorDefinitions;
using toolkit::color::VKDGradient;
using PlayerDataContainer = client_data::player::containers::PlayerDataContainer;

namespace {

// Passed by the overloads for inventory previews and for player development, so the flag on those
// cards shows this value whoever the player is.
constexpr PlayerEmblem::Nationality kPreviewNationality = PlayerEmblem::Nationality::ENGLAND;

// For a SceneObject pointer this plain function wins over the template below, which would ask the
// object for its Object().
void SetActive(engine::SceneObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

// Switches the whole object that carries the widget, including its children.
template <class Widget>
void SetActive(Widget* widget, bool active) {
    if (widget != nullptr) widget->Object().SetActive(active);
}

}  // namespace

void PlayerEmblem::Setup(const PlayerDataContainer& player, const TeamJerseyDataContainer& jersey,
                         bool coniderInjury) {
    Setup(player, jersey, TeamEmblemDataContainer(), coniderInjury);
}

void PlayerEmblem::Setup(const PlayerDataContainer& player, const TeamJerseyDataContainer& jersey,
                         const TeamEmblemDataContainer& emblem, bool coniderInjury) {
    // The injured look needs both the caller's consent and an injured player. With coniderInjury
    // false, an injured player keeps the colours of the collection or the skill tier.
    Setup(player.AverageSkill(), player.SkillTier(), coniderInjury && player.IsInjured(), player.IsAcademyPlayer(),
          player.PlayingPositions(), player.Rating(), std::string(), player.GetNationality(), false, 0, jersey, emblem,
          player.ExternalImage(), player.ExternalCollection(), false);
}

void PlayerEmblem::Setup(const client_data::league::LeagueTopPlayerEntryDataContainer& player) {
    // The entry's positions are copied into a shared list, because that is the form the common
    // overload and the stored record take.
    const auto positions = std::make_shared<const std::vector<client_data::player::containers::SidedPlayingPosition>>(
        player.PlayingPositions());
    // The top player value takes the place of the rating, so the heat badge shows whatever the
    // entry is ranked by.
    Setup(player.AverageSkill(), player.SkillTier(), false, false, positions, player.TopPlayerValue(), std::string(),
          player.PlayerNationality(), false, 0, player.Jersey(), TeamEmblemDataContainer(), std::string(),
          std::string(), false);
}

void PlayerEmblem::Setup(const client_data::facilities::AcademyEntryDataContainer& player,
                         const TeamJerseyDataContainer& jersey) {
    // The achieved skill is used as the rating here: a skill of 62 reaches the heat badge as 62.0.
    // The academy flag is fixed to true for academy entries and recruits.
    Setup(player.AverageSkill(), player.SkillTier(), false, true, player.PlayingPositions(),
          float(player.AverageSkill().AchievedSkill()), std::string(), player.GetNationality(), false, 0, jersey,
          TeamEmblemDataContainer(), std::string(), std::string(), false);
}

void PlayerEmblem::Setup(const client_data::facilities::AcademyRecruitDataContainer& player,
                         const TeamJerseyDataContainer& jersey) {
    // Unlike the academy entry above, a recruit brings an external image and collection, so it can
    // replace the shirt and get collection colours.
    Setup(player.AverageSkill(), player.SkillTier(), false, true, player.PlayingPositions(), player.Rating(),
          std::string(), player.GetNationality(), false, 0, jersey, TeamEmblemDataContainer(), player.ExternalImage(),
          player.ExternalCollection(), false);
}

void PlayerEmblem::Setup(const client_data::inventory::PlayerPreview& playerPreview) {
    Setup(playerPreview, TeamJerseyDataContainer(), TeamEmblemDataContainer());
    // The preview is set up with a default average skill, so the skill box has no real value to
    // show. It is hidden after the shared setup has filled it.
    SetActive(skillContainer.Get(), false);
}

void PlayerEmblem::Setup(const client_data::inventory::PlayerPreview& playerPreview,
                         const TeamJerseyDataContainer& jersey, const TeamEmblemDataContainer& emblem) {
    // A preview provides only its skill tier. The null positions travel unchanged to
    // PlayingPositionsToShortString, and the rating of 0.0 goes to the heat badge.
    Setup(AverageSkillDataContainer(), playerPreview.CurrentSkillTier(), false, false, nullptr, 0.0F, std::string(),
          kPreviewNationality, false, 0, jersey, emblem, std::string(), std::string(), false);
}

void PlayerEmblem::Setup(const client_data::player::containers::PlayerDevelopmentDataContainer& player,
                         const TeamJerseyDataContainer& jersey, const TeamEmblemDataContainer& emblem) {
    // Uses the new skill and the new tier, so the card shows the player as he is after the
    // development.
    Setup(player.NewAverageSkill(), player.NewSkillTierData(), false, player.IsAcademyPlayer(),
          player.PlayingPositions(), 0.0F, std::string(), kPreviewNationality, false, 0, jersey, emblem, std::string(),
          std::string(), false);
}

void PlayerEmblem::Setup(const client_data::match::live::LivePlayerDataContainer& player,
                         const TeamJerseyDataContainer& jersey) {
    // Of the overloads here, only this one keeps its player and jersey in fields; the others leave
    // those fields as they were.
    playerData_ = player;
    jersey_ = jersey;
    Setup(player.AverageSkill(), player.SkillTier(), false, player.IsAcademyPlayer(), player.PlayingPositions(),
          player.Rating(), std::string(), player.GetNationality(), false, 0, jersey, TeamEmblemDataContainer(),
          player.ExternalImage(), player.ExternalCollection(), false);
}

// The unnamed string, flag and number are ignored; the overloads above pass an empty string, false
// and 0 for them.
void PlayerEmblem::Setup(const AverageSkillDataContainer& averageSkill,
                         const SkillTierDataContainer& skillTierDataContainer, bool isInjured, bool isAcademyPlayer,
                         const SidedPlayingPositions& playingPositions, float rating, const std::string&,
                         Nationality nationality, bool, std::int32_t, const TeamJerseyDataContainer& jersey,
                         const TeamEmblemDataContainer& emblemData, const std::string& externalImage,
                         const std::string& externalCollection, bool isSpecial) {
    // The external image and the team's look exclude each other: with an image given, the jersey
    // and emblem arguments are not applied at all. Without a simplePlayer neither branch changes
    // anything, and the rest of the card is still set up.
    if (externalImage.empty()) {
        SetupJersey(jersey, emblemData);
    } else if (views::player::SimplePlayer* view = simplePlayer.Get()) {
        if (team::TeamJersey* shirt = view->TeamJersey()) shirt->ApplyExternalImage(externalImage);
    }
    Setup(averageSkill, skillTierDataContainer, isInjured, isAcademyPlayer, playingPositions, rating, nationality,
          isSpecial, externalImage, externalCollection);
}

void PlayerEmblem::Setup(const AverageSkillDataContainer& averageSkill,
                         const SkillTierDataContainer& skillTierDataContainer, bool isInjured, bool isAcademyPlayer,
                         const SidedPlayingPositions& playingPositions, float rating, Nationality nationality,
                         bool isSpecial, const std::string& externalImage, const std::string& collection) {
    EmblemData data;
    data.averageSkill = averageSkill;
    data.skillTierDataContainer = skillTierDataContainer;
    data.isInjured = isInjured;
    data.isAcademyPlayer = isAcademyPlayer;
    data.playingPositions = playingPositions;
    data.rating = rating;
    data.nationality = nationality;
    data.isSpecial = isSpecial;
    data.externalImage = externalImage;
    data.collection = collection;
    // Storing the record is what lets another card copy this one later. The jersey and emblem
    // containers are not part of it, which is why Copy handles the shirt separately.
    emblemData_ = std::move(data);
    Setup(emblemData_);
}

// Only paints and leaves emblemData_ alone. A card filled through Copy therefore still holds the
// record of its own last full setup.
void PlayerEmblem::Setup(const EmblemData& data) {
    if (engine::TextLabel* text = positionText.Get()) {
        text->SetText(StringUtilities::PlayingPositionsToShortString(data.playingPositions, 2));
    }

    std::optional<Collection> collection;
    // The result is read from the optional: it stays empty when the name matches no collection,
    // and the card then takes its regular look.
    Collection::TryGet(data.collection, collection);

    // The first match wins: special, injured, collection, then skill tier. An injured player from
    // a collection gets the injury colours but still the collection's shield and header below,
    // since those depend on the collection alone.
    if (data.isSpecial) {
        ApplyColors(ColorDefinitions::SkillSpecialGradient, ColorDefinitions::SkillSpecialBorder);
    } else if (data.isInjured) {
        ApplyColors(ColorDefinitions::InjuryGradient, ColorDefinitions::InjuryBorder);
    } else if (collection) {
        ApplyColors(collection->backgroundGradient, collection->borderColor);
    } else {
        ApplyColors(team::ReadViewGradient(data.skillTierDataContainer.BackgroundGradient()),
                    team::ReadViewColor(data.skillTierDataContainer.BorderColor()));
    }

    if (PlayerHeatWidget* badge = playerHeatWidget.Get()) badge->SetHeat(data.rating);
    if (engine::TextLabel* flag = flagText.Get()) flag->SetText(StringUtilities::NationalitySpriteString(data.nationality));

    if (engine::Image* shield = collectionShield.Get(); shield != nullptr && collection) {
        shield->SetSpriteName(collection->emblemShield);
    }
    if (engine::Image* header = collectionHeader.Get(); header != nullptr && collection) {
        header->SetSpriteName(collection->emblemHeader);
    }
    // Both pairs are set on each call, in opposite ways, so a card reused for a regular player
    // after a collection one loses the shield and header and gets its regular parts back.
    SetActive(collectionShield.Get(), collection.has_value());
    SetActive(collectionHeader.Get(), collection.has_value());
    SetActive(regularHeaderContainer.Get(), !collection.has_value());
    SetActive(regularEmblemContainer.Get(), !collection.has_value());

    if (views::player::SkillContainer* box = skillContainer.Get()) {
        // The pointer leads into the local optional and is valid only during this call; null tells
        // the box that there is no collection.
        box->Apply(data.averageSkill, data.skillTierDataContainer, data.isInjured, data.isAcademyPlayer, false,
                   collection ? &*collection : nullptr);
    }
}

// One gradient goes to all listed backgrounds and one border colour to all listed images; empty
// entries in either list are skipped.
void PlayerEmblem::ApplyColors(const VKDGradient& gradient, const Color& border) {
    for (const auto& effect : coloredGradients) {
        if (auto* background = effect.Get()) background->SetGradient(gradient);
    }
    for (const auto& image : coloredImages) {
        if (engine::Image* part = image.Get()) part->SetColor(border);
    }
}

void PlayerEmblem::SetupJersey(const TeamJerseyDataContainer& jersey, const TeamEmblemDataContainer& emblemData) {
    views::player::SimplePlayer* view = simplePlayer.Get();
    // Without a player view there is no shirt to dress, so the jersey and the emblem are dropped.
    if (view == nullptr) return;
    view->ApplyJersey(jersey);
    view->ApplyEmblem(emblemData);
}

void PlayerEmblem::SetPlayerName(const IPlayerData& player) { SetPlayerName(player.LastName()); }

void PlayerEmblem::SetPlayerName(const std::string& name) {
    if (engine::TextLabel* text = nameText.Get()) text->SetText(name);
}

void PlayerEmblem::Copy(const PlayerEmblem* other) {
    if (other == nullptr) return;
    // The other card's record: what it was set up with, not what it copied.
    const EmblemData data = other->emblemData_;
    Setup(data);
    views::player::SimplePlayer* view = simplePlayer.Get();
    const views::player::SimplePlayer* otherView = other->simplePlayer.Get();
    // Painting the record does not touch the shirt, not even when the record names an external
    // image, so the shirt is copied from the other card's view.
    if (view != nullptr && otherView != nullptr && view->TeamJersey() != nullptr) {
        view->TeamJersey()->Copy(otherView->TeamJersey());
    }
    const engine::TextLabel* otherName = other->nameText.Get();
    if (engine::TextLabel* name = nameText.Get(); name != nullptr && otherName != nullptr) {
        // The name is taken from the other card's label, since SetPlayerName writes only there.
        name->SetText(otherName->Text());
    }
}

void PlayerEmblem::TestApplyAllColors() {
    std::vector<Color> colors{Color{0.0F, 0.0F, 1.0F, 1.0F},
                              Color{0.0F, 1.0F, 0.0F, 1.0F},
                              Color{1.0F, 0.92156863F, 0.015686275F, 1.0F},
                              Color{0.0F, 1.0F, 1.0F, 1.0F},
                              Color{1.0F, 0.0F, 1.0F, 1.0F},
                              Color{0.0F, 0.0F, 0.0F, 1.0F}};
    // The upper bound is exclusive, so six colours give an index from 0 to 5.
    const auto firstAt = common::random::RandomGenerator::NextExclusive(0, std::int32_t(colors.size()));
    const Color first = colors[std::size_t(firstAt)];
    // Removing the first pick guarantees two different colours. If index 2, the yellow, is drawn
    // first, the list shrinks to five, the next draw runs from 0 to 4, and index 2 is then cyan.
    colors.erase(colors.begin() + firstAt);
    const auto secondAt = common::random::RandomGenerator::NextExclusive(0, std::int32_t(colors.size()));
    const Color second = colors[std::size_t(secondAt)];
    // The second colour serves as the gradient's end and as the border. The stored record is not
    // changed, so the next setup paints over these colours.
    ApplyColors(VKDGradient{first, second, 0.0F}, second);
}

}  // namespace game::views::player

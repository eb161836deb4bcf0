#pragma once
// PlayerEmblem: the player card, the shield-shaped badge that stands for a
// player in line-ups, rewards, transfers and match results: the compact
// player view (whose shirt is the card's), the first two positions, the
// rating badge, the flag, the average-skill box and the card colours.
//
// Card colours, first that applies: a special player's, an injured one's,
// those of the outside collection the player comes from, the skill tier's.
// A player of a collection shows its shield and header pictures in place of
// the regular ones, also when injured. An unknown collection id takes the
// default collection; without one the card is a regular card.
//
// Every input form becomes one EmblemData. The record forms store it; the
// input forms dress the shirt first (or show the outside picture in its
// place) and then store it; the record form alone never touches the shirt.
// Copy shows another card's stored record, shirt and name and keeps this
// card's own record.
//
// Parts left out of the scene are skipped. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client_data/match/live/live_player_data_container.h"
#include "client_data/player/containers/i_player_data.h"
#include "client_data/player/containers/skill_data_container.h"
#include "client_data/team/containers/team_emblem_data_container.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/views/player/card/player_heat_widget.h"
#include "game/views/player/simple/simple_player.h"
#include "game/views/player/simple/skill_container.h"

namespace client_data::player::containers {
class PlayerDataContainer;
class PlayerDevelopmentDataContainer;
}
namespace client_data::facilities {
class AcademyEntryDataContainer;
class AcademyRecruitDataContainer;
}
namespace client_data::inventory {
class PlayerPreview;
}
namespace client_data::league {
class LeagueTopPlayerEntryDataContainer;
}

namespace game::views::player {

class PlayerEmblem final : public engine::CopyableComponent<PlayerEmblem> {
public:
    using AverageSkillDataContainer = client_data::player::containers::AverageSkillDataContainer;
    using SkillTierDataContainer = client_data::player::containers::SkillTierDataContainer;
    using SidedPlayingPositions = client_data::player::containers::SidedPlayingPositions;
    using Nationality = client_data::player::containers::Nationality;
    using TeamJerseyDataContainer = client_data::team::containers::TeamJerseyDataContainer;
    using TeamEmblemDataContainer = client_data::team::containers::TeamEmblemDataContainer;
    using IPlayerData = client_data::player::containers::IPlayerData;

    struct EmblemData {
        AverageSkillDataContainer averageSkill;
        SkillTierDataContainer skillTierDataContainer;
        bool isInjured = false;
        bool isAcademyPlayer = false;
        SidedPlayingPositions playingPositions;
        float rating = 0.0F;
        // No set-up fills the rating colour, the shirt fields or the emblem.
        std::string raingColor;
        Nationality nationality{};
        bool useJerseyFront = false;
        std::int32_t jerseyNumber = 0;
        TeamJerseyDataContainer jersey;
        TeamEmblemDataContainer emblemData;
        std::string externalImage;
        std::string collection;
        bool isSpecial = false;
    };

    // Scene data.
    engine::Handle<player::SimplePlayer> simplePlayer;
    engine::Handle<player::SkillContainer> skillContainer;
    engine::Handle<engine::TextLabel> positionText;
    engine::Handle<engine::TextLabel> nameText;
    std::vector<engine::Handle<engine::Image>> coloredImages;
    std::vector<engine::Handle<toolkit::gradient::GradientEffect>> coloredGradients;
    engine::Handle<engine::SceneObject> regularEmblemContainer;
    engine::Handle<engine::SceneObject> regularHeaderContainer;
    engine::Handle<engine::Image> collectionShield;
    engine::Handle<engine::Image> collectionHeader;
    engine::Handle<PlayerHeatWidget> playerHeatWidget;
    engine::Handle<engine::TextLabel> flagText;

    // The record of the last record set-up; the empty one before the first.
    const EmblemData& emblemData() const noexcept { return emblemData_; }
    // Filled by the live-player form only: the empty jersey and none before.
    const TeamJerseyDataContainer& jersey() const noexcept { return jersey_; }
    const IPlayerData* playerData() const noexcept { return playerData_ ? &*playerData_ : nullptr; }
    player::SkillContainer* SkillContainer() const { return skillContainer.Get(); }
    player::SimplePlayer* SimplePlayer() const { return simplePlayer.Get(); }

    // The injury counts only when `coniderInjury`.
    void Setup(const client_data::player::containers::PlayerDataContainer& player,
               const TeamJerseyDataContainer& jersey, bool coniderInjury);
    void Setup(const client_data::player::containers::PlayerDataContainer& player,
               const TeamJerseyDataContainer& jersey, const TeamEmblemDataContainer& emblem, bool coniderInjury);
    void Setup(const client_data::league::LeagueTopPlayerEntryDataContainer& player);
    // The achieved skill on the badge.
    void Setup(const client_data::facilities::AcademyEntryDataContainer& player, const TeamJerseyDataContainer& jersey);
    void Setup(const client_data::facilities::AcademyRecruitDataContainer& player, const TeamJerseyDataContainer& jersey);
    // No positions, no badge, the English flag; this form hides the skill box.
    void Setup(const client_data::inventory::PlayerPreview& playerPreview);
    void Setup(const client_data::inventory::PlayerPreview& playerPreview, const TeamJerseyDataContainer& jersey,
               const TeamEmblemDataContainer& emblem);
    void Setup(const client_data::player::containers::PlayerDevelopmentDataContainer& player,
               const TeamJerseyDataContainer& jersey, const TeamEmblemDataContainer& emblem);
    // Keeps the live record and the jersey.
    void Setup(const client_data::match::live::LivePlayerDataContainer& player, const TeamJerseyDataContainer& jersey);

    // The record set-up: stores the record and shows it; the shirt stays.
    void Setup(const AverageSkillDataContainer& averageSkill, const SkillTierDataContainer& skillTierDataContainer,
               bool isInjured, bool isAcademyPlayer, const SidedPlayingPositions& playingPositions, float rating,
               Nationality nationality, bool isSpecial, const std::string& externalImage,
               const std::string& collection);

    void SetupJersey(const TeamJerseyDataContainer& jersey, const TeamEmblemDataContainer& emblemData);
    void SetPlayerName(const IPlayerData& player);
    void SetPlayerName(const std::string& name);
    // Null is ignored.
    void Copy(const PlayerEmblem* other);

    // A developer aid: two different random colours of six on the gradients
    // (first to second) and the second on the coloured images.
    void TestApplyAllColors();

private:
    void Setup(const AverageSkillDataContainer& averageSkill, const SkillTierDataContainer& skillTierDataContainer,
               bool isInjured, bool isAcademyPlayer, const SidedPlayingPositions& playingPositions, float rating,
               const std::string& raingColor, Nationality nationality, bool useJerseyFront, std::int32_t jerseyNumber,
               const TeamJerseyDataContainer& jersey, const TeamEmblemDataContainer& emblemData,
               const std::string& externalImage, const std::string& externalCollection, bool isSpecial);
    void Setup(const EmblemData& data);
    void ApplyColors(const toolkit::color::VKDGradient& gradient, const engine::Color& border);

    EmblemData emblemData_;
    TeamJerseyDataContainer jersey_;
    std::optional<client_data::match::live::LivePlayerDataContainer> playerData_;
};

}  // namespace game::views::player

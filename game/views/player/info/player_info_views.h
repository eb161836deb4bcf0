#pragma once
// A player's personal data on the player and squad screens, in loan
// messages and in the details header: names, average skill, flag, weight,
// height, age, energy and morale bars, shirt and positions with buttons to
// page through players; the one-line info; the details header with the
// tier accent, a trait or the flag, the skill box, positions and shirt; the
// card background in the tier gradient; one foot of the footing picture;
// one recent-ratings entry; and the bar of role shares.
//
// Every part left out of the scene is skipped. Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/layout/layout_size.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/shell/localization/localized_term_text.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/views/player/card/player_emblem.h"
#include "game/views/player/details/player_analysis.h"
#include "game/views/player/simple/skill_container.h"
#include "game/views/team/jersey/team_jersey.h"

namespace client_data::player::containers {
class IPlayerData;
class PlayerDataContainer;
class PlayerRatingHistoryEntryDataContainer;
}  // namespace client_data::player::containers
namespace client_data::facilities {
class AcademyRecruitDataContainer;
}
namespace client_data::team::containers {
struct TeamJerseyDataContainer;
}
namespace Enum::Services::Player {
enum class PlayerTraitType : std::int32_t;
}

namespace game::views::player {

using PlayerData = client_data::player::containers::PlayerDataContainer;
using TeamJerseyData = client_data::team::containers::TeamJerseyDataContainer;

class PlayerContainer final : public engine::CopyableComponent<PlayerContainer> {
public:
    // Scene data.
    engine::Handle<engine::TextLabel> fullNameText;
    engine::Handle<engine::TextLabel> firstNameText;
    engine::Handle<engine::TextLabel> lastNameText;
    engine::Handle<engine::TextLabel> averageSkillValueText;
    engine::Handle<engine::TextLabel> nationalityText;
    engine::Handle<engine::TextLabel> weightText;
    engine::Handle<engine::TextLabel> heightText;
    engine::Handle<engine::TextLabel> ageText;
    engine::Handle<engine::TextLabel> playingPositionText;
    engine::Handle<engine::Slider> energyBarSlider;
    engine::Handle<engine::Slider> moraleBarSlider;
    engine::Handle<team::TeamJersey> jersey;
    // Filled by the owner.
    engine::Handle<PlayerEmblem> playerEmblem;
    engine::Handle<engine::Button> nextButton;
    engine::Handle<engine::Button> previousButton;

    // Weight and height rounded to whole kilograms and centimetres.
    void SetupPlayer(const PlayerData& player);
    void SetEnergy(int energy);
    void SetMorale(int morale);
    void SetJersey(const TeamJerseyData& jersey);
    // Each replaces the callback given before.
    void SetNextButtonCallback(std::function<void()> callback);
    void SetPreviousButtonCallback(std::function<void()> callback);
    void EnablePlayerListButtons(bool enabled);
};

class PlayerInfoContainer final : public engine::CopyableComponent<PlayerInfoContainer> {
public:
    engine::Handle<engine::TextLabel> playerNationalityText;
    engine::Handle<engine::TextLabel> playerJerseyNumberText;
    engine::Handle<engine::TextLabel> playerNameText;
    engine::Handle<engine::TextLabel> playerPositionText;
    engine::Handle<engine::TextLabel> playerAgeText;

    void UpdateInfo(const PlayerData& player);
};

class PlayerDetailsHeaderWidget final : public engine::CopyableComponent<PlayerDetailsHeaderWidget> {
public:
    using PlayerTraitType = ::Enum::Services::Player::PlayerTraitType;

    engine::Handle<engine::Image> accentImage;
    engine::Handle<engine::TextLabel> nationalityText;
    engine::Handle<PlayerTrait> playerTrait;
    engine::Handle<engine::TextLabel> playingPositionsText;
    engine::Handle<team::TeamJersey> jersey;
    engine::Handle<SkillContainer> skill;

    // The flag in place of a trait.
    void Setup(const PlayerData& player, const TeamJerseyData& jerseyData);
    // The player's first trait of that type without animation; the flag
    // when he has none.
    void Setup(const PlayerData& player, const TeamJerseyData& jerseyData, PlayerTraitType playerTraitType);
    // Accent, positions and shirt only: trait, flag and skill box stay.
    void Setup(const client_data::facilities::AcademyRecruitDataContainer& player, const TeamJerseyData& jerseyData);

private:
    void Setup(const PlayerData& player, const TeamJerseyData& jerseyData, bool useTrait, PlayerTraitType traitType);
    void SetupCommon(const client_data::player::containers::IPlayerData& player, const TeamJerseyData& jerseyData);
};

class PlayerBackground final : public engine::CopyableComponent<PlayerBackground> {
public:
    engine::Handle<engine::SceneObject> defaultBackground;
    engine::Handle<engine::SceneObject> NFTBackground;
    engine::Handle<engine::SceneObject> originHeroBackground;
    std::vector<engine::Handle<toolkit::gradient::GradientEffect>> skillColoredGradients;

    // A player with an outside identifier shows the outside background, with
    // or without an outside picture.
    void ApplyPlayer(const client_data::player::containers::IPlayerData& playerData);
};

class PlayerFootingFoot final : public engine::CopyableComponent<PlayerFootingFoot> {
public:
    engine::Handle<engine::Image> footImage;
    // The opacity of a foot shown as not used.
    float toggledAlpha = 0.3F;

    void ToggleFoot(bool toggle);
};

class PlayerRecentRatingsEntry final : public engine::CopyableComponent<PlayerRecentRatingsEntry> {
public:
    static constexpr const char* NOT_INCLUDED_TERM = "team/player/not_included";
    static constexpr const char* SUBSTITUTE_TERM = "team/player/substitute";

    engine::Handle<engine::Image> backgroundImage;
    // Its term's placeholder takes the opponent's name.
    engine::Handle<shell::localization::LocalizedTermText> versusLocalize;
    engine::Handle<engine::TextLabel> ratingText;

    // An entry of an unexpected type keeps the rating text shown before.
    void SetEntry(const client_data::player::containers::PlayerRatingHistoryEntryDataContainer& entry);
};

class PlayerRolesBar final : public engine::CopyableComponent<PlayerRolesBar> {
public:
    engine::Handle<engine::LayoutSize> attackerSegment;
    engine::Handle<engine::LayoutSize> midfielderSegment;
    engine::Handle<engine::LayoutSize> defenderSegment;
    engine::Handle<engine::LayoutSize> goalkeeperSegment;

    // Each segment's share of the bar is its ratio over their sum.
    void SetupRolesBar(float attackerRatio, float midfiederRatio, float defenderRatio, float goalkeeperRatio);
};

}  // namespace game::views::player

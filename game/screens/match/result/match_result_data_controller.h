#pragma once
// The match result popup: MatchResultDataController fills the result page
// (score, outcome with the winner's emblem and band, the league or
// challenge, points, social-league points and income) and leads on to the
// development page or the match summary; MatchPlayerDevelopmentDataController
// fills the development page with the first player who improved, one
// MatchResultPlayerDevelopmentUpdatedSkill row per improved skill.
//
// Opened from the live match (context WAS_WATCHED_LIVE true) it starts on
// the result page; opened from the summary without that flag it shows only
// the development page, with its close button.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "game/framework/core/controllers/data_controller.h"

namespace engine {
class Image;
class Slider;
class TextLabel;
}  // namespace engine
namespace game::shell::pages {
class ContentPageRoot;
}
namespace game::views::team {
class TeamEmblem;
}
namespace game::views::league {
class LeagueEmblem;
}
namespace game::views::player {
class PlayerEmblem;
}
namespace client_data::facilities {
class TeamDevelopmentDataContainer;
}
namespace client_data::player::containers {
class SkillDataContainer;
}
namespace live_match::team {
class LiveTeam;
}

namespace game::screens::match::result {

class MatchResultPlayerDevelopmentUpdatedSkill;

class MatchResultDataController final : public framework::core::controllers::DataController {
public:
    static constexpr float BAND_COLOR_DARKNESS_LIMIT = 0.1F;
    static constexpr const char* DARKEST_BAND_COLOR = "333333";

    // Scene data.
    engine::Handle<engine::TextLabel> homeTeamNameText;
    engine::Handle<engine::TextLabel> awayTeamNameText;
    engine::Handle<engine::TextLabel> homeTeamScoreText;
    engine::Handle<engine::TextLabel> awayTeamScoreText;
    engine::Handle<engine::TextLabel> resultText;
    engine::Handle<engine::TextLabel> competitionText;
    engine::Handle<engine::Image> homeTeamBand;
    engine::Handle<engine::Image> awayTeamBand;
    engine::Handle<views::team::TeamEmblem> homeTeamEmblem;
    engine::Handle<views::team::TeamEmblem> awayTeamEmblem;
    engine::Handle<views::team::TeamEmblem> winningTeamEmblem;
    engine::Handle<views::team::TeamEmblem> losingTeamEmblem;
    engine::Handle<engine::SceneObject> awayTeamEmblemContainer;
    engine::Handle<views::league::LeagueEmblem> leagueEmblem;
    engine::Handle<engine::Image> challengeIcon;
    engine::Handle<engine::SceneObject> pointsEarnedObject;
    engine::Handle<engine::TextLabel> pointsEarnedText;
    engine::Handle<engine::TextLabel> incomeEarnedText;
    engine::Handle<engine::SceneObject> socialLeagueObject;
    engine::Handle<engine::TextLabel> socialLeaguePointsEarnedText;
    engine::Handle<engine::SceneObject> nextButton;
    engine::Handle<shell::pages::ContentPageRoot> contentPageRoot;
    std::vector<engine::Handle<engine::SceneObject>> objectsToHide;
    engine::Handle<engine::SceneObject> particlesRoot;

    MatchResultDataController();
    ~MatchResultDataController() override;

    void NextButtonPressed();
    void OpenMatchSummaryPopup();

    const std::string& MatchGUID() const noexcept { return matchGUID_; }
    bool HasPlayerDevelopment() const noexcept { return playerDevelopment_; }

protected:
    void LoadContent() override;
    void SceneEnabled() override;

private:
    void SetupTeams();
    void SetupReward();
    void SetupWin();
    void SetupDraw();
    void SetupLoss();
    void SetupCompetition(std::int32_t matchType);
    void ShowObjectsToHide(bool shown);
    void SetBand(const engine::Handle<engine::Image>& band, const live_match::team::LiveTeam& team) const;

    std::string matchGUID_;
    bool playerDevelopment_ = false;
    // Answers of an earlier load are dropped.
    std::uint64_t load_ = 0;
};

class MatchPlayerDevelopmentDataController final : public framework::core::controllers::DataController {
public:
    // Scene data.
    engine::Handle<engine::SceneObject> matchInfoObject;
    engine::Handle<engine::SceneObject> spacerObject;
    engine::Handle<engine::SceneObject> background;
    engine::Handle<engine::SceneObject> continueButton;
    engine::Handle<engine::SceneObject> closeButton;
    engine::Handle<engine::TextLabel> playerNameText;
    engine::Handle<engine::Image> band;
    engine::Handle<views::player::PlayerEmblem> playerEmblem;
    std::vector<engine::Handle<MatchResultPlayerDevelopmentUpdatedSkill>> playerDevelopmentUpdatedSkills;

    MatchPlayerDevelopmentDataController();
    ~MatchPlayerDevelopmentDataController() override;

    void SetupPlayerDevelopment(const client_data::facilities::TeamDevelopmentDataContainer& teamDevelopment);
    void Close();

protected:
    void LoadContent() override;

private:
    std::string matchGUID_;
    std::uint64_t load_ = 0;
};

// One improved skill: both bars start at the old value; once the popup shows
// a page above the first, the new bar counts up to the new value.
class MatchResultPlayerDevelopmentUpdatedSkill final
    : public engine::CopyableComponent<MatchResultPlayerDevelopmentUpdatedSkill> {
public:
    static constexpr float ANIMATION_SPEED = 25.0F;  // skill points a second
    static constexpr double CHECK_SECONDS = 0.5;

    engine::Handle<engine::TextLabel> skillNameText;
    engine::Handle<engine::TextLabel> updatedSkillValueText;
    engine::Handle<engine::TextLabel> skillIncreaseText;
    engine::Handle<engine::Slider> previousSkillValueBar;
    engine::Handle<engine::Slider> updatedSkillValueBar;
    engine::Handle<shell::pages::ContentPageRoot> contentPageRoot;

    void Setup(const client_data::player::containers::SkillDataContainer& previousSkill,
               const client_data::player::containers::SkillDataContainer& updatedSkill);
    void RunAnimation(std::int32_t startValue, std::int32_t endValue);
    bool IsAnimating() const noexcept { return animating_; }

protected:
    void OnUpdate() override;

private:
    void Animation(std::int32_t startValue, std::int32_t endValue);

    bool animating_ = false;
    float current_ = 0;
    std::int32_t end_ = 0;
};

}  // namespace game::screens::match::result

#pragma once
// The live match's statistics widgets: a statistic row with balanced bars,
// the collapsible statistics page, one player's line with the list that
// holds them, and the header's team box that turns into the shoot-out
// tracker. They show what their controllers give them and keep nothing
// else. Parts left out of the scene are skipped. Main thread only.
// (Handles need their targets' full types, hence the widget headers.)

#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/tabs/tab_bar.h"
#include "game/views/team/jersey/team_emblem.h"
#include "game/views/team/jersey/team_jersey.h"

namespace client_data::match::live {
class LivePlayerDataContainer;
}
namespace client_data::team::containers {
class TeamEmblemDataContainer;
class TeamJerseyDataContainer;
}  // namespace client_data::team::containers

namespace game::views::match::statistics {

using LivePlayer = client_data::match::live::LivePlayerDataContainer;

// One statistic, home against away; the bars share out the total.
class MatchStatisticEntry final : public engine::CopyableComponent<MatchStatisticEntry> {
public:
    engine::Handle<engine::TextLabel> homeTeamValueText;
    engine::Handle<engine::TextLabel> awayTeamValueText;
    engine::Handle<engine::Slider> homeTeamSlider;
    engine::Handle<engine::Slider> awayTeamSlider;
    std::vector<engine::Handle<engine::Image>> homeTeamBarFill;
    std::vector<engine::Handle<engine::Image>> awayTeamBarFill;

    int HomeTeamValue() const noexcept { return homeTeamValue_; }
    int AwayTeamValue() const noexcept { return awayTeamValue_; }

    void SetHomeTeamValue(int value);
    void SetAwayTeamValue(int value);
    void SetHomeTeamColor(const engine::Color& color);
    void SetAwayTeamColor(const engine::Color& color);
    void Reset();

private:
    void Balance();

    int homeTeamValue_ = 0;
    int awayTeamValue_ = 0;
};

// The statistics page: content and footer fold away behind an expand icon.
class MatchStatsMenu final : public engine::CopyableComponent<MatchStatsMenu> {
public:
    static constexpr int DEFAULT_TAB = 1;

    engine::Handle<engine::SceneObject> contentPageRoot;
    engine::Handle<toolkit::tabs::TabBar> tabBar;
    engine::Handle<engine::SceneObject> pageFooterObject;
    engine::Handle<engine::SceneObject> expandIcon;
    engine::Handle<engine::SceneObject> collapseIcon;

    bool IsOpen() const noexcept { return isOpen_; }

    void ResetMenu();
    void ForceHide(bool forceClosed);
    void CloseStatsMenu();
    void ToggleStatsMenu();

private:
    void ShowOpen();

    bool isOpen_ = false;
};

// One player's live line.
class MatchPlayerStatisticEntry : public engine::CopyableComponent<MatchPlayerStatisticEntry> {
public:
    engine::Handle<team::TeamJersey> teamJersey;
    engine::Handle<engine::TextLabel> nameText;
    engine::Handle<engine::TextLabel> passText;
    engine::Handle<engine::TextLabel> tackleText;
    engine::Handle<engine::TextLabel> shotsOrSavesText;
    engine::Handle<engine::TextLabel> goalsOrConcedesText;
    engine::Handle<engine::TextLabel> ratingText;
    engine::Handle<engine::Slider> energyBar;
    engine::Handle<engine::SceneObject> injuryIcon;
    engine::Handle<engine::SceneObject> yellowCardIcon;
    engine::Handle<engine::SceneObject> redCardIcon;
    engine::Handle<engine::SceneObject> swapInIcon;
    engine::Handle<engine::SceneObject> swapOutIcon;
    engine::Color enabledTextColor;
    engine::Color disabledTextColor;

    const std::string& PlayerGUID() const noexcept { return playerGuid_; }

    // A goalkeeper now or at any time of the match.
    static bool IsGoalkeeper(const LivePlayer& player);

    void ApplyPlayer(const LivePlayer& player);
    virtual void UpdatePlayer(const LivePlayer& player);
    void SetJersey(const client_data::team::containers::TeamJerseyDataContainer& jersey);
    void SetRating(float rating);
    void SetIcons(const LivePlayer& player);

protected:
    void SetTextColor(const engine::Color& color);

private:
    std::string playerGuid_;
};

// The user's players: outfield lines and goalkeeper lines in two containers.
class MatchPlayerStatisticsPanel final
    : public engine::CopyableComponent<MatchPlayerStatisticsPanel> {
public:
    engine::Handle<MatchPlayerStatisticEntry> matchPlayerStatisticTemplate;
    engine::Handle<engine::SceneObject> playerStatisticParent;
    engine::Handle<engine::SceneObject> goalKeeperStatisticParent;

    const std::vector<engine::Handle<MatchPlayerStatisticEntry>>& Entries() const noexcept {
        return entries_;
    }

    void SetJersey(const client_data::team::containers::TeamJerseyDataContainer& jersey);
    void ResetPlayerStats();
    void CreatePlayerEntry(const LivePlayer& player);
    void UsersTeamLineupChangeCallback();
    void UsersTeamEnergyChangeCallback(int energy);

private:
    void Place(MatchPlayerStatisticEntry& entry, const LivePlayer& player);

    std::vector<engine::Handle<MatchPlayerStatisticEntry>> entries_;
};

// A team's box in the match header; during a shoot-out a row of five shot
// dots, the next one pulsing until its result.
class MatchTeamDisplay final : public engine::CopyableComponent<MatchTeamDisplay> {
public:
    engine::Handle<team::TeamEmblem> teamEmblem;
    engine::Handle<engine::TextLabel> teamNameText;
    engine::Handle<engine::Slider> energyBar;
    std::vector<engine::Handle<engine::TextLabel>> energyTexts;
    engine::Handle<engine::SceneObject> shootOutParent;
    std::vector<engine::Handle<engine::Image>> shootOutImages;
    engine::Color emptyColor;
    engine::Color activeColor;
    engine::Color goalColor;
    engine::Color missColor;

    int CurrentShot() const noexcept { return currentShot_; }
    bool AwaitingResult() const noexcept { return awaitingResult_; }
    bool Pulsing() const noexcept { return pulsing_; }

    void SetupTeam(const std::string& teamName,
                   const client_data::team::containers::TeamEmblemDataContainer& emblem);
    void SetEnergy(int energy);
    void BeginShootOut();
    void ResetShootOut();
    void PrepareForShot();
    void ReportResult(bool goal);
    void EndPulse();

protected:
    void OnUpdate() override;

private:
    engine::Image* Dot(int index) const;
    void ScaleDot(int index, float scale) const;

    int currentShot_ = 0;
    bool awaitingResult_ = false;
    bool pulsing_ = false;
    double pulseTime_ = 0.0;
};

}  // namespace game::views::match::statistics

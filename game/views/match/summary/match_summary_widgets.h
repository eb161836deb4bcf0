#pragma once
// The match summary's small views: a player's rating entry, the event and
// goal entries with their panel, a comment line, the team-status block with
// its booster buttons, the most valuable player, the result panel and the
// shoot-out list. Their parts are set in the scene; optional parts may be
// missing.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"

namespace engine {
class Button;
class HorizontalStack;
class Image;
class TextLabel;
}  // namespace engine
namespace game::views::cards {
class InventoryCardBase;
}
namespace game::views::team {
class TeamEmblem;
class TeamJersey;
}  // namespace game::views::team
namespace client_data::player::containers {
class IPlayerData;
}
namespace client_data::team::containers {
struct TeamEmblemDataContainer;
struct TeamJerseyDataContainer;
}  // namespace client_data::team::containers
namespace Enum::Services::Match {
enum class MatchEvent : std::int32_t;
}
namespace Enum::Services::Player {
enum class FormationSlot : std::int32_t;
}

namespace game::views::match::summary {

using FormationSlot = ::Enum::Services::Player::FormationSlot;
using MatchEvent = ::Enum::Services::Match::MatchEvent;

class MatchSummaryPlayerRatingEntry final : public engine::CopyableComponent<MatchSummaryPlayerRatingEntry> {
public:
    static constexpr std::int32_t RATING_VERY_HIGH = 9;
    static constexpr std::int32_t RATING_HIGH = 7;
    static constexpr std::int32_t RATING_LOW = 4;

    // Scene data.
    engine::Handle<engine::HorizontalStack> layoutGroup;
    engine::Handle<engine::TextLabel> nameText;
    engine::Handle<engine::Image> ratingIcon;
    engine::Handle<engine::TextLabel> ratingText;
    engine::Handle<engine::SceneObject> subInIcon;
    engine::Handle<engine::SceneObject> subOutIcon;
    engine::Color veryHighRatingColor;
    engine::Color highRatingColor;
    engine::Color midRatingColor;
    engine::Color lowRatingColor;

    // Rating icon, name, sub-in, sub-out from the left.
    void SetHomeTeamPlayer(const std::string& name, FormationSlot position);
    // Sub-in, sub-out, name, rating icon, aligned right.
    void SetAwayTeamPlayer(const std::string& name, FormationSlot position);
    // Clamped to 1 to 10.
    void SetRating(std::int32_t rating);
    void SetSubIn();
    void SetSubOut();
    void SetTextColor(const engine::Color& color);
};

class MatchSummaryPlayerEntry final : public engine::CopyableComponent<MatchSummaryPlayerEntry> {
public:
    // Scene data; the icons are sprite names.
    engine::Handle<engine::TextLabel> homeText;
    engine::Handle<engine::TextLabel> scoreText;
    engine::Handle<engine::TextLabel> awayText;
    engine::Handle<engine::Image> iconImage;
    std::string yellowCardIcon;
    std::string redCardIcon;
    std::string injuryIcon;
    std::string swapInIcon;

    bool IsHomeTeam = false;

    void AddGoal(bool isHomeTeam, const std::string& name, std::int32_t minute, const engine::Color& teamColor,
                 std::int32_t homeTeamScore, std::int32_t awayTeamScore);
    void AddEvent(bool isHomeTeam, const std::string& name, std::int32_t minute, const engine::Color& teamColor,
                  MatchEvent matchEvent);
    void AddSubstitution(bool isHomeTeam, const std::string& name, std::int32_t minute, const engine::Color& teamColor);
    void SetText(const std::string& name, std::int32_t minute);
    void SetTextColor(const engine::Color& color);

private:
    void Begin(bool isHomeTeam, const std::string& name, std::int32_t minute, const engine::Color& teamColor);
    void ShowIcon(const std::string& sprite);
};

class MatchSummaryPlayerEntriesPanel final : public engine::Component {
public:
    // Scene data: an inactive entry to copy.
    engine::Handle<MatchSummaryPlayerEntry> matchSummaryPlayerEntryTemplate;

    void AddGoalEntry(bool isHomeTeam, const std::string& name, std::int32_t minute, const engine::Color& teamColor,
                      std::int32_t homeTeamScore, std::int32_t awayTeamScore);
    void AddEventPlayer(bool isHomeTeam, const std::string& name, std::int32_t minute, const engine::Color& teamColor,
                        MatchEvent matchEvent);
    void AddSubstitutePlayer(bool isHomeTeam, const std::string& name, std::int32_t minute,
                             const engine::Color& teamColor);
    // A copy of the template as the panel's last child; null without one.
    MatchSummaryPlayerEntry* CreateEntry(bool isHomeTeam);
    void ResetPanel();
    void SetColors(const engine::Color& home, const engine::Color& away);

    const std::vector<engine::Handle<MatchSummaryPlayerEntry>>& Entries() const noexcept {
        return matchSummaryPlayerEntries_;
    }

private:
    void RebuildLayout();

    std::vector<engine::Handle<MatchSummaryPlayerEntry>> matchSummaryPlayerEntries_;
};

class MatchSummaryMatchComment final : public engine::CopyableComponent<MatchSummaryMatchComment> {
public:
    engine::Handle<engine::TextLabel> signText;
    engine::Handle<engine::TextLabel> commentText;
    engine::Color positiveColor;
    engine::Color negativeColor;

    void Setup(bool positive, const std::string& text);
};

class TeamStatusContainer final : public engine::Component {
public:
    // One booster's part (scene data).
    struct BoostPart {
        engine::Handle<engine::TextLabel> valueText;
        engine::Handle<engine::TextLabel> boostText;
        engine::Handle<engine::Button> button;
        engine::Handle<cards::InventoryCardBase> card;
        engine::Handle<engine::TextLabel> costText;
    };
    BoostPart energy;
    BoostPart morale;
    BoostPart injuries;
    engine::Color costColor;
    engine::Color costColorTooHigh;

    // `preparation` is shown elsewhere.
    void Setup(std::int32_t averageEnergy, std::int32_t averageMorale, std::int32_t preparation,
               std::int32_t energyBoosters, std::int32_t moraleBoosters, std::int32_t healingBoosters,
               std::int32_t energyCost, std::int32_t moraleCost, std::int32_t healingCost);
    // The three boost labels.
    void EnableBoosting(bool enabled);
};

class MatchSummaryMVP final : public engine::Component {
public:
    engine::Handle<engine::Image> flag;
    engine::Handle<team::TeamJersey> teamJersey;
    engine::Handle<engine::TextLabel> averageSkillText;
    engine::Handle<engine::TextLabel> nameText;
    engine::Handle<engine::TextLabel> positionText;

    void SetJerseyWithEmblem(const client_data::team::containers::TeamJerseyDataContainer& jersey,
                             const client_data::team::containers::TeamEmblemDataContainer& teamEmblem);
    void SetPlayer(const client_data::player::containers::IPlayerData& player, FormationSlot formationSlot);
};

class MatchSummaryResultPanel final : public engine::Component {
public:
    engine::Handle<engine::TextLabel> homeTeamNameText;
    engine::Handle<team::TeamEmblem> homeTeamEmblem;
    engine::Handle<engine::TextLabel> homeTeamScoreValueText;
    engine::Handle<engine::TextLabel> awayTeamNameText;
    engine::Handle<team::TeamEmblem> awayTeamEmblem;
    engine::Handle<engine::TextLabel> awayTeamScoreValueText;

    engine::TextLabel* HomeTeamNameText() const;
    team::TeamEmblem* HomeTeamEmblem() const;
    engine::TextLabel* HomeTeamScoreValueText() const;
    engine::TextLabel* AwayTeamNameText() const;
    team::TeamEmblem* AwayTeamEmblem() const;
    engine::TextLabel* AwayTeamScoreValueText() const;
};

class MatchSummaryShootoutEntry final : public engine::CopyableComponent<MatchSummaryShootoutEntry> {
public:
    engine::Handle<engine::TextLabel> homeTeamPlayerText;
    engine::Handle<engine::TextLabel> awayTeamPlayerText;
    engine::Handle<engine::TextLabel> scoreText;
    engine::Color goalColor;
    engine::Color missColor;

    // A kick, shown as missed until its goal.
    void AddPlayer(bool isHomeTeam, const std::string& name);
    void AddGoal(std::int32_t homeTeamScore, std::int32_t awayTeamScore);

private:
    void SetColor(const engine::Color& color);
};

class MatchSummaryShootoutEntriesPanel final : public engine::Component {
public:
    // Scene data: an inactive entry to copy.
    engine::Handle<MatchSummaryShootoutEntry> matchSummaryShootoutEntryTemplate;

    // A kicker's id a second time is ignored, with a warning.
    void AddPlayer(bool isHomeTeam, const std::string& guid, const std::string& name);
    // Counts the goal; the kick awaiting its result turns into a goal. An id
    // the list does not hold is ignored, with a warning.
    void ReportGoal(bool isHomeTeam, const std::string& guid);
    void ResetPanel();

    std::int32_t HomeTeamScore() const noexcept { return homeTeamScore_; }
    std::int32_t AwayTeamScore() const noexcept { return awayTeamScore_; }
    bool AwaitingResult() const noexcept { return awaitingResult_; }
    MatchSummaryShootoutEntry* Entry(const std::string& guid) const;
    std::size_t EntryCount() const noexcept { return matchSummaryShootoutEntries_.size(); }

private:
    std::map<std::string, engine::Handle<MatchSummaryShootoutEntry>> matchSummaryShootoutEntries_;
    std::int32_t homeTeamScore_ = 0;
    std::int32_t awayTeamScore_ = 0;
    bool awaitingResult_ = false;
};

}  // namespace game::views::match::summary

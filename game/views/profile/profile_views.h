#pragma once
// The profile views: the home screen's profile button, the form strip, one
// match of a club's history, one squad member, the external tokens and the
// rows of the season history (a past season, the season in progress).
//
// Every set-up rewrites the controls it owns (views are pooled); a part left
// out of the scene is skipped. They send no requests. Main thread only.
//
// The parts' view types are only declared here: a unit that adds these
// views to objects includes the parts' headers too.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/team/containers/team_emblem_data_container.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "network/core/enums/match.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

namespace Message::Services::VKDAccount {
class ExternalItemResponse;
}
namespace client_data::match::records {
class MatchHistoryEntryDataContainer;
class RoundMatchDataContainer;
}  // namespace client_data::match::records
namespace client_data::player::containers {
class AverageSkillDataContainer;
class PlayerDataContainer;
}  // namespace client_data::player::containers
namespace client_data::team::containers {
class TeamJerseyDataContainer;
}
namespace client_data::league {
class LeagueDataContainer;
class LeagueSeasonSummaryDataContainer;
}  // namespace client_data::league
namespace game::toolkit::buttons {
class PressReleasableAnimatedButton;
}
namespace game::toolkit::gradient {
class GradientEffect;
}
namespace game::toolkit::timer_display {
class TimerDisplay;
}
namespace game::views::team {
class TeamEmblem;
}
namespace game::views::player {
class PlayerEmblem;
class PlayerBackground;
}  // namespace game::views::player
namespace game::views::league {
class LeagueEmblem;
}
namespace game::views::facilities {
class LocalizedLabel;
}

namespace game::views::profile {

using MatchOutcome = ::Enum::Services::Match::MatchOutcome;
using TeamEmblemDataContainer = client_data::team::containers::TeamEmblemDataContainer;
using DateTime = platform::time::DateTime;

class RecentMatchesWidget final : public engine::CopyableComponent<RecentMatchesWidget> {
public:
    static constexpr const char* WIN_TERM = "short/match_win";
    static constexpr const char* LOSS_TERM = "short/match_loss";
    static constexpr const char* DRAW_TERM = "short/match_draw";

    // Scene data: one text per background.
    std::vector<engine::Handle<engine::Image>> backgrounds;
    std::vector<engine::Handle<engine::TextLabel>> textMeshes;
    engine::Color winColor;
    engine::Color tieColor;
    engine::Color lossColor;
    engine::Color emptyColor;

    // One slot per background: the outcomes first, then empty slots.
    void SetMatches(const std::vector<MatchOutcome>& recentMatches);
    void SetOutcome(std::size_t i, MatchOutcome outcome);
    void SetEmpty(std::size_t i);

private:
    void Show(std::size_t i, const engine::Color& color, std::string text);
};

class ProfileButtonWidget final : public engine::CopyableComponent<ProfileButtonWidget> {
public:
    // Scene data.
    engine::Handle<team::TeamEmblem> emblem;
    engine::Handle<engine::TextLabel> teamNameText;
    engine::Handle<engine::TextLabel> teamAverageText;
    engine::Handle<engine::Image> teamAverageProgressRadial;
    engine::Handle<engine::TextLabel> trophiesText;
    engine::Handle<engine::SceneObject> externalItemsRoot;
    engine::Handle<engine::TextLabel> externalItemsText;
    engine::Handle<RecentMatchesWidget> recentMatchesWidget;

    // The external items show only with an account-platform identifier.
    void Refresh(const TeamEmblemDataContainer& emblemData, const std::string& teamName,
                 const client_data::player::containers::AverageSkillDataContainer& teamAverage,
                 const std::vector<MatchOutcome>& recentMatches, std::int32_t trophyAmount,
                 std::int32_t externalItemAmount, const std::optional<std::string>& oauthIdentifier);
};

class MatchHistoryObject final : public engine::CopyableComponent<MatchHistoryObject> {
public:
    static constexpr const char* NO_GUID_ERROR = "Tried to open match summary with GUID null";

    // Scene data.
    engine::Handle<engine::TextLabel> homeTeamNameText;
    engine::Handle<team::TeamEmblem> homeTeamEmblem;
    engine::Handle<engine::TextLabel> homeChangeText;
    engine::Handle<engine::TextLabel> homeScoreText;
    std::vector<engine::Handle<engine::Image>> homeGraphics;
    engine::Handle<engine::TextLabel> dateText;
    engine::Handle<engine::SceneObject> scoreRoot;
    engine::Handle<engine::TextLabel> awayTeamNameText;
    engine::Handle<team::TeamEmblem> awayTeamEmblem;
    engine::Handle<engine::TextLabel> awayChangeText;
    engine::Handle<engine::TextLabel> awayScoreText;
    std::vector<engine::Handle<engine::Image>> awayGraphics;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> button;
    engine::Color winColor;
    engine::Color lossColor;
    engine::Color drawColor;

    // Never unfinished; a summary when the entry has details.
    void SetMatch(const client_data::match::records::MatchHistoryEntryDataContainer& match,
                  const std::string& viewpointUserGUID);
    // No changes; unfinished, without summary, before its result is in.
    void SetMatch(const client_data::match::records::RoundMatchDataContainer& match,
                  const std::string& viewpointUserGUID);
    // An unfinished match keeps the score texts as they are and shows both
    // sides in the draw colour. A change of zero reads "-".
    void SetMatch(const std::string& homeName, const TeamEmblemDataContainer& homeEmblem, std::int32_t homeGoals,
                  std::int32_t homeChange, const std::string& awayName, const TeamEmblemDataContainer& awayEmblem,
                  std::int32_t awayGoals, std::int32_t awayChange, DateTime startTime, bool unfinished,
                  bool allowMatchSummary, const std::string& matchGUID, const std::string& viewpointUserGUID);

    // "+3", "-3"; "-" for zero.
    static std::string ChangeText(std::int32_t change);
};

class ProfilePlayer final : public engine::CopyableComponent<ProfilePlayer> {
public:
    // Scene data.
    engine::Handle<engine::TextLabel> playerNameText;
    engine::Handle<player::PlayerEmblem> playerEmblem;
    engine::Handle<player::PlayerBackground> background;

    void Setup(const client_data::player::containers::PlayerDataContainer& player,
               const TeamEmblemDataContainer& emblem, const client_data::team::containers::TeamJerseyDataContainer& jersey);
};

class ProfileTokens final : public engine::CopyableComponent<ProfileTokens> {
public:
    using Tokens = std::shared_ptr<std::vector<std::shared_ptr<::Message::Services::VKDAccount::ExternalItemResponse>>>;

    // Scene data.
    engine::Handle<engine::TextLabel> headerText;
    engine::Handle<engine::TextLabel> descriptionText;
    engine::Handle<engine::SceneObject> amountRoot;
    engine::Handle<engine::TextLabel> amountText;

    // The first token's kind names them all; none is no tokens.
    void Setup(const Tokens& tokens);
};

class SeasonHistoryObject final : public engine::CopyableComponent<SeasonHistoryObject> {
public:
    // Scene data.
    engine::Handle<facilities::LocalizedLabel> seasonLocalize;
    engine::Handle<engine::TextLabel> pointsAmountText;
    engine::Handle<engine::TextLabel> leagueNameText;
    engine::Handle<engine::TextLabel> winText;
    engine::Handle<engine::TextLabel> lossText;
    engine::Handle<engine::TextLabel> drawText;
    engine::Handle<engine::TextLabel> positionText;
    engine::Handle<engine::Image> backgroundImage;

    // A placement below 1 reads "-".
    void SetSeason(const client_data::league::LeagueSeasonSummaryDataContainer& season);
};

class SeasonHistoryObjectInProgress final : public engine::CopyableComponent<SeasonHistoryObjectInProgress> {
public:
    // Scene data.
    engine::Handle<engine::TextLabel> positionText;
    engine::Handle<league::LeagueEmblem> leagueEmblem;
    engine::Handle<toolkit::timer_display::TimerDisplay> timer;
    engine::Handle<toolkit::gradient::GradientEffect> backgroundGradient;

    // `endTime` on the device clock, as the league records keep it.
    void SetSeason(const client_data::league::LeagueDataContainer& league, std::int32_t placement, DateTime endTime);

    // The countdown's text: every part from the days down, blank-separated.
    static std::string RemainingText(platform::time::TimeSpan remaining);
};

}  // namespace game::views::profile

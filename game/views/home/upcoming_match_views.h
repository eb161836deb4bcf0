#pragma once
// The home screen's views of what comes next: the next match with the
// opponent's badge, skill, rank, countdown and chat; the strip of trophies
// with external images; the next season's panel with its countdown.
//
// Countdowns count on the server clock; the records keep their times on the
// device clock, so each is moved back before it is counted. Every set-up
// rewrites the controls it owns; a part left out of the scene is skipped.
// The parts' view types are only declared here: a unit that adds these
// views to objects includes the parts' headers too. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

namespace client_data::match::records {
class UpcomingMatchDataContainer;
}
namespace client_data::league {
class LeagueDataContainer;
}
namespace client_data::team::containers {
class TeamTrophyDataContainer;
}
namespace game::toolkit::timer_display {
class TimerDisplay;
}
namespace game::views::team {
class TeamEmblemLarge;
}
namespace game::views::league {
class LeagueEmblem;
}

namespace game::views::home {

using UpcomingMatchDataContainer = client_data::match::records::UpcomingMatchDataContainer;
using TeamTrophyDataContainer = client_data::team::containers::TeamTrophyDataContainer;

// The match chat menu of the upcoming match, bound by the chat's own view.
class IUpcomingMatchChat : public engine::Component {
public:
    virtual void Show(bool shown) = 0;
    virtual void Refresh(const UpcomingMatchDataContainer& match) = 0;

protected:
    IUpcomingMatchChat() = default;
    IUpcomingMatchChat(const IUpcomingMatchChat&) = default;
};

// The trophies of a team with an external look, one per holder.
class TrophyDisplayer final : public engine::CopyableComponent<TrophyDisplayer> {
public:
    // From this many trophies on, the holders from EDGE_INDEX on sit at
    // (0, edgeOffset).
    static constexpr std::size_t EDGE_FROM = 5;
    static constexpr std::size_t EDGE_INDEX = 3;

    // Scene data: each holder's image is the picture.
    std::int32_t edgeOffset = 0;
    std::vector<engine::Handle<engine::Image>> ExternalTrophies;

    bool Initiated() const noexcept { return initiated_; }
    // Equal trophies count once; those without external id or image are left out.
    void SetupTrophies(const std::vector<TeamTrophyDataContainer>& trophies);

protected:
    void OnEnabled() override;
    void OnDisabled() override { initiated_ = false; }

private:
    bool initiated_ = false;
};

class UpcomingMatchWidget final : public engine::CopyableComponent<UpcomingMatchWidget> {
public:
    static constexpr const char* HOME_TERM = "match/home";
    static constexpr const char* AWAY_TERM = "match/away";
    static constexpr const char* POSITION_TERM = "league/position";

    // Scene data; the emblem, skill, position and chat are optional.
    engine::Handle<toolkit::timer_display::TimerDisplay> matchCountdownTimer;
    engine::Handle<team::TeamEmblemLarge> largeEmblem;
    engine::Handle<engine::TextLabel> homeAwayText;
    engine::Handle<engine::TextLabel> overallSkillText;
    engine::Handle<engine::TextLabel> positionText;
    engine::Handle<IUpcomingMatchChat> upcomingMatchChat;
    engine::Handle<TrophyDisplayer> upcomingMatchTrophyDisplayer;

    // A qualification match shows neither countdown nor chat.
    void SetUpcomingMatch(const UpcomingMatchDataContainer& match);
    void SetupTrophies(const std::vector<TeamTrophyDataContainer>& trophies);
    void StopMatchTimer();

    // Total hours (whole days included), minutes and seconds: "26 05 09".
    static std::string CountdownText(platform::time::TimeSpan remaining);
};

class UpcomingSeasonWidget final : public engine::CopyableComponent<UpcomingSeasonWidget> {
public:
    // Scene data; the texts that follow are the scene's own.
    engine::Handle<league::LeagueEmblem> upcomingLeagueEmblem;
    engine::Handle<toolkit::timer_display::TimerDisplay> seasonEndTimer;
    engine::Handle<engine::SceneObject> waitingForNextSeasonHeader;
    engine::Handle<engine::SceneObject> upcomingSeasonHeader;
    engine::Handle<engine::TextLabel> winAmountString;
    engine::Handle<engine::TextLabel> tieAmountString;
    engine::Handle<engine::TextLabel> lossAmountText;
    engine::Handle<engine::TextLabel> upcomingLeagueNameLocalize;

    void SetUpcomingSeason(const client_data::league::LeagueDataContainer& league, bool startTimeKnown);
    // `seasonEndTime` on the device clock, as the league records keep it.
    void SetSeasonEndTimer(platform::time::DateTime seasonEndTime, double timerPaddingSeconds);
    void StopMatchTimer();

    // The hours within the day (whole days dropped), minutes and seconds: "02 05 09".
    static std::string CountdownText(platform::time::TimeSpan remaining);
};

}  // namespace game::views::home

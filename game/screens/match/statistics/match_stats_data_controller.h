#pragma once
// MatchStatsDataController: the statistics page of the live match. Both
// teams' running statistics side by side with balanced bars, the card
// counts, and a line per player of the user's team. The live match stack
// counts the values; this page only shows them, once the match is set up
// (at once, or when the opponent's set-up completes) and at every change its
// listeners hear. The summary's statistics tab derives from it.
//
// Main thread only: the stack delivers every change on the main thread.

#include <cstdint>
#include <map>
#include <string>

#include "client_data/match/live/live_team_stats.h"
#include "engine/scene/handle.h"
#include "engine/widgets/color.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/framework/core/events/base_event_handler.h"
#include "game/views/match/statistics/match_statistics.h"

namespace game::screens::match::statistics {

using client_data::match::live::MatchStatistic;

class MatchStatsDataController : public framework::core::controllers::DataController {
public:
    static constexpr const char* ALTERNATIVE_TEAM_COLOR = "B2B2CC";

    // Scene fields: one row per statistic (a statistic without one is not shown).
    std::map<MatchStatistic, engine::Handle<views::match::statistics::MatchStatisticEntry>> matchStatisticObjects;
    engine::Handle<views::match::statistics::MatchPlayerStatisticsPanel> matchPlayerStatisticsPanel;
    engine::Handle<engine::TextLabel> homeTeamYellowCards;
    engine::Handle<engine::TextLabel> homeTeamRedCards;
    engine::Handle<engine::TextLabel> awayTeamYellowCards;
    engine::Handle<engine::TextLabel> awayTeamRedCards;

    // The team id is not used.
    void Setup(const std::string& guid);
    void UpdateStats();
    void HomeTeamStatisticChangedCallback(MatchStatistic statistic, std::int32_t value);
    void AwayTeamStatisticChangedCallback(MatchStatistic statistic, std::int32_t value);
    void SetHomeTeamColor(const engine::Color& color);
    void SetAwayTeamColor(const engine::Color& color);
    // For a control or animation of the scene: updates now and every second.
    void RefreshStats();

protected:
    void OnWake() override;
    void LoadContent() override;
    void SceneDisabled() override;
    // Drops UpdateStats from the match-ready event, once.
    void StopUpdatingOnMatchReady();

private:
    void SetCardTexts(bool home);

    framework::core::events::SubscriptionToken matchReadyToken_;
    bool subscribedToMatchReady_ = false;
    // The panel's live-team listeners stay for the process: registered once.
    bool panelListenersRegistered_ = false;
    // Counts the loads; a set-up announced for an earlier one is dropped.
    std::uint64_t load_ = 0;
    std::uint64_t setUpFor_ = 0;
};

}  // namespace game::screens::match::statistics

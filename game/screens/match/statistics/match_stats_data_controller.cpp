/*
 * Feeds a match statistics screen with live numbers for the home and away teams, with card counts,
 * jersey colors and a player panel for the user's team. Values arrive by two paths: UpdateStats
 * pulls the listed statistics at once, while the callbacks registered in Setup push single changes
 * into one row. LoadContent must come first, because it raises the load number that lets Setup run
 * once the live match is ready. SceneDisabled ends the pushed updates. Deferred work holds a
 * handle to the controller and checks it before use.
 */
#include "game/screens/match/statistics/match_stats_data_controller.h"

#include <array>
#include <memory>

#include "client_data/match/live/live_player_data_container.h"
#include "engine/loop/routine.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/views/match/state/match_manager.h"
#include "live_match/match/live_match.h"
#include "live_match/team/live_team.h"
#include "platform/text/format.h"

namespace game::screens::match::statistics {

namespace {

using client_data::match::live::LivePlayerDataContainer;
using client_data::match::live::LiveTeamStats;
using live_match::match::LiveMatch;
using toolkit::color::ColorUtilities;

// UpdateStats walks this list, so a statistic left out would change on screen only through the
// team callbacks.
constexpr std::array<MatchStatistic, 8> ALL_STATISTICS = {
    MatchStatistic::SHOTS,    MatchStatistic::SHOTS_ON_TARGET, MatchStatistic::PASSES,  MatchStatistic::POSSESSION,
    MatchStatistic::OFFSIDES, MatchStatistic::FREEKICKS,       MatchStatistic::CORNERS, MatchStatistic::VIOLATIONS,
};

// May return null, so callers test the result before using it.
std::shared_ptr<LiveTeamStats> StatsOf(bool home) {
    return (home ? LiveMatch::HomeTeam() : LiveMatch::AwayTeam()).Stats();
}

engine::Color JerseyColor(const live_match::team::LiveTeam& team) {
    return ColorUtilities::HexToColorWithDarknessLimit(team.Jersey().PrimaryColor.value_or(std::string()));
}

// Compares squared distance over the four channels, so no square root is needed. A gap of 0.004 in
// one channel gives 0.000016, far above the limit, so only practically identical colors match.
bool SameColor(const engine::Color& a, const engine::Color& b) {
    const float dr = a.r - b.r;
    const float dg = a.g - b.g;
    const float db = a.b - b.b;
    const float da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10F;
}

void SetCount(engine::TextLabel* text, std::int32_t count) {
    if (text != nullptr) text->SetText(platform::text::Format("{0}", count));
}

// The handle is taken by value so that it lives in the coroutine across the wait; the controller
// may be gone when it resumes.
engine::Routine RefreshRoutine(engine::Handle<MatchStatsDataController> self) {
    co_await engine::WaitSeconds(1.0);
    if (self) self->RefreshStats();
}

}  // namespace

void MatchStatsDataController::OnWake() {
    const auto manager = views::match::MatchManager::Instance();
    if (!manager) return;
    const engine::Handle<MatchStatsDataController> self(*this);
    matchReadyToken_ = manager->OnMatchReady.Subscribe([self] {
        if (self) self->UpdateStats();
    });
    // Records that matchReadyToken_ is valid; without a manager the flag is not set and there is
    // nothing to unsubscribe.
    subscribedToMatchReady_ = true;
}

void MatchStatsDataController::LoadContent() {
    // Marks callbacks of earlier loads as stale. If load_ goes from 5 to 6 before setup finishes,
    // the callback holding 5 does nothing and the one holding 6 runs Setup.
    const std::uint64_t load = ++load_;
    const engine::Handle<MatchStatsDataController> self(*this);
    LiveMatch::WhenSetupFinished([self, load] {
        if (self && self->load_ == load) self->Setup({});
    });
    // Loading again must not register the two panel listeners twice. They look the panel up on
    // each call, so a null panel is simply skipped.
    if (panelListenersRegistered_) return;
    panelListenersRegistered_ = true;
    LiveMatch::UsersTeam().RegisterTeamLineupChangeCallback([self] {
        if (!self) return;
        if (auto* panel = self->matchPlayerStatisticsPanel.Get()) panel->UsersTeamLineupChangeCallback();
    });
    LiveMatch::UsersTeam().RegisterTeamEnergyChangeCallback([self](std::int32_t energy) {
        if (!self) return;
        if (auto* panel = self->matchPlayerStatisticsPanel.Get()) panel->UsersTeamEnergyChangeCallback(energy);
    });
}

// Can be called repeatedly: the flag is cleared even when the manager no longer exists. Statistic
// callbacks are not affected.
void MatchStatsDataController::StopUpdatingOnMatchReady() {
    if (!subscribedToMatchReady_) return;
    if (const auto manager = views::match::MatchManager::Instance()) manager->OnMatchReady.Unsubscribe(matchReadyToken_);
    subscribedToMatchReady_ = false;
}

// Leaves setUpFor_ unchanged, so the statistic callbacks return only after another LoadContent.
void MatchStatsDataController::SceneDisabled() {
    StopUpdatingOnMatchReady();
    for (const bool home : {true, false}) {
        if (const auto stats = StatsOf(home)) stats->ClearCallbacks();
    }
}

void MatchStatsDataController::Setup(const std::string& /*guid*/) {
    // Allows one pass per load, so callbacks and player entries are not added twice for the same
    // load.
    if (setUpFor_ == load_) return;
    setUpFor_ = load_;
    const engine::Handle<MatchStatsDataController> self(*this);
    if (const auto stats = StatsOf(true)) {
        stats->RegisterStatisticChangedCallback([self](MatchStatistic statistic, std::int32_t value) {
            if (self) self->HomeTeamStatisticChangedCallback(statistic, value);
        });
    }
    if (const auto stats = StatsOf(false)) {
        stats->RegisterStatisticChangedCallback([self](MatchStatistic statistic, std::int32_t value) {
            if (self) self->AwayTeamStatisticChangedCallback(statistic, value);
        });
    }
    // Pulls the current values after registering, so a change between the two steps is not lost.
    UpdateStats();

    if (auto* panel = matchPlayerStatisticsPanel.Get()) {
        panel->ResetPlayerStats();
        // Copies first: the lines are not built under the team's lock.
        std::vector<LivePlayerDataContainer> players;
        LiveMatch::UsersTeam().EnumeratePlayers([&players](const LivePlayerDataContainer& player) { players.push_back(player); });
        for (const LivePlayerDataContainer& player : players) panel->CreatePlayerEntry(player);
        panel->SetJersey(LiveMatch::UsersTeam().Jersey());
    }

    const engine::Color home = JerseyColor(LiveMatch::HomeTeam());
    engine::Color away = JerseyColor(LiveMatch::AwayTeam());
    // Compares the colors after the darkness limit, which also catches different dark jerseys that
    // end up equal. Only the away side gives way; home keeps its color.
    if (SameColor(home, away)) away = ColorUtilities::HexToColor(ALTERNATIVE_TEAM_COLOR);
    SetHomeTeamColor(home);
    SetAwayTeamColor(away);
}

// Statistics without a row are skipped, and a team without stats keeps the values already shown.
void MatchStatsDataController::UpdateStats() {
    const auto home = StatsOf(true);
    const auto away = StatsOf(false);
    for (const MatchStatistic statistic : ALL_STATISTICS) {
        const auto found = matchStatisticObjects.find(statistic);
        if (found == matchStatisticObjects.end()) continue;
        auto* row = found->second.Get();
        if (row == nullptr) continue;
        if (home) row->SetHomeTeamValue(home->GetValue(statistic));
        if (away) row->SetAwayTeamValue(away->GetValue(statistic));
    }
    SetCardTexts(true);
    SetCardTexts(false);
}

void MatchStatsDataController::SetCardTexts(bool home) {
    const auto stats = StatsOf(home);
    if (!stats) return;
    SetCount((home ? homeTeamYellowCards : awayTeamYellowCards).Get(), stats->YellowCards());
    SetCount((home ? homeTeamRedCards : awayTeamRedCards).Get(), stats->RedCards());
}

void MatchStatsDataController::HomeTeamStatisticChangedCallback(MatchStatistic statistic, std::int32_t value) {
    const auto found = matchStatisticObjects.find(statistic);
    if (found != matchStatisticObjects.end()) {
        if (auto* row = found->second.Get()) row->SetHomeTeamValue(value);
    }
    // Card counts have no callback of their own here, so a change in violations is the cue to
    // reread them. Otherwise they wait for the next UpdateStats.
    if (statistic == MatchStatistic::VIOLATIONS) SetCardTexts(true);
}

void MatchStatsDataController::AwayTeamStatisticChangedCallback(MatchStatistic statistic, std::int32_t value) {
    const auto found = matchStatisticObjects.find(statistic);
    if (found != matchStatisticObjects.end()) {
        if (auto* row = found->second.Get()) row->SetAwayTeamValue(value);
    }
    if (statistic == MatchStatistic::VIOLATIONS) SetCardTexts(false);
}

// Walks the row map rather than ALL_STATISTICS, so rows outside that list are colored too.
void MatchStatsDataController::SetHomeTeamColor(const engine::Color& color) {
    for (auto& [statistic, row] : matchStatisticObjects) {
        if (auto* entry = row.Get()) entry->SetHomeTeamColor(color);
    }
}

void MatchStatsDataController::SetAwayTeamColor(const engine::Color& color) {
    for (auto& [statistic, row] : matchStatisticObjects) {
        if (auto* entry = row.Get()) entry->SetAwayTeamColor(color);
    }
}

// One call keeps itself going: the routine waits, then calls this method again, until the handle
// is no longer valid.
void MatchStatsDataController::RefreshStats() {
    UpdateStats();
    StartRoutine(RefreshRoutine(engine::Handle<MatchStatsDataController>(*this)));
}

}  // namespace game::screens::match::statistics

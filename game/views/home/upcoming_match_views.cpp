/*
 * Fills the home screen's panels for the next match, a team's trophies and the next season. Both
 * countdowns work alike: a widget hands its static CountdownText to a TimerDisplay, then starts it
 * with a target time moved to the server clock. The two formatters share the helpers at the top
 * and differ only in how they treat whole days. The trophy strip keeps a flag that lets a set-up
 * made before enabling survive it.
 */
#include "game/views/home/upcoming_match_views.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "client_data/league/records/league_data_container.h"
#include "client_data/match/records/match_schedule_records.h"
#include "client_data/team/containers/team_trophy_data_container.h"
#include "engine/layout/layout_rect.h"
#include "game/shell/game_utilities/vkd_utilities.h"
#include "game/shell/localization/localization_manager.h"
#include "game/toolkit/basics/text_widget_extensions.h"
#include "game/toolkit/extensions/vkd_extensions.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/views/league/league_emblem.h"
#include "game/views/team/jersey/team_emblem.h"
#include "network/core/time/server_time.h"
#include "platform/text/format.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::views::home {

using game::toolkit::basics::Show;

using network::core::time::ServerTime;
using shell::localization::LocalizationManager;
using toolkit::basics::TextWidgetExtensions;

namespace {

// A tick is 100 nanoseconds.
constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;

// Pads to at least two digits but never cuts: 5 gives "05" and 126 gives "126". The buffer holds
// the longest 64-bit number, 20 characters with its sign, and the terminator.
std::string TwoDigits(std::int64_t value) {
    char digits[24];
    std::snprintf(digits, sizeof digits, "%02lld", static_cast<long long>(value));
    return digits;
}

// Hours (as given), minutes and seconds of `totalSeconds`, blank-separated.
std::string Countdown(std::int64_t hours, std::int64_t totalSeconds) {
    // For 93909 seconds the minutes are 1565 % 60 = 5 and the seconds are 9. The hours come from
    // the caller, since the two widgets count them differently.
    return TwoDigits(hours) + " " + TwoDigits(totalSeconds / 60 % 60) + " " + TwoDigits(totalSeconds % 60);
}

std::int64_t WholeSeconds(platform::time::TimeSpan remaining) {
    // Fractions are cut, so 9.9 seconds count as 9. A time already past becomes 0, which keeps
    // negative remainders out of the text.
    return std::max<std::int64_t>(remaining.Ticks() / TICKS_PER_SECOND, 0);
}

}  // namespace

// ---- trophy strip ----

void TrophyDisplayer::OnEnabled() {
    // When SetupTrophies ran first, its pictures must not be hidden again. Disabling clears the
    // flag, so the next enabling hides all holders until a new set-up.
    if (initiated_) return;
    for (const auto& holder : ExternalTrophies) {
        if (engine::Image* image = holder.Get()) image->Object().SetActive(false);
    }
    initiated_ = true;
}

void TrophyDisplayer::SetupTrophies(const std::vector<TeamTrophyDataContainer>& trophies) {
    std::vector<TeamTrophyDataContainer> kept;
    for (const auto& group : shell::game_utilities::VKDUtilities::FilterTrophies(trophies)) {
        if (!group.Trophy.ExternalId().empty() && !group.Trophy.ExternalImage().empty()) kept.push_back(group.Trophy);
    }
    initiated_ = true;
    // Runs over the holders, so trophies beyond the last holder are not shown. A missing holder
    // still uses up its index, and the trophy at that index is skipped with it.
    for (std::size_t k = 0; k < ExternalTrophies.size(); ++k) {
        engine::Image* image = ExternalTrophies[k].Get();
        if (image == nullptr) continue;
        if (k >= kept.size()) {
            image->Object().SetActive(false);
            continue;
        }
        image->Object().SetActive(true);
        // With five trophies, holders 0 to 2 stay at 0 and holders 3 and 4 move by edgeOffset.
        // With four, holder 3 stays at 0 as well. The position is written each time, so an earlier
        // shift is undone.
        const float y = kept.size() >= EDGE_FROM && k >= EDGE_INDEX ? static_cast<float>(edgeOffset) : 0.0F;
        engine::LayoutRect::On(image->Object()).SetAnchoredPosition({0.0F, y});
        // Alpha 0 hides a reused holder's old picture before the new one is requested.
        image->SetColor(engine::Color{1.0F, 1.0F, 1.0F, 0.0F});
        toolkit::extensions::VKDExtensions::UpdateExternalImage(image, kept[k].ExternalImage());
    }
}

// ---- upcoming match ----

std::string UpcomingMatchWidget::CountdownText(platform::time::TimeSpan remaining) {
    const std::int64_t seconds = WholeSeconds(remaining);
    return Countdown(seconds / 3600, seconds);
}

void UpcomingMatchWidget::SetUpcomingMatch(const UpcomingMatchDataContainer& match) {
    TextWidgetExtensions::SetText(homeAwayText.Get(),
                                  LocalizationManager::Term(match.IsHomeMatch() ? HOME_TERM : AWAY_TERM));
    if (team::TeamEmblemLarge* emblem = largeEmblem.Get()) {
        emblem->ApplyEmblem(match.OpponentEmblem(), match.OpponentTeamName().value_or(""),
                            match.OpponentAverageSkill());
    }
    // Skill and position are written as a pair: if either label is absent, neither is set.
    if (overallSkillText.Get() != nullptr && positionText.Get() != nullptr) {
        TextWidgetExtensions::SetText(overallSkillText.Get(),
                                      platform::text::Format("{0} {1}", "<sprite name=\"Star overall\">",
                                                             match.OpponentAverageSkill()));
        TextWidgetExtensions::SetText(positionText.Get(),
                                      platform::text::Format("{0} <b>{1}</b>", LocalizationManager::Term(POSITION_TERM),
                                                             match.OpponentLeaguePosition()));
    }
    toolkit::timer_display::TimerDisplay* countdown = matchCountdownTimer.Get();
    IUpcomingMatchChat* chat = upcomingMatchChat.Get();
    // The emblem and texts above are already written at this point, so a qualification match still
    // gets them.
    if (match.IsQualification()) {
        if (countdown != nullptr) countdown->Object().SetActive(false);
        if (chat != nullptr) chat->Show(false);
        return;
    }
    if (countdown != nullptr) {
        // An earlier qualification match may have hidden the countdown. The formatter is set
        // before the start so that it is in place once the timer runs.
        countdown->Object().SetActive(true);
        countdown->FormatFunction = CountdownText;
        // The record keeps the start on the device clock; the countdown counts on the server's.
        countdown->StartTimer(ServerTime::ToServerUtc(match.StartTime()));
    }
    if (chat != nullptr) {
        chat->Show(true);
        chat->Refresh(match);
    }
}

void UpcomingMatchWidget::SetupTrophies(const std::vector<TeamTrophyDataContainer>& trophies) {
    if (TrophyDisplayer* displayer = upcomingMatchTrophyDisplayer.Get()) displayer->SetupTrophies(trophies);
}

void UpcomingMatchWidget::StopMatchTimer() {
    if (toolkit::timer_display::TimerDisplay* countdown = matchCountdownTimer.Get()) countdown->StopTimer();
}

// ---- upcoming season ----

std::string UpcomingSeasonWidget::CountdownText(platform::time::TimeSpan remaining) {
    const std::int64_t seconds = WholeSeconds(remaining);
    // 90000 seconds are 25 hours, which wrap to 1 and read "01 00 00".
    return Countdown(seconds / 3600 % 24, seconds);
}

void UpcomingSeasonWidget::SetUpcomingSeason(const client_data::league::LeagueDataContainer& league,
                                             bool startTimeKnown) {
    if (league::LeagueEmblem* emblem = upcomingLeagueEmblem.Get()) emblem->Setup(league);
    // Exactly one of the two headers is meant to be on, so both are written on each call.
    Show(upcomingSeasonHeader, startTimeKnown);
    Show(waitingForNextSeasonHeader, !startTimeKnown);
}

void UpcomingSeasonWidget::SetSeasonEndTimer(platform::time::DateTime seasonEndTime, double timerPaddingSeconds) {
    toolkit::timer_display::TimerDisplay* countdown = seasonEndTimer.Get();
    if (countdown == nullptr) return;
    countdown->FormatFunction = CountdownText;
    // The padding is added after the move to the server clock and delays the end: a season ending
    // at 12:00:00 with a padding of 30 counts down to 12:00:30.
    countdown->StartTimer(ServerTime::ToServerUtc(seasonEndTime) +
                          platform::time::TimeSpan::FromSeconds(timerPaddingSeconds));
}

// Despite its name, this stops the season countdown.
void UpcomingSeasonWidget::StopMatchTimer() {
    if (toolkit::timer_display::TimerDisplay* countdown = seasonEndTimer.Get()) countdown->StopTimer();
}

}  // namespace game::views::home

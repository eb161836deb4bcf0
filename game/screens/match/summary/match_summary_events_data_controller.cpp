/*
 * Loads one match's result and turns its event list into panel entries, asking for one player at a
 * time. LoadContent hands the result to SetupSummary, which clears panels and scores and starts
 * ProcessEventRecursive at index 0; each player's answer adds its entry and calls that method
 * again for the next index. The running score is kept in the controller, so entries have to be
 * added in match order for each goal to show the right score. Both callbacks carry the load count
 * they were made under and do nothing once the controller is gone or a newer load has begun.
 */
#include "game/screens/match/summary/match_summary_events_data_controller.h"

#include <optional>
#include <string>

#include "client_data/match/requests/match_summary_requests.h"
#include "client_data/player/containers/player_data_container.h"
#include "client_data/player/requests/player_requests.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/views/match/summary/match_summary_widgets.h"
#include "network/core/enums/match.h"

namespace game::screens::match::summary {

namespace {

using client_data::match::records::MatchResultDataContainer;
using client_data::match::records::MatchSummaryEventDataContainer;
using client_data::match::requests::MatchSummaryRequests;
using client_data::player::containers::PlayerDataContainer;
using client_data::player::requests::PlayerRequests;
using views::match::summary::MatchSummaryPlayerEntriesPanel;
using MatchEvent = ::Enum::Services::Match::MatchEvent;

// Decides what ProcessEventRecursive skips. A kind that returns true here but has no case of its
// own there is listed through AddEventPlayer.
bool IsListed(MatchEvent event) {
    switch (event) {
        case MatchEvent::GOAL:
        case MatchEvent::SUBSTITUTION:
        case MatchEvent::INJURY:
        case MatchEvent::HEAVY_INJURY:
        case MatchEvent::YELLOW_CARD:
        case MatchEvent::RED_CARD:
        case MatchEvent::OWN_GOAL: return true;
        default: return false;
    }
}

}  // namespace

void MatchSummaryEventsDataController::LoadContent() {
    // Raised before the check for an empty id, so answers due for an earlier match are dropped
    // even when the new context has none.
    ++loads_;
    const std::string id = DataContext() ? DataContext()->ID() : std::string();
    // Without a match the root closes the summary.
    if (id.empty()) return;
    const auto group = ActiveRequestGroup();
    group->AddRequest(&MatchSummaryRequests::RequestGetMatchResult, {}, MatchSummaryRequests::Id(id));
    group->StartHandledRequests(
        [self = engine::Handle<MatchSummaryEventsDataController>(*this), load = loads_](MatchResultDataContainer result) {
            MatchSummaryEventsDataController* live = self.Get();
            if (live != nullptr && live->loads_ == load) live->SetupSummary(result);
        });
}

void MatchSummaryEventsDataController::SetupSummary(const MatchResultDataContainer& matchResult) {
    // The score is counted up event by event, so a second setup has to start from zero again.
    homeTeamScore_ = 0;
    awayTeamScore_ = 0;
    if (MatchSummaryPlayerEntriesPanel* panel = playerEntriesPanel.Get()) panel->ResetPanel();
    if (MatchSummaryPlayerEntriesPanel* panel = goalEntriesPanel.Get()) panel->ResetPanel();
    matchEvents_.clear();
    // A fake match leaves both panels empty and the score at 0 : 0.
    if (matchResult.IsFakeMatch()) return;
    matchEvents_ = matchResult.Events();
    if (!matchEvents_.empty()) ProcessEventRecursive(0);
}

// Continues from the answer, not in a loop, which keeps the entries in order. With a goal at 0, an
// unlisted event at 1 and a red card at 2, the goal's answer calls this with 1, the loop moves on
// to 2, and the card's answer calls it with 3, which ends the list.
void MatchSummaryEventsDataController::ProcessEventRecursive(std::size_t index) {
    while (index < matchEvents_.size() && !IsListed(matchEvents_[index].MatchEvent())) ++index;
    if (index >= matchEvents_.size()) return;
    // A copy, so the callback does not depend on matchEvents_, which may be cleared or refilled
    // before the answer comes.
    const MatchSummaryEventDataContainer event = matchEvents_[index];
    DataRequest(
        &PlayerRequests::RequestGetPlayer,
        [self = engine::Handle<MatchSummaryEventsDataController>(*this), load = loads_, index, event](PlayerDataContainer player) {
            MatchSummaryEventsDataController* live = self.Get();
            if (live == nullptr || live->loads_ != load) return;
            const bool home = event.IsHomeTeam();
            // Read when the answer arrives, so colours set while the request was open already
            // apply.
            const engine::Color& color = home ? live->homeTeamColor_ : live->awayTeamColor_;
            std::string name = shell::text::StringUtilities::ShortName(player);
            const std::int32_t minute = event.TimeStamp();
            MatchSummaryPlayerEntriesPanel* entries = live->playerEntriesPanel.Get();
            switch (event.MatchEvent()) {
                case MatchEvent::GOAL:
                case MatchEvent::OWN_GOAL: {
                    // The goal counts for the side the event names, an own goal too.
                    if (home) {
                        ++live->homeTeamScore_;
                    } else {
                        ++live->awayTeamScore_;
                    }
                    if (event.MatchEvent() == MatchEvent::OWN_GOAL) {
                        name += "(" + shell::localization::LocalizationManager::Term("short/own_goal") + ")";
                    }
                    // The score includes this goal by now: an away goal at 1 : 0 is listed with 1
                    // : 1.
                    if (entries != nullptr) {
                        entries->AddGoalEntry(home, name, minute, color, live->homeTeamScore_, live->awayTeamScore_);
                    }
                    if (MatchSummaryPlayerEntriesPanel* goals = live->goalEntriesPanel.Get()) {
                        goals->AddGoalEntry(home, name, minute, color, live->homeTeamScore_, live->awayTeamScore_);
                    }
                    break;
                }
                case MatchEvent::SUBSTITUTION:
                    if (entries != nullptr) entries->AddSubstitutePlayer(home, name, minute, color);
                    break;
                default:
                    if (entries != nullptr) entries->AddEventPlayer(home, name, minute, color, event.MatchEvent());
                    break;
            }
            // Reached for every listed kind, even when a panel is gone, so the score goes on
            // counting.
            live->ProcessEventRecursive(index + 1);
        },
        {}, PlayerRequests::Id(event.EventPlayer()));
}

void MatchSummaryEventsDataController::SetColors(const engine::Color& home, const engine::Color& away) {
    homeTeamColor_ = home;
    awayTeamColor_ = away;
    if (MatchSummaryPlayerEntriesPanel* panel = playerEntriesPanel.Get()) panel->SetColors(home, away);
    if (MatchSummaryPlayerEntriesPanel* panel = goalEntriesPanel.Get()) panel->SetColors(home, away);
}

}  // namespace game::screens::match::summary

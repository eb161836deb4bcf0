/*
 * Shows one match of a league round and binds the tap that opens its summary. Setup derives both
 * the tap's behaviour and the status text from the match state, so it has to run again when that
 * state changes. The listener works on values copied during Setup and looks up the transition
 * manager at the time of the tap.
 */
#include "game/views/league/league_round_match.h"

#include <memory>
#include <string>

#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/shell/formats/date_formats.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/basics/text_widget_extensions.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "network/config/match/match_extensions.h"
#include "platform/text/format.h"

namespace game::views::league {

using ::Config::MatchExtensions::HasReachedState;
using ::Enum::Services::Match::MatchState;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using toolkit::basics::TextWidgetExtensions;

void LeagueRoundMatch::Setup(const client_data::match::records::RoundMatchDataContainer& roundMatch) {
    if (toolkit::buttons::PressReleasableAnimatedButton* tap = button.Get()) {
        tap->SetEnabled(!roundMatch.IsFakeMatch());
        const std::string matchId = roundMatch.MatchGUID().value_or("");
        // The summary is opened from the side the round is viewed from, so this picks that team's
        // id, empty if it has none.
        const std::string viewpoint = (roundMatch.IsViewpointHomeTeam() ? roundMatch.HomeTeamGUID()
                                                                         : roundMatch.AwayTeamGUID())
                                          .value_or("");
        // Fixed at the time of Setup: a view filled while the match was running ignores taps until
        // it is filled again with a finished match.
        const bool finished = HasReachedState(roundMatch.MatchState(), MatchState::RECEIVED_RESULT);
        toolkit::basics::UiEventExtensions::RefreshListener(tap->buttonCallback, [matchId, viewpoint, finished] {
            if (matchId.empty() || !finished) return;
            auto transitions = shell::scenes::TransitionManager::Instance();
            auto* manager = transitions.Get();
            if (manager == nullptr) return;
            // The match id identifies the context; the viewpoint travels beside it as an extra
            // value under its own key.
            auto context = std::make_shared<DataContext>(matchId);
            context->Add(DataContextIdentifiers::MatchSummary::VIEWPOINT_USER_GUID(), viewpoint);
            manager->OpenPopup(framework::core::scene_type::SceneType::MATCH_SUMMARY, std::move(context));
        });
    }

    TextWidgetExtensions::SetText(homeTeamNameText.Get(), roundMatch.HomeTeamName().value_or(""));
    TextWidgetExtensions::SetText(awayTeamNameText.Get(), roundMatch.AwayTeamName().value_or(""));
    if (team::TeamEmblem* emblem = homeTeamEmblem.Get()) emblem->ApplyEmblem(roundMatch.HomeTeamEmblem());
    if (team::TeamEmblem* emblem = awayTeamEmblem.Get()) emblem->ApplyEmblem(roundMatch.AwayTeamEmblem());

    // Three outcomes: the score from RECEIVED_RESULT on, the start time before READY_TO_START, and
    // otherwise an empty text, which also clears what an earlier Setup wrote.
    std::string status;
    if (HasReachedState(roundMatch.MatchState(), MatchState::RECEIVED_RESULT)) {
        status = platform::text::Format("{0} - {1}", roundMatch.HomeTeamGamePoints(), roundMatch.AwayTeamGamePoints());
    } else if (::Config::MatchExtensions::HasNotReachedState(roundMatch.MatchState(), MatchState::READY_TO_START)) {
        status = shell::formats::DateFormats::ShortTime(roundMatch.StartTime());
    }
    TextWidgetExtensions::SetText(statusText.Get(), std::move(status));
}

}  // namespace game::views::league

/*
 * Runs the summary popup's root: it picks the visible pages, offers a rematch after a blitz
 * challenge and decides what follows on closing. LoadContent resets the state and starts the
 * shared requests; their answers lead through SetupFromMatchType to the compact page set, the
 * play-again set-up or the saving of the last league match seen. Answers that touch the page go
 * through Current(), which yields nothing once a newer load has begun. PlayAgain and Close act on
 * the fields these answers left, so the defaults set at the start of a load matter until then.
 */
#include "game/screens/match/summary/match_summary_data_controller.h"

#include <memory>
#include <optional>
#include <utility>

#include "client_data/diagnostics/diagnostics_manager.h"
#include "client_data/diagnostics_report/diagnostics_report.h"
#include "client_data/facilities/training_records/team_development.h"
#include "client_data/league/records/league_data_container.h"
#include "client_data/league/requests/league_requests.h"
#include "client_data/match/records/match_result_records.h"
#include "client_data/match/requests/match_requests.h"
#include "client_data/match/requests/match_summary_requests.h"
#include "client_data/team/requests/team_info_requests.h"
#include "common/logging/logger.h"
#include "game/framework/core/identifiers/analytics_identifiers.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/framework/core/requests/request_group.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/screens/match/summary/match_summary_common_start.h"
#include "game/screens/match/summary/summary_context_flags.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/services/rating/rating_popup_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/sound/sound_manager.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/scroll/scroll_snap.h"
#include "network/core/status/request_status_code.h"
#include "platform/text/format.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::screens::match::summary {

using game::toolkit::basics::Show;

namespace {

using client_data::league::LeagueDataContainer;
using client_data::league::LeagueRequests;
using client_data::match::records::MatchResultDataContainer;
using client_data::match::records::PositionUpdatesResultDataContainer;
using client_data::match::requests::MatchRequests;
using client_data::match::requests::MatchSummaryRequests;
using client_data::team::requests::TeamInfoRequests;
using common::logging::Logger;
using framework::core::identifiers::AnalyticsIdentifiers;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::identifiers::PreferenceIdentifiers;
using framework::core::scene_type::SceneType;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::time::DateTime;
using services::analytics::AnalyticsManager;
using services::preferences::PreferenceUtilities;
using shell::popups::GenericPopupDialogManager;
using shell::popups::GenericTransitionOption;
using shell::scenes::TransitionManager;
using ChallengeType = ::Enum::Services::Match::ChallengeType;
using Context = framework::core::identifiers::DataContext;

std::string Term(const char* key) { return shell::localization::LocalizationManager::Term(key); }

// The body text is fixed when the popup is prepared, while the header is looked up when it opens.
// Without a popup manager the call does nothing.
std::function<void()> ErrorPopup(std::string text, GenericTransitionOption option) {
    return [text = std::move(text), option] {
        if (const auto popups = GenericPopupDialogManager::Instance()) {
            popups->OpenErrorPopup(Term("error/header/unable_to_play"), text, option);
        }
    };
}

using context_flags::Flag;

}  // namespace

// Gives callbacks a way back to this controller that expires. The load number is captured now and
// compared at each call: if load 2 asked and load 3 has begun, the result is null, just as for a
// destroyed controller.
std::function<MatchSummaryDataController*()> MatchSummaryDataController::Current() {
    return [self = engine::Handle<MatchSummaryDataController>(*this), load = loads_]() -> MatchSummaryDataController* {
        MatchSummaryDataController* live = self.Get();
        return live != nullptr && live->loads_ == load ? live : nullptr;
    };
}

void MatchSummaryDataController::LoadContent() {
    // Must come before Current() is called below, or the callbacks of this load would carry the
    // number of the previous one. It also makes answers still on their way stale when the load
    // ends early for lack of an id.
    ++loads_;
    if (const auto sound = shell::sound::SoundManager::Instance()) {
        sound->PlayBackgroundMusic(shell::sound::AvailableAudioClips::MusicMenu);
    }
    const std::string id = DataContext() ? DataContext()->ID() : std::string();
    if (id.empty()) {
        if (const auto transitions = TransitionManager::Instance()) transitions->CloseAllPopups();
        return;
    }
    // The controller can load more than once, so the outcome of the previous match is wiped before
    // any request goes out.
    wasWatchedLive_ = false;
    isMyGame_ = false;
    // Also the working value until the type is known: closing the page before that takes the
    // league path in Close.
    matchType_ = MatchType::LEAGUE;
    matchGUID_ = id;
    canPlayAgain_ = true;
    cantPlayPopup_ = nullptr;
    ShowPages();
    // Stays hidden until SetupPlayAgain has its answers, so it cannot be pressed before the checks
    // are done.
    Show(playAgainButton, false);

    wasWatchedLive_ = Flag(DataContext(), DataContextIdentifiers::MatchSummary::WAS_WATCHED_LIVE());
    const bool missedLeague = Flag(DataContext(), DataContextIdentifiers::MatchSummary::IS_MISSED_LEAGUE_MATCH());
    if (wasWatchedLive_) {
        Logger::LogInfo("Match Summary - Was watched Live");
    } else if (missedLeague) {
        Logger::LogInfo("Match Summary - Is a missed League game");
    } else {
        Logger::LogInfo("Match Summary - Is a match history game");
    }

    const auto current = Current();
    StartWithMatchResult(
        *this, DataContext(), matchGUID_,
        [current]() -> std::shared_ptr<framework::core::requests::RequestGroup> {
            MatchSummaryDataController* live = current();
            return live != nullptr ? live->ActiveRequestGroup() : nullptr;
        },
        [current](const std::string&, MatchResultDataContainer result, bool isMyViewpoint) {
            MatchSummaryDataController* shown = current();
            if (shown == nullptr) return;
            shown->isMyGame_ = isMyViewpoint;
            Logger::LogInfo(isMyViewpoint ? "Match Summary - Is my game" : "Match Summary - Is NOT my game");
            // Comes before the viewpoint check, so the update quality is reported for other teams'
            // matches too, but not for a fake match.
            if (!result.IsFakeMatch()) shown->ReportPositionUpdates();
            // For a foreign viewpoint the type is not requested: matchType_ stays LEAGUE and there
            // is no rematch.
            if (!isMyViewpoint) {
                Logger::LogInfo("Match Summary - Match History mode");
                shown->CompactMode();
                return;
            }
            // A fake match is treated as a league match without asking for its type.
            if (result.IsFakeMatch()) {
                shown->SetupFromMatchType(MatchType::LEAGUE);
                return;
            }
            shown->DataRequest(
                &MatchSummaryRequests::RequestGetMatchType,
                [current](MatchType matchType) {
                    // Checked again, because this second answer comes later than the one that sent
                    // the request.
                    if (MatchSummaryDataController* typed = current()) typed->SetupFromMatchType(matchType);
                },
                {}, MatchSummaryRequests::Id(shown->matchGUID_));
        });
}

// Undoes the compact mode of an earlier load. The paginator is refreshed after the pages are
// switched, so that it works from the new set.
void MatchSummaryDataController::ShowPages() {
    Show(statsPage, true);
    Show(playerRatingPage, true);
    Show(playerStatsPage, true);
    if (toolkit::scroll::ScrollSnap* snap = scrollSnap.Get()) snap->RefreshPaginator();
}

// Takes away the player rating page and leaves the statistics page as ShowPages set it.
void MatchSummaryDataController::CompactMode() {
    Show(playerRatingPage, false);
    Show(playerStatsPage, true);
    if (toolkit::scroll::ScrollSnap* snap = scrollSnap.Get()) snap->RefreshPaginator();
}

// Being watched live is decided first and the type second. A challenge opened from the history
// therefore ends in compact mode without a rematch, while the same match watched live goes on to
// the blitz check.
void MatchSummaryDataController::SetupFromMatchType(MatchType matchType) {
    matchType_ = matchType;
    if (!wasWatchedLive_) {
        // Changes only the log line; both cases get the same compact pages.
        const bool missedLeague = Flag(DataContext(), DataContextIdentifiers::MatchSummary::IS_MISSED_LEAGUE_MATCH());
        Logger::LogInfo(missedLeague ? "Match Summary - Missed League Match mode" : "Match Summary - Match History mode");
        CompactMode();
        return;
    }
    if (matchType == MatchType::CHALLENGE) {
        Logger::LogInfo("Match Summary - Challenge Match mode");
        const auto current = Current();
        const auto group = ActiveRequestGroup();
        group->AddRequest(&MatchSummaryRequests::RequestGetChallengeTypeOfMatch, {}, MatchSummaryRequests::Id(matchGUID_));
        group->StartHandledRequests([current](ChallengeType challengeType) {
            MatchSummaryDataController* live = current();
            // Other challenge types end here, with the play-again button still hidden.
            if (live != nullptr && challengeType == ChallengeType::BLITZ) live->SetupPlayAgain();
        });
        return;
    }
    Logger::LogInfo("Match Summary - League Match mode");
    TrySaveToPlayerPrefs();
}

// Remembers the start of the latest league match watched, and the value only moves forward. With
// 18:00 stored, a match from 20:00 replaces it and one from 15:00 of the same day does not.
void MatchSummaryDataController::TrySaveToPlayerPrefs() {
    UnhandledDataRequest(
        &MatchRequests::RequestGetMatchStartTime,
        [](RequestStatus, DateTime startTime) {
            const auto& key = PreferenceIdentifiers::TriggeredContent::LAST_LEAGUE_MATCH_SEEN_START_TIME();
            // The first test covers a preference that was never set: it is written without reading
            // an old value.
            if (!PreferenceUtilities::IsPreferenceInitiated(key) || PreferenceUtilities::GetPreference(key) < startTime) {
                PreferenceUtilities::SetPreference(key, startTime);
            }
        },
        MatchRequests::Id(matchGUID_), false, false);
}

// Gathers what can forbid a rematch in one group and then shows the button, even when a rematch is
// blocked: pressing it then explains why. The checks run in order and the first hit chooses the
// popup, so a team with injuries and low preparation hears about the injuries.
void MatchSummaryDataController::SetupPlayAgain() {
    canPlayAgain_ = true;
    cantPlayPopup_ = nullptr;
    const auto current = Current();
    const auto group = ActiveRequestGroup();
    group->AddRequest(&TeamInfoRequests::RequestGetInjuryCountInActiveLineup, {});
    group->AddRequest(&TeamInfoRequests::RequestGetPreparation, {});
    group->AddRequest(&MatchRequests::RequestGetMyNextMatchStartTime, {}, true, true);
    group->AddRequest(&LeagueRequests::RequestGetConfigNearLeagueChallengeBlockTime, {});
    // Uses StartRequests, which passes the status on, because the callback has to tell a missing
    // next match from a real failure.
    group->StartRequests([current](RequestStatus status, std::int32_t injuries, std::int32_t preparation,
                                   DateTime nextLeagueMatchStart, float blockSeconds) {
        MatchSummaryDataController* live = current();
        // Any other failure leaves the button hidden, as it is shown only after this line.
        if (live == nullptr) return;
        // No next league match answers NotFound, which is no failure here.
        if (!framework::core::status_policy::HandleRequestStatus(status, {RequestStatusCode::NotFound})) return;
        Show(live->playAgainButton, true);
        if (injuries >= 1) {
            live->DisablePlayAgain(ErrorPopup(Term("error/content/cant_play_with_injuries"), GenericTransitionOption::DEFAULT));
            return;
        }
        if (preparation <= MATCH_QUEUE_PREPARATION_REQUIREMENT) {
            live->DisablePlayAgain(ErrorPopup(toolkit::basics::StringExtensions::InsertParameters(
                                                  Term("error/content/need_preparation_to_play"),
                                                  MATCH_QUEUE_PREPARATION_REQUIREMENT),
                                              GenericTransitionOption::DEFAULT));
            return;
        }
        // The data layer hands the start on the device clock, so it is compared with the device's now.
        const bool hasNextMatch = status.Code() != RequestStatusCode::NotFound;
        // With a block time of 3600 seconds and a present time of 19:00 the limit is 20:00: a
        // league match at 19:30 blocks the rematch, one at 20:00 or later does not. After NotFound
        // the start belongs to no match, so it must not be compared.
        if (hasNextMatch &&
            nextLeagueMatchStart < DateTime::UtcNow() + platform::time::TimeSpan::FromSeconds(static_cast<double>(blockSeconds))) {
            live->DisablePlayAgain(
                ErrorPopup(Term("error/content/challenges_blocked_near_league"), GenericTransitionOption::CLOSE_ALL));
        }
    });
}

// Sets the reason and the flag together, so that PlayAgain finds a popup whenever it is refused.
void MatchSummaryDataController::DisablePlayAgain(std::function<void()> popup) {
    cantPlayPopup_ = std::move(popup);
    canPlayAgain_ = false;
}

// Follows the state SetupPlayAgain left. When blocked it shows the stored reason and sends no
// request; otherwise it asks for the challenge of this match and opens the upcoming match popup
// with it.
void MatchSummaryDataController::PlayAgain() {
    if (!canPlayAgain_) {
        if (cantPlayPopup_) cantPlayPopup_();
        return;
    }
    DataRequest(
        &MatchSummaryRequests::RequestMatchChallengeID,
        [](MatchSummaryRequests::Id challengeGUID) {
            auto context = std::make_shared<Context>();
            context->Add(DataContextIdentifiers::UpcomingMatch::FORCE_LOCK_PLAYER_INSIDE_POPUP(), true);
            // A missing challenge id is passed on as an empty string, and the popup opens all the
            // same.
            context->Add(DataContextIdentifiers::UpcomingMatch::QUEUE_CHALLENGE_GUID(), challengeGUID.value_or(std::string()));
            if (const auto transitions = TransitionManager::Instance()) {
                transitions->OpenPopup(SceneType::UPCOMING_MATCH, std::move(context));
            }
        },
        {}, MatchSummaryRequests::Id(matchGUID_));
}

// A challenge match closes back to where the user came from; a match of another type closes all
// popups and may lead on to the league page. The type and the ownership come from the load, so
// closing early uses their defaults, LEAGUE and false.
void MatchSummaryDataController::Close() {
    const auto transitions = TransitionManager::Instance();
    if (matchType_ == MatchType::CHALLENGE) {
        if (isMyGame_) {
            services::rating::RatingPopupManager::TryShowRatingPopup();
        }
        if (!transitions) return;
        // A match watched live drops the whole stack of popups, while one opened from elsewhere
        // closes only itself and uncovers the popup beneath.
        if (wasWatchedLive_) {
            transitions->CloseAllPopups();
        } else {
            transitions->ClosePopup();
        }
        if (Flag(DataContext(), DataContextIdentifiers::MatchSummary::IS_MISSED_LEAGUE_MATCH())) {
            OpenPlayerDevelopment(matchGUID_);
        }
        return;
    }
    // Closes at once, without waiting for the league answer that decides about the next popup.
    if (transitions) transitions->CloseAllPopups();
    DataRequest(
        &LeagueRequests::RequestGetLeagueInMyTeam,
        [](LeagueDataContainer league) {
            // After a match in a qualification league nothing more opens, as the popup below is
            // told to show a change in the standings.
            if (league.IsQualificationLeague()) return;
            auto context = std::make_shared<Context>();
            context->Add(DataContextIdentifiers::League::SHOW_STANDING_CHANGE(), true);
            if (const auto shown = TransitionManager::Instance()) shown->OpenPopup(SceneType::LEAGUE, std::move(context));
        },
        {});
}

// The result popup's development page, when the match developed anyone.
void MatchSummaryDataController::OpenPlayerDevelopment(const std::string& matchGUID) {
    // Sent as an unhandled request, so the callback judges the status itself: a failure, a missing
    // list and an empty one all end in the same log line and open nothing.
    UnhandledDataRequest(
        &MatchSummaryRequests::RequestGetTeamDevelopment,
        [matchGUID](RequestStatus status, client_data::facilities::TeamDevelopmentDataContainer development) {
            const auto& players = development.PlayerDevelopments();
            if (!status.IsSuccess() || !players || players->empty()) {
                Logger::LogInfo("Match Summary - No Player Development");
                return;
            }
            Logger::LogInfo("Match Summary - Opening Player Development ID " + matchGUID);
            const auto transitions = TransitionManager::Instance();
            if (!transitions) return;
            // The popup is opened from inside the transition check, which may run its callback
            // later; the id is therefore copied and the manager fetched again.
            transitions->CheckTransition([matchGUID] {
                auto context = std::make_shared<Context>(matchGUID);
                // Set to false explicitly, so the result popup does not take this for a match just
                // watched live.
                context->Add(DataContextIdentifiers::MatchSummary::WAS_WATCHED_LIVE(), false);
                if (const auto shown = TransitionManager::Instance()) {
                    shown->OpenPopup(SceneType::MATCH_RESULT, std::move(context));
                }
            });
        },
        MatchSummaryRequests::Id(matchGUID));
}

// Sends the average variance to analytics for each successful answer, then asks for the
// diagnostics state and writes the detailed figures to the log only when diagnostics are enabled
// and active. A failure of either request ends it without a message.
void MatchSummaryDataController::ReportPositionUpdates() {
    UnhandledDataRequest(
        &MatchSummaryRequests::RequestPositionUpdatesResult,
        [](RequestStatus status, PositionUpdatesResultDataContainer quality) {
            if (!status.IsSuccess()) return;
            AnalyticsManager::LogEvent(AnalyticsIdentifiers::Match::POSITION_UPDATE_TIME_VARIANCE(),
                                       AnalyticsIdentifiers::Match::Parameters::TIME_VARIANCE().Parameter(
                                           quality.AverageVarianceMs()));
            client_data::diagnostics_report::DiagnosticsRequests::RequestGetDiagnosticsState(
                [quality](RequestStatus stateStatus, client_data::diagnostics::DiagnosticsStateDataContainer state) {
                    if (!stateStatus.IsSuccess() || state.State != client_data::diagnostics::DiagnosticsState::ENABLED_ACTIVE) {
                        return;
                    }
                    Logger::LogInfo(platform::text::Format(
                        "Diagnostics: Avg Variance: {0}, Tot Variance: {1}, Sum Abnormal: {2}, Sum Normal {3}",
                        quality.AverageVarianceMs(), quality.TotalVarianceMs(), quality.SumAbnormalUpdates(),
                        quality.SumNormalUpdates()));
                });
        },
        MatchSummaryRequests::Id(matchGUID_));
}

}  // namespace game::screens::match::summary

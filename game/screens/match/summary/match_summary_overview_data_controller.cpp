/*
 * Fills the overview page of the match summary: score, emblems and attendance and, for a challenge
 * watched live, the team's status with its boosters and a rewarded ad. LoadContent resets the page
 * and asks for the match; the answer stores viewpoint and result, draws them and lets the match
 * type choose a mode. Match and team answers go through Current(), which drops those of an earlier
 * load. A used booster or a claimed ad reward leads back to SetupTeamStatus, which reads all
 * values again, while adClosed_ keeps the offer from returning until the next load.
 */
#include "game/screens/match/summary/match_summary_overview_data_controller.h"

#include <utility>

#include "client_data/facilities/arena/arena_requests.h"
#include "client_data/inventory/requests/inventory_requests.h"
#include "client_data/match/requests/match_summary_requests.h"
#include "client_data/shop/records/purchase_records.h"
#include "client_data/shop/requests/shop_requests.h"
#include "client_data/team/containers/team_emblem_data_container.h"
#include "client_data/team/requests/team_emblem_requests.h"
#include "client_data/team/requests/team_info_requests.h"
#include "common/logging/logger.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/analytics_identifiers.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/screens/match/summary/match_summary_data_controller.h"
#include "game/screens/match/summary/match_summary_common_start.h"
#include "game/screens/match/summary/summary_context_flags.h"
#include "game/services/ads/ad_manager.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/references/image_reference_manager.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/scroll/scroll_snap.h"
#include "game/toolkit/styling/color_scheme.h"
#include "game/toolkit/styling/styler.h"
#include "game/views/match/summary/match_summary_widgets.h"
#include "game/views/team/jersey/team_emblem.h"
#include "network/core/status/request_status.h"
#include "network/messages/player/record_counting.h"
#include "platform/text/format.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::screens::match::summary {

using game::toolkit::basics::Show;
using game::toolkit::basics::SetText;

namespace {

using client_data::facilities::ArenaRequests;
using client_data::inventory::InventoryRequests;
using client_data::match::records::MatchEarningsDataContainer;
using client_data::match::requests::MatchSummaryRequests;
using client_data::shop::AdTeamEnergyBoostDataContainer;
using client_data::shop::ShopRequests;
using client_data::team::containers::TeamEmblemDataContainer;
using client_data::team::requests::TeamEmblemRequests;
using client_data::team::requests::TeamInfoRequests;
using common::logging::Logger;
using framework::core::identifiers::AnalyticsIdentifiers;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::identifiers::TutorialStateIdentifiers;
using guided_content::tutorial::Highlighter;
using guided_content::tutorial::TutorialManager;
using network::core::status::RequestStatus;
using shell::localization::LocalizationManager;
using toolkit::basics::StringExtensions;
using toolkit::styling::ProgressBarBigSchemes;
using RecordCounting = ::Message::Services::Player::IPlayerRecordCollectionExtensions;

using context_flags::Flag;

// The upper thresholds are inclusive and tested from low to high, so a value equal to the low
// threshold still gets the low scheme. The order only works while the thresholds rise.
toolkit::styling::SchemeId PreparationScheme(std::int32_t preparation) {
    if (preparation <= MatchSummaryOverviewDataController::LOW_PREPARATION_UPPER_THRESHOLD) return ProgressBarBigSchemes::ColorSchemes::Preparation_Low;
    if (preparation <= MatchSummaryOverviewDataController::MEDIUM_PREPARATION_UPPER_THRESHOLD) {
        return ProgressBarBigSchemes::ColorSchemes::Preparation_Medium;
    }
    if (preparation <= MatchSummaryOverviewDataController::HIGH_PREPARATION_UPPER_THRESHOLD) {
        return ProgressBarBigSchemes::ColorSchemes::Preparation_High;
    }
    return ProgressBarBigSchemes::ColorSchemes::Preparation_Max;
}

}  // namespace

// The list keeps a reference to the state, not a copy, so the object ORDER_CHECK() returns has to
// outlive this controller.
MatchSummaryOverviewDataController::MatchSummaryOverviewDataController()
    : orderCheckStates{std::cref(TutorialStateIdentifiers::ExplainMatchSecondSummary::ORDER_CHECK())} {}

// Gives callbacks a test to run when they fire, not a pointer to keep. A test made during load 3
// returns null once loads_ is 4 or the controller is gone. It takes the count at the moment of the
// call, so it has to be made after LoadContent has raised it.
std::function<MatchSummaryOverviewDataController*()> MatchSummaryOverviewDataController::Current() {
    return [self = engine::Handle<MatchSummaryOverviewDataController>(*this), load = loads_]() -> MatchSummaryOverviewDataController* {
        MatchSummaryOverviewDataController* live = self.Get();
        return live != nullptr && live->loads_ == load ? live : nullptr;
    };
}

void MatchSummaryOverviewDataController::LoadContent() {
    // Comes first, so answers still due for the previous match fail their test from here on and
    // cannot write into the page being reset.
    ++loads_;
    // Without a result SetupFromMatchType returns at once, so no mode can be set up from the
    // previous match while the new one loads.
    result_.reset();
    viewpoint_.clear();
    matchGUID_ = DataContext() ? DataContext()->ID() : std::string();
    Show(teamStatusParent, false);
    // Each load may offer the ad anew; CheckForAdOffer does nothing while this is set.
    adClosed_ = false;
    if (auto* status = teamStatusContainer.Get()) status->EnableBoosting(false);
    // The container is switched on inside its hidden parent, and the ad off. When SetupTeamStatus
    // later shows the parent, the team status appears and not an ad left from the last load.
    Show(teamStatusContainer, true);
    Show(adContainer, false);
    // The root closes the summary without a match.
    if (matchGUID_.empty()) return;

    const auto current = Current();
    StartWithMatchResult(
        *this, DataContext(), matchGUID_,
        [current]() -> std::shared_ptr<framework::core::requests::RequestGroup> {
            MatchSummaryOverviewDataController* live = current();
            return live != nullptr ? live->ActiveRequestGroup() : nullptr;
        },
        [current](const std::string& viewpoint, MatchResult result, bool isMyViewpoint) {
            MatchSummaryOverviewDataController* shown = current();
            if (shown == nullptr) return;
            shown->viewpoint_ = viewpoint;
            // Viewpoint and result are stored before any mode is chosen, because
            // SetupFromMatchType reads both from the controller.
            shown->result_ = result;
            shown->SetupResult(result);
            // Seen from another team's side, the page stops at score, emblems and audience. The
            // match type is not asked for, so the team status with its boosters stays hidden.
            if (!isMyViewpoint) {
                shown->SetupAudience(result);
                return;
            }
            // A fake match is treated as a league match without asking for its type, so it cannot
            // reach the challenge mode.
            if (result.IsFakeMatch()) {
                shown->SetupFromMatchType(MatchType::LEAGUE);
                return;
            }
            shown->DataRequest(
                &MatchSummaryRequests::RequestGetMatchType,
                [current](MatchType matchType) {
                    if (MatchSummaryOverviewDataController* typed = current()) typed->SetupFromMatchType(matchType);
                },
                {}, MatchSummaryRequests::Id(shown->matchGUID_));
        });
}

// The scroller goes back to its first page each time the scene is enabled, whatever page it was
// left on.
void MatchSummaryOverviewDataController::SceneEnabled() {
    if (toolkit::scroll::ScrollSnap* snap = pageScrollSnap.Get()) {
        snap->SetTarget(0, false);
        snap->SnapToTarget(false);
    }
}

// Clears the mark that TutorialStateRefreshed sets; while it is set, the order checks there are
// skipped.
void MatchSummaryOverviewDataController::TransitionedFrom() { currentTutorial_ = NO_TUTORIAL; }

// The way the summary was opened counts before the type: watched live wins over missed, and the
// type matters only for a match watched live. A challenge opened without either flag therefore
// gets the history mode and shows no team status.
void MatchSummaryOverviewDataController::SetupFromMatchType(MatchType matchType) {
    if (!result_) return;
    const MatchResult result = *result_;
    if (Flag(DataContext(), DataContextIdentifiers::MatchSummary::WAS_WATCHED_LIVE())) {
        if (matchType == MatchType::CHALLENGE) {
            SetChallengeMode(result, viewpoint_);
        } else {
            SetLeagueMode(result, viewpoint_);
        }
    } else if (Flag(DataContext(), DataContextIdentifiers::MatchSummary::IS_MISSED_LEAGUE_MATCH())) {
        SetMissedLeagueMatchMode(result, viewpoint_);
    } else {
        SetMatchHistoryMode(result, viewpoint_);
    }
}

void MatchSummaryOverviewDataController::SetLeagueMode(const MatchResult& result, const std::string& /*viewpoint*/) {
    SetupAudience(result);
}

// The one mode that adds the team status, and with it the boosters and the ad offer.
void MatchSummaryOverviewDataController::SetChallengeMode(const MatchResult& result, const std::string& /*viewpoint*/) {
    SetupAudience(result);
    SetupTeamStatus();
}

void MatchSummaryOverviewDataController::SetMissedLeagueMatchMode(const MatchResult& result,
                                                                  const std::string& /*viewpoint*/) {
    SetupAudience(result);
}

void MatchSummaryOverviewDataController::SetMatchHistoryMode(const MatchResult& result, const std::string& /*viewpoint*/) {
    SetupAudience(result);
}

void MatchSummaryOverviewDataController::SetupResult(const MatchResult& result) {
    // The count is taken from the first team's side, so the away score needs the same call with
    // the teams swapped.
    SetText(homeTeamScoreText, std::to_string(RecordCounting::CountGamePointsVs(result.TeamHome(), result.TeamAway())));
    SetText(awayTeamScoreText, std::to_string(RecordCounting::CountGamePointsVs(result.TeamAway(), result.TeamHome())));
    const auto current = Current();
    const auto group = ActiveRequestGroup();
    // The answers reach the callback in the order the requests were added, home before away.
    // Changing the order here alone would swap the emblems.
    group->AddRequest(&TeamEmblemRequests::RequestTeamEmblemInTeam, {}, result.TeamHome().Identifier());
    group->AddRequest(&TeamEmblemRequests::RequestTeamEmblemInTeam, {}, result.TeamAway().Identifier());
    group->StartHandledRequests([current](TeamEmblemDataContainer home, TeamEmblemDataContainer away) {
        MatchSummaryOverviewDataController* live = current();
        if (live == nullptr) return;
        if (auto* emblem = live->homeTeamEmblem.Get()) emblem->ApplyEmblem(home);
        if (auto* emblem = live->awayTeamEmblem.Get()) emblem->ApplyEmblem(away);
    });
}

// Always the home team's: its arena hosted the match.
void MatchSummaryOverviewDataController::SetupAudience(const MatchResult& result) {
    // The team may lack an identifier. The arena request takes a plain string and gets an empty
    // one then, while the other two are passed the optional itself.
    const std::optional<std::string> home = result.TeamHome().Identifier();
    const auto current = Current();
    const auto group = ActiveRequestGroup();
    group->AddRequest(&ArenaRequests::RequestGetArenaNameInTeam, {}, home.value_or(std::string()));
    group->AddRequest(&TeamInfoRequests::RequestGetTeamNameInTeam, {}, home);
    group->AddRequest(&MatchSummaryRequests::RequestGetMatchEarnings, {}, MatchSummaryRequests::Id(matchGUID_), home);
    // The callback receives the status itself, and one failure counts for the whole group: arena
    // name and attendance then stay as they were.
    group->StartRequests([current](RequestStatus status, std::optional<std::string> arenaName,
                                   std::optional<std::string> teamName, MatchEarningsDataContainer earnings) {
        MatchSummaryOverviewDataController* live = current();
        if (live == nullptr || !status.IsSuccess()) return;
        std::string arena;
        // An arena without a name is called after its team and the translated facility type: a
        // team "Rovers" and the word "Arena" give "Rovers Arena".
        if (arenaName) {
            arena = *arenaName;
        } else {
            std::string facility;
            if (const auto translations = shell::references::TranslationReferenceManager::Instance()) {
                facility = translations->GetString(::Enum::Services::Club::FacilityType::ARENA);
            }
            arena = teamName.value_or(std::string()) + " " + facility;
        }
        SetText(live->arenaNameText, arena);
        if (engine::Slider* bar = live->attendanceBar.Get()) {
            // The maximum goes first, so the value is set against this match's range and not
            // against that of the match shown before.
            bar->SetMaxValue(static_cast<float>(earnings.MaxAttendance()));
            bar->SetValue(static_cast<float>(earnings.Attendance()));
        }
        // An attendance of 900 out of 1200 reads "900 / 1200". Only the part from the slash on has
        // a fixed colour, white; the first number takes the label's own colour, which SetColors
        // sets to the home team's.
        SetText(live->attendanceText, std::to_string(earnings.Attendance()) + " <color=#FFFFFF>/ " +
                                          std::to_string(earnings.MaxAttendance()) + "</color>");
    });
}

// Runs on entering the challenge mode and again after each booster or claimed ad reward, so it
// must stand being repeated. The parent is shown at once, the numbers follow with the answer.
void MatchSummaryOverviewDataController::SetupTeamStatus() {
    Show(teamStatusParent, true);
    if (auto* status = teamStatusContainer.Get()) status->EnableBoosting(true);
    // Runs beside the status requests and is not waited for. If an offer is found, it takes the
    // container's place, whether or not the numbers have arrived.
    CheckForAdOffer();

    const auto current = Current();
    const auto group = ActiveRequestGroup();
    // The callback takes these nine answers by position, and all as std::int32_t. Two requests
    // swapped here would still fit and would show, for example, morale as energy, so both lists
    // have to change together.
    group->AddRequest(&TeamInfoRequests::RequestGetTeamAverageEnergy, {});
    group->AddRequest(&TeamInfoRequests::RequestGetTeamAverageMorale, {});
    group->AddRequest(&TeamInfoRequests::RequestGetPreparation, {});
    group->AddRequest(&InventoryRequests::RequestGetEnergyBoosterAmount, {});
    group->AddRequest(&InventoryRequests::RequestGetMoraleBoosterAmount, {});
    group->AddRequest(&InventoryRequests::RequestGetHealingBoosterAmount, {});
    group->AddRequest(&InventoryRequests::RequestGetTeamBoostCost, {}, BoosterCardType::ENERGY);
    group->AddRequest(&InventoryRequests::RequestGetTeamBoostCost, {}, BoosterCardType::MORALE);
    group->AddRequest(&InventoryRequests::RequestGetTeamBoostCost, {}, BoosterCardType::HEALING);
    group->StartRequests([current](RequestStatus status, std::int32_t energy, std::int32_t morale, std::int32_t preparation,
                                   std::int32_t energyBoosters, std::int32_t moraleBoosters, std::int32_t healingBoosters,
                                   std::int32_t energyCost, std::int32_t moraleCost, std::int32_t healingCost) {
        MatchSummaryOverviewDataController* live = current();
        // On failure the earlier numbers stay and the tutorial check below is not finished.
        if (live == nullptr || !status.IsSuccess()) return;
        // With the term "Preparation" and a value of 45 the labels read "Preparation 45%".
        const std::string text = platform::text::Format("{0} {1}%", LocalizationManager::Term("general/preparation"), preparation);
        for (const auto& label : live->preparationTexts) SetText(label, text);
        if (engine::Slider* bar = live->preparationBar.Get()) bar->SetValue(static_cast<float>(preparation));
        if (auto* styler = live->preparationBarStyler.Get()) styler->SetColorFromDefinition(PreparationScheme(preparation));
        if (auto* container = live->teamStatusContainer.Get()) {
            container->Setup(energy, morale, preparation, energyBoosters, moraleBoosters, healingBoosters, energyCost,
                             moraleCost, healingCost);
        }
        // Comes last, so the order check can only finish once the status values are on the page.
        if (const auto tutorials = TutorialManager::Instance()) {
            tutorials->TryFinishTutorialState(TutorialStateIdentifiers::ExplainMatchSummary::ORDER_CHECK());
        }
    });
}

// The flag is tested twice: here to spare the request, and in the answer because the offer may
// have been closed in between.
void MatchSummaryOverviewDataController::CheckForAdOffer() {
    if (adClosed_) return;
    const auto current = Current();
    DataRequest(
        &ShopRequests::GetAdTeamEnergyBoostInfo,
        [current](AdTeamEnergyBoostDataContainer boost) {
            MatchSummaryOverviewDataController* live = current();
            // Closed or used while the answer was on its way: it stays closed.
            if (live == nullptr || live->adClosed_) return;
            // Two separate conditions: the boost must still be usable and an ad must be ready to
            // play. If either fails, the team status simply stays in view.
            if (!boost.CanUse() || !services::ads::AdManager::IsRewardedAdAvailable()) return;
            // Status and offer take turns in the same place; CloseAdOffer is the way back.
            Show(live->teamStatusContainer, false);
            Show(live->adContainer, true);
            // With 2 of 3 uses left, "2/3" is put into the translated text.
            SetText(live->availableText,
                    StringExtensions::InsertParameters(LocalizationManager::Term("ads/x_available"),
                                                       platform::text::Format("{0}/{1}", boost.RemainingUses(),
                                                                              boost.MaxUses())));
        },
        {});
}

// The ad's outcome comes back later, so the load is tested again when it ends. If the summary has
// moved on to another match by then, neither the claim nor the error popup follows.
void MatchSummaryOverviewDataController::PlayAd() {
    const auto current = Current();
    services::ads::AdManager::ShowAd(
        AnalyticsIdentifiers::AdPlacement::AFTER_CHALLENGE_GAME().Identifier(), [current](bool shown, bool rewarded) {
            MatchSummaryOverviewDataController* live = current();
            if (live == nullptr) return;
            // Set before the outcome is looked at, so a SetupTeamStatus that runs while the claim
            // is under way does not ask for another offer.
            live->adClosed_ = true;
            // An ad that was shown but earned no reward takes the same path as one that could not
            // be shown: error popup, then the offer closes.
            if (shown && rewarded) {
                live->DataRequest(
                    &ShopRequests::RequestClaimAdTeamEnergyBoost,
                    [current] {
                        MatchSummaryOverviewDataController* claimed = current();
                        if (claimed == nullptr) return;
                        // Reads the energy again now that the boost is claimed. The offer check
                        // inside returns at once because adClosed_ is set, and CloseAdOffer then
                        // brings the status back into view.
                        claimed->SetupTeamStatus();
                        claimed->CloseAdOffer();
                    },
                    {}, true);
                return;
            }
            if (const auto popups = shell::popups::GenericPopupDialogManager::Instance()) {
                popups->OpenErrorPopup(LocalizationManager::Term("error/header/something_went_wrong"),
                                       LocalizationManager::Term("error/content/please_try_again"),
                                       shell::popups::GenericTransitionOption::DEFAULT);
            }
            live->CloseAdOffer();
        });
}

// Setting the flag is what makes the closing last: without it, the next SetupTeamStatus, for
// example after a booster, would ask for the offer again.
void MatchSummaryOverviewDataController::CloseAdOffer() {
    adClosed_ = true;
    Show(teamStatusContainer, true);
    Show(adContainer, false);
}

void MatchSummaryOverviewDataController::BoostAllPlayersEnergy() { TeamBoost(BoosterCardType::ENERGY); }
void MatchSummaryOverviewDataController::BoostAllPlayersMorale() { TeamBoost(BoosterCardType::MORALE); }
void MatchSummaryOverviewDataController::HealAllPlayersInjuries() { TeamBoost(BoosterCardType::HEALING); }

// Shared by the three booster buttons, which differ only in the card type. The request leaves its
// status to the callback, so HandleRequestStatus has to run there; after a failure nothing is
// refreshed and no event is sent.
void MatchSummaryOverviewDataController::TeamBoost(BoosterCardType type) {
    Logger::LogInfo("Match Summary - Use Booster Attempt");
    const auto current = Current();
    UnhandledDataRequest(
        &InventoryRequests::RequestUseTeamBoost,
        [current, type](RequestStatus status) {
            if (!framework::core::status_policy::HandleRequestStatus(status, {})) {
                Logger::LogInfo("Match Summary - Use Booster Failed");
                return;
            }
            Logger::LogInfo("Match Summary - Use Booster Succeeded");
            // Only the page refresh depends on the load. The booster has been used even if the
            // summary is gone or shows another match by now, so the event and the analytics entry
            // below stay outside this test.
            if (MatchSummaryOverviewDataController* live = current()) {
                live->SetupTeamStatus();
                // Whatever the challenge: the boost may lift what forbade playing again.
                if (auto* root = live->Object().GetComponent<MatchSummaryDataController>()) root->SetupPlayAgain();
            }
            if (const auto events = framework::core::app_events::EventManager::Instance()) {
                events->OnSuccessfulBooster.Trigger();
            }
            services::analytics::AnalyticsManager::LogUseBoosterEvent(type, true);
        },
        type, false);
}

// The away colour is left out because the attendance belongs to the home team's arena.
void MatchSummaryOverviewDataController::SetColors(const engine::Color& home, const engine::Color& /*away*/) {
    if (engine::TextLabel* text = attendanceText.Get()) text->SetColor(home);
    if (engine::Image* fill = attendanceBarFill.Get()) fill->SetColor(home);
}

void MatchSummaryOverviewDataController::TutorialStateRefreshed() {
    const auto tutorials = TutorialManager::Instance();
    if (!tutorials) return;
    // A plain handle and not Current(): the tutorial steps do not depend on which match is loaded,
    // so a reload in between does not cancel them.
    const auto self = engine::Handle<MatchSummaryOverviewDataController>(*this);
    // Ends as soon as a callback has set currentTutorial_. With the one state the constructor puts
    // in the list, that is index 0; once it is set, later refreshes skip the loop until
    // TransitionedFrom clears it.
    for (std::size_t i = 0; i < orderCheckStates.size() && currentTutorial_ == NO_TUTORIAL; ++i) {
        const int index = static_cast<int>(i);
        tutorials->TryFinishTutorialState(orderCheckStates[i].get(), [self, index] {
            if (MatchSummaryOverviewDataController* live = self.Get()) live->currentTutorial_ = index;
        });
    }
    // Both triggers are tried on every refresh, whatever the loop above found; which highlight
    // appears is up to the tutorial manager.
    tutorials->TryTriggerTutorialState(TutorialStateIdentifiers::ExplainMatchSecondSummary::ATTENDANCE(), [self] {
        if (MatchSummaryOverviewDataController* live = self.Get()) live->HighlightAttendance();
    });
    tutorials->TryTriggerTutorialState(TutorialStateIdentifiers::ExplainMatchSummary::ENERGY_DRAIN(), [self] {
        if (MatchSummaryOverviewDataController* live = self.Get()) live->HighlightTeamStatus();
    });
}

void MatchSummaryOverviewDataController::HighlightAttendance() {
    const auto highlighter = Highlighter::Instance();
    engine::SceneObject* target = arenaContainer.Get();
    // Without a highlighter or the arena container nothing is highlighted and the page stays as it
    // is.
    if (!highlighter || target == nullptr) return;
    Highlighter::TutorialSettings settings;
    settings.TargetVisibility = Highlighter::Visibility::VISIBLE;
    highlighter->HighlightTutorial(*target, LocalizationManager::Term("tutorial/new/explain_second_match_summary/attendees"),
                                   TutorialStateIdentifiers::ExplainMatchSecondSummary::ATTENDANCE(), std::move(settings));
}

void MatchSummaryOverviewDataController::HighlightTeamStatus() {
    const auto highlighter = Highlighter::Instance();
    auto* target = teamStatusContainer.Get();
    if (!highlighter || target == nullptr) return;
    Highlighter::TutorialSettings settings;
    settings.TargetVisibility = Highlighter::Visibility::VISIBLE;
    settings.Header = LocalizationManager::Term("general/energy");
    // The picture is an extra: without the image manager the highlight still appears, with the
    // header text alone.
    if (const auto images = shell::references::ImageReferenceManager::Instance()) {
        settings.HeaderSuffixImage = images->GetImage(shell::references::TutorialHeaderImageType::ENERGY_CARD);
    }
    highlighter->HighlightTutorial(target->Object(), LocalizationManager::Term("tutorial/new/explain_first_match_summary/energy"),
                                   TutorialStateIdentifiers::ExplainMatchSummary::ENERGY_DRAIN(), std::move(settings));
}

}  // namespace game::screens::match::summary

#include "game/screens/home/home_data_controller.h"

#include <algorithm>
#include <utility>

#include "client_data/facilities/upgrades/facility_records.h"
#include "client_data/league/records/league_data_container.h"
#include "client_data/league/records/league_records.h"
#include "client_data/events/subscribable_event_manager.h"
#include "engine/loop/timed_actions.h"
#include "client_data/match/records/match_schedule_records.h"
#include "client_data/rewards/records/season_pass_data_containers.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/events/base_event_handler.h"
#include "game/framework/core/identifiers/analytics_identifiers.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/screens/home/home_screen_requests.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/progress/preparation_bar.h"
#include "game/views/challenge/play_challenge_widget.h"
#include "game/views/facilities/facility_views.h"
#include "game/views/home/upcoming_match_views.h"
#include "game/views/league/league_button_widget.h"
#include "game/views/league/league_emblem.h"
#include "game/views/team/jersey/team_emblem.h"
#include "game/views/season_pass/season_pass_views.h"

namespace game::screens::home {

using client_data::league::LeagueDataContainer;
using client_data::match::records::UpcomingMatchDataContainer;
using client_data::onboarding::QualificationRoundState;
using framework::core::app_events::EventManager;
using framework::core::events::Handler;
using framework::core::identifiers::AnalyticsIdentifiers;
using framework::core::identifiers::TutorialStateIdentifiers;
using Rounds = HomeScreenRequests::Qualification::RoundList;
using framework::core::identifiers::PreferenceIdentifiers;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::time::TimeSpan;
using services::preferences::PreferenceUtilities;

namespace {

void SetActive(const engine::Handle<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* live = object.Get()) live->SetActive(active);
}

template <class T>
void SetActive(const engine::Handle<T>& component, bool active) {
    if (T* live = component.Get()) live->Object().SetActive(active);
}

void SetText(const engine::Handle<engine::TextLabel>& label, const std::string& text) {
    if (engine::TextLabel* live = label.Get()) live->SetText(text);
}

}  // namespace

struct HomeDataController::Listener {
    engine::Handle<HomeDataController> self;
    void LobbyUpdated() {
        if (HomeDataController* live = self.Get()) live->RefreshChallengeButton();
    }
};

void HomeDataController::TransitionedTo() {
    if (listener_) return;
    listener_ = std::make_shared<Listener>(Listener{engine::Handle<HomeDataController>(*this)});
    client_data::events::SubscribableEventManager::OnCupLobbyUpdated().Subscribe(listener_, &Listener::LobbyUpdated);
}

void HomeDataController::TransitionedFrom() {
    if (!listener_) return;
    client_data::events::SubscribableEventManager::OnCupLobbyUpdated().Desubscribe(listener_, &Listener::LobbyUpdated);
    listener_.reset();
}

void HomeDataController::RefreshChallengeButton() {
    DataRequest(
        HomeScreenRequests::Current()->RequestGetChallenges,
        [self = engine::Handle<HomeDataController>(*this)](HomeScreenRequests::Challenges::InfoArray challenges) {
            HomeDataController* live = self.Get();
            if (live == nullptr) return;
            if (auto* widget = live->playChallengeWidget.Get()) widget->Refresh(challenges);
        },
        {});
}

void HomeDataController::OnWake() {
    if (const auto events = EventManager::Instance()) {
        events->OnMatchUpdate.Subscribe(Handler<>::Of(*this, &HomeDataController::ForceNextUpdate));
        events->OnLogIn.Subscribe(Handler<>::Of(*this, &HomeDataController::ForceNextUpdate));
        events->OnLogOut.Subscribe(Handler<>::Of(*this, &HomeDataController::ForceNextUpdate));
    }
    if (auto transitions = shell::scenes::TransitionManager::Instance(); auto* manager = transitions.Get()) {
        manager->SetReloadHook(framework::core::scene_type::SceneType::HOME,
                               [self = engine::Handle<HomeDataController>(*this)] {
                                   if (HomeDataController* live = self.Get()) live->ForceNextUpdate();
                               });
    }
}

void HomeDataController::OnDestroyed() {
    if (const auto events = EventManager::Instance()) {
        events->OnMatchUpdate.Unsubscribe(Handler<>::Of(*this, &HomeDataController::ForceNextUpdate));
        events->OnLogIn.Unsubscribe(Handler<>::Of(*this, &HomeDataController::ForceNextUpdate));
        events->OnLogOut.Unsubscribe(Handler<>::Of(*this, &HomeDataController::ForceNextUpdate));
    }
    if (auto transitions = shell::scenes::TransitionManager::Instance(); auto* manager = transitions.Get()) {
        manager->SetReloadHook(framework::core::scene_type::SceneType::HOME, {});
    }
    TransitionedFrom();
}

bool HomeDataController::TallEnoughScreen(float width, float height) {
    return height > 0.0F && width / height <= TALL_ENOUGH_SCREEN_ASPECT;
}

void HomeDataController::RefreshEverything() {
    const auto requests = HomeScreenRequests::Current();
    const engine::Handle<HomeDataController> self(*this);
    DataRequest(
        requests->RequestGetFacilityInMyTeam,
        [self](HomeScreenRequests::Facility arena) {
            PreferenceUtilities::SetPreference(PreferenceIdentifiers::ARENA_BACKGROUND_LEVEL(), arena.Level());
            if (HomeDataController* live = self.Get()) {
                if (auto* background = live->arenaLevelBackground.Get()) background->Refresh();
            }
        },
        {}, HomeScreenRequests::FacilityType::ARENA);
    DataRequest(
        requests->RequestGetPreparation,
        [self](std::int32_t preparation) {
            HomeDataController* live = self.Get();
            if (live == nullptr) return;
            if (auto* bar = live->preparationBar.Get()) bar->Setup(preparation, true);
        },
        {});
    DataRequest(
        requests->RequestGetSeasonPass,
        [self](client_data::rewards::records::SeasonPassDataContainer seasonPass) {
            HomeDataController* live = self.Get();
            if (live == nullptr) return;
            if (auto* widget = live->seasonPassWidget.Get()) widget->Refresh(seasonPass);
        },
        {});
    if (nextUpdate_ < DateTime::UtcNow()) {
        RefreshChallengeButton();
        CheckAndClaimHiddenQualificationRewards([self] {
            if (HomeDataController* live = self.Get()) live->RequestUpcomingMatch();
        });
    }
    RefreshObjectStates();
}

void HomeDataController::RequestUpcomingMatch() {
    const auto requests = HomeScreenRequests::Current();
    UnhandledDataRequest(
        requests->RequestGetUpcomingMatch,
        [self = engine::Handle<HomeDataController>(*this)](RequestStatus status, UpcomingMatchDataContainer match) {
            if (HomeDataController* live = self.Get()) live->UpcomingMatchAnswered(status, match);
        },
        true);
}

void HomeDataController::UpcomingMatchAnswered(const RequestStatus& status, const UpcomingMatchDataContainer& match) {
    // The record keeps the start on the device clock already: compared as it is.
    const DateTime now = DateTime::UtcNow();
    float seconds = static_cast<float>(DATA_REFRESH_INTERVAL_SECONDS);
    if (match.StartTime() > now) seconds = std::min(seconds, static_cast<float>((match.StartTime() - now).TotalSeconds()));
    nextUpdate_ = now + TimeSpan::FromSeconds(seconds);

    if (!status.IsSuccess() && status.Code() != RequestStatusCode::IsOnboarding) {
        isInQualification_ = false;
        hasClaimableQualificationReward_ = false;
        SetActive(upcomingMatchWidget, false);
        RequestUpcomingSeason();
        return;
    }
    SetActive(upcomingSeasonWidget, false);
    const bool hasMatch = status.IsSuccess() && match.GUID().has_value();
    SetActive(upcomingMatchWidget, hasMatch);
    if (hasMatch) {
        if (auto* widget = upcomingMatchWidget.Get()) widget->SetUpcomingMatch(match);
    }
    RefreshLeague();
}

void HomeDataController::RequestUpcomingSeason() {
    const auto requests = HomeScreenRequests::Current();
    const auto group = ActiveRequestGroup();
    group->AddRequest(requests->RequestGetCurrentLeagueSeasonSummary, {});
    group->AddRequest(requests->RequestGetMyNextLeague, {});
    group->AddRequest(requests->RequestGetConfigLeagueEndTime, {});
    group->AddRequest(requests->RequestGetConfigEndOfSeasonPaddingSeconds, {});
    const engine::Handle<HomeDataController> self(*this);
    group->StartRequests([self](RequestStatus status, client_data::league::LeagueSeasonSummaryDataContainer,
                                LeagueDataContainer next, DateTime endTime, float padding) {
        HomeDataController* live = self.Get();
        if (live == nullptr) return;
        if (status.IsSuccess()) {
            SetActive(live->upcomingSeasonWidget, true);
            if (auto* widget = live->upcomingSeasonWidget.Get()) {
                widget->SetUpcomingSeason(next, true);
                widget->SetSeasonEndTimer(endTime, padding);
            }
            // The league end time is on the device clock, as local actions are.
            if (const auto events = EventManager::Instance()) {
                events->InvokeLocalAction(engine::ActionKey::Bind(*live, &HomeDataController::RefreshEverything),
                                          endTime.AddSeconds(padding));
            }
            live->RegisterLeagueWidget();
            live->RefreshLeague();
            return;
        }
        live->UnhandledDataRequest(
            HomeScreenRequests::Current()->RequestGetLeagueInMyTeam,
            [self](RequestStatus leagueStatus, LeagueDataContainer league) {
                HomeDataController* again = self.Get();
                if (again == nullptr) return;
                SetActive(again->upcomingSeasonWidget, leagueStatus.IsSuccess());
                if (leagueStatus.IsSuccess()) {
                    if (auto* widget = again->upcomingSeasonWidget.Get()) widget->SetUpcomingSeason(league, false);
                }
                again->RegisterLeagueWidget();
                again->RefreshLeague();
            });
    });
}

void HomeDataController::RegisterLeagueWidget() {
    if (auto* widget = leagueWidget.Get()) {
        TutorialObjectLoaded(TutorialStateIdentifiers::ExplainPromotion::LEAGUE_WIDGET(), widget->Object());
    }
}

void HomeDataController::RefreshLeague() {
    UnhandledDataRequest(
        HomeScreenRequests::Current()->RequestGetLeagueInMyTeam,
        [self = engine::Handle<HomeDataController>(*this)](RequestStatus status, LeagueDataContainer league) {
            HomeDataController* live = self.Get();
            if (live == nullptr) return;
            if (status.IsSuccess() && league.IsQualificationLeague()) {
                SetActive(live->leagueWidget, false);
                live->RefreshQualification();
                return;
            }
            SetActive(live->leagueWidget, true);
            live->RegisterLeagueWidget();
            live->isInQualification_ = false;
            live->hasClaimableQualificationReward_ = false;
            live->RefreshObjectStates();
        });
}

void HomeDataController::RefreshQualification() {
    UnhandledDataRequest(
        HomeScreenRequests::Current()->RequestGetQualificationRounds,
        [self = engine::Handle<HomeDataController>(*this)](RequestStatus status, Rounds rounds) {
            HomeDataController* live = self.Get();
            if (live == nullptr) return;
            std::size_t current = 0;
            bool found = false;
            bool anyFuture = false;
            if (status.IsSuccess() && rounds) {
                for (std::size_t i = 0; i < rounds->size(); ++i) {
                    const QualificationRoundState state = (*rounds)[i].State();
                    if (!found && (state == QualificationRoundState::CURRENT ||
                                   state == QualificationRoundState::FINISHED_AND_CLAIMABLE)) {
                        current = i;
                        found = true;
                    }
                    anyFuture |= state == QualificationRoundState::FUTURE;
                }
            }
            if (!found) {
                live->isInQualification_ = false;
                live->hasClaimableQualificationReward_ = false;
                live->RefreshObjectStates();
                return;
            }
            const bool claimable = (*rounds)[current].State() == QualificationRoundState::FINISHED_AND_CLAIMABLE;
            live->isInQualification_ = true;
            live->hasClaimableQualificationReward_ = claimable && !anyFuture;
            live->RefreshObjectStates();
            using shell::localization::LocalizationManager;
            if (claimable) {
                live->DataRequest(
                    HomeScreenRequests::Current()->RequestGetMyNextLeague,
                    [self](LeagueDataContainer next) {
                        HomeDataController* again = self.Get();
                        if (again == nullptr) return;
                        if (auto* emblem = again->qualificationLeagueEmblem.Get()) emblem->Setup(next);
                        SetText(again->qualificationPlayButtonHeaderText, LocalizationManager::Term("general/claim"));
                        again->qualificationButtonAction_ = [self] {
                            if (HomeDataController* pressed = self.Get()) pressed->ClaimQualificationReward();
                        };
                    },
                    {});
            } else {
                SetText(live->qualificationPlayButtonHeaderText, LocalizationManager::Term("general/play"));
                live->qualificationButtonAction_ = [] {
                    if (auto transitions = shell::scenes::TransitionManager::Instance(); auto* manager = transitions.Get()) {
                        manager->TransitionToScene(framework::core::scene_type::SceneType::UPCOMING_MATCH);
                    }
                };
            }
            SetText(live->qualificationPlayButtonDescriptionText,
                    toolkit::basics::StringExtensions::InsertParameters(
                        LocalizationManager::Term("match/qualification_game_x_of_y"),
                        {std::to_string(current + 1), std::to_string(rounds->size())}));
        });
}

void HomeDataController::CheckAndClaimHiddenQualificationRewards(std::function<void()> then) {
    const engine::Handle<HomeDataController> self(*this);
    UnhandledDataRequest(
        HomeScreenRequests::Current()->RequestGetLeagueInMyTeam,
        [self, then](RequestStatus status, LeagueDataContainer league) {
            HomeDataController* live = self.Get();
            if (live == nullptr) return;
            if (!status.IsSuccess() || !league.IsQualificationLeague()) {
                then();
                return;
            }
            live->UnhandledDataRequest(
                HomeScreenRequests::Current()->RequestGetQualificationRounds,
                [self, then](RequestStatus roundsStatus, Rounds rounds) {
                    HomeDataController* again = self.Get();
                    if (again == nullptr) return;
                    if (!roundsStatus.IsSuccess() || !rounds) {
                        then();
                        return;
                    }
                    int claimable = 0;
                    int future = 0;
                    int number = 0;
                    for (const auto& round : *rounds) {
                        if (claimable == 0) ++number;
                        if (round.State() == QualificationRoundState::FINISHED_AND_CLAIMABLE) ++claimable;
                        if (round.State() == QualificationRoundState::FUTURE) ++future;
                    }
                    // The final round's reward, with nothing left to play, waits for the claim button.
                    if (claimable == 0 || (claimable < 2 && future == 0)) {
                        then();
                        return;
                    }
                    again->UnhandledDataRequest(
                        HomeScreenRequests::Current()->RequestClaimNextQualificationMatchReward,
                        [then, number](RequestStatus) {
                            services::analytics::AnalyticsManager::LogEvent(
                                AnalyticsIdentifiers::Qualification::CLAIM_QUALIFICATION().WithSuffix(number));
                            then();
                        });
                });
        });
}

void HomeDataController::ClaimQualificationReward() {
    const engine::Handle<HomeDataController> self(*this);
    DataRequest(
        HomeScreenRequests::Current()->RequestGetQualificationRounds,
        [self](Rounds rounds) {
            HomeDataController* live = self.Get();
            if (live == nullptr) return;
            int number = 1;
            if (rounds) {
                for (const auto& round : *rounds) {
                    number += round.State() == QualificationRoundState::FINISHED_AND_CLAIMED ? 1 : 0;
                }
            }
            live->DataRequest(
                HomeScreenRequests::Current()->RequestClaimNextQualificationMatchReward,
                [self, number]() {
                    services::analytics::AnalyticsManager::LogEvent(
                        AnalyticsIdentifiers::Qualification::CLAIM_QUALIFICATION().WithSuffix(number));
                    HomeDataController* again = self.Get();
                    if (again == nullptr) return;
                    again->ForceNextUpdate();
                    if (auto transitions = shell::scenes::TransitionManager::Instance(); auto* manager = transitions.Get()) {
                        manager->ReloadScene(false);
                    }
                },
                {});
        },
        {});
}

void HomeDataController::PressQualificationButton() {
    if (qualificationButtonAction_) qualificationButtonAction_();
}

void HomeDataController::RefreshObjectStates() {
    const bool claimFinal = isInQualification_ && hasClaimableQualificationReward_;
    SetActive(regularContentContainer, !claimFinal);
    SetActive(qualificationClaimContentContainer, claimFinal);
    SetActive(qualificationPlayButton, isInQualification_);
    SetActive(challengeButton, !isInQualification_);
    SetActive(seasonPassWidget, !isInQualification_);
    if (isInQualification_) {
        if (engine::SceneObject* button = qualificationPlayButton.Get()) {
            TutorialObjectLoaded(TutorialStateIdentifiers::SelectMatchCard::Optional::GO_TO_UPCOMING_MATCH(), *button);
        }
    }
}

}  // namespace game::screens::home

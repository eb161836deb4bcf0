#include "game/screens/home/home_data_controller.h"

#include <algorithm>
#include <utility>

#include "client_data/facilities/upgrades/facility_records.h"
#include "client_data/match/records/match_schedule_records.h"
#include "client_data/rewards/records/season_pass_data_containers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/screens/home/home_screen_requests.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/toolkit/progress/preparation_bar.h"
#include "game/views/facilities/facility_views.h"
#include "game/views/home/upcoming_match_views.h"
#include "game/views/league/league_emblem.h"
#include "game/views/team/jersey/team_emblem.h"
#include "game/views/season_pass/season_pass_views.h"

namespace game::screens::home {

using client_data::match::records::UpcomingMatchDataContainer;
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

}  // namespace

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
    if (nextUpdate_ < DateTime::UtcNow()) RequestUpcomingMatch();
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
        RefreshObjectStates();
        return;
    }
    SetActive(upcomingSeasonWidget, false);
    const bool hasMatch = status.IsSuccess() && match.GUID().has_value();
    SetActive(upcomingMatchWidget, hasMatch);
    if (hasMatch) {
        if (auto* widget = upcomingMatchWidget.Get()) widget->SetUpcomingMatch(match);
    }
}

void HomeDataController::RefreshObjectStates() {
    const bool claimFinal = isInQualification_ && hasClaimableQualificationReward_;
    SetActive(regularContentContainer, !claimFinal);
    SetActive(qualificationClaimContentContainer, claimFinal);
    SetActive(qualificationPlayButton, isInQualification_);
    SetActive(challengeButton, !isInQualification_);
    SetActive(seasonPassWidget, !isInQualification_);
}

}  // namespace game::screens::home

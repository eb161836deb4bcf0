#pragma once
// The onboarding requests of the registration, notification and daily-login
// screens: the notification reward (claimed or not, its claim, its amount)
// and the new user's daily login reward (available now, its schedule, its
// claim). Each request runs its body as a tracked task under its own name
// and answers once, on the main thread, with a status first; a body's error
// answers FAIL with default results.
//
// A body that needs the signed-in user's game-account record answers
// NotFound (704) when there is none; the availability requests also need
// the user's shop record.
//
// The club-creation requests: the local ones change or read the creation
// data (OnboardingManager) at once, on the caller's thread, and answer
// SUCCESS at the next pump; the palette check alone can refuse (403). The
// nationalities on offer come from the public document, and the three save
// requests send parts of the creation data, read when their body runs, to
// the user's team record.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/inventory/records/card_pack_data_container.h"
#include "client_data/inventory/requests/inventory_requests.h"
#include "client_data/onboarding/requests/team_creation_data.h"
#include "client_data/onboarding/rewards/daily_login_reward_data_container.h"
#include "client_data/team/containers/team_emblem_data_container.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "network/core/enums/player.h"
#include "network/core/enums/team.h"
#include "network/core/status/request_status.h"

namespace client_data::onboarding {

class RegistrationRequests {
public:
    using RequestStatus = network::core::status::RequestStatus;
    using CardList = inventory::InventoryRequests::CardList;
    using StatusCallback = std::function<void(RequestStatus)>;
    using BoolCallback = std::function<void(RequestStatus, bool)>;
    using CoinsCallback = std::function<void(RequestStatus, std::uint32_t)>;
    using DailyRewardCallback = std::function<void(RequestStatus, DailyLoginRewardDataContainer)>;
    using ClaimCallback = std::function<void(RequestStatus, CardList, inventory::CardPackDataContainer)>;
    using Jersey = team::containers::TeamJerseyDataContainer;
    using Emblem = team::containers::TeamEmblemDataContainer;
    using Nationality = ::Enum::Services::Player::Nationality;
    using NameCallback = std::function<void(RequestStatus, std::optional<std::string>)>;
    using ColorCallback = std::function<void(RequestStatus, std::string)>;
    using ColorsCallback = std::function<void(RequestStatus, std::shared_ptr<std::vector<std::string>>)>;
    using JerseyCallback = std::function<void(RequestStatus, Jersey)>;
    using JerseysCallback = std::function<void(RequestStatus, std::shared_ptr<std::vector<Jersey>>)>;
    using EmblemCallback = std::function<void(RequestStatus, Emblem)>;
    using EmblemsCallback = std::function<void(RequestStatus, std::shared_ptr<std::vector<Emblem>>)>;
    using NationalityCallback = std::function<void(RequestStatus, Nationality)>;
    using NationalitiesCallback = std::function<void(RequestStatus, std::shared_ptr<std::vector<Nationality>>)>;

    RegistrationRequests() = delete;

    // ---- the notification reward ----

    static void RequestHasClaimedEnableNotifications(BoolCallback callback);
    // Nobody signed in: 401 before any task starts.
    static void RequestTryClaimEnableNotificationsReward(StatusCallback callback);
    // The configured coin amount.
    static void RequestGetEnableNotificationsReward(CoinsCallback callback);

    // ---- the daily login reward ----

    // The reward is available, no tutorial loop is forced active and the
    // shop has no free offer. The three reads always all run; the status is
    // the first of their failures, the answer computed from what they gave.
    // `isDiscrete` reaches the request tracker; both other forms fix it.
    static void RequestIsDailyLoginRewardAvailable(bool isDiscrete, BoolCallback callback);
    static void RequestIsDailyLoginRewardAvailable(BoolCallback callback);
    static void RequestIsDailyLoginRewardAvailableAsync(BoolCallback callback);
    // The documents are fetched in the body; a failed fetch answers its code
    // and the empty record.
    static void RequestGetDailyLoginReward(DailyRewardCallback callback);
    static void RequestClaimDailyLoginReward(ClaimCallback callback);

    // ---- club creation: the local requests ----

    // The seconds of the UTC time at the first call; it fixes the order of
    // the selectable jerseys for the run.
    static std::int32_t jerseyOrderSeed();

    static void RequestResetCreationData(StatusCallback callback);
    static void RequestTeamName(NameCallback callback);
    static void RequestSetTeamName(std::string teamName, StatusCallback callback);
    // Primary, secondary, tertiary.
    static void RequestGetColors(ColorsCallback callback);
    static void RequestGetColor(ColorSelectionMode colorSelectionMode, ColorCallback callback);
    // Only a palette text, exactly as written there, is stored; others 403.
    static void RequestSetColor(ColorSelectionMode colorSelectionMode, std::string hexColor, StatusCallback callback);
    static void RequestGetSelectableColors(ColorsCallback callback);
    static void RequestSetJerseyPattern(::Enum::Services::Team::JerseyPattern jerseyPattern, StatusCallback callback);
    static void RequestGetJersey(JerseyCallback callback);
    // Every pattern but DEFAULT with the stored colours, in the run's order.
    static void RequestGetSelectableJerseys(JerseysCallback callback);
    static void RequestSetEmblemShape(::Enum::Services::Team::EmblemShape shape, StatusCallback callback);
    static void RequestSetEmblemSymbol(::Enum::Services::Team::EmblemSymbol symbol, StatusCallback callback);
    // Main colour the primary, border colour the secondary.
    static void RequestGetEmblem(EmblemCallback callback);
    // Every shape but DEFAULT, with symbol DEFAULT.
    static void RequestGetSelectableEmblemShapes(EmblemsCallback callback);
    // Every symbol but DEFAULT, with the stored shape.
    static void RequestGetSelectableEmblemSymbols(EmblemsCallback callback);
    static void RequestGetNationality(NationalityCallback callback);
    static void RequestSetNationality(Nationality nationality, StatusCallback callback);

    // ---- club creation: the tasks ----

    // The public document's list, in its order; FAIL without its
    // account-creation section.
    static void RequestGetConfigAvailableNationalities(NationalitiesCallback callback);
    // Nobody signed in: FAIL from the body. Nothing is checked before sending;
    // a refusal is the answer. Only a saved name refetches the team record.
    static void RequestSaveTeamName(StatusCallback callback);
    static void RequestSaveJerseyColorsAndEmblem(StatusCallback callback);
    static void RequestSaveNationality(StatusCallback callback);
};

}  // namespace client_data::onboarding

/*
 * Answers the facility requests of the client by reading configuration and club data and queueing
 * the result for the caller's callback. A public method usually packs its arguments into a body
 * and gives it to RunRequest together with the settings it needs; the body then gets the loaded
 * documents and mostly starts one of the coroutines above. A coroutine awaits the club's data,
 * builds a record or value list and enqueues it under the request's tag. When Check or a validator
 * refuses, the callback has been dealt with, so the code returns without enqueueing again.
 */
#include "client_data/facilities/upgrades/facility_requests.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/request_utils.h"
#include "client_data/callbacks/validator.h"
#include "client_data/club/club_manager.h"
#include "client_data/club/my_club.h"
#include "client_data/rewards/cache/manager_level_progress.h"
#include "client_data/runner/request_run.h"
#include "client_data/runner/request_steps.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/translation/translation_manager.h"
#include "common/logging/logger.h"
#include "network/config/club/arena_values.h"
#include "network/config/club/club_document.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/config/reward_track/reward_track_extensions.h"
#include "network/core/enums/enum_extensions.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "network/message_rules/club/facility_rules.h"
#include "platform/async/task.h"
#include "platform/errors/errors.h"

namespace client_data::facilities {

namespace {

using callbacks::CallbackQueue;
using callbacks::Validator;
using runner::steps::Check;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using R = FacilityRequests;
using RequestStatus = R::RequestStatus;
using Facility = club::ClubData::Facility;
using ClubDocument = std::shared_ptr<const ::Config::ClubConfig>;
using RewardTrackDocument = std::shared_ptr<const ::Config::RewardTrackConfig>;
using ClubAndTracks = common::swizzle::Swizzle<ClubDocument, RewardTrackDocument>;

// The tags name the request when its callback is queued or a check fails. They view string
// literals, which live as long as the program, so coroutines can keep them across an await without
// a copy.
constexpr std::string_view FACILITY_IN_TEAM = "RequestGetFacilityInTeam";
constexpr std::string_view FACILITY_UPGRADE = "RequestGetFacilityUpgrade";
constexpr std::string_view FACILITY_UPGRADES = "RequestGetFacilityUpgrades";
constexpr std::string_view START_UPGRADE = "RequestStartFacilityUpgrade";
constexpr std::string_view ACTIVE_UPGRADE = "RequestGetActiveFacilityUpgrade";
constexpr std::string_view FINISH_UPGRADE = "RequestFinishActiveFacilityUpgrade";
constexpr std::string_view LEVEL_DIFFERENCE = "RequestGetMaxFacilityLevelDifference";
constexpr std::string_view NEXT_LEVEL_VALUES = "RequestGetNextLevelUpgradedConfigValues";
constexpr std::string_view CURRENT_LEVEL_VALUES = "RequestGetCurrentLevelUpgradedConfigValues";
constexpr std::string_view LEVEL_VALUES = "RequestGetUpgradedConfigValues";
constexpr std::string_view CONFIG_VALUE = "RequestGetConfigValue";
constexpr std::string_view CONFIG_VALUE_DIFFERENCE = "RequestGetConfigValueDifference";

auto ClubSettings() { return RequestFactory::Swizzle::Create(::Config::ClubConfig::Request()); }
// The order of the two requests fixes the order of the loaded documents: the club document is
// Value1 and the reward tracks are Value2, as ClubAndTracks declares and UnlockOf reads them.
auto ClubAndTrackSettings() {
    return RequestFactory::Swizzle::Create(::Config::ClubConfig::Request(), ::Config::RewardTrackConfig::Request());
}
auto ValueSettings() {
    return RequestFactory::Swizzle::Create(translation::TranslationManager::Translation().Get(),
                                           ::Config::ClubConfig::Request());
}

using FacilityRead = std::pair<RequestStatus, Facility>;

// The read's status and the facility of the user's club, raising for a type
// without one when it is needed; none after a failed read, which has queued
// the callback.
template <class... Args>
Task<std::optional<FacilityRead>> ReadMyFacility(FacilityType facilityType, std::function<void(Args...)> callback,
                                                 std::string_view tag, bool needFacility = true) {
    // The read's status and facility travel together as a pair, so callers can pass the status on
    // with their own result.
    Task<FacilityRead> reading = club::RequireMyClub()->GetFacilityDataBase(facilityType);
    FacilityRead read = co_await reading;
    // The empty optional tells the caller to stop at once; enqueueing after it would answer the
    // same request twice.
    if (!Check(read.first, callback, tag)) co_return std::nullopt;
    if (needFacility && !read.second) throw platform::errors::InvalidOperationError("The club has no facility of that type");
    co_return read;
}

// ---- a facility's level state ----

// The unlock of a locked facility by the signed-in user's manager level; none
// when a read failed (the callback is queued).
Task<std::optional<ManagerLevelUnlockRecord>> UnlockOf(const ClubAndTracks& config, FacilityType facilityType,
                                                       const R::Callback<FacilityDataContainer>& callback) {
    // The config and callback parameters are references that must outlive the await below. They
    // do, because FacilityInTeam holds both in its own coroutine frame while it waits for this
    // task.
    const RewardTrackDocument& tracks = config.Value2();
    if (!tracks || !tracks->Definitions) throw platform::errors::MakeArgumentNullError("RewardTrackConfig.Definitions");
    std::int32_t unlockLevel = 0;
    // A facility type missing from the manager level track does not fail the request. It is
    // logged, and the facility is shown with the default locked record.
    if (!::Config::RewardTrackExtensions::TryGetUnlockLevel(tracks->Definitions->ManagerLevelTrack, facilityType,
                                                             unlockLevel)) {
        common::logging::Logger::LogError("Couldn't get unlock level of facility type {0}",
                                          network::core::enums::EnumExtensions::MemberName(facilityType));
        co_return ManagerLevelUnlockRecord::DefaultLocked();
    }
    Task<std::pair<RequestStatus, rewards::progress::ManagerLevelProgressDataContainer>> measuring =
        rewards::cache::GetMyManagerLevelProgressAsync(rewards::cache::RewardTrackRecord(tracks));
    std::pair<RequestStatus, rewards::progress::ManagerLevelProgressDataContainer> progress = co_await measuring;
    // The progress is a second read that can fail by itself, after the facility was read
    // successfully. The request then ends with this status instead of a facility.
    if (!Check(progress.first, callback, FACILITY_IN_TEAM)) co_return std::nullopt;
    // The record takes the level found on the track plus one, so a found level of 4 is passed on
    // as 5.
    co_return ManagerLevelUnlockRecord(unlockLevel + 1, std::move(progress.second), false);
}

// All parameters are taken by value: the coroutine continues after the body that started it has
// returned, so references to the body's arguments could dangle across the awaits.
Task<> FacilityInTeam(R::Callback<FacilityDataContainer> callback, ClubAndTracks config, std::string teamGUID,
                      std::string me, FacilityType facilityType) {
    std::string clubId = teamGUID;
    // The user's own team needs no bot query. For another team the answer decides whose club is
    // read.
    if (teamGUID != me) {
        Task<std::pair<RequestStatus, bool>> asking = team::data::TeamManager::Teams()->GetOrCreate(teamGUID)->GetIsBot();
        const std::pair<RequestStatus, bool> bot = co_await asking;
        if (!Check(bot.first, callback, FACILITY_IN_TEAM)) co_return;
        // For a bot team the signed-in user's own club is read in its place, so the facility
        // returned is the user's.
        if (bot.second) clubId = me;
    }
    Task<std::pair<RequestStatus, Facility>> reading =
        club::ClubManager::Clubs()->GetOrCreate(clubId)->GetFacilityDataBase(facilityType);
    const std::pair<RequestStatus, Facility> read = co_await reading;
    if (!Check(read.first, callback, FACILITY_IN_TEAM)) co_return;
    // A successful read can still come without a facility. That raises here, before the Unlocked
    // call below would dereference it.
    if (!read.second) throw platform::errors::InvalidOperationError("The club has no facility of that type");
    // Starts as unlocked, so an unlocked facility costs no manager level read. Only a locked one
    // goes through UnlockOf.
    std::optional<ManagerLevelUnlockRecord> unlock = ManagerLevelUnlockRecord::DefaultUnlocked();
    if (!read.second->Unlocked()) {
        Task<std::optional<ManagerLevelUnlockRecord>> unlocking = UnlockOf(config, facilityType, callback);
        unlock = co_await unlocking;
        // An empty unlock means that UnlockOf has already queued the failure.
        if (!unlock) co_return;
    }
    CallbackQueue::Enqueue(callback, FACILITY_IN_TEAM, read.first,
                           FacilityDataContainer(config, facilityType, read.second, std::move(*unlock)));
}

// ---- upgrades ----

Task<> FacilityUpgrades(R::Callback<R::Upgrades> callback, ClubConfigs config, FacilityType facilityType) {
    // The status is not checked on its own here: it goes to the callback together with whatever
    // CreateMany makes of the facility, which is an empty list when there is none.
    Task<std::pair<RequestStatus, Facility>> reading = club::RequireMyClub()->GetFacilityDataBase(facilityType);
    const std::pair<RequestStatus, Facility> read = co_await reading;
    CallbackQueue::Enqueue(callback, FACILITY_UPGRADES, read.first,
                           FacilityUpgradeDataContainer::CreateMany(config, facilityType, read.second));
}

Task<> FacilityUpgrade(R::Callback<FacilityUpgradeDataContainer> callback, ClubConfigs config,
                       FacilityType facilityType) {
    Task<std::pair<RequestStatus, Facility>> reading = club::RequireMyClub()->GetFacilityDataBase(facilityType);
    const std::pair<RequestStatus, Facility> read = co_await reading;
    // The index is fixed at 0, so this request describes the first sub-upgrade of the next level.
    // FacilityUpgrades gives the full list.
    CallbackQueue::Enqueue(callback, FACILITY_UPGRADE, read.first,
                           FacilityUpgradeDataContainer::Create(config, facilityType, 0, read.second));
}

Task<> ActiveUpgrade(R::Callback<FacilityUpgradeDataContainer> callback, ClubConfigs config) {
    Task<club::ClubData::ActiveUpgrade> reading = club::RequireMyClub()->GetActiveUpgradeFacility();
    const club::ClubData::ActiveUpgrade active = co_await reading;
    // The three names refer to parts of active, which therefore has to stay alive until the end of
    // the coroutine.
    const auto& [status, facilityType, facility] = active;
    if (!Check(status, callback, ACTIVE_UPGRADE)) co_return;
    // Stays the empty record when no upgrade is running. That counts as a normal answer and is
    // sent with the read's own status.
    FacilityUpgradeDataContainer upgrade;
    if (facility && facility->ActiveUpgrade)
        upgrade = FacilityUpgradeDataContainer::Create(config, facilityType, facility->ActiveSubUpgradeIndex, facility);
    CallbackQueue::Enqueue(callback, ACTIVE_UPGRADE, status, std::move(upgrade));
}

Task<> StartUpgrade(R::StatusCallback callback, FacilityUpgradeDataContainer upgrade) {
    // Only the type and the sub-upgrade index leave the record. Its costs and times are for
    // display and take no part in the start.
    Task<RequestStatus> starting = club::RequireMyClub()->StartFacilityUpgrade(upgrade.Type(), upgrade.SubUpgradeIndex());
    const RequestStatus status = co_await starting;
    CallbackQueue::Enqueue(callback, START_UPGRADE, status);
}

Task<> FinishUpgrade(R::StatusCallback callback) {
    // No facility is named: the club itself knows which upgrade is active, so the caller passes
    // nothing but the callback.
    Task<RequestStatus> finishing = club::RequireMyClub()->FinishActiveFacilityUpgrade();
    const RequestStatus status = co_await finishing;
    CallbackQueue::Enqueue(callback, FINISH_UPGRADE, status);
}

// ---- level values ----

using ValueList = FacilityConfigValueDataContainerList;

// The values that reaching the facility's next level (or its current one) changes.
Task<> LevelValues(R::Callback<ValueList> callback, TranslationsAndClubConfigs config, FacilityType facilityType,
                   bool nextLevel, std::string_view tag) {
    Task<std::optional<FacilityRead>> reading = ReadMyFacility(facilityType, callback, tag);
    const std::optional<FacilityRead> read = co_await reading;
    if (!read) co_return;
    const Facility& facility = read->second;
    // The next level comes from the rules, while the current level is taken from the facility as
    // stored. For a facility stored at level 0, the current level asked about is 0, not the 1 that
    // FacilityDataContainer shows.
    const std::uint32_t levelNumber =
        nextLevel ? ::Message::Services::Club::FacilityDataBaseExtensions::GetNextFacilityLevel(facility, ClubConfigs(config))
                  : facility->FacilityLevel;
    std::pair<RequestStatus, ValueList> values =
        club::RequireMyClub()->GetUpgradedFacilityConfigValues(config, facilityType, levelNumber);
    // The two statuses are added, so the callback gets one status for both the facility read and
    // the value lookup.
    CallbackQueue::Enqueue(callback, tag, read->first + values.first, std::move(values.second));
}

Task<> ConfigValue(R::Callback<FacilityConfigValueDataContainer> callback, TranslationsAndClubConfigs config,
                   FacilityConfigValue value) {
    // The caller names only a value; the facility that owns it is derived from that value, and its
    // level decides which number is returned.
    Task<std::optional<FacilityRead>> reading =
        ReadMyFacility(FacilityDataBaseExtensions::GetFacilityType(value), callback, CONFIG_VALUE);
    const std::optional<FacilityRead> read = co_await reading;
    if (!read) co_return;
    const Facility& facility = read->second;
    // A locked facility has no current level to take a value from, so the request ends here with
    // HttpBadRequest.
    if (!Validator::Validate(facility->Unlocked(), callback, RequestStatusCode::HttpBadRequest, CONFIG_VALUE)) co_return;
    // Levels past the 32-bit signed range name no configured level either.
    const auto levelIndex =
        static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{facility->FacilityLevel} - 1, INT32_MAX));
    // The index counts from 0 while levels count from 1: a facility at level 3 is looked up at
    // index 2.
    CallbackQueue::Enqueue(callback, CONFIG_VALUE, read->first,
                           club::RequireMyClub()->GetFacilityConfigValue(config, value, levelIndex));
}

Task<> ConfigValueDifference(R::Callback<FacilityConfigValueDataContainer> callback,
                             TranslationsAndClubConfigs config, FacilityConfigValue value, std::int32_t levelNumber) {
    // The last argument accepts a club without this facility. The level comes from the caller and
    // the facility is never read below, so only the status of the read matters.
    Task<std::optional<FacilityRead>> reading =
        ReadMyFacility(FacilityDataBaseExtensions::GetFacilityType(value), callback, CONFIG_VALUE_DIFFERENCE, false);
    const std::optional<FacilityRead> read = co_await reading;
    if (!read) co_return;
    const std::shared_ptr<club::ClubData> club = club::RequireMyClub();
    // Subtracting 1 from the smallest 32-bit number would be signed overflow, which is undefined,
    // so that input is kept as it is.
    const std::int32_t levelIndex = levelNumber == INT32_MIN ? INT32_MIN : levelNumber - 1;
    FacilityConfigValueDataContainer container = club->GetFacilityConfigValue(config, value, levelIndex);
    // The difference is this level's value minus that of the level before. If level 3 has 30 and
    // level 2 has 24, the container ends up with 6. Level 1 has index 0 and nothing before it, so
    // it keeps its whole value.
    if (levelIndex > 0)
        container.SetValue(container.Value() - club->GetFacilityConfigValue(config, value, levelIndex - 1).Value());
    CallbackQueue::Enqueue(callback, CONFIG_VALUE_DIFFERENCE, read->first, std::move(container));
}

}  // namespace

// Hands on RequestGetFacilityInTeam itself, so the user's own team goes through the same checks
// and is answered under the same tag as any other.
void FacilityRequests::RequestGetFacilityInMyTeam(FacilityType facilityType, Callback<FacilityDataContainer> callback) {
    callbacks::RequestUtils::My(&RequestGetFacilityInTeam, facilityType, std::move(callback));
}

void FacilityRequests::RequestGetFacilityInTeam(std::string teamGUID, FacilityType facilityType,
                                                Callback<FacilityDataContainer> callback) {
    std::optional<std::string> me;
    // Has to come first because it fills in me, which is dereferenced below when the body is
    // built.
    if (!Validator::IsLoggedIn(me, callback, FACILITY_IN_TEAM)) return;
    if (!Validator::ValidIdentifier(teamGUID, callback, RequestStatusCode::HttpBadRequest, FACILITY_IN_TEAM)) return;
    // The team id is moved only now, after the validator has looked at it. The callback is copied,
    // since RunRequest still needs the original.
    auto body = [callback, teamGUID = std::move(teamGUID), me = std::move(*me), facilityType](const ClubAndTracks& config) {
        return FacilityInTeam(callback, config, teamGUID, me, facilityType);
    };
    runner::RunRequest(std::move(callback), FACILITY_IN_TEAM, ClubAndTrackSettings(), std::move(body));
}

void FacilityRequests::RequestGetFacilityUpgrade(FacilityType facilityType,
                                                 Callback<FacilityUpgradeDataContainer> callback) {
    // The body is built in its own statement so that it copies the callback before the next call
    // moves it. Written inside that call, the copy could be taken from a callback already moved
    // away, as the order of arguments is unspecified.
    auto body = [callback, facilityType](const ClubConfigs& config) {
        return FacilityUpgrade(callback, config, facilityType);
    };
    runner::RunRequest(std::move(callback), FACILITY_UPGRADE, ClubSettings(), std::move(body));
}

void FacilityRequests::RequestGetFacilityUpgrades(FacilityType facilityType, Callback<Upgrades> callback) {
    auto body = [callback, facilityType](const ClubConfigs& config) {
        return FacilityUpgrades(callback, config, facilityType);
    };
    runner::RunRequest(std::move(callback), FACILITY_UPGRADES, ClubSettings(), std::move(body));
}

void FacilityRequests::RequestStartFacilityUpgrade(FacilityUpgradeDataContainer facilityUpgrade,
                                                   StatusCallback callback) {
    // The upgrade record is copied into the body, so the caller's own may change or vanish before
    // the request runs. No settings are loaded, as the start uses none.
    auto body = [callback, facilityUpgrade] { return StartUpgrade(callback, facilityUpgrade); };
    runner::RunRequest(std::move(callback), START_UPGRADE, std::move(body));
}

void FacilityRequests::RequestGetActiveFacilityUpgrade(Callback<FacilityUpgradeDataContainer> callback) {
    auto body = [callback](const ClubConfigs& config) { return ActiveUpgrade(callback, config); };
    runner::RunRequest(std::move(callback), ACTIVE_UPGRADE, ClubSettings(), std::move(body));
}

void FacilityRequests::RequestFinishActiveFacilityUpgrade(StatusCallback callback) {
    auto body = [callback] { return FinishUpgrade(callback); };
    runner::RunRequest(std::move(callback), FINISH_UPGRADE, std::move(body));
}

void FacilityRequests::RequestGetMaxFacilityLevelDifference(Callback<std::int64_t> callback) {
    // This body is no coroutine: the answer stands in the club document, so nothing is awaited and
    // no club is read.
    auto body = [callback](const ClubConfigs& config) {
        const ClubDocument& club = config.Value1();
        if (!club || !club->Upgrades) throw platform::errors::MakeArgumentNullError("ClubConfig.Upgrades");
        // With no read behind it there is no status to pass on, so SUCCESS is given directly. The
        // number is widened to 64 bits to fit the callback's type.
        CallbackQueue::Enqueue(callback, LEVEL_DIFFERENCE, RequestStatus::SUCCESS,
                               std::int64_t{club->Upgrades->FacilityLevelDifferenceMax});
    };
    runner::RunRequest(std::move(callback), LEVEL_DIFFERENCE, ClubSettings(), std::move(body));
}

void FacilityRequests::RequestGetNextLevelUpgradedConfigValues(FacilityType facilityType,
                                                               Callback<FacilityConfigValueDataContainerList> callback) {
    auto body = [callback, facilityType](const TranslationsAndClubConfigs& config) {
        // The flag picks the next level here and the current one in the sibling request below. The
        // tag is passed along because both share LevelValues.
        return LevelValues(callback, config, facilityType, true, NEXT_LEVEL_VALUES);
    };
    runner::RunRequest(std::move(callback), NEXT_LEVEL_VALUES, ValueSettings(), std::move(body));
}

void FacilityRequests::RequestGetCurrentLevelUpgradedConfigValues(
    FacilityType facilityType, Callback<FacilityConfigValueDataContainerList> callback) {
    auto body = [callback, facilityType](const TranslationsAndClubConfigs& config) {
        return LevelValues(callback, config, facilityType, false, CURRENT_LEVEL_VALUES);
    };
    runner::RunRequest(std::move(callback), CURRENT_LEVEL_VALUES, ValueSettings(), std::move(body));
}

void FacilityRequests::RequestGetUpgradedConfigValues(FacilityType facilityType, std::int32_t level,
                                                      Callback<FacilityConfigValueDataContainerList> callback) {
    // The level is given by the caller, so no facility is read and the lookup's own status is the
    // whole answer. A negative level wraps round in the cast: -1 becomes 4294967295.
    auto body = [callback, facilityType, level](const TranslationsAndClubConfigs& config) {
        // Taken as unsigned, as the service numbers levels.
        std::pair<RequestStatus, ValueList> values =
            GetUpgradedFacilityConfigValues(config, facilityType, static_cast<std::uint32_t>(level));
        CallbackQueue::Enqueue(callback, LEVEL_VALUES, values.first, std::move(values.second));
    };
    runner::RunRequest(std::move(callback), LEVEL_VALUES, ValueSettings(), std::move(body));
}

void FacilityRequests::RequestGetConfigValue(FacilityConfigValue facilityConfigValue,
                                             Callback<FacilityConfigValueDataContainer> callback) {
    auto body = [callback, facilityConfigValue](const TranslationsAndClubConfigs& config) {
        return ConfigValue(callback, config, facilityConfigValue);
    };
    runner::RunRequest(std::move(callback), CONFIG_VALUE, ValueSettings(), std::move(body));
}

void FacilityRequests::RequestGetConfigValueDifference(FacilityConfigValue facilityConfigValue,
                                                       std::int32_t levelNumber,
                                                       Callback<FacilityConfigValueDataContainer> callback) {
    // levelNumber is the level as a player counts it, starting at 1; ConfigValueDifference turns
    // it into an index.
    auto body = [callback, facilityConfigValue, levelNumber](const TranslationsAndClubConfigs& config) {
        return ConfigValueDifference(callback, config, facilityConfigValue, levelNumber);
    };
    runner::RunRequest(std::move(callback), CONFIG_VALUE_DIFFERENCE, ValueSettings(), std::move(body));
}

}  // namespace client_data::facilities

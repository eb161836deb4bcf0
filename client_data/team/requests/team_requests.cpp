#include "client_data/team/requests/team_requests.h"

#include <concepts>
#include <string_view>
#include <utility>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/request_utils.h"
#include "client_data/callbacks/validator.h"
#include "client_data/runner/request_run.h"
#include "client_data/runner/tracked_task.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/team/extensions/team_strength.h"
#include "client_data/team/extensions/team_summaries.h"
#include "client_data/team/data/my_team.h"
#include "client_data/translation/translation_manager.h"
#include "network/config/league/league_document.h"
#include "network/config/player/player_document.h"
#include "network/config/team/team.h"
#include "network/config/team/team_document.h"
#include "network/config/values/curves.h"
#include "network/core/enums/player.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/player/player_contract.h"
#include "network/messages/team/team.h"
#include "network/rules/validation/team_utils.h"
#include "platform/errors/errors.h"

#ifdef KLD_DEVELOPER_REQUESTS
#include "network/routing/services/team_routing.h"
#endif

namespace client_data::team::requests {

namespace {

using callbacks::CallbackQueue;
using callbacks::RequestUtils;
using callbacks::Validator;
using data::RequireMyTeam;
using data::TeamData;
using data::TeamManager;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using R = TeamRequests;
using TeamPtr = std::shared_ptr<TeamData>;

using TeamConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::TeamConfig>>;
using SkillUpConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::TeamConfig>,
                                                std::shared_ptr<const ::Config::PlayerConfig>>;
using TrophyConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::TranslationMapDataResult>,
                                               std::shared_ptr<const ::Config::TeamConfig>,
                                               std::shared_ptr<const ::Config::LeagueConfig>>;
using TrophyCountConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::TeamConfig>,
                                                    std::shared_ptr<const ::Config::LeagueConfig>>;

constexpr std::string_view CHANGE_NAME = "RequestChangeName";
constexpr std::string_view RELEASE_PLAYER = "RequestReleasePlayer";
constexpr std::string_view CAN_TERMINATE_PLAYER = "RequestCanTerminatePlayer";
constexpr std::string_view CLAIM_SKILL_UP = "RequestTryClaimTeamAverageSkillUp";
constexpr std::string_view CLAIM_SKILL_UP_ASYNC = "RequestTryClaimTeamAverageSkillUpAsync";
constexpr std::string_view REFRESH_TEAM_CACHE = "RequestRefreshTeamCache";
constexpr std::string_view ENSURE_ALIASES = "RequestEnsureTeamAliasesUpToDate";
constexpr std::string_view RENAME_REQUIRED = "RequestIsRenameRequired";
constexpr std::string_view RENAME_REQUIRED_ASYNC = "RequestIsRenameRequiredAsync";
constexpr std::string_view GET_TEAM = "RequestGetTeam";
constexpr std::string_view TROPHIES = "RequestGetTrophiesInTeam";
constexpr std::string_view TROPHY_AMOUNT = "RequestGetTrophyAmountInTeam";
constexpr std::string_view STRENGTH = "RequestEstimatedTeamStrengthInTeam";
constexpr std::string_view STRENGTH_ON_SWAP = "RequestEstimatedTeamStrengthOnSwap";
constexpr std::string_view NAME_VALIDATION = "RequestTeamNameValidation";
constexpr std::string_view UNIQUE_NAME_VALIDATION = "RequestUniqueTeamNameValidation";
constexpr std::string_view NAME_UNIQUE = "RequestIsTeamNameUnique";

// The sign-in check on the caller's thread, then `body` as a tracked task
// (after the documents `settings` starts fetching, only once signed in).
template <class... Args, class Body>
void RunSignedIn(std::function<void(Args...)> callback, std::string_view name, Body body, bool isDiscrete = false) {
    if (!Validator::IsLoggedIn(callback, name)) return;
    (void)runner::TrackedTask::Run(std::move(callback), std::move(body), isDiscrete, {}, std::string(name));
}
template <class... Args, class Settings, class Body>
    requires std::invocable<Settings&>
void RunSignedInAfter(std::function<void(Args...)> callback, std::string_view name, Settings settings, Body body,
                 bool isDiscrete = false) {
    if (!Validator::IsLoggedIn(callback, name)) return;
    (void)runner::TrackedTask::Run(std::move(callback), settings(), std::move(body), isDiscrete, {}, std::string(name));
}

// ---- the bodies ----

Task<> ChangeName(R::StatusCallback callback, std::string newName) {
    TeamPtr team = RequireMyTeam();
    Task<RequestStatus> unique = team->SetUniqueNameAsync(newName);
    const RequestStatus uniqueStatus = co_await unique;
    if (!Validator::Validate(uniqueStatus, callback, CHANGE_NAME)) co_return;
    Task<RequestStatus> display = team->SetTeamNameAsync(std::move(newName));
    const RequestStatus displayStatus = co_await display;
    if (!Validator::Validate(displayStatus, callback, CHANGE_NAME)) co_return;
    CallbackQueue::Enqueue(callback, CHANGE_NAME, RequestStatus::SUCCESS);
}

Task<> ReleasePlayer(R::StatusCallback callback, std::string playerGUID) {
    Task<RequestStatus> releasing = RequireMyTeam()->ReleasePlayer(std::move(playerGUID));
    const RequestStatus status = co_await releasing;
    CallbackQueue::Enqueue(callback, RELEASE_PLAYER, status);
}

// A contract that keeps its player in the squad's count.
bool Countable(const std::shared_ptr<::Message::Services::Player::PlayerContract>& contract) {
    return contract && !contract->HasTransferAuctionListing() &&
           contract->ContractType != ::Enum::Services::Player::PlayerContractType::PERPETUAL;
}

Task<> CanTerminatePlayer(R::BoolCallback callback, TeamConfigs config) {
    const auto& teamConfig = config.Value1();
    if (!teamConfig || !teamConfig->PlayersPerTeam) throw platform::errors::MakeArgumentNullError("TeamConfig.PlayersPerTeam");
    Task<std::pair<RequestStatus, player::data::OwnedPlayerData::OwnedList>> listing =
        RequireMyTeam()->Players()->GetItemsAsync(true, true);
    const auto listed = co_await listing;
    if (!Validator::Validate(listed.first, callback, CAN_TERMINATE_PLAYER)) co_return;
    std::int64_t count = 0;
    if (const auto players = listed.second) {
        for (const auto& player : *players) {
            Task<std::pair<RequestStatus, std::shared_ptr<::Message::Services::Player::PlayerContract>>> reading =
                player->GetResponseFieldAsync(
                    [](const std::shared_ptr<::Message::Services::Player::PlayerResponse>& response) {
                        return response ? response->Contract : nullptr;
                    });
            const auto contract = co_await reading;
            if (contract.first.IsSuccess() && Countable(contract.second)) ++count;
        }
    }
    CallbackQueue::Enqueue(callback, CAN_TERMINATE_PLAYER, RequestStatus::SUCCESS,
                           static_cast<std::int64_t>(teamConfig->PlayersPerTeam->Min) < count);
}

Task<> ClaimSkillUp(R::BoolCallback callback, std::string_view name, SkillUpConfigs config) {
    Task<bool> claiming = RequireMyTeam()->TryClaimTeamSkillUp(config);
    const bool claimed = co_await claiming;
    CallbackQueue::Enqueue(callback, name, RequestStatus::SUCCESS, claimed);
}

Task<> IsRenameRequired(R::BoolCallback callback, std::string_view name) {
    Task<std::pair<RequestStatus, bool>> reading =
        RequireMyTeam()->GetResponseFieldAsync([](const std::shared_ptr<data::TeamResponse>& response) {
            return response && response->TeamName != response->UniqueName;
        });
    std::pair<RequestStatus, bool> result = co_await reading;
    CallbackQueue::Enqueue(callback, name, std::move(result));
}

// The id check, then the team's entry; none when the callback was answered.
template <class... Args>
TeamPtr CheckedTeam(const R::TeamId& teamGUID, const std::function<void(Args...)>& callback, std::string_view name) {
    if (!Validator::ValidIdentifier(teamGUID, callback, RequestStatusCode::HttpBadRequest, name)) return nullptr;
    return TeamManager::Teams()->GetOrCreate(*teamGUID);
}

Task<> GetTeam(R::TeamCallback callback, R::TeamId teamGUID, extensions::TeamLeagueConfigs config) {
    const TeamPtr team = CheckedTeam(teamGUID, callback, GET_TEAM);
    if (!team) co_return;
    Task<std::pair<RequestStatus, records::TeamDataContainer>> reading =
        extensions::GetTeamDataContainer(team, std::move(config));
    std::pair<RequestStatus, records::TeamDataContainer> result = co_await reading;
    CallbackQueue::Enqueue(callback, GET_TEAM, std::move(result));
}

// The team's trophies, after the id check; none when the callback was answered.
template <class... Args>
Task<std::optional<std::pair<RequestStatus, TeamData::Trophies>>> ReadTrophies(
    std::function<void(Args...)> callback, std::string_view name, R::TeamId teamGUID, TeamData::LeagueConfigs config) {
    const TeamPtr team = CheckedTeam(teamGUID, callback, name);
    if (!team) co_return std::nullopt;
    Task<std::pair<RequestStatus, TeamData::Trophies>> reading = team->GetTrophies(std::move(config));
    std::pair<RequestStatus, TeamData::Trophies> trophies = co_await reading;
    if (!Validator::Validate(trophies.first, callback, name)) co_return std::nullopt;
    co_return trophies;
}

Task<> GetTrophies(R::TrophiesCallback callback, R::TeamId teamGUID, TrophyConfigs config) {
    Task<std::optional<std::pair<RequestStatus, TeamData::Trophies>>> reading =
        ReadTrophies(callback, TROPHIES, std::move(teamGUID), config);
    const auto trophies = co_await reading;
    if (!trophies) co_return;
    auto list = std::make_shared<std::vector<containers::TeamTrophyDataContainer>>();
    const containers::TeamTrophyDataContainer::Configs containerConfig = config;
    if (trophies->second) {
        for (const auto& trophy : *trophies->second) list->emplace_back(containerConfig, trophy);
    }
    CallbackQueue::Enqueue(callback, TROPHIES, trophies->first, std::move(list));
}

Task<> GetTrophyAmount(R::IntCallback callback, R::TeamId teamGUID, bool excludePromotionTrophies,
                       TrophyCountConfigs config) {
    Task<std::optional<std::pair<RequestStatus, TeamData::Trophies>>> reading =
        ReadTrophies(callback, TROPHY_AMOUNT, std::move(teamGUID), config);
    const auto trophies = co_await reading;
    if (!trophies) co_return;
    std::int32_t count = 0;
    if (trophies->second) {
        const auto& team = config.Value1();
        if (excludePromotionTrophies && (!team || !team->Trophy || !team->Trophy->PromotionTrophyPrefix)) {
            throw platform::errors::MakeArgumentNullError("TeamConfig.Trophy.PromotionTrophyPrefix");
        }
        for (const auto& trophy : *trophies->second) {
            const bool promotion = excludePromotionTrophies && trophy && trophy->Identifier &&
                                   trophy->Identifier->find(*team->Trophy->PromotionTrophyPrefix) != std::string::npos;
            if (!promotion) ++count;
        }
    }
    CallbackQueue::Enqueue(callback, TROPHY_AMOUNT, trophies->first, count);
}

Task<> Strength(R::StrengthCallback callback, std::string_view name, extensions::StrengthRead reading) {
    std::pair<RequestStatus, containers::EstimatedTeamStrengthDataContainer> result = co_await reading;
    CallbackQueue::Enqueue(callback, name, std::move(result));
}

Task<> NameValidation(R::StatusCallback callback, std::string name) {
    Task<RequestStatusCode> validating = network::rules::TeamUtils::ValidateTeamName(std::move(name));
    const RequestStatusCode code = co_await validating;
    CallbackQueue::Enqueue(callback, NAME_VALIDATION, RequestStatus::FromCode(code));
}

Task<> UniqueNameValidation(R::BoolCallback callback, std::string name) {
    Task<R::Uniqueness> checking = R::CheckUniqueName(name);
    const R::Uniqueness unique = co_await checking;
    Task<RequestStatusCode> validating = network::rules::TeamUtils::ValidateTeamName(std::move(name));
    const RequestStatusCode code = co_await validating;
    const RequestStatusCode answered = unique.first == RequestStatus::SUCCESS ? code : unique.first.Code();
    CallbackQueue::Enqueue(callback, UNIQUE_NAME_VALIDATION, RequestStatus::FromCode(answered), unique.second);
}

Task<> NameUnique(R::BoolCallback callback, std::string name) {
    Task<R::Uniqueness> checking = R::CheckUniqueName(std::move(name));
    R::Uniqueness unique = co_await checking;
    CallbackQueue::Enqueue(callback, NAME_UNIQUE, std::move(unique));
}

auto TeamSettings() { return RequestFactory::Swizzle::Create(::Config::TeamConfig::Request()); }
auto StrengthSettings() {
    return RequestFactory::Swizzle::Create(::Config::TeamConfig::Request(), ::Config::PlayerConfig::Request());
}

}  // namespace

// ---- the user's team, signed in ----

void TeamRequests::RequestChangeName(std::string newName, StatusCallback callback) {
    RunSignedIn(callback, CHANGE_NAME, [callback, newName = std::move(newName)] { return ChangeName(callback, newName); });
}

void TeamRequests::RequestReleasePlayer(std::string playerGUID, StatusCallback callback) {
    RunSignedIn(callback, RELEASE_PLAYER,
                [callback, playerGUID = std::move(playerGUID)] { return ReleasePlayer(callback, playerGUID); });
}

void TeamRequests::RequestCanTerminatePlayer(BoolCallback callback) {
    RunSignedInAfter(callback, CAN_TERMINATE_PLAYER, &TeamSettings,
                [callback](const TeamConfigs& config) { return CanTerminatePlayer(callback, config); });
}

void TeamRequests::RequestTryClaimTeamAverageSkillUp(BoolCallback callback, bool isDiscrete) {
    RunSignedInAfter(
        callback, CLAIM_SKILL_UP, &StrengthSettings,
        [callback](const SkillUpConfigs& config) { return ClaimSkillUp(callback, CLAIM_SKILL_UP, config); }, isDiscrete);
}

void TeamRequests::RequestTryClaimTeamAverageSkillUpAsync(BoolCallback callback) {
    RunSignedInAfter(
        callback, CLAIM_SKILL_UP_ASYNC, &StrengthSettings,
        [callback](const SkillUpConfigs& config) { return ClaimSkillUp(callback, CLAIM_SKILL_UP_ASYNC, config); },
        true);
}

void TeamRequests::RequestIsRenameRequired(BoolCallback callback, bool isDiscrete) {
    RunSignedIn(
        callback, RENAME_REQUIRED, [callback] { return IsRenameRequired(callback, RENAME_REQUIRED); }, isDiscrete);
}

void TeamRequests::RequestIsRenameRequiredAsync(BoolCallback callback) {
    RunSignedIn(
        callback, RENAME_REQUIRED_ASYNC, [callback] { return IsRenameRequired(callback, RENAME_REQUIRED_ASYNC); }, true);
}

// ---- refreshes ----

void TeamRequests::RequestRefreshTeamCache() {
    auto body = [] {
        const TeamPtr team = TeamManager::MyTeam();
        if (!team) return;
        team->ClearCache();
        team->Players()->ClearCacheItemsAndGroup();
        team->RecruitablePlayer()->ClearCacheItemsAndGroup();
    };
    runner::RunRequest(StatusCallback{}, REFRESH_TEAM_CACHE, std::move(body));
}

void TeamRequests::RequestEnsureTeamAliasesUpToDate(StatusCallback callback) {
    auto body = [callback] {
        const auto aliases = TeamManager::Aliases();
        if (!aliases) throw platform::errors::InvalidOperationError("No alias collection is loaded");
        aliases->RefreshCache();
        CallbackQueue::Enqueue(callback, ENSURE_ALIASES, RequestStatus::SUCCESS);
    };
    runner::RunRequest(std::move(callback), ENSURE_ALIASES, std::move(body));
}

// ---- one team ----

void TeamRequests::RequestGetMyTeam(TeamCallback callback) { RequestUtils::My(&RequestGetTeam, std::move(callback)); }

void TeamRequests::RequestGetTeam(TeamId teamGUID, TeamCallback callback) {
    auto body = [callback, teamGUID = std::move(teamGUID)](const extensions::TeamLeagueConfigs& config) {
        return GetTeam(callback, teamGUID, config);
    };
    runner::RunRequest(std::move(callback), GET_TEAM,
                       RequestFactory::Swizzle::Create(::Config::LeagueConfig::Request()),
                       std::move(body));
}

void TeamRequests::RequestGetMyTrophies(TrophiesCallback callback) {
    RequestUtils::My(&RequestGetTrophiesInTeam, std::move(callback));
}

void TeamRequests::RequestGetTrophiesInTeam(TeamId teamGUID, TrophiesCallback callback) {
    auto body = [callback, teamGUID = std::move(teamGUID)](const TrophyConfigs& config) {
        return GetTrophies(callback, teamGUID, config);
    };
    runner::RunRequest(std::move(callback), TROPHIES,
                       RequestFactory::Swizzle::Create(
                           translation::TranslationManager::Translation().Get(),
                           ::Config::TeamConfig::Request(), ::Config::LeagueConfig::Request()),
                       std::move(body));
}

void TeamRequests::RequestGetMyTrophyAmount(bool excludePromotionTrophies, IntCallback callback) {
    RequestUtils::My(&RequestGetTrophyAmountInTeam, excludePromotionTrophies, std::move(callback));
}

void TeamRequests::RequestGetTrophyAmountInTeam(TeamId teamGUID, bool excludePromotionTrophies, IntCallback callback) {
    auto body = [callback, teamGUID = std::move(teamGUID), excludePromotionTrophies](const TrophyCountConfigs& config) {
        return GetTrophyAmount(callback, teamGUID, excludePromotionTrophies, config);
    };
    runner::RunRequest(std::move(callback), TROPHY_AMOUNT,
                       RequestFactory::Swizzle::Create(::Config::TeamConfig::Request(),
                                                       ::Config::LeagueConfig::Request()),
                       std::move(body));
}

void TeamRequests::RequestMyEstimatedTeamStrength(StrengthCallback callback) {
    RequestUtils::My(&RequestEstimatedTeamStrengthInTeam, std::move(callback));
}

void TeamRequests::RequestEstimatedTeamStrengthInTeam(std::string teamGUID, StrengthCallback callback) {
    auto body = [callback, teamGUID = std::move(teamGUID)](const extensions::StrengthConfigs& config) {
        return Strength(callback, STRENGTH,
                        extensions::GetEstimatedTeamStrengthDataContainerAsync(
                            TeamManager::Teams()->GetOrCreate(teamGUID), config));
    };
    runner::RunRequest(std::move(callback), STRENGTH, StrengthSettings(), std::move(body));
}

void TeamRequests::RequestMyEstimatedTeamStrengthOnSwap(std::string incomingPlayerId, std::string outgoingPlayerId,
                                                        StrengthCallback callback) {
    RequestUtils::My(&RequestEstimatedTeamStrengthOnSwap, std::move(incomingPlayerId), std::move(outgoingPlayerId),
                     std::move(callback));
}

void TeamRequests::RequestEstimatedTeamStrengthOnSwap(std::string teamGUID, std::string incomingPlayerId,
                                                      std::string outgoingPlayerId, StrengthCallback callback) {
    auto body = [callback, teamGUID = std::move(teamGUID), incomingPlayerId = std::move(incomingPlayerId),
                 outgoingPlayerId = std::move(outgoingPlayerId)](const extensions::StrengthConfigs& config) {
        return Strength(callback, STRENGTH_ON_SWAP,
                        extensions::GetSwapEstimatedTeamStrengthDataContainerAsync(
                            TeamManager::Teams()->GetOrCreate(teamGUID), config, incomingPlayerId, outgoingPlayerId));
    };
    runner::RunRequest(std::move(callback), STRENGTH_ON_SWAP, StrengthSettings(), std::move(body));
}

// ---- team names ----

void TeamRequests::RequestTeamNameValidation(std::string name, StatusCallback callback) {
    auto body = [callback, name = std::move(name)](const TeamConfigs&) { return NameValidation(callback, name); };
    runner::RunRequest(std::move(callback), NAME_VALIDATION, TeamSettings(), std::move(body));
}

void TeamRequests::RequestUniqueTeamNameValidation(std::string name, BoolCallback callback) {
    auto body = [callback, name = std::move(name)](const TeamConfigs&) { return UniqueNameValidation(callback, name); };
    runner::RunRequest(std::move(callback), UNIQUE_NAME_VALIDATION, TeamSettings(),
                       std::move(body));
}

void TeamRequests::RequestIsTeamNameUnique(std::string name, BoolCallback callback) {
    auto body = [callback, name = std::move(name)](const TeamConfigs&) { return NameUnique(callback, name); };
    runner::RunRequest(std::move(callback), NAME_UNIQUE, TeamSettings(), std::move(body));
}

Task<TeamRequests::Uniqueness> TeamRequests::CheckUniqueName(std::string teamName) {
    const auto teams = TeamManager::Teams()->GetAll();
    for (const TeamPtr& team : teams) {
        Task<std::pair<RequestStatus, std::optional<std::string>>> reading = team->GetUniqueName();
        const auto unique = co_await reading;
        if (unique.first.IsFail()) co_return Uniqueness(RequestStatus::FAIL, true);
        if (unique.second == teamName) co_return Uniqueness(RequestStatus::SUCCESS, false);
    }
    co_return Uniqueness(RequestStatus::SUCCESS, true);
}

#ifdef KLD_DEVELOPER_REQUESTS

namespace {

constexpr std::string_view DEBUG_LOGIN = "DebugLoginWithTeamName";

Task<> DebugLogin(R::TokenCallback callback, std::string teamName, session::BuildEnvironment buildEnvironment) {
    const auto routing = network::routing::TeamRouting::Default();
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the team service");
    Task<std::pair<RequestStatus, std::shared_ptr<::Message::Shared::TokenResponse>>> signingIn =
        routing->DebugLoginWithTeamName(std::move(teamName))->SendUnwrapAsync();
    const auto [loginStatus, tokens] = co_await signingIn;
    if (!Validator::Validate(loginStatus, callback, DEBUG_LOGIN)) co_return;
    Task<RequestStatus> starting = session::SessionManager::StartSession(tokens, buildEnvironment, true);
    const RequestStatus sessionStatus = co_await starting;
    if (!Validator::Validate(sessionStatus, callback, DEBUG_LOGIN)) co_return;
    CallbackQueue::Enqueue(callback, DEBUG_LOGIN, sessionStatus, tokens ? tokens->Token : std::nullopt);
}

}  // namespace

void TeamRequests::DebugLoginWithTeamName(std::string teamName, session::BuildEnvironment buildEnvironment,
                                          TokenCallback callback) {
    auto body = [callback, teamName = std::move(teamName), buildEnvironment] {
        return DebugLogin(callback, teamName, buildEnvironment);
    };
    runner::RunRequest(std::move(callback), DEBUG_LOGIN, std::move(body));
}

#endif  // KLD_DEVELOPER_REQUESTS

}  // namespace client_data::team::requests

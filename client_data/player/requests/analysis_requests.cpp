// The analysis requests and the per-player readings of PlayerRequests.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/my_identifier.h"
#include "client_data/callbacks/validator.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/player/requests/player_requests.h"
#include "client_data/runner/request_run.h"
#include "client_data/team/aliases/team_alias_collection_data.h"
#include "client_data/team/data/my_team.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/translation/translation_manager.h"
#include "client_data/values/value_converter.h"
#include "common/logging/logger.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/player/ability_kinds.h"
#include "network/routing/services/player_routing.h"
#include "platform/async/task.h"
#include "platform/errors/errors.h"

namespace client_data::player::requests {

namespace {

using callbacks::CallbackQueue;
using callbacks::Validator;
using data::PlayerManager;
using network::cache::registry::CacheManager;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using team::data::TeamManager;
using Aliases = team::aliases::TeamAliasCollectionData;
using R = PlayerRequests;
using RequestStatus = R::RequestStatus;
using PlayerPtr = R::PlayerPtr;
using ResponsePtr = std::shared_ptr<data::PlayerResponse>;
using Action = std::shared_ptr<Aliases::One<data::PlayerResponse>>;
using Jersey = team::containers::TeamJerseyDataContainer;
using SkillConfigs = data::PlayerData::SkillConfigs;
// Shape of the awaited reads here: a status paired with the value. The status has to be looked at
// first, since a failed read can still carry a value, such as the null player that
// GetCurrentlyAnalysingPlayer pairs with FAIL.
template <class T>
using Read = Task<std::pair<RequestStatus, T>>;

// The tags view string literals, which live as long as the program, so coroutines may hold them as
// string_view across a suspension. A tag built from a temporary string would dangle there. A
// request passes the same tag to the runner and to each step that reports on its behalf.
constexpr std::string_view FREE_ANALYSIS = "RequestGetPlayerGUIDWithAvailableFreeAnalysis";
constexpr std::string_view ANALYSING_DEVELOPMENT = "RequestGetCurrentlyAnalysingPlayerDevelopment";
constexpr std::string_view ANALYSING_FIRST_NAME = "RequestGetCurrentlyAnalysingPlayerFirstName";
constexpr std::string_view ANALYSING_LAST_NAME = "RequestGetCurrentlyAnalysingPlayerLastName";
constexpr std::string_view START_ANALYSIS = "RequestStartAnalysis";
constexpr std::string_view CLAIM_ANALYSIS_PROGRESS = "RequestClaimAnalysisProgress";
constexpr std::string_view FINISH_ANALYSIS = "RequestFinishAnalysis";
constexpr std::string_view CLAIM_SPECIAL_ABILITY = "RequestClaimSpecialAbility";
constexpr std::string_view FINISH_RESPEC = "RequestFinishPlayingPositionRespec";
constexpr std::string_view PLAYER_ENERGY = "RequestGetPlayerEnergy";
constexpr std::string_view PLAYER_SKILLS = "RequestGetPlayerSkills";
constexpr std::string_view STATUS_EFFECTS = "RequestGetPlayerStatusEffects";
constexpr std::string_view PLAYER_DEVELOPMENT = "RequestGetPlayerDevelopment";
constexpr std::string_view TEAM_JERSEY = "RequestGetTeamJerseyOfPlayer";
constexpr std::string_view IS_ACADEMY_PLAYER = "RequestGetIsAcademyPlayer";

// Settings for requests whose body takes PlayerConfigs; the runner hands the loaded value to the
// body as its argument.
auto AnalysisPlayerSettings() { return RequestFactory::Swizzle::Create(::Config::PlayerConfig::Request()); }
// Settings for bodies that take SkillConfigs: the translation request comes first and the player
// configuration second, so this order has to agree with that type.
auto AnalysisSkillSettings() {
    return RequestFactory::Swizzle::Create(translation::TranslationManager::Translation().Get(),
                                           ::Config::PlayerConfig::Request());
}

// Throws instead of returning null, so the callers below can chain their call straight onto the
// result. The action lambdas call it while the request body runs, not when the public method is
// entered.
std::shared_ptr<network::routing::PlayerRouting> AnalysisRouting() {
    std::shared_ptr<network::routing::PlayerRouting> routing = network::routing::PlayerRouting::Default();
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the service");
    return routing;
}

// The readings below dereference the result at once, without a null test, and so rely on
// GetOrCreate giving an entry for whatever id they pass.
PlayerPtr PlayerOf(const R::Id& playerId) { return PlayerManager::Players()->GetOrCreate(playerId); }

// ---- the player under analysis ----

// The player under analysis; none after a failed search, which has queued
// the callback with its status.
template <class... Args>
Task<std::optional<PlayerPtr>> AnalysingPlayer(const std::function<void(Args...)>& callback, std::string_view tag) {
    // The callback is taken by reference, which holds because the callers keep their own copy in
    // their coroutine frame while they await this task. The task must not outlive that frame.
    Read<PlayerPtr> searching = R::GetCurrentlyAnalysingPlayer();
    std::pair<RequestStatus, PlayerPtr> found = co_await searching;
    // An empty optional means the callback has already been answered, so callers just return.
    // Queuing again would answer the same request twice.
    if (!Validator::Validate(found.first, callback, tag)) co_return std::nullopt;
    // The pointer inside the optional is not null here: the search skips null members and pairs a
    // success status only with a member it found. Callers therefore test the optional alone.
    co_return std::move(found.second);
}

// Both parameters are taken by value so that they live in the coroutine frame; the config
// reference that the runner passes to the lambda need not last beyond the first suspension.
Task<> AnalysingDevelopment(R::Callback<R::PlayerAnalysisDataContainer> callback, R::PlayerConfigs config) {
    Task<std::optional<PlayerPtr>> searching = AnalysingPlayer(callback, ANALYSING_DEVELOPMENT);
    const std::optional<PlayerPtr> player = co_await searching;
    if (!player) co_return;
    Read<R::PlayerAnalysisDataContainer> building = (*player)->GetPlayerAnalysisDataContainerAsync(std::move(config));
    std::pair<RequestStatus, R::PlayerAnalysisDataContainer> built = co_await building;
    // The build status is passed on as it is, without validation, so a failed build reaches the
    // callback together with whatever container came back.
    CallbackQueue::Enqueue(callback, ANALYSING_DEVELOPMENT, built.first, std::move(built.second));
}

// Serves both name requests: firstName picks the field and tag says which request is answered. The
// two must be passed as a matching pair, or an answer is queued under the other request's tag.
Task<> AnalysingName(R::Callback<R::Id> callback, bool firstName, std::string_view tag) {
    Task<std::optional<PlayerPtr>> searching = AnalysingPlayer(callback, tag);
    const std::optional<PlayerPtr> player = co_await searching;
    if (!player) co_return;
    Read<R::Id> reading = (*player)->GetResponseFieldAsync(
        [firstName](const ResponsePtr& response) { return firstName ? response->FirstName : response->LastName; });
    std::pair<RequestStatus, R::Id> name = co_await reading;
    CallbackQueue::Enqueue(callback, tag, name.first, std::move(name.second));
}

// ---- the player service's actions ----

// Sends `action` with the alias step and stores the player it returns,
// unless a logout cleared the caches since it was sent.
Task<> Act(R::StatusCallback callback, std::string_view tag, Action action) {
    // Read before the request is sent. If the caches are cleared while the answer is under way,
    // the generation no longer matches and the old session's player is not stored. Reading it
    // after the await would miss just that clearing.
    const std::uint64_t generation = CacheManager::ClearAllGeneration();
    Task<std::pair<RequestStatus, ResponsePtr>> sending =
        Aliases::PlayerDataPlayerResponseThen(TeamManager::Aliases(), std::move(action))->SendUnwrapAsync();
    const std::pair<RequestStatus, ResponsePtr> answer = co_await sending;
    // On failure nothing is stored, and the callback has been dealt with by Validate, so the line
    // that queues the result must not be reached as well.
    if (!Validator::Validate(answer.first, callback, tag)) co_return;
    // A success without a player is still a success: the store is skipped and the callback gets
    // the status. The store comes before the callback is queued, so code run by the callback can
    // find the refreshed player.
    if (answer.second) {
        CacheManager::StoreUnlessClearedSince(generation,
                                              [&answer] { PlayerManager::Players()->AddOrRefreshData(answer.second); });
    }
    CallbackQueue::Enqueue(callback, tag, answer.first);
}

// Shared path of the actions whose player id comes from the caller. It takes a factory rather than
// a finished action, so that routing is looked up and the service call created only when the
// runner invokes the body.
void RunAction(R::StatusCallback callback, std::string_view tag, std::function<Action()> makeAction) {
    // The body copies the callback here, before the next statement moves it into the runner. Both
    // need one: the runner gets the original, and Act answers through the copy.
    auto body = [callback, tag, makeAction = std::move(makeAction)] { return Act(callback, tag, makeAction()); };
    runner::RunRequest(std::move(callback), tag, std::move(body));
}

// Does not go through RunAction, because the player id is known only after an awaited search.
// Exactly one of the two steps answers: AnalysingPlayer when the search fails, otherwise Act.
Task<> FinishAnalysis(R::StatusCallback callback) {
    Task<std::optional<PlayerPtr>> searching = AnalysingPlayer(callback, FINISH_ANALYSIS);
    const std::optional<PlayerPtr> player = co_await searching;
    if (!player) co_return;
    Task<> acting = Act(callback, FINISH_ANALYSIS, AnalysisRouting()->FinishAnalysePlayer((*player)->GetIdentifier()));
    co_await acting;
}

// ---- readings ----

Task<> Energy(R::Callback<std::int32_t> callback, R::PlayerConfigs config, R::Id playerId) {
    Read<float> reading = PlayerOf(playerId)->GetEnergy(std::move(config));
    const std::pair<RequestStatus, float> energy = co_await reading;
    // A failed read ends here, so the conversion below only sees an energy that was read
    // successfully, and the status queued with it can be a plain SUCCESS.
    if (!Validator::Validate(energy.first, callback, PLAYER_ENERGY)) co_return;
    CallbackQueue::Enqueue(callback, PLAYER_ENERGY, RequestStatus::SUCCESS,
                           values::ValueConverter::ToIntRange100Round(energy.second));
}

Task<> StatusEffects(R::Callback<std::vector<R::StatusEffectDataContainer>> callback, R::Id playerGUID) {
    Read<data::PlayerData::StatusEffects> reading = PlayerOf(playerGUID)->GetStatusEffects();
    const std::pair<RequestStatus, data::PlayerData::StatusEffects> effects = co_await reading;
    std::vector<R::StatusEffectDataContainer> containers;
    // The list itself may be null, and so may its entries. A null list gives an empty vector, and
    // null entries are dropped: a list of three with one null yields two containers. Positions in
    // the result therefore need not match those in the source list.
    if (effects.second) {
        for (const auto& effect : *effects.second) {
            if (effect) containers.emplace_back(*effect);
        }
    }
    CallbackQueue::Enqueue(callback, STATUS_EFFECTS, effects.first, std::move(containers));
}

Task<> TeamJersey(R::Callback<Jersey> callback, R::Id playerGUID) {
    Read<R::Id> reading = PlayerOf(playerGUID)->GetResponseFieldAsync([](const ResponsePtr& response) {
        // A read that found no record answers without one.
        return response ? response->Owner : R::Id();
    });
    // Two reads follow one another: the player's owner, then that team's jersey. Each is validated
    // on its own, and a failure in the first means the second is never started.
    const std::pair<RequestStatus, R::Id> owner = co_await reading;
    if (!Validator::Validate(owner.first, callback, TEAM_JERSEY)) co_return;
    std::optional<std::string> teamId = owner.second;
    // A player without an owner, or with an empty one, gets the signed-in user's jersey. With
    // owner "A" team A is asked; with no owner and the user "B" signed in, team B is asked.
    if (!teamId || teamId->empty()) teamId = callbacks::MyIdentifier::Value();
    // Checked again because the fallback can be missing too; the identifier is dereferenced just
    // below, so an empty optional must not get past this line.
    if (!teamId || teamId->empty()) throw platform::errors::InvalidOperationError("Nobody is signed in");
    Read<std::shared_ptr<::Message::Services::Team::JerseyData>> jerseyReading =
        TeamManager::Teams()->GetOrCreate(*teamId)->GetJersey();
    const std::pair<RequestStatus, std::shared_ptr<::Message::Services::Team::JerseyData>> jersey = co_await jerseyReading;
    if (!Validator::Validate(jersey.first, callback, TEAM_JERSEY)) co_return;
    CallbackQueue::Enqueue(callback, TEAM_JERSEY, RequestStatus::SUCCESS, Jersey(jersey.second));
}

// The config is a by-value parameter, so it can be moved into the build without touching the
// runner's copy.
Task<> Skills(R::Callback<R::SkillMap> callback, SkillConfigs config, R::Id playerGUID) {
    Read<R::SkillMap> building = PlayerOf(playerGUID)->GetSkills(std::move(config));
    std::pair<RequestStatus, R::SkillMap> skills = co_await building;
    CallbackQueue::Enqueue(callback, PLAYER_SKILLS, skills.first, std::move(skills.second));
}

// Same build as for the player under analysis, but for an id given by the caller, so no search
// comes first.
Task<> Development(R::Callback<R::PlayerAnalysisDataContainer> callback, R::PlayerConfigs config, R::Id playerGUID) {
    Read<R::PlayerAnalysisDataContainer> building = PlayerOf(playerGUID)->GetPlayerAnalysisDataContainerAsync(std::move(config));
    std::pair<RequestStatus, R::PlayerAnalysisDataContainer> built = co_await building;
    CallbackQueue::Enqueue(callback, PLAYER_DEVELOPMENT, built.first, std::move(built.second));
}

Task<> AcademyFlag(R::Callback<bool> callback, R::Id playerGUID) {
    Read<bool> reading = PlayerOf(playerGUID)->IsAcademyPlayer();
    const std::pair<RequestStatus, bool> academy = co_await reading;
    // The flag is queued even when the read failed, so receivers have to check the status before
    // they trust a false.
    CallbackQueue::Enqueue(callback, IS_ACADEMY_PLAYER, academy.first, academy.second);
}

Task<> FreeAnalysis(R::Callback<R::Id> callback, R::PlayerConfigs config) {
    // Comes before RequireMyTeam, which needs a team to exist. This coroutine queues nothing when
    // the check fails; the callback and tag are handed to the check for that purpose.
    if (!Validator::IsLoggedIn(callback, FREE_ANALYSIS)) co_return;
    const std::shared_ptr<team::data::TeamData> team = team::data::RequireMyTeam();
    Read<R::Id> searching = team->GetPlayerWithAvailableFreeAnalysis(std::move(config));
    std::pair<RequestStatus, R::Id> found = co_await searching;
    CallbackQueue::Enqueue(callback, FREE_ANALYSIS, found.first, std::move(found.second));
}

}  // namespace

auto R::GetCurrentlyAnalysingPlayer() -> Task<std::pair<RequestStatus, PlayerPtr>> {
    using Found = std::pair<RequestStatus, PlayerPtr>;
    // Uses the nullable lookup and reports FAIL itself, so callers get a status to pass on where
    // FreeAnalysis relies on RequireMyTeam.
    const std::shared_ptr<team::data::TeamData> team = TeamManager::MyTeam();
    if (!team) {
        common::logging::Logger::LogError("Can't get currently analysing player: MyTeam is null");
        co_return Found(RequestStatus::FAIL, nullptr);
    }
    Task<data::OwnedPlayerData::ItemsResult> loading = team->Players()->GetItemsAsync(false, true);
    const data::OwnedPlayerData::ItemsResult members = co_await loading;
    // A failed load keeps its own status, so callers can tell it from NotFound, which means that
    // the search ran through without a hit.
    if (!members.first.IsSuccess()) co_return Found(members.first, nullptr);
    if (members.second) {
        // One after the other, in the team's order: the first one counts.
        for (const PlayerPtr& member : *members.second) {
            if (!member) continue;
            Read<bool> asking = member->IsAnalysing();
            const std::pair<RequestStatus, bool> analysing = co_await asking;
            // A member whose own read fails is passed over like one that is not analysing. With A
            // failing, B idle, C analysing and D behind it, C is returned and D is never asked. If
            // every read fails, the result is NotFound, not the read's error.
            if (analysing.first.IsSuccess() && analysing.second) co_return Found(analysing.first, member);
        }
    }
    // Also reached when the load succeeds but brings no list, or an empty one.
    co_return Found(RequestStatus::FromCode(RequestStatusCode::NotFound), nullptr);
}

void R::RequestGetPlayerGUIDWithAvailableFreeAnalysis(Callback<Id> callback) {
    // The lambda copies the callback before the next line moves it away; swapping the two
    // statements would capture an empty one. The other request methods that build a body follow
    // the same order.
    auto body = [callback](const PlayerConfigs& config) { return FreeAnalysis(callback, config); };
    runner::RunRequest(std::move(callback), FREE_ANALYSIS, AnalysisPlayerSettings(), std::move(body));
}

void R::RequestGetCurrentlyAnalysingPlayerDevelopment(Callback<PlayerAnalysisDataContainer> callback) {
    auto body = [callback](const PlayerConfigs& config) { return AnalysingDevelopment(callback, config); };
    runner::RunRequest(std::move(callback), ANALYSING_DEVELOPMENT, AnalysisPlayerSettings(), std::move(body));
}

void R::RequestGetCurrentlyAnalysingPlayerFirstName(Callback<Id> callback) {
    // The flag true selects the first name. No settings are requested, so this body takes no
    // argument.
    auto body = [callback] { return AnalysingName(callback, true, ANALYSING_FIRST_NAME); };
    runner::RunRequest(std::move(callback), ANALYSING_FIRST_NAME, std::move(body));
}

void R::RequestGetCurrentlyAnalysingPlayerLastName(Callback<Id> callback) {
    auto body = [callback] { return AnalysingName(callback, false, ANALYSING_LAST_NAME); };
    runner::RunRequest(std::move(callback), ANALYSING_LAST_NAME, std::move(body));
}

void R::RequestStartAnalysis(Id playerGUID, StatusCallback callback) {
    // The id is captured by value because the factory runs later, when the caller's argument may
    // be gone.
    RunAction(std::move(callback), START_ANALYSIS, [playerGUID] { return AnalysisRouting()->AnalysePlayer(playerGUID); });
}

void R::RequestClaimAnalysisProgress(Id playerGUID, StatusCallback callback) {
    RunAction(std::move(callback), CLAIM_ANALYSIS_PROGRESS,
              [playerGUID] { return AnalysisRouting()->ClaimAnalysisProgress(playerGUID); });
}

// Takes no player id: the player is the first team member found to be analysing when the request
// runs.
void R::RequestFinishAnalysis(StatusCallback callback) {
    auto body = [callback] { return FinishAnalysis(callback); };
    runner::RunRequest(std::move(callback), FINISH_ANALYSIS, std::move(body));
}

// The slot index is not range-checked here. It is converted modulo 2^32, so 2 is sent as 2, while
// -1 would be sent as 4294967295.
void R::RequestClaimSpecialAbility(Id playerGUID, std::int32_t slotIndex, StatusCallback callback) {
    RunAction(std::move(callback), CLAIM_SPECIAL_ABILITY, [playerGUID, slotIndex] {
        auto slot = std::make_shared<::Message::Services::Player::SpecialAbilitySlotRequest>();
        slot->Identifier = playerGUID;
        // The service numbers slots without sign; the index is sent as it converts.
        slot->SlotIndex = static_cast<std::uint32_t>(slotIndex);
        return AnalysisRouting()->ClaimSpecialAbility(std::move(slot));
    });
}

void R::RequestFinishPlayingPositionRespec(Id playerGUID, StatusCallback callback) {
    RunAction(std::move(callback), FINISH_RESPEC, [playerGUID] { return AnalysisRouting()->RespecPlayingPosition(playerGUID); });
}

void R::RequestGetPlayerEnergy(Id playerId, Callback<std::int32_t> callback) {
    // The translation map is waited for, not read.
    auto body = [callback, playerId](const SkillConfigs& config) { return Energy(callback, PlayerConfigs(config), playerId); };
    runner::RunRequest(std::move(callback), PLAYER_ENERGY, AnalysisSkillSettings(), std::move(body));
}

void R::RequestGetPlayerSkills(Id playerGUID, Callback<SkillMap> callback) {
    // Unlike the energy request, this one passes the whole SkillConfigs on, translation included.
    auto body = [callback, playerGUID](const SkillConfigs& config) { return Skills(callback, config, playerGUID); };
    runner::RunRequest(std::move(callback), PLAYER_SKILLS, AnalysisSkillSettings(), std::move(body));
}

// Needs no configuration, so the body runs without a settings request in front of it.
void R::RequestGetPlayerStatusEffects(Id playerGUID, Callback<std::vector<StatusEffectDataContainer>> callback) {
    auto body = [callback, playerGUID] { return StatusEffects(callback, playerGUID); };
    runner::RunRequest(std::move(callback), STATUS_EFFECTS, std::move(body));
}

void R::RequestGetPlayerDevelopment(Id playerGUID, Callback<PlayerAnalysisDataContainer> callback) {
    auto body = [callback, playerGUID](const PlayerConfigs& config) { return Development(callback, config, playerGUID); };
    runner::RunRequest(std::move(callback), PLAYER_DEVELOPMENT, AnalysisPlayerSettings(), std::move(body));
}

void R::RequestGetTeamJerseyOfPlayer(Id playerGUID, Callback<team::containers::TeamJerseyDataContainer> callback) {
    // The jersey request loads no settings either; the owner lookup and its fallback happen inside
    // the coroutine.
    auto body = [callback, playerGUID] { return TeamJersey(callback, playerGUID); };
    runner::RunRequest(std::move(callback), TEAM_JERSEY, std::move(body));
}

void R::RequestGetIsAcademyPlayer(Id playerGUID, Callback<bool> callback) {
    auto body = [callback, playerGUID] { return AcademyFlag(callback, playerGUID); };
    runner::RunRequest(std::move(callback), IS_ACADEMY_PLAYER, std::move(body));
}

}  // namespace client_data::player::requests

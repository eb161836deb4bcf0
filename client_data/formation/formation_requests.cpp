/*
 * Carries out four line-up requests: auto-pick, a swap of two slots, giving a player a special
 * role, and finding the player who holds one. The public methods at the end pack their arguments
 * into a body and hand it to the runner; the body starts the matching coroutine above. The
 * coroutine checks its input against the login and the player cache, awaits the work, and queues
 * the status for the callback. Where a check fails, the validator has been given the callback, so
 * the coroutine just ends; queuing there as well would risk a second answer.
 */
#include "client_data/formation/formation_requests.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/validator.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/runner/request_run.h"
#include "client_data/runner/tracked_task.h"
#include "client_data/team/aliases/team_alias_collection_data.h"
#include "client_data/team/data/my_team.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/translation/translation_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/league/league_document.h"
#include "network/config/player/player_document.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/player/formation_status.h"
#include "network/routing/services/player_routing.h"
#include "platform/async/task.h"
#include "platform/errors/errors.h"

namespace client_data::formation {

namespace {

using callbacks::CallbackQueue;
using callbacks::Validator;
using network::cache::registry::CacheManager;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using player::data::PlayerData;
using player::data::PlayerManager;
using R = FormationRequests;
using team::data::RequireMyTeam;
using ChangeRequest = ::Message::Services::Player::PlayerFormationChangeRequest;
using SlotChanges = std::vector<std::shared_ptr<ChangeRequest::PlayerFormationSlotChange>>;

// These names go with the answers. The runner, the validator and the coroutine of one request are
// given the same constant, so an answer carries one name wherever it arises.
constexpr std::string_view AUTO_PICK = "RequestAutoPickTeamLineup";
constexpr std::string_view SWAP = "RequestSwapTeamFormationSlots";
constexpr std::string_view SET_ROLE = "RequestSetSpecialTeamFormationSlot";
constexpr std::string_view GET_SPECIAL = "RequestGetSpecialPlayer";

// A null id counts as not cached and is never looked up, which lets a swap name an empty slot.
bool Cached(const R::PlayerId& id) {
    std::shared_ptr<PlayerData> player;
    return id && PlayerManager::Players()->TryGet(*id, player);
}

void AddChange(SlotChanges& changes, const std::string& id, R::FormationSlot slot) {
    auto change = std::make_shared<ChangeRequest::PlayerFormationSlotChange>();
    change->Identifier = id;
    change->Slot = slot;
    changes.push_back(std::move(change));
}

// No login check or cache store happens here; the team object does the work, and its status is
// passed on unchanged, success or failure.
Task<> AutoPick(R::StatusCallback callback) {
    Task<RequestStatus> picking = RequireMyTeam()->AutoPickLineup();
    const RequestStatus status = co_await picking;
    CallbackQueue::Enqueue(callback, AUTO_PICK, status);
}

// Parameters are taken by value because the coroutine suspends: its frame must own them after the
// caller's copies are gone.
Task<> Swap(R::StatusCallback callback, R::PlayerId player1, R::FormationSlot slot1, R::PlayerId player2,
            R::FormationSlot slot2) {
    std::optional<std::string> team;
    if (!Validator::IsLoggedIn(team, callback, SWAP)) co_return;
    const bool found1 = Cached(player1);
    const bool found2 = Cached(player2);
    // One cached player is enough, so a player can move into an empty slot. Equal slots or equal
    // ids are refused, two null ids among them.
    if (!Validator::Validate(slot1 != slot2 && player1 != player2 && (found1 || found2), callback,
                             RequestStatusCode::HttpBadRequest, SWAP)) {
        co_return;
    }
    auto changes = std::make_shared<SlotChanges>();
    // Slots cross over: with a in 110 and c in goal, a is sent with the goalkeeper's slot and c
    // with 110. If only one player is cached, the request holds a single change.
    if (found1) AddChange(*changes, *player1, slot2);
    if (found2) AddChange(*changes, *player2, slot1);
    auto request = std::make_shared<ChangeRequest>();
    request->Identifier = std::move(team);
    request->FormationSlotChanges = std::move(changes);

    std::shared_ptr<network::routing::PlayerRouting> routing = network::routing::PlayerRouting::Default();
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the player service");
    // Read before sending, so that a cache clear during the wait can be noticed when the answer is
    // stored. Read after the await, it would miss that clear.
    const std::uint64_t generation = CacheManager::ClearAllGeneration();
    Task<std::pair<RequestStatus, PlayerData::Players>> sending =
        team::aliases::TeamAliasCollectionData::PlayerDataPlayerResponseThen(routing->ChangeFormation(std::move(request)))
            ->SendUnwrapAsync();
    const auto [status, players] = co_await sending;
    // A failed answer, or one without players, leaves the cache as it was; the status is still
    // reported. Storing comes before the callback is queued, so the callback finds the new slots.
    // Swaps may overlap and be answered out of order, so the cache has to keep each player's
    // newest record by timestamp.
    if (status.IsSuccess() && players) {
        CacheManager::StoreUnlessClearedSince(generation,
                                              [&answered = players] { PlayerManager::Players()->AddOrRefreshData(*answered); });
    }
    CallbackQueue::Enqueue(callback, SWAP, status);
}

// Unlike a swap, this needs the player in the cache, and answers NotFound otherwise.
Task<> SetRole(R::StatusCallback callback, std::string playerGUID, R::SpecialFormationSlot role) {
    if (!Validator::IsLoggedIn(callback, SET_ROLE)) co_return;
    std::shared_ptr<PlayerData> player;
    if (!Validator::Validate(PlayerManager::Players()->TryGet(playerGUID, player), callback, RequestStatusCode::NotFound,
                             SET_ROLE)) {
        co_return;
    }
    Task<std::pair<RequestStatus, R::FormationSlot>> reading = player->GetTeamFormationSlot();
    const auto [readStatus, slot] = co_await reading;
    // Checked before the slot, so a failed read is reported with its own status and not as a bad
    // request.
    if (!Validator::Validate(readStatus, callback, SET_ROLE)) co_return;
    // Nothing is done for a player outside the squad's slots, and the screen is told so.
    if (!Validator::Validate(slot != R::FormationSlot::NONE, callback, RequestStatusCode::HttpBadRequest, SET_ROLE)) {
        co_return;
    }
    Task<RequestStatus> setting = player->SetSpecialFormationSlot(role);
    const RequestStatus status = co_await setting;
    CallbackQueue::Enqueue(callback, SET_ROLE, status);
}

Task<> GetSpecial(R::PlayerCallback callback, PlayerData::ContainerConfigs config, R::SpecialFormationSlot role) {
    Task<std::pair<RequestStatus, team::data::TeamData::PlayerPtr>> searching =
        RequireMyTeam()->GetPlayerAtSpecialFormationSlot(role);
    const auto [searchStatus, player] = co_await searching;
    // Any failed search is reported as NotFound, so its original status doesn't reach the
    // callback, which gets an empty container.
    if (searchStatus.IsFail() || !player) {
        CallbackQueue::Enqueue(callback, GET_SPECIAL, RequestStatus(RequestStatusCode::NotFound),
                               R::PlayerDataContainer());
        co_return;
    }
    Task<std::pair<RequestStatus, R::PlayerDataContainer>> building = player->GetPlayerDataContainerAsync(std::move(config));
    const auto [buildStatus, container] = co_await building;
    // Both statuses are combined, so a problem while building the container shows even though the
    // search succeeded.
    CallbackQueue::Enqueue(callback, GET_SPECIAL, searchStatus + buildStatus, container);
}

}  // namespace

void FormationRequests::RequestAutoPickTeamLineup(StatusCallback callback) {
    // The body copies the callback before the next line moves it away. Both need one: the runner
    // for its own answers, the coroutine for the result.
    auto body = [callback] { return AutoPick(callback); };
    runner::RunRequest(std::move(callback), AUTO_PICK, std::move(body));
}

void FormationRequests::RequestSwapTeamFormationSlots(StatusCallback callback, PlayerId player1GUID,
                                                      FormationSlot teamFormationSlot1, PlayerId player2GUID,
                                                      FormationSlot teamFormationSlot2) {
    auto body = [callback, player1GUID = std::move(player1GUID), teamFormationSlot1, player2GUID = std::move(player2GUID),
                 teamFormationSlot2] {
        // The captures are passed as copies, so the coroutine doesn't depend on the lambda's
        // lifetime once it has suspended.
        return Swap(callback, player1GUID, teamFormationSlot1, player2GUID, teamFormationSlot2);
    };
    runner::RunRequest(std::move(callback), SWAP, std::move(body));
}

void FormationRequests::RequestSetSpecialTeamFormationSlot(StatusCallback callback, std::string playerGUID,
                                                           SpecialFormationSlot specialTeamFormationSlot) {
    auto body = [callback, playerGUID = std::move(playerGUID), specialTeamFormationSlot] {
        return SetRole(callback, playerGUID, specialTeamFormationSlot);
    };
    runner::RunRequest(std::move(callback), SET_ROLE, std::move(body));
}

void FormationRequests::RequestGetSpecialPlayer(PlayerCallback callback, SpecialFormationSlot specialTeamFormationSlot) {
    using network::core::requests::RequestFactory;
    // This body takes the loaded configs as its argument, so the search can't start without them.
    // The reference is copied into the coroutine's own parameter.
    auto body = [callback, specialTeamFormationSlot](const PlayerData::ContainerConfigs& config) {
        return GetSpecial(callback, config, specialTeamFormationSlot);
    };
    runner::RunRequest(std::move(callback), GET_SPECIAL,
                       RequestFactory::Swizzle::Create(
                           translation::TranslationManager::Translation().Get(),
                           ::Config::PlayerConfig::Request(), ::Config::LeagueConfig::Request()),
                       std::move(body));
}

}  // namespace client_data::formation

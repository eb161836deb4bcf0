// The members of TeamData that change a team or pick one of its players.
// Answers stored after an awaited call go through the store guard, so a
// call that outlives a logout brings nothing of the old user back; the
// patches rely on their record's own clear count instead.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/player/data/player_manager.h"
#include "client_data/team/aliases/team_alias_collection_data.h"
#include "client_data/team/data/team_data.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/team/team.h"
#include "network/routing/services/player_routing.h"
#include "network/routing/services/team_routing.h"
#include "platform/errors/errors.h"

namespace client_data::team::data {

namespace {

using network::cache::registry::CacheManager;
using network::core::status::RequestStatusCode;
using Aliases = aliases::TeamAliasCollectionData;
namespace Team = ::Message::Services::Team;

// Looks the routing up on each call instead of keeping it, so a host that is set later is picked
// up. With no host set it throws an error that names the service, where using the null pointer
// would crash.
template <class Routing>
std::shared_ptr<Routing> RoutingOf(const char* service) {
    std::shared_ptr<Routing> routing = Routing::Default();
    if (!routing) throw platform::errors::InvalidOperationError(std::string("No host is set for the ") + service + " service");
    return routing;
}
std::shared_ptr<network::routing::TeamRouting> Teams() { return RoutingOf<network::routing::TeamRouting>("team"); }
std::shared_ptr<network::routing::PlayerRouting> PlayerService() { return RoutingOf<network::routing::PlayerRouting>("player"); }

}  // namespace

// These are coroutines that take the record as a shared pointer by value. The coroutine keeps that
// copy until it ends, so the record outlives each await even if the cache drops it meanwhile; a
// member coroutine would hold only a bare this. Being nested in TeamData, they can also reach its
// private members.
struct TeamData::Edits {
    static Task<RequestStatus> SetTactic(std::shared_ptr<TeamData> self, GenericTactics changedTactics) {
        auto request = std::make_shared<Team::SetTeamTacticsRequest>();
        request->Identifier = self->Key();
        request->Tactics = std::make_shared<Team::TacticsData>();
        request->Tactics->GenericTactics = std::move(changedTactics);
        // Noted before the request is sent. Read after the await, it would already include a clear
        // that happened meanwhile, and the old user's answer would be stored.
        const std::uint64_t generation = CacheManager::ClearAllGeneration();
        Task<std::pair<RequestStatus, std::shared_ptr<TeamResponse>>> sending =
            Teams()->SetCurrentTactics(std::move(request))->SendUnwrapAsync();
        const auto [status, answer] = co_await sending;
        // A failed call leaves the cached record as it was and hands the service's status to the
        // caller.
        if (status.IsFail()) co_return status;
        // An older answer is refused; the change itself went through.
        CacheManager::StoreUnlessClearedSince(
            generation, [&self, &answered = answer, &result = status] { self->TrySetCache(answered, result); });
        co_return RequestStatus::SUCCESS;
    }

    // The answer holds players, not a team, so it goes to the player records and the team record
    // itself is left alone.
    static Task<RequestStatus> AutoPickLineup(std::shared_ptr<TeamData> self) {
        const std::uint64_t generation = CacheManager::ClearAllGeneration();
        Task<std::pair<RequestStatus, player::data::PlayerData::Players>> sending =
            Aliases::PlayerDataPlayerResponseThen(Teams()->AutoPickTeamFormation(self->Key()))->SendUnwrapAsync();
        const auto [status, players] = co_await sending;
        if (status.IsFail()) co_return status;
        // A successful call may come without a player list. That still counts as success and just
        // leaves nothing to store.
        if (players) {
            CacheManager::StoreUnlessClearedSince(
                generation, [&answered = players] { player::data::PlayerManager::Players()->AddOrRefreshData(*answered); });
        }
        co_return RequestStatus::SUCCESS;
    }

    // The service answers with a status only, so there is nothing to store. On success the team's
    // player group is refetched instead, which drops the released player from it.
    static Task<RequestStatus> ReleasePlayer(std::shared_ptr<TeamData> self, std::string playerGUID) {
        const std::uint64_t generation = CacheManager::ClearAllGeneration();
        Task<RequestStatus> sending = PlayerService()->ReleasePlayerContract(std::move(playerGUID))->SendUnwrapCodeAsync();
        const RequestStatus status = co_await sending;
        // The refetch would bring the old user's players back after a logout.
        if (status.IsSuccess()) {
            CacheManager::StoreUnlessClearedSince(generation, [&self] { self->Players()->RefreshCache(); });
        }
        co_return status;
    }

    // Reads the team and its average skill, claims the difference if there is one, and stores the
    // team that comes back. False covers a failed read, nothing to claim, a refused claim and a
    // first claim, so it does not tell these apart.
    static Task<bool> TryClaimTeamSkillUp(std::shared_ptr<TeamData> self, SkillConfigs config) {
        // Noted before the reads: a logout while they run also drops the claim's answer.
        const std::uint64_t generation = CacheManager::ClearAllGeneration();
        Task<Result> reading = self->GetSafeResponseAsync();
        const auto [readStatus, team] = co_await reading;
        if (readStatus.IsFail()) co_return false;
        Task<std::pair<RequestStatus, player::containers::AverageSkillDataContainer>> averaging =
            self->GetAverageSkill(std::move(config));
        const auto [skillStatus, average] = co_await averaging;
        if (skillStatus.IsFail()) co_return false;
        // Copied before the claim is sent, because the return value depends on what had been
        // claimed earlier and the answer brings the new number.
        const std::int32_t claimed = team->ClaimedSkillAverage;
        const std::int32_t achieved = average.AchievedSkill();
        // Only a real rise is sent. With 60 claimed, an average of 60 or 58 ends here without a
        // request, and 62 goes on to claim 62.
        if (achieved <= claimed) co_return false;
        Task<std::pair<RequestStatus, std::shared_ptr<TeamResponse>>> sending =
            Aliases::TeamDataTeamResponseThen(Teams()->ClaimAverageSkillUp(self->Key(), achieved))->SendUnwrapAsync();
        const auto [status, answer] = co_await sending;
        // Other success codes (NoChange) mean nothing was claimed.
        if (status.Code() != RequestStatusCode::HttpOK) co_return false;
        CacheManager::StoreUnlessClearedSince(
            generation, [&self, &answered = answer, &result = status] { self->TrySetCache(answered, result); });
        // True needs an earlier claim: going from 60 to 62 gives true, while going from 0 to 62 is
        // claimed and stored as well but gives false.
        co_return claimed > 0;
    }
};

// The answer passes through the alias step, so a patched team comes back with the user's own names
// for teams, as a fetched one does.
auto TeamData::UpdateTeamRequest(std::shared_ptr<std::vector<std::shared_ptr<TeamUpdateRequest>>> requests)
    -> std::shared_ptr<TeamsRequest> {
    return Aliases::TeamDataTeamResponseThen(Teams()->UpdateTeam(std::move(requests)));
}

// The shared end of the setters below. They either list the fields they set, or pass nullopt when
// the request already carries its own patch operations.
Task<RequestStatus> TeamData::Update(std::shared_ptr<TeamUpdateRequest> request,
                                     std::optional<std::vector<std::string>> setFields) {
    return PatchAsync<TeamUpdateRequest>(&TeamData::UpdateTeamRequest, std::move(request), std::move(setFields),
                                         std::nullopt);
}

Task<RequestStatus> TeamData::SetTeamNameAsync(std::optional<std::string> name) {
    auto request = std::make_shared<TeamUpdateRequest>();
    // The name may be absent. The field is listed below in either case, so the list does not
    // depend on whether there is a value.
    request->TeamName = std::move(name);
    return Update(std::move(request), std::vector<std::string>{"teamname"});
}

Task<RequestStatus> TeamData::SetUniqueNameAsync(std::string name) {
    auto request = std::make_shared<TeamUpdateRequest>();
    request->UniqueName = std::move(name);
    return Update(std::move(request), std::vector<std::string>{"uniquename"});
}

Task<RequestStatus> TeamData::SetJerseyColorsAndEmblemAsync(std::string primaryColor, std::string secondaryColor,
                                                            std::string tertiaryColor,
                                                            ::Enum::Services::Team::JerseyPattern jerseyPattern,
                                                            ::Enum::Services::Team::EmblemShape emblemShape,
                                                            ::Enum::Services::Team::EmblemSymbol emblemSymbol) {
    auto request = std::make_shared<TeamUpdateRequest>();
    request->Jersey = std::make_shared<Team::JerseyData>();
    request->Jersey->Pattern = jerseyPattern;
    // The first two colours are copied here because the emblem needs them again; the moves further
    // down must stay last. The third is used by the jersey alone and can be moved at once.
    request->Jersey->PrimaryColor = primaryColor;
    request->Jersey->SecondaryColor = secondaryColor;
    request->Jersey->TertiaryColor = std::move(tertiaryColor);
    request->Emblem = std::make_shared<Team::EmblemData>();
    request->Emblem->Shape = emblemShape;
    request->Emblem->Symbol = emblemSymbol;
    // The emblem has no colours of its own to choose: its main colour is the jersey's primary one
    // and its border the secondary one.
    request->Emblem->MainColor = std::move(primaryColor);
    request->Emblem->BorderColor = std::move(secondaryColor);
    return Update(std::move(request), std::vector<std::string>{"jersey", "emblem"});
}

Task<RequestStatus> TeamData::SetNationalityAsync(::Enum::Services::Player::Nationality nation) {
    auto request = std::make_shared<TeamUpdateRequest>();
    // Unlike the other setters, this one fills in the identifier and the patch operation itself,
    // which is why it passes no field list to Update.
    request->Identifier = Key();
    request->Nationality = nation;
    request->AddPatchOperationSet({"nationality"});
    return Update(std::move(request), std::nullopt);
}

// The four wrappers from here on pass Self(), an owning pointer, so the caller need not keep the
// record alive until the task is done.
Task<RequestStatus> TeamData::SetTactic(GenericTactics changedTactics) {
    return Edits::SetTactic(Self(), std::move(changedTactics));
}
Task<RequestStatus> TeamData::AutoPickLineup() { return Edits::AutoPickLineup(Self()); }
Task<RequestStatus> TeamData::ReleasePlayer(std::string playerGUID) {
    return Edits::ReleasePlayer(Self(), std::move(playerGUID));
}
Task<bool> TeamData::TryClaimTeamSkillUp(SkillConfigs config) {
    return Edits::TryClaimTeamSkillUp(Self(), std::move(config));
}

// The search takes two steps per player: the first function reads the slot, which may need a
// fetch, and the second tests the value that was read.
auto TeamData::GetPlayerAtFormationSlot(FormationSlot formationSlot) -> Read<PlayerPtr> {
    return GetMatchingPlayer<FormationSlot>([](PlayerPtr player) { return player->GetTeamFormationSlot(); },
                                            [formationSlot](const FormationSlot& slot) { return slot == formationSlot; });
}

auto TeamData::GetPlayerAtSpecialFormationSlot(SpecialFormationSlot specialFormationSlot) -> Read<PlayerPtr> {
    using Roles = player::data::PlayerData::SpecialFormationSlots;
    return GetMatchingPlayer<Roles>([](PlayerPtr player) { return player->GetSpecialFormationSlots(); },
                                    [specialFormationSlot](const Roles& roles) {
                                        // A player can hold several special roles, so the list is
                                        // searched rather than compared. It may also be null; the
                                        // test in front makes such a player a plain mismatch
                                        // instead of a null dereference.
                                        return roles && std::find(roles->begin(), roles->end(), specialFormationSlot) !=
                                                            roles->end();
                                    });
}

}  // namespace client_data::team::data

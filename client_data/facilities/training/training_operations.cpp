/*
 * Prices, runs and looks up a club's trainings as coroutines that pair a status with their result.
 * The public methods only take a share of the club and hand over to a coroutine. A run goes
 * through Cost, the user's affordability check, the training request, the cache updates and then
 * the building of developments, and a failed status ends it at the step where it appears. The
 * state shared between steps is the clear-all generation of CacheManager, read once at the start
 * of a run and compared before its results reach the caches. A past result reads the club's
 * history instead and sends no training request.
 */
#include "client_data/facilities/training/training_operations.h"

#include <limits>
#include <map>
#include <optional>

#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/player/data/player_development.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/rewards/cache/reward_manager.h"
#include "client_data/team/aliases/team_alias_collection_data.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/user/data/user_manager.h"
#include "common/extensions/saturating.h"
#include "common/logging/logger.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/status/request_status_code.h"
#include "network/message_rules/club/training_rules.h"
#include "network/messages/club/facilities.h"
#include "network/messages/reward_track/trigger_result.h"
#include "network/routing/services/club_routing.h"
#include "network/routing/services/player_routing.h"
#include "platform/errors/errors.h"
#include "platform/errors/need.h"

namespace client_data::facilities {

namespace {

using network::cache::registry::CacheManager;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using Aliases = team::aliases::TeamAliasCollectionData;
using Development = ClubDataExtensions::Development;
using TrainResponse = ::Message::Services::Club::TrainResponse;
using TrainRequest = ::Message::Services::Club::TrainRequest;
using Sessions = ::common::reflection::Array<std::shared_ptr<TrainingSessionSnapshot>>;
namespace Rules = ::Message::Services::Club::TrainingFacilityDataExtensions;

// Turns the caller's reference into shared ownership, so the club outlives the suspensions of a
// coroutine that uses it. The club must already be owned by a shared_ptr; otherwise
// shared_from_this throws std::bad_weak_ptr.
std::shared_ptr<club::ClubData> Held(club::ClubData& club) {
    return std::static_pointer_cast<club::ClubData>(club.shared_from_this());
}

using platform::errors::Need;

// Pairs a status with an empty record. The status is passed through unchecked, and the logout path
// in Perform uses this with a successful one, so an empty record does not imply a failed status.
Development Failed(RequestStatus status) { return Development(std::move(status), TeamDevelopmentDataContainer()); }

// The coins the planned trainings cost beyond the free ones left, in 64 bits.
Task<std::pair<RequestStatus, std::int64_t>> Cost(std::shared_ptr<club::ClubData> club, TrainingClubConfigs config,
                                                  std::vector<TrainingCardTargetType> targetTypes) {
    using Result = std::pair<RequestStatus, std::int64_t>;
    Task<std::pair<RequestStatus, club::ClubData::TrainingFacility>> reading = club->GetTrainingFacility();
    const auto [status, facility] = co_await reading;
    if (status.IsFail()) co_return Result(status, 0);

    const auto& training = Need(Need(config.Value1(), "ClubConfig").TrainingFacility, "TrainingFacility");
    // Signed counts, because they are meant to drop below zero: a negative value is the number of
    // trainings to pay for. A target that the free-slot list leaves out starts at zero, so its
    // first training already costs.
    std::map<TrainingCardTargetType, std::int64_t> left;
    for (const auto& [target, count] : Rules::GetRemainingFreeTrainingSlots(facility, config)) left[target] = count;
    for (const TrainingCardTargetType target : targetTypes) {
        // Has to come before the decrement. operator[] would quietly create an entry for an
        // unknown target, and since the pricing loop below reads just these three, that training
        // would count as free.
        if (target != TrainingCardTargetType::PLAYER && target != TrainingCardTargetType::TEAM_SENIORS &&
            target != TrainingCardTargetType::TEAM_JUNIORS) {
            throw platform::errors::KeyNotFoundError("The given key '" +
                                                     std::to_string(static_cast<std::int32_t>(target)) +
                                                     "' was not present in the dictionary.");
        }
        --left[target];
    }
    std::int64_t total = 0;
    // Ties each target to its config section: seniors to Team, juniors to Academy, players to
    // Individual. All three sections are looked up, whichever targets were planned.
    const std::pair<TrainingCardTargetType, const ::Config::TrainingCategoryValues*> categories[] = {
        {TrainingCardTargetType::TEAM_SENIORS, &Need(training.Team, "Team")},
        {TrainingCardTargetType::TEAM_JUNIORS, &Need(training.Academy, "Academy")},
        {TrainingCardTargetType::PLAYER, &Need(training.Individual, "Individual")},
    };
    for (const auto& [target, category] : categories) {
        // Free trainings left over in one category never offset another. With 2 free left and 3
        // planned, the count is 2 - 3 = -1, so one training is charged; with 2 free and 1 planned
        // it is 1 and adds nothing.
        const std::int64_t count = left[target];
        // At most a few billion trainings of at most 2^32 coins: no wrap.
        if (count < 0) total += -count * static_cast<std::int64_t>(category->Cost);
    }
    co_return Result(RequestStatus::SUCCESS, total);
}

// Looked up on each call instead of being kept, and a null default raises here, before a request
// is built on it.
std::shared_ptr<network::routing::ClubRouting> ClubRouting() {
    std::shared_ptr<network::routing::ClubRouting> routing = network::routing::ClubRouting::Default();
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the club service");
    return routing;
}
std::shared_ptr<network::routing::PlayerRouting> PlayerRouting() {
    std::shared_ptr<network::routing::PlayerRouting> routing = network::routing::PlayerRouting::Default();
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the player service");
    return routing;
}

// The user's aliases on every session's trained players, one session after
// another; a missing session list becomes an empty one.
Task<std::shared_ptr<TrainResponse>> AliasSessions(std::shared_ptr<TrainResponse> response) {
    // A null response goes through unchanged, so the null check stays with Perform.
    if (!response) co_return response;
    if (!response->TrainingSessions) {
        common::logging::Logger::LogError("Got invalid training sessions, handling as if empty");
        response->TrainingSessions = std::make_shared<std::vector<std::shared_ptr<TrainingSessionSnapshot>>>();
    }
    // Taken once, before the first await, so all sessions of a response are aliased from the same
    // collection.
    const std::shared_ptr<Aliases> collection = Aliases::Current();
    for (const auto& session : *response->TrainingSessions) {
        if (!session) continue;
        // Each session is awaited before the next one starts, so no two aliasings from this loop
        // overlap.
        Task<Aliases::Records<Aliases::PlayerDevelopResponse>> aliasing =
            Aliases::PlayerData(collection, session->TrainedPlayers, Aliases::PlayerDataPlayerDevelopResponse);
        co_await aliasing;
    }
    co_return response;
}

// Step 5: the trained players fetched anew and stored, or their records
// cleared when the fetch fails.
Task<> RefreshTrainedPlayers(const Sessions& sessions, std::uint64_t generation) {
    // Ids are collected as they come: a player trained in two sessions is listed twice, and an
    // absent id is kept, which is why the clearing loop tests each one before using it.
    auto ids = std::make_shared<std::vector<std::optional<std::string>>>();
    for (const auto& session : *sessions) {
        if (!session || !session->TrainedPlayers) continue;
        for (const auto& trained : *session->TrainedPlayers) {
            if (trained) ids->push_back(trained->Identifier);
        }
    }
    // Without trained players there is nothing to ask for, and the player cache is left alone.
    if (ids->empty()) co_return;
    const auto request = Aliases::PlayerDataPlayerResponseThen(PlayerRouting()->GetPlayer(ids, true));
    Task<std::pair<RequestStatus, Aliases::Records<Aliases::PlayerResponse>>> fetching = request->SendUnwrapAsync();
    const auto [status, players] = co_await fetching;
    const auto& map = player::data::PlayerManager::Players();
    if (status.IsSuccess()) {
        std::vector<std::shared_ptr<Aliases::PlayerResponse>> fetched;
        if (players) {
            for (const auto& player : *players) {
                if (player) fetched.push_back(player);
            }
        }
        // The callback borrows map and fetched by reference, so it is valid only while this
        // coroutine's locals live.
        CacheManager::StoreUnlessClearedSince(generation, [&map, &fetched] { map->AddOrRefreshData(fetched); });
        co_return;
    }
    common::logging::Logger::LogError("Couldn't get updated players, clearing caches instead");
    for (const auto& id : *ids) {
        std::shared_ptr<player::data::PlayerData> entry;
        // Works only on entries that TryGet finds; an id without one is passed over.
        if (id && map->TryGet(*id, entry)) entry->ClearCache();
    }
}

// Steps 7 to 9: the changed tracks, the spent cards, the club's refetch.
void UpdateNeighbours(club::ClubData& club, const TrainResponse& response, const TrainingCardUses& cards,
                      std::uint64_t generation) {
    std::vector<std::shared_ptr<rewards::cache::RewardTrackResponse>> tracks;
    if (response.RewardTrackChanges) {
        for (const auto& track : *response.RewardTrackChanges) {
            if (track) tracks.push_back(track);
        }
    }
    // A null card or one without an identifier is skipped here, although it was part of the
    // request.
    std::vector<std::string> spent;
    if (cards) {
        for (const auto& card : *cards) {
            if (card && card->Identifier) spent.push_back(*card->Identifier);
        }
    }
    // Both changes share one guarded callback, so tracks and cards fall under the same generation
    // check.
    CacheManager::StoreUnlessClearedSince(generation, [&tracks, &spent] {
        if (!tracks.empty()) rewards::cache::RewardManager::RewardTracks()->AddOrRefreshData(tracks);
        inventory::InventoryManager::Cards()->TryRemove(spent);
    });
    // A club fetched after a logout would be the old user's.
    if (CacheManager::ClearAllGeneration() == generation) club.RefreshCache();
}

// Value2 is the player config and Value3 the team config. The config parameter is a reference and
// is not copied into the coroutine frame, so the caller must keep its own alive until this has
// been awaited; both callers hold it in their frames.
Task<std::pair<RequestStatus, DevelopmentPlayerSkills>> TeamSkills(std::shared_ptr<team::data::TeamData> team,
                                                                    const TrainingRunConfigs& config) {
    Task<std::pair<RequestStatus, team::data::TeamData::PlayerSkills>> reading =
        team->GetPlayerSkills(team::data::TeamData::SkillConfigs(config.Value2(), config.Value3()));
    auto [status, skills] = co_await reading;
    co_return std::pair<RequestStatus, DevelopmentPlayerSkills>(std::move(status), std::move(skills));
}

// Everything up to the request returns early on failure with no cache store made here. After the
// request succeeds, the order matters: refresh the players, update the neighbouring caches, build
// the result, and only then publish it as the latest training.
Task<Development> Perform(std::shared_ptr<club::ClubData> club, TrainingRunConfigs config, TrainingCardUses cards) {
    // Read before the first await, so a clear-all during any later suspension shows up as a
    // different number. Reading it after the request would miss a logout that happened while the
    // call was under way.
    const std::uint64_t generation = CacheManager::ClearAllGeneration();
    // One key serves three lookups: the user who pays, the club named in the request and the team
    // whose skills are read.
    const std::string id = club->Key();

    std::vector<TrainingCardTargetType> targets;
    if (cards) {
        // A null card list leaves the targets empty, which makes the cost 0; the affordability
        // check and the request still follow.
        for (const auto& card : *cards) targets.push_back(Need(card, "trainingCards element").TargetType);
    }
    Task<std::pair<RequestStatus, std::int64_t>> costing = Cost(club, TrainingClubConfigs(config.Value1()), targets);
    const auto [costStatus, cost] = co_await costing;
    if (costStatus.IsFail()) co_return Failed(costStatus);
    // Gets the full 64-bit cost, not the saturated figure that CalculateTrainingCost answers.
    Task<RequestStatus> affording = user::UserManager::Users()->GetOrCreate(id)->CheckCanAfford(true, cost);
    const RequestStatus afford = co_await affording;
    if (afford.IsFail()) co_return Failed(afford);

    auto train = std::make_shared<TrainRequest>();
    train->Identifier = id;
    train->TrainingCards = cards;
    // AliasSessions is attached to the request itself, so the response awaited below has already
    // been through it and has a session list unless it is null.
    const auto request = Aliases::RequestThen<TrainResponse>(ClubRouting()->PerformTraining(std::move(train)), &AliasSessions);
    Task<std::pair<RequestStatus, std::shared_ptr<TrainResponse>>> sending = request->SendUnwrapAsync();
    const auto [status, response] = co_await sending;
    if (status.IsFail()) co_return Failed(status);
    // A logout during the call: the next user's caches take nothing of this run.
    if (CacheManager::ClearAllGeneration() != generation) co_return Failed(status);

    // Stands in for a null response, so the code below can read one object either way. It must be
    // declared in this scope because answer may refer to it until the end of the run.
    const TrainResponse none;
    const TrainResponse& answer = response ? *response : none;
    // Never null from here on, which is why the loops here and in RefreshTrainedPlayers
    // dereference it without a check.
    const Sessions sessions =
        answer.TrainingSessions ? answer.TrainingSessions : std::make_shared<std::vector<std::shared_ptr<TrainingSessionSnapshot>>>();
    Task<> refreshing = RefreshTrainedPlayers(sessions, generation);
    co_await refreshing;
    // The daily challenge progress stays empty: the run has no translation map.
    const auto progress = std::make_shared<const std::vector<TrainingRewardTrackProgressDataContainer>>();
    UpdateNeighbours(*club, answer, cards, generation);

    std::vector<Developments> developments;
    const player::data::PlayerData::PlayerConfigs playerConfig(config.Value2());
    for (const auto& session : *sessions) {
        if (!session) continue;
        Task<std::pair<RequestStatus, player::data::TrainingDevelopments>> building =
            player::data::FromTrainingAsync(playerConfig, session);
        auto [built, records] = co_await building;
        // The service has already accepted the training by now and the cache updates have been
        // made, so a failed status from here on does not mean that the training did not take
        // place.
        if (built.IsFail()) co_return Failed(std::move(built));
        developments.push_back(std::move(records));
    }
    Task<std::pair<RequestStatus, DevelopmentPlayerSkills>> skillReading =
        TeamSkills(team::data::TeamManager::Teams()->GetOrCreate(id), config);
    const auto [skillStatus, skills] = co_await skillReading;
    if (skillStatus.IsFail()) co_return Failed(skillStatus);

    TeamDevelopmentDataContainer result =
        TeamDevelopmentDataContainer::Combined(DevelopmentTeamConfigs(config.Value3()), developments, skills, progress);
    // Must run before the return below, which moves result away; the callback reads it by
    // reference and would otherwise store a moved-from record.
    CacheManager::StoreUnlessClearedSince(generation,
                                          [&result] { TeamDevelopmentDataContainer::SetLatestPerformedTraining(result); });
    co_return Development(status, std::move(result));
}

Task<Development> PastResult(std::shared_ptr<club::ClubData> club, TrainingRunConfigs config, std::int32_t index) {
    using History = TrainingFacilityData::Sessions;
    // A null response, a missing facility and a missing history all come out as null with the
    // read's own status, and the check below turns that into NotFound.
    Task<std::pair<RequestStatus, History>> reading =
        club->GetResponseFieldAsync([](const std::shared_ptr<club::ClubResponse>& response) -> History {
            return response && response->TrainingFacility ? response->TrainingFacility->TrainingHistory : nullptr;
        });
    const auto [status, history] = co_await reading;
    if (status.IsFail()) co_return Failed(status);
    // The sign is tested before the cast to an unsigned type. With 3 sessions, 0 to 2 pass, while
    // -1 and 3 answer NotFound.
    if (!history || index < 0 || static_cast<std::size_t>(index) >= history->size()) {
        co_return Failed(RequestStatus(RequestStatusCode::NotFound));
    }
    const std::shared_ptr<TrainingSessionSnapshot> session = (*history)[static_cast<std::size_t>(index)];
    if (!session) co_return Failed(RequestStatus(RequestStatusCode::NotFound));
    std::shared_ptr<team::data::TeamData> team = team::data::TeamManager::MyTeam();
    // A missing team is answered as FAIL, distinct from the NotFound of a missing session.
    if (!team) co_return Failed(RequestStatus::FAIL);
    Task<std::pair<RequestStatus, DevelopmentPlayerSkills>> skillReading = TeamSkills(std::move(team), config);
    const auto [skillStatus, skills] = co_await skillReading;
    if (skillStatus.IsFail()) co_return Failed(skillStatus);
    Task<Development> building = TeamDevelopmentDataContainer::FromTrainingAsync(
        DevelopmentConfigs(config.Value2(), config.Value3()), session, skills, nullptr, true);
    co_return co_await building;
}

}  // namespace

Task<std::pair<RequestStatus, std::int32_t>> ClubDataExtensions::CalculateTrainingCost(
    club::ClubData& club, TrainingClubConfigs config, std::vector<TrainingCardTargetType> targetTypes) {
    // The outer method is a plain function and Run is the coroutine. The share of the club is
    // therefore taken during the call, while the caller's reference is still valid, and the
    // arguments live by value in Run's frame.
    struct Body {
        static Task<std::pair<RequestStatus, std::int32_t>> Run(std::shared_ptr<club::ClubData> held,
                                                               TrainingClubConfigs configs,
                                                               std::vector<TrainingCardTargetType> targets) {
            Task<std::pair<RequestStatus, std::int64_t>> costing = Cost(std::move(held), std::move(configs), std::move(targets));
            const auto [status, cost] = co_await costing;
            // Narrowing happens only at this last step: a sum of 3,000,000,000 is answered as
            // 2,147,483,647 instead of wrapping to a negative price.
            co_return std::pair<RequestStatus, std::int32_t>(status, common::extensions::SaturateCast<std::int32_t>(cost));
        }
    };
    return Body::Run(Held(club), std::move(config), std::move(targetTypes));
}

// Not a coroutine itself: Held runs before this returns, so the caller's reference need not
// outlive the call. GetTrainingResult works the same way.
Task<Development> ClubDataExtensions::PerformTrainings(club::ClubData& club, TrainingRunConfigs config,
                                                       TrainingCardUses trainingCards) {
    return Perform(Held(club), std::move(config), std::move(trainingCards));
}

Task<Development> ClubDataExtensions::GetTrainingResult(club::ClubData& club, TrainingRunConfigs config,
                                                        std::int32_t trainingHistoryIndex) {
    return PastResult(Held(club), std::move(config), trainingHistoryIndex);
}

std::vector<std::string> TrainingRequests::GetIndividualPlayersGUIDsTrainedToday(
    const TrainingClubConfigs& config, const std::shared_ptr<const TrainingFacilityData>& facility) {
    // Cycle selection comes first and the target filter second, so older individual sessions never
    // reach the list.
    const auto trainings = TrainingFacilityData::GetPlayerTrainings(
        Rules::GetSessionsInCurrentCycle(facility, config),
        [](const TrainingSessionSnapshot& session) { return session.TargetType == TrainingCardTargetType::PLAYER; });
    std::vector<std::string> ids;
    // A null list gives the same empty vector as a cycle without individual trainings; the caller
    // cannot tell them apart.
    if (!trainings) return ids;
    for (const auto& id : *trainings) {
        if (id) ids.push_back(*id);
    }
    return ids;
}

}  // namespace client_data::facilities

/*
 * Builds a development record for each player trained in one session and returns the records with
 * one combined status. FromTrainingAsync checks the session, collects ids and training results
 * side by side, gets the players' map entries and starts one Build per index. A build that throws
 * a standard exception is logged and counts as a FAIL for that player. When the combined status
 * fails, the caller gets a null list.
 */
#include "client_data/player/data/player_development.h"

#include <exception>
#include <string>

#include "client_data/player/data/player_manager.h"
#include "common/logging/logger.h"
#include "platform/errors/errors.h"

namespace client_data::player::data {

namespace {

using Development = std::pair<RequestStatus, PlayerDevelopmentDataContainer>;

// One player's record; a build that raises is that player's FAIL.
Task<Development> Build(std::shared_ptr<PlayerData> entry, PlayerData::PlayerConfigs config,
                        std::shared_ptr<const PlayerDevelopResponse> develop,
                        std::shared_ptr<const TrainingSessionSnapshot> session) {
    std::exception_ptr fault;
    try {
        Task<Development> building =
            entry->GetPlayerDevelopmentDataContainerAsync(std::move(config), std::move(develop), std::move(session));
        co_return co_await building;
    } catch (...) {
        fault = std::current_exception();
    }
    try {
        std::rethrow_exception(fault);
    } catch (const std::exception& error) {
        common::logging::Logger::LogError("The development record of player {0} cannot be built: {1}: {2}", entry->Key(),
                                          platform::errors::TypeNameOf(error), error.what());
    }
    co_return Development(RequestStatus::FAIL, PlayerDevelopmentDataContainer());
}

}  // namespace

Task<std::pair<RequestStatus, TrainingDevelopments>> FromTrainingAsync(PlayerData::PlayerConfigs config,
                                                                      std::shared_ptr<const TrainingSessionSnapshot> session) {
    if (!session) throw platform::errors::MakeArgumentNullError("session");
    std::vector<std::string> ids;
    std::vector<std::shared_ptr<const PlayerDevelopResponse>> trained;
    if (session->TrainedPlayers) {
        for (const auto& develop : *session->TrainedPlayers) {
            if (!develop) throw platform::errors::MakeArgumentError("A trained player is absent", "session");
            // ids and trained grow together, since one index later picks a player's entry and
            // training result. A result without an identifier still takes its place, with an empty
            // id.
            ids.push_back(develop->Identifier.value_or(std::string()));
            trained.push_back(develop);
        }
    }
    const std::vector<std::shared_ptr<PlayerData>> entries = PlayerManager::Players()->GetOrCreateMany(ids);
    std::vector<std::size_t> indices(entries.size());
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = i;

    // The lambda refers to locals by reference. They live in this coroutine's frame, which lasts
    // until the await below has finished, while Build takes its own copies by value.
    auto building = PlayerData::GetValuesParallelAsync(
        indices, [&entries, &trained, &config, &session](std::size_t index) {
            return Build(entries[index], config, trained[index], session);
        });
    auto [status, records] = co_await building;
    if (status.IsFail()) co_return std::pair<RequestStatus, TrainingDevelopments>(std::move(status), nullptr);
    co_return std::pair<RequestStatus, TrainingDevelopments>(
        std::move(status), std::make_shared<const std::vector<PlayerDevelopmentDataContainer>>(std::move(records)));
}

}  // namespace client_data::player::data

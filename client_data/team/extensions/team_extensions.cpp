/*
 * Computes one score for a team as a weighted sum, reading its inputs one after another from the
 * team's data and, for a team that is not a bot, from the club with the same key. Each read is
 * awaited before the next is requested, and a failed one ends the coroutine with its status and 0,
 * so the later parts are not read. The weights come from the client configuration, and the sum is
 * not clamped.
 */
#include "client_data/team/extensions/team_extensions.h"

#include <cstdint>
#include <vector>

#include "client_data/club/club_manager.h"
#include "network/config/platform/client.h"
#include "network/message_rules/club/training_rules.h"
#include "platform/errors/errors.h"

namespace client_data::team::extensions {

namespace {

using network::core::status::RequestStatus;
using platform::async::Task;
using Result = std::pair<RequestStatus, float>;

}  // namespace

platform::async::Task<Result> GetPreparation(std::shared_ptr<data::TeamData> team, PreparationConfigs config) {
    if (!team) throw platform::errors::MakeArgumentNullError("team");
    if (!config.Value1() || !config.Value1()->Preparation) {
        throw platform::errors::MakeArgumentNullError("ClientConfig.Preparation");
    }
    // A reference into the configuration record; `config` is a by-value parameter kept in the
    // coroutine frame, so the record outlives the suspensions below.
    const ::Config::ClientPreparationValues& weights = *config.Value1()->Preparation;
    const auto energyWeight = static_cast<float>(weights.EnergyPercent);
    const auto moraleWeight = static_cast<float>(weights.MoralePercent);

    Task<Result> energyReading = team->GetAverageEffectiveEnergy(data::TeamData::EnergyConfigs(config));
    const auto [energyStatus, energy] = co_await energyReading;
    if (energyStatus.IsFail()) co_return Result(energyStatus, 0.0f);
    Task<Result> moraleReading = team->GetAverageMorale();
    const auto [moraleStatus, morale] = co_await moraleReading;
    if (moraleStatus.IsFail()) co_return Result(moraleStatus, 0.0f);
    Task<std::pair<RequestStatus, std::int32_t>> injuryReading = team->GetInjuryCountInActiveLineup();
    const auto [injuryStatus, injured] = co_await injuryReading;
    if (injuryStatus.IsFail()) co_return Result(injuryStatus, 0.0f);
    // All or nothing: a single injured player costs the whole share, not a part per player.
    const float injuryPart = injured <= 0 ? static_cast<float>(weights.InjuryPercent) : 0.0f;

    float firstTraining = 0;
    float secondTraining = 0;
    Task<std::pair<RequestStatus, bool>> botReading = team->GetIsBot();
    const auto [botStatus, isBot] = co_await botReading;
    if (botStatus.IsFail()) co_return Result(botStatus, 0.0f);
    if (isBot) {
        // With weights 0.25 and 0.125 a bot gets 0.625 here, so at full energy and morale these
        // three parts add up to 1 before the injury share.
        firstTraining = (1 - energyWeight) - moraleWeight;
    } else {
        const auto club = club::ClubManager::Clubs()->GetOrCreate(team->Key());
        Task<std::pair<RequestStatus, club::ClubData::TrainingFacility>> trainingReading = club->GetTrainingFacility();
        const auto [trainingStatus, training] = co_await trainingReading;
        // A missing facility ends here too: the energy, morale and injury parts already read are
        // dropped with it.
        if (trainingStatus.IsFail() || !training) co_return Result(trainingStatus, 0.0f);
        std::int32_t seniorTrainings = 0;
        const auto sessions = ::Message::Services::Club::TrainingFacilityDataExtensions::GetSessionsInCurrentCycle(
            training, ::Message::Services::Club::ClubRecord(config.Value2()));
        if (sessions) {
            for (const auto& session : *sessions) {
                if (session && session->TargetType == ::Enum::Services::InventoryItem::TrainingCardTargetType::TEAM_SENIORS) {
                    ++seniorTrainings;
                }
            }
        }
        // The two tests are not exclusive, so two sessions pass both; a third adds nothing more.
        if (seniorTrainings >= 1) firstTraining = static_cast<float>(weights.FreeTrainingPercent);
        if (seniorTrainings >= 2) secondTraining = static_cast<float>(weights.ExtraTrainingPercent);
    }
    const RequestStatus status = RequestStatus::Combine(std::vector<RequestStatus>{energyStatus, moraleStatus, injuryStatus, botStatus});
    const float score = energy * energyWeight + morale * moraleWeight + injuryPart + firstTraining + secondTraining;
    co_return Result(status, score);
}

}  // namespace client_data::team::extensions

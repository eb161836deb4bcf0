// The members of PlayerData that build the contract and statistics records
// from the player's own record. Each awaits the record and changes no cache.

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "client_data/player/data/player_data.h"
#include "network/core/status/request_status_code.h"
#include "network/message_rules/player/player_response_extensions.h"
#include "network/messages/player/player_contract.h"
#include "network/rules/skill/player_response_extensions.h"
#include "platform/errors/errors.h"

namespace client_data::player::data {

namespace {

using network::core::status::RequestStatusCode;
using ComfortLevel = ::Enum::Services::Player::ComfortLevel;

// Both arguments are taken by value: a const status from a structured binding is copied, while a
// list handed over with std::move is not.
template <class T>
std::pair<RequestStatus, T> PairWith(RequestStatus status, T value) {
    return std::pair<RequestStatus, T>(std::move(status), std::move(value));
}

// Means that the player was read but lacks the part asked for, as opposed to the status of a
// failed read.
const RequestStatus NOT_FOUND{RequestStatusCode::NotFound};

}  // namespace

// The coroutines behind the public members, which just forward Self() and the configurations. They
// are static and take everything by value, so the coroutine's frame owns the entry and the
// configurations for as long as the read is suspended.
struct PlayerData::RecordBodies {
    using Result = PlayerData::Result;

    // A record of the current contract; NotFound without one.
    template <class Record>
    static Read<Record> OfContract(std::shared_ptr<PlayerData> self, ContractConfigs config) {
        Task<Result> reading = self->GetResponseAsync();
        const auto [status, response] = co_await reading;
        // The status goes out as it came, with a default record beside it. This has to precede the
        // contract check, which dereferences the response.
        if (status.IsFail() || !response) co_return PairWith(status, Record());
        if (!response->Contract) co_return PairWith(NOT_FOUND, Record());
        // The record gets the whole response and not just the contract, since the renewal offer
        // and the listing also use the player's salary, value and contract history.
        co_return PairWith(status, Record(config, *response));
    }

    // Gives the past contracts, latest start first; the current contract is not added to them.
    static Read<ContractList> History(std::shared_ptr<PlayerData> self, ContractConfigs config) {
        Task<Result> reading = self->GetResponseAsync();
        const auto [status, response] = co_await reading;
        if (status.IsFail() || !response) co_return PairWith(status, ContractList());
        // An absent and an empty history are answered alike. A history with nothing but null
        // entries passes this check and gives an empty list with the read's status.
        if (!response->ContractHistory || response->ContractHistory->empty()) co_return PairWith(NOT_FOUND, ContractList());
        std::vector<std::shared_ptr<::Message::Services::Player::PlayerContract>> past;
        for (const auto& contract : *response->ContractHistory) {
            // Null entries have to go before the sort, whose comparison dereferences both sides.
            if (contract) past.push_back(contract);
        }
        // The stable sort keeps contracts with equal starts in the order they arrived. Starts 90,
        // 60, 30 and 60 days ago come out as 30, the first 60, the second 60, 90.
        std::ranges::stable_sort(past, [](const auto& a, const auto& b) { return a->StartTime > b->StartTime; });
        ContractList made;
        made.reserve(past.size());
        for (const auto& contract : past) made.emplace_back(config, contract);
        co_return PairWith(status, std::move(made));
    }

    static Read<PlayerStatDataContainer> Stat(std::shared_ptr<PlayerData> self, StatConfigs config, PlayerStatType type) {
        Task<Result> reading = self->GetResponseAsync();
        const auto [status, response] = co_await reading;
        if (status.IsFail() || !response) co_return PairWith(status, PlayerStatDataContainer());
        // This refers to the document inside the configuration, which stays valid because the
        // frame holds its own copy of the configuration.
        const ::Config::PlayerConfig& document = containers::detail::PlayerDocumentOf(config);
        const double average = ::Message::Services::Player::PlayerResponseExtensions::CurrentRoleAverageSkill(*response, document);
        // The average is cut to a whole number before it is wrapped, so 63.9 is shown as skill 63
        // with no progress to the next. No team names and season 0 are passed, as these statistics
        // are not tied to one season.
        co_return PairWith(status, CreatePlayerStatDataContainer(config, response, GetRecords(*response, type),
                                                             containers::AverageSkillDataContainer(std::trunc(average)),
                                                             nullptr, 0));
    }

    // Reads the players one after the other, so the records follow the order of the argument. An
    // empty argument gives SUCCESS with an empty list.
    static Read<StatList> ManyStats(StatConfigs config, std::vector<std::shared_ptr<PlayerData>> players,
                                    PlayerStatType type) {
        StatList made;
        made.reserve(players.size());
        for (const auto& player : players) {
            // The check runs when the loop reaches the entry, after the players before it have
            // been read, and the exception comes out when the task is awaited.
            if (!player) throw platform::errors::MakeArgumentNullError("players");
            // The configuration is copied for each player, as the next round needs it again.
            Read<PlayerStatDataContainer> building = player->GetPlayerStatDataContainerAsync(config, type);
            std::pair<RequestStatus, PlayerStatDataContainer> built = co_await building;
            // The first failure ends the loop: the records built so far are dropped and the
            // players after it are not read.
            if (built.first.IsFail()) co_return PairWith(built.first, StatList());
            made.push_back(std::move(built.second));
        }
        co_return PairWith(RequestStatus::SUCCESS, std::move(made));
    }
};

auto PlayerData::GetPlayerContractDataContainerAsync(ContractConfigs config) -> Read<PlayerContractDataContainer> {
    return RecordBodies::OfContract<PlayerContractDataContainer>(Self(), std::move(config));
}

auto PlayerData::GetPlayerContractExtendDataContainerAsync(ContractConfigs config)
    -> Read<PlayerContractExtendDataContainer> {
    return RecordBodies::OfContract<PlayerContractExtendDataContainer>(Self(), std::move(config));
}

auto PlayerData::GetPlayerContractTransferListingDataContainerAsync(ContractConfigs config)
    -> Read<PlayerContractTransferListingDataContainer> {
    return RecordBodies::OfContract<PlayerContractTransferListingDataContainer>(Self(), std::move(config));
}

auto PlayerData::GetPlayerContractHistoryDataContainersAsync(ContractConfigs config) -> Read<ContractList> {
    return RecordBodies::History(Self(), std::move(config));
}

auto PlayerData::GetPlayerStatDataContainerAsync(StatConfigs config, PlayerStatType type) -> Read<PlayerStatDataContainer> {
    return RecordBodies::Stat(Self(), std::move(config), type);
}

auto PlayerData::GetManyPlayerStatDataContainersAsync(StatConfigs config, std::vector<std::shared_ptr<PlayerData>> players,
                                                      PlayerStatType type) -> Read<StatList> {
    return RecordBodies::ManyStats(std::move(config), std::move(players), type);
}

// Puts the statistics record together without reading anything; the caller chooses the records,
// the average, the team names and the season.
auto PlayerData::CreatePlayerStatDataContainer(const StatConfigs& config, const std::shared_ptr<const PlayerResponse>& response,
                                               const std::shared_ptr<const PlayerRecords>& records,
                                               containers::AverageSkillDataContainer averageSkill,
                                               PlayerStatDataContainer::TeamNames teamsPlayedFor, std::int32_t season)
    -> PlayerStatDataContainer {
    // Checked first, because the next line dereferences the response.
    if (!response) throw platform::errors::MakeArgumentNullError("response");
    const PlayerResponse& record = *response;
    const auto& contract = record.Contract;
    auto positions = std::make_shared<const std::vector<containers::SidedPlayingPosition>>(
        ::Message::Services::Player::PlayerResponseExtensions::GetSidedPlayingPositions(response, config,
                                                                                       ComfortLevel::GOOD));
    auto effects = std::make_shared<const std::vector<containers::StatusEffectDataContainer>>(
        containers::StatusEffectDataContainer::CreateMany(record.StatusEffects));
    // Absent names become empty strings, and a player without a contract is shown as FREE with 0
    // days. The days are those of the contract itself, without the post-academy days that the
    // contract record adds.
    return PlayerStatDataContainer(
        record.Identifier.value_or(std::string()), record.FirstName.value_or(std::string()),
        record.LastName.value_or(std::string()), record.IsAcademyPlayer(), std::move(positions), record.Nationality,
        averageSkill, std::move(effects), records, record.Age, static_cast<float>(record.Height),
        static_cast<float>(record.Weight), record.MatchesLeft,
        contract ? contract->ContractType : containers::PlayerContractType::FREE,
        contract ? contract->GetDurationDaysLeft() : 0, record.PlayerValue, record.DailySalary, std::move(teamsPlayedFor),
        season, GetSkills(config, record));
}

}  // namespace client_data::player::data

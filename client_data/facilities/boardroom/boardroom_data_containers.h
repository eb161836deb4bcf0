#pragma once
// The boardroom's records for the screens: one currency transaction of the
// account, the cash-balance graph with the spans it may be shown over, and
// one player whose contract ends this season. Plain values, built once and
// never changed; copies share nothing that changes.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/player/containers/contract_data_container.h"
#include "client_data/player/containers/player_data_container.h"
#include "client_data/player/containers/skill_data_container.h"
#include "network/config/translation/translation_map_data_result.h"
#include "network/core/enums/game_account.h"
#include "network/core/enums/player.h"
#include "network/messages/game_account/currency_transactions.h"
#include "network/messages/player/player_contract.h"
#include "network/messages/player/player_response.h"
#include "platform/time/date_time.h"

namespace client_data::facilities {

using TranslationMap = std::shared_ptr<const ::Config::TranslationMapDataResult>;
// Player, league and club documents, in this order.
using ContractConfigs = player::containers::ContractConfigs;

class TransactionLogEntryDataContainer {
public:
    using GameCurrencyType = ::Enum::Services::GameAccount::GameCurrencyType;
    using TransactionType = ::Enum::Services::GameAccount::TransactionType;
    using TransactionLabel = ::Enum::Services::GameAccount::TransactionLabel;
    using CurrencyTransactionResponse = ::Message::Services::GameAccount::CurrencyTransactionResponse;

    TransactionLogEntryDataContainer() = default;
    // The amount signed by its type (only INCOME counts positive), the
    // currency shown as cash or coins, the effective time moved to the
    // device clock; the label's text in the current language ("" without
    // one, or without a map).
    TransactionLogEntryDataContainer(const TranslationMap& translations, const CurrencyTransactionResponse& transaction);
    TransactionLogEntryDataContainer(const TranslationMap& translations, std::string transactionID,
                                     std::int64_t currencyAmount, GameCurrencyType currencyType,
                                     platform::time::DateTime transactionTime,
                                     platform::time::DateTime creationTimeServer, TransactionType transactionType,
                                     TransactionLabel transactionLabel);

    const std::string& TransactionID() const noexcept { return transactionId_; }
    std::int64_t CurrencyAmount() const noexcept { return currencyAmount_; }
    GameCurrencyType CurrencyType() const noexcept { return currencyType_; }
    // Device clock.
    platform::time::DateTime TransactionTime() const noexcept { return transactionTime_; }
    platform::time::DateTime CreationTimeServer() const noexcept { return creationTimeServer_; }
    TransactionType GetTransactionType() const noexcept { return transactionType_; }
    TransactionLabel GetTransactionLabel() const noexcept { return transactionLabel_; }
    const std::string& TransactionLabelText() const noexcept { return transactionLabelText_; }

private:
    std::string transactionId_;
    std::int64_t currencyAmount_ = 0;
    GameCurrencyType currencyType_{};
    platform::time::DateTime transactionTime_;
    platform::time::DateTime creationTimeServer_;
    TransactionType transactionType_{};
    TransactionLabel transactionLabel_{};
    std::string transactionLabelText_;
};

class BankBalanceGraphDataContainer {
public:
    // x: days relative to now (negative in the past); y: the cash balance.
    struct DataPoint {
        float x = 0;
        std::int64_t y = 0;
        bool operator==(const DataPoint&) const = default;
    };
    using DataPoints = std::vector<DataPoint>;

    class DataInterval {
    public:
        DataInterval() = default;
        // The points strictly within `intervalLength` days of now, in order.
        DataInterval(const DataPoints& interval, std::int32_t intervalLength);

        const DataPoints& GetDataPoints() const noexcept { return dataPoints_; }
        std::int32_t Interval() const noexcept { return interval_; }

    private:
        DataPoints dataPoints_;
        std::int32_t interval_ = 0;
    };
    using IntervalOptions = std::shared_ptr<const std::vector<DataInterval>>;

    // The record of a failed request: no option list.
    BankBalanceGraphDataContainer() = default;
    // One span per offered length, in the given order, each over all the points.
    BankBalanceGraphDataContainer(const DataPoints& dataPoints, const std::vector<std::int32_t>& intervals);

    const IntervalOptions& BankBalanceGraphIntervalOptions() const noexcept { return options_; }

private:
    IntervalOptions options_;
};

class ExpiringContractDataContainer {
public:
    using Nationality = ::Enum::Services::Player::Nationality;
    using SidedPlayingPosition = ::Enum::Services::Player::SidedPlayingPosition;
    using PlayerResponse = ::Message::Services::Player::PlayerResponse;
    using PlayerContract = ::Message::Services::Player::PlayerContract;
    using AverageSkillDataContainer = player::containers::AverageSkillDataContainer;
    using PlayerContractDataContainer = player::containers::PlayerContractDataContainer;
    using PlayerDataContainer = player::containers::PlayerDataContainer;

    ExpiringContractDataContainer() = default;
    // From the cached record: its current role's average skill, the sided
    // forms of the positions it plays well, its current contract (absent
    // documents or contract raise ArgumentNullError).
    ExpiringContractDataContainer(const ContractConfigs& config, const std::shared_ptr<const PlayerResponse>& player);
    // From the player's screen record and a contract.
    ExpiringContractDataContainer(const ContractConfigs& config, const PlayerDataContainer& player,
                                  const std::shared_ptr<const PlayerContract>& contract);
    ExpiringContractDataContainer(const ContractConfigs& config, const std::shared_ptr<const PlayerContract>& contract,
                                  std::string guid, std::string firstName, std::string lastName,
                                  Nationality nationality, std::int32_t age, AverageSkillDataContainer averageSkill,
                                  std::vector<SidedPlayingPosition> playingPositions);

    const std::string& GUID() const noexcept { return guid_; }
    const std::string& FirstName() const noexcept { return firstName_; }
    const std::string& LastName() const noexcept { return lastName_; }
    Nationality GetNationality() const noexcept { return nationality_; }
    std::int32_t Age() const noexcept { return age_; }
    const AverageSkillDataContainer& AverageSkill() const noexcept { return averageSkill_; }
    const std::vector<SidedPlayingPosition>& PlayingPositions() const noexcept { return playingPositions_; }
    const PlayerContractDataContainer& Contract() const noexcept { return contract_; }

private:
    std::string guid_;
    std::string firstName_;
    std::string lastName_;
    Nationality nationality_{};
    std::int32_t age_ = 0;
    AverageSkillDataContainer averageSkill_;
    std::vector<SidedPlayingPosition> playingPositions_;
    PlayerContractDataContainer contract_;
};

}  // namespace client_data::facilities

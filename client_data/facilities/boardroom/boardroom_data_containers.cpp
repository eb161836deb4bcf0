/*
 * Turns service messages and configuration into the plain records the boardroom screens hold. The
 * constructors that take a message or a player convert it and delegate to one that takes finished
 * fields, so a transaction or contract record is filled in at a single place. A transaction entry
 * reads the server clock offset and the current language while it is built, so both must be set
 * beforehand, and a later change doesn't reach an existing entry. The graph runs the same points
 * through a filter once for each span length and shares the result as a read-only list.
 */
#include "client_data/facilities/boardroom/boardroom_data_containers.h"

#include <cmath>
#include <utility>

#include "client_data/translation/translation_manager.h"
#include "network/core/time/server_time.h"
#include "network/message_rules/player/player_response_extensions.h"
#include "network/rules/currency/game_account_utils.h"
#include "network/rules/skill/player_response_extensions.h"
#include "platform/errors/errors.h"
#include "platform/errors/need.h"

namespace client_data::facilities {

namespace {

namespace PRE = ::Message::Services::Player::PlayerResponseExtensions;
using ComfortLevel = ::Enum::Services::Player::ComfortLevel;

// The text is looked up once, in the language current at that moment. A null map gives "", so an
// entry can be built without translations.
std::string LabelText(const TranslationMap& translations, TransactionLogEntryDataContainer::TransactionLabel label) {
    if (!translations) return {};
    return translations->GetTextSafe(label, translation::TranslationSettings::CurrentLanguage());
}

using platform::errors::Need;

}  // namespace

// ---- transaction entry ----

TransactionLogEntryDataContainer::TransactionLogEntryDataContainer(const TranslationMap& translations,
                                                                   const CurrencyTransactionResponse& transaction)
    : TransactionLogEntryDataContainer(
          translations, transaction.Identifier.value_or(std::string()),
          transaction.TransactionType == TransactionType::INCOME ? std::int64_t{transaction.CurrencyAmount}
                                                                 : -std::int64_t{transaction.CurrencyAmount},
          network::rules::GameAccountUtils::ToGameCurrencyType(transaction.CurrencyType),
          network::core::time::ServerTime::ToLocalUtc(transaction.Date), transaction.CreationDate,
          transaction.TransactionType, transaction.Label) {}

// Takes the amount already signed and the time already on the device clock and stores both as
// given; only the label text is worked out here. The message constructor widens the amount to 64
// bits before negating it, so 4294967295 paid out becomes -4294967295 instead of wrapping.
TransactionLogEntryDataContainer::TransactionLogEntryDataContainer(
    const TranslationMap& translations, std::string transactionID, std::int64_t currencyAmount,
    GameCurrencyType currencyType, platform::time::DateTime transactionTime,
    platform::time::DateTime creationTimeServer, TransactionType transactionType, TransactionLabel transactionLabel)
    : transactionId_(std::move(transactionID)),
      currencyAmount_(currencyAmount),
      currencyType_(currencyType),
      transactionTime_(transactionTime),
      creationTimeServer_(creationTimeServer),
      transactionType_(transactionType),
      transactionLabel_(transactionLabel),
      transactionLabelText_(LabelText(translations, transactionLabel)) {}

// ---- graph ----

BankBalanceGraphDataContainer::DataInterval::DataInterval(const DataPoints& interval, std::int32_t intervalLength)
    : interval_(intervalLength) {
    // Compared as float, the type of x. A length of 0 or less keeps no point, as no absolute value
    // lies below it.
    const float length = static_cast<float>(intervalLength);
    for (const DataPoint& point : interval) {
        // Distance from now counts, whichever side of it the point lies on. The bound itself is
        // left out: with a length of 7, -7.0 is dropped and -6.9 stays.
        if (std::fabs(point.x) < length) dataPoints_.push_back(point);
    }
}

BankBalanceGraphDataContainer::BankBalanceGraphDataContainer(const DataPoints& dataPoints,
                                                             const std::vector<std::int32_t>& intervals) {
    // Filled through a non-const pointer and only then published as const. With no intervals the
    // list is empty but not null, which keeps it apart from the default record's null list.
    auto options = std::make_shared<std::vector<DataInterval>>();
    options->reserve(intervals.size());
    // Each length filters the full point list, not the previous span's result, so lengths may come
    // in any order and may overlap.
    for (const std::int32_t length : intervals) options->emplace_back(dataPoints, length);
    options_ = std::move(options);
}

// ---- expiring contract ----

ExpiringContractDataContainer::ExpiringContractDataContainer(const ContractConfigs& config,
                                                             const std::shared_ptr<const PlayerResponse>& player)
    : ExpiringContractDataContainer(
          config, Need(player, "player").Contract, player->Identifier.value_or(std::string()),
          player->FirstName.value_or(std::string()), player->LastName.value_or(std::string()), player->Nationality,
          player->Age,
          AverageSkillDataContainer(PRE::CurrentRoleAverageSkill(
              *player, Need(config.Value1(), "PlayerConfig"))),
          PRE::GetSidedPlayingPositions(player, PRE::PlayerConfigRecord(config.Value1()), ComfortLevel::GOOD)) {}

// The contract is the one passed in, not one read from the player record. A null position list
// becomes an empty one, so readers of the new record need no null check.
ExpiringContractDataContainer::ExpiringContractDataContainer(const ContractConfigs& config,
                                                             const PlayerDataContainer& player,
                                                             const std::shared_ptr<const PlayerContract>& contract)
    : ExpiringContractDataContainer(
          config, contract, player.GUID(), player.FirstName(), player.LastName(), player.GetNationality(), player.Age(),
          player.AverageSkill(),
          player.PlayingPositions() ? *player.PlayingPositions() : std::vector<SidedPlayingPosition>{}) {}

// The other two converting constructors end here. Strings and positions are taken by value and
// moved into place, so the record owns them.
ExpiringContractDataContainer::ExpiringContractDataContainer(
    const ContractConfigs& config, const std::shared_ptr<const PlayerContract>& contract, std::string guid,
    std::string firstName, std::string lastName, Nationality nationality, std::int32_t age,
    AverageSkillDataContainer averageSkill, std::vector<SidedPlayingPosition> playingPositions)
    : guid_(std::move(guid)),
      firstName_(std::move(firstName)),
      lastName_(std::move(lastName)),
      nationality_(nationality),
      age_(age),
      averageSkill_(std::move(averageSkill)),
      playingPositions_(std::move(playingPositions)),
      contract_(config, contract) {}

}  // namespace client_data::facilities

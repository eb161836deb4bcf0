/*
 * Constructs currency transaction queries and describes their class for reflection. Both shorter
 * constructors end in the eight-argument form, where a null list becomes a list of every value of
 * its enum. The identifier form then sets Identifier on the finished default query, and Desc adds
 * no field to those of the base class.
 */
#include "network/messages/game_account/currency_transaction_query.h"

#include <utility>

namespace Message::Services::GameAccount {

CurrencyTransactionQuery::CurrencyTransactionQuery()
    : CurrencyTransactionQuery(std::nullopt, platform::time::DateTime::MinValue(),
                               platform::time::DateTime::MaxValue(), nullptr, nullptr, nullptr, false, 0) {}

CurrencyTransactionQuery::CurrencyTransactionQuery(std::optional<std::string> identifier)
    : CurrencyTransactionQuery() {
    // A delegating constructor may have no other initializer, so the absent identifier is replaced
    // here in the body.
    Identifier = std::move(identifier);
}

CurrencyTransactionQuery::CurrencyTransactionQuery(
    std::optional<std::string> identifier, platform::time::DateTime startDate, platform::time::DateTime endDate,
    List<Enum::Services::GameAccount::TransactionType> transactionTypes,
    List<Enum::Services::GameAccount::CurrencyType> currencyTypes,
    List<Enum::Services::GameAccount::TransactionLabel> labels, bool useCreationDate, std::int32_t maxCount) {
    Identifier = std::move(identifier);
    StartDate = startDate;
    EndDate = endDate;
    TransactionTypes = GetEnumValuesList(std::move(transactionTypes));
    CurrencyTypes = GetEnumValuesList(std::move(currencyTypes));
    Labels = GetEnumValuesList(std::move(labels));
    UseCreationDate = useCreationDate;
    MaxCount = maxCount;
}

const ::common::reflection::ClassDesc& CurrencyTransactionQuery::Desc() {
    // Built on first use and never deleted, so the reference stays valid even during static
    // destruction.
    static const ::common::reflection::ClassDesc& desc = *new ::common::reflection::ClassDesc(
        ::common::reflection::ClassBuilder<CurrencyTransactionQuery>("CurrencyTransactionQuery")
            .DataContract()
            .Base<CurrencyTransactionQueryBase>()
            .Build());
    return desc;
}

}  // namespace Message::Services::GameAccount

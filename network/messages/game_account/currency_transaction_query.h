#pragma once
// The query that lists a user's currency transactions. No constructor sets
// UseStartDate or UseEndDate, also when dates are given: the client's queries
// always send the window and leave the flags to the service.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/reflection/enum_desc.h"
#include "network/messages/game_account/currency_transactions.h"
#include "platform/time/date_time.h"

namespace Message::Services::GameAccount {

class CurrencyTransactionQuery : public CurrencyTransactionQueryBase {
public:
    template <class E>
    using List = ::common::reflection::List<E>;

    // No identifier, every date from the smallest to the largest, every value
    // of each list, MaxCount 0.
    CurrencyTransactionQuery();
    // The form above with Identifier set.
    explicit CurrencyTransactionQuery(std::optional<std::string> identifier);
    // Each list from GetEnumValuesList of the given one.
    CurrencyTransactionQuery(std::optional<std::string> identifier, platform::time::DateTime startDate,
                             platform::time::DateTime endDate,
                             List<Enum::Services::GameAccount::TransactionType> transactionTypes,
                             List<Enum::Services::GameAccount::CurrencyType> currencyTypes,
                             List<Enum::Services::GameAccount::TransactionLabel> labels, bool useCreationDate,
                             std::int32_t maxCount);

    // `list` itself when present (shared, not copied, so an empty list stays
    // empty); otherwise a new list of every value of E in ascending order.
    template <class E>
    static List<E> GetEnumValuesList(List<E> list) {
        if (list) return list;
        const auto& values = ::common::reflection::EnumTraits<E>::Extensions::Values;
        return std::make_shared<std::vector<E>>(values.begin(), values.end());
    }

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::GameAccount

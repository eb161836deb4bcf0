#pragma once
// The payment classes that the services' conversions work on. Readers create
// them wherever a message holds a payment (MultiTransaction.Transaction holds
// a PaymentRequest); the conversions that read configuration documents or
// call the team routing come with the account rules.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "network/core/enums/game_account.h"
#include "network/messages/game_account/currency_transactions.h"
#include "network/messages/game_account/payments.h"

namespace Message::Services::GameAccount {

// A payment with what it is for; validated by the rules of PaymentRequestSimple.
class PaymentRequest : public PaymentRequestBase {
public:
    // One converted payment, ready to become a currency transaction; a plain
    // value, never written. Only Amount changes after construction (the
    // conversion merges equal entries into it).
    struct CurrencyRequest {
        std::optional<std::string> UserId;
        std::optional<std::string> ContentId;
        ::Enum::Services::GameAccount::TransactionLabel Label{};
        ::Enum::Services::GameAccount::GameCurrencyType GameCurrencyType{};
        ::Enum::Services::GameAccount::TransactionType TransactionType{};
        std::uint32_t Amount = 0;

        CurrencyRequest(std::optional<std::string> userId, std::optional<std::string> contentId,
                        ::Enum::Services::GameAccount::TransactionLabel label,
                        ::Enum::Services::GameAccount::GameCurrencyType gameCurrencyType,
                        ::Enum::Services::GameAccount::TransactionType transactionType, std::uint32_t amount);
        // UserId, ContentId and Label from the payment's Identifier, ContentId
        // and Label.
        CurrencyRequest(const PaymentRequest& payment,
                        ::Enum::Services::GameAccount::GameCurrencyType gameCurrencyType,
                        ::Enum::Services::GameAccount::TransactionType transactionType, std::uint32_t amount);

        friend bool operator==(const CurrencyRequest&, const CurrencyRequest&) = default;
    };

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// A real-money purchase of one user.
class PaymentRealMoneyRequest : public PaymentRealMoneyRequestBase {
public:
    // A new REAL_MONEY transaction of the purchase's user, stamped with the
    // current clock's time, both amounts 0; it holds this request's
    // RealMoneyData object itself.
    std::shared_ptr<CurrencyTransactionRequest> ToTransaction(
        ::Enum::Services::GameAccount::TransactionType transactionType) const;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::GameAccount

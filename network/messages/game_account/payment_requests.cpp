#include "network/messages/game_account/payment_requests.h"

#include <utility>

#include "platform/time/clock.h"

namespace Message::Services::GameAccount {

using ::Enum::Services::GameAccount::CurrencyType;
using ::Enum::Services::GameAccount::TransactionLabel;
using ::Enum::Services::GameAccount::TransactionType;

PaymentRequest::CurrencyRequest::CurrencyRequest(std::optional<std::string> userId,
                                                 std::optional<std::string> contentId, TransactionLabel label,
                                                 ::Enum::Services::GameAccount::GameCurrencyType gameCurrencyType,
                                                 ::Enum::Services::GameAccount::TransactionType transactionType,
                                                 std::uint32_t amount)
    : UserId(std::move(userId)),
      ContentId(std::move(contentId)),
      Label(label),
      GameCurrencyType(gameCurrencyType),
      TransactionType(transactionType),
      Amount(amount) {}

PaymentRequest::CurrencyRequest::CurrencyRequest(const PaymentRequest& payment,
                                                 ::Enum::Services::GameAccount::GameCurrencyType gameCurrencyType,
                                                 ::Enum::Services::GameAccount::TransactionType transactionType,
                                                 std::uint32_t amount)
    : CurrencyRequest(payment.Identifier, payment.ContentId, payment.Label, gameCurrencyType, transactionType,
                      amount) {}

const ::common::reflection::ClassDesc& PaymentRequest::Desc() {
    static const ::common::reflection::ClassDesc& desc = *new ::common::reflection::ClassDesc(
        ::common::reflection::ClassBuilder<PaymentRequest>("PaymentRequest")
            .DataContract()
            .Base<PaymentRequestBase>()
            .Build());
    return desc;
}

std::shared_ptr<CurrencyTransactionRequest> PaymentRealMoneyRequest::ToTransaction(
    TransactionType transactionType) const {
    auto transaction = std::make_shared<CurrencyTransactionRequest>();
    transaction->UserId = Identifier;
    transaction->Date = platform::time::CurrentClock().UtcNow();
    transaction->Label = Label;
    transaction->ContentId = ContentId;
    transaction->RealMoneyData = RealMoneyData;
    transaction->TransactionType = transactionType;
    transaction->CurrencyType = CurrencyType::REAL_MONEY;
    transaction->CurrencyAmount = 0;
    transaction->TotalCurrencyAmount = 0;
    return transaction;
}

const ::common::reflection::ClassDesc& PaymentRealMoneyRequest::Desc() {
    static const ::common::reflection::ClassDesc& desc = *new ::common::reflection::ClassDesc(
        ::common::reflection::ClassBuilder<PaymentRealMoneyRequest>("PaymentRealMoneyRequest")
            .DataContract()
            .Base<PaymentRealMoneyRequestBase>()
            .Build());
    return desc;
}

}  // namespace Message::Services::GameAccount

#include "network/messages/game_account/payment_requests.h"

namespace Message::Services::GameAccount {

const ::common::reflection::ClassDesc& PaymentRequest::Desc() {
    static const ::common::reflection::ClassDesc desc =
        ::common::reflection::ClassBuilder<PaymentRequest>("PaymentRequest")
            .DataContract()
            .Base<PaymentRequestBase>()
            .Build();
    return desc;
}

const ::common::reflection::ClassDesc& PaymentRealMoneyRequest::Desc() {
    static const ::common::reflection::ClassDesc desc =
        ::common::reflection::ClassBuilder<PaymentRealMoneyRequest>("PaymentRealMoneyRequest")
            .DataContract()
            .Base<PaymentRealMoneyRequestBase>()
            .Build();
    return desc;
}

}  // namespace Message::Services::GameAccount

#pragma once
// The payment classes that the services' conversions work on. Readers create
// them wherever a message holds a payment (MultiTransaction.Transaction holds
// a PaymentRequest); the conversions into transactions come with the account
// rules.

#include "network/messages/game_account/payments.h"

namespace Message::Services::GameAccount {

// A payment with what it is for; validated by the rules of PaymentRequestSimple.
class PaymentRequest : public PaymentRequestBase {
public:
    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// A real-money purchase of one user.
class PaymentRealMoneyRequest : public PaymentRealMoneyRequestBase {
public:
    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::GameAccount

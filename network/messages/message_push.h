#pragma once
// The receiver of the push kinds whose messages are classes of this library,
// beside the kinds network/core registers itself. Each kind's handler reads
// the text and calls a virtual method that does nothing here; the client's
// push handlers derive from this class and override them.

#include <memory>

#include "common/reflection/type_info.h"
#include "network/core/push/push_receiver.h"
#include "network/messages/club/loan.h"
#include "network/messages/club/transfer.h"
#include "network/messages/reward_track/reward_track_response.h"
#include "network/messages/shop/shop.h"

namespace network::messages {

class MessagePush : public core::push::Push {
public:
    using AuctionResponses = common::reflection::Array<
        std::shared_ptr<Message::Services::Club::PlayerTransferAuctionResponse>>;
    using LoanSignResponse =
        std::shared_ptr<Message::Services::Club::PlayerTransferLoanSignResponse>;
    using LoanEndResponse = std::shared_ptr<Message::Services::Club::PlayerTransferLoanEndResponse>;
    using RewardTrackResponses = common::reflection::Array<
        std::shared_ptr<Message::Services::RewardTrack::RewardTrackResponse>>;
    using ShopResponses = common::reflection::Array<std::shared_ptr<Message::Services::Shop::ShopResponse>>;

    MessagePush();

protected:
    // Auctions that changed.
    virtual void OnPlayerTransferAuctionChange(AuctionResponses) {}
    // A loan was signed: the player and the loan after the signing.
    virtual void OnPushPlayerLoanSign(LoanSignResponse) {}
    // A loan has ended: the player and the ended loan.
    virtual void OnPushPlayerLoanEnd(LoanEndResponse) {}
    // Reward tracks that progressed.
    virtual void OnPushRewardTrackProgress(RewardTrackResponses) {}
    // Shop catalogues that changed.
    virtual void OnShopChange(ShopResponses) {}
};

}  // namespace network::messages

#include "network/messages/message_push.h"

#include "network/messages/player/player_response.h"

namespace network::messages {

MessagePush::MessagePush() {
    using core::push::PushType;
    using namespace Message::Services::Club;
    RegisterMessageHandler<AuctionResponses>(PushType::PlayerTransferAuctionChange,
                                             &MessagePush::OnPlayerTransferAuctionChange);
    RegisterMessageHandler<PlayerTransferLoanSignResponse>(PushType::PushPlayerLoanSign,
                                                           &MessagePush::OnPushPlayerLoanSign);
    RegisterMessageHandler<PlayerTransferLoanEndResponse>(PushType::PushPlayerLoanEnd,
                                                          &MessagePush::OnPushPlayerLoanEnd);
    RegisterMessageHandler<RewardTrackResponses>(PushType::PushRewardTrackProgress,
                                                 &MessagePush::OnPushRewardTrackProgress);
    RegisterMessageHandler<ShopResponses>(PushType::ShopChange, &MessagePush::OnShopChange);
}

}  // namespace network::messages

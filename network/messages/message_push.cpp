#include "network/messages/message_push.h"

#include "network/messages/challenge_match_maker/blitz_tracker_data.h"
#include "network/messages/challenge_match_maker/cup_records.h"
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
    using Message::Services::Social::FriendMatchRequestResponse;
    using Message::Services::Social::FriendRequestResponse;
    using Message::Services::SocialLeague::SocialGroupInviteResponse;
    using Message::Services::SocialLeague::SocialGroupResponse;
    RegisterMessageHandler<FriendRequestResponse>(PushType::PushFriendRequestCreated,
                                                  &MessagePush::OnPushFriendRequestCreated);
    RegisterMessageHandler<FriendRequestResponse>(PushType::PushFriendRequestRespond,
                                                  &MessagePush::OnPushFriendRequestRespond);
    RegisterMessageHandler<FriendMatchRequestResponse>(
        PushType::PushFriendMatchRequestCreated, &MessagePush::OnPushFriendMatchRequestCreated);
    RegisterMessageHandler<FriendMatchRequestResponse>(
        PushType::PushFriendMatchRequestRespond, &MessagePush::OnPushFriendMatchRequestRespond);
    RegisterMessageHandler<SocialGroupResponse>(PushType::PushSocialGroupChange,
                                                &MessagePush::OnPushSocialGroupChange);
    RegisterMessageHandler<SocialGroupInviteResponse>(PushType::PushSocialGroupInviteCreated,
                                                      &MessagePush::OnPushSocialGroupInviteCreated);
    RegisterMessageHandler<SocialGroupInviteResponse>(PushType::PushSocialGroupInviteRespond,
                                                      &MessagePush::OnPushSocialGroupInviteRespond);
    RegisterMessageHandler<Message::Services::ChallengeMatchMaker::ChallengeTrackerResponse>(
        PushType::PushCupLobbyUpdated, &MessagePush::OnPushCupLobbyUpdated);
    using namespace Message::Services::Push;
    RegisterMessageHandler<GameCurrencyChangeRequest>(PushType::PushGameCurrencyChange,
                                                      &MessagePush::OnPushGameCurrencyChange);
    RegisterMessageHandler<ChallengeMatchFoundRequest>(PushType::PushChallengeMatchFound,
                                                       &MessagePush::OnPushChallengeMatchFound);
    RegisterMessageHandler<ChallengeRequest>(PushType::PushChallengeQueueAborted,
                                             &MessagePush::OnPushChallengeQueueAborted);
    RegisterMessageHandler<ChatChangedPushRequest>(PushType::PushChatChange, &MessagePush::OnPushChatChange);
    RegisterMessageHandler<InboxMessages>(PushType::PushNewInboxMessage, &MessagePush::OnPushNewInboxMessage);
}

}  // namespace network::messages

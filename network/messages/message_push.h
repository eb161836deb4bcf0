#pragma once
// The receiver of the push kinds whose messages are classes of this library,
// beside the kinds network/core registers itself. Each kind's handler reads
// the text and calls a virtual method that does nothing here; the client's
// push handlers derive from this class and override them.

#include <memory>

#include "common/reflection/type_info.h"
#include "network/core/push/push_receiver.h"
#include "network/messages/challenge_match_maker/challenges.h"
#include "network/messages/club/loan.h"
#include "network/messages/club/transfer.h"
#include "network/messages/inbox/inbox.h"
#include "network/messages/push/push.h"
#include "network/messages/reward_track/reward_track_response.h"
#include "network/messages/shop/shop.h"
#include "network/messages/social/friends.h"
#include "network/messages/social_league/social_groups.h"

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
    using FriendRequest = std::shared_ptr<Message::Services::Social::FriendRequestResponse>;
    using FriendMatchRequest =
        std::shared_ptr<Message::Services::Social::FriendMatchRequestResponse>;
    using SocialGroup = std::shared_ptr<Message::Services::SocialLeague::SocialGroupResponse>;
    using SocialGroupInvite =
        std::shared_ptr<Message::Services::SocialLeague::SocialGroupInviteResponse>;
    using ChallengeTracker =
        std::shared_ptr<Message::Services::ChallengeMatchMaker::ChallengeTrackerResponse>;
    using GameCurrencyChange = std::shared_ptr<Message::Services::Push::GameCurrencyChangeRequest>;
    using ChallengeMatchFound = std::shared_ptr<Message::Services::Push::ChallengeMatchFoundRequest>;
    using ChallengeQueueAborted = std::shared_ptr<Message::Services::Push::ChallengeRequest>;
    using ChatChange = std::shared_ptr<Message::Services::Push::ChatChangedPushRequest>;
    using InboxMessages =
        common::reflection::Array<std::shared_ptr<Message::Services::Inbox::InboxMessageResponse>>;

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
    // A friend request was sent to or by the user, or answered.
    virtual void OnPushFriendRequestCreated(FriendRequest) {}
    virtual void OnPushFriendRequestRespond(FriendRequest) {}
    // A friend match request was sent to or by the user, or answered.
    virtual void OnPushFriendMatchRequestCreated(FriendMatchRequest) {}
    virtual void OnPushFriendMatchRequestRespond(FriendMatchRequest) {}
    // The user's social group changed: the group after the change.
    virtual void OnPushSocialGroupChange(SocialGroup) {}
    // An invitation into a social group was made or answered.
    virtual void OnPushSocialGroupInviteCreated(SocialGroupInvite) {}
    virtual void OnPushSocialGroupInviteRespond(SocialGroupInvite) {}
    // The lobby of a cup changed: its tracker.
    virtual void OnPushCupLobbyUpdated(ChallengeTracker) {}
    // The user's coins or cash changed: the change and the account after it.
    virtual void OnPushGameCurrencyChange(GameCurrencyChange) {}
    // A match was found for a challenge the user queued for.
    virtual void OnPushChallengeMatchFound(ChallengeMatchFound) {}
    // The user was removed from a challenge's queue.
    virtual void OnPushChallengeQueueAborted(ChallengeQueueAborted) {}
    // A chat changed; its "id" names it.
    virtual void OnPushChatChange(ChatChange) {}
    // New messages in the user's inbox.
    virtual void OnPushNewInboxMessage(InboxMessages) {}
};

}  // namespace network::messages

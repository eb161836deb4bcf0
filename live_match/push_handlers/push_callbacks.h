#pragma once
// The client's push receiver: each kind of push brings the caches it touches
// up to date and then raises its data-layer event through PushService's
// raisers. Handlers run on the push socket's receive thread, one at a time.
//
// A handler notes the store guard's generation when it starts and makes every
// store and every cache refresh through it, so a push handled across a
// logout brings nothing of the old session back; when the guard drops a
// store the handler ends without its event. Events are raised outside the
// cache lock. Missing data fails with InvalidOperationError, which the push
// client logs before going on.
//
// It sits above the live match, not in the data layer: a blitz challenge
// match found prepares the live match first.

#include "network/messages/message_push.h"

namespace live_match::push_handlers {

class PushCallbacks : public network::messages::MessagePush {
public:
    PushCallbacks() = default;

    void OnPushGameCurrencyChange(GameCurrencyChange message) override;
    void OnPlayerTransferAuctionChange(AuctionResponses auctions) override;
    void OnPushNewInboxMessage(InboxMessages messages) override;
    void OnPushRewardTrackProgress(RewardTrackResponses tracks) override;
    void OnPushPlayerLoanSign(LoanSignResponse message) override;
    void OnPushPlayerLoanEnd(LoanEndResponse message) override;
    void OnShopChange(ShopResponses shops) override;
    void OnPushMatchStarting(DatabaseResponse message) override;
    void OnPushChallengeMatchFound(ChallengeMatchFound message) override;
    void OnPushCupLobbyUpdated(ChallengeTracker tracker) override;
    void OnPushChallengeQueueAborted(ChallengeQueueAborted message) override;
    void OnPushChatChange(ChatChange message) override;
    void OnPushFriendRemoved(DatabaseResponses friends) override;
    void OnPushFriendRequestCreated(FriendRequest request) override;
    void OnPushFriendRequestDeleted(DatabaseResponse message) override;
    void OnPushFriendRequestRespond(FriendRequest request) override;
    void OnPushFriendMatchRequestCreated(FriendMatchRequest request) override;
    void OnPushFriendMatchRequestDeleted(DatabaseResponse message) override;
    void OnPushFriendMatchRequestRespond(FriendMatchRequest request) override;
    void OnPushSocialGroupChange(SocialGroup group) override;
    void OnPushSocialGroupInviteCreated(SocialGroupInvite invite) override;
    void OnPushSocialGroupInviteDeleted(DatabaseResponse message) override;
    void OnPushSocialGroupInviteRespond(SocialGroupInvite invite) override;
};

// Makes PushCallbacks the push client's receiver; every call hands over the
// same instance.
void InstallPushCallbacks();

}  // namespace live_match::push_handlers

#pragma once
// The push type numbers of the protocol, each with the handler of Push that
// takes its message, in registration order.

#include <array>
#include <cstdint>
#include <string_view>

namespace network::core::push {

enum class PushType : std::int32_t {
    PushGameCurrencyChange = 12007572,
    PlayerTransferAuctionChange = 6471800,
    PushPlayerLoanSign = 107919,
    PushPlayerLoanEnd = 5493519,
    ShopChange = 2179145,
    PushNewInboxMessage = 11847926,
    PushMatchStarting = 665698,
    PushChallengeMatchFound = 12987409,
    PushCupLobbyUpdated = 6285376,
    PushChallengeQueueAborted = 12140196,
    PushRewardTrackProgress = 4161130,
    PushChatChange = 6450839,
    PushFriendRemoved = 7935963,
    PushFriendRequestCreated = 12227718,
    PushFriendRequestDeleted = 3385515,
    PushFriendRequestRespond = 4179923,
    PushFriendMatchRequestCreated = 4149629,
    PushFriendMatchRequestDeleted = 3372036,
    PushFriendMatchRequestRespond = 12235624,
    PushSocialGroupChange = 9966373,
    PushSocialGroupInviteCreated = 6825496,
    PushSocialGroupInviteDeleted = 15501461,
    PushSocialGroupInviteRespond = 1063213,
};

struct PushTypeEntry {
    PushType type;
    std::string_view handler;  // the method of Push
    std::string_view message;  // the class its text holds ("[]" after it: an array of it)
};

inline constexpr std::array<PushTypeEntry, 23> kPushTypes{{
    {PushType::PushGameCurrencyChange, "OnPushGameCurrencyChange", "GameCurrencyChangeRequest"},
    {PushType::PlayerTransferAuctionChange, "OnPlayerTransferAuctionChange", "PlayerTransferAuctionResponse[]"},
    {PushType::PushPlayerLoanSign, "OnPushPlayerLoanSign", "PlayerTransferLoanSignResponse"},
    {PushType::PushPlayerLoanEnd, "OnPushPlayerLoanEnd", "PlayerTransferLoanEndResponse"},
    {PushType::ShopChange, "OnShopChange", "ShopResponse[]"},
    {PushType::PushNewInboxMessage, "OnPushNewInboxMessage", "InboxMessageResponse[]"},
    {PushType::PushMatchStarting, "OnPushMatchStarting", "NetworkDatabaseResponse"},
    {PushType::PushChallengeMatchFound, "OnPushChallengeMatchFound", "ChallengeMatchFoundRequest"},
    {PushType::PushCupLobbyUpdated, "OnPushCupLobbyUpdated", "ChallengeTrackerResponse"},
    {PushType::PushChallengeQueueAborted, "OnPushChallengeQueueAborted", "ChallengeRequest"},
    {PushType::PushRewardTrackProgress, "OnPushRewardTrackProgress", "RewardTrackResponse[]"},
    {PushType::PushChatChange, "OnPushChatChange", "ChatChangedPushRequest"},
    {PushType::PushFriendRemoved, "OnPushFriendRemoved", "NetworkDatabaseResponse[]"},
    {PushType::PushFriendRequestCreated, "OnPushFriendRequestCreated", "FriendRequestResponse"},
    {PushType::PushFriendRequestDeleted, "OnPushFriendRequestDeleted", "NetworkDatabaseResponse"},
    {PushType::PushFriendRequestRespond, "OnPushFriendRequestRespond", "FriendRequestResponse"},
    {PushType::PushFriendMatchRequestCreated, "OnPushFriendMatchRequestCreated", "FriendMatchRequestResponse"},
    {PushType::PushFriendMatchRequestDeleted, "OnPushFriendMatchRequestDeleted", "NetworkDatabaseResponse"},
    {PushType::PushFriendMatchRequestRespond, "OnPushFriendMatchRequestRespond", "FriendMatchRequestResponse"},
    {PushType::PushSocialGroupChange, "OnPushSocialGroupChange", "SocialGroupResponse"},
    {PushType::PushSocialGroupInviteCreated, "OnPushSocialGroupInviteCreated", "SocialGroupInviteResponse"},
    {PushType::PushSocialGroupInviteDeleted, "OnPushSocialGroupInviteDeleted", "NetworkDatabaseResponse"},
    {PushType::PushSocialGroupInviteRespond, "OnPushSocialGroupInviteRespond", "SocialGroupInviteResponse"},
}};

}  // namespace network::core::push

#pragma once
// The social face of the data layer towards the screens: static requests
// that answer once, on the main thread, with a status first. Each checks the
// sign-in first (HttpUnauthorized, 401, and nothing fetched), then gathers
// the documents it needs and runs its body as a tracked task under its own
// name; an error inside a body answers FAIL with default results.
//
// The friend configuration is the four documents another user's team record
// reads (friends::FriendConfigs). Default results: a null list, the empty
// option record.
//
// The chat requests ask for the translation map and the social, player and
// league documents (chats::ChatConfigs). Default results: no record, no list,
// index 0, flag false. The pre-match chat answers the latest message, its
// index (the record count minus one, or against a bot the index into the
// configured reactions that the time to kick-off selects) and whether the
// screen should show it: there is a message and its index differs from the
// one the caller last received. Against a bot the reaction is made up on
// each request from the configuration and dated on the server clock.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client_data/social/chats/chat_data.h"
#include "client_data/social/friends/friend_list_data.h"
#include "client_data/social/friends/friend_records.h"
#include "common/swizzle/swizzle.h"
#include "network/config/social/social_document.h"
#include "network/core/status/request_status.h"
#include "platform/async/task.h"
#include "platform/time/time_span.h"

namespace client_data::social::requests {

using friends::FriendConfigs;
using friends::TeamSearchTeamDataContainer;
using network::core::status::RequestStatus;
using SocialConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::SocialConfig>>;

class TeamSearchDataContainer {
public:
    TeamSearchDataContainer() = default;
    TeamSearchDataContainer(TeamSearchTeamDataContainer team, bool canSendRequest)
        : team_(std::move(team)), canSendRequest_(canSendRequest) {}

    const TeamSearchTeamDataContainer& Team() const noexcept { return team_; }
    // Whether the caller's rule allows a request to this team's user.
    bool CanSendRequest() const noexcept { return canSendRequest_; }

    friend bool operator==(const TeamSearchDataContainer&, const TeamSearchDataContainer&) = default;

private:
    TeamSearchTeamDataContainer team_;
    bool canSendRequest_ = false;
};

class FriendRequestDataContainer {
public:
    FriendRequestDataContainer() = default;
    FriendRequestDataContainer(TeamSearchTeamDataContainer friendRecord, std::string requestId)
        : friend_(std::move(friendRecord)), requestId_(std::move(requestId)) {}

    // The sender's team record.
    const TeamSearchTeamDataContainer& Friend() const noexcept { return friend_; }
    // What answers the request.
    const std::string& RequestId() const noexcept { return requestId_; }

    friend bool operator==(const FriendRequestDataContainer&, const FriendRequestDataContainer&) = default;

private:
    TeamSearchTeamDataContainer friend_;
    std::string requestId_;
};

class FriendChallengeOptionDataContainer {
public:
    FriendChallengeOptionDataContainer() = default;
    // The configured stakes in order, each above the signed range held at
    // its top; the open time of a request from its minutes.
    explicit FriendChallengeOptionDataContainer(const SocialConfigs& config);

    const std::vector<std::int32_t>& BidOptions() const noexcept { return bidOptions_; }
    platform::time::TimeSpan ValidTimeSpan() const noexcept { return validTimeSpan_; }

private:
    std::vector<std::int32_t> bidOptions_;
    platform::time::TimeSpan validTimeSpan_ = platform::time::TimeSpan::Zero();
};

class SocialRequests {
public:
    using FriendList = friends::FriendListEntryDataContainers;
    using TeamSearchList = std::shared_ptr<std::vector<TeamSearchDataContainer>>;
    using FriendRequestList = std::shared_ptr<std::vector<FriendRequestDataContainer>>;
    using FriendListCallback = std::function<void(RequestStatus, FriendList)>;
    using TeamSearchCallback = std::function<void(RequestStatus, TeamSearchList)>;
    using FriendRequestsCallback = std::function<void(RequestStatus, FriendRequestList)>;
    using StatusCallback = std::function<void(RequestStatus)>;
    using ChallengeOptionCallback = std::function<void(RequestStatus, FriendChallengeOptionDataContainer)>;
    using ChatConfigs = chats::ChatConfigs;
    using ChatMessage = chats::ChatMessage;
    using ChatMessages = chats::ChatMessages;
    // status, the latest message or none, its index, whether to show it.
    using PreMatchChatCallback = std::function<void(RequestStatus, ChatMessage, std::int32_t, bool)>;
    using ChatCallback = std::function<void(RequestStatus, ChatMessages)>;
    // Posts to a chat, as one of ChatData's send operations does.
    using SendFunction = std::function<platform::async::Task<chats::ChatData::MessageResult>(
        const ChatConfigs& config, std::shared_ptr<chats::ChatData> chat)>;
    using ChatResult = std::pair<RequestStatus, std::shared_ptr<chats::ChatData>>;
    // Whether a request may go to the user of a found team.
    using CanRequest = std::function<platform::async::Task<std::pair<RequestStatus, bool>>(
        const TeamSearchTeamDataContainer& team)>;

    // The team service is asked for this many teams; the first this many are considered.
    static constexpr std::int32_t SEARCH_MAX_COUNT = 11;
    static constexpr std::size_t SEARCH_CONSIDERED = 10;

    SocialRequests() = delete;

    static void RequestGetFriendList(FriendListCallback callback);
    // Teams named like `searchName`, each with whether a friend request may
    // go to it: not to a friend, nor while the user's own request is open.
    static void RequestSearchTeamsForFriendRequest(std::string searchName, TeamSearchCallback callback);
    static void RequestRemoveFriend(std::string userId, StatusCallback callback);
    // The open friend requests addressed to the user, each with its sender's record.
    static void RequestGetFriendRequests(FriendRequestsCallback callback);
    static void RequestSendFriendRequest(std::string userId, StatusCallback callback);
    static void RequestRespondToFriendRequest(std::string requestId, bool accept, StatusCallback callback);
    // A negative stake answers HttpBadRequest (400) and sends nothing.
    static void RequestSendFriendMatchRequest(std::string userId, bool handicap, std::int32_t coinAmount,
                                              StatusCallback callback);
    static void RequestRespondToFriendMatchRequest(std::string requestId, bool accept, StatusCallback callback);
    // No sign-in check: the answer depends only on the social document.
    static void RequestGetFriendChallengeOption(ChallengeOptionCallback callback);

    // ---- chats ----

    // The pre-match chat with the previous index -1. Signed out answers 401
    // and an empty match id 400, both before any task starts.
    static void RequestGetPreMatchChat(std::string matchId, PreMatchChatCallback callback);
    static void RequestGetPreMatchChat(std::string matchId, std::int32_t previousMessageIndex,
                                       PreMatchChatCallback callback);
    static void RequestSendPreMatchChatTextEmoteMessage(std::string matchId, std::int32_t reactionType,
                                                        StatusCallback callback);
    // Posts with `sendFunction`, then reads the history the send's refresh
    // fetches; the send's status, or the read's failure although the message
    // was posted. The sign-in is checked in the task (401, nothing sent).
    static void RequestSendPreMatchChatMessage(std::string matchId, SendFunction sendFunction, StatusCallback callback);
    // The user's group chat: the history's status and list as they are.
    static void RequestGetSocialLeagueChat(ChatCallback callback);
    static void RequestSendSocialLeagueChatTextMessage(std::string text, StatusCallback callback);
    static void RequestSendSocialLeagueChatImageMessage(std::string imageUrl, StatusCallback callback);
    static void RequestSendSocialLeagueChatMessage(SendFunction sendFunction, StatusCallback callback);
    // The chat of the signed-in user's social group, made in the chat map
    // when missing; NotFound (704) in no group or for a group without a chat id.
    static platform::async::Task<ChatResult> GetMySocialGroupChat();

    // The teams the service finds for `searchName` (the text goes unchanged,
    // as one path segment), at most the first SEARCH_CONSIDERED of them
    // without the signed-in user's own, each with `canRequestFunc`'s answer;
    // a failing answer ends the search with its status and no list.
    static platform::async::Task<std::pair<RequestStatus, TeamSearchList>> SearchTeams(FriendConfigs config,
                                                                                        std::string searchName,
                                                                                        CanRequest canRequestFunc);
};

}  // namespace client_data::social::requests

// The message-layer push kinds reach their handlers with the decoded objects,
// handled at once and through the delayed queue.

#include "network/messages/message_push.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "network/core/messages/shared.h"
#include "network/messages/challenge_match_maker/cup_records.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/game_account/onboarding_data.h"
#include "network/messages/match/match_parts.h"
#include "network/messages/match/match_response.h"
#include "network/messages/player/marketplace.h"
#include "network/messages/player/player_response.h"
#include "network/messages/shop/shop_purchase.h"

namespace network::messages {
namespace {

using core::push::PushRequest;
using core::push::PushType;

std::shared_ptr<PushRequest> MakePush(PushType type, std::string message) {
    auto push = std::make_shared<PushRequest>();
    push->MessageType = static_cast<std::int32_t>(type);
    push->Message = std::move(message);
    return push;
}

// A friend request or friend match request as "id owner>user state".
template <class R>
std::string Describe(const R& request) {
    return request.Identifier.value_or("-") + " " + request.Owner.value_or("-") + ">" +
           request.UserId.value_or("-") + " " + std::to_string(static_cast<int>(request.State));
}

// Writes down what each handler received.
class RecordingPush : public MessagePush {
public:
    std::vector<std::string> calls;

protected:
    void OnPlayerTransferAuctionChange(AuctionResponses auctions) override {
        std::string text = "auctions";
        for (const auto& auction : *auctions) {
            text += " " + auction->Identifier.value_or("-") + ":" +
                    std::to_string(auction->StartingPrice);
            if (auction->Player)
                text += ":" + auction->Player->Owner.value_or("-");
        }
        calls.push_back(text);
    }
    void OnPushPlayerLoanSign(LoanSignResponse response) override {
        calls.push_back("sign " + response->Player->Identifier.value_or("-") + " " +
                        response->Loan->Identifier.value_or("-"));
    }
    void OnPushPlayerLoanEnd(LoanEndResponse response) override {
        calls.push_back("end " + response->Loan->Identifier.value_or("-") + " " +
                        std::to_string(response->Loan->Price));
    }
    void OnPushRewardTrackProgress(RewardTrackResponses tracks) override {
        std::string text = "tracks";
        for (const auto& track : *tracks) {
            text += " " + track->Identifier.value_or("-") + ":" + std::to_string(track->Count);
            if (track->Levels)
                text += ":" + std::to_string(track->Levels->size());
        }
        calls.push_back(text);
    }
    void OnShopChange(ShopResponses shops) override {
        std::string text = "shops";
        for (const auto& shop : *shops) {
            text += " " + shop->Identifier.value_or("-");
            if (shop->Offers)
                text += ":" + std::to_string(shop->Offers->size());
            if (shop->SeasonPassPurchase && shop->SeasonPassPurchase->Purchase &&
                shop->SeasonPassPurchase->Purchase->GameCurrency)
                text += ":" + std::to_string(shop->SeasonPassPurchase->Purchase->GameCurrency->Price);
        }
        calls.push_back(text);
    }
    void OnPushFriendRequestCreated(FriendRequest request) override {
        calls.push_back("friend request " + Describe(*request));
    }
    void OnPushFriendRequestRespond(FriendRequest request) override {
        calls.push_back("friend answer " + Describe(*request));
    }
    void OnPushFriendMatchRequestCreated(FriendMatchRequest request) override {
        calls.push_back("friend match " + Describe(*request) + " " +
                        std::to_string(request->Match->CoinAmount));
    }
    void OnPushFriendMatchRequestRespond(FriendMatchRequest request) override {
        calls.push_back("friend match answer " + Describe(*request));
    }
    void OnPushSocialGroupChange(SocialGroup group) override {
        calls.push_back("group " + group->Identifier.value_or("-") + " " +
                        group->Name.value_or("-") + " " +
                        std::to_string(group->Trophies ? group->Trophies->size() : 0));
    }
    void OnPushSocialGroupInviteCreated(SocialGroupInvite invite) override {
        calls.push_back("invite " + invite->SocialGroupId.value_or("-") + " " +
                        invite->UserId.value_or("-"));
    }
    void OnPushSocialGroupInviteRespond(SocialGroupInvite invite) override {
        calls.push_back("invite answer " + invite->Identifier.value_or("-") + " " +
                        std::to_string(static_cast<int>(invite->State)));
    }
    void OnPushCupLobbyUpdated(ChallengeTracker tracker) override {
        std::string text = "cup " + tracker->Identifier.value_or("-");
        if (tracker->Cup && tracker->Cup->Entries) {
            for (const auto& entry : *tracker->Cup->Entries)
                text += " " + entry->Identifier.value_or("-");
        }
        calls.push_back(text);
    }
    void OnPushGameCurrencyChange(GameCurrencyChange change) override {
        calls.push_back("currency " + std::to_string(change->ChangeAmount) + " " +
                        change->UpdatedAccount->Identifier.value_or("-") + ":" +
                        std::to_string(change->UpdatedAccount->Cash) +
                        (change->UpdatedAccount->Onboarding ? ":onboarding" : ""));
    }
    void OnPushChallengeMatchFound(ChallengeMatchFound found) override {
        calls.push_back("found " + found->Challenge->Identifier.value_or("-") + " " +
                        found->Match->Identifier.value_or("-") + ":" + std::to_string(found->Match->CurrentSeason));
    }
    void OnPushChallengeQueueAborted(ChallengeQueueAborted aborted) override {
        calls.push_back("aborted " + aborted->Challenge->Identifier.value_or("-"));
    }
    void OnPushChatChange(ChatChange chat) override { calls.push_back("chat " + chat->Identifier.value_or("-")); }
    void OnPushNewInboxMessage(InboxMessages messages) override {
        std::string text = "inbox";
        for (const auto& message : *messages) {
            text += " " + message->Identifier.value_or("-");
            if (message->Title && message->Title->Link)
                text += ":" + message->Title->Link->Key.value_or("-");
        }
        calls.push_back(text);
    }
    void OnPushMatchStarting(DatabaseResponse response) override {
        calls.push_back("match " + response->Identifier.value_or("-"));
    }
};

struct Kind {
    PushType type;
    std::string text;
    std::string call;
};

const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {PushType::PlayerTransferAuctionChange,
         R"([{"id":"a1","startingprice":50,"player":{"id":"p1","owner":"seller"}},{"id":"a2"}])",
         "auctions a1:50:seller a2:0"},
        {PushType::PushPlayerLoanSign,
         R"({"ts":"01012024000000000","player":{"id":"p1"},"loan":{"id":"l1"}})", "sign p1 l1"},
        {PushType::PushPlayerLoanEnd, R"({"loan":{"id":"l2","price":-3}})", "end l2 -3"},
        // Reward-track progress by its type number.
        {static_cast<PushType>(4161130),
         R"([{"id":"r1","count":7,"levels":[{"at":"03022024091530125","r":[0,2]}]},{"id":"r2"}])",
         "tracks r1:7:1 r2:0"},
        // Changed shop catalogues by their type number.
        {static_cast<PushType>(2179145),
         R"([{"id":"s1","offers":[{"packid":"p"}],"seasonpasspurchase":{"purchase":{"gamecurrency":{"price":9}}}},)"
         R"({"id":"s2"}])",
         "shops s1:1:9 s2"},
        // The friend and social-group kinds by their type numbers.
        {static_cast<PushType>(12227718), R"({"id":"f1","owner":"u1","userid":"u2"})",
         "friend request f1 u1>u2 0"},
        {static_cast<PushType>(4179923), R"({"id":"f1","owner":"u1","userid":"u2","state":1})",
         "friend answer f1 u1>u2 1"},
        {static_cast<PushType>(4149629),
         R"({"id":"m1","owner":"u2","userid":"u1","match":{"coinamount":25,"entrytransactions":[]}})",
         "friend match m1 u2>u1 0 25"},
        {static_cast<PushType>(12235624),
         R"({"id":"m1","owner":"u2","userid":"u1","state":2,"match":{}})",
         "friend match answer m1 u2>u1 2"},
        {static_cast<PushType>(9966373),
         R"({"id":"g1","name":"Lions","trophies":[{"id":"t1","season":2},null],"records":[]})",
         "group g1 Lions 2"},
        {static_cast<PushType>(6825496),
         R"({"id":"i1","owner":"u1","socialgroupid":"g1","userid":"u3"})", "invite g1 u3"},
        {static_cast<PushType>(1063213), R"({"id":"i1","state":1})", "invite answer i1 1"},
        // The game-account, challenge, chat and inbox kinds by their type numbers.
        {static_cast<PushType>(12007572),
         R"({"changeamount":-20,"updatedaccount":{"id":"u1","cash":80,"onboarding":{}}})", "currency -20 u1:80:onboarding"},
        {static_cast<PushType>(12987409), R"({"challenge":{"identifier":"cup"},"match":{"id":"m1","currentseason":3}})",
         "found cup m1:3"},
        {static_cast<PushType>(12140196), R"({"challenge":{"identifier":"blitz"}})", "aborted blitz"},
        {static_cast<PushType>(6450839), R"({"id":"chat7"})", "chat chat7"},
        {static_cast<PushType>(11847926), R"([{"id":"i1","title":{"link":{"key":"hello"}}},{"id":"i2"}])",
         "inbox i1:hello i2"},
    };
    return kinds;
}

TEST(MessagePushTest, EachKindReachesItsHandlerDirectly) {
    for (const auto& kind : Kinds()) {
        RecordingPush push;
        EXPECT_TRUE(push.HandleMessage(*MakePush(kind.type, kind.text))) << kind.call;
        EXPECT_EQ(push.calls, std::vector<std::string>{kind.call});
    }
}

TEST(MessagePushTest, EachKindReachesItsHandlerThroughTheDelayedQueue) {
    RecordingPush push;
    std::vector<std::string> expected;
    for (const auto& kind : Kinds()) {
        push.HandleMessageDelayed(MakePush(kind.type, kind.text));
        expected.push_back(kind.call);
    }
    EXPECT_TRUE(push.calls.empty());
    push.HandleDelayedMessages();
    EXPECT_EQ(push.calls, expected);
}

TEST(MessagePushTest, KindsOfTheCoreStayAndOthersAreRefused) {
    RecordingPush push;
    EXPECT_TRUE(push.HandleMessage(*MakePush(PushType::PushMatchStarting, R"({"id":"m1"})")));
    EXPECT_FALSE(push.HandleMessage(*MakePush(static_cast<PushType>(42), "{}")));
    EXPECT_EQ(push.calls, std::vector<std::string>{"match m1"});
}

}  // namespace
}  // namespace network::messages

// Chats through the client's own requests on a seeded local world (the
// group's chat of the account and four bots, five messages), the service
// clock moved by hand.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client_data/social/requests/social_requests.h"
#include "network/messages/social/chat.h"
#include "testing/local_service/direct_request.h"
#include "testing/local_service/stored_records.h"

namespace tools::local_service::rules {
namespace {

using client_data::social::requests::SocialRequests;
using network::core::status::RequestStatus;
using test_kit::local_service::BodyOf;
using test_kit::local_service::SendDirect;
using test_kit::local_service::Stored;
namespace msg = ::Message::Services::Social;
using Type = ::Enum::Services::Social::ChatMessageType;

// Each test gets a fixture of its own and with it a new world, so messages sent or deleted in one
// test do not reach the next. Send and Messages go past the client's request classes, while
// HistorySize goes through them, so a test can compare what is stored with what the client is
// told.
class ChatRules : public ::testing::Test {
protected:
    std::string GroupChat() { return world.Account() + "-group-chat"; }
    // Reads the records straight from a transaction on the account's store and keeps those of the
    // group chat, oldest first. Tests rely on that order when they take back() as the latest
    // message.
    std::vector<std::shared_ptr<msg::ChatMessageResponse>> Messages() {
        std::vector<std::shared_ptr<msg::ChatMessageResponse>> found;
        for (auto& record : world.Service().Store().Begin(world.Account())->All(msg::ChatMessageResponse::Desc())) {
            auto message = std::static_pointer_cast<msg::ChatMessageResponse>(record);
            if (message->ChatId == GroupChat()) found.push_back(std::move(message));
        }
        // A stable sort leaves messages of equal date in the order the store gave them, so back()
        // is certain to be the newest only when the dates differ.
        std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a->Date < b->Date; });
        return found;
    }
    // Asks for the history as the client does. A failed request is reported but does not stop the
    // test, and a missing list counts as 0.
    std::size_t HistorySize() {
        const auto [status, messages] = world.Answer<RequestStatus, SocialRequests::ChatMessages>(
            [](auto callback) { SocialRequests::RequestGetSocialLeagueChat(std::move(callback)); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return messages ? messages->size() : 0;
    }
    // Posts a message directly and returns the numeric answer code. Chat and sender are free
    // arguments, so a test can name a chat the account is not in or write in another user's name.
    // Without content every data member stays null while the type is still set.
    int Send(const std::string& chat, const std::string& sender, Type type, bool withContent = true) {
        auto request = std::make_shared<msg::ChatMessageCreateRequest>();
        request->ChatId = chat;
        request->SenderId = sender;
        request->Type = type;
        if (withContent) {
            // Fills just the data member that belongs to the type. A new message type needs its
            // own case here, or it goes out without content and gets the 400 of an empty message.
            switch (type) {
                case Type::TEXT:
                    request->DataText = std::make_shared<msg::ChatMessageTextData>();
                    request->DataText->Text = "hello";
                    break;
                case Type::IMAGE:
                    request->DataImage = std::make_shared<msg::ChatMessageImageData>();
                    request->DataImage->ImageUrl = "https://example.invalid/a.gif";
                    break;
                case Type::PLAYER_LOAN_OFFER: request->DataPlayerLoanOffer = std::make_shared<msg::ChatMessagePlayerLoanOfferData>(); break;
                case Type::MATCH_RESULT: request->DataMatchResult = std::make_shared<msg::ChatMessageMatchResultData>(); break;
                case Type::SOCIAL_LEAGUE_TROPHY:
                    request->DataSocialLeagueTrophy = std::make_shared<::Message::Services::SocialLeague::SocialLeagueTrophyData>();
                    break;
                case Type::SOCIAL_LEAGUE_RECORD:
                    request->DataSocialLeagueRecord = std::make_shared<::Message::Services::SocialLeague::SocialLeagueRecordData>();
                    break;
                case Type::EMOTE_TEXT: request->DataTextEmote = std::make_shared<msg::ChatMessageTextEmoteData>(); break;
            }
        }
        return SendDirect(world, "POST", "/api/social/sendchatmessage", BodyOf(request));
    }

    test_kit::local_service::LocalWorld world;
};

// Follows one post from the client's request to the bot's reply: first the stored message, then
// the pending reply found by the message's identifier, then the reply itself once its time has
// come.
TEST_F(ChatRules, TheUsersPostIsInTheHistoryAndABotAnswersIt) {
    // Counted before the post, so the check below holds whatever number of messages the world is
    // seeded with.
    const std::size_t before = HistorySize();
    const RequestStatus sent = std::get<0>(world.Answer<RequestStatus>(
        [](auto callback) { SocialRequests::RequestSendSocialLeagueChatTextMessage("Anyone for a friendly?", std::move(callback)); }));
    ASSERT_TRUE(sent.IsSuccess()) << sent.ToString();
    world.ReadAnew();
    EXPECT_EQ(HistorySize(), before + 1);
    const auto posted = Messages().back();
    EXPECT_EQ(posted->SenderId, world.Account());
    EXPECT_EQ(posted->Type, Type::TEXT);
    ASSERT_TRUE(posted->DataText);
    EXPECT_EQ(posted->DataText->Text, "Anyone for a friendly?");

    // The pending work is keyed by the identifier of the message it answers. An empty result means
    // no reply is planned, hence the assertion before the value is used.
    const auto reply = test_kit::local_service::PendingAt(world, "chat-reply/" + *posted->Identifier);
    ASSERT_TRUE(reply);
    EXPECT_LE(*reply - posted->Date, platform::time::TimeSpan::FromSeconds(60));
    test_kit::local_service::AdvancePast(world, *reply);
    // Moving the time and running the due work are separate steps here: the reply's time is passed
    // first, then the work due for the account by now is run.
    world.Service().Clock().RunDue(world.Account(), platform::time::CurrentClock().UtcNow());
    const auto answered = Messages().back();
    EXPECT_NE(answered->SenderId, world.Account());
    // rfind with position 0 looks for the prefix at the start only: "bot-team-03" gives 0 and
    // passes, "my-bot-team-03" gives npos and fails. The sender is tested first because it may be
    // unset.
    EXPECT_TRUE(answered->SenderId && answered->SenderId->rfind("bot-team-", 0) == 0);
    // If a bot's message planned a reply too, the bots would go on answering one another without
    // end.
    EXPECT_FALSE(test_kit::local_service::PendingAt(world, "chat-reply/" + *answered->Identifier)) << "bots answer only the user";
}

// Runs every message type through one accepted and three refused posts, so a type whose content or
// sender is not checked shows up under its own trace.
TEST_F(ChatRules, EveryKindIsSentByAMemberOnly) {
    // This chat exists but has only a bot as its user. That sets the 403 of a chat the account is
    // not in apart from the 704 of a chat that does not exist.
    test_kit::local_service::Change(world, [&](world::Transaction& w) {
        msg::ChatResponse theirs;
        theirs.Identifier = "bots-chat";
        theirs.Users = std::make_shared<std::vector<std::shared_ptr<msg::ChatUser>>>();
        theirs.Users->push_back(std::make_shared<msg::ChatUser>());
        theirs.Users->back()->Identifier = "bot-team-01";
        w.Put(theirs);
    });
    for (const Type type : {Type::TEXT, Type::IMAGE, Type::PLAYER_LOAN_OFFER, Type::MATCH_RESULT, Type::SOCIAL_LEAGUE_TROPHY,
                            Type::SOCIAL_LEAGUE_RECORD, Type::EMOTE_TEXT}) {
        // Names the type by its number in a failure message, since the same expectations run for
        // each type.
        SCOPED_TRACE(static_cast<int>(type));
        // Each post a second after the last: the history is in date order.
        world.Loop().Advance(platform::time::TimeSpan::FromSeconds(1));
        EXPECT_EQ(Send(GroupChat(), world.Account(), type), 200);
        // Relies on the second added above: with equal dates the newest post need not be last in
        // Messages().
        EXPECT_EQ(Messages().back()->Type, type);
        EXPECT_EQ(Send(GroupChat(), world.Account(), type, false), 400) << "no content of its kind";
        EXPECT_EQ(Send("bots-chat", world.Account(), type), 403) << "a chat the user is not in";
        EXPECT_EQ(Send(GroupChat(), "bot-team-01", type), 403) << "in another's name";
    }
    // The sender is the account and the content is complete, so the unknown chat is the one thing
    // left to refuse.
    EXPECT_EQ(Send("no-chat", world.Account(), Type::TEXT), 704);
}

// Tries the refused changes before the allowed ones, so that a refusal with a side effect would
// still be seen in the stored records.
TEST_F(ChatRules, OnlyTheSendersOwnMessagesChange) {
    // Both messages come with the seeded world: the first was sent by the account, the second by
    // another user.
    const std::string mine = world.Account() + "-group-chat-m01";
    const std::string theirs = world.Account() + "-group-chat-m02";
    // Sends the same new text for whichever message is named, so the answers differ only by who
    // sent the message.
    const auto update = [&](const std::string& id) {
        auto request = std::make_shared<msg::ChatMessageUpdateRequest>();
        request->Identifier = id;
        request->DataText = std::make_shared<msg::ChatMessageTextData>();
        request->DataText->Text = "Welcome, all!";
        return SendDirect(world, "PATCH", "/api/social/updatechatmessage", BodyOf(request));
    };
    EXPECT_EQ(update(theirs), 403);
    EXPECT_EQ(SendDirect(world, "DELETE", "/api/social/deletechatmessage/" + theirs), 403);
    // Read after both refusals: neither the update nor the delete may have taken the other user's
    // message away.
    EXPECT_TRUE(Stored<msg::ChatMessageResponse>(world, theirs));

    EXPECT_EQ(update(mine), 200);
    // Read before the delete below, which removes the record these two checks need.
    const auto changed = Stored<msg::ChatMessageResponse>(world, mine);
    EXPECT_EQ(changed->DataText->Text, "Welcome, all!");
    EXPECT_TRUE(changed->DataText->IsModified);
    EXPECT_EQ(SendDirect(world, "DELETE", "/api/social/deletechatmessage/" + mine), 200);
    EXPECT_FALSE(Stored<msg::ChatMessageResponse>(world, mine));

    // Asks for NONE in every call, a value that differs from the ALL expected of the users left
    // alone.
    const auto change = [&](const std::string& chat, const std::string& user) {
        auto request = std::make_shared<msg::ChatAndUserRequest>();
        request->ChatId = chat;
        request->User = std::make_shared<msg::ChatUser>();
        request->User->Identifier = user;
        request->User->Notifications = ::Enum::Services::Social::ChatUserNotificationOption::NONE;
        return SendDirect(world, "PATCH", "/api/social/changeuserinchat", BodyOf(request));
    };
    EXPECT_EQ(change(GroupChat(), "bot-team-01"), 403);
    EXPECT_EQ(change(GroupChat(), world.Account()), 200);
    const auto chat = Stored<msg::ChatResponse>(world, GroupChat());
    // Only the account's entry may have moved to NONE. The others still at ALL show that the
    // accepted change touched a single user and that the refused one for the bot left nothing
    // behind.
    for (const auto& user : *chat->Users)
        EXPECT_EQ(user->Notifications, user->Identifier == world.Account() ? ::Enum::Services::Social::ChatUserNotificationOption::NONE
                                                                           : ::Enum::Services::Social::ChatUserNotificationOption::ALL);
}

}  // namespace
}  // namespace tools::local_service::rules

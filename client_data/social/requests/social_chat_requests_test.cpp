// The chat requests end to end on the headless loop against the loopback
// match, social, social-league, team and player services: the pre-match
// chat against a human and a bot, the sign-in and match-id checks, and the
// social group's chat.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/social/chats/chat_fixture.h"
#include "client_data/social/requests/social_requests.h"
#include "network/core/time/server_time.h"
#include "testing/client_data/request_answers.h"
#include "testing/match_data/match_makers.h"
#include "testing/match_data/match_service.h"
#include "testing/random/scripted_draws.h"
#include "testing/social/social_texts.h"

namespace client_data::social::requests::test {
namespace {

using chats::ChatMessageTextDataContainer;
using chats::ChatMessageTextEmoteContainer;
using namespace chats::test;
using test_kit::client_data::Code;
using test_kit::client_data::TaggedAnswerOf;
using R = SocialRequests;
using PreMatch = std::tuple<RequestStatus, R::ChatMessage, std::int32_t, bool>;
using Match = ::Message::Services::Match::MatchResponse;

const std::string GET_PRE_MATCH_CHAT = "RequestGetPreMatchChat";
const std::string SEND_PRE_MATCH = "RequestSendPreMatchChatMessage";
const std::string GET_GROUP_CHAT = "RequestGetSocialLeagueChat";
const std::string SEND_GROUP = "RequestSendSocialLeagueChatMessage";

// Signs in as "me" before each test and leaves the match, chat, team and group answers to the
// test, which serves what its own case needs. The helpers build those answers and run the
// pre-match request on the loop.
class SocialChatRequestsTest : public ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        callbacks::MyIdentifier::Set("me");
    }

    // Match "m1" of the user against "opp" (a bot with `bot`), starting
    // `minutes` from now on the server clock, with the pre-match chat "chat".
    std::shared_ptr<Match> ServeMatch(bool bot = false, double minutes = 60, std::optional<std::string> chat = "chat") {
        auto match = test_kit::match_data::MatchRecord(
            "m1", ::Enum::Services::Match::MatchState::PLANNED,
            network::core::time::ServerTime::UtcNow() + TimeSpan::FromMinutes(minutes));
        test_kit::match_data::SetSides(*match, "me", "opp");
        // The away side is "opp", so the flag makes the opponent the bot and leaves the user's own
        // side as it is.
        match->TeamAway->IsBot = bot;
        // With std::nullopt the match has no pre-match chat, which the requests answer with 704.
        match->PreChatId = std::move(chat);
        match->Timestamp = network::core::time::ServerTime::UtcNow();
        test_kit::match_data::ServeMatches(service, {match});
        // Handed back so that a test can change the record and serve it again.
        return match;
    }
    // Asks for the chat of "m1" with `previous` as the index the caller saw last, and returns the
    // status, the latest message, its index and whether to show it.
    PreMatch PreMatchChat(std::int32_t previous) {
        return TaggedAnswerOf<R::ChatMessage, std::int32_t, bool>(
            loop, GET_PRE_MATCH_CHAT, [&](auto callback) { R::RequestGetPreMatchChat("m1", previous, callback); });
    }
    // The reactions a bot shows: minutes / 10 on [0, 100] selects the element.
    void ConfigureBot(std::vector<std::vector<std::uint32_t>> options) {
        auto curve = std::make_shared<::Config::ConfigSegmentedLinear>();
        auto segment = std::make_shared<::Config::ConfigLinearSegment>();
        // One segment rises by 10 over 100 minutes, a slope of 0.1: 17 minutes give 1.7, which
        // selects element 1.
        segment->DeltaX = 100;
        segment->DeltaY = 10;
        curve->Segments = std::make_shared<std::vector<std::shared_ptr<::Config::ConfigLinearSegment>>>(1, segment);
        socialDocument->Chat->MessageGroupByTimeThreshold = curve;
        socialDocument->Chat->BotMessageOptions =
            std::make_shared<std::vector<std::shared_ptr<::Config::PreMatchBotChatOptions>>>();
        // An empty inner list still adds an element, so an element without choices stays distinct
        // from an index past the end.
        for (auto& choices : options) {
            auto element = std::make_shared<::Config::PreMatchBotChatOptions>();
            element->ChatOptions = std::make_shared<std::vector<std::uint32_t>>(std::move(choices));
            socialDocument->Chat->BotMessageOptions->push_back(std::move(element));
        }
        // Answered last, when the curve and the options are both in the document.
        config.Answer<::Config::SocialConfig>(socialDocument);
    }
    // Without a group id the membership names no group and no group record is served. With one,
    // the group is served as well, stamped with the current server time.
    void ServeGroupOf(std::optional<std::string> groupId) {
        Serve(test_kit::social::GET_SOCIAL_GROUP_USER_PATH + "me",
              std::vector{test_kit::social::Membership("me", groupId)});
        if (groupId) {
            auto group = test_kit::social::Group(*groupId, {test_kit::social::Member("me")});
            group->Timestamp = network::core::time::ServerTime::UtcNow();
            Serve(test_kit::social::GET_SOCIAL_GROUP_PATH + *groupId, std::vector{group});
        }
    }
    // Counts history reads and sends together, so zero means that the chat service was left alone.
    std::size_t SocialCalls() const {
        return Calls(GET_CHAT_HISTORY_PATH) + Calls(SEND_CHAT_MESSAGE_PATH);
    }
};

// The history is served newest first, so "m3" is the latest message and its index is 3 - 1 = 2.
// The first request uses the overload without a previous index and must show the message.
TEST_F(SocialChatRequestsTest, AgainstAHumanTheLatestMessageShowsOnceAndTheHistoryIsFetchedEachTime) {
    ServeMatch();
    ServeTeams({"opp", "me"});
    ServeHistories({History("chat", {Text("m3", "opp", At(3), "three"), Text("m2", "me", At(2), "two"),
                                     Text("m1", "opp", At(1), "one")})});
    const auto [status, latest, index, show] = TaggedAnswerOf<R::ChatMessage, std::int32_t, bool>(
        loop, GET_PRE_MATCH_CHAT, [](auto callback) { R::RequestGetPreMatchChat("m1", callback); });
    EXPECT_EQ(Code(status), 200);
    ASSERT_NE(latest, nullptr);
    EXPECT_EQ(latest->GUID(), "m3");
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(show);

    // The same history is read again with 2 as the previous index. The message and index come back
    // unchanged, and just the show flag turns false.
    const auto [again, same, sameIndex, showAgain] = PreMatchChat(2);
    EXPECT_EQ(Code(again), 200);
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->GUID(), "m3");
    EXPECT_EQ(sameIndex, 2);
    EXPECT_FALSE(showAgain) << "no new message";
    const auto fetches = Fetches();
    ASSERT_EQ(fetches.size(), 2u) << "a read without a start time fetches anew";
    EXPECT_EQ(fetches[1].second, 25) << "the configured history length";
}

TEST_F(SocialChatRequestsTest, AgainstAHumanAnEmptyChatAMissingChatAndAMissingOpponent) {
    ServeHistories({History("chat", {})});
    ServeMatch();
    // An empty chat is a success without a message. Its index 0 differs from the previous -1, yet
    // nothing is to be shown, so a changed index alone is not enough.
    EXPECT_EQ(PreMatchChat(-1), PreMatch(RequestStatus::SUCCESS, nullptr, 0, false));

    // Drops the cached "m1" so that the next request reads the record served below instead of the
    // one from the previous case.
    match::cache::MatchManager::Matches()->GetOrCreate("m1")->ClearCache();
    ServeMatch(false, 60, std::nullopt);
    EXPECT_EQ(Code(std::get<0>(PreMatchChat(-1))), 704) << "no pre-match chat";

    match::cache::MatchManager::Matches()->GetOrCreate("m1")->ClearCache();
    auto alone = ServeMatch();
    // With "me" on both sides there is no other team to be the opponent, and the altered record
    // has to be served again.
    test_kit::match_data::SetSides(*alone, "me", "me");
    test_kit::match_data::ServeMatches(service, {alone});
    const auto [status, latest, index, show] = PreMatchChat(-1);
    EXPECT_EQ(Code(status), 704) << "no opponent";
    EXPECT_EQ(latest, nullptr);
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(show);
}

// The integer part of the curve's value selects the element, a random draw selects the reaction
// within it, and the show flag compares the element's index with the previous one.
TEST_F(SocialChatRequestsTest, AgainstABotTheMinutesToKickOffSelectAFreshReaction) {
    ConfigureBot({{11, 12}, {21, 22, 23}, {}});
    ServeTeams({"opp"});
    std::unique_ptr<test_kit::random::ScriptedDraws> draws;
    // The scripted draws are created on the loop's worker thread and destroyed there too, at the
    // end of the test.
    loop.OnWorkerThread([&] { draws = std::make_unique<test_kit::random::ScriptedDraws>(); });
    // One draw for each of the four rows that yield a message. In order they pick 21 and 23 from
    // the second element, then 12 and 11 from the first. The two rows without a message use none.
    draws->Ints({0, 2, 1, 0});
    const struct {
        const char* what;
        double minutes;
        std::int32_t previous;
        std::int32_t index;
        std::optional<std::int32_t> emote;  // none: no message
        bool show;
    } rows[] = {
        {"1.7 selects the element at 1", 17, -1, 1, 21, true},
        {"a fresh pick, the same index", 17, 1, 1, 23, false},
        {"the first element", 5, 1, 0, 12, true},
        {"an element without choices", 25, -1, 2, std::nullopt, false},
        {"beyond the options", 95, -1, 9, std::nullopt, false},
        {"after kick-off", -30, -1, 0, 11, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row moves the kick-off, so the match cached by the previous row has to go first.
        match::cache::MatchManager::Matches()->GetOrCreate("m1")->ClearCache();
        ServeMatch(true, row.minutes);
        const auto [status, latest, index, show] = PreMatchChat(row.previous);
        EXPECT_EQ(Code(status), 200);
        EXPECT_EQ(index, row.index);
        EXPECT_EQ(show, row.show);
        if (!row.emote) {
            EXPECT_EQ(latest, nullptr);
            continue;
        }
        const auto emote = std::dynamic_pointer_cast<const ChatMessageTextEmoteContainer>(latest);
        ASSERT_NE(emote, nullptr);
        EXPECT_EQ(emote->TextEmoteType(), *row.emote);
        EXPECT_TRUE(emote->GhostMessage());
        EXPECT_EQ(emote->GUID(), "");
        EXPECT_EQ(emote->Type(), chats::ChatMessageType::EMOTE_TEXT);
        // An exact comparison, which holds because the server clock stands still between the
        // answer and this line.
        EXPECT_EQ(emote->DateServer(), network::core::time::ServerTime::UtcNow()) << "the server clock";
        ASSERT_NE(emote->Sender(), nullptr);
        EXPECT_EQ(emote->Sender()->GUID(), "opp");
        EXPECT_EQ(emote->Sender()->TeamName(), "Team opp");
    }
    using Range = std::pair<std::int64_t, std::int64_t>;
    // The upper bound is the number of choices and is exclusive: 3 for the second element, 2 for
    // the first. Four ranges also show that the rows without a message drew nothing.
    EXPECT_THAT(draws->Ranges(), ::testing::ElementsAre(Range(0, 3), Range(0, 3), Range(0, 2), Range(0, 2)));
    EXPECT_TRUE(draws->Exhausted());
    loop.OnWorkerThread([&] { draws.reset(); });
    EXPECT_EQ(SocialCalls(), 0u) << "no chat is read against a bot";
}

// The read is refused before it loads any document, whereas the signed-out send may load documents
// but must not reach the match or the chat.
TEST_F(SocialChatRequestsTest, SignedOutAndWithoutMatchIdTheChecksAnswerWithoutTheService) {
    callbacks::MyIdentifier::Clear();
    const auto [read, none, index, show] = PreMatchChat(-1);
    EXPECT_EQ(Code(read), 401);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(show);
    EXPECT_EQ(config.RequestsFor<::Config::SocialConfig>().size(), 0u) << "checked before any task";
    const auto [sent] = TaggedAnswerOf(loop, SEND_PRE_MATCH, [](auto callback) {
        R::RequestSendPreMatchChatTextEmoteMessage("m1", 3, callback);
    });
    EXPECT_EQ(Code(sent), 401);
    EXPECT_EQ(SocialCalls() + Calls(test_kit::match_data::GetMatchPath({"m1"})), 0u) << "only the documents are read";

    callbacks::MyIdentifier::Set("me");
    // Taken as a baseline because the signed-out send may already have requested the document. The
    // empty match id must add nothing to it.
    const std::size_t documents = config.RequestsFor<::Config::SocialConfig>().size();
    const auto [empty, nothing, zero, no] = TaggedAnswerOf<R::ChatMessage, std::int32_t, bool>(
        loop, GET_PRE_MATCH_CHAT, [](auto callback) { R::RequestGetPreMatchChat("", callback); });
    EXPECT_EQ(Code(empty), 400);
    EXPECT_EQ(config.RequestsFor<::Config::SocialConfig>().size(), documents) << "checked before any task";
}

TEST_F(SocialChatRequestsTest, AnEmoteToThePreMatchChatIsPostedAndTheHistoryReadOnce) {
    ServeMatch();
    ServeTeams({"me"});
    ServeHistories({History("chat", {Emote("s1", "me", At(1), 3)})});
    // The send is answered with the same message "s1" that the served history holds.
    Serve(SEND_CHAT_MESSAGE_PATH, std::vector{Emote("s1", "me", At(1), 3)});
    const auto [status] = TaggedAnswerOf(loop, SEND_PRE_MATCH, [](auto callback) {
        R::RequestSendPreMatchChatTextEmoteMessage("m1", 3, callback);
    });
    EXPECT_EQ(Code(status), 200);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->Type, chats::ChatMessageType::EMOTE_TEXT);
    ASSERT_NE(sent[0]->DataTextEmote, nullptr);
    EXPECT_EQ(sent[0]->DataTextEmote->textEmote, 3);
    // The send can answer before the history read that follows it has ended, so the count is taken
    // once nothing is in flight.
    EXPECT_TRUE(loop.WaitUntil([&] { return service.InFlight() == 0; }));
    EXPECT_EQ(Calls(GET_CHAT_HISTORY_PATH), 1u);
}

// The membership is found but names no group, so the read, the text and the image each answer 704
// without a call to the chat service.
TEST_F(SocialChatRequestsTest, OutsideAnyGroupTheGroupChatRequestsAnswer704) {
    ServeGroupOf(std::nullopt);
    const auto [read, list] = TaggedAnswerOf<R::ChatMessages>(loop, GET_GROUP_CHAT, [](auto c) { R::RequestGetSocialLeagueChat(c); });
    EXPECT_EQ(Code(read), 704);
    EXPECT_EQ(list, nullptr);
    const auto [text] = TaggedAnswerOf(loop, SEND_GROUP, [](auto c) { R::RequestSendSocialLeagueChatTextMessage("hi", c); });
    EXPECT_EQ(Code(text), 704);
    const auto [image] =
        TaggedAnswerOf(loop, SEND_GROUP, [](auto c) { R::RequestSendSocialLeagueChatImageMessage("http://x/i", c); });
    EXPECT_EQ(Code(image), 704);
    EXPECT_EQ(SocialCalls(), 0u);
}

TEST_F(SocialChatRequestsTest, TheGroupChatIsTheGroupsChatEntryWithItsHistory) {
    ServeGroupOf("g1");
    std::shared_ptr<chats::ChatData> absent;
    // The entry must not exist beforehand, or the comparison below could not show that the request
    // made it.
    EXPECT_FALSE(manager::SocialManager::Chats()->TryGet("chat-g1", absent));
    const auto [found, chat] = Await(R::GetMySocialGroupChat());
    EXPECT_EQ(Code(found), 200);
    EXPECT_EQ(chat, Chat("chat-g1")) << "made in the chat map";

    // The first history read fails, and its 705 has to reach the caller unchanged, with a null
    // list instead of an empty one.
    service.Route(GET_CHAT_HISTORY_PATH, test_kit::routing::StatusEnvelope(705));
    const auto [failed, none] =
        TaggedAnswerOf<R::ChatMessages>(loop, GET_GROUP_CHAT, [](auto c) { R::RequestGetSocialLeagueChat(c); });
    EXPECT_EQ(Code(failed), 705);
    EXPECT_EQ(none, nullptr);

    ServeTeams({"me"});
    // Replaces the failing answer. The next read succeeds, so the earlier failure does not stick
    // to the chat entry.
    ServeHistories({History("chat-g1", {Text("s1", "me", At(1), "hello")})});
    const auto [read, list] = TaggedAnswerOf<R::ChatMessages>(loop, GET_GROUP_CHAT, [](auto c) { R::RequestGetSocialLeagueChat(c); });
    EXPECT_EQ(Code(read), 200);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<const ChatMessageTextDataContainer>(list->at(0))->Text(), "hello");

    // The failed and the successful read have already called this path, so the check at the end
    // counts from here.
    const std::size_t before = Calls(GET_CHAT_HISTORY_PATH);
    Serve(SEND_CHAT_MESSAGE_PATH, std::vector{Text("s2", "me", At(2), "again")});
    const auto [sent] = TaggedAnswerOf(loop, SEND_GROUP, [](auto c) { R::RequestSendSocialLeagueChatTextMessage("again", c); });
    EXPECT_EQ(Code(sent), 200);
    const auto bodies = Sent();
    ASSERT_EQ(bodies.size(), 1u);
    // The caller passes just the text; the chat id in the posted body comes from the user's group.
    EXPECT_EQ(bodies[0]->ChatId, "chat-g1");
    ASSERT_NE(bodies[0]->DataText, nullptr);
    EXPECT_EQ(bodies[0]->DataText->Text, "again");
    EXPECT_TRUE(loop.WaitUntil([&] { return service.InFlight() == 0; }));
    EXPECT_EQ(Calls(GET_CHAT_HISTORY_PATH), before + 1) << "the history is read once after the send";
}

}  // namespace
}  // namespace client_data::social::requests::test

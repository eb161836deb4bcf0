// One chat's cached history against the loopback social, team and player
// services: the fetch parameters, the records a history gives, sending, and
// the store hook for loan offers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/social/chats/chat_fixture.h"
#include "client_data/team/data/team_manager.h"
#include "testing/client_data/request_answers.h"
#include "testing/player_data/player_config.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"

namespace client_data::social::chats::test {
namespace {

using network::core::status::RequestStatusCode;
using player::data::PlayerManager;
using team::containers::TeamEmblemDataContainer;
using team::containers::TeamJerseyDataContainer;

const std::string R = "\xEF\xBF\xBD";  // U+FFFD

using test_kit::client_data::Code;

// Tells whether the player entry still has its cached response. The response itself is dropped,
// since the loan offer test only needs to see whether the store hook cleared the entry.
bool Held(const player::data::PlayerData& player) {
    std::shared_ptr<::Message::Services::Player::PlayerResponse> response;
    return player.TryGetCachedResponse(response);
}

// Gives null when the record is of another kind, so a test can check the concrete record type and
// reach its own accessors in one step.
template <class T>
std::shared_ptr<const T> As(const ChatMessage& record) {
    return std::dynamic_pointer_cast<const T>(record);
}

class ChatDataTest : public ChatTest {
protected:
    // Looks the chat up by id on each call, so consecutive reads in a test work on the same cached
    // history and the same remembered fetch parameters.
    ChatData::HistoryResult Read(std::int32_t count, std::optional<DateTime> start) {
        return Await(Chat()->GetChatHistory(Configs(), count, start));
    }
    // Names neither count nor start time, so it leaves the parameters of the last read in place
    // and can be served from the cache.
    ChatData::HistoryResult Read() { return Await(Chat()->GetChatHistory(Configs())); }
    // Waits for the background fetches a send starts.
    void WaitForFetches(std::size_t count) {
        // A send completes before its background refresh does, so counting fetches right after it
        // would race. Waiting for at least `count` calls with nothing in flight lets a surplus
        // fetch show up in the exact count the test makes afterwards.
        EXPECT_TRUE(loop.WaitUntil([&] { return Calls(GET_CHAT_HISTORY_PATH) >= count && service.InFlight() == 0; }));
        Settle();
    }
    // The service answers a send with a list holding the stored message. The record a send returns
    // is built from this answer, so its id is the one given here.
    void ServeSent(const MessagePtr& stored) { Serve(SEND_CHAT_MESSAGE_PATH, std::vector{stored}); }
    // A player record stored in the player map.
    static std::shared_ptr<player::data::PlayerData> StoredPlayer(const std::string& id, const std::string& owner) {
        // Gives back the entry the map itself holds, not a copy of the record, so a later clear by
        // the store hook is visible through the returned pointer.
        auto record = kit::MemberRecord(id, owner, {});
        record->Timestamp = network::core::time::ServerTime::UtcNow();
        PlayerManager::Players()->AddOrRefreshData(std::vector{record});
        std::shared_ptr<player::data::PlayerData> player;
        EXPECT_TRUE(PlayerManager::Players()->TryGet(id, player));
        return player;
    }
};

// No read comes before the send, so nothing has set a count or a start time. The refresh then asks
// with the smallest date and a count of -1.
TEST_F(ChatDataTest, AChatOnlySentToFetchesWithTheInitialParameters) {
    callbacks::MyIdentifier::Set("me");
    ServeTeams({"me"});
    ServeSent(Text("m1", "me", At(1), "hi"));
    ServeHistories({History("chat", {Text("m1", "me", At(1), "hi")})});
    const auto [status, record] = Await(Chat()->SendChatTextMessage(Configs(), "hi"));
    EXPECT_TRUE(status.IsSuccess()) << Code(status);
    WaitForFetches(1);
    EXPECT_THAT(Fetches(), ::testing::ElementsAre(std::pair(DateTime::MinValue(), -1)));
}

// The steps run in order on one chat, and each depends on the parameters the step before it left
// behind. A read without a start time fetches every time; a read with one fetches only when its
// start time or count differs from the last.
TEST_F(ChatDataTest, TheFetchParametersDecideWhenTheCachedHistoryServes) {
    ServeHistories({History("chat", {})});
    const DateTime t = At(-30);
    const struct {
        const char* what;
        std::int32_t count;
        std::optional<DateTime> start;
        // A running total, so a number equal to the row above means the cache served: 1, 2, 3, 3,
        // 4, 4.
        std::size_t fetches;  // after the read
    } steps[] = {
        {"no start time", 10, std::nullopt, 1},
        {"no start time again, same count", 10, std::nullopt, 2},
        {"a start time", 10, t, 3},
        {"the same start time and count", 10, t, 3},
        {"a new count, same start time", 20, t, 4},
        {"the same again", 20, t, 4},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_TRUE(Read(step.count, step.start).first.IsSuccess());
        EXPECT_EQ(Calls(GET_CHAT_HISTORY_PATH), step.fetches);
    }
    // The last row left count 20 and start time t. This read changes neither, so the total stays
    // at 4.
    EXPECT_TRUE(Read().first.IsSuccess());
    EXPECT_EQ(Calls(GET_CHAT_HISTORY_PATH), 4u) << "the one-argument read resets nothing";
    // The wire keeps milliseconds.
    const DateTime latest(DateTime::MaxValue().Ticks() - DateTime::MaxValue().Ticks() % TimeSpan::kTicksPerMillisecond,
                          platform::time::DateTimeKind::Utc);
    // Six rows give four fetches, because rows four and six were served from the cache. The two
    // reads without a start time go out with the largest date, cut down to whole milliseconds to
    // match what survives the request body.
    EXPECT_THAT(Fetches(), ::testing::ElementsAre(std::pair(latest, 10), std::pair(latest, 10), std::pair(t, 10),
                                                  std::pair(t, 20)));
}

// A successful fetch with no messages must give an empty list, never null, so that null is left to
// mean a failed read.
TEST_F(ChatDataTest, EmptyHistoriesGiveTheReadsStatusAndAnEmptyList) {
    auto without = History("chat", {});
    // The maker always sets a list, so the answer with no list at all has to be made by hand.
    without->Messages = nullptr;
    for (const auto& history : {History("chat", {}), without}) {
        // Reading without a start time fetches each time, so the second history is really
        // requested and not hidden by the first one in the cache.
        ServeHistories({history});
        const auto [status, records] = Read(10, std::nullopt);
        EXPECT_EQ(Code(status), 200);
        ASSERT_NE(records, nullptr);
        EXPECT_TRUE(records->empty());
    }
    // Two good answers are already cached at this point, yet the failed fetch gives its own status
    // and no list instead of falling back to them.
    service.Route(GET_CHAT_HISTORY_PATH, test_kit::routing::StatusEnvelope(704));
    const auto [status, records] = Read(10, std::nullopt);
    EXPECT_EQ(Code(status), 704);
    EXPECT_EQ(records, nullptr);
}

// Six messages go in and one record comes out. An unknown type still shows as a placeholder, while
// known types without a record here, and loan offers without a usable loan id, are skipped without
// failing the read.
TEST_F(ChatDataTest, UnknownTypesShowAsErrorFromNobodyAndTheUnbuiltKindsAreLeftOut) {
    ServeTeams({"a"});
    // Type 9 stands for a type this client does not know. The two loan offers cover both ways of
    // lacking a loan: an absent id and an empty one.
    ServeHistories({History("chat", {Message("m9", static_cast<ChatMessageType>(9), "a", At(5)),
                                     Message("m4", ChatMessageType::MATCH_RESULT, "a", At(4)),
                                     Message("m5", ChatMessageType::SOCIAL_LEAGUE_TROPHY, "a", At(3)),
                                     Message("m6", ChatMessageType::SOCIAL_LEAGUE_RECORD, "a", At(2)),
                                     LoanOffer("m3", "a", At(1), "p1", std::nullopt),
                                     LoanOffer("m3b", "a", At(1), "p1", "")})});
    const auto [status, records] = Read(10, std::nullopt);
    ASSERT_TRUE(status.IsSuccess()) << Code(status);
    ASSERT_EQ(records->size(), 1u);
    const auto unsupported = As<ChatMessageTextDataContainer>(records->at(0));
    ASSERT_NE(unsupported, nullptr);
    EXPECT_EQ(unsupported->GUID(), "m9");
    // The placeholder is a text record, so its type is TEXT and not the received 9. Its sender
    // stays null even though the message names team a and that team is served.
    EXPECT_EQ(unsupported->Type(), ChatMessageType::TEXT);
    EXPECT_EQ(unsupported->Sender(), nullptr);
    EXPECT_EQ(unsupported->Text(), "ERROR");
    EXPECT_FALSE(unsupported->TextIsModified());
    EXPECT_EQ(unsupported->DateServer(), At(5));
    EXPECT_EQ(Calls(kit::GET_PLAYER_PATH + "p1"), 0u) << "a loan offer without its loan reads no player";
}

// Four messages name two distinct senders, and one names none. The read collects the distinct ids
// first and asks for their teams together.
TEST_F(ChatDataTest, SendersAreReadInOneBulkRequestAndSharedByTheirMessages) {
    callbacks::MyIdentifier::Set("a");
    ServeTeams({"a", "b"});
    ServeHistories({History("chat", {Text("m3", "a", At(3), "third", true), Image("m2", "b", At(2), "http://x/p.png"),
                                     Emote("m1", "a", At(1), 4, true), Text("m0", std::nullopt, At(0), "nobody")})});
    const auto [status, records] = Read(10, std::nullopt);
    ASSERT_TRUE(status.IsSuccess()) << Code(status);
    ASSERT_EQ(records->size(), 4u);
    // The path carries both ids, so one call here means that a and b were read by a single
    // request, although a sent two of the messages.
    EXPECT_EQ(Calls(kit::GetTeamPath({"a", "b"})), 1u);
    // This compares the pointers, not the contents: both messages of a must share the same sender
    // object.
    EXPECT_EQ(records->at(0)->Sender(), records->at(2)->Sender()) << "one record per sender";

    const auto& a = *records->at(0)->Sender();
    EXPECT_EQ(a.GUID(), "a");
    EXPECT_EQ(a.TeamName(), "Team a");
    EXPECT_EQ(a.TeamEmblem(), TeamEmblemDataContainer(Emblem("#a")));
    EXPECT_TRUE(a.IsMyMessage());
    EXPECT_FALSE(records->at(1)->Sender()->IsMyMessage());
    // A message without a sender keeps its place in the list and has a null sender, so screens
    // must check before using it.
    EXPECT_EQ(records->at(3)->Sender(), nullptr);

    const auto text = As<ChatMessageTextDataContainer>(records->at(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "third");
    EXPECT_TRUE(text->TextIsModified());
    const auto image = As<ChatMessageImageDataContainer>(records->at(1));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->ImageUrl(), "http://x/p.png");
    EXPECT_EQ(image->Type(), ChatMessageType::IMAGE);
    const auto emote = As<ChatMessageTextEmoteContainer>(records->at(2));
    ASSERT_NE(emote, nullptr);
    EXPECT_EQ(emote->TextEmoteType(), 4);
    EXPECT_TRUE(emote->GhostMessage());
}

// The second history brings a new sender b next to the known a. When b's team is refused, even the
// message from a is withheld, so a caller gets either the whole list or a status with no list.
TEST_F(ChatDataTest, OneSenderWhoseTeamCannotBeReadFailsTheWholeRead) {
    ServeTeams({"a"});
    ServeHistories({History("chat", {Text("m1", "a", At(1), "x")}), History("chat", {Text("m2", "b", At(2), "y"),
                                                                                   Text("m1", "a", At(1), "x")})});
    ASSERT_TRUE(Read(10, std::nullopt).first.IsSuccess());
    // The refused path names b alone, because the team of a was already read for the first
    // history.
    Refuse(kit::GetTeamPath({"b"}), 704);
    const auto [status, records] = Read(10, std::nullopt);
    EXPECT_EQ(Code(status), 704);
    EXPECT_EQ(records, nullptr);
}

TEST_F(ChatDataTest, RecordsAreDatedOnBothClocksAndShowPeerTextsAsValidText) {
    callbacks::MyIdentifier::Set("me");
    // The name ends in the first two bytes of a three-byte sequence. Each of the two bytes is
    // replaced separately, which is why two replacement characters are expected below.
    const std::string badName = "Team \xE2\x82";
    auto team = ChatTeam("b");
    team->TeamName = badName;
    // Routed by hand, since ServeTeams would build the team with its regular name.
    service.Route(kit::GetTeamPath({"b"}), kit::Answer(std::vector{team}));
    // The literal is split after the escape because a hex escape takes in every hex digit that
    // follows, and b is one.
    ServeHistories({History("chat", {Text("m2", "b", At(2), "a\xFF" "b"), Image("m1", "b", At(1), "http://x/\xC3")})});
    const auto [status, records] = Read(10, std::nullopt);
    ASSERT_TRUE(status.IsSuccess()) << Code(status);
    ASSERT_EQ(records->size(), 2u);
    EXPECT_EQ(records->at(0)->DateServer(), At(2));
    // The local date is the server date less the clock offset, so the two dates differ by exactly
    // SERVER_OFFSET.
    EXPECT_EQ(records->at(0)->DateLocal(), At(2) - SERVER_OFFSET);
    EXPECT_EQ(As<ChatMessageTextDataContainer>(records->at(0))->Text(), "a" + R + "b");
    EXPECT_EQ(As<ChatMessageImageDataContainer>(records->at(1))->ImageUrl(), "http://x/" + R);
    EXPECT_EQ(records->at(0)->Sender()->TeamName(), "Team " + R + R);
}

// Ownership is fixed when the sender record is built. A record made while signed in stays mine
// after sign-out, while a new one with the same id does not.
TEST_F(ChatDataTest, ASenderIsMineOnlyWhileSignedInAsItsTeam) {
    const TeamEmblemDataContainer emblem;
    callbacks::MyIdentifier::Set("me");
    EXPECT_TRUE(ChatSenderDataContainer("me", "Mine", emblem).IsMyMessage());
    EXPECT_FALSE(ChatSenderDataContainer("other", "Theirs", emblem).IsMyMessage());
    const ChatSenderDataContainer before("me", "Mine", emblem);
    callbacks::MyIdentifier::Clear();
    EXPECT_FALSE(ChatSenderDataContainer("me", "Mine", emblem).IsMyMessage());
    EXPECT_TRUE(before.IsMyMessage()) << "decided when made";
}

// The name and jersey come from the team that owns the player, not from the team that posted the
// offer: a sends both offers, but the first shows team o1.
TEST_F(ChatDataTest, LoanOffersShowThePlayerWithTheOwnersJerseyOrTheDefaultsWithoutOwner) {
    ServeTeams({"a"});
    auto owned = kit::MemberRecord("p1", "o1", {});
    // An empty owner id marks a player without a team, so no owner can be looked up for this
    // offer.
    auto free = kit::MemberRecord("p2", "", {});
    kit::GiveSkills(*owned, 60);
    kit::GiveSkills(*free, 60);
    service.Route(kit::GetPlayerPath({"p1"}), kit::Answer(std::vector{owned}));
    service.Route(kit::GetPlayerPath({"p2"}), kit::Answer(std::vector{free}));
    auto owner = ChatTeam("o1");
    owner->Jersey = std::make_shared<::Message::Services::Team::JerseyData>();
    owner->Jersey->Pattern = ::Enum::Services::Team::JerseyPattern::PATTERN_2;
    owner->Jersey->PrimaryColor = "#ff0000";
    service.Route(kit::GetTeamPath({"o1"}), kit::Answer(std::vector{owner}));
    ServeHistories({History("chat", {LoanOffer("m2", "a", At(2), "p1", "loan-1"), LoanOffer("m1", "a", At(1), "p2", "loan-2")})});

    const auto [status, records] = Read(10, std::nullopt);
    ASSERT_TRUE(status.IsSuccess()) << Code(status);
    ASSERT_EQ(records->size(), 2u);
    const auto withOwner = As<ChatMessagePlayerLoanDataContainer>(records->at(0));
    ASSERT_NE(withOwner, nullptr);
    EXPECT_EQ(withOwner->Type(), ChatMessageType::PLAYER_LOAN_OFFER);
    EXPECT_EQ(withOwner->GUID(), "m2");
    EXPECT_EQ(withOwner->Sender()->GUID(), "a");
    EXPECT_EQ(withOwner->SignedTeamName(), "Team o1");
    EXPECT_EQ(withOwner->Jersey(), TeamJerseyDataContainer(owner->Jersey));
    EXPECT_EQ(withOwner->Player().GUID(), "p1");
    // An offer for a player without owner is still shown, with an empty team name and the default
    // jersey.
    const auto withoutOwner = As<ChatMessagePlayerLoanDataContainer>(records->at(1));
    ASSERT_NE(withoutOwner, nullptr);
    EXPECT_EQ(withoutOwner->SignedTeamName(), "");
    EXPECT_EQ(withoutOwner->Jersey(), TeamJerseyDataContainer());

    // Built directly to reach the null jersey and the malformed team name, with neither a sender
    // nor a fetched player.
    const ChatMessagePlayerLoanDataContainer made("m", ChatMessageType::PLAYER_LOAN_OFFER, nullptr, At(0), {}, nullptr,
                                                  "Bad \xC3");
    EXPECT_EQ(made.Jersey(), TeamJerseyDataContainer()) << "no jersey: the defaults";
    EXPECT_EQ(made.SignedTeamName(), "Bad " + R);
}

// Each row covers one kind of message from the request body to the returned record. The service's
// answer is scripted per row, and the bodies are checked together at the end.
TEST_F(ChatDataTest, EachTypedSenderPostsFromTheSignedInTeamAndRefreshesTheHistory) {
    callbacks::MyIdentifier::Set("me");
    ServeTeams({"me"});
    ServeHistories({History("chat", {})});
    const struct {
        const char* what;
        // Takes the chat as a parameter so that the row holds only the call; the lambdas capture
        // the fixture for Configs().
        std::function<Task<ChatData::MessageResult>(ChatData&)> send;
        MessagePtr stored;
        ChatMessageType type;
    } rows[] = {
        {"text", [&](ChatData& c) { return c.SendChatTextMessage(Configs(), "hello"); }, Text("s1", "me", At(1), "hello"),
         ChatMessageType::TEXT},
        {"image", [&](ChatData& c) { return c.SendChatImageMessage(Configs(), "http://x/i.png"); },
         Image("s2", "me", At(2), "http://x/i.png"), ChatMessageType::IMAGE},
        {"emote", [&](ChatData& c) { return c.SendChatTextEmote(Configs(), 7); }, Emote("s3", "me", At(3), 7),
         ChatMessageType::EMOTE_TEXT},
    };
    std::size_t sent = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ServeSent(row.stored);
        const auto [status, record] = Await(row.send(*Chat()));
        EXPECT_TRUE(status.IsSuccess()) << Code(status);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->GUID(), row.stored->Identifier);
        EXPECT_EQ(record->Type(), row.type);
        ASSERT_NE(record->Sender(), nullptr);
        EXPECT_TRUE(record->Sender()->IsMyMessage());
        // Waiting here before the next row keeps each refresh apart, so the exact count below
        // belongs to this send alone.
        WaitForFetches(++sent);
        EXPECT_EQ(Calls(GET_CHAT_HISTORY_PATH), sent) << "one refresh per send";
    }
    // Bodies come back in sending order, so the indexes 0, 1 and 2 match the text, image and emote
    // rows.
    const auto bodies = Sent();
    ASSERT_EQ(bodies.size(), 3u);
    for (const auto& body : bodies) {
        EXPECT_EQ(body->ChatId, "chat");
        EXPECT_EQ(body->SenderId, "me");
        EXPECT_FALSE(body->GhostMessage);
        // The client leaves the id unset. The one checked on the record above came from the
        // service's stored message.
        EXPECT_FALSE(body->Identifier.has_value());
    }
    ASSERT_NE(bodies[0]->DataText, nullptr);
    EXPECT_EQ(bodies[0]->DataText->Text, "hello");
    EXPECT_FALSE(bodies[0]->DataText->IsModified);
    ASSERT_NE(bodies[1]->DataImage, nullptr);
    EXPECT_EQ(bodies[1]->DataImage->ImageUrl, "http://x/i.png");
    ASSERT_NE(bodies[2]->DataTextEmote, nullptr);
    EXPECT_EQ(bodies[2]->DataTextEmote->textEmote, 7);
    // A request carries only the data of its own kind.
    EXPECT_EQ(bodies[2]->DataText, nullptr);
}

TEST_F(ChatDataTest, ARejectedOrMalformedSendLeavesTheCacheAndARejectedOneGivesItsStatus) {
    callbacks::MyIdentifier::Set("me");
    ServeHistories({History("chat", {})});
    // Fills the cache with one fetch, the number every later count in this test is compared with.
    ASSERT_TRUE(Read(10, std::nullopt).first.IsSuccess());
    Refuse(SEND_CHAT_MESSAGE_PATH, 403);
    const auto [status, record] = Await(Chat()->SendChatTextMessage(Configs(), "no"));
    EXPECT_EQ(Code(status), 403);
    EXPECT_EQ(record, nullptr);
    // Malformed UTF-8 in a text or an image address gives 400 on the client, before a request is
    // made.
    for (const auto& [code, none] : {Await(Chat()->SendChatTextMessage(Configs(), "bad \xC3")),
                                     Await(Chat()->SendChatImageMessage(Configs(), "http://x/\xFF"))}) {
        EXPECT_EQ(Code(code), 400);
        EXPECT_EQ(none, nullptr);
    }
    // The single call is the refused one from above; the two malformed sends add none.
    EXPECT_EQ(Calls(SEND_CHAT_MESSAGE_PATH), 1u) << "nothing malformed is sent";
    // The argument-free read does not force a fetch by itself, so a second call here could only
    // come from a send that had dropped the cached history.
    EXPECT_TRUE(Read().first.IsSuccess());
    EXPECT_EQ(Calls(GET_CHAT_HISTORY_PATH), 1u) << "the cached history still serves";
}

TEST_F(ChatDataTest, ASendAnsweredAfterTheCachesWereClearedRefreshesNothing) {
    callbacks::MyIdentifier::Set("me");
    ServeTeams({"me"});
    ServeHistories({History("chat", {})});
    auto reply = kit::Answer(std::vector{Text("s1", "me", At(1), "late")});
    // Holds the answer back until Release, which opens a gap in which the caches can be cleared.
    reply.hold = true;
    service.Route(SEND_CHAT_MESSAGE_PATH, reply);
    const auto sending = Chat()->SendChatTextMessage(Configs(), "late");
    // The request must have reached the service before the clear. Otherwise the clear could come
    // before the send had started, and the test would cover another case.
    ASSERT_TRUE(service.WaitForInFlight(1));
    network::cache::registry::CacheManager::ClearAllCaches();
    service.Release();
    const auto [status, record] = Await(sending);
    EXPECT_TRUE(status.IsSuccess()) << "the message was posted";
    // An absent refresh can't be waited for, so the loop is left to settle, giving a wrong one the
    // chance to appear before the count.
    EXPECT_TRUE(loop.WaitUntil([&] { return service.InFlight() == 0; }));
    Settle();
    EXPECT_EQ(Calls(GET_CHAT_HISTORY_PATH), 0u);
}

// Three answers are read in turn: a first one, an identical one, and one with two newer offers.
// The hook compares message dates with the newest one held before, so only the third has something
// to act on.
TEST_F(ChatDataTest, NewLoanOffersClearOnlyPlayersTheMapHoldsAndTheFirstAnswerNone) {
    // Only p1 is put in the map; p2 stays out, to show that the hook does not create entries.
    const auto p1 = StoredPlayer("p1", "o1");
    // Loan offers without their loan id build no record (and read no player); the hook reads the player id alone.
    ServeHistories({History("chat", {LoanOffer("m2", "a", At(2), "p1", std::nullopt), Text("m1", std::nullopt, At(1), "x")}),
                    History("chat", {LoanOffer("m2", "a", At(2), "p1", std::nullopt), Text("m1", std::nullopt, At(1), "x")}),
                    History("chat", {LoanOffer("m4", "a", At(4), "p2", std::nullopt),
                                     LoanOffer("m3", "a", At(3), "p1", std::nullopt),
                                     LoanOffer("m2", "a", At(2), "p1", std::nullopt)})});
    ServeTeams({"a"});
    ASSERT_TRUE(Read(10, std::nullopt).first.IsSuccess());
    EXPECT_TRUE(Held(*p1)) << "the first answer triggers nothing";
    ASSERT_TRUE(Read(10, std::nullopt).first.IsSuccess());
    EXPECT_TRUE(Held(*p1)) << "no message later than the old newest";
    // The old newest message is dated At(2). The offers at At(4) for p2 and At(3) for p1 are later
    // and count as new, while m2 at At(2) does not.
    ASSERT_TRUE(Read(10, std::nullopt).first.IsSuccess());
    EXPECT_FALSE(Held(*p1)) << "a new offer clears the player";
    std::shared_ptr<player::data::PlayerData> p2;
    // The hook met an offer for p2 but only looked it up, so the map still has no such entry.
    EXPECT_FALSE(PlayerManager::Players()->TryGet("p2", p2)) << "no entry made";
}

}  // namespace
}  // namespace client_data::social::chats::test

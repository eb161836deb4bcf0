// The chat and friend messages through the test kit's per-class checks, then
// their validation, patch behaviour, write forms and readers.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "common/json/json_reader.h"
#include "network/core/message/network_request.h"
#include "network/core/message/network_response.h"
#include "network/messages/game_account/currency_transactions.h"
#include "network/messages/match/match_parts.h"
#include "network/messages/social/chat.h"
#include "network/messages/social/friends.h"
#include "network/messages/social_league/social_league_data.h"
#include "platform/time/date_time.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/patch_checks.h"
#include "testing/messages/wire_texts.h"

namespace Message::Services::Social {
namespace {

using common::json::Deserializer;
using network::core::message::NetworkDatabaseRequest;
using network::core::message::NetworkDatabaseResponse;
using network::core::message::NetworkMessageContent;
using network::core::message::NetworkRequest;
using SocialLeague::SocialLeagueRecordData;
using SocialLeague::SocialLeagueTrophyData;
using test_kit::messages::Made;
using test_kit::messages::MarchDay;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using test_kit::messages::Written;
using Text = std::optional<std::string>;
namespace SE = Enum::Services::Social;
using Outcome = Enum::Services::Match::MatchOutcome;
using UserPtr = std::shared_ptr<ChatUser>;
using UserArray = common::reflection::Array<UserPtr>;
using MessagePtr = std::shared_ptr<ChatMessageResponse>;
using OutcomePtr = std::shared_ptr<OutcomeCount>;
using OutcomeArray = common::reflection::Array<OutcomePtr>;

UserPtr User(Text id, SE::ChatUserNotificationOption notifications) {
    // ALL is the value a bare user has and is left out of the written text, so User("u1", ALL)
    // becomes {"identifier":"u1"}, while NONE adds "notifications":10.
    auto user = std::make_shared<ChatUser>();
    user->Identifier = std::move(id);
    user->Notifications = notifications;
    return user;
}

std::shared_ptr<ChatMessageTextData> TextData(Text text) {
    // IsModified stays at its default and so does not appear in the text; a test that needs the
    // mark sets it afterwards.
    auto data = std::make_shared<ChatMessageTextData>();
    data->Text = std::move(text);
    return data;
}

OutcomePtr Outcomes(Outcome outcome, std::uint32_t count) {
    // WIN and a count of 0 are the defaults and are not written, so Outcomes(WIN, 3) becomes
    // {"count":3}.
    auto entry = std::make_shared<OutcomeCount>();
    entry->Outcome = outcome;
    entry->Count = count;
    return entry;
}

// The data members of a chat message, filled one of each kind.
template <class M>
void FillEveryKind(M& m) {
    // Serves both the create request and the response, which carry the same data members. What is
    // set here must stay in step with EVERY_KIND, which spells out the same members in the order
    // they are written.
    m.DataText = TextData("hi");
    m.DataImage = std::make_shared<ChatMessageImageData>();
    m.DataImage->ImageUrl = "https://img/1.gif";
    m.DataTextEmote = std::make_shared<ChatMessageTextEmoteData>();
    m.DataTextEmote->textEmote = 4;
    m.DataMatchResult = std::make_shared<ChatMessageMatchResultData>();
    m.DataMatchResult->MatchId = "m1";
    m.DataPlayerLoanOffer = std::make_shared<ChatMessagePlayerLoanOfferData>();
    m.DataPlayerLoanOffer->LoanId = "l1";
    // Only the season is set, yet the expected text also holds the earn time: dates are written
    // even at the zero date. The record below behaves the same with its last earn time.
    m.DataSocialLeagueTrophy = std::make_shared<SocialLeagueTrophyData>();
    m.DataSocialLeagueTrophy->Season = 2;
    m.DataSocialLeagueRecord = std::make_shared<SocialLeagueRecordData>();
    m.DataSocialLeagueRecord->Value = 3;
}

// What FillEveryKind writes.
#define EVERY_KIND                                                                             \
    R"("datatext":{"text":"hi"},"dataimage":{"imageurl":"https://img/1.gif"},)"                \
    R"("datatextemote":{"textemote":4},"datamatchresult":{"matchid":"m1"},)"                   \
    R"("dataplayerloanoffer":{"loanid":"l1"},"datasocialleaguetrophy":{"earntime":)" ZERO_DATE \
    R"(,"season":2},"datasocialleaguerecord":{"lastearntime":)" ZERO_DATE R"(,"value":3})"

// Lists one row for each message class, with the text expected of a bare object and of a filled
// one. In the rows of the database messages the base members stand twice, at the head and again
// after the class's own members; the texts that Written gives in the tests further down show them
// once. A new member with a value in a fill function needs its place in the filled text too.
std::vector<MessageRow> SocialMessagesRows() {
    using NMC = NetworkMessageContent;
    using NR = NetworkRequest;
    using NDR = NetworkDatabaseRequest;
    using NDS = NetworkDatabaseResponse;
    std::vector<MessageRow> rows;
    // WithPair adds to a row two members of the class and a value for each. In these rows both
    // values differ from what the fill function sets, so an object made from the pair cannot be
    // mistaken for the filled one.
    rows.push_back(WithPair<ChatUser, Text, SE::ChatUserNotificationOption>(
        Row<ChatUser, NMC>(
            "ChatUser", [](auto& m) { m = *User("u1", SE::ChatUserNotificationOption::NONE); },
            "{}", R"({"identifier":"u1","notifications":10})"),
        &ChatUser::Identifier, &ChatUser::Notifications, Text(),
        SE::ChatUserNotificationOption::ALL));
    // Both members have the same type, so swapping them would still compile; the different values,
    // "c2" and an absent text, make such a swap visible.
    rows.push_back(WithPair<ChatAndUserIdRequest, Text, Text>(
        Row<ChatAndUserIdRequest, NR>(
            "ChatAndUserIdRequest",
            [](auto& m) {
                m.ChatId = "c1";
                m.UserId = "u1";
            },
            "{}", R"({"chatid":"c1","userid":"u1"})"),
        &ChatAndUserIdRequest::ChatId, &ChatAndUserIdRequest::UserId, Text("c2"), Text()));
    rows.push_back(WithPair<ChatAndUserRequest, Text, UserPtr>(
        Row<ChatAndUserRequest, NR>(
            "ChatAndUserRequest",
            [](auto& m) {
                m.ChatId = "c1";
                // The nested user leaves out its notifications because they are at the default
                // ALL, so just the identifier appears inside the request.
                m.User = User("u1", SE::ChatUserNotificationOption::ALL);
            },
            "{}", R"({"chatid":"c1","user":{"identifier":"u1"}})"),
        &ChatAndUserRequest::ChatId, &ChatAndUserRequest::User, Text(),
        User("u2", SE::ChatUserNotificationOption::NONE)));
    rows.push_back(Row<ChatCreateRequest, NDR>(
        "ChatCreateRequest",
        [](auto& m) {
            // An absent entry is written as null and keeps its place in the array; it is not
            // dropped as an absent member would be.
            m.Users = Vec<UserPtr>({User("u1", SE::ChatUserNotificationOption::ALL), nullptr});
        },
        R"({"id":null,"id":null})", R"({"id":null,"users":[{"identifier":"u1"},null],"id":null})"));
    rows.push_back(WithPair<ChatResponse, SE::ChatAccess, UserArray>(
        Row<ChatResponse, NDS>(
            "ChatResponse",
            [](auto& m) {
                m.Identifier = "c1";
                m.PublicAccess = SE::ChatAccess::READ_WRITE;
                // An empty array is written as [], whereas the bare object, whose array is absent,
                // writes no users at all.
                m.Users = Vec<UserPtr>({});
            },
            "{" TS R"(,"id":null,"id":null,)" TS "}",
            "{" TS R"(,"id":"c1","publicaccess":2,"users":[],"id":"c1",)" TS "}"),
        &ChatResponse::PublicAccess, &ChatResponse::Users, SE::ChatAccess::READ, UserArray()));
    rows.push_back(Row<ChatHistoryRequest, NR>(
        "ChatHistoryRequest",
        [](auto& m) {
            m.ChatId = "c1";
            // Dates are written as one run of digits with the month before the day, as the other
            // rows show: MarchDay(4) begins with 0304 and MarchDay(5) with 0305.
            m.StartTime = MarchDay(3);
            m.MaxMessageCount = 50;
        },
        R"({"starttime":)" ZERO_DATE "}",
        R"({"chatid":"c1","starttime":"03032024091530125","maxmessagecount":50})"));
    // The pair holds an empty text, which is a present value and not the same as an absent one.
    rows.push_back(WithPair<ChatMessageTextData, Text, bool>(
        Row<ChatMessageTextData, NMC>(
            "ChatMessageTextData",
            [](auto& m) {
                m.Text = "hello";
                m.IsModified = true;
            },
            "{}", R"({"text":"hello","ismodified":true})"),
        &ChatMessageTextData::Text, &ChatMessageTextData::IsModified, Text(""), false));
    rows.push_back(Row<ChatMessageImageData, NMC>(
        "ChatMessageImageData", [](auto& m) { m.ImageUrl = "https://img/2.gif"; }, "{}",
        R"({"imageurl":"https://img/2.gif"})"));
    // The emote number is signed and is left out at its default, so a negative number has to
    // appear with its sign.
    rows.push_back(Row<ChatMessageTextEmoteData, NMC>(
        "ChatMessageTextEmoteData", [](auto& m) { m.textEmote = -3; }, "{}",
        R"({"textemote":-3})"));
    rows.push_back(Row<ChatMessageMatchResultData, NMC>(
        "ChatMessageMatchResultData", [](auto& m) { m.MatchId = "m1"; }, "{}",
        R"({"matchid":"m1"})"));
    rows.push_back(WithPair<ChatMessagePlayerLoanOfferData, Text, Text>(
        Row<ChatMessagePlayerLoanOfferData, NMC>(
            "ChatMessagePlayerLoanOfferData",
            [](auto& m) {
                m.PlayerId = "p1";
                m.LoanId = "l1";
            },
            "{}", R"({"playerid":"p1","loanid":"l1"})"),
        &ChatMessagePlayerLoanOfferData::PlayerId, &ChatMessagePlayerLoanOfferData::LoanId, Text(),
        Text("l2")));
    // The create request has no date member, unlike ChatMessageResponse, so its bare text holds
    // nothing but the id.
    rows.push_back(Row<ChatMessageCreateRequest, NDR>(
        "ChatMessageCreateRequest",
        [](auto& m) {
            m.ChatId = "c1";
            m.Type = SE::ChatMessageType::EMOTE_TEXT;
            m.SenderId = "u1";
            m.GhostMessage = true;
            // The type names one kind, yet data of every kind is set and written: the writer does
            // not choose the data by the type. EVERY_KIND has no comma at either end, so the texts
            // around it must supply them.
            FillEveryKind(m);
        },
        R"({"id":null,"id":null})",
        R"({"id":null,"chatid":"c1","type":7,"senderid":"u1","ghostmessage":true,)" EVERY_KIND
        R"(,"id":null})"));
    rows.push_back(Row<ChatMessageResponse, NDS>(
        "ChatMessageResponse",
        [](auto& m) {
            m.Identifier = "x1";
            m.ChatId = "c1";
            m.Type = SE::ChatMessageType::TEXT;
            m.SenderId = "u1";
            // The date also appears in the bare text, as the zero date, because it is written
            // whether or not it was set.
            m.Date = MarchDay(4);
            m.GhostMessage = true;
            FillEveryKind(m);
        },
        "{" TS R"(,"id":null,"date":)" ZERO_DATE R"(,"id":null,)" TS "}",
        "{" TS R"(,"id":"x1","chatid":"c1","type":1,"senderid":"u1","date":"03042024091530125",)"
        R"("ghostmessage":true,)" EVERY_KIND R"(,"id":"x1",)" TS "}"));
    rows.push_back(Row<ChatHistoryResponse, NDS>(
        "ChatHistoryResponse",
        [](auto& m) {
            m.Identifier = "c1";
            // The nested message has just its chat set, so the expected text shows what a response
            // writes inside another one: its own time stamp members, a null id and the zero date.
            // These come in addition to those of the history around it.
            auto message = std::make_shared<ChatMessageResponse>();
            message->ChatId = "c1";
            m.Messages = Vec<MessagePtr>({message, nullptr});
            m.OldestMessageTime = MarchDay(1);
        },
        "{" TS R"(,"id":null,"oldestmessagetime":)" ZERO_DATE R"(,"id":null,)" TS "}",
        "{" TS R"(,"id":"c1","messages":[{)" TS R"(,"id":null,"chatid":"c1","date":)" ZERO_DATE
        R"(,"id":null,)" TS R"(},null],"oldestmessagetime":"03012024091530125","id":"c1",)" TS
        "}"));
    rows.push_back(Row<ChatMessageUpdateRequest, NDR>(
        "ChatMessageUpdateRequest",
        [](auto& m) {
            m.Identifier = "x1";
            m.DataText = TextData("edited");
            // Set on the data object that the line above created; without that object there would
            // be nothing to mark.
            m.DataText->IsModified = true;
        },
        R"({"id":null,"id":null})",
        R"({"id":"x1","datatext":{"text":"edited","ismodified":true},"id":"x1"})"));
    // The numbers on the wire do not follow the order win, tie, loss: TIE is written as 2 and LOSS
    // as 1, while WIN is the default and is not written.
    rows.push_back(WithPair<OutcomeCount, Outcome, std::uint32_t>(
        Row<OutcomeCount, NMC>(
            "OutcomeCount", [](auto& m) { m = *Outcomes(Outcome::TIE, 2); }, "{}",
            R"({"outcome":2,"count":2})"),
        &OutcomeCount::Outcome, &OutcomeCount::Count, Outcome::LOSS, 0u));
    rows.push_back(Row<FriendResponse, NDS>(
        "FriendResponse",
        [](auto& m) {
            m.Identifier = "f1";
            m.Owner = "u1";
            m.UserId = "u2";
            // The first entry shows a win by its count alone, and the absent second entry stays in
            // the array as null.
            m.Outcomes = Vec<OutcomePtr>({Outcomes(Outcome::WIN, 3), nullptr});
        },
        "{" TS R"(,"id":null,"id":null,)" TS "}",
        "{" TS
        R"(,"id":"f1","owner":"u1","userid":"u2","outcomes":[{"count":3},null],"id":"f1",)" TS
        "}"));
    rows.push_back(Row<FriendUpdateRequest, NDR>(
        "FriendUpdateRequest",
        [](auto& m) {
            m.Identifier = "f1";
            m.Owner = "u1";
            m.UserId = "u2";
            m.Outcomes = Vec<OutcomePtr>({Outcomes(Outcome::LOSS, 1)});
        },
        R"({"id":null,"id":null})",
        R"({"id":"f1","owner":"u1","userid":"u2","outcomes":[{"outcome":1,"count":1}],"id":"f1"})"));
    // The fill function sets no identifier, and the id is still written, as null. The base member
    // does not follow the rule that absent texts are left out.
    rows.push_back(Row<FriendRequestCreateRequest, NDR>(
        "FriendRequestCreateRequest",
        [](auto& m) {
            m.Owner = "u1";
            m.UserId = "u2";
        },
        R"({"id":null,"id":null})", R"({"id":null,"owner":"u1","userid":"u2","id":null})"));
    rows.push_back(Row<FriendRequestDecisionRequest, NDR>(
        "FriendRequestDecisionRequest",
        [](auto& m) {
            m.Identifier = "f1";
            // Accept is written when true; a refusal leaves it out, so a reader has to take its
            // absence as false.
            m.Accept = true;
        },
        R"({"id":null,"id":null})", R"({"id":"f1","accept":true,"id":"f1"})"));
    rows.push_back(Row<FriendRequestResponse, NDS>(
        "FriendRequestResponse",
        [](auto& m) {
            m.Identifier = "f1";
            m.Owner = "u1";
            m.UserId = "u2";
            m.Date = MarchDay(5);
            // The bare text has a date but no state, since the default state is not written.
            // ACCEPTED appears as 1 and DECLINED, in the match answer below, as 2.
            m.State = SE::FriendRequestState::ACCEPTED;
        },
        "{" TS R"(,"id":null,"date":)" ZERO_DATE R"(,"id":null,)" TS "}",
        "{" TS R"(,"id":"f1","owner":"u1","userid":"u2","date":"03052024091530125","state":1,)"
        R"("id":"f1",)" TS "}"));
    rows.push_back(Row<FriendMatchRequestCreateRequest, NDR>(
        "FriendMatchRequestCreateRequest",
        [](auto& m) {
            m.Owner = "u1";
            m.UserId = "u2";
            // The settings object must exist before its members can be set, as a bare request has
            // none and writes no settings.
            m.Settings = std::make_shared<Match::FriendChallengeSettings>();
            m.Settings->Handicap = true;
            m.Settings->CoinAmount = 100;
        },
        R"({"id":null,"id":null})",
        R"({"id":null,"owner":"u1","userid":"u2","settings":{"handicap":true,"coinamount":100},)"
        R"("id":null})"));
    rows.push_back(Row<FriendMatchRequestResponse, NDS>(
        "FriendMatchRequestResponse",
        [](auto& m) {
            m.Identifier = "m1";
            m.Owner = "u1";
            m.UserId = "u2";
            m.Date = MarchDay(6);
            m.State = SE::FriendRequestState::DECLINED;
            m.Match = std::make_shared<Match::FriendChallengeData>();
            // Just the amount is set, and the match is written as {"coinamount":50}, without its
            // other members.
            m.Match->CoinAmount = 50;
        },
        "{" TS R"(,"id":null,"date":)" ZERO_DATE R"(,"id":null,)" TS "}",
        "{" TS R"(,"id":"m1","owner":"u1","userid":"u2","date":"03062024091530125","state":2,)"
        R"("match":{"coinamount":50},"id":"m1",)" TS "}"));
    return rows;
}

// Gives the rows a suite of their own; the parameter handling comes from the shared base.
class SocialMessageRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(SocialMessageRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The rows are built when the suite is registered, before any test runs, so SocialMessagesRows
// must not rely on what a test body sets up. Two rows with the same name would give two tests one
// name.
INSTANTIATE_TEST_SUITE_P(SocialMessages, SocialMessageRowTest, ::testing::ValuesIn(SocialMessagesRows()),
                         [](const auto& info) { return info.param.name; });

// ---- validation ----

TEST(SocialMessagesTest, ChatRulesReportTheirTexts) {
    // The text speaks of a minimum of 0, which an empty chat id with its length of 0 meets. The
    // rule therefore fails on an absent id alone, as the pairs of cases below show.
    const std::string createChat =
        "ChatMessageCreateRequest: 'this.ChatId' is less than minimum of 0, or is null";
    const std::string responseChat =
        "ChatMessageResponse: 'this.ChatId' is less than minimum of 0, or is null";
    // Takes the array as a pointer, so that a null stands for a history without a messages member,
    // which is different from an empty array.
    const auto history = [](std::shared_ptr<std::vector<MessagePtr>> messages) {
        return Made<ChatHistoryResponse>([messages](auto& m) { m.Messages = messages; });
    };
    // Passing std::nullopt gives a message that breaks its own rule, while "" gives a valid one.
    const auto message = [](Text chat) {
        auto m = std::make_shared<ChatMessageResponse>();
        m->ChatId = std::move(chat);
        return m;
    };
    // Absent members and absent array entries pass except where a rule requires them. A history
    // checks the entries that are present: of the three messages "c", absent and "c", the middle
    // one fails, and the history reports that message's text, not one of its own.
    test_kit::messages::CheckRuleCases({
        {"create request without a chat",
         Made<ChatMessageCreateRequest>([](auto&) {}),
         {createChat}},
        {"create request with an empty chat",
         Made<ChatMessageCreateRequest>([](auto& m) { m.ChatId = ""; }),
         {}},
        {"create request with every kind's data",
         Made<ChatMessageCreateRequest>([](auto& m) {
             m.ChatId = "c";
             FillEveryKind(m);
         }),
         {}},
        {"message without a chat", Made<ChatMessageResponse>([](auto&) {}), {responseChat}},
        {"message with an empty chat",
         Made<ChatMessageResponse>([](auto& m) { m.ChatId = ""; }),
         {}},
        {"chat and user without a user",
         Made<ChatAndUserRequest>([](auto&) {}),
         {"ChatAndUserRequest: 'this.User' is null"}},
        {"chat and user with a user",
         Made<ChatAndUserRequest>([](auto& m) { m.User = std::make_shared<ChatUser>(); }),
         {}},
        {"chat create without users", Made<ChatCreateRequest>([](auto&) {}), {}},
        {"chat create with an absent user",
         Made<ChatCreateRequest>([](auto& m) { m.Users = Vec<UserPtr>({nullptr}); }),
         {}},
        {"chat without users", Made<ChatResponse>([](auto&) {}), {}},
        {"chat with an absent user",
         Made<ChatResponse>([](auto& m) { m.Users = Vec<UserPtr>({nullptr}); }),
         {}},
        {"history without messages", history(nullptr), {}},
        {"history with absent and valid messages",
         history(Vec<MessagePtr>({nullptr, message("c"), message("")})),
         {}},
        {"one invalid message fails the history",
         history(Vec<MessagePtr>({message("c"), message(std::nullopt), message("c")})),
         {responseChat}},
    });
}

TEST(SocialMessagesTest, FriendRulesReportTheirTexts) {
    // The settings of a match request and the match of an answer are required, and default objects
    // are enough for them. Outcomes are optional, both as an array and as single entries.
    test_kit::messages::CheckRuleCases({
        {"match request without settings",
         Made<FriendMatchRequestCreateRequest>([](auto&) {}),
         {"FriendMatchRequestCreateRequest: 'this.Settings' is null"}},
        {"match request with default settings",
         Made<FriendMatchRequestCreateRequest>(
             [](auto& m) { m.Settings = std::make_shared<Match::FriendChallengeSettings>(); }),
         {}},
        {"match answer without a match",
         Made<FriendMatchRequestResponse>([](auto&) {}),
         {"FriendMatchRequestResponse: 'this.Match' is null"}},
        {"match answer with a match",
         Made<FriendMatchRequestResponse>([](auto& m) {
             m.Match = std::make_shared<Match::FriendChallengeData>();
             // A null entry among the transactions does not make the answer invalid, as with the
             // absent users and outcomes in the other cases.
             m.Match->EntryTransactions =
                 Vec<std::shared_ptr<GameAccount::CurrencyTransactionAndUserId>>({nullptr});
         }),
         {}},
        {"friendship without outcomes", Made<FriendResponse>([](auto&) {}), {}},
        {"friendship with an absent outcome",
         Made<FriendResponse>([](auto& m) { m.Outcomes = Vec<OutcomePtr>({nullptr}); }),
         {}},
        {"friend update without outcomes", Made<FriendUpdateRequest>([](auto&) {}), {}},
        {"friend update with an absent outcome",
         Made<FriendUpdateRequest>([](auto& m) { m.Outcomes = Vec<OutcomePtr>({nullptr}); }),
         {}},
    });
}

// The update request is the one patch-aware class of these files; every
// other request checks all its members whatever its patch operations select.
TEST(SocialMessagesTest, PatchBehaviourOfEveryRequest) {
    // Stands in the place of the second key for requests where a bare object breaks no rule, so
    // there is no failing member to name.
    const auto none = std::nullopt;
    // In each case the flag says whether validation follows the patch operations, and the next key
    // names a member that has no failing rule. Where a second key is given for a class with false,
    // it names the member that a bare object fails on. For ChatMessageCreateRequest, selecting
    // datatext does not hide the missing chatid, so its text is expected all the same.
    test_kit::messages::CheckPatchCases({
        {"ChatMessageUpdateRequest",
         [] { return std::make_shared<ChatMessageUpdateRequest>(); },
         true,
         "id",
         "datatext",
         {},
         {}},
        {"ChatMessageCreateRequest",
         [] { return std::make_shared<ChatMessageCreateRequest>(); },
         false,
         "datatext",
         "chatid",
         {"ChatMessageCreateRequest: 'this.ChatId' is less than minimum of 0, or is null"},
         {}},
        {"ChatAndUserRequest",
         [] { return std::make_shared<ChatAndUserRequest>(); },
         false,
         "chatid",
         "user",
         {"ChatAndUserRequest: 'this.User' is null"},
         {}},
        {"ChatAndUserIdRequest",
         [] { return std::make_shared<ChatAndUserIdRequest>(); },
         false,
         "userid",
         none,
         {},
         {}},
        {"ChatCreateRequest",
         [] { return std::make_shared<ChatCreateRequest>(); },
         false,
         "id",
         none,
         {},
         {}},
        {"ChatHistoryRequest",
         [] { return std::make_shared<ChatHistoryRequest>(); },
         false,
         "chatid",
         none,
         {},
         {}},
        {"FriendUpdateRequest",
         [] { return std::make_shared<FriendUpdateRequest>(); },
         false,
         "owner",
         none,
         {},
         {}},
        {"FriendRequestCreateRequest",
         [] { return std::make_shared<FriendRequestCreateRequest>(); },
         false,
         "owner",
         none,
         {},
         {}},
        {"FriendRequestDecisionRequest",
         [] { return std::make_shared<FriendRequestDecisionRequest>(); },
         false,
         "accept",
         none,
         {},
         {}},
        {"FriendMatchRequestCreateRequest",
         [] { return std::make_shared<FriendMatchRequestCreateRequest>(); },
         false,
         "owner",
         "settings",
         {"FriendMatchRequestCreateRequest: 'this.Settings' is null"},
         {}},
    });
}

// With operations only the selected member is checked: a SET of "datatext"
// runs the text's own (empty) rules, another key checks nothing but the base.
TEST(SocialMessagesTest, UpdateRequestChecksWhatItsOperationsSelect) {
    ChatMessageUpdateRequest request;
    request.AddPatchOperationSet({"datatext"});
    EXPECT_TRUE(request.Validate()) << "no text";
    // The same request is used again and still holds its operation on datatext, so this call
    // checks a selected member that is present, while the call before checked one that is absent.
    request.DataText = TextData("x");
    EXPECT_TRUE(request.Validate());
    // A new object is needed here, because the first one would keep datatext selected next to id.
    ChatMessageUpdateRequest other;
    other.AddPatchOperationSet({"id"});
    EXPECT_TRUE(other.Validate());
    EXPECT_TRUE(ChatMessageUpdateRequest().Validate())
        << "without operations: the text when present";
}

// ---- wire ----

TEST(SocialMessagesTest, ChatWriteForms) {
    // Declared first and kept to the end of the test, so that the responses below, whose texts
    // begin with TS, are all written under it.
    const test_kit::messages::StandingClock clock;
    ChatHistoryRequest history;
    EXPECT_EQ(Written(history), R"({"starttime":)" ZERO_DATE "}")
        << "no count at 0, the start time also at the zero date";
    // The count is left out at exactly 0, not for all values below 1, so -1 is written as it
    // stands.
    history.MaxMessageCount = -1;
    EXPECT_EQ(Written(history), R"({"starttime":)" ZERO_DATE R"(,"maxmessagecount":-1})");

    ChatMessageResponse message;
    message.ChatId = "c1";
    message.SenderId = "u1";
    // The id is written as null and the date as the zero date, while the unset type, ghost mark
    // and data members are left out.
    EXPECT_EQ(Written(message),
              "{" TS R"(,"id":null,"chatid":"c1","senderid":"u1","date":)" ZERO_DATE "}")
        << "a message of no kind writes no type";
    // The type appears between chatid and senderid, its fixed place, although it was set last. No
    // image data is needed: the writer does not check that type and data agree.
    message.Type = SE::ChatMessageType::IMAGE;
    EXPECT_EQ(Written(message),
              "{" TS R"(,"id":null,"chatid":"c1","type":2,"senderid":"u1","date":)" ZERO_DATE "}");

    ChatMessageCreateRequest create;
    // ChatId is missing too, which validation would refuse, but writing does not run the rules.
    EXPECT_EQ(Written(create), R"({"id":null})") << "every data member absent";
}

TEST(SocialMessagesTest, TextWithQuoteBackslashAndLineBreakArrivesUnchanged) {
    // The C++ escapes here stand for single characters: a quote, a backslash, a line feed, a tab
    // and a carriage return.
    const std::string text = "say \"hi\" \\ then\nnew line\ttab\r";
    ChatMessageCreateRequest request;
    request.ChatId = "c1";
    request.Type = SE::ChatMessageType::TEXT;
    request.DataText = TextData(text);
    const std::string written = Written(request);
    // In the raw string the backslashes are literal, so this looks for the escaped JSON form,
    // where a line feed is a backslash followed by n. Searching for the fragment keeps the check
    // free of the other members.
    EXPECT_NE(written.find(R"("text":"say \"hi\" \\ then\nnew line\ttab\r")"), std::string::npos)
        << written;
    const auto read = Deserializer::Deserialize<ChatMessageCreateRequest>(written);
    // Stops the test if the message or its text data is missing, before the next line reads
    // through both pointers.
    ASSERT_TRUE(read && read->DataText);
    // Comparing with the original text shows that reading undoes the escapes exactly once; a
    // second round would turn the escaped backslash into something else.
    EXPECT_EQ(read->DataText->Text, text);
}

TEST(SocialMessagesTest, FriendWriteForms) {
    const test_kit::messages::StandingClock clock;
    FriendMatchRequestCreateRequest match;
    match.Settings = std::make_shared<Match::FriendChallengeSettings>();
    // A present object is written even when all its members are at their defaults, so a reader can
    // tell default settings from missing ones, which validation refuses.
    EXPECT_EQ(Written(match), R"({"id":null,"settings":{}})")
        << "default settings: an empty object";

    FriendRequestResponse request;
    EXPECT_EQ(Written(request), "{" TS R"(,"id":null,"date":)" ZERO_DATE "}")
        << "the date always, no state while pending";
    request.State = SE::FriendRequestState::DECLINED;
    // The state follows the date, and nothing else in the text changes with it.
    EXPECT_EQ(Written(request), "{" TS R"(,"id":null,"date":)" ZERO_DATE R"(,"state":2})");
    FriendMatchRequestResponse matchRequest;
    // The match is absent and is simply left out, although a message in this condition does not
    // pass validation.
    EXPECT_EQ(Written(matchRequest), "{" TS R"(,"id":null,"date":)" ZERO_DATE "}");

    FriendRequestDecisionRequest decision;
    decision.Identifier = "f1";
    EXPECT_EQ(Written(decision), R"({"id":"f1"})") << "a refusal writes the base members only";
    // The same object is changed and written again, so the two texts differ by the accept member
    // alone.
    decision.Accept = true;
    EXPECT_EQ(Written(decision), R"({"id":"f1","accept":true})");

    struct Form {
        Outcome outcome;
        std::uint32_t count;
        const char* text;
    };
    // The four forms cover each member at its default and away from it. WIN with 0 leaves nothing
    // to write and gives {}, and LOSS with 0 shows that a zero count is dropped even when the
    // outcome is written.
    for (const Form& form :
         {Form{Outcome::WIN, 3, R"({"count":3})"},
          Form{Outcome::TIE, 2, R"({"outcome":2,"count":2})"},
          Form{Outcome::LOSS, 0, R"({"outcome":1})"}, Form{Outcome::WIN, 0, "{}"}}) {
        EXPECT_EQ(Written(*Outcomes(form.outcome, form.count)), form.text);
    }
}

// ---- readers ----

TEST(SocialMessagesTest, ReadersCreateTheSocialLeagueClasses) {
    // The messages are read from text written by hand. The second one has neither id nor date,
    // which shows that a reader accepts a message without them.
    const auto history = Deserializer::Deserialize<ChatHistoryResponse>(
        R"({"id":"c1","messages":[{"id":"x1","chatid":"c1","type":5,"date":"03042024091530125",)"
        R"("datasocialleaguetrophy":{"id":"t1","season":2}},{"chatid":"c1","type":6,)"
        R"("datasocialleaguerecord":{"id":"r1","teamid":"team","value":-1}}]})");
    // The size is checked before front and back are used, since both need a non-empty array and
    // the tests below expect two different messages.
    ASSERT_TRUE(history && history->Messages && history->Messages->size() == 2);
    // A reference into the array, valid as long as history holds it.
    const MessagePtr& trophyMessage = history->Messages->front();
    EXPECT_EQ(trophyMessage->Type, SE::ChatMessageType::SOCIAL_LEAGUE_TROPHY);
    EXPECT_EQ(trophyMessage->Date, MarchDay(4));
    ASSERT_TRUE(trophyMessage->DataSocialLeagueTrophy);
    // For a polymorphic class typeid gives the exact class of the object, so data created as a
    // mere base class would fail here even though the pointer would accept a derived object either
    // way.
    EXPECT_EQ(typeid(*trophyMessage->DataSocialLeagueTrophy), typeid(SocialLeagueTrophyData));
    EXPECT_EQ(trophyMessage->DataSocialLeagueTrophy->Identifier, "t1");
    EXPECT_EQ(trophyMessage->DataSocialLeagueTrophy->Season, 2u);
    const MessagePtr& recordMessage = history->Messages->back();
    // Must hold before the value is read through the pointer.
    ASSERT_TRUE(recordMessage->DataSocialLeagueRecord);
    // The value is signed, so the -1 from the text has to arrive unchanged.
    EXPECT_EQ(recordMessage->DataSocialLeagueRecord->Value, -1);
    // Both messages carry a chatid, the one member their rule requires, so the history as a whole
    // is valid.
    EXPECT_TRUE(history->Validate());
}

}  // namespace
}  // namespace Message::Services::Social

#undef EVERY_KIND

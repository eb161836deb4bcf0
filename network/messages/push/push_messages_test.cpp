// The push-service messages through the test kit's per-class checks, then
// their validation, the members left out at their defaults and the look-ups
// of the chat push without members.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/json/json_reader.h"
#include "network/core/message/network_request.h"
#include "network/core/message/network_response.h"
#include "network/core/messages/shared.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/game_account/onboarding_data.h"
#include "network/messages/match/match_parts.h"
#include "network/messages/match/match_response.h"
#include "network/messages/push/push.h"
#include "platform/time/date_time.h"
#include "testing/messages/key_checks.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/patch_checks.h"
#include "testing/messages/wire_texts.h"

namespace Message::Services::Push {
namespace {

using common::json::Deserializer;
using network::core::message::NetworkDatabaseRequest;
using network::core::message::NetworkDatabaseResponse;
using network::core::message::NetworkMessageContent;
using network::core::message::NetworkRequest;
using network::core::message::NetworkResponse;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using test_kit::messages::Made;
using test_kit::messages::MarchDay;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using test_kit::messages::Written;
using Text = std::optional<std::string>;
using Language = Enum::Shared::TranslationLanguage;
using NotificationType = Enum::Services::Push::DeviceNotificationType;
using KeyValues = common::reflection::Array<std::shared_ptr<Message::Shared::StringKeyValue>>;

// The strings are taken by value and moved in, so literals need no further copy.
std::shared_ptr<Message::Shared::StringKeyValue> KeyValue(std::string key, std::string value) {
    auto pair = std::make_shared<Message::Shared::StringKeyValue>();
    pair->Key = std::move(key);
    pair->Value = std::move(value);
    return pair;
}

// Returned as a shared pointer so it can be assigned straight to a message's delay member; the row
// for the delay class itself dereferences it and copies the content.
std::shared_ptr<DeviceNotificationDelay> Delay(DateTime at) {
    auto delay = std::make_shared<DeviceNotificationDelay>();
    delay->DeliveryTime = at;
    return delay;
}

// A match that fails only its two required sides.
std::shared_ptr<Match::MatchResponse> FoundMatch(std::string id) {
    // Only the identifier is set. The rule tests below rely on this giving exactly two messages,
    // so a new rule for matches would have to be met here.
    auto match = std::make_shared<Match::MatchResponse>();
    match->Identifier = std::move(id);
    return match;
}

// Builds the table for the parameterised test, one row per message class: its name, a function
// that fills an instance, the JSON text of an untouched instance and that of the filled one. Unset
// members are missing from the first text, while database identifiers appear as null and dates as
// zero dates. Some rows also name two members with a value for each.
std::vector<MessageRow> PushMessagesRows() {
    using NMC = NetworkMessageContent;
    using NR = NetworkRequest;
    using NRS = NetworkResponse;
    using NDR = NetworkDatabaseRequest;
    using NDS = NetworkDatabaseResponse;
    std::vector<MessageRow> rows;
    rows.push_back(WithPair(Row<DeviceTokenRequest, NDR>("DeviceTokenRequest",
                                                         [](auto& m) {
                                                             m.Identifier = "token";
                                                             m.UserId = "u1";
                                                             // Enum members are written as numbers: ENGLISH is 2
                                                             // here, and the rows below have DANISH as 3 and
                                                             // SWEDISH as 1. Renumbering the enum would therefore
                                                             // change the wire text.
                                                             m.PushLanguage = Language::ENGLISH;
                                                         },
                                                         R"({"id":null,"id":null})",
                                                         R"({"id":"token","userid":"u1","pushlanguage":2,"id":"token"})"),
                            &DeviceTokenRequest::UserId, &DeviceTokenRequest::PushLanguage, Text(), Language::NONE));
    // The pair's values, u2 and SWEDISH, differ from the filled u1 and DANISH, whereas the request
    // row above pairs an absent text with NONE.
    rows.push_back(WithPair(
        Row<DeviceTokenResponse, NDS>("DeviceTokenResponse",
                                      [](auto& m) {
                                          m.Identifier = "token";
                                          m.UserId = "u1";
                                          m.PushLanguage = Language::DANISH;
                                      },
                                      "{" TS R"(,"id":null,"id":null,)" TS "}",
                                      "{" TS R"(,"id":"token","userid":"u1","pushlanguage":3,"id":"token",)" TS "}"),
        &DeviceTokenResponse::UserId, &DeviceTokenResponse::PushLanguage, Text("u2"), Language::SWEDISH));
    // This request and the next each carry one half of what a token request holds: here the user
    // without a language, there the language without a user.
    rows.push_back(Row<DeviceTokenUserdIdAddRequest, NDR>(
        "DeviceTokenUserdIdAddRequest",
        [](auto& m) {
            m.Identifier = "token";
            m.UserId = "u1";
        },
        R"({"id":null,"id":null})", R"({"id":"token","userid":"u1","id":"token"})"));
    rows.push_back(Row<PushLanguageUpdateRequest, NDR>(
        "PushLanguageUpdateRequest",
        [](auto& m) {
            m.Identifier = "token";
            m.PushLanguage = Language::SWEDISH;
        },
        R"({"id":null,"id":null})", R"({"id":"token","pushlanguage":1,"id":"token"})"));
    // The class has no identifier, and its date is written even when unset. MarchDay(1) shows the
    // order of the digits: 03 for the month, 01 for the day, 2024 for the year, then 09:15:30.125
    // as the time.
    rows.push_back(Row<DeviceNotificationDelay, NMC>("DeviceNotificationDelay", [](auto& m) { m = *Delay(MarchDay(1)); },
                                                     R"({"deliverytime":)" ZERO_DATE "}",
                                                     R"({"deliverytime":"03012024091530125"})"));
    rows.push_back(WithPair(Row<DeviceNotificationRequestBase, NDR>("DeviceNotificationRequestBase",
                                                                    [](auto& m) {
                                                                        m.Identifier = "n1";
                                                                        // LOGIN_REMINDER is written as 24, here and in the
                                                                        // row for the scheduled event handler.
                                                                        m.Type = NotificationType::LOGIN_REMINDER;
                                                                        m.Descriptor = "d";
                                                                    },
                                                                    R"({"id":null,"id":null})",
                                                                    R"({"id":"n1","type":24,"descriptor":"d","id":"n1"})"),
                            &DeviceNotificationRequestBase::Type, &DeviceNotificationRequestBase::Descriptor,
                            NotificationType::NONE, Text()));
    // The paired members are declared by the base class, so the base is named as the class of the
    // pair although the row is for the derived request.
    rows.push_back(WithPair<DeviceNotificationRequestBase, NotificationType, Text>(
        Row<DeviceNotificationRequest, NDR>(
            "DeviceNotificationRequest",
            [](auto& m) {
                // The descriptor is not set and so is missing from the text; the type, a member of
                // the base, comes before the delay, which this class adds.
                m.Type = NotificationType::CHAT_UPDATE;
                m.Delay = Delay(MarchDay(2));
                // A null element is kept as null inside the array. The empty array below is
                // written as [], which differs from an unset one: that is left out, as the short
                // text shows.
                m.DynamicValues = Vec<std::shared_ptr<Message::Shared::StringKeyValue>>({KeyValue("a", "1"), nullptr});
                m.DataValues = Vec<std::shared_ptr<Message::Shared::StringKeyValue>>({});
            },
            R"({"id":null,"id":null})",
            R"({"id":null,"type":12,"delay":{"deliverytime":"03022024091530125"},)"
            R"("dynamicvalues":[{"key":"a","value":"1"},null],"datavalues":[],"id":null})"),
        &DeviceNotificationRequestBase::Type, &DeviceNotificationRequestBase::Descriptor, NotificationType::NEW_CHAT,
        Text("x")));
    // Two pairs are nested: the inner one covers members of the base class, the outer one members
    // of the event request itself. The outer values, MarchDay(4) and false, differ from the filled
    // MarchDay(3) and true.
    rows.push_back(WithPair<DeviceEventRequest, DateTime, bool>(
        WithPair<DeviceNotificationRequestBase, NotificationType, Text>(
            Row<DeviceEventRequest, NDR>("DeviceEventRequest",
                                         [](auto& m) {
                                             // No type is set, so the text goes from the
                                             // identifier straight to the descriptor.
                                             m.Descriptor = "e";
                                             m.DeliveryTime = MarchDay(3);
                                             m.Unique = true;
                                         },
                                         R"({"id":null,"deliverytime":)" ZERO_DATE R"(,"id":null})",
                                         R"({"id":null,"descriptor":"e","deliverytime":"03032024091530125",)"
                                         R"("unique":true,"id":null})"),
            &DeviceNotificationRequestBase::Type, &DeviceNotificationRequestBase::Descriptor,
            NotificationType::TEAM_ENERGY_FULL, Text()),
        &DeviceEventRequest::DeliveryTime, &DeviceEventRequest::Unique, MarchDay(4), false));
    // The text has the same shape as that of the notification base request, with the type before
    // the descriptor; PLAYER_LOAN_EXPIRED is written as 31.
    rows.push_back(WithPair(Row<DeviceNotificationCancelRequest, NDR>(
                                "DeviceNotificationCancelRequest",
                                [](auto& m) {
                                    m.Type = NotificationType::PLAYER_LOAN_EXPIRED;
                                    m.Descriptor = "d";
                                },
                                R"({"id":null,"id":null})", R"({"id":null,"type":31,"descriptor":"d","id":null})"),
                            &DeviceNotificationCancelRequest::Type, &DeviceNotificationCancelRequest::Descriptor,
                            NotificationType::NONE, Text("e")));
    rows.push_back(Row<DeviceEventResponse, NRS>(
        "DeviceEventResponse",
        [](auto& m) {
            m.Reschedule = Delay(MarchDay(5));
            m.Notifications = Vec<std::shared_ptr<DeviceNotificationRequest>>({nullptr});
            // One list holds a null element and the other a default-made request. The nested
            // request is written just as in its own row when untouched: a zero date between two
            // null identifiers.
            m.Events = Vec<std::shared_ptr<DeviceEventRequest>>({std::make_shared<DeviceEventRequest>()});
        },
        "{" TS "," TS "}",
        "{" TS R"(,"reschedule":{"deliverytime":"03052024091530125"},"notifications":[null],)"
        R"("events":[{"id":null,"deliverytime":)" ZERO_DATE R"(,"id":null}],)" TS "}"));
    // The text follows the order of the class and not of the assignments in general: here the
    // descriptor comes before the type, while the notification requests write the type first.
    rows.push_back(Row<ScheduledPushEventHandlerRequest, NDR>(
        "ScheduledPushEventHandlerRequest",
        [](auto& m) {
            m.UserId = "u1";
            m.Descriptor = "d";
            m.Type = NotificationType::LOGIN_REMINDER;
        },
        R"({"id":null,"id":null})", R"({"id":null,"userid":"u1","descriptor":"d","type":24,"id":null})"));
    rows.push_back(Row<GameCurrencyChangeRequest, NR>(
        "GameCurrencyChangeRequest",
        [](auto& m) {
            m.ChangeType = Enum::Services::GameAccount::GameCurrencyType::CASH;
            // Lies below the signed 32-bit range, which ends at -2147483648, so an amount narrowed
            // to 32 bits on the way would not match the text.
            m.ChangeAmount = -5000000000;
            m.Label = Enum::Services::GameAccount::TransactionLabel::OPEN_PACK;
            m.IsRevert = true;
            // The account has to exist before its identifier can be set. Its text carries three
            // zero dates as well, although only the identifier is assigned.
            m.UpdatedAccount = std::make_shared<GameAccount::GameAccountResponse>();
            m.UpdatedAccount->Identifier = "u1";
        },
        "{}",
        R"({"changetype":1,"changeamount":-5000000000,"label":6,"isrevert":true,"updatedaccount":{)" TS
        R"(,"id":"u1","creationdate":)" ZERO_DATE R"(,"rewardtracklastfreeaborttime":)" ZERO_DATE
        R"(,"lastactivity":)" ZERO_DATE R"(,"id":"u1",)" TS "}}"));
    rows.push_back(Row<ChallengeRequest, NR>(
        "ChallengeRequest",
        [](auto& m) {
            m.Challenge = std::make_shared<Match::Challenge>();
            // A challenge writes this member under the key "identifier", once, unlike the messages
            // that write "id".
            m.Challenge->Identifier = "cup1";
        },
        "{}", R"({"challenge":{"identifier":"cup1"}})"));
    rows.push_back(Row<ChallengeMatchFoundRequest, NR>(
        "ChallengeMatchFoundRequest",
        [](auto& m) {
            // Present but unfilled, so it is written as an empty object; an absent one leaves no
            // key at all, as the short text shows.
            m.Challenge = std::make_shared<Match::Challenge>();
            m.Match = FoundMatch("m1");
        },
        "{}",
        R"({"challenge":{},"match":{)" TS R"(,"id":"m1","starttime":)" ZERO_DATE R"(,"endtime":)" ZERO_DATE
        R"(,"id":"m1",)" TS "}}"));
    // The identifier is the only content of this request, so the filled text differs from the
    // untouched one in nothing else.
    rows.push_back(Row<ChatChangedPushRequest, NDR>("ChatChangedPushRequest", [](auto& m) { m.Identifier = "chat1"; },
                                                    R"({"id":null,"id":null})", R"({"id":"chat1","id":"chat1"})"));
    // Both dates are written even when unset. The pair combines a default start with a set end, so
    // one of the two is at its default.
    rows.push_back(WithPair(Row<ActiveUserRequest, NR>("ActiveUserRequest",
                                                       [](auto& m) {
                                                           m.StartTime = MarchDay(1);
                                                           m.EndTime = MarchDay(2);
                                                       },
                                                       R"({"starttime":)" ZERO_DATE R"(,"endtime":)" ZERO_DATE "}",
                                                       R"({"starttime":"03012024091530125","endtime":"03022024091530125"})"),
                            &ActiveUserRequest::StartTime, &ActiveUserRequest::EndTime, DateTime(), MarchDay(9)));
    rows.push_back(Row<ActiveUserResponse, NRS>("ActiveUserResponse",
                                                [](auto& m) { m.ActiveUserCount = 18446744073709551615u; },
                                                "{" TS "," TS "}",
                                                "{" TS R"(,"activeusercount":18446744073709551615,)" TS "}"));
    return rows;
}

// Adds nothing to the test kit's fixture, but a class of its own gives this table its own suite
// name in the test output.
class PushMessageRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(PushMessageRowTest, FollowsTheContract) { test_kit::messages::CheckMessageClass(GetParam()); }

// The row name becomes part of the test name, so it has to be unique and made of letters, digits
// and underscores, which plain class names are. The table is built when the tests are registered,
// before any test body runs.
INSTANTIATE_TEST_SUITE_P(PushMessages, PushMessageRowTest, ::testing::ValuesIn(PushMessagesRows()),
                         [](const auto& info) { return info.param.name; });

TEST(PushMessagesTest, RulesAreThoseOfTheirMembers) {
    const std::string home = "MatchResponse: 'this.TeamHome' is null";
    const std::string away = "MatchResponse: 'this.TeamAway' is null";
    // Each case holds a name, a message and the expected rule texts in the order they are
    // reported; an empty list means that the message passes.
    test_kit::messages::CheckRuleCases({
        {"absent elements pass, present ones are checked one by one",
         Made<DeviceEventResponse>([](auto& m) {
             // Null elements stand in all four arrays: both value lists of the notification, the
             // notification list and the event list. The one real pair and the one real
             // notification show that present elements pass as well, even with no identifier or
             // type set.
             auto notification = std::make_shared<DeviceNotificationRequest>();
             notification->DynamicValues = Vec<std::shared_ptr<Message::Shared::StringKeyValue>>({nullptr});
             notification->DataValues = Vec<std::shared_ptr<Message::Shared::StringKeyValue>>({nullptr, KeyValue("k", "v")});
             m.Notifications = Vec<std::shared_ptr<DeviceNotificationRequest>>({nullptr, notification});
             m.Events = Vec<std::shared_ptr<DeviceEventRequest>>({nullptr});
         }),
         {}},
        {"a currency change checks the account", Made<GameCurrencyChangeRequest>([](auto& m) {
             m.UpdatedAccount = std::make_shared<GameAccount::GameAccountResponse>();
             // One below the allowed minimum of 0, which gives the single expected text.
             m.UpdatedAccount->Cash = -1;
             // Set so that the rule about missing onboarding data stays quiet; the patch test
             // below shows that a bare account breaks it.
             m.UpdatedAccount->Onboarding = std::make_shared<GameAccount::OnboardingData>();
         }),
         {"GameAccountResponse: 'this.Cash' is less than minimum of 0, or is null"}},
        {"a found match: the match first, then the challenge request's checks",
         Made<ChallengeMatchFoundRequest>([](auto& m) {
             m.Match = FoundMatch("m1");
             // An unfilled challenge adds no text of its own, so only the two missing sides of the
             // match are expected, home before away.
             m.Challenge = std::make_shared<Match::Challenge>();
         }),
         {home, away}},
        {"a found match without anything", Made<ChallengeMatchFoundRequest>([](auto&) {}), {}},
        {"a chat change", Made<ChatChangedPushRequest>([](auto&) {}), {}},
    });
}

// Every request of the push service checks all its members whatever its patch operations select.
TEST(PushMessagesTest, RequestsValidateAllMembers) {
    // The token request has nothing that fails, so its row names no failing member. In the other
    // two rows the failure lies in a nested message, the account or the match, and not in the key
    // named before it.
    test_kit::messages::CheckPatchCases({
        {"DeviceTokenRequest", [] { return std::make_shared<DeviceTokenRequest>(); }, false, "pushlanguage",
         std::nullopt, {}, {}},
        {"GameCurrencyChangeRequest",
         [] {
             // A new request is made on each call, so changes made to one cannot reach another.
             // The bare account lacks its onboarding data, which is the failure expected below.
             auto request = std::make_shared<GameCurrencyChangeRequest>();
             request->UpdatedAccount = std::make_shared<GameAccount::GameAccountResponse>();
             return request;
         },
         false, "label", "updatedaccount", {"GameAccountResponse: 'this.Onboarding' is null"}, {}},
        {"ChallengeMatchFoundRequest",
         [] {
             auto request = std::make_shared<ChallengeMatchFoundRequest>();
             // The match comes without its two sides, so both texts are expected; the challenge
             // stays absent and adds none.
             request->Match = FoundMatch("m");
             return request;
         },
         false, "challenge", "match",
         {"MatchResponse: 'this.TeamHome' is null", "MatchResponse: 'this.TeamAway' is null"}, {}},
    });
}

TEST(PushMessagesTest, DefaultsAreLeftOutAndReadBack) {
    // Declared before the override that takes it, so it is destroyed after it.
    platform::time::ManualClock clock;
    platform::time::ScopedClockOverride useClock(clock);
    const GameCurrencyChangeRequest change;
    EXPECT_EQ(Written(change), "{}");
    // An empty object sets nothing, so the checks that follow read the plain defaults: COIN, 0,
    // NONE and false. Writing leaves members out at these values, so a different default on
    // reading would silently change the message.
    const auto read = Deserializer::Deserialize<GameCurrencyChangeRequest>("{}");
    // The result is dereferenced below, so a failed read ends the test here.
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ChangeType, Enum::Services::GameAccount::GameCurrencyType::COIN);
    EXPECT_EQ(read->ChangeAmount, 0);
    EXPECT_EQ(read->Label, Enum::Services::GameAccount::TransactionLabel::NONE);
    EXPECT_FALSE(read->IsRevert);

    // Dates are the exception to leaving defaults out and appear as zero dates. The text compared
    // here holds the identifier once, whereas the table's texts hold it twice.
    EXPECT_EQ(Written(DeviceEventRequest()), R"({"id":null,"deliverytime":)" ZERO_DATE "}");
    EXPECT_EQ(Written(DeviceNotificationDelay()), R"({"deliverytime":)" ZERO_DATE "}");
    EXPECT_EQ(Written(ActiveUserRequest()), R"({"starttime":)" ZERO_DATE R"(,"endtime":)" ZERO_DATE "}");

    DeviceNotificationRequest notification;
    // A list with nothing but a null element is not an empty list and must be written as [null].
    // In the second list the null follows a real pair and keeps its place.
    notification.DynamicValues = Vec<std::shared_ptr<Message::Shared::StringKeyValue>>({nullptr});
    notification.DataValues = Vec<std::shared_ptr<Message::Shared::StringKeyValue>>({KeyValue("k", "v"), nullptr});
    EXPECT_EQ(Written(notification), R"({"id":null,"dynamicvalues":[null],"datavalues":[{"key":"k","value":"v"},null]})");
    DeviceEventResponse events;
    events.Notifications = Vec<std::shared_ptr<DeviceNotificationRequest>>({nullptr});
    // Two nulls against one in the list above, so the text also shows that the number of elements
    // is kept.
    events.Events = Vec<std::shared_ptr<DeviceEventRequest>>({nullptr, nullptr});
    EXPECT_EQ(Written(events), "{" TS R"(,"notifications":[null],"events":[null,null]})");

    DeviceTokenRequest token;
    token.Identifier = "t";
    token.UserId = "u";
    // A member at NONE stays out of the text even though a patch operation names it below; the
    // user id, which has a value, is written.
    token.PushLanguage = Language::NONE;
    token.AddPatchOperationSet({"userid"});
    token.AddPatchOperationSet({"pushlanguage"});
    // The search includes the closing quote and the colon, so it matches a member key and not the
    // same word standing as a value.
    EXPECT_EQ(Written(token).find("pushlanguage\":"), std::string::npos) << Written(token);
    // The identifier must be followed directly by the user id, which fixes their order too.
    EXPECT_NE(Written(token).find(R"("id":"t","userid":"u")"), std::string::npos) << Written(token);
}

TEST(PushMessagesTest, ChatChangeKnowsNoKey) {
    // Every key goes through both look-ups, from id to field name and back, and both must refuse
    // it. Even "id" is refused, although the message writes a member under that key.
    for (const std::string key : {"id", "ts", "patchops", "chat"}) {
        test_kit::messages::CheckRefusedIds("ChatChangedPushRequest", &ChatChangedPushRequest::SerializationIdToFieldName,
                                            {key});
        test_kit::messages::CheckRefusedFieldNames("ChatChangedPushRequest",
                                                   &ChatChangedPushRequest::FieldNameToSerializationId, {key});
    }
    // The C++ spelling of the member is tried as a field name too, so the refusal does not hinge
    // on the lower-case wire keys.
    test_kit::messages::CheckRefusedFieldNames("ChatChangedPushRequest",
                                               &ChatChangedPushRequest::FieldNameToSerializationId, {"Identifier"});
}

}  // namespace
}  // namespace Message::Services::Push

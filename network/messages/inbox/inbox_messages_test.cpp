// The inbox messages through the test kit's per-class checks, then the dates
// of the two dated requests, their validation, the template held as its
// run-time class and the zero enumerations left out.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/json/json_reader.h"
#include "network/core/message/network_request.h"
#include "network/core/message/network_response.h"
#include "network/core/messages/shared.h"
#include "network/core/time/server_time.h"
#include "network/messages/asset_storage/asset_storage.h"
#include "network/messages/inbox/inbox.h"
#include "network/messages/inbox/inbox_requests.h"
#include "platform/time/clock.h"
#include "platform/time/date_time.h"
#include "testing/messages/key_checks.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/patch_checks.h"
#include "testing/messages/wire_texts.h"

namespace Message::Services::Inbox {
namespace {

using common::json::Deserializer;
using network::core::message::NetworkDatabaseRequest;
using network::core::message::NetworkDatabaseResponse;
using network::core::message::NetworkMessageContent;
using network::core::message::NetworkRequest;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using platform::time::TimeSpan;
using test_kit::messages::Made;
using test_kit::messages::MarchDay;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::ValidationTexts;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using test_kit::messages::Written;
using Text = std::optional<std::string>;
using Texts = std::vector<std::string>;
namespace IE = Enum::Services::Inbox;
using KeyValues = common::reflection::Array<std::shared_ptr<Message::Shared::StringKeyValue>>;

// Only the link's key is set and Text stays absent, so Content("t") is written as
// {"link":{"key":"t"}} and nothing more.
std::shared_ptr<Message::Shared::TranslationContent> Content(std::string key) {
    auto content = std::make_shared<Message::Shared::TranslationContent>();
    content->Link = std::make_shared<Message::Shared::TranslationLink>();
    content->Link->Key = std::move(key);
    return content;
}

// Makes the derived InboxMessageTemplate, which can also be put where an InboxMessageTemplateBase
// is held; the tests of nested templates depend on that. The argument is optional so that a case
// can tell an absent message id (std::nullopt) from an empty one ("").
std::shared_ptr<InboxMessageTemplate> Template(Text messageId) {
    auto made = std::make_shared<InboxMessageTemplate>();
    made->TemplateIdentifier = "welcome";
    made->TemplateMessageId = std::move(messageId);
    return made;
}

// LastSent keeps its default, so an element made here is still written with a lastsent key that
// holds the zero date.
std::shared_ptr<InboxTemplateSendData> Sent(std::string id) {
    auto sent = std::make_shared<InboxTemplateSendData>();
    sent->TemplateIdentifier = std::move(id);
    return sent;
}

// The members of a message, filled alike on the requests and the response.
template <class T>
void FillMessage(T& m) {
    // The three enumerations get values other than zero, since a zero one would be left out of the
    // text and the row would not show its key. The values and their order in the text must agree
    // with MESSAGE_MEMBERS.
    m.Identifier = "msg1";
    m.Type = IE::InboxMessageType::TRANSFER_UPDATE;
    m.Priority = IE::InboxMessagePriority::URGENT;
    m.Target = IE::InboxMessageTarget::USER;
    m.TargetId = "u1";
    m.Date = MarchDay(1);
    m.Title = Content("t");
    m.Content = Content("c");
    m.ImageResource = std::make_shared<AssetStorage::AssetLink>();
    m.ImageResource->Path = "inbox/a.png";
}

// A macro and not a constant, because the rows join it to other string literals at compile time.
// It has no braces and no comma at either end; the row that uses it supplies them. The
// enumerations stand as numbers: TRANSFER_UPDATE is 4, URGENT 10 and USER 1. MarchDay(1) is
// written month first, then day, year and time down to milliseconds: 03 01 2024 09 15 30 125.
#define MESSAGE_MEMBERS                                                                               \
    R"("id":"msg1","type":4,"priority":10,"target":1,"targetid":"u1","date":"03012024091530125",)" \
    R"("title":{"link":{"key":"t"}},"content":{"link":{"key":"c"}},"imageresource":{"path":"inbox/a.png"})"
// The date of a message whose constructor leaves it alone. It is written even at its default, so
// it is part of the texts of empty messages too.
#define DEFAULT_DATE R"("date":)" ZERO_DATE
// MessageRowTest's standing clock, with no server offset.
#define NOW_DATE R"("date":"01012024000000000")"

// One row for each class: its name, a function that fills it, the text of a fresh object and the
// text of a filled one. The second template argument is the core message class that the row names
// beside it.
std::vector<MessageRow> InboxMessagesRows() {
    using NMC = NetworkMessageContent;
    using NR = NetworkRequest;
    using NDR = NetworkDatabaseRequest;
    using NDS = NetworkDatabaseResponse;
    std::vector<MessageRow> rows;
    // In the rows of database requests the id comes first and again after the class's own members,
    // with the same value in both places: null when fresh, "msg1" when filled. Written, used
    // further down, gives the id once.
    rows.push_back(Row<InboxMessageContentRequestBase, NDR>(
        "InboxMessageContentRequestBase", FillMessage<InboxMessageContentRequestBase>,
        R"({"id":null,)" DEFAULT_DATE R"(,"id":null})", "{" MESSAGE_MEMBERS R"(,"id":"msg1"})"));
    // Differs from the row of its base only in the fresh text, where the constructor's date takes
    // the place of the default. The filled texts are equal because FillMessage overwrites that
    // date with MarchDay(1).
    rows.push_back(Row<InboxMessageContentRequest, NDR>("InboxMessageContentRequest", FillMessage<InboxMessageContentRequest>,
                                                        R"({"id":null,)" NOW_DATE R"(,"id":null})",
                                                        "{" MESSAGE_MEMBERS R"(,"id":"msg1"})"));
    // A response is not dated by its constructor, so its fresh text has the default date. The row
    // repeats TS as well as the id after the members.
    rows.push_back(Row<InboxMessageResponse, NDS>("InboxMessageResponse", FillMessage<InboxMessageResponse>,
                                                  "{" TS R"(,"id":null,)" DEFAULT_DATE R"(,"id":null,)" TS "}",
                                                  "{" TS "," MESSAGE_MEMBERS R"(,"id":"msg1",)" TS "}"));
    rows.push_back(WithPair(Row<InboxMessageTemplateBase, NMC>(
                                "InboxMessageTemplateBase",
                                [](auto& m) {
                                    // The list holds one entry with only a key and one null. The
                                    // first is written without a value, the second as a null that
                                    // keeps its place in the list. The pair given to WithPair then
                                    // uses an absent text and an absent list.
                                    m.TemplateIdentifier = "welcome";
                                    auto value = std::make_shared<Message::Shared::StringKeyValue>();
                                    value->Key = "name";
                                    m.DynamicValues = Vec<std::shared_ptr<Message::Shared::StringKeyValue>>({value, nullptr});
                                },
                                "{}", R"({"templateidentifier":"welcome","dynamicvalues":[{"key":"name"},null]})"),
                            &InboxMessageTemplateBase::TemplateIdentifier, &InboxMessageTemplateBase::DynamicValues,
                            Text(), KeyValues()));
    // The two members are inherited, so their member pointers belong to InboxMessageTemplateBase;
    // the template arguments name that class and the member types outright. The pair here is a
    // present text and an empty list, where the row above has both absent.
    rows.push_back(WithPair<InboxMessageTemplateBase, Text, KeyValues>(
        Row<InboxMessageTemplate, NMC>("InboxMessageTemplate", [](auto& m) { m = *Template("m1"); }, "{}",
                                       R"({"templateidentifier":"welcome","templatemessageid":"m1"})"),
        &InboxMessageTemplateBase::TemplateIdentifier, &InboxMessageTemplateBase::DynamicValues, Text("x"),
        Vec<std::shared_ptr<Message::Shared::StringKeyValue>>({})));
    // Takes the generated base by reference, so the same function fills the base and the request
    // derived from it. The template it makes is of the base class and therefore has no
    // templatemessageid in the text.
    const auto fillTemplateRequest = [](InboxMessageTemplateRequestBase& m) {
        m.Identifier = "r1";
        m.Type = IE::InboxMessageType::ACADEMY_UPDATE;
        m.Target = IE::InboxMessageTarget::TEMPLATE;
        m.Date = MarchDay(2);
        m.TemplateCreate = std::make_shared<InboxMessageTemplateBase>();
        m.TemplateCreate->TemplateIdentifier = "welcome";
    };
#define TEMPLATE_REQUEST_MEMBERS \
    R"("id":"r1","type":2,"target":21,"date":"03022024091530125","templatecreate":{"templateidentifier":"welcome"})"
    rows.push_back(Row<InboxMessageTemplateRequestBase, NDR>("InboxMessageTemplateRequestBase", fillTemplateRequest,
                                                             R"({"id":null,)" DEFAULT_DATE R"(,"id":null})",
                                                             "{" TEMPLATE_REQUEST_MEMBERS R"(,"id":"r1"})"));
    // As with the content request, only the fresh text has the clock's date; filling replaces it
    // with MarchDay(2).
    rows.push_back(Row<InboxMessageTemplateRequest, NDR>("InboxMessageTemplateRequest", fillTemplateRequest,
                                                         R"({"id":null,)" NOW_DATE R"(,"id":null})",
                                                         "{" TEMPLATE_REQUEST_MEMBERS R"(,"id":"r1"})"));
#undef TEMPLATE_REQUEST_MEMBERS
    // A plain request has neither id nor date in its text, so a fresh one is the empty object.
    rows.push_back(Row<InboxMessageUserStateRemoveRequest, NR>(
        "InboxMessageUserStateRemoveRequest",
        [](auto& m) {
            m.MessageId = "msg1";
            m.UserId = "u1";
        },
        "{}", R"({"messageid":"msg1","userid":"u1"})"));
    // The fresh text is not empty, because lastsent is written at its default while the absent
    // identifier is left out.
    rows.push_back(WithPair(Row<InboxTemplateSendData, NMC>("InboxTemplateSendData",
                                                            [](auto& m) {
                                                                m.TemplateIdentifier = "welcome";
                                                                m.LastSent = MarchDay(3);
                                                            },
                                                            R"({"lastsent":)" ZERO_DATE "}",
                                                            R"({"templateidentifier":"welcome","lastsent":"03032024091530125"})"),
                            &InboxTemplateSendData::TemplateIdentifier, &InboxTemplateSendData::LastSent, Text(),
                            MarchDay(4)));
    rows.push_back(Row<InboxUserResponse, NDS>(
        "InboxUserResponse",
        [](auto& m) {
            m.Identifier = "u1";
            m.CreationTime = MarchDay(1);
            m.LastConditionMessageCheck = MarchDay(2);
            // Sent sets no date, so the nested element shows the zero date in the filled text
            // although both dates of the response itself are set.
            m.TemplateSendData = Vec<std::shared_ptr<InboxTemplateSendData>>({Sent("welcome")});
        },
        "{" TS R"(,"id":null,"creationtime":)" ZERO_DATE R"(,"lastconditionmessagecheck":)" ZERO_DATE
        R"(,"id":null,)" TS "}",
        "{" TS R"(,"id":"u1","creationtime":"03012024091530125","lastconditionmessagecheck":"03022024091530125",)"
        R"("templatesenddata":[{"templateidentifier":"welcome","lastsent":)" ZERO_DATE R"(}],"id":"u1",)" TS "}"));
    return rows;
}

// A fixture of its own gives these rows their own suite name, while the set-up stays that of the
// shared MessageRowTest.
class InboxMessageRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(InboxMessageRowTest, FollowsTheContract) { test_kit::messages::CheckMessageClass(GetParam()); }

// The class name becomes the test's name. GoogleTest wants such names unique and made of letters,
// digits and underscores, so two rows may not share a name.
INSTANTIATE_TEST_SUITE_P(InboxMessages, InboxMessageRowTest, ::testing::ValuesIn(InboxMessagesRows()),
                         [](const auto& info) { return info.param.name; });

// ---- dates ----

class InboxDateTest : public ::testing::Test {
protected:
    // The server offset is static and outlives the fixture. Without this reset the two hours set
    // below would shift the dates of later tests in the same process; the destructor runs even
    // when an assertion has failed.
    ~InboxDateTest() override { ServerTime::SetServerOffset(TimeSpan::Zero()); }

    // Must stay declared before useClock_: members are built in order and destroyed in reverse, so
    // the override is given a finished clock and ends before that clock does.
    platform::time::ManualClock clock_;
    platform::time::ScopedClockOverride useClock_{clock_};
};

TEST_F(InboxDateTest, TheDatedRequestsTakeTheServerTime) {
    clock_.SetUtcNow(MarchDay(5));
    ServerTime::SetServerOffset(TimeSpan::FromHours(2));
    // 09:15:30.125 plus the offset of two hours is 11:15:30.125 on the same day. The manual clock
    // does not move between this line and the constructors below, so the dates can be compared for
    // exact equality.
    const DateTime server = MarchDay(5) + TimeSpan::FromHours(2);
    EXPECT_EQ(InboxMessageContentRequest().Date, server);
    EXPECT_EQ(InboxMessageTemplateRequest().Date, server);
    // The generated bases and the response ignore both clock and offset, which shows that the date
    // comes from the derived constructors alone.
    EXPECT_EQ(InboxMessageContentRequestBase().Date, DateTime());
    EXPECT_EQ(InboxMessageTemplateRequestBase().Date, DateTime());
    EXPECT_EQ(InboxMessageResponse().Date, DateTime());
    // The written text carries the shifted hour, 11 and not 09, so the offset reaches the wire.
    EXPECT_NE(Written(InboxMessageContentRequest()).find(R"("date":"03052024111530125")"), std::string::npos);
}

// ---- validation ----

TEST(InboxMessagesTest, RulesReportTheirTexts) {
    // Each case gives a message and the exact texts its validation reports. A rule inherited from
    // a generated base reports under the base's name, as the content request shows, since the
    // derived class adds no rule.
    test_kit::messages::CheckRuleCases({
        {"message without title and content, image present", Made<InboxMessageResponse>([](auto& m) {
             // The image link is left empty and adds no text, so the two expected texts come from
             // the title and the content.
             m.ImageResource = std::make_shared<AssetStorage::AssetLink>();
         }),
         {"InboxMessageResponse: 'this.Title' is null", "InboxMessageResponse: 'this.Content' is null"}},
        {"request without title and content", Made<InboxMessageContentRequest>([](auto&) {}),
         {"InboxMessageContentRequestBase: 'this.Title' is null",
          "InboxMessageContentRequestBase: 'this.Content' is null"}},
        {"texts are validated", Made<InboxMessageResponse>([](auto& m) {
             m.Title = Content("t");
             m.Content = Content("c");
             // A null in this list is not reported, unlike a null in TemplateSendData below.
             m.Content->Text = Vec<std::shared_ptr<Message::Shared::TranslationLanguageText>>({nullptr});
         }),
         {}},
        {"template with an empty message id", Made<InboxMessageTemplate>([](auto& m) { m = *Template(""); }),
         {"InboxMessageTemplate: 'this.TemplateMessageId' is less than minimum of 1, or is null"}},
        {"template with an absent dynamic value", Made<InboxMessageTemplate>([](auto& m) {
             m = *Template("m1");
             m.DynamicValues = Vec<std::shared_ptr<Message::Shared::StringKeyValue>>({nullptr});
         }),
         {}},
        {"template request without its template", Made<InboxMessageTemplateRequest>([](auto&) {}),
         {"InboxMessageTemplateRequestBase: 'this.TemplateCreate' is null"}},
        {"template request validates the template it holds", Made<InboxMessageTemplateRequest>([](auto& m) {
             // The member is declared with the base class, yet the text names
             // InboxMessageTemplate: validation follows the run-time class of the held object. An
             // absent id gives the same text as the empty one above.
             m.TemplateCreate = Template(std::nullopt);
         }),
         {"InboxMessageTemplate: 'this.TemplateMessageId' is less than minimum of 1, or is null"}},
        {"inbox state without send data", Made<InboxUserResponse>([](auto&) {}),
         {"InboxUserResponse: 'this.TemplateSendData' is null"}},
        {"inbox state: two absent elements and one checked", Made<InboxUserResponse>([](auto& m) {
             // Each null gives its own text, so two nulls give two equal texts: the index is the
             // literal [i], not the position. The element between them passes its own checks and
             // adds nothing.
             m.TemplateSendData =
                 Vec<std::shared_ptr<InboxTemplateSendData>>({nullptr, Sent("a"), nullptr});
         }),
         {"InboxUserResponse: 'this.TemplateSendData[i]' is null", "InboxUserResponse: 'this.TemplateSendData[i]' is null"}},
        {"remove request has no rules", Made<InboxMessageUserStateRemoveRequest>([](auto&) {}), {}},
    });
}

// Every request of the inbox checks all its members whatever its patch operations select.
TEST(InboxMessagesTest, RequestsValidateAllMembers) {
    // The first key of a case names a member that none of the expected texts mention, the second
    // one that they do. The remove request has no rule, so its second key is std::nullopt and its
    // list of texts is empty.
    test_kit::messages::CheckPatchCases({
        {"InboxMessageContentRequest", [] { return std::make_shared<InboxMessageContentRequest>(); }, false, "type",
         "title",
         {"InboxMessageContentRequestBase: 'this.Title' is null",
          "InboxMessageContentRequestBase: 'this.Content' is null"},
         {}},
        {"InboxMessageTemplateRequest", [] { return std::make_shared<InboxMessageTemplateRequest>(); }, false,
         "targetid", "templatecreate", {"InboxMessageTemplateRequestBase: 'this.TemplateCreate' is null"}, {}},
        {"InboxMessageUserStateRemoveRequest", [] { return std::make_shared<InboxMessageUserStateRemoveRequest>(); },
         false, "userid", std::nullopt, {}, {}},
    });
}

// ---- wire ----

TEST(InboxMessagesTest, TheTemplateIsWrittenAsItsRunTimeClassAndReadAsTheDeclaredOne) {
    // The base request is used so that the date is the default one and the expected text needs no
    // clock.
    InboxMessageTemplateRequestBase request;
    request.TemplateCreate = Template("m1");
    const std::string text = Written(request);
    EXPECT_EQ(text, R"({"id":null,)" DEFAULT_DATE
                    R"(,"templatecreate":{"templateidentifier":"welcome","templatemessageid":"m1"}})");
    // The text does not say which class was written, so the reader makes the declared
    // InboxMessageTemplateBase. The key templatemessageid must not make the read fail, but the
    // value "m1" is lost: a round trip does not restore the derived template.
    const auto read = Deserializer::Deserialize<InboxMessageTemplateRequestBase>(text);
    ASSERT_TRUE(read && read->TemplateCreate);
    EXPECT_TRUE(InboxMessageTemplateBase::Desc().Describes(*read->TemplateCreate));
    EXPECT_EQ(read->TemplateCreate->TemplateIdentifier, Text("welcome"));
}

TEST(InboxMessagesTest, ZeroEnumerationsAreLeftOut) {
    // Declared before the override, so that the override is destroyed first and does not outlast
    // its clock.
    platform::time::ManualClock clock;
    platform::time::ScopedClockOverride useClock(clock);
    InboxMessageResponse message;
    // All three named values are zero, as the full text below shows. Setting them makes no
    // difference to the short text: a zero is left out whether it was assigned or not.
    message.Type = IE::InboxMessageType::GAME_NEWS;
    message.Priority = IE::InboxMessagePriority::NORMAL;
    message.Target = IE::InboxMessageTarget::GLOBAL;
    EXPECT_EQ(Written(message), "{" TS R"(,"id":null,)" DEFAULT_DATE "}");
    // With true as second argument the zero enumerations and the absent members are written too,
    // as 0 and null. The id and the date are in both texts, so leaving out does not apply to them.
    EXPECT_EQ(Written(message, true),
              "{" TS R"(,"id":null,"type":0,"priority":0,"target":0,"targetid":null,)" DEFAULT_DATE
              R"(,"title":null,"content":null,"imageresource":null})");
}

TEST(InboxMessagesTest, KeyMapsNameTheirClass) {
    // Each case ties a lower-case wire key to its C++ member name through the class's pair of
    // maps.
    test_kit::messages::CheckKnownKeys({
        {&InboxMessageTemplate::SerializationIdToFieldName, &InboxMessageTemplate::FieldNameToSerializationId,
         "templatemessageid", "TemplateMessageId"},
        {&InboxMessageResponse::SerializationIdToFieldName, &InboxMessageResponse::FieldNameToSerializationId,
         "imageresource", "ImageResource"},
    });
    // A class's map knows its own members only: templateidentifier belongs to the base and is
    // refused here, although it appears in the written text of an InboxMessageTemplate.
    test_kit::messages::CheckRefusedIds("InboxMessageTemplate", &InboxMessageTemplate::SerializationIdToFieldName,
                                        {"templateidentifier"});
    // The function is reached through the derived request but inherited from the generated base,
    // so the expected name is the base's. "id" comes from a class further up, and "Date" is the
    // member's name, where the wire key is "date".
    test_kit::messages::CheckRefusedIds("InboxMessageContentRequestBase",
                                        &InboxMessageContentRequest::SerializationIdToFieldName, {"id", "Date"});
}

}  // namespace
}  // namespace Message::Services::Inbox

#undef MESSAGE_MEMBERS
#undef DEFAULT_DATE
#undef NOW_DATE

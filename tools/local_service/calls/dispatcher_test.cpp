// The dispatcher on the feature routing's table, with requests made here: the
// generic rules of the standard shapes, the statuses of bad input, and a rule
// that raises.

#include "tools/local_service/calls/dispatcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/json/serializer.h"
#include "network/core/message/network_message.h"
#include "network/core/message/patch_operation.h"
#include "network/routing/services/feature/feature_messages.h"
#include "platform/time/clock.h"
#include "platform/time/time_span.h"
#include "tools/local_service/calls/feature/feature_served_calls.h"
#include "tools/local_service/calls/generic_rules.h"

namespace tools::local_service::calls {
namespace {

using Feature::Routing::SampleRequest;
using Feature::Routing::SampleResponse;
using network::core::message::NetworkMessage;
using network::core::message::PatchOperation;
using network::core::message::PatchOperationSelection;
using platform::time::DateTime;
using platform::time::TimeSpan;
using ::testing::HasSubstr;

const DateTime kNow = DateTime::FromCivil(2024, 5, 1, 10, 0, 0, 0, platform::time::DateTimeKind::Utc);

std::string Envelope(std::vector<std::shared_ptr<SampleRequest>> requests, std::optional<std::string> version = {}) {
    NetworkMessage<SampleRequest> envelope(std::make_shared<std::vector<std::shared_ptr<SampleRequest>>>(std::move(requests)));
    if (version) envelope.Version = *version;
    return common::json::Serializer::Serialize(envelope);
}

std::shared_ptr<SampleRequest> Rename(std::string id, std::string name) {
    auto request = std::make_shared<SampleRequest>();
    request->Identifier = std::move(id);
    request->Name = std::move(name);
    request->AddPatchOperation(std::make_shared<PatchOperation>(
        PatchOperation::OperationType::SET, PatchOperationSelection::SimpleChained({"name"})));
    return request;
}

class DispatcherTest : public ::testing::Test {
protected:
    DispatcherTest() {
        store.Create("a1", kNow);
        auto world = store.Begin("a1");
        for (const auto& [id, name] : {std::pair{"a1", "mine"}, std::pair{"b", "theirs"}}) {
            SampleResponse record;
            record.Identifier = id;
            record.Name = name;
            world->Put(record);
        }
        world->Commit(kNow - TimeSpan::FromMinutes(1));
    }

    Answer Send(const std::string& method, const std::string& target, const std::string& body = "",
                std::optional<std::string> token = std::nullopt) {
        http_serving::Request request;
        request.method = method;
        request.target = target;
        request.body = body;
        request.headers.push_back({"Authorization", "Bearer " + token.value_or(access)});
        return dispatcher.Dispatch(request);
    }

    std::vector<std::shared_ptr<SampleResponse>> Records(const Answer& answer) const {
        const auto read = FeatureRoutingCalls()[0].response->read(answer.body);
        std::vector<std::shared_ptr<SampleResponse>> out;
        if (read) {
            for (const auto& record : read->content) out.push_back(std::dynamic_pointer_cast<SampleResponse>(record));
        }
        return out;
    }

    std::optional<std::string> StoredName(const std::string& id) {
        const auto record = std::dynamic_pointer_cast<SampleResponse>(store.Begin("a1")->Find(SampleResponse::Desc(), id));
        return record ? record->Name : std::nullopt;
    }

    platform::time::ManualClock clock{kNow};
    platform::time::ScopedClockOverride clockOverride{clock};
    world::WorldStore store{std::nullopt, RecordClasses(FeatureRoutingCalls())};
    TokenKeeper tokens{std::nullopt};
    const std::string access = tokens.Issue("a1", false, kNow + TimeSpan::FromHours(1));
    std::vector<std::string> lines;
    RuleSet Rules() {
        RuleSet rules;
        // Changes a record, then fails.
        rules.Add("FeatureRouting", "QueryMany", [](CallContext& context) -> RuleAnswer {
            SampleResponse record;
            record.Identifier = "a1";
            record.Name = "half done";
            context.world->Put(record);
            throw std::runtime_error("the rule broke");
        });
        rules.Add("FeatureRouting", "RefreshOne", [](CallContext& context) {
            auto answer = std::make_shared<SampleResponse>();
            answer->Identifier = context.account;
            answer->Name = "refreshed";
            return RuleAnswer{RequestStatusCode::HttpOK, {answer}};
        });
        return rules;
    }
    Dispatcher dispatcher{FeatureRoutingCalls(), Rules(), store, tokens,
                          [this](const std::string& line) { lines.push_back(line); }};
};

TEST_F(DispatcherTest, ReadsOfTheStandardShapesAnswerTheStoredRecords) {
    struct Case {
        std::string target;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {
        {"/api/feature/getmany/a1,b", {"mine", "theirs"}},
        {"/api/feature/getmany/b,a1", {"theirs", "mine"}},
        // Unknown ids are left out; without NotFound expected, none found is an empty list.
        {"/api/feature/getmany/zz,b?limit=3&search=x%20y", {"theirs"}},
        {"/api/feature/getmany/zz", {}},
        {"/api/feature/getmany/", {}},
        {"/api/feature/getbyid/a1?version=2", {"mine"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const Answer answer = Send("GET", c.target);
        EXPECT_EQ(answer.status, 200);
        std::vector<std::string> names;
        for (const auto& record : Records(answer)) names.push_back(record->Name.value_or(""));
        EXPECT_EQ(names, c.names);
    }
    // A read keeps the time of the last write.
    const auto read = Records(Send("GET", "/api/feature/getbyid/a1"));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->Timestamp, kNow - TimeSpan::FromMinutes(1));
}

TEST_F(DispatcherTest, BadInputGetsItsStatusAndALine) {
    auto records301 = std::string("/api/feature/getmany/");
    for (int i = 0; i < 301; ++i) records301 += (i ? ",i" : "i") + std::to_string(i);
    TokenKeeper other(std::nullopt);
    struct Case {
        std::string what;
        std::string method;
        std::string target;
        std::string body;
        std::optional<std::string> token;
        int status;
        std::string kldStatus;  // empty: none
        std::string line;
    };
    const std::vector<Case> cases = {
        {"unknown path", "GET", "/api/feature/nothing", "", {}, 404, "", "no call at GET /api/feature/nothing"},
        {"unknown service", "GET", "/api/other/getmany/a", "", {}, 404, "", "no call at GET"},
        {"path below a call without ids", "POST", "/api/feature/touch/x", "", {}, 404, "", "no call at"},
        {"other method", "POST", "/api/feature/getmany/a1", "", {}, 405, "", "/api/feature/getmany/a1 is not served for POST"},
        {"other method, no ids", "GET", "/api/feature/touch", "", {}, 405, "", "is not served for GET"},
        {"no id list", "GET", "/api/feature/getmany", "", {}, 400, "", "FeatureRouting.GetMany: no id list"},
        {"empty id", "GET", "/api/feature/getbyid/", "", {}, 400, "", "FeatureRouting.GetById: an empty id"},
        {"empty id in a list", "GET", "/api/feature/getmany/a,,b", "", {}, 400, "", "an empty id"},
        {"a bad escape", "GET", "/api/feature/getmany/a%2", "", {}, 400, "", "not percent-encoded"},
        {"a bad number", "GET", "/api/feature/getmany/a?limit=x", "", {}, 400, "", "the option limit is no number"},
        {"301 ids", "GET", records301, "", {}, 413, "", "301 ids, more than 300"},
        {"body of another version", "PATCH", "/api/feature/setmany", Envelope({Rename("a1", "n")}, "1.1.0"), {}, 426, "",
         "protocol version 1.1.0"},
        {"body that is no JSON", "PATCH", "/api/feature/setmany", "{\"c\":[{\"name\":", {}, 400, "", "no JSON: a cut text"},
        {"body that is no envelope", "PATCH", "/api/feature/setmany", "[1,2]", {}, 400, "", "no envelope"},
        {"body without content", "PATCH", "/api/feature/setmany", "{\"v\":\"1.2.0\"}", {}, 400, "", "no envelope"},
        {"body with a null request", "PATCH", "/api/feature/setmany", "{\"c\":[null],\"v\":\"1.2.0\"}", {}, 400, "",
         "a null request"},
        {"invalid request", "PATCH", "/api/feature/setmany", Envelope({std::make_shared<SampleRequest>()}), {}, 400, "",
         "a request is invalid: SampleRequest: 'this.Name' is null"},
        {"two requests for one", "POST", "/api/feature/refreshone",
         Envelope({Rename("a1", "x"), Rename("a1", "y")}), tokens.Issue("a1", true, kNow + TimeSpan::FromDays(1)), 400, "",
         "holds 2 requests, not one"},
        {"no token", "POST", "/api/feature/touch", "", "", 401, "", "FeatureRouting.Touch: the token names no account"},
        {"an unknown account", "POST", "/api/feature/touch", "", tokens.Issue("a2", false, kNow + TimeSpan::FromHours(1)),
         401, "", "names no account"},
        {"another service's token", "POST", "/api/feature/touch", "", other.Issue("a1", false, kNow + TimeSpan::FromHours(1)),
         401, "", "names no account"},
        {"an expired token", "POST", "/api/feature/touch", "", tokens.Issue("a1", false, kNow), 401, "", "names no account"},
        {"a refresh token for a bearer call", "POST", "/api/feature/touch", "",
         tokens.Issue("a1", true, kNow + TimeSpan::FromDays(1)), 401, "", "names no account"},
        {"an access token for a refresh call", "POST", "/api/feature/refreshone", Envelope({Rename("a1", "x")}), {}, 401, "",
         "names no account"},
        {"no rule", "GET", "/api/feature/listbyid/a1", "", {}, 501, "", "no rule for FeatureRouting.ListById"},
        {"not found, one", "GET", "/api/feature/getbyid/zz", "", {}, 200, "704 ", "FeatureRouting.GetById: answered NotFound"},
        {"not the user's", "PATCH", "/api/feature/setmany", Envelope({Rename("b", "n")}), {}, 403, "", "answered"},
        {"a rule that raises", "POST", "/api/feature/querymany?page=1", Envelope({Rename("a1", "n")}), {}, 500, "",
         "Local service: FeatureRouting.QueryMany: the rule broke"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lines.clear();
        const Answer answer = Send(c.method, c.target, c.body, c.token);
        EXPECT_EQ(answer.status, c.status);
        std::string kldStatus;
        for (const auto& header : answer.headers) {
            if (header.name == "KLD-Status") kldStatus = header.value;
        }
        EXPECT_EQ(kldStatus, c.kldStatus);
        EXPECT_EQ(answer.body, Dispatcher::EmptyEnvelope());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_THAT(lines[0], HasSubstr(c.line));
        EXPECT_THAT(lines[0], ::testing::StartsWith("Local service: "));
        // No line holds a token.
        EXPECT_THAT(lines[0], ::testing::Not(HasSubstr(access.substr(0, 20))));
    }
    // Neither the refused patch nor the rule that raised changed anything.
    EXPECT_EQ(StoredName("a1"), "mine");
    EXPECT_EQ(StoredName("b"), "theirs");
}

TEST_F(DispatcherTest, APatchChangesTheStoredRecordAndAnswersIt) {
    clock.Advance(TimeSpan::FromSeconds(3));
    const Answer answer = Send("PATCH", "/api/feature/setmany", Envelope({Rename("a1", "renamed")}));
    EXPECT_EQ(answer.status, 200);
    const auto records = Records(answer);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->Name, "renamed");
    // The answer carries the write's time, as a later read does.
    EXPECT_EQ(records[0]->Timestamp, kNow + TimeSpan::FromSeconds(3));
    EXPECT_EQ(StoredName("a1"), "renamed");
    EXPECT_EQ(Records(Send("GET", "/api/feature/getbyid/a1"))[0]->Timestamp, kNow + TimeSpan::FromSeconds(3));
    // A patch of a record that does not exist.
    EXPECT_EQ(Send("PATCH", "/api/feature/setmany", Envelope({Rename("zz", "n")})).headers.at(0).value, "704 ");
}

TEST_F(DispatcherTest, AStatusOnlyCallAnswers200WithoutContent) {
    for (const auto& [method, target] : {std::pair{"POST", "/api/feature/touch"}, std::pair{"DELETE", "/api/feature/deleteids/a1,b"}}) {
        SCOPED_TRACE(target);
        const Answer answer = Send(method, target);
        EXPECT_EQ(answer.status, 200);
        EXPECT_TRUE(answer.headers.empty());
        EXPECT_EQ(answer.body, "");
    }
    // A call without a token needs none: the ping's shape is status only.
    http_serving::Request ping;
    ping.method = "GET";
    ping.target = "/api/feature/ping";
    EXPECT_EQ(dispatcher.Dispatch(ping).status, 200);
}

TEST(RecordClassesTest, TheStoreKeepsTheDatabaseResponsesOnce) {
    std::vector<std::string> names;
    for (const world::MessageClass* type : RecordClasses(FeatureRoutingCalls())) names.emplace_back(type->Name());
    EXPECT_EQ(names, std::vector<std::string>{"SampleResponse"});
}

}  // namespace
}  // namespace tools::local_service::calls

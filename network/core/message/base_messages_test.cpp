#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/json/serializer.h"
#include "network/core/message/network_request.h"
#include "network/core/message/network_response.h"
#include "network/core/message/test_messages.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"

namespace network::core::message {
namespace {

using common::json::SerializationArguments;
using common::json::SerializationContainer;
using common::json::Serializer;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using OperationType = PatchOperation::OperationType;
using Services::Sample::Player;
using Services::Sample::PlayerContract;
using Services::Sample::TeamRequest;
using testing::ClearLog;
using testing::Op;
using testing::Warnings;

const SerializationArguments kAll{true, true};

// 2024-03-05 06:07:08.009 UTC
DateTime Instant() {
    return DateTime::FromCivil(2024, 3, 5, 6, 7, 8, 9, DateTimeKind::Utc);
}

class BaseMessagesTest : public ::testing::Test {
protected:
    platform::time::ManualClock clock{Instant()};
    platform::time::ScopedClockOverride useClock{clock};
};

// What a base writer writes inside the braces, and the count it returns.
struct WriterCase {
    const char* name;
    std::function<std::shared_ptr<NetworkMessageContent>()> make;
    SerializationArguments args;
    std::string text;
    std::int32_t count;
};

TEST_F(BaseMessagesTest, BaseWriters) {
    const auto withSet = [] {
        auto r = std::make_shared<NetworkDatabaseRequest>();
        r->AddPatchOperationSet({"energy"});
        r->Identifier = "a\"b";
        return r;
    };
    const WriterCase cases[] = {
        {"no operations", [] { return std::make_shared<NetworkRequest>(); }, {}, "", 0},
        {"no operations, all fields", [] { return std::make_shared<NetworkRequest>(); }, kAll,
         R"("patchops":null)", 1},
        {"empty list",
         [] {
             auto r = std::make_shared<NetworkRequest>();
             r->PatchOperations = std::make_shared<std::vector<std::shared_ptr<PatchOperation>>>();
             return r;
         },
         {},
         R"("patchops":[])",
         1},
        {"absent identifier",
         [] { return std::make_shared<NetworkDatabaseRequest>(); },
         {},
         R"("id":null)",
         1},
        {"operation and escaped identifier",
         withSet,
         {},
         R"("patchops":[{"o":1,"s":{"n":"energy","i":null,"s":null}}],"id":"a\"b")",
         2},
        {"timestamp",
         [] { return std::make_shared<NetworkResponse>(); },
         {},
         R"("ts":"03052024060708009")",
         1},
        {"timestamp and identifier",
         [] { return std::make_shared<NetworkDatabaseResponse>(); },
         {},
         R"("ts":"03052024060708009","id":null)",
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SerializationContainer container(c.args);
        EXPECT_EQ(c.make()->SerializeJson(container), c.count);
        EXPECT_EQ(container.StringBuilder(), c.text);
    }
}

TEST_F(BaseMessagesTest, TimestampIsWrittenInUtc) {
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    NetworkResponse response;
    response.Timestamp = DateTime::FromCivil(2024, 7, 1, 12, 0, 0, 500, DateTimeKind::Local);
    SerializationContainer container;
    response.SerializeJson(container);
    EXPECT_EQ(container.StringBuilder(), R"("ts":"07012024100000500")");
    EXPECT_EQ(Serializer::Serialize(response), R"({"ts":"07012024100000500"})");
}

TEST_F(BaseMessagesTest, GeneratedClassWritesBaseKeysTwice) {
    auto request = std::make_shared<TeamRequest>();
    request->Identifier = "t1";
    request->Goals = 3;
    request->Founded = Instant();
    request->Contract = std::make_shared<PlayerContract>();
    request->Contract->Salary = 10;
    request->AddPatchOperationSet({"goals"});
    EXPECT_EQ(Serializer::Serialize(request),
              R"({"patchops":[{"o":1,"s":{"n":"goals","i":null,"s":null}}],"id":"t1",)"
              R"("contract":{"salary":10},"goals":3,"founded":"03052024060708009",)"
              R"("id":"t1","patchops":[{"o":1,"s":{"n":"goals","i":null,"s":null}}]})");

    auto empty = std::make_shared<TeamRequest>();
    EXPECT_EQ(Serializer::Serialize(empty),
              R"({"id":null,"founded":"01010001000000000","id":null})");
    EXPECT_EQ(
        Serializer::Serialize(empty, kAll),
        R"({"patchops":null,"id":null,"players":null,"contract":null,"goals":0,"budget":0,"tags":null,)"
        R"("founded":"01010001000000000","energy":0,"score":null,"id":null})");  // the description
                                                                                 // leaves out what
                                                                                 // it leaves out
}

TEST_F(BaseMessagesTest, VersionResponseFromItsDescription) {
    auto response = VersionResponse::FromVersion(platform::version::Version(3, 1));
    EXPECT_EQ(response->Timestamp, Instant());
    EXPECT_EQ(
        Serializer::Serialize(response),
        R"({"majorversion":3,"minorversion":1,"patchversion":0,"id":null,"ts":"03052024060708009"})");
    EXPECT_EQ(VersionResponse::FromVersion(platform::version::Version(3, 1, 7, 2))->PatchVersion,
              7);

    response->MajorVersion = -1;
    response->PatchVersion = 4;
    EXPECT_EQ(response->ToVersion(), platform::version::Version(0, 1, 4));
}

TEST_F(BaseMessagesTest, NewestPrefersTheFirstOnATie) {
    auto a = std::make_shared<NetworkResponse>();
    auto b = std::make_shared<NetworkResponse>();
    EXPECT_EQ(NetworkResponse::Newest(a, b), a);
    b->Timestamp = Instant().AddSeconds(1);
    EXPECT_EQ(NetworkResponse::Newest(a, b), b);
    EXPECT_EQ(NetworkResponse::Newest(b, a), b);
    EXPECT_EQ(NetworkResponse::Newest<NetworkResponse>(nullptr, a), a);
}

std::shared_ptr<PatchOperationSelection> Link(
    std::string name, std::vector<std::int32_t> indices = {},
    std::shared_ptr<PatchOperationSelection> child = nullptr, bool withIndices = false) {
    auto s = std::make_shared<PatchOperationSelection>(std::move(name));
    if (withIndices || !indices.empty())
        s->ArrayIndices = std::make_shared<std::vector<std::int32_t>>(indices);
    s->ChildSelection = std::move(child);
    return s;
}

TEST(PatchOperationManagementTest, MatchingRules) {
    const auto set = OperationType::SET;
    struct Case {
        const char* name;
        std::shared_ptr<PatchOperation> a, b;
        bool match;
    } cases[] = {
        {"same chain", Op(set, Link("contract", {}, Link("salary"))),
         Op(set, Link("contract", {}, Link("salary"))), true},
        {"other type", Op(set, Link("energy")), Op(OperationType::INCREMENT, Link("energy")),
         false},
        {"other name", Op(set, Link("energy")), Op(set, Link("Energy")), false},
        {"depth", Op(set, Link("contract")), Op(set, Link("contract", {}, Link("salary"))), false},
        {"same indices", Op(set, Link("players", {4, 7})), Op(set, Link("players", {4, 7})), true},
        {"index order", Op(set, Link("players", {4, 7})), Op(set, Link("players", {7, 4})), false},
        {"index count", Op(set, Link("players", {4})), Op(set, Link("players", {4, 7})), false},
        {"empty and absent indices", Op(set, Link("players", {}, nullptr, true)),
         Op(set, Link("players")), false},
        {"both without selection", Op(set, nullptr), Op(set, nullptr), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NetworkRequest::MatchPatchOperation(*c.a, *c.b), c.match);
        EXPECT_EQ(NetworkRequest::MatchPatchOperation(*c.b, *c.a), c.match);
    }
}

TEST(PatchOperationManagementTest, AddReplacesMatchesAndRemoveCounts) {
    NetworkRequest request;
    EXPECT_FALSE(request.HasPatchOperations());
    EXPECT_EQ(request.NumPatchOperations(), 0u);
    EXPECT_FALSE(request.HasPatchOperationSet({"energy"}));
    EXPECT_EQ(request.RemovePatchOperationSet({"energy"}), 0u);
    EXPECT_EQ(request.PatchOperations, nullptr);

    request.AddPatchOperationSet({"energy"});
    request.AddPatchOperationSet({"goals"});
    request.AddPatchOperationSet({"energy"});
    request.AddPatchOperationIncrement({"energy"});
    ASSERT_EQ(request.NumPatchOperations(), 3u);
    EXPECT_EQ((*request.PatchOperations)[0]->RootSelection->DataMemberName, "goals");
    EXPECT_EQ((*request.PatchOperations)[1]->RootSelection->DataMemberName, "energy");
    EXPECT_TRUE(request.HasPatchOperationSet({"energy"}));
    EXPECT_TRUE(request.HasPatchOperationIncrement({"energy"}));
    EXPECT_FALSE(request.HasPatchOperationIncrement({"goals"}));

    request.AddPatchOperationSet({"contract", "salary"});
    EXPECT_EQ(request.RemovePatchOperationSet({"contract"}), 0u);
    EXPECT_EQ(request.RemovePatchOperationSet({"contract", "salary"}), 1u);
    EXPECT_EQ(request.RemovePatchOperationIncrement({"energy"}), 1u);

    // Duplicates that arrived from elsewhere all go; an element of the list may be the pattern.
    request.PatchOperations->push_back(Op(OperationType::SET, Link("goals")));
    EXPECT_EQ(request.RemovePatchOperation(*request.PatchOperations->front()), 2u);
    EXPECT_EQ(request.NumPatchOperations(), 1u);
    EXPECT_FALSE(request.HasPatchOperationSet({"goals"}));
}

TEST(PatchOperationManagementTest, NoNamesLogsAndAddsAnOperationWithoutSelection) {
    ClearLog();
    NetworkRequest request;
    request.AddPatchOperationSet({});
    EXPECT_EQ(Warnings(),
              std::vector<std::string>{"Cannot add patch operation with no data member name"});
    ASSERT_EQ(request.NumPatchOperations(), 1u);
    EXPECT_EQ(request.PatchOperations->front()->RootSelection, nullptr);
    EXPECT_TRUE(request.Validate());
}

// A team request that breaks three rules.
std::shared_ptr<TeamRequest> BrokenTeam() {
    auto r = std::make_shared<TeamRequest>();
    r->Goals = -1;
    r->Energy = 2;
    return r;
}

TEST(ValidateTest, CollectsEveryFailedRule) {
    std::string text = "stale";
    EXPECT_FALSE(BrokenTeam()->Validate(text));
    EXPECT_EQ(text,
              "TeamRequest: 'this.Players' is null; "
              "TeamRequest: 'this.Goals' is less than minimum of 0, or is null; "
              "TeamRequest: 'this.Energy' is outside range of 0 to 1, or is null");
    EXPECT_FALSE(BrokenTeam()->Validate());

    auto fine = std::make_shared<TeamRequest>();
    fine->Players = std::make_shared<std::vector<std::shared_ptr<Player>>>(1);
    EXPECT_FALSE(fine->Validate(text));
    EXPECT_EQ(text, "TeamRequest: 'this.Players[i]' is null");
    fine->Players->front() = std::make_shared<Player>();
    fine->Energy = std::numeric_limits<float>::quiet_NaN();  // a NaN passes a range
    EXPECT_TRUE(fine->Validate(text));
    EXPECT_EQ(text, "");

    const std::shared_ptr<NetworkMessageContent> base = BrokenTeam();
    EXPECT_FALSE(base->Validate(text));  // through the base: the class's own rules
    EXPECT_EQ(text.substr(0, 36), "TeamRequest: 'this.Players' is null;");
}

TEST(ValidateTest, PatchOperationsNarrowTheRules) {
    struct Case {
        const char* name;
        std::function<void(TeamRequest&)> add;
        std::string text;
    } cases[] = {
        {"SET of a valid member", [](TeamRequest& r) { r.AddPatchOperationSet({"budget"}); }, ""},
        {"SET of a broken member", [](TeamRequest& r) { r.AddPatchOperationSet({"goals"}); },
         "TeamRequest: 'this.Goals' is less than minimum of 0, or is null"},
        {"INCREMENT is never checked",
         [](TeamRequest& r) { r.AddPatchOperationIncrement({"goals"}); }, ""},
        {"every operation runs",
         [](TeamRequest& r) {
             r.AddPatchOperationSet({"energy"});
             r.AddPatchOperationSet({"goals"});
         },
         "TeamRequest: 'this.Energy' is outside range of 0 to 1, or is null; "
         "TeamRequest: 'this.Goals' is less than minimum of 0, or is null"},
        {"nested object",
         [](TeamRequest& r) {
             r.Contract = std::make_shared<PlayerContract>();
             r.Contract->Salary = -5;
             r.AddPatchOperationSet({"contract", "salary"});
         },
         "PlayerContract: 'this.Salary' is less than minimum of 0, or is null"},
        {"child looked up among the class's own ids",
         [](TeamRequest& r) {
             r.AddPatchOperationSet({"contract", "goals"});
         },
         "TeamRequest: 'this.Goals' is less than minimum of 0, or is null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = BrokenTeam();
        c.add(*request);
        std::string text;
        EXPECT_EQ(request->Validate(text), c.text.empty());
        EXPECT_EQ(text, c.text);
    }
}

TEST(FormulaTest, SchemaTextOfAClass) {
    EXPECT_EQ(NetworkMessageContent::Formula(nullptr), "");
    EXPECT_EQ(NetworkMessageContent::Formula(&PlayerContract::Desc()),
              "[PlayerContract]\n"
              "{\n"
              "    Int32           Salary (salary)\n"
              "    Int32           Years (yrs)\n"
              "}\n");
    EXPECT_EQ(NetworkMessageContent::Formula(&VersionResponse::Desc(), 1),
              "    {\n"
              "        Int32           MajorVersion (majorversion)\n"
              "        Int32           MinorVersion (minorversion)\n"
              "        Int32           PatchVersion (patchversion)\n"
              "        [NetworkDatabaseResponse]\n"
              "        String          Identifier (id)\n"
              "        [NetworkResponse]\n"
              "        DateTime        Timestamp (ts)\n"
              "    }\n");
}

// Nested data contracts expand; a class that holds itself stops; a member without a key says so.
struct Roster : common::reflection::Described {
    common::reflection::Array<std::shared_ptr<Player>> Players;
    std::shared_ptr<PatchOperationSelection> Selection;
    bool Dirty = false;
    static const common::reflection::ClassDesc& Desc() {
        static const common::reflection::ClassDesc& d = *new common::reflection::ClassDesc(
            common::reflection::ClassBuilder<Roster>("Roster")
                .DataContract()
                .Member<&Roster::Players>("Players", "p")
                .Member<&Roster::Selection>("Selection", "s")
                .Property<&Roster::Dirty>("Dirty")
                .Build());
        return d;
    }
    const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

TEST(FormulaTest, NestedClassesAndMissingKeys) {
    EXPECT_EQ(
        NetworkMessageContent::Formula(&Roster::Desc()),
        "[Roster]\n"
        "{\n"
        "    Player          Players (p)\n"
        "    {\n"
        "        Single          Energy (energy)\n"
        "        String          Name (name)\n"
        "    }\n"
        "    PatchOperationSelection Selection (s)\n"
        "    {\n"
        "        String          DataMemberName (n)\n"
        "        Int32           ArrayIndices (i)\n"
        "        PatchOperationSelection ChildSelection (s)\n"
        "    }\n"
        "    Boolean         Dirty ([DataMember attribute for property \"Dirty\" is missing!])\n"
        "}\n");
}

TEST(IdLookUpTest, OwnIdsBothWaysAndFixedErrors) {
    EXPECT_EQ(Player::SerializationIdToFieldName("energy"), "Energy");
    EXPECT_EQ(Player::FieldNameToSerializationId("Name"), "name");
    EXPECT_EQ(TeamRequest::SerializationIdToFieldName("goals"), "Goals");
    struct Case {
        std::function<void()> call;
        std::string message;
    } cases[] = {
        {[] { Player::SerializationIdToFieldName("jnum"); },
         "jnum is not a valid serialization id for message Player"},
        {[] { Player::FieldNameToSerializationId("energy"); },
         "energy is not a valid field name for message Player"},
        {[] { TeamRequest::SerializationIdToFieldName("id"); },
         "id is not a valid serialization id for message TeamRequest"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const platform::errors::ArgumentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(InterfacesTest, PairAndDatabaseItem) {
    Player player;
    IPair<float, std::optional<std::string>>& pair = player;
    pair.SetPairFirst(0.5f);
    pair.SetPairSecond("Ann");
    EXPECT_EQ(player.Energy, 0.5f);
    EXPECT_EQ(pair.GetPairSecond(), "Ann");

    TeamRequest request;
    IDatabaseItem& item = request;
    item.SetIdentifier("t9");
    EXPECT_EQ(request.Identifier, "t9");
    NetworkDatabaseResponse response;
    static_cast<IDatabaseItem&>(response).SetIdentifier("r1");
    EXPECT_EQ(static_cast<const IDatabaseItem&>(response).GetIdentifier(), "r1");
}

}  // namespace
}  // namespace network::core::message

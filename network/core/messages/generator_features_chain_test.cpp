// The message generator on its second feature schema
// (schema/generator_features_chain.json), which imports the first and is
// imported by it: class chains across the two files, members of network base
// classes and of configuration classes, public names, credential marks,
// hand-written types outside the schema namespaces, the file default of
// request validation and count rules that also report absence.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "common/reflection/class_desc.h"
#include "common/settings/settings.h"
#include "network/core/messages/feature_chain_leaf.h"
#include "network/core/messages/feature_public_record.h"
#include "network/core/messages/generator_features.h"
#include "network/core/messages/generator_features_chain.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "testing/messages/message_checks.h"

namespace Feature::Chain {
namespace {

using common::json::Deserializer;
using common::json::Serializer;
using common::settings::SettingsEnvironment;
using network::core::message::NetworkDatabaseRequest;
using network::core::message::NetworkDatabaseResponse;
using network::core::message::NetworkMessageContent;
using network::core::message::NetworkRequest;
using network::core::message::NetworkResponse;
using network::core::message::PatchOperation;
using network::core::message::PatchOperationSelection;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::ValidationTexts;
using test_kit::messages::Vec;
using Text = std::optional<std::string>;

// Expected texts repeat this pair wherever a message writes its time: month, day, year, hour,
// minute, second and millisecond run together, here midnight of 1 January 2024. It is a macro
// because adjacent string literals join at compile time, so TS can stand between raw strings where
// a constant could not.
#define TS "\"ts\":\"01012024000000000\""

// A zero argument leaves its key out of the written text: MakeChainLeaf(0, 1) appears in the
// ChainHolder row as {"weight":1}.
std::shared_ptr<ChainLeaf> MakeChainLeaf(std::int32_t level, std::int32_t weight) {
    auto leaf = std::make_shared<ChainLeaf>();
    leaf->Level = level;
    leaf->Weight = weight;
    return leaf;
}

std::shared_ptr<Feature::Sample::Leaf> MakeLeaf(std::int32_t v) {
    auto leaf = std::make_shared<Feature::Sample::Leaf>();
    leaf->value = v;
    return leaf;
}

class ChainTest : public ::testing::Test {
protected:
    // Must stay declared before useClock_, which is built from it. Members are destroyed in
    // reverse order, so the override ends while the clock still exists. No test here moves the
    // clock, which is why "ts" can be compared with the fixed text of TS.
    platform::time::ManualClock clock_;
    platform::time::ScopedClockOverride useClock_{clock_};
};

// ---- the contract checks of the kit, one row per class ----

std::vector<MessageRow> ChainRows() {
    using NMC = NetworkMessageContent;
    // A row holds a name, a function that fills an object, the text of an object as constructed
    // and the text after filling. googletest builds the rows before any test fixture exists, so
    // texts that contain a time are written out as literals instead of being serialized here.
    std::vector<MessageRow> rows;
    rows.push_back(Row<ChainLeaf, NMC>(
        "ChainLeaf",
        [](auto& m) {
            m.Level = 2;
            m.Weight = 3;
        },
        "{}", R"({"level":2,"weight":3})"));
    // The null element must survive as null in the array, while members at zero inside the present
    // leaves leave no key at all.
    rows.push_back(Row<Feature::Sample::ChainHolder, NMC>(
        "ChainHolder",
        [](auto& m) {
            m.Leaf = MakeChainLeaf(0, 1);
            m.Leaves = Vec<std::shared_ptr<ChainLeaf>>({MakeChainLeaf(1, 0), nullptr});
        },
        "{}", R"({"leaf":{"weight":1},"leaves":[{"level":1},null]})"));
    // A class derived from a network base writes the base's keys before and again after its own
    // members, hence the doubled "ts" and "id". An absent "id" is still written as null, but a
    // Score of 0 is left out.
    rows.push_back(Row<ListedRecord, NetworkDatabaseResponse>(
        "ListedRecord",
        [](auto& m) {
            m.Identifier = "r";
            m.Score = 4;
        },
        "{" TS R"(,"id":null,"id":null,)" TS "}", "{" TS R"(,"id":"r","score":4,"id":"r",)" TS "}"));
    // A reading makes elements of the declared class, which writes itself
    // otherwise than a derived one; so the sample holds one of those (the
    // derived elements: ElementsAreWrittenAndValidatedByTheirRunTimeClass...).
    rows.push_back(Row<RecordList, NetworkResponse>(
        "RecordList",
        [](auto& m) {
            // A plain NetworkDatabaseResponse writes "id" and "ts" once. The two "ts" pairs around
            // "records" come from RecordList, which derives from a network base and so writes that
            // base's key on both sides.
            auto record = std::make_shared<NetworkDatabaseResponse>();
            record->Identifier = "a";
            m.Records = Vec<std::shared_ptr<NetworkDatabaseResponse>>({record, nullptr});
        },
        "{" TS "," TS "}", "{" TS R"(,"records":[{"id":"a",)" TS R"(},null],)" TS "}"));
    // The section's "tag" and "leaves" appear although the row does not set them, because its
    // constructor makes them present and empty, and a present value is written even when it is
    // empty.
    rows.push_back(Row<UsesConfig, NMC>(
        "UsesConfig",
        [](auto& m) {
            m.Section = std::make_shared<Feature::Sample::FeatureSection>();
            m.Section->Weight = 0.5;
        },
        "{}", R"({"section":{"weight":0.5,"tag":"","leaves":[]}})"));
    // With no members of its own the class must still write both rounds of base keys, with the
    // commas between them right.
    rows.push_back(Row<NoMembers, NetworkDatabaseResponse>(
        "NoMembers", [](auto& m) { m.Identifier = "n"; }, "{" TS R"(,"id":null,"id":null,)" TS "}",
        "{" TS R"(,"id":"n","id":"n",)" TS "}"));
    rows.push_back(Row<PublicRecord, NMC>(
        "PublicRecord", [](auto& m) { m.Title = "t"; }, "{}", R"({"title":"t"})"));
    rows.push_back(Row<HoldsPublic, NMC>(
        "HoldsPublic",
        [](auto& m) {
            m.Record = std::make_shared<PublicRecord>();
            m.Record->Title = "t";
        },
        "{}", R"({"record":{"title":"t"}})"));
    // A secret mark does not hide a member from this serializer: "password" and "codes" come out
    // in full, and an absent text inside the list is written as null.
    rows.push_back(Row<Credentials, NetworkRequest>(
        "Credentials",
        [](auto& m) {
            m.User = "u";
            m.Password = "p";
            m.Codes = Vec<Text>({"c", std::nullopt});
        },
        "{}", R"({"user":"u","password":"p","codes":["c",null]})"));
    rows.push_back(Row<EnvironmentResponse, NetworkResponse>(
        "EnvironmentResponse", [](auto& m) { m.Environment = SettingsEnvironment::PRODUCTION; }, "{" TS "," TS "}",
        "{" TS R"(,"environment":2,)" TS "}"));
    rows.push_back(Row<DefaultRequest, NetworkDatabaseRequest>(
        "DefaultRequest", [](auto& m) { m.Name = "x"; }, R"({"id":null,"id":null})",
        R"({"id":null,"name":"x","id":null})"));
    rows.push_back(Row<PatchAwareRequest, NetworkDatabaseRequest>(
        "PatchAwareRequest", [](auto& m) { m.Name = "x"; }, R"({"id":null,"id":null})",
        R"({"id":null,"name":"x","id":null})"));
    rows.push_back(Row<Counted, NMC>(
        "Counted",
        [](auto& m) {
            m.Players = Vec<std::shared_ptr<Feature::Sample::Leaf>>({MakeLeaf(1)});
            m.Tags = Vec<Text>({"a"});
        },
        "{}", R"({"players":[{"v":1}],"tags":["a"]})"));
    // The default text is taken from FeatureTables itself: Bonus at its default leaves no key, so
    // a fresh ChainTables must read exactly like its base. The filled sample empties the arrays to
    // keep the text short, which leaves "leaf", made by the constructor, and "bonus" after them.
    rows.push_back(Row<ChainTables, void>(
        "ChainTables",
        [](auto& m) {
            m.AllLevels = Vec<std::shared_ptr<Feature::Sample::FeatureWeighted>>({});
            m.Chosen = Vec<std::shared_ptr<Feature::Sample::FeatureWeighted>>({});
            m.Repeated = Vec<std::shared_ptr<Feature::Sample::FeatureWeighted>>({});
            m.Tickets = Vec<std::shared_ptr<Feature::Sample::FeatureTicket>>({});
            m.Levels = Vec<std::shared_ptr<Feature::Sample::FeatureLeaf>>({});
            m.Bonus = 2;
        },
        Serializer::Serialize(Feature::Sample::FeatureTables()), R"({"all":[],"chosen":[],"repeated":[],"tickets":[],"levels":[],"leaf":{},"bonus":2})"));
    return rows;
}

// googletest ties a parametrised test to its instantiation through the suite class, so a class of
// its own keeps these rows apart from other suites built on MessageRowTest.
class ChainRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(ChainRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The row's name becomes the last part of the test name. googletest demands that these be unique
// within the suite and hold nothing but letters, digits and underscores, so a new row must follow
// that too.
INSTANTIATE_TEST_SUITE_P(Chain, ChainRowTest, ::testing::ValuesIn(ChainRows()),
                         [](const auto& info) { return info.param.name; });

// ---- class chains across the two files ----

TEST_F(ChainTest, AConfigurationBaseOfTheOtherFileFillsItsTablesFirst) {
    ChainTables m;
    ASSERT_TRUE(m.AllLevels);
    EXPECT_EQ(m.AllLevels->size(), 6u) << "the base's pre-filled array";
    // The keys run upward from 0, so index 5 of the six elements must hold the last one, CRITICAL.
    EXPECT_EQ((*m.AllLevels)[5]->Level, Enum::Shared::LogLevel::CRITICAL);
    EXPECT_EQ(m.Levels->size(), 12u);
    ChainTables other;
    // This compares pointers, not contents: the two elements are equal in value, and sharing one
    // would let a change to one object show in the other.
    EXPECT_NE((*m.AllLevels)[0], (*other.AllLevels)[0]) << "every object has its own elements";
    // Levels is declared in the base, so the refill to 12 elements shows that AssertNoNull of the
    // derived class reaches the base's members.
    m.Levels = nullptr;
    m.AssertNoNull();
    EXPECT_EQ(m.Levels->size(), 12u);
    // The first element has level 0, which is left out and gives {}; the second shows its level 1.
    EXPECT_TRUE(Serializer::Serialize(m).starts_with(R"({"all":[{},{"level":1},)"));
    m.Bonus = 1;
    EXPECT_NE(Serializer::Serialize(m).find(R"(,"leaf":{},"bonus":1})"), std::string::npos)
        << "the base's members first";
}

TEST_F(ChainTest, AMemberOfTheLastClassOfTheChainIsReadBackAsThatClass) {
    // Checked at compile time: the holder's member has the last class of the chain as its type,
    // and the two levels above it are abstract, so a reader could not create them.
    static_assert(std::is_same_v<decltype(Feature::Sample::ChainHolder::Leaf), std::shared_ptr<ChainLeaf>>);
    static_assert(std::is_abstract_v<Feature::Sample::ChainRoot> && std::is_abstract_v<ChainLeafBase>);
    const auto m = Deserializer::Deserialize<Feature::Sample::ChainHolder>(
        R"({"leaf":{"level":2,"weight":3},"leaves":[{"level":-1}]})");
    ASSERT_TRUE(m->Leaf);
    EXPECT_TRUE(ChainLeaf::Desc().Describes(*m->Leaf));
    EXPECT_EQ(m->Leaf->Score(), 6) << "the virtual operation of the middle level, implemented last";
    // The array element has level -1 and no weight, which would break a rule on each of two
    // levels. Validate still passes because Leaves is exempt, so the next step breaks the single
    // leaf instead.
    EXPECT_TRUE(m->Validate()) << "the array is not validated";

    // Weight 0 misses the minimum of 1 and Level -1 the minimum of 0. The texts come from the
    // level that declares the rule, starting at the most derived one that has rules.
    m->Leaf->Level = -1;
    m->Leaf->Weight = 0;
    EXPECT_EQ(ValidationTexts(*m), (std::vector<std::string>{
                                "ChainLeafBase: 'this.Weight' is less than minimum of 1, or is null",
                                "ChainRootBase: 'this.Level' is less than minimum of 0, or is null",
                            }))
        << "each level's rules, nearest first";
}

// ---- an array of a network base class ----

TEST_F(ChainTest, ElementsAreWrittenAndValidatedByTheirRunTimeClassAndReadAsTheDeclaredOne) {
    RecordList m;
    auto listed = std::make_shared<ListedRecord>();
    listed->Identifier = "a";
    // Score exists in ListedRecord alone, so a negative value shows in the text and in validation
    // when the element is treated by its run-time class, and in neither when it is treated as the
    // declared class.
    listed->Score = -1;
    auto plain = std::make_shared<NetworkDatabaseResponse>();
    plain->Identifier = "b";
    m.Records = Vec<std::shared_ptr<NetworkDatabaseResponse>>({listed, plain});

    const std::string text = Serializer::Serialize(m);
    EXPECT_NE(text.find(R"("id":"a","score":-1)"), std::string::npos) << text;
    EXPECT_EQ(ValidationTexts(m),
              (std::vector<std::string>{"ListedRecord: 'this.Score' is less than minimum of 0, or is null"}));

    // Read back, each element is of the declared class: only "ts" and "id" survive.
    const auto read = Deserializer::Deserialize<RecordList>(text);
    // Stops the test here if the array is missing or short, since the lines below index into it.
    ASSERT_TRUE(read->Records && read->Records->size() == 2u);
    for (const auto& element : *read->Records)
        EXPECT_TRUE(NetworkDatabaseResponse::Desc().Describes(*element));
    EXPECT_EQ((*read->Records)[0]->Identifier, "a");
    // Both elements now have the short form with one "id" and one "ts"; the doubled keys and the
    // score that ListedRecord wrote are gone.
    EXPECT_EQ(Serializer::Serialize(read), "{" TS R"(,"records":[{"id":"a",)" TS R"(},{"id":"b",)" TS "}]," TS "}");
    EXPECT_TRUE(read->Validate()) << "the derived class's rule went with its member";
}

// ---- a configuration class as a message member ----

TEST_F(ChainTest, AConfigurationMemberIsValidatedThroughItsOwnValidate) {
    UsesConfig m;
    EXPECT_TRUE(m.Validate()) << "an absent member passes";
    m.Section = std::make_shared<Feature::Sample::FeatureSection>();
    // Weight 2 lies above the maximum of 1 and the single leaf is null. Both texts must carry the
    // section's class name, not that of UsesConfig, since the section's own rules produce them.
    m.Section->Weight = 2;
    m.Section->Leaves = Vec<std::shared_ptr<Feature::Sample::FeatureLeaf>>({nullptr});
    EXPECT_EQ(ValidationTexts(m), (std::vector<std::string>{
                               "FeatureSection: 'this.Weight' is outside range of 0 to 1, or is null",
                               "FeatureSection: 'this.Leaves[i]' is null",
                           }));
}

// ---- public names ----

TEST_F(ChainTest, TheGeneratedBaseCarriesThePublicNameOfItsHandWrittenClass) {
    EXPECT_EQ(PublicRecordBase::Desc().Name(), "PublicRecord");
    // The empty record is present but has no Title, which is what the validation text below
    // reports.
    const auto m = Deserializer::Deserialize<HoldsPublic>(R"({"record":{}})");
    ASSERT_TRUE(m->Record);
    EXPECT_TRUE(PublicRecord::Desc().Describes(*m->Record)) << "readers create the hand-written class";
    EXPECT_EQ(ValidationTexts(*m), (std::vector<std::string>{"PublicRecord: 'this.Title' is null"}));
    // The error is caught by hand because its text matters: it must give the public name, although
    // the look-up is inherited from PublicRecordBase. ADD_FAILURE covers the case that nothing is
    // thrown.
    try {
        PublicRecord::SerializationIdToFieldName("nosuchkey");
        ADD_FAILURE() << "no error";
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "nosuchkey is not a valid serialization id for message PublicRecord");
    }
}

// ---- credential marks ----

TEST_F(ChainTest, SecretMarksReachTheDescription) {
    // FindMember takes the C++ member name, not the JSON key, so it is "User" here and "user" in
    // the text.
    const auto& desc = Credentials::Desc();
    EXPECT_FALSE(desc.FindMember("User")->secret);
    EXPECT_TRUE(desc.FindMember("Password")->secret);
    EXPECT_TRUE(desc.FindMember("Codes")->secret);
    EXPECT_TRUE(desc.FindMember("Codes")->type->IsList());
    // One marked member is enough for HoldsSecrets; the unmarked User does not change the answer.
    EXPECT_TRUE(common::reflection::HoldsSecrets(desc));
    EXPECT_FALSE(common::reflection::HoldsSecrets(RecordList::Desc()));
    EXPECT_FALSE(common::reflection::HoldsSecrets(Feature::Sample::ChainHolder::Desc()));
}

// ---- a hand-written enumeration outside the schema namespaces ----

TEST_F(ChainTest, AnEnumerationNamedByItsCppNameIsReadBackThroughTheReader) {
    static_assert(std::is_same_v<decltype(EnvironmentResponse::Environment), SettingsEnvironment>);
    // The reader accepts the number as well as the enumerator's name, while the writer gives the
    // number, such as 2 for PRODUCTION in the row above.
    EXPECT_EQ(Deserializer::Deserialize<EnvironmentResponse>(R"({"environment":1})")->Environment,
              SettingsEnvironment::TEST);
    EXPECT_EQ(Deserializer::Deserialize<EnvironmentResponse>(R"({"environment":"PRODUCTION"})")->Environment,
              SettingsEnvironment::PRODUCTION)
        << "the reader finds the enumeration's own member table";
    EXPECT_EQ(Serializer::Serialize(EnvironmentResponse()), "{" TS "," TS "}") << "DEVELOPMENT is the default";
}

// ---- the file default of request validation ----

TEST_F(ChainTest, RequestsFollowTheFileDefaultUnlessTheySayOtherwise) {
    // The empty Name breaks a minimum length of 1, while the patch selects "other", a key that is
    // not Name's. A class that validates plainly therefore reports Name and a patch-aware one has
    // nothing to report.
    const auto withUnrelatedPatch = [](auto& m) {
        m.Name = "";
        m.AddPatchOperationSet({"other"});
    };
    DefaultRequest plainByFile;
    withUnrelatedPatch(plainByFile);
    EXPECT_EQ(ValidationTexts(plainByFile),
              (std::vector<std::string>{"DefaultRequest: 'this.Name' is less than minimum of 1, or is null"}))
        << "this file validates requests plainly";
    PatchAwareRequest patchByClass;
    withUnrelatedPatch(patchByClass);
    EXPECT_TRUE(patchByClass.Validate()) << "the class's own \"validation\" wins";

    // This class comes from the other schema, and its empty TeamName would be reported if the
    // whole object were checked.
    Feature::Sample::PatchRequest patchByDefault;
    patchByDefault.TeamName = "";
    patchByDefault.AddPatchOperationSet({"other"});
    EXPECT_TRUE(patchByDefault.Validate()) << "a file without a default validates requests patch-aware";

    EXPECT_EQ(ValidationTexts(Counted()).size(), 4u) << "content classes validate every member";
}

// ---- count rules that also report absence ----

TEST_F(ChainTest, AnAbsentArrayReportsTheCountTextThenTheNullText) {
    const std::string playersCount = "Counted: 'this.Players' is less than minimum of 1, or is null";
    const std::string playersNull = "Counted: 'this.Players' is null";
    const std::string tagsCount = "Counted: 'this.Tags' is outside range of 1 to 2, or is null";
    const std::string tagsNull = "Counted: 'this.Tags' is null";
    // The change is a plain function pointer, which the captureless lambdas below convert to; a
    // lambda that captures would not compile here.
    struct Case {
        const char* name;
        void (*change)(Counted&);
        std::vector<std::string> texts;
    };
    // Absence fails both the count rule and the null rule, in that order, whereas an empty array
    // is present and fails the count alone. Three tags exceed the maximum of 2.
    const Case cases[] = {
        {"absent", [](Counted&) {}, {playersCount, playersNull, tagsCount, tagsNull}},
        {"empty",
         [](Counted& m) {
             m.Players = Vec<std::shared_ptr<Feature::Sample::Leaf>>({});
             m.Tags = Vec<Text>({});
         },
         {playersCount, tagsCount}},
        {"too long",
         [](Counted& m) {
             m.Players = Vec<std::shared_ptr<Feature::Sample::Leaf>>({MakeLeaf(0)});
             m.Tags = Vec<Text>({"a", "b", "c"});
         },
         {tagsCount}},
        {"elements of a present array are checked",
         [](Counted& m) {
             // The null player passes without a text and the second is reported by Leaf's own
             // rule. For tags, an empty text and an absent one give the same text.
             m.Players = Vec<std::shared_ptr<Feature::Sample::Leaf>>({nullptr, MakeLeaf(-1)});
             m.Tags = Vec<Text>({"", std::nullopt});
         },
         {"Leaf: 'this.value' is less than minimum of 0, or is null",
          "Counted: 'this.Tags[i]' is less than minimum of 1, or is null",
          "Counted: 'this.Tags[i]' is less than minimum of 1, or is null"}},
        {"valid",
         [](Counted& m) {
             // A null element still counts towards the minimum of 1, and nothing checks players
             // for null elements.
             m.Players = Vec<std::shared_ptr<Feature::Sample::Leaf>>({nullptr});
             m.Tags = Vec<Text>({"a", "b"});
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Counted m;
        c.change(m);
        EXPECT_EQ(ValidationTexts(m), c.texts);
    }
}

TEST_F(ChainTest, ASetSelectingTheKeyChecksTheSame) {
    // Collects the texts for one selected key. The callback receives a string_view, so the text is
    // copied into out instead of keeping the view.
    const auto selected = [](const Counted& m, const char* key) {
        std::vector<std::string> out;
        m.ValidatePatchOperationSelection(PatchOperation::OperationType::SET, PatchOperationSelection(key),
                                          [&](std::string_view e) { out.emplace_back(e); });
        return out;
    };
    // Tags is absent as well, yet selecting "players" must bring up the texts of Players alone.
    Counted m;
    EXPECT_EQ(selected(m, "players"), (std::vector<std::string>{
                                          "Counted: 'this.Players' is less than minimum of 1, or is null",
                                          "Counted: 'this.Players' is null",
                                      }));
    m.Tags = Vec<Text>({});
    EXPECT_EQ(selected(m, "tags"),
              (std::vector<std::string>{"Counted: 'this.Tags' is outside range of 1 to 2, or is null"}));
}

}  // namespace
}  // namespace Feature::Chain

#undef TS

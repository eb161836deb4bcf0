/*
 * Checks how patch operations are written as JSON, how a selection chain finds the same member on
 * two objects, and what SET, INCREMENT and NO_OP then do to the target. The fixture builds a fresh
 * source and target for each of its tests, and Perform runs one operation from the first to the
 * second. Log lines count as results too: they are read back from a process-wide capture, which
 * therefore has to be cleared before the step being judged. AddFields, TrySelect and
 * TryGetPropertyName are also called directly, without an operation around them.
 */
#include "network/core/message/patch_operation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/json/serializer.h"
#include "network/core/message/test_messages.h"
#include "platform/errors/errors.h"

namespace network::core::message {
namespace {

using common::json::Serializer;
using common::reflection::ConstSlot;
using common::reflection::Slot;
using common::reflection::TypeOf;
using OperationType = PatchOperation::OperationType;
using Services::Sample::Player;
using Services::Sample::PlayerContract;
using Services::Sample::Score;
using Services::Sample::TeamRecord;
using Services::Sample::TeamRequest;
using testing::ClearLog;
using testing::MakePlayer;
using testing::Op;
using testing::Warnings;
using Text = std::optional<std::string>;

std::shared_ptr<PatchOperationSelection> Chain(const std::vector<std::string>& names) {
    return PatchOperationSelection::SimpleChained(names);
}

// Absent parts must appear as null rather than be dropped, and the keys keep the order o, s and n,
// i, s, because the comparison is on the exact text.
TEST(PatchOperationJsonTest, EveryKeyWrittenInTableOrder) {
    EXPECT_EQ(Serializer::Serialize(Op(OperationType::SET, Chain({"energy"}))),
              R"({"o":1,"s":{"n":"energy","i":null,"s":null}})");
    auto indexed = std::make_shared<PatchOperationSelection>(
        "players", std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{4, 7}),
        Chain({"energy"}));
    EXPECT_EQ(Serializer::Serialize(Op(OperationType::INCREMENT, indexed)),
              R"({"o":2,"s":{"n":"players","i":[4,7],"s":{"n":"energy","i":null,"s":null}}})");
    EXPECT_EQ(Serializer::Serialize(std::make_shared<PatchOperation>()), R"({"o":0,"s":null})");
}

TEST(SimpleChainedTest, OneLinkPerNameAndNothingForNoNames) {
    const auto chain = Chain({"contract", "salary"});
    ASSERT_TRUE(chain);
    EXPECT_EQ(chain->DataMemberName, "contract");
    EXPECT_FALSE(chain->ArrayIndices);
    ASSERT_TRUE(chain->ChildSelection);
    EXPECT_EQ(chain->ChildSelection->DataMemberName, "salary");
    EXPECT_FALSE(chain->ChildSelection->ChildSelection);

    ClearLog();
    EXPECT_EQ(Chain({}), nullptr);
    // The line is logged as an error, yet Warnings() returns it because it collects everything
    // from WARNING upwards.
    EXPECT_EQ(Warnings(),
              std::vector<std::string>{"Cannot add patch operation with no data member name"});
}

// A request as the client sends it and the stored record it patches.
class PerformOperationTest : public ::testing::Test {
protected:
    // The two source energies differ from each other and from the target's 0.5, so a test can tell
    // which source element landed at which position. MakePlayer runs once per position: one shared
    // player in all eight slots would make a change at one position show at the others.
    void SetUp() override {
        ClearLog();
        source->Players = std::make_shared<std::vector<std::shared_ptr<Player>>>();
        source->Players->push_back(MakePlayer(0.25f));
        source->Players->push_back(MakePlayer(0.75f));
        target->Players = std::make_shared<std::vector<std::shared_ptr<Player>>>();
        for (int i = 0; i < 8; ++i) target->Players->push_back(MakePlayer(0.5f));
    }

    bool Perform(OperationType type, std::shared_ptr<PatchOperationSelection> selection) {
        return PatchOperation(type, std::move(selection)).PerformOperation(source, target);
    }

    // The two classes differ on purpose: members are paired by property name, while some member
    // types do not match and Founded exists on the source alone.
    std::shared_ptr<TeamRequest> source = std::make_shared<TeamRequest>();
    std::shared_ptr<TeamRecord> target = std::make_shared<TeamRecord>();
};

TEST_F(PerformOperationTest, SetCopiesValuesAndSharesObjects) {
    source->Goals = 3;
    source->Contract = std::make_shared<PlayerContract>();
    // The source's Score stays null, so the target needs a value here for the later clearing to be
    // visible.
    target->Score = std::make_shared<Score>();

    EXPECT_TRUE(Perform(OperationType::SET, Chain({"goals"})));
    EXPECT_EQ(target->Goals, 3);
    EXPECT_TRUE(Perform(OperationType::SET, Chain({"contract"})));
    EXPECT_EQ(target->Contract, source->Contract);  // the same object, not a copy
    EXPECT_TRUE(Perform(OperationType::SET, Chain({"score"})));
    EXPECT_EQ(target->Score, nullptr);  // an absent source value clears
    source->Contract->Salary = 900;
    // After the contract was set above, both sides hold the same object, and the 900 just written
    // would already show on the target. A separate contract makes the nested SET prove that it
    // copies the number.
    target->Contract = std::make_shared<PlayerContract>();
    EXPECT_TRUE(Perform(OperationType::SET, Chain({"contract", "salary"})));
    EXPECT_EQ(target->Contract->Salary, 900);
    EXPECT_TRUE(Warnings().empty());
}

// Tags is a list in the request and an array in the record, so SET has to build a new container
// instead of sharing the source's. The null entry in the middle must survive the copy.
TEST_F(PerformOperationTest, SetFromListToArrayMakesANewArray) {
    source->Tags = std::make_shared<std::vector<Text>>(std::vector<Text>{"a", std::nullopt, "c"});
    EXPECT_TRUE(Perform(OperationType::SET, Chain({"tags"})));
    ASSERT_TRUE(target->Tags);
    EXPECT_NE(target->Tags, source->Tags);
    EXPECT_EQ(*target->Tags, *source->Tags);

    // A null list gives a null array, not an empty one.
    source->Tags = nullptr;
    EXPECT_TRUE(Perform(OperationType::SET, Chain({"tags"})));
    EXPECT_EQ(target->Tags, nullptr);
}

TEST_F(PerformOperationTest, IndexedSelectionSetsAddressedElements) {
    auto selection = std::make_shared<PatchOperationSelection>(
        "players", std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{4, 7}),
        Chain({"energy"}));
    // Source element k goes to position indices[k]: element 0 (0.25) lands at 4 and element 1
    // (0.75) at 7, and the other six players keep 0.5.
    EXPECT_TRUE(Perform(OperationType::SET, selection));
    std::vector<float> energies;
    for (const auto& p : *target->Players) energies.push_back(p->Energy);
    EXPECT_EQ(energies, (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f, 0.25f, 0.5f, 0.5f, 0.75f}));

    // Adds to what the SET above left: 0.25 + 0.25 = 0.5 at position 4 and 0.75 + 0.75 = 1.5 at
    // position 7. The second sum is above the range Player::Validate accepts and is stored all the
    // same.
    EXPECT_TRUE(Perform(OperationType::INCREMENT, selection));
    EXPECT_FLOAT_EQ((*target->Players)[4]->Energy, 0.5f);
    EXPECT_FLOAT_EQ((*target->Players)[7]->Energy, 1.5f);
}

TEST_F(PerformOperationTest, IndicesOnTheLeafReplaceElements) {
    auto selection = std::make_shared<PatchOperationSelection>(
        "players", std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{5}));
    EXPECT_TRUE(Perform(OperationType::SET, selection));
    // Without a child link the element itself is replaced, so the target now shares the source's
    // player. One index uses source element 0 alone; element 1 plays no part.
    EXPECT_EQ((*target->Players)[5], (*source->Players)[0]);

    // Players cannot be added: the addressed element takes the source element.
    const auto before = (*target->Players)[2];
    (*selection->ArrayIndices)[0] = 2;
    // The selection is held by pointer, so the changed index takes effect without building a new
    // chain.
    EXPECT_TRUE(Perform(OperationType::INCREMENT, selection));
    EXPECT_EQ((*target->Players)[2], (*source->Players)[0]);
    EXPECT_NE((*target->Players)[2], before);
    EXPECT_EQ(Warnings(), std::vector<std::string>{"Cannot add objects Player and Player"});
}

TEST_F(PerformOperationTest, IncrementAddsByKind) {
    // 2147483647 + 1 wraps to -2147483648 instead of raising an error.
    target->Goals = std::numeric_limits<std::int32_t>::max();
    source->Goals = 1;
    EXPECT_TRUE(Perform(OperationType::INCREMENT, Chain({"goals"})));
    EXPECT_EQ(target->Goals, std::numeric_limits<std::int32_t>::min());

    source->Score = std::make_shared<Score>();
    source->Score->Points = 4;
    target->Score = std::make_shared<Score>();
    target->Score->Points = 6;
    EXPECT_TRUE(Perform(OperationType::INCREMENT, Chain({"score"})));
    EXPECT_EQ(target->Score->Points, 10);
    // The sum 6 + 4 is a new Score made by Add, so the target does not end up sharing the source's
    // object.
    EXPECT_NE(target->Score, source->Score);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(PerformOperationTest, IncrementOfDifferentKindsWarnsAndKeepsTheValue) {
    target->Budget = 5;
    source->Budget = 7;  // 64-bit in the request, 32-bit in the record
    // The call still returns true; the warning is the one sign that nothing was added. The
    // target's value is the first operand here and so is the one kept, unlike the indexed leaf
    // above, where the source element wins.
    EXPECT_TRUE(Perform(OperationType::INCREMENT, Chain({"budget"})));
    EXPECT_EQ(target->Budget, 5);
    EXPECT_EQ(Warnings(), std::vector<std::string>{"Cannot add objects 5 and 7"});
}

TEST_F(PerformOperationTest, UnknownIdWarnsFailsAndChangesNothing) {
    source->Goals = 3;
    EXPECT_FALSE(Perform(OperationType::SET, Chain({"nope"})));
    // The first line comes from TryGetPropertyName and the second from TrySelect, so their order
    // is fixed. Both name the source's class, where the id is looked up first.
    EXPECT_EQ(Warnings(), (std::vector<std::string>{
                              "Class TeamRequest had no property with a nope DataMember attribute",
                              "Class TeamRequest has no property with DataMember name nope!"}));

    // Deeper: the nested class lacks the id; the earlier links change nothing either.
    ClearLog();
    source->Contract = std::make_shared<PlayerContract>();
    target->Contract = std::make_shared<PlayerContract>();
    // Keeps the pointer, so the check below can tell an untouched contract from one that was
    // replaced.
    const auto contract = target->Contract;
    EXPECT_FALSE(Perform(OperationType::SET, Chain({"contract", "goals"})));
    EXPECT_EQ(target->Contract, contract);
    EXPECT_EQ(Warnings(),
              (std::vector<std::string>{
                  "Class PlayerContract had no property with a goals DataMember attribute",
                  "Class PlayerContract has no property with DataMember name goals!"}));
    // Goals is still 3 on the source and "goals" is a valid id on the outer class, so 0 here shows
    // that the failed nested look-up did not fall back to the outer object.
    EXPECT_EQ(target->Goals, 0);
}

TEST_F(PerformOperationTest, FailedSelectionsWithoutLogLines) {
    // An absent intermediate object, and a property the target's class lacks.
    source->Contract = std::make_shared<PlayerContract>();
    // The source has a contract but the target has none, so the chain breaks on the target's side.
    EXPECT_FALSE(Perform(OperationType::SET, Chain({"contract", "salary"})));
    // Founded is found on TeamRequest, which is why no warning appears, but TeamRecord has no
    // property of that name.
    EXPECT_FALSE(Perform(OperationType::SET, Chain({"founded"})));
    EXPECT_FALSE(PatchOperation(OperationType::SET, nullptr).PerformOperation(source, target));
    EXPECT_FALSE(
        PatchOperation(OperationType::SET, Chain({"goals"})).PerformOperation(source, nullptr));
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(PerformOperationTest, NoOpSelectsButChangesNothing) {
    source->Goals = 3;
    // True means that the selection worked, not that the target changed.
    EXPECT_TRUE(Perform(OperationType::NO_OP, Chain({"goals"})));
    EXPECT_EQ(target->Goals, 0);
}

TEST_F(PerformOperationTest, ErrorsRaisedOutOfTheOperation) {
    // Position 8 is outside the target's 8 players; position 4 was set before.
    auto selection = std::make_shared<PatchOperationSelection>(
        "players", std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{4, 8}));
    // Positions are handled in order: 4 is set before 8 raises the error, and nothing is rolled
    // back, as the check on position 4 below shows.
    EXPECT_THROW(Perform(OperationType::SET, selection), platform::errors::IndexOutOfRangeError);
    (*selection->ArrayIndices)[1] = -1;
    EXPECT_THROW(Perform(OperationType::SET, selection), platform::errors::IndexOutOfRangeError);
    EXPECT_EQ((*target->Players)[4], (*source->Players)[0]);

    // A 64-bit value into a 32-bit member.
    source->Budget = 1;
    // The types decide, not the value: 1 would fit into 32 bits, but the Int64 is refused anyway.
    // INCREMENT on the same pair of members warns instead of raising.
    EXPECT_THROW(Perform(OperationType::SET, Chain({"budget"})), platform::errors::ArgumentError);
}

TEST(TrySelectTest, PairsPerAddressedElementAndTheLeaf) {
    auto source = std::make_shared<TeamRequest>();
    auto target = std::make_shared<TeamRecord>();
    source->Players = std::make_shared<std::vector<std::shared_ptr<Player>>>(
        std::vector<std::shared_ptr<Player>>{MakePlayer(0.1f), MakePlayer(0.2f)});
    // Copies the container but shares the players. Target owners can thus be compared with source
    // elements, while clearing a target slot later leaves the source intact.
    target->Players = std::make_shared<std::vector<std::shared_ptr<Player>>>(*source->Players);
    auto selection = std::make_shared<PatchOperationSelection>(
        "players", std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{1, 0}),
        Chain({"name"}));
    std::vector<PatchOperationSelectionResultPair> pairs;
    const PatchOperationSelection* leaf = nullptr;
    ASSERT_TRUE(selection->TrySelect(source, target, leaf, pairs));
    EXPECT_EQ(leaf, selection->ChildSelection.get());
    ASSERT_EQ(pairs.size(), 2u);
    // The indices {1, 0} cross the pairs over: source 0 goes with target 1, and source 1 with
    // target 0.
    EXPECT_EQ(pairs[0].source.propertyOwner, (*source->Players)[0]);
    EXPECT_EQ(pairs[0].target.propertyOwner, (*source->Players)[1]);
    EXPECT_EQ(pairs[1].target.propertyOwner, (*source->Players)[0]);
    // The description carries the property name "Name", not the serialization id "name".
    EXPECT_EQ(pairs[0].source.propertyInfo->name, "Name");

    // A failing element leaves the pairs already made and no leaf.
    (*target->Players)[0] = nullptr;
    // TrySelect appends, so without this the two earlier pairs would be counted as well. Target
    // position 0 is addressed second, hence exactly one pair is made before the failure.
    pairs.clear();
    EXPECT_FALSE(selection->TrySelect(source, target, leaf, pairs));
    // The leaf still pointed to the child link from the first call; a failure has to reset it.
    EXPECT_EQ(leaf, nullptr);
    EXPECT_EQ(pairs.size(), 1u);
}

TEST(TryGetPropertyNameTest, SearchesOwnMembersThenBases) {
    ClearLog();
    std::string name;
    // Neither "id" nor "patchops" is declared by TeamRequest itself, so both are found through its
    // bases, and without a log line.
    EXPECT_TRUE(PatchOperationSelection("id").TryGetPropertyName(TeamRequest::Desc(), name));
    EXPECT_EQ(name, "Identifier");
    EXPECT_TRUE(PatchOperationSelection("patchops").TryGetPropertyName(TeamRequest::Desc(), name));
    EXPECT_EQ(name, "PatchOperations");
    EXPECT_FALSE(
        PatchOperationSelection("x").TryGetPropertyName(NetworkMessageContent::Desc(), name));
    EXPECT_EQ(Warnings(),
              std::vector<std::string>{"Class NetworkMessageContent doesn't have any properties"});
}

// AddFields on plain values: a + b of one kind, a otherwise.
template <class A, class B>
A Added(A a, B b) {
    // Since the result starts as a, a refused addition looks the same whether a was stored or
    // nothing was; the warnings checked by the caller tell a refusal from a sum.
    A result = a;
    PatchOperation::AddFields(ConstSlot(&TypeOf<A>(), &a), ConstSlot(&TypeOf<B>(), &b),
                              Slot{&TypeOf<A>(), &result});
    return result;
}

TEST(AddFieldsTest, SumsOfOneKindWrapAndOthersKeepTheFirst) {
    ClearLog();
    EXPECT_EQ(Added<std::int32_t>(std::numeric_limits<std::int32_t>::max(), 1),
              std::numeric_limits<std::int32_t>::min());
    // 4294967295 + 2 is 4294967297, which modulo 2^32 leaves 1.
    EXPECT_EQ(Added<std::uint32_t>(4294967295u, 2u), 1u);
    EXPECT_EQ(Added<std::int64_t>(std::numeric_limits<std::int64_t>::max(), std::int64_t{1}),
              std::numeric_limits<std::int64_t>::min());
    EXPECT_FLOAT_EQ(Added(1.5f, 0.25f), 1.75f);
    EXPECT_DOUBLE_EQ(Added(1.5, 0.25), 1.75);
    EXPECT_TRUE(Warnings().empty());

    // Operands of different width are not widened to a common type: Int32 with Int64 keeps the 2,
    // just as Double with Float below keeps 2.5.
    EXPECT_EQ(Added<std::int32_t>(2, std::int64_t{3}), 2);
    EXPECT_EQ(Added<std::int16_t>(2, std::int16_t{3}), 2);  // only the five kinds add
    EXPECT_EQ(Added(true, true), true);
    EXPECT_EQ(Added<Text>("a", Text("b")), "a");
    EXPECT_EQ(Added<double>(2.5, 1.0f), 2.5);
    // One warning per refused pair, in call order. Booleans are logged as True, and the float 1.0
    // as plain 1.
    EXPECT_EQ(Warnings(), (std::vector<std::string>{
                              "Cannot add objects 2 and 3", "Cannot add objects 2 and 3",
                              "Cannot add objects True and True", "Cannot add objects a and b",
                              "Cannot add objects 2.5 and 1"}));
}

}  // namespace
}  // namespace network::core::message

// Counting over record collections: goals for and against with own goals, a
// penalty record that is no goal, empty and absent lists, and the wrap.

#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "network/messages/player/record_counting.h"
#include "testing/records/record_makers.h"

namespace Message::Services::Player {
namespace {

using Ext = IPlayerRecordCollectionExtensions;
using RecordType = Enum::Services::Player::PlayerRecordType;
using test_kit::records::Counted;

// Wraps the type and count pairs in a real collection, so the tests can count through the
// collection as well as through its bare list.
std::shared_ptr<PlayerRecords> Collection(const Counted& counts) {
    auto records = PlayerRecords::Create();
    records->Records = test_kit::records::Records(counts);
    return records;
}

TEST(RecordCountingTest, GoalsForAndAgainstCountOwnGoalsOfTheOtherSide) {
    struct Case {
        const char* name;
        Counted mine;
        Counted theirs;
        std::int32_t goalsFor;
        std::int32_t goalsAgainst;
    };
    // In the first case 2 shots plus the opponent's own goal give 3 for, and the opponent's 4
    // shots plus none of my own goals give 4 against; the 9 passes add to neither.
    const std::vector<Case> cases = {
        {"two shots and an own goal of the opponent",
         {{RecordType::SHOT_SUCCESS, 2}, {RecordType::PASS_SUCCESS, 9}},
         {{RecordType::OWN_GOAL_SCORED, 1}, {RecordType::SHOT_SUCCESS, 4}},
         3, 4},
        {"an own goal of my side counts against it", {{RecordType::OWN_GOAL_SCORED, 2}}, {{RecordType::SHOT_SUCCESS, 1}}, 0, 3},
        {"a successful penalty kick alone is no goal", {{RecordType::PENALTY_KICK_SUCCESS, 1}}, {}, 0, 0},
        {"records of one type in several entries add up",
         {{RecordType::SHOT_SUCCESS, 1}, {RecordType::SHOT_SUCCESS, 2}}, {}, 3, 0},
        {"empty collections", {}, {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto mine = Collection(c.mine);
        const auto theirs = Collection(c.theirs);
        EXPECT_EQ(Ext::CountGamePointsVs(*mine, *theirs), c.goalsFor);
        EXPECT_EQ(Ext::CountGamePointsConcededVs(*mine, *theirs), c.goalsAgainst);
        // Goals conceded by the other side must equal goals scored by this one.
        EXPECT_EQ(Ext::CountGamePointsConcededVs(*theirs, *mine), c.goalsFor);
    }
}

TEST(RecordCountingTest, SumsSkipAbsentListsAndElementsAndWrap) {
    auto records = Collection({{RecordType::SHOT_SUCCESS, 4294967295u}, {RecordType::ASSIST_MADE, 3}, {RecordType::SHOT_SUCCESS, 2}});
    // From here on every sum over this list has to step over a null element.
    records->Records->push_back(nullptr);
    EXPECT_EQ(Ext::CountRecord(*records, RecordType::SHOT_SUCCESS), 1) << "4294967295 + 2 wraps to 1";
    EXPECT_EQ(Ext::CountRecord(*records, RecordType::PASS_SUCCESS), 0);
    // 4294967295 + 3 + 2 is 4294967300, which is 4 after taking off 4294967296.
    EXPECT_EQ(Ext::CountRecords(*records, {RecordType::ASSIST_MADE, RecordType::SHOT_SUCCESS}), 4);
    EXPECT_EQ(Ext::CountRecords(*records, {}), 0);
    EXPECT_EQ(Ext::CountRecords(records->Records), 4);
    // 2147483648 is one more than the largest signed 32-bit value, so its bits read as the
    // smallest.
    EXPECT_EQ(Ext::CountRecords(Collection({{RecordType::PASS_SUCCESS, 2147483648u}})->Records), INT32_MIN)
        << "the sum read as signed";

    // No list is assigned to this collection, unlike those the helper builds.
    PlayerRecords absent;
    EXPECT_EQ(Ext::CountRecords(absent.Records), 0);
    EXPECT_EQ(Ext::CountRecord(absent, RecordType::SHOT_SUCCESS), 0);
    // The shots in `records` belong to the opponent here, so they must not count as goals for the
    // empty side.
    EXPECT_EQ(Ext::CountGamePointsVs(absent, *records), 0);
}

}  // namespace
}  // namespace Message::Services::Player

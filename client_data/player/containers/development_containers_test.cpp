// The development and analysis records over the kit's player document: the
// main position CENTER_MIDFIELDER weighs FINISHING alone, so its average is
// that skill's value.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/player/containers/development_data_container.h"
#include "network/core/time/server_time.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"
#include "testing/time/civil_time.h"

namespace client_data::player::containers {
namespace {

using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using ::testing::ElementsAre;
using TrainingCardType = ::Enum::Services::InventoryItem::TrainingCardType;
using TrainingCardTargetType = ::Enum::Services::InventoryItem::TrainingCardTargetType;

PlayerDocumentConfig Config() { return PlayerDocument(test_kit::player_data::ContainerPlayerConfig()); }

// The order of the pairs matters to the callers, since UpdatedSkills lists its entries in the
// order of the changes.
PlayerDevelopmentDataContainer::SkillChanges Changes(const std::vector<std::pair<SkillType, double>>& changes) {
    return test_kit::player_data::SkillChanges(changes);
}

// PASSING at 62.2, FINISHING (the main position's) at 61.5, the rest at 40.
PlayerDevelopmentDataContainer::SkillMessages Skills() {
    PlayerResponse player;
    // The values go in by position, and the fourth one is FINISHING. PASSING is looked up by type
    // below, so its value does not depend on its place in the list.
    test_kit::player_data::GiveSkills(player, {40, 40, 40, 61.5, 40, 40, 40, 40, 40, 40});
    for (const auto& skill : *player.Skills) {
        if (skill->SkillType == SkillType::PASSING) skill->Value = 62.2;
    }
    return player.Skills;
}

// The skills passed in are the values after the change, so each expected previous value is the
// skill minus its change. The playing positions are null here because the constructor only stores
// them.
PlayerDevelopmentDataContainer Development(const PlayerDevelopmentDataContainer::SkillChanges& changes) {
    return PlayerDevelopmentDataContainer(Config(), "p1", "Ann", "Lee", 7, nullptr, Skills(), changes,
                                          PlayingPosition::CENTER_MIDFIELDER, false, 0.25f, PlayerDevelopmentType::TRAINING,
                                          {});
}

// ---------------------------------------------------------------------------
// Development.

TEST(PlayerDevelopmentTest, NonZeroChangesGiveEntriesBeforeAndAfter) {
    // Three cases in one list: STAMINA at 0 is dropped, PASSING rises from 62.2 - 0.4 = 61.8, and
    // FINISHING falls from 61.5 + 0.5 = 62.0. The two remaining entries keep this order, which the
    // indexes below rely on.
    const auto development =
        Development(Changes({{SkillType::STAMINA, 0.0}, {SkillType::PASSING, 0.4}, {SkillType::FINISHING, -0.5}}));
    // An assertion that stops the test, because the at(0) and at(1) calls below would throw on a
    // shorter list.
    ASSERT_EQ(development.UpdatedSkills()->size(), 2u) << "unchanged skills and a change of 0 give none";
    const auto& passing = development.UpdatedSkills()->at(0);
    EXPECT_EQ(passing.UpdatedSkill().GetSkillType(), SkillType::PASSING);
    EXPECT_FLOAT_EQ(passing.PreviousSkill().FloatValue(), 61.8f);
    EXPECT_FLOAT_EQ(passing.UpdatedSkill().FloatValue(), 62.2f);
    // A plain tolerance is needed here. Near 62 neighbouring floats lie about 4e-6 apart, so the
    // difference of two rounded values can miss 0.4 by far more than the few units in the last
    // place that EXPECT_FLOAT_EQ allows.
    EXPECT_NEAR(passing.FloatSkillDifference(), 0.4f, 1e-5f);
    const auto& finishing = development.UpdatedSkills()->at(1);
    EXPECT_FLOAT_EQ(finishing.PreviousSkill().FloatValue(), 62.0f);
    EXPECT_LT(finishing.FloatSkillDifference(), 0.0f) << "a lowered skill";

    // FINISHING carries the main position: 62.0 before, 61.5 after.
    EXPECT_DOUBLE_EQ(development.PreviousAverageSkill().UnconvertedSkillAverage(), 62.0);
    // PASSING changed as well, but it has no weight in this position. Had it counted, neither
    // average would equal the FINISHING value exactly.
    EXPECT_DOUBLE_EQ(development.NewAverageSkill().UnconvertedSkillAverage(), 61.5);
    // The tier is looked up with the new average, 61.5, and not with the previous 62.0.
    EXPECT_EQ(development.NewSkillTierData().BorderColor(), "silver");
    EXPECT_EQ(development.GUID(), "p1");
    EXPECT_FLOAT_EQ(development.EnergyDifference(), 0.25f);
}

TEST(PlayerDevelopmentTest, WithoutANonZeroChangeThePreviousAverageIsTheNewOne) {
    // Three ways to have nothing to apply: a list without entries, an entry of 0 and a
    // default-constructed array. The last one takes the constructor's branch for a null array.
    for (const auto& changes : {Changes({}), Changes({{SkillType::FINISHING, 0.0}}), PlayerDevelopmentDataContainer::SkillChanges()}) {
        const auto development = Development(changes);
        // The list is empty but not null, so callers may dereference it without a check on any
        // record built from a document.
        EXPECT_TRUE(development.UpdatedSkills()->empty());
        EXPECT_DOUBLE_EQ(development.PreviousAverageSkill().UnconvertedSkillAverage(),
                         development.NewAverageSkill().UnconvertedSkillAverage());
    }
}

TEST(PlayerDevelopmentTest, AChangeOfASkillThePlayerLacksFails) {
    auto skills = Skills();
    // Skills() builds a new player on each call, so erasing here does not reach the other tests.
    skills->erase(skills->begin());  // SPEED
    // The PASSING change is valid and comes first, so the error has to come from the second entry.
    // One missing skill fails the whole record; the valid changes are not kept.
    EXPECT_THROW(PlayerDevelopmentDataContainer(Config(), "p1", "Ann", "Lee", 7, nullptr, skills,
                                                Changes({{SkillType::PASSING, 0.4}, {SkillType::SPEED, 1.0}}),
                                                PlayingPosition::CENTER_MIDFIELDER, false, 0, PlayerDevelopmentType::TRAINING,
                                                {}),
                 platform::errors::ArgumentError);
}

TEST(PlayerDevelopmentTest, AMatchTakesTheRecordAndTheReportsChanges) {
    auto record = test_kit::player_data::Player("p1", "t1", "Ann", "Lee");
    test_kit::player_data::GiveSkills(*record, 50);
    record->JerseyNumber = 4;
    record->Contract = std::make_shared<::Message::Services::Player::PlayerContract>();
    // The record has no academy flag of its own to set; the JUNIOR contract is what makes
    // IsAcademyPlayer true below.
    record->Contract->ContractType = ::Enum::Services::Player::PlayerContractType::JUNIOR;
    ::Message::Services::Match::ProcessedMatchReportPlayer report;
    report.SkillChanges = Changes({{SkillType::FINISHING, 1.0}});

    const PlayerDevelopmentDataContainer development(Config(), record, report);
    EXPECT_EQ(development.Type(), PlayerDevelopmentType::MATCH_SKILLUP);
    // A match has no training card, so the constructor passes a default TrainingData, whose
    // value-initialised fields equal DEFAULT.
    EXPECT_EQ(development.Training().TrainingType(), TrainingCardType::DEFAULT);
    EXPECT_EQ(development.Training().TargetType(), TrainingCardTargetType::DEFAULT);
    EXPECT_FLOAT_EQ(development.EnergyDifference(), 0.0f);
    EXPECT_EQ(development.LastName(), "Lee");
    EXPECT_EQ(development.JerseyNumber(), 4);
    EXPECT_TRUE(development.IsAcademyPlayer());
    ASSERT_NE(development.PlayingPositions(), nullptr);
    EXPECT_EQ(development.PlayingPositions()->front(), SidedPlayingPosition::CENTER_MIDFIELDER);
    // All skills stand at 50 after the match and FINISHING gained 1, so the average before it was
    // 50 - 1 = 49.
    EXPECT_DOUBLE_EQ(development.PreviousAverageSkill().UnconvertedSkillAverage(), 49.0);
}

TEST(PlayerDevelopmentTest, ATrainingTakesTheAnswerWithItsComfortablePositionsOnItsSide) {
    PlayerResponse skilled;
    // SIDE_MIDFIELDER (the main position) 70 and every other position far below.
    test_kit::player_data::GiveSkills(skilled, {20, 20, 20, 20, 70, 20, 20, 20, 20, 20});
    ::Message::Services::Player::PlayerDevelopResponse develop;
    develop.Identifier = "p2";
    develop.FirstName = "Bo";
    develop.MainPlayingPosition = PlayingPosition::SIDE_MIDFIELDER;
    // The main position names no side. LEFT is what turns SIDE_MIDFIELDER into LEFT_MIDFIELDER in
    // the expected positions.
    develop.PreferredSide = SidePreference::LEFT;
    // A negative change that binary fractions hold exactly, so narrowing it to float loses
    // nothing.
    develop.EnergyChange = -0.125;
    develop.Skills = skilled.Skills;
    develop.SkillChanges = Changes({{SkillType::SHOOTING, 2.0}});
    ::Message::Services::Club::TrainingSessionSnapshot session;
    session.CardType = TrainingCardType::BASIC;
    // Any value other than DEFAULT serves, as it shows that the target type is taken from the
    // session and not left at its initial value.
    session.TargetType = static_cast<TrainingCardTargetType>(1);

    // The academy flag is the last argument, since the constructor does not read one from the
    // training answer.
    const PlayerDevelopmentDataContainer development(Config(), develop, session, true);
    EXPECT_EQ(development.GUID(), "p2");
    EXPECT_EQ(development.Type(), PlayerDevelopmentType::TRAINING);
    EXPECT_EQ(development.Training().TrainingType(), TrainingCardType::BASIC);
    EXPECT_EQ(development.Training().TargetType(), static_cast<TrainingCardTargetType>(1));
    EXPECT_FLOAT_EQ(development.EnergyDifference(), -0.125f);
    EXPECT_TRUE(development.IsAcademyPlayer());
    ASSERT_NE(development.PlayingPositions(), nullptr);
    EXPECT_THAT(*development.PlayingPositions(), ElementsAre(SidedPlayingPosition::LEFT_MIDFIELDER));
    // The average of 70 includes the SHOOTING gain of 2, so it was 68 before the session.
    EXPECT_DOUBLE_EQ(development.PreviousAverageSkill().UnconvertedSkillAverage(), 68.0);
}

// ---------------------------------------------------------------------------
// Analysis.

class PlayerAnalysisTest : public ::testing::Test {
protected:
    // The server offset is static state that outlives the fixture. Without this reset, tests that
    // run later in the same process would see shifted server times.
    void TearDown() override { ServerTime::SetServerOffset(TimeSpan::Zero()); }

    // Both times are relative to the server time at the moment of the call, so a test must set its
    // server offset first. A negative fromNow gives an analysis that has already ended.
    std::shared_ptr<::Message::Services::Player::AnalysisProgressData> Progress(std::uint32_t stage, TimeSpan fromNow) {
        auto progress = std::make_shared<::Message::Services::Player::AnalysisProgressData>();
        progress->TargetStage = stage;
        progress->Start = ServerTime::UtcNow() - TimeSpan::FromHours(1);
        progress->End = ServerTime::UtcNow() + fromNow;
        return progress;
    }

    // The clock stands still unless moved, so times taken at different points of a test agree
    // exactly. It is declared before the override so that it is destroyed after it; the override
    // refers to it until its own end.
    platform::time::ManualClock clock{test_kit::time::Utc(2024, 3, 1, 10, 0, 0)};
    platform::time::ScopedClockOverride clockOverride{clock};
};

TEST_F(PlayerAnalysisTest, StepsTimesAndTheFinishCost) {
    ServerTime::SetServerOffset(TimeSpan::FromHours(3));
    using S = AnalysisState;
    // The rows are built after the offset is set, as Progress reads the server time. Without
    // progress the step decides the state: 1 of 4 is NOT_STARTED, 4 of 4 is CLAIMED. With progress
    // the end time decides between IN_PROGRESS and CLAIMABLE. Only the paid row that is still
    // running has a cost, 3 hours at 10 making 30.
    const struct {
        const char* name;
        std::int32_t step;
        std::shared_ptr<::Message::Services::Player::AnalysisProgressData> progress;
        bool free;
        S state;
        std::int32_t completed, cost;
        bool analysing;
    } rows[] = {
        {"not running", 1, nullptr, false, S::NOT_STARTED, 1, 0, false},
        {"running, paid: 3 hours at 10", 2, Progress(3, TimeSpan::FromHours(3)), false, S::IN_PROGRESS, 2, 30, true},
        {"running, free", 2, Progress(3, TimeSpan::FromHours(3)), true, S::IN_PROGRESS, 2, 0, true},
        {"claimable", 2, Progress(3, -TimeSpan::FromMinutes(1)), false, S::CLAIMABLE, 2, 0, true},
        {"all claimed", 4, nullptr, false, S::CLAIMED, 4, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The two potentials differ by just 0.0002 but must give 54 and 55. Plain truncation would
        // give 54 for both and rounding to the nearest whole number 55 for both, so either
        // shortcut fails this test.
        const PlayerAnalysisDataContainer analysis(Config(), "p1", row.step, TimeSpan::FromMinutes(60), true, row.progress,
                                                   row.free, {54.9994, 54.9996});
        EXPECT_EQ(analysis.CurrentAnalysisState(), row.state);
        EXPECT_EQ(analysis.MaxAnalysisSteps(), 4);
        EXPECT_EQ(analysis.CompletedAnalysisSteps(), row.completed);
        EXPECT_EQ(analysis.CurrentlyAnalysing(), row.analysing);
        EXPECT_EQ(analysis.CurrentAnalysisFinishCoinCost(), row.cost);
        EXPECT_EQ(analysis.AnalysisFree(), row.free);
        EXPECT_EQ(analysis.CurrentAnalysisStartTime(), row.progress ? row.progress->Start : DateTime::MinValue());
        EXPECT_EQ(analysis.CurrentAnalysisEndTime(), row.progress ? row.progress->End : DateTime::MaxValue());
        EXPECT_EQ(analysis.PotentialRange().Min().Potential(), 54);
        EXPECT_EQ(analysis.PotentialRange().Max().Potential(), 55);
        EXPECT_TRUE(analysis.AnalysisCompleteBonusClaimed());
        EXPECT_EQ(analysis.PlayerGUID(), "p1");
    }
    // Step 2 means two steps are claimed, the running analysis marks the third, and the fourth is
    // untouched.
    const PlayerAnalysisDataContainer running(Config(), "p1", 2, TimeSpan::Zero(), false, Progress(3, TimeSpan::FromHours(3)),
                                              false, {0, 0});
    EXPECT_THAT(*running.AnalysisSteps(), ElementsAre(S::CLAIMED, S::CLAIMED, S::IN_PROGRESS, S::NOT_STARTED));
    // The default record has a null step list, which must count as 0 and not be dereferenced.
    EXPECT_EQ(PlayerAnalysisDataContainer().MaxAnalysisSteps(), 0);
}

}  // namespace
}  // namespace client_data::player::containers

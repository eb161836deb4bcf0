// One tactics setting with every value of its enumeration: unlocked by the
// team's own list, locked at the manager level of the track that unlocks it
// (through the reward-track rule the team tactics record binds), or left
// out with a warning.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "client_data/team/containers/generic_tactics_data_container.h"
#include "network/config/reward_track/reward_track_extensions.h"
#include "network/messages/team/tactics_data.h"
#include "testing/logging/log_capture.h"
#include "testing/reward_data/reward_documents.h"

namespace client_data::team::containers::test {
namespace {

using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using test_kit::reward_data::TrackLevel;
using ::testing::ElementsAre;
using Mentality = ::Enum::Services::Team::StrategyMentality;
using TacticsType = ::Enum::Services::Team::TacticsType;
using Container = GenericTacticsDataContainer<Mentality>;

// Builds a small manager-level track and the document around it once per test. The tests then vary
// only the current tactic and the manager's progress count through Make.
class GenericTacticsTest : public ::testing::Test {
protected:
    // Levels of 10; level index 4 unlocks OFFENSIVE, nothing unlocks VERY_OFFENSIVE.
    GenericTacticsTest() {
        LogCapture::Instance();
        std::vector<TrackLevel> levels(6, TrackLevel{.need = 10});
        // Value 3 is OFFENSIVE; its index 4 should surface as manager level 5.
        levels[4].unlocks = {{.tactics = {{TacticsType::MENTALITY, {3}}}}};
        // The number 4 is also VERY_OFFENSIVE's, but it is filed under PASS here. A lookup that
        // ignored the tactics type would wrongly find a level for that mentality.
        levels[5].unlocks = {{.tactics = {{TacticsType::PASS, {4}}}}};
        track = test_kit::reward_data::ManagerLevelTrack(levels);
        document = test_kit::reward_data::RewardTrackDocument(track);
    }
    Container Make(std::uint32_t current, std::uint32_t managerTrackCount) const {
        auto tactic = std::make_shared<::Message::Services::Team::GenericTacticsData>();
        tactic->Type = TacticsType::MENTALITY;
        tactic->Current = current;
        // The team's own list covers the three lowest mentalities, so OFFENSIVE and VERY_OFFENSIVE
        // have to be settled by the track.
        tactic->Unlocked = std::make_shared<std::vector<std::uint32_t>>(std::vector<std::uint32_t>{0, 1, 2});
        // A local copy of the shared pointer lets the lambda own the track instead of capturing
        // the fixture.
        const auto definition = track;
        return Container(tactic, ManagerLevelProgressDataContainer(document, managerTrackCount),
                         [definition](TacticsType type, std::uint32_t value, std::int32_t& level) {
                             return ::Config::RewardTrackExtensions::TryGetUnlockLevel(definition, type, value, level);
                         });
    }

    std::shared_ptr<::Config::ManagerLevelDefinition> track;
    std::shared_ptr<const ::Config::RewardTrackConfig> document;
};

TEST_F(GenericTacticsTest, UnlockedValuesAreAvailableTrackValuesLockedAndTheRestLeftOut) {
    // BALANCED is current, and a count of 25 at 10 per level means two levels achieved, short of
    // the five OFFENSIVE needs.
    const Container tactics = Make(2, 25);

    // Five mentalities less VERY_OFFENSIVE, which neither the list nor the track unlocks.
    ASSERT_EQ(tactics.Values->size(), 4u);
    const std::vector<Mentality> unlocked{Mentality::VERY_DEFENSIVE, Mentality::DEFENSIVE, Mentality::BALANCED};
    for (std::size_t i = 0; i < unlocked.size(); ++i) {
        const auto& value = (*tactics.Values)[i];
        EXPECT_EQ(value.TacticEnum, unlocked[i]);
        EXPECT_EQ(value.Selected, unlocked[i] == Mentality::BALANCED);
        EXPECT_TRUE(value.ManagerLevelUnlock.Unlocked());
        // Values from the team's list carry the default unlocked gate, which names no level and
        // reads 0.
        EXPECT_EQ(value.ManagerLevelUnlock.UnlockManagerLevel(), 0);
    }
    const auto& offensive = (*tactics.Values)[3];
    EXPECT_EQ(offensive.TacticEnum, Mentality::OFFENSIVE);
    EXPECT_FALSE(offensive.Selected);
    EXPECT_TRUE(offensive.ManagerLevelUnlock.IsLocked());
    EXPECT_EQ(offensive.ManagerLevelUnlock.UnlockManagerLevel(), 5);
    EXPECT_EQ(offensive.ManagerLevelUnlock.ManagerLevelProgress().AchievedLevel(), 2);
    // The lock is an ordinary one here because the level has not been reached; the last test
    // covers the forced case.
    EXPECT_FALSE(offensive.ManagerLevelUnlock.IsForceLock());

    EXPECT_EQ(tactics.Type, TacticsType::MENTALITY);
    EXPECT_EQ(tactics.AvailableTactics(), unlocked);
    EXPECT_EQ(tactics.Selected(), Mentality::BALANCED);
    // ElementsAre demands exactly one warning, so a needless warning about OFFENSIVE or an
    // unlocked value would fail too.
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::WARNING),
                ElementsAre(::testing::HasSubstr("Tactic StrategyMentality:VERY_OFFENSIVE is never unlocked, skipping")));
}

TEST_F(GenericTacticsTest, ACurrentValueThatIsNotShownSelectsNothing) {
    // The current value 4 is VERY_OFFENSIVE, which is left out of Values, so no entry can carry
    // the selection.
    const Container tactics = Make(4, 25);
    for (const auto& value : *tactics.Values) EXPECT_FALSE(value.Selected);
    // VERY_DEFENSIVE appears because it is the enumeration's zero value, not because it was
    // chosen. Callers that must tell the two apart have to look at the Selected flags.
    EXPECT_EQ(tactics.Selected(), Mentality::VERY_DEFENSIVE);
}

TEST_F(GenericTacticsTest, AValueWhoseLevelIsReachedStaysLockedUntilTheTeamUnlocksIt) {
    // A count of 60 completes all six levels of 10, so level 5 is behind the manager although the
    // team's list still ends at BALANCED.
    const Container tactics = Make(2, 60);
    // Values ascend and VERY_OFFENSIVE is absent, which puts OFFENSIVE last.
    const auto& offensive = tactics.Values->back();
    ASSERT_EQ(offensive.TacticEnum, Mentality::OFFENSIVE);
    EXPECT_TRUE(offensive.ManagerLevelUnlock.UnlockLevelReached());
    EXPECT_TRUE(offensive.ManagerLevelUnlock.IsLocked());
    EXPECT_TRUE(offensive.ManagerLevelUnlock.IsForceLock());
    // Availability follows the team's list alone: reaching the level does not add a fourth tactic.
    EXPECT_EQ(tactics.AvailableTactics().size(), 3u);
}

}  // namespace
}  // namespace client_data::team::containers::test

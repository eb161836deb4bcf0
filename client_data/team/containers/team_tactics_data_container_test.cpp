// All eight tactics settings of a team, each gated by the manager-level track.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "client_data/team/containers/team_tactics_data_container.h"
#include "network/messages/team/tactics_data.h"
#include "platform/errors/errors.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/record_makers.h"
#include "testing/reward_data/reward_documents.h"

namespace client_data::team::containers::test {
namespace {

using test_kit::player_data::TacticsEntry;
using test_kit::reward_data::TrackLevel;
using Type = ::Enum::Services::Team::TacticsType;

// Every kind holds values 0 and 1, current 1; level index 2 unlocks value 2 of
// each kind; nothing unlocks a higher value.
std::vector<TacticsEntry> AllKinds() {
    // The kinds stand in the reverse of the order in which the container reads them, so a lookup
    // by position instead of by type would be caught.
    std::vector<TacticsEntry> entries;
    for (const Type type : {Type::PRESSURE, Type::LONG_PASS, Type::LONG_SHOOT, Type::PASSING_TEMPO, Type::PASS,
                            Type::TACKLE, Type::MENTALITY, Type::TEAM_FORMATION}) {
        entries.push_back({type, 1, {0, 1}});
    }
    return entries;
}

// Provides a reward document whose manager-level track unlocks one further value of each kind, so
// one document serves all eight settings.
class TeamTacticsTest : public ::testing::Test {
protected:
    TeamTacticsTest() {
        test_kit::logging::LogCapture::Instance();
        // Four levels, each with a need of 10; only the one at index 2 gets unlocks, one for each
        // kind.
        std::vector<TrackLevel> levels(4, TrackLevel{.need = 10});
        for (const auto& entry : AllKinds()) levels[2].unlocks.push_back({.tactics = {{entry.type, {2}}}});
        document = test_kit::reward_data::RewardTrackDocument(test_kit::reward_data::ManagerLevelTrack(levels));
    }
    std::shared_ptr<const ::Config::RewardTrackConfig> document;
};

// A template because each setting has its own enum type; the checks are the same for all eight.
template <class C>
void ExpectGated(const C& setting, Type type) {
    // Adds the kind's number to a failure message, since the same lines run for eight settings.
    SCOPED_TRACE(static_cast<int>(type));
    EXPECT_EQ(setting.Type, type);
    // The entry itself holds only values 0 and 1; the third comes from the track's unlock. The
    // assertion stops this helper before the indexing below could run past the end, while the
    // calling test goes on.
    ASSERT_EQ(setting.Values->size(), 3u);
    EXPECT_TRUE((*setting.Values)[0].ManagerLevelUnlock.Unlocked());
    EXPECT_TRUE((*setting.Values)[1].Selected);
    EXPECT_TRUE((*setting.Values)[2].ManagerLevelUnlock.IsLocked());
    // Levels are counted from 1 here, so track index 2 is manager level 3.
    EXPECT_EQ((*setting.Values)[2].ManagerLevelUnlock.UnlockManagerLevel(), 3);
}

TEST_F(TeamTacticsTest, EachKindFromItsEntryGatedByTheTrack) {
    // The progress is built from the same document, and with 5 the third value is still locked.
    const TeamTacticsDataContainer tactics(document, test_kit::player_data::Tactics(AllKinds()),
                                           ManagerLevelProgressDataContainer(document, 5));
    ExpectGated(tactics.TeamFormation(), Type::TEAM_FORMATION);
    ExpectGated(tactics.Mentality(), Type::MENTALITY);
    ExpectGated(tactics.Tackle(), Type::TACKLE);
    ExpectGated(tactics.Pass(), Type::PASS);
    ExpectGated(tactics.PassingTempo(), Type::PASSING_TEMPO);
    ExpectGated(tactics.LongShoot(), Type::LONG_SHOOT);
    ExpectGated(tactics.LongPass(), Type::LONG_PASS);
    ExpectGated(tactics.Pressure(), Type::PRESSURE);
}

TEST_F(TeamTacticsTest, AMissingKindRaisesAnErrorNamingIt) {
    auto entries = AllKinds();
    // Seven entries remain, and the five kinds read before LONG_SHOOT are all present, so
    // LONG_SHOOT is the first lookup to fail.
    std::erase_if(entries, [](const TacticsEntry& entry) { return entry.type == Type::LONG_SHOOT; });
    try {
        TeamTacticsDataContainer(document, test_kit::player_data::Tactics(entries),
                                 ManagerLevelProgressDataContainer(document, 5));
        // Reached only when the constructor does not throw; without it the test would pass with no
        // error raised.
        ADD_FAILURE() << "no error";
    } catch (const platform::errors::InvalidOperationError& error) {
        // Looks for the kind's name alone, so the rest of the wording may change.
        EXPECT_NE(std::string(error.what()).find("LONG_SHOOT"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace client_data::team::containers::test

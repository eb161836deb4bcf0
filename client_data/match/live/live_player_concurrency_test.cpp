// Copies handed to the screens while the update thread edits the live
// records, as the live team does: records are read and replaced under the
// team's lock, copies are read outside it. Run under ThreadSanitizer: a slot
// change that edited a shared map would race with the reader.

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <map>
#include <mutex>
#include <thread>

#include "client_data/match/live/live_player_data_container.h"
#include "network/core/enums/player.h"

namespace client_data::match::live {
namespace {

TEST(LivePlayerConcurrencyTest, CopiesNeverChangeWhileTheOriginalIsEdited) {
    constexpr FormationSlot kSlots[] = {FormationSlot::BENCH, FormationSlot::GOALKEEPER,
                                        FormationSlot::CENTER_BACK_LEFT, FormationSlot::LEFT_MIDFIELDER,
                                        FormationSlot::CENTER_FORWARD_CENTER};
    std::mutex teamLock;
    LivePlayerDataContainer original;
    original.SetAverageSkillFromSidedPlayingPositionFunction(
        [](::Enum::Services::Player::SidedPlayingPosition) { return AverageSkillDataContainer(50.0); });
    original.SetTeamFormationSlot(FormationSlot::BENCH);
    LivePlayerDataContainer published = original;
    std::atomic<bool> done{false};

    std::thread editor([&] {
        for (int i = 0; i < 2000; ++i) {
            std::lock_guard lock(teamLock);
            // A catch-up now and then, so the slots keep arriving new.
            if (i % 5 == 0) original = LivePlayerDataContainer(original, true);
            original.SetTeamFormationSlot(kSlots[i % std::size(kSlots)]);
            original.AddInjury(i % 7 == 0);
            published = original;
        }
        done = true;
    });

    std::size_t reads = 0;
    while (!done || reads < 100) {
        LivePlayerDataContainer copy;
        {
            std::lock_guard lock(teamLock);
            copy = published;
        }
        const std::map<FormationSlot, float> seen = *copy.FormationSlotTime();
        const LivePlayerDataContainer again = copy;  // a copy of a copy, outside the lock
        EXPECT_TRUE(seen.contains(again.TeamFormationSlot()));
        EXPECT_GE(again.AverageSkill().UnconvertedSkillAverage(), 0);
        EXPECT_EQ(*copy.FormationSlotTime(), seen);
        ++reads;
    }
    editor.join();
}

}  // namespace
}  // namespace client_data::match::live

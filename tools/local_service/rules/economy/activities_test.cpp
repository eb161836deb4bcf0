/*
 * Checks that a reported trigger moves just the live tracks that count it, using the sample
 * reward-track document and a world store that the test fills itself. One transaction seeds three
 * tracks, a second reports, and fresh ones read back what was committed.
 */
#include "tools/local_service/rules/economy/activities.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/json/json_reader.h"
#include "network/messages/reward_track/reward_track_response.h"
#include "tools/local_service/local_service.h"

namespace tools::local_service::rules {
namespace {

using ::Message::Services::RewardTrack::RewardTrackResponse;
using platform::time::DateTime;
using platform::time::TimeSpan;

// The committed reward-track document: its daily missions count a training, a won league match and a match card.
std::shared_ptr<const ::Config::RewardTrackConfig> Document() {
    // The path hangs on the default samples folder; a null result stops the test at its
    // ASSERT_TRUE.
    std::ifstream file(DefaultSamplesFolder() + "/config/RewardTrackConfig.json");
    std::stringstream text;
    text << file.rdbuf();
    const auto response = common::json::Deserializer::Deserialize<::Config::RewardTrackConfigResponse>(text.str());
    return response ? ::Config::RewardTrackConfig::FromResponse(*response) : nullptr;
}

TEST(Activities, ATriggerAdvancesTheUnexpiredTracksThatCountIt) {
    const DateTime now = DateTime::FromCivil(2027, 1, 1, 12, 0, 0, 0, platform::time::DateTimeKind::Utc);
    world::WorldStore store(std::nullopt, {&world::kMessageClass<RewardTrackResponse>});
    store.Create("user", now);
    {
        auto world = store.Begin("user");
        // One track ends a minute after now and one exactly at now, which puts them on either side
        // of the expiry check; the third has a different mission.
        for (const auto& [id, definition, expires] :
             {std::tuple{"training", "mission-training", now + TimeSpan::FromTicks(TimeSpan::kTicksPerMinute)},
              std::tuple{"old-training", "mission-training", now}, std::tuple{"win", "mission-win-league", DateTime()}}) {
            RewardTrackResponse track;
            track.Identifier = id;
            track.Owner = "user";
            track.DefinitionId = definition;
            track.ActivationSetId = "daily-missions";
            track.ExpirationTime = expires;
            // Starting at 1 shows that a report adds to the count and does not replace it.
            track.Count = 1;
            world->Put(track);
        }
        world->Commit(now);
    }
    const auto config = Document();
    ASSERT_TRUE(config);
    {
        auto world = store.Begin("user");
        Activities(config).Report(*world, RewardTrackTriggerType::PERFORM_TRAINING, 2, now);
        // Had this been counted, the live track would end above 3.
        Activities().Report(*world, RewardTrackTriggerType::PERFORM_TRAINING, 5, now);  // no document: nothing
        world->Commit(now);
    }
    const auto count = [&](const char* id) {
        // Opens a new transaction for each read, so it sees committed data. The id must exist, as
        // the result is dereferenced unchecked.
        return std::static_pointer_cast<RewardTrackResponse>(store.Begin("user")->Find(RewardTrackResponse::Desc(), id))->Count;
    };
    // 1 + 2 × 1 = 3, which relies on a multiplier of 1 for this trigger in the sample document.
    EXPECT_EQ(count("training"), 3u);
    EXPECT_EQ(count("old-training"), 1u);
    EXPECT_EQ(count("win"), 1u);
}

}  // namespace
}  // namespace tools::local_service::rules

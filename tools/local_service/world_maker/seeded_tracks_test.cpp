// The seed's reward tracks as the client reads them on a new account: each
// with a tracked level per level of its definition, and a reached level's
// reward claimed with the claim reference the client built.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "client_data/facilities/training/training_operations.h"
#include "client_data/rewards/requests/reward_requests.h"
#include "client_data/rewards/requests/season_pass_requests.h"
#include "network/config/reward_track/reward_track_definitions.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/messages/reward_track/reward_track_response.h"
#include "platform/time/time_span.h"
#include "testing/local_service/local_world.h"
#include "testing/logging/log_capture.h"
#include "tools/local_service/rules/economy/activities.h"

namespace tools::local_service::world_maker {
namespace {

using client_data::rewards::records::RewardContentDataContainer;
using RewardState = client_data::rewards::records::RewardDataContainer::RewardState;
using client_data::rewards::records::ManagerLevelTrackDataContainer;
using client_data::rewards::records::RewardTrackActivationSetDataContainer;
using client_data::rewards::records::RewardTrackDataContainer;
using client_data::rewards::records::SeasonPassDataContainer;
using client_data::rewards::requests::SeasonPassRequests;
using client_data::rewards::requests::RewardRequests;
using network::core::status::RequestStatus;
using ::Message::Services::RewardTrack::RewardTrackResponse;

// Part of a log line. The tests clear the log before the client's reads and then expect this text
// to be absent.
constexpr const char* kMismatch = "non-matching levels";

// Each test gets a local world of its own, so a claim or a training in one does not show in
// another.
class SeededTracks : public ::testing::Test {
protected:
    SeededTracks() {
        // The definitions come from the same world's sample document. The cast to a reference
        // throws std::bad_cast if the sample has another type, which fails the test before its
        // body runs.
        const auto& sample = world.SampleDocument("RewardTrackConfig");
        activities = rules::Activities(
            ::Config::RewardTrackConfig::FromResponse(dynamic_cast<const ::Config::RewardTrackConfigResponse&>(*sample.content)));
    }

    // Sends the client's own request for one track and returns what its callback received. The
    // container means something only when the status is a success, so callers check that first.
    std::tuple<RequestStatus, RewardTrackDataContainer> Read(const std::string& id) {
        return world.Answer<RequestStatus, RewardTrackDataContainer>(
            [id](auto callback) { RewardRequests::RequestGetMission(id, std::move(callback)); });
    }

    test_kit::local_service::LocalWorld world;
    rules::Activities activities;
};

// A track and its definition side by side, as the client reads them: a level per defined level, the rewards of
// those the count reaches still to claim.
void ExpectLevelsOf(const RewardTrackDataContainer& read, std::size_t defined) {
    // An expectation and not an assertion, so the rewards are still checked when the number of
    // levels is wrong.
    EXPECT_EQ(read.AllLevels().size(), defined);
    for (const auto& level : read.AllLevels()) {
        // Levels the count has not reached say nothing about claiming and are skipped.
        if (!level.Unlocked()) continue;
        for (const auto& reward : level.Rewards()) {
            // Nothing has been claimed on a new account, so CLAIMED on a reached level would be
            // wrong here. A reward behind the premium lock is accepted as well.
            EXPECT_TRUE(reward.State() == RewardState::CLAIMABLE || reward.State() == RewardState::PREMIUM_LOCKED);
        }
    }
}

// The account's missions, manager level and season pass through the requests their screens send; the bots'
// manager levels as stored.
TEST_F(SeededTracks, EveryTrackHasTheLevelsOfItsDefinition) {
    auto& log = test_kit::logging::LogCapture::Instance();
    // The transaction holds the world: let it go before the client asks.
    const auto tracks = world.Service().Store().Begin(world.Account())->All(RewardTrackResponse::Desc());
    // The three missions, the manager level and the season pass checked below make five tracks, so
    // six asks for at least one more among the stored ones.
    ASSERT_GE(tracks.size(), 6u);
    // Level count by track id, filled from the stored tracks and later compared with what the
    // client reads. The two sides are thus checked against the same definition.
    std::map<std::string, std::size_t> defined;
    for (const auto& record : tracks) {
        // All was asked for this one class, so the static cast holds for every record in the list.
        const auto& track = static_cast<const RewardTrackResponse&>(*record);
        SCOPED_TRACE(*track.Identifier);
        const auto definition = activities.DefinitionOf(track);
        // Must stop the test, since both optionals are dereferenced right below.
        ASSERT_TRUE(definition && definition->Levels);
        ASSERT_TRUE(track.Levels);
        EXPECT_EQ(track.Levels->size(), definition->Levels->size());
        defined[*track.Identifier] = definition->Levels->size();
    }

    // Drops what was logged so far, so that the final check covers only the client's three
    // requests.
    log.Clear();
    const auto [missionsStatus, sets] = world.Answer<RequestStatus, std::vector<RewardTrackActivationSetDataContainer>>(
        [](auto callback) { RewardRequests::RequestGetCurrentMissions(std::move(callback)); });
    ASSERT_TRUE(missionsStatus.IsSuccess()) << missionsStatus.ToString();
    std::size_t missions = 0;
    for (const auto& set : sets) {
        if (!set.RewardTracks()) continue;
        for (const auto& mission : *set.RewardTracks()) {
            SCOPED_TRACE(mission.TrackIdentifier());
            // operator[] would insert a missing id with the count 0. Asserting first makes an
            // unknown track fail as such and not as a wrong number of levels.
            ASSERT_TRUE(defined.count(mission.TrackIdentifier()));
            ExpectLevelsOf(mission, defined[mission.TrackIdentifier()]);
            ++missions;
        }
    }
    // Without this count the loops above would pass even if the client received no missions at
    // all.
    EXPECT_EQ(missions, 3u);

    const auto [managerStatus, manager] = world.Answer<RequestStatus, ManagerLevelTrackDataContainer>(
        [](auto callback) { RewardRequests::RequestGetManagerLevelTrack(std::move(callback)); });
    ASSERT_TRUE(managerStatus.IsSuccess()) << managerStatus.ToString();
    // An id missing from the map reads as 0 here, so the comparison fails as soon as the client's
    // track has a level.
    ExpectLevelsOf(manager.RewardTrack(), defined[world.Account() + "-manager-level"]);

    const auto [passStatus, pass] = world.Answer<RequestStatus, SeasonPassDataContainer>(
        [](auto callback) { SeasonPassRequests::RequestGetSeasonPass(std::move(callback)); });
    ASSERT_TRUE(passStatus.IsSuccess()) << passStatus.ToString();
    ExpectLevelsOf(pass.Track(), defined[world.Account() + "-season-pass"]);
    EXPECT_FALSE(log.AnyContains(kMismatch));
}

TEST_F(SeededTracks, AReachedLevelsRewardIsClaimedByTheClientsReference) {
    auto& log = test_kit::logging::LogCapture::Instance();
    // The id is built from the account as the seed builds it, so it has to change together with
    // the seed.
    const std::string training = world.Account() + "-mission-training";
    {
        const auto [status, before] = Read(training);
        ASSERT_TRUE(status.IsSuccess()) << status.ToString();
        ASSERT_EQ(before.AllLevels().size(), 1u);
        // The mission needs two trainings and the seed already counts one, so its only level is
        // still locked.
        EXPECT_FALSE(before.AllLevels().front().Unlocked()) << "the seed's 1 of 2";
    }
    // The second training reaches the mission's level.
    world.Loop().Advance(platform::time::TimeSpan::FromTicks(platform::time::TimeSpan::kTicksPerHour));
    // The training goes through the client's request, so the service itself has to raise the
    // mission's count from 1 to 2. Nothing is written into the store by hand.
    const auto [trained, development] = world.Answer<RequestStatus, client_data::facilities::TeamDevelopmentDataContainer>(
        [](auto callback) { client_data::facilities::TrainingRequests::RequestPerformTeamTraining(std::move(callback)); });
    ASSERT_TRUE(trained.IsSuccess()) << trained.ToString();

    // The track is requested again, because the level is unlocked on the service's side and the
    // earlier answer dates from before the training.
    const auto [status, reached] = Read(training);
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    ASSERT_EQ(reached.AllLevels().size(), 1u);
    ASSERT_TRUE(reached.AllLevels().front().Unlocked());
    // With exactly one level and one reward, front() below can mean no other reward.
    ASSERT_EQ(reached.AllLevels().front().Rewards().size(), 1u);
    const auto& reward = reached.AllLevels().front().Rewards().front();
    EXPECT_EQ(reward.State(), RewardState::CLAIMABLE);

    // From here on the log covers the claim and the read after it.
    log.Clear();
    // Taken from the reward the client built and not written out here, so the test fails if client
    // and service disagree on its form. The lambda keeps its own copy.
    const auto reference = reward.ClaimReference();
    const auto [claimed, content] = world.Answer<RequestStatus, RewardContentDataContainer>(
        [reference](auto callback) { RewardRequests::RequestClaimSpecificReward(reference, std::move(callback)); });
    ASSERT_TRUE(claimed.IsSuccess()) << claimed.ToString();

    // A successful claim alone does not show that it was stored. Reading the track once more must
    // give CLAIMED, with the level and its reward still in place.
    const auto [afterStatus, after] = Read(training);
    ASSERT_TRUE(afterStatus.IsSuccess()) << afterStatus.ToString();
    ASSERT_EQ(after.AllLevels().size(), 1u);
    ASSERT_EQ(after.AllLevels().front().Rewards().size(), 1u);
    EXPECT_EQ(after.AllLevels().front().Rewards().front().State(), RewardState::CLAIMED);
    EXPECT_FALSE(log.AnyContains(kMismatch));
}

}  // namespace
}  // namespace tools::local_service::world_maker

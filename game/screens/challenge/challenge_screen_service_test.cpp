// The challenge screen over the data layer: the user's trackers scripted in
// the challenge map, every other call against the service double.

#include <gtest/gtest.h>

#include "client_data/challenge/requests/challenge_requests_fixture.h"
#include "game/screens/challenge/challenge_screen_fixture.h"

namespace game::screens::challenge::test {

// Runs the screen on the same loop as the scripted tracker requests, so one pump in Settle moves
// both. Each test scripts its trackers first and opens the popup afterwards, because opening is
// what reads them.
class ChallengeScreenServiceTest : public client_data::challenge::requests::test::ChallengeRequestTest {
protected:
    void SetUp() override {
        ChallengeRequestTest::SetUp();
        ServeDocuments();
        // A call without a route of its own is answered with 704, so a test has to route only the
        // calls it is about.
        service.SetDefault(test_kit::routing::StatusEnvelope(704));
        parts.emplace(*loop);
    }
    void TearDown() override {
        // The screen's parts were built on the base fixture's loop, so they go before the base
        // tears down.
        parts.reset();
        ChallengeRequestTest::TearDown();
    }
    // Frames, delivering the answers, until nothing runs for a few frames.
    void Settle() {
        // One idle frame proves little, since a delivered answer can start the next request or a
        // slide. Only three idle frames in a row end the wait: idle, idle, busy, idle, idle, idle
        // stops at the sixth.
        int quiet = 0;
        ASSERT_TRUE(parts->engine.RunUntil([&] {
            loop->Pump().Tick();
            const auto* pages = parts->controller->pageRoot.Get();
            const bool idle = !parts->screens.transitions.IsInTransition() &&
                              (pages == nullptr || !pages->IsSliding()) &&
                              client_data::tracker::RunningRequestCount() == 0;
            quiet = idle ? quiet + 1 : 0;
            return quiet >= 3;
        }));
    }
    // The user's tracker `name` shown as `sample`.
    std::shared_ptr<client_data::challenge::trackers::TrackerScript> Listed(const std::string& name, Type type,
                                                                         ChallengeSample sample) {
        auto script = Owned(name, type, State::JOINABLE);
        // The sample's own tracker id is overwritten, so the listed info and the script answer to
        // the same id.
        sample.trackerId = Id(name);
        script->info = sample.Make();
        return script;
    }

    // Optional because the parts need the loop, which is there only once the base SetUp has run.
    std::optional<ScreenParts> parts;
};

TEST_F(ChallengeScreenServiceTest, TheLobbyAndACupsBracketComeFromTheDataLayer) {
    const auto blitz = Listed("b", Type::BLITZ, Blitz("blitz"));
    const auto cup = Listed("c", Type::CUP, Cup("cup", 3));
    cup->bracket = Lobby(3, false);
    parts->screens.transitions.OpenPopup(SceneType::CHALLENGE);
    Settle();
    ChallengeDataController& controller = *parts->controller;
    EXPECT_EQ(blitz->setups.load(), 1);
    EXPECT_EQ(cup->setups.load(), 1);
    ASSERT_EQ(controller.bigPool.UsedPooledObjects().size(), 1U);
    ASSERT_EQ(controller.smallPool.UsedPooledObjects().size(), 1U);
    EXPECT_TRUE(parts->policy.Calls().size() > 0);
    // The policy is also handed successful statuses. A failed one passes here only if the caller
    // listed its code among the exceptions.
    for (const auto& call : parts->policy.Calls()) {
        const bool tolerated = std::find(call.exceptions.begin(), call.exceptions.end(), call.status.Code()) !=
                               call.exceptions.end();
        EXPECT_TRUE(call.status.IsSuccess() || tolerated) << static_cast<int>(call.status.Code());
    }

    parts->pointer.Tap(*controller.smallPool.UsedPooledObjects().front().Get());
    Settle();
    EXPECT_EQ(controller.pageRoot.Get()->CurrentPage(), ChallengeDataController::BRACKET_PAGE);
    EXPECT_EQ(controller.LastViewedBracketTrackerGUID(), Id("c"));
    EXPECT_EQ(test_kit::engine::TextAt(parts->engine.Engine(), kBracket + "SeatCountText"),
              "<sprite name=\"Social league member\"> 3/8");
}

TEST_F(ChallengeScreenServiceTest, AFailedListOfTheUsersTrackersGoesThroughTheStatusPolicy) {
    // Only the list of the user's trackers fails; the remaining routes stay as SetUp left them.
    service.Route(client_data::challenge::requests::test::BY_USER_PATH + Me(), test_kit::routing::StatusEnvelope(500));
    parts->screens.transitions.OpenPopup(SceneType::CHALLENGE);
    Settle();
    ChallengeDataController& controller = *parts->controller;
    ASSERT_FALSE(parts->policy.Calls().empty());
    EXPECT_EQ(parts->policy.Calls().back().status.Code(), RequestStatusCode::HttpInternalServerError)
        << parts->policy.Calls().back().status.ToString();
    // The failure leaves the popup open on a lobby without tiles.
    EXPECT_EQ(parts->screens.Stack().back(), "CHALLENGE");
    EXPECT_EQ(controller.pageRoot.Get()->CurrentPage(), ChallengeDataController::LOBBY_PAGE);
    EXPECT_TRUE(controller.bigPool.UsedPooledObjects().empty());
    EXPECT_TRUE(controller.smallPool.UsedPooledObjects().empty());
}

}  // namespace game::screens::challenge::test

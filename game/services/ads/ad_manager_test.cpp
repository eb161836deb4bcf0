/*
 * Takes ShowAd through three cases: nothing bound, a bound service without a video, and a ready
 * one. Each test keeps the answer in an optional, so an empty optional means the callback has not
 * run yet.
 */
#include "game/services/ads/ad_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "testing/game/scripted_rewarded_video.h"

namespace game::services::ads {
namespace {

using Answer = std::optional<std::pair<bool, bool>>;

TEST(AdManagerTest, WithoutAServiceNoVideoIsReadyAndShowAdAnswersNotShownAtOnce) {
    EXPECT_FALSE(AdManager::IsRewardedAdAvailable());
    Answer answer;
    AdManager::ShowAd("AfterChallengeGame", [&](bool shown, bool rewarded) { answer.emplace(shown, rewarded); });
    EXPECT_EQ(answer, Answer(std::pair(false, false)));
}

TEST(AdManagerTest, AServiceWithNoVideoReadyIsNotAskedToShowOne) {
    test_kit::game::ScopedRewardedVideo video{false};
    Answer answer;
    AdManager::ShowAd("AfterChallengeGame", [&](bool shown, bool rewarded) { answer.emplace(shown, rewarded); });
    EXPECT_EQ(answer, Answer(std::pair(false, false)));
    // The (false, false) answer alone would not tell whether the service had been called; the
    // empty placement list does.
    EXPECT_TRUE(video->placements.empty());
}

TEST(AdManagerTest, AReadyVideoIsShownForItsPlacementAndAnswersWhenItEnds) {
    test_kit::game::ScopedRewardedVideo video{true};
    video->holdAnswer = true;
    EXPECT_TRUE(AdManager::IsRewardedAdAvailable());
    Answer answer;
    AdManager::ShowAd("AfterChallengeGame", [&](bool shown, bool rewarded) { answer.emplace(shown, rewarded); });
    ASSERT_EQ(video->placements.size(), 1U);
    EXPECT_EQ(video->placements[0], "AfterChallengeGame");
    // The service is holding its answer, so a value here would mean that ShowAd had answered by
    // itself.
    EXPECT_FALSE(answer);
    video->Finish(true, false);
    EXPECT_EQ(answer, Answer(std::pair(true, false)));
}

}  // namespace
}  // namespace game::services::ads

#pragma once
// A rewarded-video service as a test scripts it, bound to the ad manager
// while it lives: whether a video is ready, the placements it was asked to
// show, and its answer (at once, or held until the test calls Finish).

#include <string>
#include <utility>
#include <vector>

#include "game/services/ads/ad_manager.h"
#include "testing/engine/scoped_binding.h"

namespace test_kit::game {

class ScriptedRewardedVideo final : public ::game::services::ads::RewardedVideoService {
public:
    explicit ScriptedRewardedVideo(bool ready = false) : available(ready) {}

    bool IsRewardedAdAvailable() const override {
        ++checks;
        return available;
    }
    void ShowAd(const std::string& placement, Finished finished) override {
        placements.push_back(placement);
        if (holdAnswer) {
            pending.push_back(std::move(finished));
            return;
        }
        if (finished) finished(shown, rewarded);
    }
    // Answers the oldest held video.
    void Finish(bool wasShown, bool wasRewarded) {
        if (pending.empty()) return;
        Finished next = std::move(pending.front());
        pending.erase(pending.begin());
        if (next) next(wasShown, wasRewarded);
    }

    bool available;
    // The answer given at once, unless holdAnswer.
    bool shown = true;
    bool rewarded = true;
    bool holdAnswer = false;
    mutable int checks = 0;
    std::vector<std::string> placements;
    std::vector<Finished> pending;
};

using ScopedRewardedVideo =
    test_kit::engine::ScopedBinding<::game::services::ads::RewardedVideoService, ScriptedRewardedVideo>;

}  // namespace test_kit::game

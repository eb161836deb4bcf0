#pragma once
// Whether a rewarded video is ready, as a test scripts it, bound as the
// shop's rewarded-video source while it lives.

#include "game/views/shop/shop_item_styling.h"
#include "testing/engine/scoped_binding.h"

namespace test_kit::game {

class ScriptedRewardedVideo final : public ::game::views::shop::RewardedVideoSource {
public:
    explicit ScriptedRewardedVideo(bool ready = false) : available(ready) {}
    bool IsRewardedAdAvailable() const override {
        ++checks;
        return available;
    }

    bool available;
    mutable int checks = 0;
};

using ScopedRewardedVideo =
    test_kit::engine::ScopedBinding<const ::game::views::shop::RewardedVideoSource, ScriptedRewardedVideo>;

}  // namespace test_kit::game

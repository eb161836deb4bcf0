#pragma once
// AdManager: rewarded videos. The device's video service plugs in through
// RewardedVideoServiceBinding; this desktop client binds none, so no video is
// ever ready and ShowAd answers (false, false) at once.
//
// Main thread only: the service answers on the main thread.

#include <functional>
#include <string>

#include "common/singleton/binding.h"

namespace game::services::ads {

// A device's rewarded-video service.
class RewardedVideoService {
public:
    // (shown, rewarded): the video was shown, and watched far enough to earn
    // its reward.
    using Finished = std::function<void(bool shown, bool rewarded)>;

    virtual ~RewardedVideoService() = default;
    virtual bool IsRewardedAdAvailable() const = 0;
    // Called only while a video is ready; `finished` runs once.
    virtual void ShowAd(const std::string& placement, Finished finished) = 0;
};
using RewardedVideoServiceBinding = common::singleton::Binding<RewardedVideoService>;

class AdManager {
public:
    AdManager() = delete;

    static bool IsRewardedAdAvailable();
    // Shows a rewarded video for the analytics placement; without a ready
    // video `finished` gets (false, false) at once.
    static void ShowAd(const std::string& placement, RewardedVideoService::Finished finished);
};

}  // namespace game::services::ads

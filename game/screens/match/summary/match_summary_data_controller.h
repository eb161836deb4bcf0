#pragma once
// MatchSummaryDataController: the root of the match summary popup. It picks
// the screen's mode from the way the summary was opened and from the match,
// hides the pages that mode does not show, offers to queue again after a
// blitz challenge and decides where the user goes when the summary closes.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/framework/core/controllers/data_controller.h"
#include "network/core/enums/match.h"

namespace game::toolkit::scroll {
class ScrollSnap;
}

namespace game::screens::match::summary {

class MatchSummaryDataController final : public framework::core::controllers::DataController {
public:
    using MatchType = ::Enum::Services::Match::MatchType;

    // Playing again needs more preparation than this.
    static constexpr std::int32_t MATCH_QUEUE_PREPARATION_REQUIREMENT = 20;

    // Scene data: the three pages of the page scroller, the play-again
    // button and the scroller.
    engine::Handle<engine::SceneObject> statsPage;
    engine::Handle<engine::SceneObject> playerRatingPage;
    engine::Handle<engine::SceneObject> playerStatsPage;
    engine::Handle<engine::SceneObject> playAgainButton;
    engine::Handle<toolkit::scroll::ScrollSnap> scrollSnap;

    void SetupFromMatchType(MatchType matchType);
    void TrySaveToPlayerPrefs();
    void CompactMode();
    void SetupPlayAgain();
    void DisablePlayAgain(std::function<void()> popup);
    void PlayAgain();
    void Close();

    bool CanPlayAgain() const noexcept { return canPlayAgain_; }
    bool HasCantPlayPopup() const noexcept { return static_cast<bool>(cantPlayPopup_); }
    bool WasWatchedLive() const noexcept { return wasWatchedLive_; }
    bool IsMyGame() const noexcept { return isMyGame_; }
    MatchType GetMatchType() const noexcept { return matchType_; }
    const std::string& MatchGUID() const noexcept { return matchGUID_; }

protected:
    void LoadContent() override;

private:
    // The controller while the load that asked is still the current one.
    std::function<MatchSummaryDataController*()> Current();
    void ShowPages();
    void ReportPositionUpdates();
    void OpenPlayerDevelopment(const std::string& matchGUID);

    bool canPlayAgain_ = true;
    std::function<void()> cantPlayPopup_;
    bool wasWatchedLive_ = false;
    bool isMyGame_ = false;
    MatchType matchType_ = MatchType::LEAGUE;
    std::string matchGUID_;
    std::uint64_t loads_ = 0;
};

}  // namespace game::screens::match::summary

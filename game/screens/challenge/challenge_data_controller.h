#pragma once
// ChallengeDataController: the challenge popup's controller. Its page root
// has three pages: 0 the lobby, 1 a free challenge's leaderboard, 2 a cup's
// bracket.
//
// The lobby lists every challenge of the user in one of three sections:
// free challenges (every type but CUP), cups with seats left or with the
// user seated, and finished ones (ended, or a full cup without the user).
// A free challenge named by the screen's context opens its leaderboard at
// once; a cup the user sits in opens its bracket with the back button
// hidden. From the lobby the user queues for a free challenge's match (after
// the injury, preparation and league-match checks) or joins a cup.
//
// The leaderboard's last column alternates between reward and position
// every 5.5 seconds, through the event manager's local actions, which the
// shell drops on each scene change.
//
// While enabled the screen refreshes without the set-up request when the
// cup lobby changes (redrawing an open bracket only when it is the last one
// viewed), and fully when a challenge match is found. Handled requests that
// fail leave what is drawn; the central status policy reports them.
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/challenge/records/challenge_bracket_data_container.h"
#include "client_data/challenge/records/challenge_info_data_container.h"
#include "client_data/challenge/rewards/challenge_reward_data.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/toolkit/pools/object_pool.h"

namespace engine {
class Graphic;
class Image;
class TextLabel;
}  // namespace engine
namespace game::shell::pages {
class ContentPageRoot;
}
namespace game::shell::popups {
class PopupPanel;
}
namespace game::toolkit::buttons {
class PressReleasableAnimatedButton;
}
namespace game::toolkit::gradient {
class GradientEffect;
}
namespace game::toolkit::tabs {
class TabBar;
}
namespace game::toolkit::timer_display {
class TimerDisplay;
}
namespace game::views::challenge {
class ChallengeBracketItem;
class MessageScrollerController;
}  // namespace game::views::challenge

namespace game::screens::challenge {

class ChallengeDataController final : public framework::core::controllers::DataController {
public:
    using Challenge = client_data::challenge::records::ChallengeInfoDataContainer;
    using Bracket = client_data::challenge::records::ChallengeBracketDataContainer;
    using Reward = client_data::challenge::rewards::ChallengeRewardData;
    using Object = engine::Handle<engine::SceneObject>;
    using Text = engine::Handle<engine::TextLabel>;
    using BracketItem = engine::Handle<views::challenge::ChallengeBracketItem>;

    static constexpr double TOGGLE_SHOW_REWARD_AND_POSITION_TIME_SECONDS = 5.5;
    static constexpr int LOBBY_PAGE = 0;
    static constexpr int LEADERBOARD_PAGE = 1;
    static constexpr int BRACKET_PAGE = 2;

    // A title and value pair beside a page's header; the image shows a
    // custom reward.
    struct InfoContainer {
        Text title;
        Text value;
        engine::Handle<engine::Image> image;
    };

    // The scene's settings: the lobby.
    std::int32_t matchQueuePreparationRequirement = 20;
    engine::Handle<views::challenge::MessageScrollerController> messageScroller;
    engine::Handle<shell::pages::ContentPageRoot> pageRoot;
    engine::Handle<shell::popups::PopupPanel> popupPanel;
    Object freeContainer;
    Object buyInContainer;
    Object finishedContainer;
    toolkit::pools::ObjectPool bigPool;
    toolkit::pools::ObjectPool smallPool;
    toolkit::pools::ObjectPool bigFinishedPool;
    toolkit::pools::ObjectPool smallFinishedPool;
    // The leaderboard page.
    std::vector<engine::Handle<engine::Graphic>> leaderboardPrimaryBackgrounds;
    std::vector<engine::Handle<engine::Graphic>> leaderboardSecondaryBackgrounds;
    engine::Handle<engine::Image> leaderboardTrophy;
    engine::Handle<engine::Image> leaderboardTopImage;
    Text leaderboardTitleText;
    Text leaderboardDescriptionText;
    Object leaderboardFinishedContainer;
    Object leaderboardTimerContainer;
    engine::Handle<toolkit::timer_display::TimerDisplay> leaderboardTimer;
    Object leaderboardButtonObject;
    Text leaderboardButtonText;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> leaderboardButton;
    engine::Handle<shell::pages::ContentPageRoot> leaderboardPageRoot;
    engine::Handle<toolkit::tabs::TabBar> socialTabBar;
    toolkit::pools::ObjectPool teamLeaderboardPool;
    toolkit::pools::ObjectPool groupLeaderboardPool;
    InfoContainer leaderboardLeftInfo;
    InfoContainer leaderboardRightInfo;
    std::vector<Text> rewardPositionHeaderTexts;
    // The bracket page.
    Object bracketFooter;
    std::vector<engine::Handle<engine::Graphic>> bracketPrimaryBackgrounds;
    std::vector<engine::Handle<engine::Graphic>> bracketSecondaryBackgrounds;
    engine::Handle<engine::Image> bracketTrophy;
    engine::Handle<engine::Image> bracketTopImage;
    Text seatCountText;
    Text bracketTitleText;
    Text bracketInformationText;
    engine::Handle<toolkit::timer_display::TimerDisplay> bracketTimer;
    Object bracketButtonContainer;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> bracketButton;
    Text bracketButtonText;
    engine::Handle<toolkit::gradient::GradientEffect> bracketButtonGradient;
    BracketItem finalBracketItem;
    std::vector<BracketItem> quarterFinalItems;
    std::vector<BracketItem> semiFinalItems;
    InfoContainer bracketLeftInfo;
    InfoContainer bracketRightInfo;

    ChallengeDataController();
    ~ChallengeDataController() override;

    void RefreshEverything(bool autoRefresh);
    void AutoRefresh() { RefreshEverything(true); }
    void StartNewBracketRound(const std::string& nextMatchGUID);
    void RefreshChallengeLobby(const std::string& externalId, const std::vector<Challenge>& challenges,
                               bool autoRefresh);
    void GoToChallengeBlitzLobby(const std::string& externalId, const Challenge& challenge, bool instant);
    void GoToChallengeBracketLobby(const std::string& externalId, const Challenge& challenge, bool joinImmediately,
                                   bool forceBracket);
    void AttemptJoinChallengeBracket(const std::optional<std::string>& challengeId,
                                     std::function<void()> successCallback);
    // A free lobby item calls it; the leaderboard page's play button through
    // PlayLeaderboardChallenge.
    void QueueForMatch();
    // The play button's scene action: queueing, unless the button offers
    // the account settings instead.
    void PlayLeaderboardChallenge();

    void RefreshChallengeLeaderboard(const std::string& externalId, const Challenge& challengeInfo);
    void RefreshChallengeBracket(const std::string& externalId, const Challenge& challengeInfo,
                                 const Bracket& bracketInfo, const std::string& myGUID);
    // The text of `reward` on `text`; the picture on `customImage` for a custom one.
    static void SetupRewardDisplay(const Reward& rewardData, engine::TextLabel* text, engine::Image* customImage);
    void ResetShowRewardPosition();
    void ToggleShowRewardPosition();

    // The state, for the screen's owner and tests.
    const std::string& ActiveChallengeGUID() const noexcept { return activeChallengeGUID_; }
    const std::string& LastViewedBracketTrackerGUID() const noexcept { return lastViewedBracketTrackerGUID_; }
    bool ShowingReward() const noexcept { return showingReward_; }

protected:
    void LoadContent() override;
    void SceneEnabled() override;
    void SceneDisabled() override;
    void TutorialStateRefreshed() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    struct Listener;

    void Subscribe();
    void Unsubscribe();
    // The page, at once or with the slide.
    void ShowPage(int page, bool instant);
    // Asks for the cup's bracket and the user's id; `then` runs with both
    // once the status policy accepted them.
    void RequestBracket(const Challenge& challenge, bool handled,
                        std::function<void(const Bracket&, const std::string&)> then);

    std::string activeChallengeGUID_;
    std::string lastViewedBracketTrackerGUID_;
    bool showingReward_ = true;
    bool leaderboardOffersSettings_ = false;
    std::shared_ptr<Listener> listener_;
};

}  // namespace game::screens::challenge

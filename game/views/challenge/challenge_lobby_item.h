#pragma once
// ChallengeLobbyItem: one challenge's tile in the challenge lobby: its
// colours, pictures, texts and top prize, and by its state the right-hand
// info, the leader line, the timer and the play button: the standings of an
// ended challenge (or of a full cup without the user), a cup's entry fee
// while seats are free, a blitz's countdown. An external challenge the user
// has not linked an account for offers the account settings instead.
//
// Parts left out of the scene are skipped. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "client_data/challenge/records/challenge_info_data_container.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/toolkit/timer_display/timer_display.h"

namespace game::views::challenge {

class ChallengeLobbyItem final : public engine::CopyableComponent<ChallengeLobbyItem> {
public:
    using Challenge = client_data::challenge::records::ChallengeInfoDataContainer;

    // Scene data.
    std::vector<engine::Handle<engine::Image>> backgroundImages;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> playButton;
    engine::Handle<toolkit::gradient::GradientEffect> playButtonGradient;
    engine::Handle<engine::TextLabel> playButtonText;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> backgroundButton;
    engine::Handle<engine::TextLabel> titleText;
    engine::Handle<engine::TextLabel> descriptionText;
    engine::Handle<engine::Image> cupBackgroundImage;
    engine::Handle<engine::Image> trophyBackgroundImage;
    engine::Handle<engine::Image> topPrizeImage;
    engine::Handle<engine::TextLabel> topPrizeAmountText;
    engine::Handle<engine::TextLabel> leaderTitleText;
    engine::Handle<engine::TextLabel> leaderNameText;
    engine::Handle<engine::TextLabel> rightInfoTitleText;
    engine::Handle<engine::TextLabel> rightInfoValueText;
    engine::Handle<engine::TextLabel> timeLeftText;
    engine::Handle<toolkit::timer_display::TimerDisplay> timerDisplay;

    // `externalId`: the user's linked outside account, empty when none.
    void SetChallenge(const std::string& externalId, const Challenge& challenge, std::function<void()> buttonAction);
};

}  // namespace game::views::challenge

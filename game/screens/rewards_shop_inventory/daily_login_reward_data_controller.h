#pragma once
// DailyLoginRewardDataController: the daily login reward popup
// (DAILY_LOGIN_REWARD), opened after login while a login reward waits. One
// pack view per login day with its state, the time the offer stays valid
// and a player as the final bonus of day 7, shown in the user's jersey with
// his skill range. Claiming opens the pack opening with the received cards
// (without a pack front), whose end closes this popup too; the close button
// shows only after a claim succeeded.
//
// Opening the popup marks it as seen, also when the load fails. A failed
// load or claim keeps the popup as it is. A day view without an entry in
// the server's list is hidden; without a player preview the skill text
// stays empty.
//
// DailySpinDataController: the daily spin scene (DAILY_SPIN). It only makes
// its spin button interactable; the button has no action and the wheel,
// jackpot bar and challenge bar stay unfilled.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "client_data/onboarding/rewards/daily_login_reward_data_container.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/data_controller.h"

namespace game::toolkit::timer_display {
class TimerDisplay;
}
namespace game::views::packs {
class LoginRewardItem;
}
namespace game::views::team {
class TeamJersey;
}
namespace game::views::spin_wheel {
class DailyChallengeBar;
namespace DailySpin {
class RewardSpinner;
}
}  // namespace game::views::spin_wheel

namespace game::screens::rewards {

class DailyLoginRewardDataController final : public framework::core::controllers::DataController {
public:
    using DailyLoginRewardDataContainer = client_data::onboarding::DailyLoginRewardDataContainer;

    static constexpr std::int32_t PLAYER_CLAIM_DAY_NUMBER = 7;
    static constexpr const char* SKILL_SPRITE = "<sprite name=\"Star overall\"> ";
    static constexpr const char* DAY_TERM = "onboarding/day";
    static constexpr const char* TOMORROW_TERM = "onboarding/tomorrow";

    // Scene data.
    engine::Handle<toolkit::timer_display::TimerDisplay> validForTimer;
    std::vector<engine::Handle<views::packs::LoginRewardItem>> loginRewardItems;
    engine::Handle<engine::TextLabel> playerSkillSpanText;
    engine::Handle<engine::SceneObject> closeButton;
    engine::Handle<engine::SceneObject> playerClaimButton;
    engine::Handle<engine::SceneObject> playerParticles;
    engine::Handle<engine::TextLabel> playerDayText;
    engine::Handle<views::team::TeamJersey> teamJersey;

    void RefreshLoginReward();
    void ClaimButtonPressed();
    void CloseButtonPressed();

protected:
    void LoadContent() override { RefreshLoginReward(); }

private:
    void Setup(const DailyLoginRewardDataContainer& reward);

    std::uint64_t loadNumber_ = 0;
};

class DailySpinDataController final : public framework::core::controllers::DataController {
public:
    // Scene data; only the spin button is used.
    engine::Handle<views::spin_wheel::DailySpin::RewardSpinner> spinningWheel;
    engine::Handle<engine::Slider> jackpotProgressBar;
    engine::Handle<engine::Button> spinButton;
    engine::Handle<views::spin_wheel::DailyChallengeBar> dailyChallengBar;

    // The spin button's handler: the spin has no action yet.
    void Spin() {}

protected:
    void LoadContent() override;
};

}  // namespace game::screens::rewards

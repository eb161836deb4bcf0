#pragma once
// One qualification round as the home view family shows it (no screen sets
// it up yet): the opponent, the round's reward and its state, and its lock.
// The promotion reward's badge is the one league the view asks for, through
// the door its caller hands in.
//
// Every set-up rewrites the controls it owns; a part left out of the scene
// is skipped. The parts' view types are only declared here: a unit that adds
// these views to objects includes the parts' headers too. Main thread only.

#include <cstdint>
#include <functional>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/text_label.h"
#include "network/core/status/request_status.h"

namespace client_data::league {
class LeagueDataContainer;
}
namespace client_data::onboarding {
class QualificationRoundDataContainer;
enum class QualificationRoundRewardType : std::int32_t;
}  // namespace client_data::onboarding
namespace engine {
class GroupVisibility;
class LayoutSize;
class StackLayout;
}  // namespace engine
namespace game::toolkit::buttons {
class PressReleasableAnimatedButton;
}
namespace game::toolkit::gradient {
class GradientEffect;
}
namespace game::views::team {
class TeamEmblem;
}
namespace game::views::league {
class LeagueEmblem;
}
namespace game::views::cards {
class BoosterInventoryCard;
class CurrencyInventoryCard;
}  // namespace game::views::cards

namespace game::views::home {

using QualificationRoundDataContainer = client_data::onboarding::QualificationRoundDataContainer;
using QualificationRoundRewardType = client_data::onboarding::QualificationRoundRewardType;
using network::core::status::RequestStatus;

class QualificationMatchLockObject final : public engine::CopyableComponent<QualificationMatchLockObject> {
public:
    engine::Handle<engine::SceneObject> lockedObject;
    engine::Handle<engine::SceneObject> unlockedObject;

    void SetLocked(bool locked);
};

// What the round view asks of its caller, implemented by the caller's
// controller through its request doors (which drop answers once it is gone).
class IQualificationRewardRequests {
public:
    using LeagueCallback = std::function<void(RequestStatus, client_data::league::LeagueDataContainer)>;

    // LeagueRequests::RequestGetHigherLeagueInMyTeam, whatever its status.
    virtual void RequestHigherLeagueInMyTeam(LeagueCallback callback) = 0;

protected:
    ~IQualificationRewardRequests() = default;
};

class UpcomingQualificationMatchObject final : public engine::CopyableComponent<UpcomingQualificationMatchObject> {
public:
    static constexpr float HIGH_OPACITY = 1.0F;
    static constexpr float LOW_OPACITY = 0.6F;
    static constexpr float HEIGHT_SMALL = 176.0F;
    static constexpr float HEIGHT_LARGE = 352.0F;
    static constexpr float EMBLEM_WIDTH_SMALL = 108.0F;
    static constexpr float EMBLEM_WIDTH_LARGE = 216.0F;
    static constexpr float TOP_OFFSET_SMALL = 28.0F;
    static constexpr float TOP_OFFSET_LARGE = 60.0F;
    static constexpr const char* ROUND_TERM = "match/qualification_game_x_of_y";
    static constexpr const char* WIN_TERM = "general/win";

    // Scene data.
    engine::Handle<QualificationMatchLockObject> lockObject;
    engine::Handle<engine::GroupVisibility> opponentFadeGroup;
    engine::Handle<engine::LayoutSize> opponentLayout;
    engine::Handle<toolkit::gradient::GradientEffect> opponentBorderGradient;
    engine::Handle<team::TeamEmblem> opponentEmblem;
    engine::Handle<engine::TextLabel> opponentNameText;
    engine::Handle<engine::SceneObject> opponentSkillAverageParent;
    engine::Handle<engine::TextLabel> opponentSkillAverageText;
    engine::Handle<engine::LayoutSize> leftLayout;
    engine::Handle<engine::StackLayout> rightLayoutGroup;
    engine::Handle<engine::TextLabel> qualificationRoundText;
    engine::Handle<engine::SceneObject> resultParent;
    engine::Handle<engine::TextLabel> resultText;
    engine::Handle<engine::GroupVisibility> rewardFadeGroup;
    engine::Handle<engine::LayoutSize> rewardLayout;
    engine::Handle<toolkit::gradient::GradientEffect> rewardBorderGradient;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> claimRewardButton;
    engine::Handle<engine::SceneObject> rewardShineObject;
    engine::Handle<engine::SceneObject> claimNotification;
    engine::Handle<engine::SceneObject> claimedObject;
    engine::Handle<cards::BoosterInventoryCard> tinyEnergyCardReward;
    engine::Handle<cards::BoosterInventoryCard> smallEnergyCardReward;
    engine::Handle<cards::CurrencyInventoryCard> tinyCoinCardReward;
    engine::Handle<cards::CurrencyInventoryCard> smallCoinCardReward;
    engine::Handle<league::LeagueEmblem> promotionRewardLeagueEmblem;
    engine::Color inactiveMatchBorderGradientStartColor;
    engine::Color inactiveMatchBorderGradientEndColor;
    engine::Color activeMatchBorderGradientStartColor;
    engine::Color activeMatchBorderGradientEndColor;

    // The promotion badge's league comes through `requests` (null: no badge
    // is filled), which must outlive its answers.
    IQualificationRewardRequests* rewardRequests = nullptr;

    void SetupQualificationObject(const QualificationRoundDataContainer& qualificationRound,
                                  std::int32_t qualificationRoundNumber, std::int32_t maxQualificationRounds);
    void SetupClaimCallback(std::function<void()> callback);
    // A COINS reward changes none of the cards.
    void SetReward(QualificationRoundRewardType rewardType, std::int32_t rewardAmount, bool isActive);

    void SetModeLarge();
    void SetModeSmall();
    void SetOpponentModeActive();
    void SetOpponentModeInactive();
    void SetRewardModeActive();
    void SetRewardModeInactive();

private:
    void SetMode(float height, float emblemWidth, float topOffset, bool large);
    void SetPartMode(const engine::Handle<engine::GroupVisibility>& group,
                     const engine::Handle<toolkit::gradient::GradientEffect>& gradient, bool active);

    std::function<void()> claimCallback_;
    bool claimRegistered_ = false;
};

}  // namespace game::views::home

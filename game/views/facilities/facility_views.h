#pragma once
// The facility views: the upgrade button with its timer, the header of a
// facility screen, one facility of the club screen, the home screen's arena
// picture and one arena upgrade of the arena screen.
//
// FacilityItem is the one view that asks for data: the arena's name and its
// upgrade steps, through the request door its screen's controller hands to
// Apply. Every other view only shows what it is given.
//
// Every set-up rewrites the controls it owns (views are pooled); a part left
// out of the scene is skipped. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client_data/facilities/arena/arena_records.h"
#include "client_data/facilities/upgrades/facility_records.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/views/manager_level/manager_level_widget.h"
#include "network/core/status/request_status.h"

namespace game::views::facilities {

using FacilityData = client_data::facilities::FacilityDataContainer;
using FacilityUpgradeData = client_data::facilities::FacilityUpgradeDataContainer;
using ArenaUpgradeData = client_data::facilities::ArenaUpgradeDataContainer;
using FacilityType = client_data::facilities::FacilityType;
using SceneType = framework::core::scene_type::SceneType;
using AnimatedButton = toolkit::buttons::PressReleasableAnimatedButton;
using network::core::status::RequestStatus;

// A label showing a term, with a parameter inserted into its placeholder and
// a suffix behind it; localising again reads the term anew and re-applies both.
class LocalizedLabel final : public engine::CopyableComponent<LocalizedLabel> {
public:
    engine::Handle<engine::TextLabel> label;
    std::string term;
    std::optional<std::string> parameter;
    std::string suffix;

    void Localize();
};

// The upgrade button of a facility or an arena step, with its timer.
class UpgradeButtonWithTimer final : public engine::CopyableComponent<UpgradeButtonWithTimer> {
public:
    static constexpr engine::Color DEFAULT_CASH_TEXT_COLOR{0.239F, 0.792F, 0.486F, 1.0F};
    static constexpr float UPGRADING_BACKGROUND_ALPHA = 0.3F;
    static constexpr float IDLE_BACKGROUND_ALPHA = 0.1F;
    static constexpr const char* UPGRADE_TERM = "facilities/upgrade";

    // Scene data.
    engine::Handle<AnimatedButton> button;
    engine::Handle<engine::TextLabel> buttonText;
    engine::Handle<toolkit::timer_display::TimerDisplay> timer;
    engine::Handle<toolkit::gradient::GradientEffect> gradient;
    engine::Handle<engine::Image> background;
    engine::Color inProgressTextColor;
    engine::Color upgradableTextColor;
    engine::Color cashTextColor = DEFAULT_CASH_TEXT_COLOR;

    AnimatedButton* UpgradeButton() const { return button.Get(); }

    // The facility form; a press opens the facility's upgrade dialogue.
    void SetupFacilityItem(const FacilityData& facility, const FacilityUpgradeData& upgrade);
    // The arena step form; the arena screen binds the press.
    void SetupArenaUpgrade(const FacilityUpgradeData& upgrade);
    static void OpenUpgradeDialogue(FacilityType facilityType);

private:
    // The facility form again, at the upgrade's end.
    void Refresh();
    void ShowTimer(const FacilityUpgradeData& upgrade);
    void HideTimer();
    void SetText(const std::string& text, const engine::Color& color);
    void SetGradient(bool shown);
    void SetBackgroundAlpha(float alpha);

    std::optional<std::pair<FacilityData, FacilityUpgradeData>> shownFacility_;
};

class FacilityHeader final : public engine::CopyableComponent<FacilityHeader> {
public:
    engine::Handle<engine::Image> facilityImage;
    engine::Handle<LocalizedLabel> levelLocalize;
    engine::Handle<engine::TextLabel> nameText;
    engine::Handle<UpgradeButtonWithTimer> button;

    void Setup(const FacilityData& facility, const FacilityUpgradeData& upgrade);
};

// What a facility item asks of the screen that shows it, implemented by the
// screen's controller through its request doors.
class IFacilityItemRequests {
public:
    using NamesCallback =
        std::function<void(RequestStatus, std::optional<std::string> arenaName, std::optional<std::string> teamName)>;
    using UpgradesCallback = std::function<void(RequestStatus, std::vector<FacilityUpgradeData>)>;

    // ArenaRequests::RequestGetArenaName and TeamInfoRequests::RequestGetTeamName
    // in one request group, started in status mode: the combined status first.
    virtual void RequestArenaAndTeamName(NamesCallback callback) = 0;
    // FacilityRequests::RequestGetFacilityUpgrades, whatever its status.
    virtual void RequestFacilityUpgrades(FacilityType facilityType, UpgradesCallback callback) = 0;

protected:
    ~IFacilityItemRequests() = default;
};

class FacilityItem final : public engine::CopyableComponent<FacilityItem> {
public:
    static constexpr float LOCKED_ALPHA = 0.4F;
    // The arcs are half circles: a full track is half a fill.
    static constexpr float FULL_ARC = 0.5F;

    engine::Handle<engine::Image> facilityImage;
    engine::Handle<LocalizedLabel> levelLocalize;
    engine::Handle<engine::TextLabel> nameText;
    engine::Handle<engine::SceneObject> upgradingObject;
    engine::Handle<toolkit::timer_display::TimerDisplay> timer;
    engine::Handle<manager_level::ManagerLevelWidget> managerLevelWidget;
    engine::Handle<engine::SceneObject> lockedContentContainer;
    engine::Handle<engine::SceneObject> forceLockImage;
    engine::Handle<AnimatedButton> interactButton;
    // The badge lives above the views; the club screen binds its FinishNotify here.
    std::function<void()> finishNotification;
    engine::Handle<engine::SceneObject> unlockedParticleSystem;
    engine::Handle<engine::TextLabel> arenaLevelText;
    engine::Handle<engine::TextLabel> arenaNextLevelText;
    engine::Handle<engine::Image> arenaFillArcCurrentUpgrades;
    engine::Handle<engine::Image> arenaFillArcUpgrading;
    engine::Handle<engine::Image> arenaFillArcUpgradingAnimationMask;
    SceneType targetSceneType = SceneType::TEMPLATE;
    bool hasBeenUnlocked = false;

    static SceneType TargetPopupScene(FacilityType facilityType);

    void SetNewlyUnlocked(bool newlyUnlocked);
    void DisableUpgrade();
    // `requests` serves the arena's name and steps; it must outlive the answers
    // (the screen's controller, whose doors drop answers once it is gone).
    void Apply(const FacilityData& facility, IFacilityItemRequests& requests);
    void ApplyUpgrade(const FacilityUpgradeData& upgrade);
    void UpdateLockedState(const FacilityData& facility);
    void SetupArenaFacilityItem(const FacilityData& facility, IFacilityItemRequests& requests);
    void OnClick();

protected:
    void OnWake() override;
};

// The home screen's arena picture of the remembered arena level.
class ArenaLevelBackground final : public engine::CopyableComponent<ArenaLevelBackground> {
public:
    void Refresh();

protected:
    void OnEnabled() override { Refresh(); }
};

class ArenaUpgradeItem final : public engine::CopyableComponent<ArenaUpgradeItem> {
public:
    engine::Color capacityColor;
    engine::Color arenaComfortColor;
    engine::Color supporterEndorsementsColor;
    engine::Handle<engine::TextLabel> upgradeNameText;
    engine::Handle<engine::TextLabel> upgradeValueText;
    engine::Handle<engine::Image> upgradeIcon;
    engine::Handle<engine::Image> upgradeBackground;
    engine::Handle<engine::Image> upgradeValueBackground;
    engine::Handle<UpgradeButtonWithTimer> buttonContainer;

    AnimatedButton* UpgradeButton() const;

    void SetupFacility(const FacilityUpgradeData& upgrade);
    void SetupArenaUpgrade(const ArenaUpgradeData& arenaUpgrade);
    // The colour's red, green and blue; the image keeps its alpha.
    static void SetColorOnImage(engine::Image* image, const engine::Color& color);
};

// A timed arena bonus offer; no screen shows it at present.
class ArenaUpgradeConsumable final : public engine::CopyableComponent<ArenaUpgradeConsumable> {
public:
    engine::Handle<engine::TextLabel> titleText;
    engine::Handle<engine::TextLabel> descriptionText;
    engine::Handle<engine::TextLabel> buttonText;
    engine::Handle<engine::SceneObject> buttonContainer;
    engine::Handle<engine::SceneObject> activeContainer;

    void Initilize(const std::string& name, bool active, std::int32_t duration, std::int32_t cost, std::int32_t reward);
};

}  // namespace game::views::facilities

/*
 * Builds the club screen's object tree in code and hands the finished items to its controller.
 * AddItem makes one button with the parts a FacilityItem refers to. BuildClubScene calls it once
 * per facility, gives the arena its extra level texts and arcs, and files each item in the
 * controller's map under its facility type, the key by which the controller finds it again. The
 * root stays inactive until the map is full.
 */
#include "game/screens/facilities_transfers/club_scene.h"

#include <string>
#include <tuple>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/handle.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/framework/core/identifiers/notification_identifiers.h"
#include "game/screens/facilities_transfers/club_data_controller.h"
#include "game/screens/facilities_transfers/facility_scene_parts.h"
#include "game/screens/guided_content/badges/notification_manager.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/views/facilities/facility_views.h"
#include "game/views/manager_level/manager_level_widget.h"

namespace game::screens::facilities_transfers {
namespace {

using engine::SceneObject;
using FacilityType = client_data::facilities::FacilityType;
using framework::core::identifiers::NotificationIdentifiers;
using Badge = const framework::core::identifiers::UniqueIdentifier<>& (*)();

constexpr const char* LEVEL_TERM = "facilities/level";

// Anchors are fractions of the root, while the parts inside are placed in fractions of the button.
// A null badge is allowed and leaves the item without a finish notification.
views::facilities::FacilityItem& AddItem(SceneObject& root, const char* name, Anchors anchors, Badge badge) {
    // The item is its own button, so a tutorial's highlight on it takes the tap.
    auto& button = *toolkit::buttons::BuildGenericRoundedButton(root, name, "");
    // The two pairs are the lower left and upper right corners: the arena's {0, 0.6, 1, 0.9} spans
    // the full width from 60 to 90 percent of the height.
    engine::LayoutRect::On(button.Object()).SetAnchors({anchors.left, anchors.bottom}, {anchors.right, anchors.top});
    auto& item = *button.Object().AddComponent<views::facilities::FacilityItem>();
    item.interactButton = button;
    SceneObject& face = button.Object();
    item.facilityImage = AddImage(face, "Image", {0.0F, 0.3F, 1.0F, 1.0F});
    item.nameText = AddText(face, "Name", {0.0F, 0.15F, 1.0F, 0.3F});
    engine::TextLabel& level = AddText(face, "Level", {0.0F, 0.0F, 1.0F, 0.15F});
    // The term holds no number. The level reaches the label as the suffix, such as " 3".
    auto& localize = *level.Object().AddComponent<views::facilities::LocalizedLabel>();
    localize.label = level;
    localize.term = LEVEL_TERM;
    item.levelLocalize = localize;
    SceneObject& upgrading = AddPart(face, "Upgrading", {0.0F, 0.8F, 1.0F, 1.0F});
    // The timer sits below this object, so switching the mark off hides both together.
    upgrading.SetActive(false);
    item.upgradingObject = upgrading;
    item.timer = AddTimerText(upgrading, "Timer", {});
    SceneObject& locked = AddPart(face, "Locked", {0.3F, 0.4F, 0.7F, 0.8F});
    item.lockedContentContainer = locked;
    SceneObject& managerLevel = AddPart(locked, "ManagerLevel");
    auto& widget = *managerLevel.AddComponent<views::manager_level::ManagerLevelWidget>();
    widget.managerLevelText = AddText(managerLevel, "Text", {});
    item.managerLevelWidget = widget;
    item.forceLockImage = AddImage(face, "ForceLock", {0.4F, 0.5F, 0.6F, 0.7F}).Object();
    SceneObject& effect = AddPart(face, "UnlockEffect");
    effect.SetActive(false);
    item.unlockedParticleSystem = effect;
    if (badge != nullptr) {
        // The lambda keeps the function pointer and looks the manager up only when it runs, so a
        // missing manager merely skips the notification.
        item.finishNotification = [badge] {
            if (const auto badges = guided_content::badges::NotificationManager::Instance()) badges->FinishNotify(badge());
        };
    }
    return item;
}

}  // namespace

void BuildClubScene(engine::Scene& scene) {
    SceneObject& root = scene.CreateObject("Root");
    // The controller wakes once its items are set.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>();
    engine::LayoutRect::On(root).FillParent();
    root.AddComponent<framework::core::controllers::SceneRoot>();
    auto& controller = *root.AddComponent<ClubDataController>();

    views::facilities::FacilityItem& arena = AddItem(root, "Arena", {0.0F, 0.6F, 1.0F, 0.9F}, nullptr);
    SceneObject& face = arena.interactButton->Object();
    arena.arenaLevelText = AddText(face, "ArenaLevel", {0.0F, 0.8F, 0.15F, 1.0F});
    arena.arenaNextLevelText = AddText(face, "ArenaNextLevel", {0.85F, 0.8F, 1.0F, 1.0F});
    // The three arcs share one rectangle and so lie exactly over each other; move them together.
    arena.arenaFillArcCurrentUpgrades = AddImage(face, "ArcCurrent", {0.15F, 0.85F, 0.85F, 0.95F});
    arena.arenaFillArcUpgrading = AddImage(face, "ArcUpgrading", {0.15F, 0.85F, 0.85F, 0.95F});
    arena.arenaFillArcUpgradingAnimationMask = AddImage(face, "ArcUpgradingMask", {0.15F, 0.85F, 0.85F, 0.95F});
    controller.facilityItems[FacilityType::ARENA] = arena;

    // These four tile the lower 60 percent as a two-by-two grid, directly under the arena's band.
    const std::tuple<const char*, FacilityType, Anchors, Badge> others[] = {
        {"Training", FacilityType::TRAINING, {0.0F, 0.3F, 0.5F, 0.6F}, &NotificationIdentifiers::Club::TRAINING},
        {"Academy", FacilityType::ACADEMY, {0.5F, 0.3F, 1.0F, 0.6F}, &NotificationIdentifiers::Club::ACADEMY},
        {"Boardroom", FacilityType::BOARDROOM, {0.0F, 0.0F, 0.5F, 0.3F}, &NotificationIdentifiers::Club::BOARDROOM},
        {"Transfer", FacilityType::TRANSFER, {0.5F, 0.0F, 1.0F, 0.3F}, &NotificationIdentifiers::Club::TRANSFER},
    };
    for (const auto& [name, type, anchors, badge] : others) {
        controller.facilityItems[type] = AddItem(root, name, anchors, badge);
    }
    // This must stay the last step: an item added after it would be missing when the controller
    // wakes and refreshes.
    root.SetActive(true);
}

}  // namespace game::screens::facilities_transfers

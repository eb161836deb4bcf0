/*
 * Builds the arena popup in code: a root with the controller, a panel, and two pages for the
 * overview and the rename. The builder functions create the widgets and store them in the
 * controller's handles, through which the controller later fills them. Buttons and the name field
 * call back into the controller through a Handle, so a press after its end does nothing. The root
 * is activated last, when the handles are in place.
 */
#include "game/screens/facilities_transfers/arena_scene.h"

#include <functional>
#include <utility>

#include "engine/layout/layout_rect.h"
#include "engine/scene/handle.h"
#include "engine/widgets/animator.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/facilities_transfers/arena_data_controller.h"
#include "game/screens/facilities_transfers/facility_scene_parts.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/input_field/input_field_validator.h"
#include "game/views/facilities/facility_views.h"
#include "game/views/team/jersey/team_emblem.h"

namespace game::screens::facilities_transfers {
namespace {

using engine::Handle;
using engine::SceneObject;
using ArenaOperation = std::function<void(ArenaDataController&)>;

// These colours are used for the bars and also handed to the upgrade rows, so a row's capacity,
// comfort or endorsement colour matches the bar it belongs to.
constexpr engine::Color kCapacityColor{0.24F, 0.79F, 0.49F, 1.0F};
constexpr engine::Color kComfortColor{0.31F, 0.65F, 0.96F, 1.0F};
constexpr engine::Color kSupportColor{0.96F, 0.62F, 0.2F, 1.0F};

// Adds a rounded button whose press runs the operation on the controller. The operation gets the
// live controller as its argument, so callers need not capture a pointer that could go stale.
void Button(SceneObject& parent, std::string name, std::string text, Anchors anchors, ArenaDataController& controller,
            ArenaOperation operation) {
    auto& button = *toolkit::buttons::BuildGenericRoundedButton(parent, std::move(name), std::move(text));
    // The four edges are regrouped into a lower left and an upper right corner: the rename
    // button's values become {0.8, 0.7} and {1.0, 0.75}.
    engine::LayoutRect::On(button.Object()).SetAnchors({anchors.left, anchors.bottom}, {anchors.right, anchors.top});
    button.buttonCallback.Add([self = Handle<ArenaDataController>(controller), operation = std::move(operation)] {
        if (ArenaDataController* live = self.Get()) operation(*live);
    });
}

// A bar's fill image over its track.
engine::Image& Bar(SceneObject& parent, const char* name, Anchors anchors, engine::Color color) {
    engine::Image& track = AddImage(parent, name, anchors);
    track.SetColor({1.0F, 1.0F, 1.0F, 0.15F});
    // The fill is a child of the track, so it moves and hides with it. The caller gets the fill,
    // because that is the part whose amount the controller changes; the track stays as the faint
    // background.
    engine::Image& fill = AddImage(track.Object(), "Fill", {});
    fill.SetColor(color);
    return fill;
}

// Builds the row that the controller's pool takes as its template. The fields set here are what
// ShowUpgrades and the row's own setup write to.
void BuildUpgradeTemplate(SceneObject& upgrades, ArenaDataController& controller) {
    SceneObject& row = AddPart(upgrades, "UpgradeTemplate", {0.0F, 0.8F, 1.0F, 1.0F});
    // The template is a pattern and not an entry of the list, so it stays inactive; otherwise an
    // empty row would show among the upgrades.
    row.SetActive(false);
    auto& item = *row.AddComponent<views::facilities::ArenaUpgradeItem>();
    item.capacityColor = kCapacityColor;
    item.arenaComfortColor = kComfortColor;
    item.supporterEndorsementsColor = kSupportColor;
    item.upgradeBackground = *row.AddComponent<engine::Image>();
    item.upgradeIcon = AddImage(row, "Icon", {0.0F, 0.0F, 0.15F, 1.0F});
    item.upgradeNameText = AddText(row, "Name", {0.15F, 0.0F, 0.5F, 1.0F});
    item.upgradeValueBackground = AddImage(row, "ValueBackground", {0.5F, 0.0F, 0.65F, 1.0F});
    item.upgradeValueText = AddText(item.upgradeValueBackground->Object(), "Value", {});
    item.buttonContainer = AddUpgradeButtonWithTimer(row, "UpgradeButton", {0.65F, 0.0F, 1.0F, 1.0F});
    controller.upgradeTemplate = row;
    // The template's own parent is also the parent for the pooled rows, so they share the area its
    // anchors refer to.
    controller.upgradeRoot = upgrades;
}

void BuildArenaPage(SceneObject& page, ArenaDataController& controller) {
    controller.arenaImage = AddImage(page, "ArenaImage", {0.0F, 0.75F, 1.0F, 1.0F});
    controller.arenaNameText = AddText(page, "ArenaName", {0.0F, 0.7F, 0.8F, 0.75F});
    Button(page, "RenameButton", "...", {0.8F, 0.7F, 1.0F, 0.75F}, controller, [](ArenaDataController& c) {
        // Pages count from 0, so 1 is the rename page, which BuildArenaScene adds second. Adding a
        // page before it would change this number.
        if (shell::pages::ContentPageRoot* pages = c.contentPageRoot.Get()) pages->GoToPage(1);
    });
    controller.arenaCurrentLevelBigText = AddText(page, "LevelBig", {0.0F, 0.65F, 0.5F, 0.7F});
    controller.arenaCurrentLevelSmallText = AddText(page, "LevelSmall", {0.5F, 0.65F, 0.6F, 0.7F});
    controller.arenaNextLevelSmallText = AddText(page, "NextLevelSmall", {0.9F, 0.65F, 1.0F, 0.7F});
    controller.arenaLevelProgressImage = AddImage(page, "LevelProgress", {0.6F, 0.66F, 0.9F, 0.69F});
    // Both arcs share the same rectangle so that their fills can be compared: at 0.125 and 0.25,
    // the stretch between them is the step under way.
    controller.arenaLevelProgressToNextImage = AddImage(page, "LevelProgressToNext", {0.6F, 0.66F, 0.9F, 0.69F});
    controller.playerEmblem = *views::team::BuildTeamEmblem(page, "Emblem");
    engine::LayoutRect::On(controller.playerEmblem->Object()).SetAnchors({0.85F, 0.9F}, {1.0F, 1.0F});

    // The parts below are placed relative to this container, which is also the tutorial's
    // highlight target. It spans 0.45 to 0.65 of the page, so the capacity bar from 0.8 to 1.0
    // inside it lies at 0.61 to 0.65 of the page.
    SceneObject& stats = AddPart(page, "Stats", {0.0F, 0.45F, 1.0F, 0.65F});
    controller.statsContainer = stats;
    controller.capacityProgressImage = Bar(stats, "CapacityBar", {0.0F, 0.8F, 0.7F, 1.0F}, kCapacityColor);
    controller.capacityValueText = AddText(stats, "CapacityValue", {0.7F, 0.8F, 1.0F, 1.0F});
    controller.standsText = AddText(stats, "Stands", {0.0F, 0.6F, 0.33F, 0.8F});
    controller.seatsText = AddText(stats, "Seats", {0.33F, 0.6F, 0.66F, 0.8F});
    controller.vipSeatsText = AddText(stats, "VipSeats", {0.66F, 0.6F, 1.0F, 0.8F});
    engine::Image& supporter = Bar(stats, "SupporterBar", {0.0F, 0.3F, 0.7F, 0.5F}, kSupportColor);
    controller.supporterExpProgressImage = supporter;
    // Bar returns the fill, so its parent is the track: the animator sits on the whole bar and not
    // just on the coloured part.
    controller.supporterExpAnimator = *supporter.Object().Parent()->AddComponent<engine::Animator>();
    controller.supporterExpValueText = AddText(stats, "SupporterValue", {0.7F, 0.3F, 1.0F, 0.5F});
    controller.amenitiesProgressImage = Bar(stats, "AmenitiesBar", {0.0F, 0.0F, 0.7F, 0.2F}, kComfortColor);
    controller.amenitiesValueText = AddText(stats, "AmenitiesValue", {0.7F, 0.0F, 1.0F, 0.2F});

    BuildUpgradeTemplate(AddPart(page, "Upgrades", {0.0F, 0.0F, 1.0F, 0.45F}), controller);
}

void BuildRenamePage(SceneObject& page, ArenaDataController& controller) {
    auto& field = *toolkit::input_field::BuildInputField(page, "ArenaNameInputField");
    engine::LayoutRect::On(field.Object()).SetAnchors({0.05F, 0.6F}, {0.95F, 0.7F});
    // The text argument is left unused because ValidateNewArenaName reads the field itself; just
    // the editing flag is passed on, and it decides whether the pattern check may start.
    field.editCallback.Add([self = Handle<ArenaDataController>(controller)](const std::string&, bool editing) {
        if (ArenaDataController* live = self.Get()) live->ValidateNewArenaName(editing);
    });
    controller.arenaNameInputField = field;
    Button(page, "RenameConfirmButton", shell::localization::LocalizationManager::Term("general/accept"),
           {0.2F, 0.45F, 0.8F, 0.55F}, controller, [](ArenaDataController& c) { c.UpdateArenaName(); });
    Button(page, "BackButton", "<", {0.0F, 0.9F, 0.15F, 1.0F}, controller, [](ArenaDataController& c) {
        // Going back leaves the typed text in the field; the controller empties it after a
        // successful rename.
        if (shell::pages::ContentPageRoot* pages = c.contentPageRoot.Get()) pages->GoBackToStartPage();
    });
}

}  // namespace

void BuildArenaScene(engine::Scene& scene) {
    SceneObject& root = AddPopupRoot(scene, ARENA_SORT_ORDER);
    auto& controller = *root.AddComponent<ArenaDataController>();
    SceneObject& panel = AddPopupPanel(root, kScreenWidth, kScreenHeight);

    SceneObject& pages = AddPart(panel, "Pages", {});
    auto& pageRoot = *pages.AddComponent<shell::pages::ContentPageRoot>();
    controller.contentPageRoot = pageRoot;
    // The scene root and the controller get the same page root, so both steer the same set of
    // pages. The root object has to carry a SceneRoot by this point, as the result is used
    // directly.
    root.GetComponent<framework::core::controllers::SceneRoot>()->MainContentPageRoot = pageRoot;
    BuildArenaPage(AddPart(pages, "ArenaPage", {}), controller);
    BuildRenamePage(AddPart(pages, "RenamePage", {}), controller);

    // It hangs on the panel and not on a page, so it belongs to both pages. The operation ignores
    // its controller argument, yet Button still runs it only while the controller lives.
    Button(panel, "CloseButton", "X", {0.88F, 0.94F, 1.0F, 1.0F}, controller, [](ArenaDataController&) {
        if (const auto transitions = shell::scenes::TransitionManager::Instance()) transitions->ClosePopup();
    });

    // Has to stay behind the builders: OnWake skips the pool when upgradeTemplate is empty and
    // skips the length limit when the name field is missing.
    root.SetActive(true);
}

}  // namespace game::screens::facilities_transfers

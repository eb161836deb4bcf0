/*
 * Builds the object trees of the academy screen and the recruit popup in code and hands their
 * parts to the controllers through public handles. Each builder adds a root with its controller,
 * lays out a panel, stores the widgets in the controller and activates the root last, so that the
 * controller finds its handles filled when it starts. List rows are built once as inactive
 * templates, from which the academy controller's pools later supply the visible rows.
 */
#include "game/screens/facilities_transfers/academy_scenes.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/handle.h"
#include "engine/widgets/button.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/facilities_transfers/academy_data_controllers.h"
#include "game/screens/facilities_transfers/facility_scene_parts.h"
#include "game/shell/pages/content_page_root.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/toolkit/tabs/tab_bar.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/views/facilities/academy_views.h"
#include "game/views/player/info/player_info_views.h"

namespace game::screens::facilities_transfers {
namespace {

using engine::Handle;
using engine::SceneObject;
using toolkit::buttons::PressReleasableAnimatedButton;

constexpr float kSlotHeight = 48.0F;
constexpr float kRecruitHeight = 72.0F;
constexpr const char* UNLOCKS_TERM = "facilities/academy/unlocks";

// Gives a row its preferred size, so the vertical stack it sits in can place rows of equal height
// below one another.
void SetRowHeight(SceneObject& row, float height) {
    auto& size = *row.AddComponent<engine::LayoutSize>();
    size.SetPreferredHeight(height);
    size.SetPreferredWidth(kScreenWidth);
}

PressReleasableAnimatedButton& AddButton(SceneObject& parent, std::string name, std::string text, Anchors anchors,
                                         std::function<void()> action) {
    auto& button = *toolkit::buttons::BuildGenericRoundedButton(parent, std::move(name), std::move(text));
    engine::LayoutRect::On(button.Object()).SetAnchors({anchors.left, anchors.bottom}, {anchors.right, anchors.top});
    // Callers that attach their behaviour elsewhere pass an empty action. It must not be added, as
    // calling an empty std::function throws.
    if (action) button.buttonCallback.Add(std::move(action));
    return button;
}

// Builds the one slot row the pool works from and tells the controller where it and its grid are.
// The object passed in is both the template's parent and the grid for the pooled rows.
void BuildSlotTemplate(SceneObject& slots, AcademyFacilityDataController& controller) {
    slots.AddComponent<engine::VerticalStack>();
    SceneObject& row = AddPart(slots, "SlotTemplate");
    SetRowHeight(row, kSlotHeight);
    // The template itself must not show up as an extra row in the stack.
    row.SetActive(false);
    auto& slot = *row.AddComponent<views::facilities::AcademyCurrentRecruit>();
    // Active, Inactive and Locked are sibling parts of the row, one per state, so the view can
    // switch a whole state without touching single labels.
    SceneObject& active = AddPart(row, "Active");
    slot.activeObject = active;
    slot.nameText = AddText(active, "Name", {0.1F, 0.5F, 0.6F, 1.0F});
    slot.flagText = AddText(active, "Flag", {0.0F, 0.5F, 0.1F, 1.0F});
    slot.ageText = AddText(active, "Age", {0.6F, 0.5F, 0.8F, 1.0F});
    slot.skillRatingsText = AddText(active, "Potential", {0.8F, 0.5F, 1.0F, 1.0F});
    slot.timer = AddTimerText(active, "Timer", {0.0F, 0.0F, 1.0F, 0.5F});
    slot.inactiveObject = AddPart(row, "Inactive");
    SceneObject& locked = AddPart(row, "Locked");
    slot.lockedObject = locked;
    engine::TextLabel& unlocks = AddText(locked, "Unlocks", {});
    // The label is reached through a component that also holds its term, which lets the view work
    // with the localized text instead of a fixed string.
    auto& localize = *unlocks.Object().AddComponent<views::facilities::LocalizedLabel>();
    localize.label = unlocks;
    localize.term = UNLOCKS_TERM;
    slot.unlocksLocalize = localize;
    // The whole slot takes the tap: clear, but hit.
    auto& hit = *row.AddComponent<engine::Image>();
    hit.SetColor({1.0F, 1.0F, 1.0F, 0.0F});
    slot.button = *row.AddComponent<engine::Button>();
    // OnWake creates the slot pool from these two handles, so they must be set before the
    // controller wakes.
    controller.slotTemplate = row;
    controller.slotGrid = slots;
}

// Recruit counterpart of the slot template, following the same pattern: an inactive row under the
// container that later holds the pooled rows.
void BuildRecruitTemplate(SceneObject& recruits, AcademyFacilityDataController& controller) {
    recruits.AddComponent<engine::VerticalStack>();
    SceneObject& row = AddPart(recruits, "RecruitTemplate");
    SetRowHeight(row, kRecruitHeight);
    row.SetActive(false);
    AddImage(row, "Background", {});
    auto& view = *row.AddComponent<views::facilities::AcademyPotentialRecruit>();
    // Finds the image added above by its name and uses the result without a check, so both strings
    // have to stay the same.
    view.backgroundGradient = *row.FindChild("Background")->AddComponent<toolkit::gradient::GradientEffect>();
    view.nameText = AddText(row, "Name", {0.1F, 0.5F, 0.6F, 1.0F});
    view.flagText = AddText(row, "Flag", {0.0F, 0.5F, 0.1F, 1.0F});
    view.skillRatingsText = AddText(row, "Potential", {0.6F, 0.5F, 0.8F, 1.0F});
    view.ageText = AddText(row, "Age", {0.8F, 0.5F, 1.0F, 1.0F});
    view.viewCountText = AddText(row, "Views", {0.0F, 0.0F, 0.2F, 0.5F});
    view.recruitedByText = AddText(row, "RecruitedBy", {0.2F, 0.0F, 0.6F, 0.5F});
    // A clear image over the flag and name, the upper left 60 percent of the row. The sign button
    // starts at 0.6 and ends at half height, so the two tap areas do not overlap.
    engine::Image& preview = AddImage(row, "PreviewButton", {0.0F, 0.5F, 0.6F, 1.0F});
    preview.SetColor({1.0F, 1.0F, 1.0F, 0.0F});
    // The image is invisible but has to receive the tap for the button placed on it.
    preview.SetHitTarget(true);
    view.previewPlayerButton = *preview.Object().AddComponent<engine::Button>();
    // Text and action stay empty here, because both depend on the recruit shown; ShowRecruits
    // supplies the action through SetAvailable.
    PressReleasableAnimatedButton& sign = AddButton(row, "RecruitButton", "", {0.6F, 0.0F, 1.0F, 0.5F}, {});
    view.recruitButton = sign;
    if (SceneObject* label = sign.Object().FindChild("Label")) view.buttonText = *label->GetComponent<engine::TextLabel>();
    controller.recruitTemplate = row;
    controller.recruitContainer = recruits;
}

// The button gets no action of its own; its Button component is handed to the tab bar in the
// returned tab.
toolkit::tabs::TabBar::Tab AddTab(SceneObject& tabs, std::string name, std::string text, Anchors anchors) {
    toolkit::tabs::TabBar::Tab tab;
    PressReleasableAnimatedButton& button = AddButton(tabs, std::move(name), std::move(text), anchors, {});
    tab.button = *button.Object().GetComponent<engine::Button>();
    return tab;
}

}  // namespace

// Builds the academy screen: tabs on top, two pages below, and the templates on those pages.
void BuildAcademyFacilityScene(engine::Scene& scene) {
    SceneObject& root = AddPopupRoot(scene, ACADEMY_SORT_ORDER);
    auto& controller = *root.AddComponent<AcademyFacilityDataController>();
    // The first two colours form the row gradient of recruits who can be signed, the greys that of
    // the others.
    controller.colorFromAvailable = {0.04F, 0.52F, 1.0F, 1.0F};
    controller.colorToAvailable = {0.07F, 0.53F, 0.46F, 1.0F};
    controller.colorFromUnavailable = {0.3F, 0.3F, 0.3F, 1.0F};
    controller.colorToUnavailable = {0.15F, 0.15F, 0.15F, 1.0F};
    SceneObject& panel = AddPopupPanel(root, kScreenWidth, kScreenHeight);

    // Pages take the lower 85 percent of the panel, and the tabs the strip from 0.85 to 0.94 above
    // them.
    SceneObject& pages = AddPart(panel, "Pages", {0.0F, 0.0F, 1.0F, 0.85F});
    auto& pageRoot = *pages.AddComponent<shell::pages::ContentPageRoot>();
    // GoToPlayerSignPage and TutorialStateRefreshed reach the pages through this handle; without
    // it both would return without doing anything.
    root.GetComponent<framework::core::controllers::SceneRoot>()->MainContentPageRoot = pageRoot;

    SceneObject& tabObject = AddPart(panel, "Tabs", {0.0F, 0.85F, 0.85F, 0.94F});
    auto& tabs = *tabObject.AddComponent<toolkit::tabs::TabBar>();
    // Slots come first and recruits second, in the tabs as in the pages below. RECRUITS_PAGE is 1
    // and the tutorial checks for page 0, so a new order has to be carried into the controller.
    tabs.tabs.push_back(AddTab(tabObject, "SlotsTab", "1", {0.0F, 0.0F, 0.5F, 1.0F}));
    tabs.tabs.push_back(AddTab(tabObject, "RecruitsTab", "2", {0.5F, 0.0F, 1.0F, 1.0F}));
    tabs.pages = Handle<engine::Component>(pageRoot);
    controller.menuTabBar = tabs;

    SceneObject& slotsPage = AddPart(pages, "SlotsPage");
    controller.recruitPlayersButton =
        AddButton(slotsPage, "RecruitPlayersButton", "+", {0.0F, 0.9F, 1.0F, 1.0F},
                  [self = Handle<AcademyFacilityDataController>(controller)] {
                      if (AcademyFacilityDataController* live = self.Get()) live->GoToPlayerSignPage();
                  });
    BuildSlotTemplate(AddPart(slotsPage, "Slots", {0.0F, 0.0F, 1.0F, 0.9F}), controller);

    SceneObject& recruitsPage = AddPart(pages, "RecruitsPage");
    // The controller keeps a list of timers and starts them together, so a further countdown only
    // needs another entry here.
    controller.newRecruitsTimers.emplace_back(AddTimerText(recruitsPage, "NewRecruitsTimer", {0.0F, 0.9F, 1.0F, 1.0F}));
    BuildRecruitTemplate(AddPart(recruitsPage, "Recruits", {0.0F, 0.0F, 1.0F, 0.9F}), controller);

    AddPopupCloseButton(panel);
    // Comes after all handles are set, since OnWake reads the templates and SceneEnabled the tab
    // bar.
    root.SetActive(true);
}

// Builds the recruit popup with empty texts; RefreshAcademyContract fills them once the data has
// arrived.
void BuildAcademyPlayerRecruitScene(engine::Scene& scene) {
    SceneObject& root = AddPopupRoot(scene, ACADEMY_RECRUIT_SORT_ORDER);
    auto& controller = *root.AddComponent<AcademyPlayerDetailsDataController>();
    // Full screen width but 60 percent of its height; the anchors below are fractions of this
    // smaller panel.
    SceneObject& panel = AddPopupPanel(root, kScreenWidth, kScreenHeight * 0.6F);

    SceneObject& headerObject = AddPart(panel, "Header", {0.0F, 0.75F, 0.85F, 1.0F});
    auto& header = *headerObject.AddComponent<views::player::PlayerDetailsHeaderWidget>();
    header.playingPositionsText = AddText(headerObject, "Positions", {0.0F, 0.5F, 1.0F, 1.0F});
    header.nationalityText = AddText(headerObject, "Nationality", {0.0F, 0.0F, 1.0F, 0.5F});
    controller.academyContractPlayerHeader = header;
    controller.academyContractDescriptionText = AddText(panel, "Description", {0.0F, 0.45F, 1.0F, 0.75F});
    controller.academyYouthContractLengthText = AddText(panel, "YouthLength", {0.0F, 0.3F, 0.5F, 0.45F});
    controller.academyProContractLengthText = AddText(panel, "ProLength", {0.5F, 0.3F, 1.0F, 0.45F});
    // RefreshAcademyContract attaches the action after loading, so before that a tap starts no
    // signing.
    PressReleasableAnimatedButton& sign = AddButton(panel, "SignButton", "", {0.2F, 0.05F, 0.8F, 0.25F}, {});
    controller.academyExtendButton = sign;
    // The price is written to the button's own label, which is looked up by name; if there is
    // none, the text handle stays empty.
    if (SceneObject* label = sign.Object().FindChild("Label")) {
        controller.academyButtonText = *label->GetComponent<engine::TextLabel>();
    }
    AddPopupCloseButton(panel);
    root.SetActive(true);
}

}  // namespace game::screens::facilities_transfers

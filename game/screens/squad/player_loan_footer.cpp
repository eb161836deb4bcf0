/*
 * Builds the loan footer and the button that opens it as scene objects, and gives the controller
 * handles to the parts it drives. The controller sits on the root object, while the open button
 * and the footer are children of the given parent. Inside the footer, a strip with the role bar
 * and close button lies above the player row, and the sign button lies below it. The toggle and
 * entry templates are inactive children of the footer, from which the role bar and the entry pool
 * get their objects. Clicks reach the controller through a handle.
 */
#include "game/screens/squad/player_loan_footer.h"

#include <string>
#include <utility>

#include "engine/layout/canvas.h"
#include "engine/layout/clip_rect.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/group_visibility.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/screens/squad/player_loan_data_controller.h"
#include "game/toolkit/animation/pivot_animator.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/option_toggle_bar/option_toggle_bar.h"
#include "game/toolkit/scene_building/scene_building.h"
#include "game/toolkit/scroll/scroll_snap.h"
#include "game/toolkit/scroll/scroll_view.h"
#include "game/toolkit/toggles/press_releasable_animated_toggle.h"
#include "game/views/player/card/player_emblem.h"
#include "game/views/player/info/player_info_views.h"
#include "game/views/social/player_loan_selection.h"
#include "game/views/team/jersey/team_jersey.h"

namespace game::screens::squad {
namespace {

using engine::Color;
using engine::Handle;
using engine::SceneObject;
using engine::Vector2;
using toolkit::scene_building::Area;

// Used for the entry's preferred width and for the row's end padding, so a change here keeps the
// two in step.
constexpr float ENTRY_WIDTH = 120.0F;

// Returns the image so that purely decorative fills can turn off their hit target. The fills of
// buttons leave it untouched.
engine::Image* FooterFill(SceneObject& object, Color color) {
    auto* image = object.AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
}

// The label covers its whole parent, so it must not be a hit target: on a button it would
// otherwise take the press meant for the button below.
engine::TextLabel* FooterText(SceneObject& parent, std::string name, float size = 12.0F) {
    auto* label = Area(parent, std::move(name), {0, 0}, {1, 1}).AddComponent<engine::TextLabel>();
    label->SetFontSize(size);
    label->SetHitTarget(false);
    return label;
}

// The grey fill ignores presses for the same reason as the labels: on the open button the jersey
// covers most of the surface.
views::team::TeamJersey& Jersey(SceneObject& parent, Vector2 min, Vector2 max) {
    SceneObject& object = Area(parent, "Jersey", min, max);
    FooterFill(object, Color{0.9F, 0.9F, 0.9F, 1.0F})->SetHitTarget(false);
    return *object.AddComponent<views::team::TeamJersey>();
}

SceneObject& RoleToggleTemplate(SceneObject& parent) {
    SceneObject& object = parent.CreateChild("RoleToggle");
    // Inactive, so the template itself is not shown among the footer's contents.
    object.SetActive(false);
    auto* image = FooterFill(object, Color{0.2F, 0.3F, 0.4F, 1.0F});
    auto& size = *object.AddComponent<engine::LayoutSize>();
    size.SetPreferredWidth(80.0F);
    size.SetPreferredHeight(30.0F);
    object.AddComponent<engine::Button>();
    object.AddComponent<toolkit::buttons::PressReleasableAnimatedButton>();
    // The background fill doubles as the toggle's graphic; there is no separate mark for the
    // selected state.
    object.AddComponent<toolkit::toggles::PressReleasableAnimatedToggle>()->toggleGraphic = image;
    FooterText(object, "Label", 10.0F);
    return object;
}

// Builds the object that the row's entries come from. Its layers are created from back to front:
// the player, the dimming layer, then the two corner marks, which therefore stay above the
// dimming.
SceneObject& EntryTemplate(SceneObject& parent) {
    SceneObject& object = parent.CreateChild("EntryTemplate");
    object.SetActive(false);
    auto& size = *object.AddComponent<engine::LayoutSize>();
    size.SetPreferredWidth(ENTRY_WIDTH);
    size.SetPreferredHeight(140.0F);
    // ShowPlayers asks the pool for this component, and skips a player when it gets none.
    auto& entry = *object.AddComponent<views::social::PlayerLoanSelection>();
    SceneObject& player = Area(object, "Player", {0.0F, 0.0F}, {1.0F, 1.0F});
    auto& container = *player.AddComponent<views::player::PlayerContainer>();
    container.lastNameText = FooterText(player, "Name", 10.0F);
    container.playingPositionText = FooterText(Area(player, "Top", {0.0F, 0.8F}, {1.0F, 1.0F}), "Positions", 9.0F);
    // At the preferred 120 by 140, the jersey spans 24 to 96 across and 35 to 112 up, which leaves
    // the top fifth to the positions text.
    container.jersey = Jersey(player, {0.2F, 0.25F}, {0.8F, 0.8F});
    entry.playerContainer = container;
    // A dark layer over the player, opaque as far as he is dimmed.
    SceneObject& dimming = Area(object, "Dimming", {0.0F, 0.0F}, {1.0F, 1.0F});
    FooterFill(dimming, Color{0.0F, 0.0F, 0.0F, 1.0F})->SetHitTarget(false);
    entry.dimming = dimming.AddComponent<engine::GroupVisibility>();
    // Each tuple carries a pointer to a field of the entry, so the assignment in the loop stores
    // the image there. The x value is the left edge: 0.0 gives a mark from 0 to 0.2 of the width,
    // 0.8 one from 0.8 to 1.
    for (auto [image, name, x] : {std::tuple{&entry.transferInImage, "In", 0.0F}, std::tuple{&entry.transferOutImage, "Out", 0.8F}}) {
        SceneObject& mark = Area(object, name, {x, 0.8F}, {x + 0.2F, 1.0F});
        *image = *FooterFill(mark, Color{0.98F, 0.7F, 0.17F, 1.0F});
        (*image)->SetHitTarget(false);
        mark.SetActive(false);
    }
    return object;
}

}  // namespace

PlayerLoanDataController& BuildPlayerLoanFooter(SceneObject& root, SceneObject& parent) {
    // Kept on the root rather than on the footer, because the footer object is switched off
    // further down and would take its components with it.
    auto& controller = *root.AddComponent<PlayerLoanDataController>();
    const Handle<PlayerLoanDataController> self(controller);

    SceneObject& open = parent.CreateChild("LoanOpenButton");
    auto& openRect = engine::LayoutRect::On(open);
    // Anchors and pivot share the lower right corner, so the 60 by 60 button sits exactly in it.
    openRect.SetAnchors({1.0F, 0.0F}, {1.0F, 0.0F});
    openRect.SetPivot({1.0F, 0.0F});
    openRect.SetSizeDelta({60.0F, 60.0F});
    FooterFill(open, Color{0.05F, 0.1F, 0.15F, 1.0F});
    open.AddComponent<engine::Button>()->OnClick().Add(controller, [self] {
        if (self) self->OpenPlayerLoanFooter();
    });
    controller.openButtonJersey = Jersey(open, {0.1F, 0.1F}, {0.9F, 0.9F});

    // Anchored to the bottom edge, it slides out of view by its pivot.
    SceneObject& footerObject = parent.CreateChild("LoanFooter");
    auto& footerRect = engine::LayoutRect::On(footerObject);
    // The anchors span the parent's full width, so a width delta of 0 means just as wide as the
    // parent, while the height is fixed at 260.
    footerRect.SetAnchors({0.0F, 0.0F}, {1.0F, 0.0F});
    footerRect.SetSizeDelta({0.0F, 260.0F});
    FooterFill(footerObject, Color{0.05F, 0.1F, 0.15F, 1.0F});
    auto& footer = *footerObject.AddComponent<toolkit::animation::PivotAnimatedFooter>();
    // The closed state is set twice, on the animator and by deactivating the object, so that the
    // two agree before the first opening.
    footer.startOpen = false;
    footerObject.SetActive(false);
    controller.footer = footer;

    SceneObject& close = Area(footerObject, "CloseButton", {0.88F, 0.86F}, {1.0F, 1.0F});
    FooterFill(close, Color{0.3F, 0.1F, 0.1F, 1.0F});
    close.AddComponent<engine::Button>()->OnClick().Add(controller, [self] {
        if (self) self->ClosePlayerLoanFooter();
    });

    // The strip takes the top 14 percent of the footer, about 36 of its 260 units, which leaves
    // room for toggles 30 high. Changing the footer's height scales the strip but not the toggles.
    SceneObject& barObject = Area(footerObject, "RoleBar", {0.0F, 0.86F}, {0.86F, 1.0F});
    auto& barStack = *barObject.AddComponent<engine::HorizontalStack>();
    barStack.SetControlsChildWidth(false);
    barStack.SetControlsChildHeight(false);
    barStack.SetAlignment(engine::ChildAlignment::MIDDLE_CENTER);
    auto& bar = *barObject.AddComponent<PlayerLoanDataController::RoleBar>();
    // The template hangs under the footer, not under the bar, so the bar's stack does not count it
    // as a toggle.
    bar.toggleTemplate = RoleToggleTemplate(footerObject);
    controller.roleBar = bar;

    // From 0.2 to 0.86 of 260 the row is about 172 high, enough for entries of 140.
    SceneObject& players = Area(footerObject, "Players", {0.0F, 0.2F}, {1.0F, 0.86F});
    // Cuts off entries that scroll past the edges of the row.
    players.AddComponent<engine::ClipRect>();
    SceneObject& content = players.CreateChild("Content");
    auto& contentRect = engine::LayoutRect::On(content);
    // Fixed to the left edge with the pivot there too, so the content extends to the right when
    // its width grows.
    contentRect.SetAnchors({0.0F, 0.0F}, {0.0F, 1.0F});
    contentRect.SetPivot({0.0F, 0.5F});
    auto& contentStack = *content.AddComponent<engine::HorizontalStack>();
    contentStack.SetControlsChildWidth(false);
    contentStack.SetControlsChildHeight(false);
    contentStack.SetAlignment(engine::ChildAlignment::MIDDLE_LEFT);
    // The footer spans the canvas: room at both ends lets the first and the
    // last player stand in the middle.
    const float edge = (engine::Canvas::DEFAULT_REFERENCE_SIZE.x - ENTRY_WIDTH) / 2.0F;
    // If the reference width were 1000, each side would get 440: the first entry would then span
    // 440 to 560, with its centre at 500, the middle of the row.
    contentStack.SetPadding({.left = edge, .right = edge});
    auto& view = *players.AddComponent<toolkit::scroll::ScrollView>();
    view.content = contentRect;
    view.horizontal = true;
    view.vertical = false;
    auto& snap = *players.AddComponent<toolkit::scroll::ScrollSnap>();
    snap.scrollView = Handle<toolkit::scroll::ScrollView>(view);
    controller.playerScrollSnap = snap;
    // The controller creates its pool only when both this template and the parent below are set.
    // The template stays out of the content object, where it would be one more child of the row.
    controller.playerEntryTemplate = EntryTemplate(footerObject);
    controller.playerEntryParent = content;

    SceneObject& sign = Area(footerObject, "SignButton", {0.3F, 0.02F}, {0.7F, 0.18F});
    FooterFill(sign, Color{0.0F, 0.8F, 0.48F, 1.0F});
    auto& signButton = *sign.AddComponent<engine::Button>();
    signButton.OnClick().Add(controller, [self] {
        if (self) self->OfferPlayerLoan();
    });
    controller.signButton = signButton;
    // No text is set here; the label gets it from ShowPlayers when the first refresh is answered.
    controller.signButtonLabel = FooterText(sign, "Label");
    // The root object owns the controller, so the returned reference is valid only as long as that
    // component exists.
    return controller;
}

}  // namespace game::screens::squad

/*
 * Builds the inbox screen's object tree in code and hands its parts to the controller and the rows
 * as handles. BuildRow makes one complete row and serves both the fixed top row and the inactive
 * template. Place and Text lay out the parts from a row's top-left corner. The root stays inactive
 * during the build and is activated last, so the handles are set before the controller wakes.
 */
#include "game/screens/inbox/inbox_scene.h"

#include <string>
#include <utility>

#include "engine/layout/canvas.h"
#include "engine/layout/clip_rect.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/scene.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/framework/core/identifiers/notification_identifiers.h"
#include "game/screens/guided_content/badges/notification_object.h"
#include "game/screens/inbox/inbox_data_controller.h"
#include "game/screens/inbox/inbox_message.h"
#include "game/shell/localization/localization_manager.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/scroll/scroll_view.h"

namespace game::screens::inbox {
namespace {

using engine::LayoutRect;
using engine::SceneObject;
using shell::localization::LocalizationManager;

constexpr float kGap = 8.0F;
// Heights inside a row are counted in lines of this size, so changing it moves the texts, the
// containers and the delete button together.
constexpr float kLine = 24.0F;
// The canvas's reference width less the margins.
constexpr float kRowWidth = 360.0F - 2.0F * kGap;
constexpr float kButton = 90.0F;
constexpr float kPicture = 64.0F;

// A child at (left, top) of its row's top-left corner.
LayoutRect& Place(SceneObject& object, float left, float top, float width, float height) {
    // Offsets count downward from the top while the layout's y axis points up, hence the negated
    // top: a top of 32 becomes y = -32.
    LayoutRect& rect = LayoutRect::On(object);
    rect.SetAnchors({0.0F, 1.0F}, {0.0F, 1.0F});
    rect.SetPivot({0.0F, 1.0F});
    rect.SetSizeDelta({width, height});
    rect.SetAnchoredPosition({left, -top});
    return rect;
}

engine::TextLabel& Text(SceneObject& parent, std::string name, float left, float top, float width, float height) {
    SceneObject& object = parent.CreateChild(std::move(name));
    Place(object, left, top, width, height);
    auto& label = *object.AddComponent<engine::TextLabel>();
    // Labels take no hits, so a tap on a text reaches the expand button beneath it.
    label.SetHitTarget(false);
    return label;
}

// One message row on `object`: the texts, the picture, the two content
// containers, the badge and the buttons.
Message& BuildRow(SceneObject& object) {
    auto& size = *object.AddComponent<engine::LayoutSize>();
    size.SetPreferredWidth(kRowWidth);
    // Six lines and two gaps: 6 * 24 + 2 * 8 = 160. The delete button starts at 5 * 24 + 8 = 128
    // and ends at 152, one gap above the lower edge.
    size.SetPreferredHeight(6.0F * kLine + 2.0F * kGap);
    object.AddComponent<engine::Image>()->SetColor({1.0F, 1.0F, 1.0F, 0.08F});
    auto& row = *object.AddComponent<Message>();
    row.gameTypeColor = {0.35F, 0.75F, 1.0F, 1.0F};
    row.clubTypeColor = {1.0F, 0.8F, 0.2F, 1.0F};

    // The whole row expands and collapses; the delete button lies above it.
    auto& expand = *toolkit::buttons::BuildGenericRoundedButton(object, "ExpandButton", "");
    LayoutRect::On(expand.Object()).FillParent();
    row.expandButton = expand;

    // The row's width less the picture and three gaps: 344 - 64 - 24 = 256, so texts of this width
    // end before the picture.
    constexpr float kTextWidth = kRowWidth - kPicture - 3.0F * kGap;
    row.messageType = Text(object, "Type", kGap, kGap, 140.0F, kLine);
    row.messageTime = Text(object, "Time", 150.0F + kGap, kGap, 140.0F, kLine);
    row.messageHeader = Text(object, "Header", kGap, kGap + kLine, kTextWidth, kLine);
    SceneObject& image = object.CreateChild("Image");
    Place(image, kRowWidth - kPicture - kGap, kGap + kLine, kPicture, kPicture);
    auto& picture = *image.AddComponent<engine::Image>();
    // Like the labels, the picture lets taps through to the expand button.
    picture.SetHitTarget(false);
    row.messageImage = picture;

    // Both containers start at the same place, because Message::SetIsExpanded shows one and hides
    // the other. The expanded one is three lines high, from 56 to 128, and so ends where the
    // delete button begins.
    SceneObject& expanded = object.CreateChild("ExpandContainer");
    Place(expanded, kGap, kGap + 2.0F * kLine, kTextWidth, 3.0F * kLine);
    row.expandContainer = expanded;
    row.messageContentExpanded = Text(expanded, "ContentExpanded", 0.0F, 0.0F, kTextWidth, 3.0F * kLine);
    SceneObject& collapsed = object.CreateChild("CollapsedContainer");
    Place(collapsed, kGap, kGap + 2.0F * kLine, kTextWidth, kLine);
    row.collapsedContainer = collapsed;
    row.messageContentCollapsed = Text(collapsed, "ContentCollapsed", 0.0F, 0.0F, kTextWidth, kLine);

    SceneObject& badge = object.CreateChild("Badge");
    Place(badge, kRowWidth - 20.0F, 0.0F, 16.0F, 16.0F);
    badge.AddComponent<engine::Image>()->SetColor({0.9F, 0.1F, 0.1F, 1.0F});
    auto& notification = *badge.AddComponent<guided_content::badges::NotificationObject>();
    // The identifier is the same for each row; Message::Setup adds the message id that tells the
    // badges apart.
    notification.identifier = framework::core::identifiers::NotificationIdentifiers::TopBar::Inbox::MESSAGE();
    row.notificationObject = notification;

    auto& remove = *toolkit::buttons::BuildGenericRoundedButton(object, "DeleteButton",
                                                               LocalizationManager::Term("inbox/delete"));
    Place(remove.Object(), kRowWidth - kButton - kGap, 5.0F * kLine + kGap, kButton, kLine);
    row.deleteButton = remove;
    return row;
}

}  // namespace

void BuildInboxScene(engine::Scene& scene) {
    SceneObject& root = scene.CreateObject("Root");
    // The controller wakes once its settings are set.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>();
    LayoutRect::On(root).FillParent();
    root.AddComponent<framework::core::controllers::SceneRoot>();
    auto& controller = *root.AddComponent<InboxDataController>();

    SceneObject& none = root.CreateChild("NoMessages");
    LayoutRect::On(none).FillParent();
    Text(none, "NoMessagesText", kGap, 120.0F, kRowWidth, kLine).SetText(LocalizationManager::Term("inbox/no_messages"));
    controller.dateText = Text(none, "DateText", kGap, 120.0F + kLine + kGap, kRowWidth, kLine);
    controller.noMessagesRoot = none;

    SceneObject& viewport = root.CreateChild("Messages");
    LayoutRect& viewportRect = LayoutRect::On(viewport);
    viewportRect.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    // The anchors stretch the viewport over the root, so the negative size takes 16 off each
    // dimension and leaves a margin of 8 on each side.
    viewportRect.SetSizeDelta({-2.0F * kGap, -2.0F * kGap});
    viewport.AddComponent<engine::ClipRect>();
    SceneObject& content = viewport.CreateChild("Content");
    LayoutRect& contentRect = LayoutRect::On(content);
    // Anchored and pivoted at the upper edge, the column grows downward as rows are added.
    contentRect.SetAnchors({0.0F, 1.0F}, {1.0F, 1.0F});
    contentRect.SetPivot({0.5F, 1.0F});
    contentRect.SetSizeDelta({0.0F, 0.0F});
    auto& column = *content.AddComponent<engine::VerticalStack>();
    column.SetSpacing(kGap);
    auto& scroll = *viewport.AddComponent<toolkit::scroll::ScrollView>();
    scroll.content = contentRect;

    SceneObject& top = content.CreateChild("TopMessage");
    LayoutRect::On(top);
    // The top row is a fixed object outside the pool; the controller reaches it through this
    // handle.
    controller.topMessage = BuildRow(top);

    SceneObject& rows = content.CreateChild("MessageRoot");
    LayoutRect::On(rows);
    auto& rowColumn = *rows.AddComponent<engine::VerticalStack>();
    rowColumn.SetSpacing(kGap);
    SceneObject& rowTemplate = rows.CreateChild("MessageTemplate");
    LayoutRect::On(rowTemplate);
    // The returned row is not needed, since the controller is given the template's object.
    BuildRow(rowTemplate);
    // Inactive, the template takes no part in the list it is copied into.
    rowTemplate.SetActive(false);
    controller.messageRoot = rows;
    controller.messageTemplate = rowTemplate;
    // This has to stay last: activation wakes the controller, which then finds its handles set.
    root.SetActive(true);
}

}  // namespace game::screens::inbox

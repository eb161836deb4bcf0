/*
 * Builds three popup scenes in code: the group dialog, the friend panel and the GIF selector. Each
 * starts from the same frame, whose root is left inactive, then adds its controller, creates the
 * widgets while storing them in the controller's fields, and activates the root last. Rows are
 * placed by a running `top` offset that each builder advances by a row's height and a gap. Presses
 * reach the controller through handles, and repeated items come from inactive templates that are
 * copied later.
 */
#include "game/screens/social/social_popup_scenes.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/layout/canvas.h"
#include "engine/layout/clip_rect.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/handle.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/social/social_dialog_data_controller.h"
#include "game/screens/social/social_friend_panel_data_controller.h"
#include "game/screens/social/gif_selector_data_controller.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/localization/localized_term_text.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/popups/popup_panel.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/input_field/input_field_default_text.h"
#include "game/toolkit/input_field/input_field_validator.h"
#include "game/toolkit/option_toggle_bar/option_toggle_bar.h"
#include "game/toolkit/toggles/press_releasable_animated_toggle.h"
#include "game/views/manager_level/manager_level_widget.h"
#include "game/views/chat/gif_image.h"
#include "game/views/social/social_friend.h"

namespace game::screens::social {
namespace {

using engine::Handle;
using engine::LayoutRect;
using engine::SceneObject;
using shell::localization::LocalizationManager;
using toolkit::buttons::PressReleasableAnimatedButton;

constexpr float kWidth = 340.0F;
constexpr float kHeight = 560.0F;
// Every offset in the popups is made from these two. One row and its gap take 52 units, which is
// also the strip kept free at the top of the panel for the close button.
constexpr float kPopupRow = 44.0F;
constexpr float kPopupGap = 8.0F;
constexpr float kFontSize = 16.0F;

// Placed `top` below the parent's top edge, the parent's width less the margins.
LayoutRect& Row(SceneObject& object, float top, float height = kPopupRow) {
    LayoutRect& rect = LayoutRect::On(object);
    // Both anchors lie on the parent's top edge, from its left end to its right, so the width
    // follows the parent and the height is fixed.
    rect.SetAnchors({0.0F, 1.0F}, {1.0F, 1.0F});
    rect.SetPivot({0.5F, 1.0F});
    // The size delta is added to the parent's width, here minus one gap for each side. In the
    // 340-unit panel a row is 324 wide.
    rect.SetSizeDelta({-2.0F * kPopupGap, height});
    // Layout y grows upwards, so a distance down from the top edge has to be negative.
    rect.SetAnchoredPosition({0.0F, -top});
    return rect;
}

engine::TextLabel& Text(SceneObject& parent, std::string name, float top, float height = kPopupRow) {
    SceneObject& object = parent.CreateChild(std::move(name));
    Row(object, top, height);
    auto& label = *object.AddComponent<engine::TextLabel>();
    label.SetFontSize(kFontSize);
    label.SetWrapping(true);
    // The label takes no presses, so it can't block a control that lies under it.
    label.SetHitTarget(false);
    return label;
}

// The press goes through a handle, so one that comes after the controller is gone does nothing.
// Callers must write the controller type out, as in Button<Controller>, because it can't be
// deduced from a lambda passed for the std::function.
template <class Controller>
PressReleasableAnimatedButton& Button(SceneObject& parent, std::string name, const std::string& text, float top,
                                      Controller& controller, std::function<void(Controller&)> pressed) {
    auto& button = *toolkit::buttons::BuildGenericRoundedButton(parent, std::move(name), text);
    Row(button.Object(), top);
    button.buttonCallback.Add([self = Handle<Controller>(controller), pressed = std::move(pressed)] {
        if (Controller* live = self.Get()) pressed(*live);
    });
    return button;
}

// Puts the toggle on the same object as a rounded button and colours that button's own image, so
// the button must carry an Image. It doesn't place the object: callers either use Row on it or
// leave it to a stack.
toolkit::toggles::PressReleasableAnimatedToggle& Toggle(SceneObject& parent, std::string name, const std::string& text) {
    auto& button = *toolkit::buttons::BuildGenericRoundedButton(parent, std::move(name), text);
    auto& toggle = *button.Object().AddComponent<toolkit::toggles::PressReleasableAnimatedToggle>();
    toggle.toggleGraphic = Handle<engine::Graphic>(*button.Object().GetComponent<engine::Image>());
    toggle.onColor = {1.0F, 0.8F, 0.31F, 1.0F};
    return toggle;
}

// `placeholder` is the key of a localized term, not the text itself. A multi-line field is three
// rows high, 132 units, and callers must move `top` on by the same amount or the next widget will
// overlap it.
toolkit::input_field::InputFieldValidator& Field(SceneObject& page, std::string name, const char* placeholder,
                                                 float top, bool multiLine) {
    auto& field = *toolkit::input_field::BuildInputField(page, std::move(name));
    Row(field.Object(), top, multiLine ? 3.0F * kPopupRow : kPopupRow);
    field.SetMultiLine(multiLine);
    toolkit::input_field::AddDefaultText(field, LocalizationManager::Term(placeholder));
    return field;
}

SceneObject& Page(SceneObject& pages, std::string name) {
    SceneObject& page = pages.CreateChild(std::move(name));
    LayoutRect::On(page).FillParent();
    return page;
}

// The popup's root with its canvas, scene root and panel, the dimmed
// background and the framed panel with its close button.
struct PopupFrame {
    // Plain references to objects that belong to the scene, so the frame is only for use while the
    // scene is being built.
    SceneObject& root;
    shell::popups::PopupPanel& panel;
    SceneObject& frame;
};

// Returns with the root still inactive. Each scene builder must add its controller, set the
// controller's fields and then activate the root itself, or the popup never appears.
PopupFrame BuildFrame(engine::Scene& scene) {
    SceneObject& root = scene.CreateObject("Root");
    // The controller wakes once its settings are set.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>()->SetSortOrder(SOCIAL_POPUP_SORT_ORDER);
    LayoutRect::On(root).FillParent();
    root.AddComponent<framework::core::controllers::SceneRoot>()->keepSceneUnderActive = true;
    auto& panel = *root.AddComponent<shell::popups::PopupPanel>();

    SceneObject& background = root.CreateChild("Background");
    LayoutRect::On(background).FillParent();
    background.AddComponent<engine::Image>()->SetColor({0.0F, 0.0F, 0.0F, 0.6F});

    SceneObject& frame = root.CreateChild("Panel");
    LayoutRect& frameRect = LayoutRect::On(frame);
    // With both anchors on the centre point the size delta is the whole size, so the panel stays
    // 340 by 560 on any screen.
    frameRect.SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
    frameRect.SetSizeDelta({kWidth, kHeight});
    frame.AddComponent<engine::Image>()->SetColor({0.05F, 0.11F, 0.15F, 1.0F});

    auto& close = *toolkit::buttons::BuildGenericRoundedButton(frame, "CloseButton", "X");
    LayoutRect& closeRect = LayoutRect::On(close.Object());
    // Anchor and pivot are both the panel's top right corner, so the 44-unit square lies inside
    // the panel and touches that corner.
    closeRect.SetAnchors({1.0F, 1.0F}, {1.0F, 1.0F});
    closeRect.SetPivot({1.0F, 1.0F});
    closeRect.SetSizeDelta({kPopupRow, kPopupRow});
    panel.CloseButton = close;
    return {root, panel, frame};
}

}  // namespace

// Builds the four pages of the group dialog on top of one another under a single page root, which
// shows one at a time. Each page has its own widgets, and all of them report to the same
// controller.
void BuildSocialDialogScene(engine::Scene& scene) {
    using Controller = SocialDialogDataController;
    const PopupFrame popup = BuildFrame(scene);
    auto& controller = *popup.root.AddComponent<Controller>();

    SceneObject& pagesObject = popup.frame.CreateChild("Pages");
    LayoutRect& pagesRect = LayoutRect::On(pagesObject);
    pagesRect.FillParent();
    // Keeps the pages clear of the close button. Filling the panel and then taking 52 units off
    // the height leaves 508, and moving the centre down by half of that, 26, puts the whole gap at
    // the top with the lower edge still on the panel's.
    pagesRect.SetSizeDelta({0.0F, -kPopupRow - kPopupGap});
    pagesRect.SetAnchoredPosition({0.0F, -(kPopupRow + kPopupGap) / 2.0F});
    controller.contentPageRoot = *pagesObject.AddComponent<shell::pages::ContentPageRoot>();

    // Pages in the dialog types' order.
    SceneObject& create = Page(pagesObject, "CreateGroupPage");
    SceneObject& settings = Page(pagesObject, "GroupSettingsPage");
    SceneObject& challenge = Page(pagesObject, "ChallengeFriendPage");
    SceneObject& update = Page(pagesObject, "UpdateGroupPage");
    controller.createGroupPage = create;
    controller.groupSettingsPage = settings;
    controller.challengeFriendPage = challenge;
    controller.updateGroupPage = update;

    // `top` runs down the page: the name is at 8, the description at 60, the toggle at 200 and the
    // button at 252. The longer step after the description covers its three rows.
    float top = kPopupGap;
    controller.nameInputField = Field(create, "NameInputField", "social/group_name", top, false);
    top += kPopupRow + kPopupGap;
    controller.descriptionInputField = Field(create, "DescriptionInputField", "social/group_description", top, true);
    top += 3.0F * kPopupRow + kPopupGap;
    auto& typeToggle = Toggle(create, "TypeToggle", LocalizationManager::Term("social/invite_only"));
    Row(typeToggle.Object(), top);
    controller.typeToggle = typeToggle;
    top += kPopupRow + kPopupGap;
    Button<Controller>(create, "CreateButton", LocalizationManager::Term("social/create_group"), top, controller,
                       [](Controller& c) { c.CreateGroup(); });

    // Starts again for each page, as offsets are measured from the page's own top edge.
    top = kPopupGap;
    controller.groupDescriptionText = Text(settings, "DescriptionText", top, 3.0F * kPopupRow);
    top += 3.0F * kPopupRow + kPopupGap;
    auto& edit = Button<Controller>(settings, "EditButton", LocalizationManager::Term("social/edit_group"), top,
                                    controller, [](Controller& c) { c.OpenAdminSettings(); });
    top += kPopupRow + kPopupGap;
    Button<Controller>(settings, "LeaveButton", LocalizationManager::Term("social/leave_group"), top, controller,
                       [](Controller& c) { c.LeaveGroup(); });
    auto& filter = *settings.AddComponent<views::social::SocialGroupMemberTypeFilter>();
    // Ties the edit button to the admin type alone. The leave button is not listed, so the filter
    // has no say over it.
    filter.elements = {{Handle<SceneObject>(edit.Object()), {views::social::SocialGroupMemberType::ADMIN}}};
    controller.groupFilter = filter;

    top = kPopupGap;
    SceneObject& stakes = challenge.CreateChild("Stakes");
    Row(stakes, top);
    stakes.AddComponent<engine::HorizontalStack>()->SetSpacing(4.0F);
    // The template is a child of the page and not of the stakes row, so it takes up no place in
    // the row's stack.
    auto& stakeTemplate = Toggle(challenge, "StakeTemplate", "");
    auto* size = stakeTemplate.Object().AddComponent<engine::LayoutSize>();
    // With 4 units between them, four toggles take 4 x 76 + 3 x 4 = 316 of the row's 324 units. A
    // fifth would not fit.
    size->SetPreferredWidth(76.0F);
    size->SetPreferredHeight(kPopupRow);
    // Only the copies are to be seen. Left active, the template would show on the page as a stray
    // toggle without text.
    stakeTemplate.Object().SetActive(false);
    auto& bar = *stakes.AddComponent<Controller::StakeBar>();
    bar.toggleTemplate = stakeTemplate.Object();
    controller.challengeFriendOptionToggle = bar;
    top += kPopupRow + kPopupGap;
    Button<Controller>(challenge, "ChallengeButton", LocalizationManager::Term("social/challenge_friend"), top,
                       controller, [](Controller& c) { c.ChallengeFriend(); });

    // This page has no name field, so the description comes first, the toggle follows at 148 and
    // the save button at 200. It uses controller fields of its own, so its input never mixes with
    // the create page's.
    top = kPopupGap;
    controller.updateDescriptionInputField =
        Field(update, "DescriptionInputField", "social/group_description", top, true);
    top += 3.0F * kPopupRow + kPopupGap;
    auto& updateToggle = Toggle(update, "TypeToggle", LocalizationManager::Term("social/invite_only"));
    Row(updateToggle.Object(), top);
    controller.updateTypeToggle = updateToggle;
    top += kPopupRow + kPopupGap;
    Button<Controller>(update, "SaveButton", LocalizationManager::Term("general/save"), top, controller,
                       [](Controller& c) { c.EditGroup(); });

    popup.root.SetActive(true);
}

// The friend row's template: the team's texts, the send and the answer
// buttons, remove and profile.
void BuildFriendTemplate(SceneObject& list) {
    SceneObject& object = list.CreateChild("FriendTemplate");
    auto* size = object.AddComponent<engine::LayoutSize>();
    // The same 324 units as the list row that holds it, the panel's width less a gap on each side.
    size->SetPreferredWidth(kWidth - 2.0F * kPopupGap);
    size->SetPreferredHeight(2.0F * kPopupRow);
    object.AddComponent<engine::Image>()->SetColor({1.0F, 1.0F, 1.0F, 0.08F});
    auto& row = *object.AddComponent<views::social::SocialFriend>();

    // Places a child by its top left corner at half a row's height, 22 units. The template has
    // three columns: texts from 4 to 114 and from 116 to 226, then buttons from 232 to 322, just
    // inside the 324-unit width.
    const auto half = [](SceneObject& child, float left, float top, float width) {
        LayoutRect& rect = LayoutRect::On(child);
        rect.SetAnchors({0.0F, 1.0F}, {0.0F, 1.0F});
        rect.SetPivot({0.0F, 1.0F});
        rect.SetSizeDelta({width, kPopupRow / 2.0F});
        rect.SetAnchoredPosition({left, -top});
    };
    const auto text = [&](const char* name, float left, float top) -> engine::TextLabel& {
        SceneObject& child = object.CreateChild(name);
        half(child, left, top, 110.0F);
        auto& label = *child.AddComponent<engine::TextLabel>();
        label.SetFontSize(12.0F);
        label.SetHitTarget(false);
        return label;
    };
    row.teamNameText = text("TeamName", 4.0F, 4.0F);
    row.managerNameText = text("ManagerName", 4.0F, 26.0F);
    row.rankingText = text("Ranking", 4.0F, 48.0F);
    row.skillAverageText = text("Skill", 4.0F, 70.0F);
    row.versusScoreText = text("VersusScore", 116.0F, 4.0F);
    row.stateText = text("State", 116.0F, 26.0F);

    // The row binds its buttons itself when a copy wakes.
    const auto button = [&](SceneObject& parent, const char* name, const char* term, float left,
                            float top) -> Handle<PressReleasableAnimatedButton> {
        auto& made = *toolkit::buttons::BuildGenericRoundedButton(parent, name, LocalizationManager::Term(term));
        half(made.Object(), left, top, 90.0F);
        return made;
    };
    // The send button and the accept button have the same place, at 232 and 4, in two containers
    // that each fill the row. With both containers active they would lie on top of each other, so
    // whatever sets the row's state must show at most one. Remove and profile sit outside both and
    // are not affected.
    SceneObject& send = object.CreateChild("SendContainer");
    LayoutRect::On(send).FillParent();
    row.sendRequestButtonContainer = send;
    row.sendRequestButton = button(send, "SendButton", "social/send_request", 232.0F, 4.0F);
    SceneObject& received = object.CreateChild("ReceivedContainer");
    LayoutRect::On(received).FillParent();
    row.receivedRequestButtonContainer = received;
    row.acceptButton = button(received, "AcceptButton", "general/accept", 232.0F, 4.0F);
    row.declineButton = button(received, "DeclineButton", "general/no", 232.0F, 30.0F);
    row.removeFriendButton = button(object, "RemoveButton", "social/remove_friend", 232.0F, 56.0F);
    row.profileButton = button(object, "ProfileButton", "social/profile", 116.0F, 56.0F);
    // The template itself stays asleep, and only copies that are activated wake and bind their
    // buttons.
    object.SetActive(false);
}

// Builds one panel that serves both the friend search and the pending requests. The two differ
// only in the header shown, and both share one list and its pool.
void BuildSocialFriendPanelScene(engine::Scene& scene) {
    using Controller = SocialFriendPanelDataController;
    const PopupFrame popup = BuildFrame(scene);
    auto& controller = *popup.root.AddComponent<Controller>();

    float top = kPopupRow + kPopupGap;
    SceneObject& search = popup.frame.CreateChild("SearchHeader");
    Row(search, top);
    controller.searchHeaderContainer = search;
    auto& searchButton = Button<Controller>(search, "SearchButton", LocalizationManager::Term("social/search"), 0.0F,
                                            controller, [](Controller& c) { c.Search(); });
    LayoutRect::On(searchButton.Object()).SetAnchoredPosition({0.0F, 0.0F});
    SceneObject& pending = popup.frame.CreateChild("PendingHeader");
    // Takes the same offset as the search header, which is why `top` moves on only after both. The
    // two would overlap if they were shown together.
    Row(pending, top);
    controller.pendingHeaderContainer = pending;
    Text(pending, "Title", 0.0F).SetText(LocalizationManager::Term("social/friend_requests"));
    top += kPopupRow + kPopupGap;

    SceneObject& list = popup.frame.CreateChild("List");
    // The list gets what is left of the panel: 560 less the 104 units above it and a gap of 8
    // below, so 448.
    Row(list, top, kHeight - top - kPopupGap);
    list.AddComponent<engine::VerticalStack>()->SetSpacing(4.0F);
    BuildFriendTemplate(list);
    // Finds the row by the name BuildFriendTemplate gives it. The two names must stay the same, or
    // the pool is handed a null template.
    SceneObject* rowTemplate = list.FindChild("FriendTemplate");
    // The pool's parent is the list that carries the vertical stack, so rows taken from the pool
    // are laid out one below another without being placed by hand.
    controller.friendObjectPool =
        toolkit::pools::ObjectPool(rowTemplate, &list, 0, toolkit::pools::ChildHierarchyModifier::ORDERED);

    popup.root.SetActive(true);
}

namespace {

// The columns show the selector's 700-unit tiles scaled to the panel.
constexpr float kColumnWidth = (kWidth - 3.0F * kPopupGap) / 2.0F;
// A column is (340 - 24) / 2 = 158 units wide, so 700-unit tiles are shown at about 0.226 of their
// size.
constexpr float kColumnScale = kColumnWidth / float(GifSelectorDataController::IMAGE_WIDTH);
// Measured before scaling, in the tiles' own units. On the panel it comes to about 4514.
constexpr float kContentHeight = 20000.0F;

// One column: a clipped viewport whose content stacks the tiles, copies of
// its inactive template, scaled to the column's width; and their pool. The
// content is tall enough for a page of results.
toolkit::pools::ObjectPool BuildGifColumn(SceneObject& columns, std::string name, float left) {
    SceneObject& viewport = columns.CreateChild(std::move(name));
    LayoutRect& viewportRect = LayoutRect::On(viewport);
    // Anchored along the parent's left edge from bottom to top, so the height follows the parent
    // and a zero height delta means exactly its height.
    viewportRect.SetAnchors({0.0F, 0.0F}, {0.0F, 1.0F});
    viewportRect.SetPivot({0.0F, 1.0F});
    viewportRect.SetSizeDelta({kColumnWidth, 0.0F});
    viewportRect.SetAnchoredPosition({left, 0.0F});
    viewport.AddComponent<engine::ClipRect>();
    viewport.AddComponent<engine::Image>()->SetColor({0.0F, 0.0F, 0.0F, 0.2F});
    SceneObject& content = viewport.CreateChild("Content");
    LayoutRect& contentRect = LayoutRect::On(content);
    contentRect.SetAnchors({0.0F, 1.0F}, {0.0F, 1.0F});
    contentRect.SetPivot({0.0F, 1.0F});
    contentRect.SetSizeDelta({float(GifSelectorDataController::IMAGE_WIDTH), kContentHeight});
    // The tiles keep their full 700-unit layout and only the content is scaled. Since its pivot is
    // the top left corner, it shrinks towards that corner and stays lined up with the column.
    contentRect.SetLocalScale({kColumnScale, kColumnScale});
    // The spacing shrinks along with the content, so it is divided by the scale first: about 35
    // units here appear as the usual gap of 8.
    content.AddComponent<engine::VerticalStack>()->SetSpacing(kPopupGap / kColumnScale);

    SceneObject& tile = content.CreateChild("GifTemplate");
    LayoutRect::On(tile);
    auto& size = *tile.AddComponent<engine::LayoutSize>();
    auto& gif = *tile.AddComponent<views::chat::GifImage>();
    // No preferred size is set here, unlike for the friend rows. The tile's component is handed
    // its LayoutSize instead.
    gif.layoutElement = size;
    auto& button = *toolkit::buttons::BuildGenericRoundedButton(tile, "Button", "");
    LayoutRect::On(button.Object()).FillParent();
    gif.button = button;
    SceneObject& picture = tile.CreateChild("GifPicture");
    LayoutRect::On(picture).FillParent();
    auto& image = *picture.AddComponent<engine::Image>();
    // The picture covers the button that fills the tile, so it must let presses through or the
    // tile could not be chosen.
    image.SetHitTarget(false);
    gif.image = image;
    tile.SetActive(false);
    return toolkit::pools::ObjectPool(&tile, &content, 0, toolkit::pools::ChildHierarchyModifier::ORDERED);
}

}  // namespace

// Builds the search field above two equal columns, each with its own pool. The controller decides
// which column a result goes to, as nothing here divides them.
void BuildGifSelectorScene(engine::Scene& scene) {
    using Controller = GifSelectorDataController;
    const PopupFrame popup = BuildFrame(scene);
    auto& controller = *popup.root.AddComponent<Controller>();

    float top = kPopupRow + kPopupGap;
    auto& field = *toolkit::input_field::BuildInputField(popup.frame, "SearchInputField");
    Row(field.Object(), top);
    toolkit::input_field::AddDefaultText(field, LocalizationManager::Term("social/search"));
    field.editCallback.Add([self = Handle<Controller>(controller)](const std::string& text, bool editing) {
        Controller* live = self.Get();
        // The callback also reports changes while the user is still typing. Searching only once
        // editing has ended avoids a search for every letter.
        if (live != nullptr && !editing) live->SearchForGifs(text);
    });
    controller.searchInputField = field;
    top += kPopupRow + kPopupGap;

    SceneObject& columns = popup.frame.CreateChild("Columns");
    // The row is 324 units wide, which is exactly two columns of 158 and the gap of 8. The second
    // column therefore starts at 166.
    Row(columns, top, kHeight - top - kPopupGap);
    controller.leftGifImageObjectPool = BuildGifColumn(columns, "LeftColumn", 0.0F);
    controller.rightGifImageObjectPool = BuildGifColumn(columns, "RightColumn", kColumnWidth + kPopupGap);

    popup.root.SetActive(true);
}

}  // namespace game::screens::social

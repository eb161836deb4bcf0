/*
 * Builds the social screen's object tree in code and wires its widgets into the controllers that
 * sit on the root. BuildSocialScene makes the root inactive, adds the controllers, lets the page
 * builders create children and store them in controller fields, and activates the root last. Chat
 * and friend rows are built once as templates and wrapped in ObjectPools, so a controller takes
 * copies from a pool instead of assembling rows. Button callbacks reach their controller through a
 * Handle resolved at the press, so a press does nothing once that controller is gone.
 */
#include "game/screens/social/social_scene.h"

#include <string>
#include <utility>

#include "engine/layout/canvas.h"
#include "engine/layout/clip_rect.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/framework/utilities/animation/image_tinter.h"
#include "game/screens/social/social_chat_data_controller.h"
#include "game/screens/social/social_friends_data_controller.h"
#include "game/screens/social/social_group_data_controller.h"
#include "game/screens/social/social_group_page.h"
#include "game/screens/social/social_lock_data_controller.h"
#include "game/screens/social/social_popup_scenes.h"
#include "game/screens/social/social_screen_parts.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/localization/localized_term_text.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/pools/object_pool.h"
#include "game/toolkit/scroll/scroll_view.h"
#include "game/toolkit/scroll/scroll_view.h"
#include "game/toolkit/scroll/vkd_target_scroll.h"
#include "game/views/player/card/player_emblem.h"
#include "game/views/player/info/player_info_views.h"
#include "game/views/chat/chat_message_views.h"
#include "game/views/chat/gif_image.h"
#include "game/views/social/social_friend.h"

namespace game::screens::social {
namespace {

using parts::PoolOf;
using parts::kGap;
using parts::kRow;
using engine::Handle;
using engine::LayoutRect;
using engine::SceneObject;
using shell::localization::LocalizationManager;
using toolkit::pools::ObjectPool;

// The first three are the heights of the chat's text, gif and loan rows. kButtons is the strip at
// the bottom of the chat page that the scroll view leaves free for the write and gif buttons.
constexpr float kTextRow = 80.0F;
constexpr float kGifRow = 300.0F;
constexpr float kLoanRow = 200.0F;
constexpr float kButtons = 100.0F;
// The friends page, sized for the canvas's reference width (360).
constexpr float kFriendGap = 8.0F;
// The bar includes the gap above its buttons: they start 8 below the page's top and are 44 - 8 =
// 36 high, so they end exactly at 44.
constexpr float kFriendBar = 44.0F;
// Three buttons and four gaps take 3 * 108 + 4 * 8 = 356, which just fits the reference width of
// 360. A wider button or gap would push the third one off the page.
constexpr float kFriendButton = 108.0F;

// Minimum and preferred height get the same value, so a row asks for this height and also refuses
// to go below it. It adds a new LayoutSize, so call it once per object.
void Height(SceneObject& object, float height) {
    auto& size = *object.AddComponent<engine::LayoutSize>();
    size.SetMinHeight(height);
    size.SetPreferredHeight(height);
}

// The label lies on a child of its own that fills the parent, so the parent stays free for the row
// component and its layout.
engine::TextLabel& Label(SceneObject& parent, std::string name) {
    SceneObject& object = parent.CreateChild(std::move(name));
    LayoutRect::On(object).FillParent();
    return *object.AddComponent<engine::TextLabel>();
}

// An inactive row template under the chat content and its pool.
template <class Row>
std::pair<SceneObject&, Row&> Template(SceneObject& content, std::string name, float height) {
    // The template is switched off before the callers add its children and fill in the row's
    // fields. Both references stay in use after the return: the row for wiring, the object for the
    // pool.
    SceneObject& object = content.CreateChild(std::move(name));
    LayoutRect::On(object);
    Height(object, height);
    auto& row = *object.AddComponent<Row>();
    object.SetActive(false);
    return {object, row};
}

// Left and right rows differ just in alignment: the left one keeps the label's default, so only
// the right one sets it.
ObjectPool TextTemplate(SceneObject& content, std::string name, bool right) {
    auto [object, row] = Template<views::chat::ChatTextMessage>(content, std::move(name), kTextRow);
    engine::TextLabel& text = Label(object, "MessageText");
    if (right) text.SetHorizontalAlignment(engine::HorizontalAlignment::RIGHT);
    row.messageText = text;
    return PoolOf(object, content);
}

// The row reaches the picture in two steps: the row holds the GifImage, and the GifImage holds the
// Image on the same child object.
ObjectPool GifTemplate(SceneObject& content, std::string name) {
    auto [object, row] = Template<views::chat::ChatGifMessage>(content, std::move(name), kGifRow);
    SceneObject& picture = object.CreateChild("Gif");
    LayoutRect::On(picture).FillParent();
    auto& gif = *picture.AddComponent<views::chat::GifImage>();
    gif.image = *picture.AddComponent<engine::Image>();
    row.gifImage = gif;
    return PoolOf(object, content);
}

// The three parts stand side by side in a horizontal stack, in the order they are created: name,
// date, time. With two gaps they take 400 + 240 + 160 + 2 * 12 = 824.
ObjectPool TimestampTemplate(SceneObject& content) {
    auto [object, row] = Template<views::chat::Timestamp>(content, "TimestampTemplate", kRow);
    auto& stack = *object.AddComponent<engine::HorizontalStack>();
    stack.SetSpacing(kGap);
    row.horizontalContainer = stack;
    const auto part = [&](const char* name, float width) -> engine::TextLabel& {
        SceneObject& child = object.CreateChild(name);
        LayoutRect::On(child);
        auto& size = *child.AddComponent<engine::LayoutSize>();
        size.SetPreferredWidth(width);
        size.SetPreferredHeight(kRow);
        return *child.AddComponent<engine::TextLabel>();
    };
    row.nameText = part("NameText", 400.0F);
    row.dateText = part("DateText", 240.0F);
    row.timeText = part("TimeText", 160.0F);
    return PoolOf(object, content);
}

// The status and cost labels go into lists on the row, so more labels can be appended without a
// new field. The sign button gets no callback here; the row receives its handle instead.
ObjectPool LoanTemplate(SceneObject& content) {
    auto [object, row] = Template<views::chat::ChatPlayerLoanMessage>(content, "LoanTemplate", kLoanRow);
    row.statusTexts.emplace_back(Label(object, "StatusText"));
    row.loanCostTexts.emplace_back(Label(object, "LoanCostText"));
    auto& sign = *toolkit::buttons::BuildGenericRoundedButton(object, "SignButton", "");
    LayoutRect& signRect = LayoutRect::On(sign.Object());
    // Anchors and pivot share the lower right corner, so the button stays there whatever the row's
    // width and takes 200 by 60 of the 200 high row.
    signRect.SetAnchors({1.0F, 0.0F}, {1.0F, 0.0F});
    signRect.SetPivot({1.0F, 0.0F});
    signRect.SetSizeDelta({200.0F, kRow});
    row.signLoanButton = sign;
    return PoolOf(object, content);
}

// Fills the chat controller's scroll, root and pool fields along with the widgets. The page is not
// returned: BuildSocialScene finds it again by the name "ChatPage", so the name must stay the same
// in both places.
void BuildChatPage(SceneObject& page, SocialChatDataController& chat) {
    SceneObject& chatPage = page.CreateChild("ChatPage");
    LayoutRect::On(chatPage).FillParent();
    // Shown by the group page; a chat shown at load would read before the sign-in.
    chatPage.SetActive(false);

    SceneObject& viewport = chatPage.CreateChild("ChatScroll");
    LayoutRect& viewportRect = LayoutRect::On(viewport);
    // Above the buttons, inside a margin.
    viewportRect.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    // The anchors span the page, so negative sizes are what is cut off: 24 in width and 100 + 24 =
    // 124 in height. Moving the centred rectangle up by 50 splits the height into 62 + 50 = 112
    // below (buttons and a gap) and 62 - 50 = 12 above.
    viewportRect.SetSizeDelta({-2.0F * kGap, -(kButtons + 2.0F * kGap)});
    viewportRect.SetAnchoredPosition({0.0F, kButtons / 2.0F});
    viewport.AddComponent<engine::ClipRect>();
    viewport.AddComponent<engine::Image>()->SetColor({0.0F, 0.0F, 0.0F, 0.2F});
    SceneObject& content = viewport.CreateChild("Content");
    LayoutRect& contentRect = LayoutRect::On(content);
    // The content hangs from the viewport's top edge: it takes the full width, starts without
    // height, and with the pivot at the top any height it gains extends downward.
    contentRect.SetAnchors({0.0F, 1.0F}, {1.0F, 1.0F});
    contentRect.SetPivot({0.5F, 1.0F});
    contentRect.SetSizeDelta({0.0F, 0.0F});
    auto& stack = *content.AddComponent<engine::VerticalStack>();
    stack.SetSpacing(kGap);
    stack.SetExpandsChildWidth(true);
    // The parts are linked from the inside out: the content to the scroll view, the scroll view to
    // the target scroll, and the target scroll to the controller.
    auto& scroll = *viewport.AddComponent<toolkit::scroll::ScrollView>();
    scroll.content = contentRect;
    auto& target = *viewport.AddComponent<toolkit::scroll::VKDTargetScroll>();
    target.scrollView = scroll;
    chat.chatTargetScroll = target;
    chat.chatRoot = *content.AddComponent<views::chat::ChatRoot>();

    // Templates and their copies share the content as parent, so being inactive is what keeps a
    // template from showing up as a row of the chat.
    chat.timeStampObjectPool = TimestampTemplate(content);
    chat.leftTextMessageObjectPool = TextTemplate(content, "LeftTextTemplate", false);
    chat.rightTextMessageObjectPool = TextTemplate(content, "RightTextTemplate", true);
    chat.leftImageMessageObjectPool = GifTemplate(content, "LeftGifTemplate");
    chat.rightImageMessageObjectPool = GifTemplate(content, "RightGifTemplate");
    chat.playerLoanMessageObjectPool = LoanTemplate(content);

    const Handle<SocialChatDataController> self(chat);
    auto& write = *toolkit::buttons::BuildGenericRoundedButton(chatPage, "WriteButton",
                                                               LocalizationManager::Term("social/write"));
    LayoutRect& writeRect = LayoutRect::On(write.Object());
    // The button is 88 high and starts 6 above the page's edge, so it ends at 94, inside the 100
    // high strip.
    writeRect.SetAnchors({0.0F, 0.0F}, {0.0F, 0.0F});
    writeRect.SetPivot({0.0F, 0.0F});
    writeRect.SetSizeDelta({400.0F, kButtons - kGap});
    writeRect.SetAnchoredPosition({kGap, kGap / 2.0F});
    write.buttonCallback.Add([self] {
        if (SocialChatDataController* live = self.Get()) live->CreateChatMessage();
    });
    auto& gif = *toolkit::buttons::BuildGenericRoundedButton(chatPage, "GifButton", LocalizationManager::Term("social/gif"));
    LayoutRect& gifRect = LayoutRect::On(gif.Object());
    // This mirrors the write button at the right edge. With the pivot on the right, the gap has to
    // be negative to move the button inward.
    gifRect.SetAnchors({1.0F, 0.0F}, {1.0F, 0.0F});
    gifRect.SetPivot({1.0F, 0.0F});
    gifRect.SetSizeDelta({200.0F, kButtons - kGap});
    gifRect.SetAnchoredPosition({-kGap, kGap / 2.0F});
    // Opening the selector needs no controller, so nothing is captured. Without a transition
    // manager the press does nothing.
    gif.buttonCallback.Add([] {
        if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
            transitions->OpenPopup(framework::core::scene_type::SceneType::GIF_SELECTOR);
        }
    });
}

// The page itself becomes the column, so the order of creation is the order on screen: header,
// description, lock description, cards. Heights and gaps add up to 60 + 180 + 120 + 600 + 3 * 12 =
// 996.
void BuildLockPage(SceneObject& page, SocialLockDataController& lock) {
    auto& column = *page.AddComponent<engine::VerticalStack>();
    column.SetSpacing(kGap);
    column.SetExpandsChildWidth(true);
    const auto text = [&](const char* name, float height) -> engine::TextLabel& {
        SceneObject& object = page.CreateChild(name);
        LayoutRect::On(object);
        Height(object, height);
        return *object.AddComponent<engine::TextLabel>();
    };
    lock.header = text("HeaderText", kRow);
    lock.description = text("DescriptionText", 3.0F * kRow);
    engine::TextLabel& lockText = text("LockDescriptionText", 2.0F * kRow);
    // The controller gets the localizer for this text and not the label, unlike the header and
    // description, whose labels it holds directly.
    auto& localized = *lockText.Object().AddComponent<shell::localization::LocalizedTermText>();
    localized.label = lockText;
    localized.term = LOCK_DESCRIPTION_TERM;
    lock.lockDescription = localized;

    SceneObject& cards = page.CreateChild("Cards");
    LayoutRect::On(cards);
    Height(cards, 600.0F);
    cards.AddComponent<engine::HorizontalStack>()->SetSpacing(kGap);
    // The tinter sits on the cards' holder, and its tint is a grey with full alpha. The controller
    // keeps the tinter as the card parent, so it reaches both through one handle.
    auto& tinter = *cards.AddComponent<framework::utilities::animation::ImageTinter>();
    tinter.tint = {0.55F, 0.55F, 0.55F, 1.0F};
    lock.cardParent = tinter;
}

void BuildFriendsPage(SceneObject& social, SocialFriendsDataController& friends) {
    SceneObject& page = social.CreateChild("FriendsPage");
    LayoutRect::On(page).FillParent();
    // Over the group pages while shown: taps stop here.
    page.AddComponent<engine::Image>()->SetColor({0.08F, 0.1F, 0.14F, 1.0F});
    page.SetActive(false);
    const Handle<SocialFriendsDataController> self(friends);
    // The action is a plain function pointer, so just lambdas without captures fit. The callback
    // copies it and the handle, because this helper and its locals are gone by the time of a
    // press.
    const auto button = [&](const char* name, const char* term, float left,
                            void (*action)(SocialFriendsDataController&)) -> toolkit::buttons::PressReleasableAnimatedButton& {
        auto& made = *toolkit::buttons::BuildGenericRoundedButton(page, name, LocalizationManager::Term(term));
        LayoutRect& rect = LayoutRect::On(made.Object());
        rect.SetAnchors({0.0F, 1.0F}, {0.0F, 1.0F});
        rect.SetPivot({0.0F, 1.0F});
        rect.SetSizeDelta({kFriendButton, kFriendBar - kFriendGap});
        rect.SetAnchoredPosition({left, -kFriendGap});
        made.buttonCallback.Add([self, action] {
            if (SocialFriendsDataController* live = self.Get()) action(*live);
        });
        return made;
    };
    button("PendingButton", "social/pending", kFriendGap,
           [](SocialFriendsDataController& c) { c.OpenPendingFriendRequests(); });
    button("SearchButton", "social/find_friends", 2.0F * kFriendGap + kFriendButton,
           [](SocialFriendsDataController& c) { c.OpenFriendSearch(); });
    // The two remove buttons share a place: one shows at a time.
    const auto toggle = [](SocialFriendsDataController& c) { c.RemoveFriendToggle(); };
    // The lefts are 8, 16 + 108 = 124 and 24 + 216 = 240, so the last button ends at 348.
    const float third = 3.0F * kFriendGap + 2.0F * kFriendButton;
    // Both buttons call the same toggle; the controller holds both handles and with them decides
    // which one is on show.
    friends.removeFriendButton = button("RemoveFriendButton", "social/remove_friend", third, toggle);
    friends.finishRemovingFriendButton = button("FinishRemovingFriendButton", "general/done", third, toggle);

    SceneObject& list = page.CreateChild("List");
    LayoutRect& listRect = LayoutRect::On(list);
    listRect.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    // The list is 16 narrower and 44 + 16 = 60 lower than the page. Shifted down by 22 it leaves
    // 30 + 22 = 52 on top, which is the bar and a gap, and 30 - 22 = 8 at the bottom.
    listRect.SetSizeDelta({-2.0F * kFriendGap, -(kFriendBar + 2.0F * kFriendGap)});
    listRect.SetAnchoredPosition({0.0F, -kFriendBar / 2.0F});
    list.AddComponent<engine::VerticalStack>()->SetSpacing(4.0F);
    // The template must come first: the lookups below rely on its name, on its two containers and
    // on its SocialFriend.
    BuildFriendTemplate(list);
    // A friend's rows show the send or the answer buttons by the match's state.
    SceneObject& rowTemplate = *list.FindChild("FriendTemplate");
    auto& states = *rowTemplate.AddComponent<views::social::FriendMatchStateFilter>();
    using State = client_data::social::friends::FriendMatchState;
    states.elements.push_back({*rowTemplate.FindChild("SendContainer"), {State::NONE, State::SENT}});
    states.elements.push_back({*rowTemplate.FindChild("ReceivedContainer"), {State::RECEIVED}});
    rowTemplate.GetComponent<views::social::SocialFriend>()->filter = states;
    // The pool is made after the filter is attached and linked, so the template is complete before
    // it is copied.
    friends.friendObjectPool = PoolOf(rowTemplate, list);

    // The text fills the whole page and is created after the buttons and the list, so it gives up
    // being a hit target to let taps through to them.
    engine::TextLabel& none = Label(page, "NoFriendsText");
    none.SetText(LocalizationManager::Term("social/no_friends"));
    none.SetHorizontalAlignment(engine::HorizontalAlignment::CENTER);
    none.SetHitTarget(false);
    friends.NoFriendsText = none;
}

}  // namespace

void BuildSocialScene(engine::Scene& scene) {
    SceneObject& root = scene.CreateObject("Root");
    // The controllers wake once their settings are set.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>();
    LayoutRect::On(root).FillParent();
    root.AddComponent<framework::core::controllers::SceneRoot>();
    auto& lock = *root.AddComponent<SocialLockDataController>();
    auto& chat = *root.AddComponent<SocialChatDataController>();
    auto& group = *root.AddComponent<SocialGroupDataController>();
    auto& friends = *root.AddComponent<SocialFriendsDataController>();

    SceneObject& pages = root.CreateChild("Pages");
    LayoutRect::On(pages).FillParent();
    // The social page is created before the lock page, which gives them the places 0 and 1 under
    // the page root.
    SceneObject& social = pages.CreateChild("SocialContentPage");
    LayoutRect::On(social).FillParent();
    SceneObject& locked = pages.CreateChild("LockContentPage");
    LayoutRect::On(locked).FillParent();
    lock.socialPageRoot = *pages.AddComponent<shell::pages::ContentPageRoot>();
    lock.socialContentPage = social;
    lock.lockContentPage = locked;

    // The chat first, beneath the group pages: their controls stay on top.
    BuildChatPage(social, chat);
    // The lookup depends on BuildChatPage having run. The group controller must have this handle,
    // since it is the one that shows the chat.
    group.chatPage = *social.Find("ChatPage");
    BuildGroupPages(social, group);
    BuildFriendsPage(social, friends);
    BuildLockPage(locked, lock);
    // Activation comes last, as the controllers then find their handles and pools filled. New
    // wiring belongs above this line.
    root.SetActive(true);
}

}  // namespace game::screens::social

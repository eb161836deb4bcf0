/*
 * Asks for the friend list, builds one pooled row per friend and, after a successful answer or
 * removal, asks for the list again instead of patching rows. Row events lead to the challenge
 * dialog, to an answer or to a removal. A refusal and a removal go through DataRequest; an
 * acceptance goes through the currency confirmation and then sends its request directly, because
 * it must tell one refusal from the others. The remove mode is a member that the list's callback
 * reads, so switching it means loading the list again.
 */
#include "game/screens/social/social_friends_data_controller.h"

#include <memory>
#include <utility>

#include "client_data/social/friends/friend_records.h"
#include "client_data/social/requests/social_requests.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/notification_identifiers.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/screens/guided_content/badges/notification_manager.h"
#include "game/screens/social/social_popup_types.h"
#include "game/screens/social/social_screen_parts.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/views/social/social_friend.h"
#include "network/core/status/request_status.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::screens::social {

using game::toolkit::basics::Show;
namespace {

using parts::OpenPopup;
using client_data::social::friends::FriendListEntryDataContainer;
using client_data::social::requests::SocialRequests;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using toolkit::basics::UiEventExtensions;
using views::social::SocialFriend;


// The type travels in the context under the identifier that the panel's LoadContent reads, which
// is how one popup scene serves several uses.
void OpenPanel(SocialFriendPanelType type) {
    auto context = std::make_shared<DataContext>();
    context->Add(DataContextIdentifiers::SocialFriendPanel::SOCIAL_FRIEND_PANEL_TYPE(), type);
    OpenPopup(SceneType::SOCIAL_FRIEND_PANEL, std::move(context));
}

}  // namespace

void SocialFriendsDataController::LoadContent() { RefreshFriendList(); }

void SocialFriendsDataController::RefreshFriendList() {
    DataRequest(&SocialRequests::RequestGetFriendList,
                [this](SocialRequests::FriendList friends) {
                    // A null list counts as empty, so the text and the buttons are set the same
                    // way for both.
                    const bool empty = friends == nullptr || friends->empty();
                    Show(NoFriendsText, empty);
                    Show(removeFriendButton, !isInRemoveState_ && !empty);
                    // Depends on the mode alone, unlike the remove button. After the last friend
                    // is removed in remove mode the list is empty, the remove button is hidden and
                    // this one still lets the user leave the mode.
                    Show(finishRemovingFriendButton, isInRemoveState_);
                    friendObjectPool.ResetPooledObjects();
                    if (friends == nullptr) return;
                    for (const FriendListEntryDataContainer& entry : *friends) ShowFriend(entry);
                    TriggerHierarchyRefresh();
                },
                {});
}

void SocialFriendsDataController::ShowFriend(const FriendListEntryDataContainer& entry) {
    SocialFriend* row = friendObjectPool.GetPooledObject<SocialFriend>();
    if (row == nullptr) return;
    row->Setup(entry, isInRemoveState_);
    const std::string userId = entry.Friend().UserId();
    // May be empty; FinishChallengeBadge then does nothing, so a removal needs no check of its
    // own.
    const std::string requestId = entry.Match().RequestId();
    UiEventExtensions::RefreshListener(row->OnSend, [this, userId] { OpenChallengeFriend(userId); });
    // The entry is captured by value: the tap comes after the list's callback has returned, and
    // Respond needs both the request id and the stake.
    UiEventExtensions::RefreshListener(row->OnResponse, [this, entry](bool accept) { Respond(entry, accept); });
    UiEventExtensions::RefreshListener(row->OnRemove, [this, userId, requestId] { Remove(userId, requestId); });
}

void SocialFriendsDataController::Respond(const FriendListEntryDataContainer& entry, bool accept) {
    const std::string requestId = entry.Match().RequestId();
    // A refusal costs nothing, so it is sent without the confirmation step that an acceptance goes
    // through.
    if (!accept) {
        DataRequest(&SocialRequests::RequestRespondToFriendMatchRequest,
                    [this, requestId] {
                        FinishChallengeBadge(requestId);
                        RefreshFriendList();
                    },
                    {}, requestId, false);
        return;
    }
    const auto popups = shell::popups::GenericPopupDialogManager::Instance();
    shell::popups::GenericPopupDialogManager* manager = popups.Get();
    if (manager == nullptr) return;
    // The popup and the request can outlast this page, so the callbacks below carry a handle and
    // not the bare pointer.
    const engine::Handle<SocialFriendsDataController> self(*this);
    manager->OpenCurrencyConfirmPopup(
        shell::popups::GenericPopupDialogManager::GameCurrencyType::COIN, entry.Match().CoinAmount(),
        [self, requestId] {
            SocialRequests::RequestRespondToFriendMatchRequest(requestId, true, [self, requestId](RequestStatus status) {
                // AlreadyExists is passed as tolerated, so it counts as accepted here just as a
                // success does. The next check must therefore separate the two; other failures
                // stop at the return.
                const bool accepted =
                    framework::core::status_policy::HandleRequestStatus(status, {RequestStatusCode::AlreadyExists});
                if (!accepted) return;
                if (status.Code() == RequestStatusCode::AlreadyExists) {
                    const auto busy = shell::popups::GenericPopupDialogManager::Instance();
                    if (auto* live = busy.Get()) live->OpenErrorPopup(PLAYER_BUSY_HEADER_TERM, PLAYER_BUSY_DESCRIPTION_TERM);
                    // Returns before the badge is finished and the list reloaded: the challenge is
                    // still open and the user can answer it later.
                    return;
                }
                // Needs no live page, as the method is static: the badge goes even if the page is
                // gone, and only the reload depends on the handle.
                FinishChallengeBadge(requestId);
                if (SocialFriendsDataController* live = self.Get()) live->RefreshFriendList();
            });
        });
}

void SocialFriendsDataController::Remove(const std::string& userId, const std::string& requestId) {
    DataRequest(&SocialRequests::RequestRemoveFriend,
                [this, requestId] {
                    // A removed friend's challenge can no longer be answered from the list, so its
                    // badge goes too, but only after the removal succeeded.
                    FinishChallengeBadge(requestId);
                    RefreshFriendList();
                },
                {}, userId);
}

void SocialFriendsDataController::FinishChallengeBadge(const std::string& requestId) {
    if (requestId.empty()) return;
    const auto badges = guided_content::badges::NotificationManager::Instance();
    if (auto* manager = badges.Get()) {
        manager->FinishNotify(framework::core::identifiers::NotificationIdentifiers::Social::Friends::CHALLENGE(),
                              requestId);
    }
}

void SocialFriendsDataController::OpenChallengeFriend(const std::string& friendGUID) {
    // The friend's id becomes the id of the context itself, from which the dialog takes whom to
    // challenge.
    auto context = std::make_shared<framework::core::identifiers::DataContext>(friendGUID);
    context->Add(DataContextIdentifiers::SocialDialog::SOCIAL_DIALOG_TYPE(), SocialDialogType::CHALLENGE_FRIEND);
    OpenPopup(SceneType::SOCIAL_DIALOG, std::move(context));
}

void SocialFriendsDataController::OpenPendingFriendRequests() { OpenPanel(SocialFriendPanelType::PENDING); }

void SocialFriendsDataController::OpenFriendSearch() { OpenPanel(SocialFriendPanelType::FRIEND_REQUEST_SEARCH); }

void SocialFriendsDataController::RemoveFriendToggle() {
    // Flipped before the reload, because the list's callback reads the flag to choose the buttons
    // and to set up the rows.
    isInRemoveState_ = !isInRemoveState_;
    RefreshFriendList();
}

}  // namespace game::screens::social

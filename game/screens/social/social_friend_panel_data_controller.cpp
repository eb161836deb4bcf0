/*
 * Fills a pool of rows either with the friend requests the user received or with the teams a
 * search found, as the panel type read at load decides. In pending mode the load sends the request
 * itself; in search mode control goes from the keyboard's callback through SearchFor to the rows.
 * A row's listener sends the answer or the invitation later, from ids copied when the row was set
 * up. The keyboard's callback and the answers that touch a row hold handles and check them first,
 * because the panel or the row may be gone by then.
 */
#include "game/screens/social/social_friend_panel_data_controller.h"

#include <memory>
#include <utility>

#include "client_data/social/league_requests/social_league_requests.h"
#include "client_data/social/requests/social_requests.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/notification_identifiers.h"
#include "game/screens/guided_content/badges/notification_manager.h"
#include "game/shell/keyboard/keyboard_input_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/localization/localized_term_text.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/views/manager_level/manager_level_widget.h"
#include "game/views/social/social_friend.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::screens::social {

using game::toolkit::basics::Show;
namespace {

using client_data::social::league_requests::SocialLeagueRequests;
using client_data::social::requests::FriendRequestDataContainer;
using client_data::social::requests::SocialRequests;
using client_data::social::requests::TeamSearchDataContainer;
using framework::core::identifiers::DataContextIdentifiers;
using toolkit::basics::UiEventExtensions;
using views::social::SocialFriend;

}  // namespace

void SocialFriendPanelDataController::LoadContent() {
    // The member outlives a load, so it is set back first: a context without a type then gives a
    // friend search and not the type of the load before.
    currentPanelType_ = SocialFriendPanelType::FRIEND_REQUEST_SEARCH;
    DataContext()->TryGet(DataContextIdentifiers::SocialFriendPanel::SOCIAL_FRIEND_PANEL_TYPE(), currentPanelType_);
    const bool pending = currentPanelType_ == SocialFriendPanelType::PENDING;
    Show(searchHeaderContainer, !pending);
    Show(pendingHeaderContainer, pending);
    if (pending) {
        DataRequest(&SocialRequests::RequestGetFriendRequests,
                    [this](SocialRequests::FriendRequestList requests) {
                        // The old rows go only once the answer is here. A null list therefore ends
                        // as an empty panel, while a failed request never reaches this line.
                        friendObjectPool.ResetPooledObjects();
                        if (requests == nullptr) return;
                        for (const FriendRequestDataContainer& request : *requests) ShowRequest(request);
                    },
                    {});
        return;
    }
    // A search starts from an empty panel. If the keyboard returns no text, SearchFor is not
    // called and the panel stays empty.
    friendObjectPool.ResetPooledObjects();
    Search();
}

void SocialFriendPanelDataController::SceneDisabled() { friendObjectPool.ResetPooledObjects(); }

void SocialFriendPanelDataController::Search() {
    const auto keyboard = shell::keyboard::KeyboardInputManager::Instance();
    shell::keyboard::KeyboardInputManager* manager = keyboard.Get();
    if (manager == nullptr) return;
    manager->Open(
        "", shell::localization::LocalizationManager::Term("social/team_name"),
        [self = engine::Handle<SocialFriendPanelDataController>(*this)](const std::string& text) {
            // The keyboard can report after this popup has closed, so the controller is looked up
            // through its handle. Empty text sends nothing and leaves the rows of an earlier
            // search in place.
            SocialFriendPanelDataController* live = self.Get();
            if (live != nullptr && !text.empty()) live->SearchFor(text);
        },
        shell::keyboard::KeyboardType::SEARCH, false, false, 0);
}

void SocialFriendPanelDataController::SearchFor(const std::string& searchName) {
    // Both requests deliver the same list type, so one callback serves them. Only one of the
    // branches below runs, which is why each may move it.
    auto show = [this](SocialRequests::TeamSearchList teams) {
        friendObjectPool.ResetPooledObjects();
        if (teams == nullptr) return;
        for (const TeamSearchDataContainer& team : *teams) ShowTeam(team);
    };
    if (currentPanelType_ == SocialFriendPanelType::GROUP_INVITE_SEARCH) {
        DataRequest(&SocialLeagueRequests::RequestSearchTeamsForSocialGroupInvite, std::move(show), {}, searchName);
    } else {
        DataRequest(&SocialRequests::RequestSearchTeamsForFriendRequest, std::move(show), {}, searchName);
    }
}

void SocialFriendPanelDataController::ShowRequest(const FriendRequestDataContainer& request) {
    SocialFriend* row = friendObjectPool.GetPooledObject<SocialFriend>();
    if (row == nullptr) return;
    row->Setup(request);
    // The listener runs on a later tap, when the list that holds the request may be gone, so it
    // captures a copy of the id and not the request.
    const std::string requestId = request.RequestId();
    UiEventExtensions::RefreshListener(
        row->OnResponse, [this, rowHandle = engine::Handle<SocialFriend>(*row), requestId](bool accept) {
            DataRequest(&SocialRequests::RequestRespondToFriendRequest,
                        [rowHandle, requestId] {
                            const auto badges = guided_content::badges::NotificationManager::Instance();
                            if (auto* manager = badges.Get()) {
                                // The badge is finished under the request's id for an acceptance
                                // and a refusal alike, and before the row is looked up, so it goes
                                // even if the row no longer exists.
                                manager->FinishNotify(
                                    framework::core::identifiers::NotificationIdentifiers::Social::Friends::PENDING(),
                                    requestId);
                            }
                            if (SocialFriend* live = rowHandle.Get()) live->Object().SetActive(false);
                        },
                        {}, requestId, accept);
        });
}

void SocialFriendPanelDataController::ShowTeam(const TeamSearchDataContainer& team) {
    SocialFriend* row = friendObjectPool.GetPooledObject<SocialFriend>();
    if (row == nullptr) return;
    row->Setup(team);
    const std::string userId = team.Team().UserId();
    // Fixed when the row is built, so a tap sends the kind of request that the search was made
    // for.
    const bool invite = currentPanelType_ == SocialFriendPanelType::GROUP_INVITE_SEARCH;
    UiEventExtensions::RefreshListener(row->OnSend, [this, rowHandle = engine::Handle<SocialFriend>(*row), userId,
                                                     invite] {
        auto sent = [rowHandle] {
            // Runs after the service took the request; until then the row is not marked as sent.
            if (SocialFriend* live = rowHandle.Get()) live->SetRequestSent(true, false);
        };
        if (invite) {
            DataRequest(&SocialLeagueRequests::RequestSendGroupInvite, std::move(sent), {}, userId);
        } else {
            DataRequest(&SocialRequests::RequestSendFriendRequest, std::move(sent), {}, userId);
        }
    });
}

}  // namespace game::screens::social

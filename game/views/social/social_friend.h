#pragma once
// SocialFriend: the row of another user's team on the friends list and the
// friend panel: the team, its manager and league, the manager level, and by
// use the friend's challenge state, a received friend request with its
// answer buttons, or a found team with its send button. A pooled row is
// reset by every set-up, so nothing of an earlier use shows.
//
// Parts left out of the scene are skipped. None sends requests: the buttons
// raise OnResponse, OnSend and OnRemove for the screen; each row binds its
// own buttons when it wakes, so a pooled copy answers for itself. Main
// thread only.

#include <optional>
#include <string>

#include "client_data/social/friends/friend_records.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/ui_event.h"
#include "game/shell/components/filter.h"

namespace engine {
class TextLabel;
}
namespace client_data::social::requests {
class FriendRequestDataContainer;
class TeamSearchDataContainer;
}  // namespace client_data::social::requests
namespace game::shell::localization {
class LocalizedTermText;
}
namespace game::toolkit::buttons {
class PressReleasableAnimatedButton;
}
namespace game::views::manager_level {
class ManagerLevelWidget;
}

namespace game::views::social {

using FriendMatchStateFilter = shell::components::Filter<client_data::social::friends::FriendMatchState>;

class SocialFriend final : public engine::CopyableComponent<SocialFriend> {
public:
    // Scene data.
    engine::Handle<engine::TextLabel> teamNameText;
    engine::Handle<engine::TextLabel> managerNameText;
    engine::Handle<engine::TextLabel> rankingText;
    engine::Handle<engine::TextLabel> skillAverageText;
    engine::Handle<engine::TextLabel> versusScoreText;
    engine::Handle<engine::TextLabel> stateText;
    engine::Handle<engine::TextLabel> challengeTypeText;
    engine::Handle<engine::TextLabel> challengeCostText;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> removeFriendButton;
    // The send button; on a friend's row it sends a challenge.
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> sendRequestButton;
    // The buttons of TriggerResponse(true), TriggerResponse(false) and OpenProfile.
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> acceptButton;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> declineButton;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> profileButton;
    engine::Handle<engine::SceneObject> sendRequestButtonContainer;
    engine::Handle<engine::SceneObject> receivedRequestButtonContainer;
    engine::Handle<shell::localization::LocalizedTermText> challengedByLocalize;
    engine::Handle<FriendMatchStateFilter> filter;
    engine::Handle<manager_level::ManagerLevelWidget> managerLevelWidget;

    // true accepts, false declines.
    engine::UiEvent<bool> OnResponse{"SocialFriend.OnResponse"};
    engine::UiEvent<> OnSend{"SocialFriend.OnSend"};
    engine::UiEvent<> OnRemove{"SocialFriend.OnRemove"};

    const std::optional<std::string>& UserGUID() const noexcept { return userGUID_; }

    void ResetObjects();
    // A friend of the list; the remove button shows only in remove mode.
    void Setup(const client_data::social::friends::FriendListEntryDataContainer& friendListEntry, bool removeMode);
    // A friend request the user received.
    void Setup(const client_data::social::requests::FriendRequestDataContainer& friendRequest);
    // A found team.
    void Setup(const client_data::social::requests::TeamSearchDataContainer& teamSearch);
    void SetRequestSent(bool sent, bool enableButton);

    // The buttons' actions.
    void TriggerResponse(bool response) { OnResponse.Raise(response); }
    void TriggerSend() { OnSend.Raise(); }
    void TriggerRemove() { OnRemove.Raise(); }
    void OpenProfile();

protected:
    void OnWake() override;

private:
    void SetupTeam(const client_data::social::friends::TeamSearchTeamDataContainer& team);

    std::optional<std::string> userGUID_;
};

}  // namespace game::views::social

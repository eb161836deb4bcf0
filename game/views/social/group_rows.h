#pragma once
// The rows and small views of the social-group screens: the group's header
// with its page tabs, a member row with the admin's kick and promote
// buttons, a group preview of the find-group page, a record row and a
// placement marker of the history chart. Each set-up rewrites every part it
// owns, since the screens pool and reuse the rows; parts left out of the
// scene are skipped. None sends requests: buttons raise events or take the
// screen's actions.
//
// Main thread only.

#include <functional>
#include <optional>
#include <string>

#include "client_data/social/records/social_group_records.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/ui_event.h"
#include "game/shell/components/filter.h"

namespace engine {
class Image;
class TextLabel;
struct Vector2;
}  // namespace engine
namespace game::toolkit::buttons {
class PressReleasableAnimatedButton;
}
namespace game::toolkit::tabs {
class TabBar;
}
namespace game::views::team {
class TeamEmblem;
}

namespace game::views::social {

using client_data::social::records::SocialGroupMemberType;

// Shows the elements listed for the user's member type (an admin's edit button).
using SocialGroupMemberTypeFilter = shell::components::Filter<SocialGroupMemberType>;

// Which buttons the member rows offer while the admin edits the group.
enum class GroupEditState : int {
    NONE = 0,
    KICK = 1,
    PROMOTE = 2,
};

class GroupHeader final : public engine::CopyableComponent<GroupHeader> {
public:
    // Scene data.
    engine::Handle<engine::TextLabel> groupNameText;
    engine::Handle<engine::TextLabel> collectedAmountText;
    engine::Handle<toolkit::tabs::TabBar> menu;
    engine::Handle<SocialGroupMemberTypeFilter> filter;
    engine::Handle<engine::SceneObject> groupDetailsContainer;
    engine::Handle<engine::SceneObject> buttonContainer;

    void Setup(const client_data::social::records::SocialGroupDataContainer& group);
    void OnTabChanged(int page);
    void ShowGroupInfo(bool show);
};

class GroupMember final : public engine::CopyableComponent<GroupMember> {
public:
    // Scene data.
    engine::Handle<engine::TextLabel> positionText;
    engine::Handle<engine::TextLabel> userNameText;
    engine::Handle<engine::TextLabel> teamNameText;
    engine::Handle<engine::TextLabel> bonusAmountText;
    engine::Handle<engine::TextLabel> collectedAmountText;
    engine::Handle<team::TeamEmblem> teamEmblem;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> kickButton;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> promoteButton;
    // The button of GoToProfile.
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> profileButton;
    engine::Handle<engine::SceneObject> adminIcon;

    engine::UiEvent<> OnKick{"GroupMember.OnKick"};
    engine::UiEvent<> OnPromote{"GroupMember.OnPromote"};

    const std::optional<std::string>& CurrentTeamGUID() const noexcept { return currentTeamGUID_; }

    void Setup(const client_data::social::records::SocialGroupMemberDataContainer& member, int position,
               GroupEditState editState);
    // The buttons' actions.
    void GoToProfile();
    void TriggerKick() { OnKick.Raise(); }
    void TriggerPromote() { OnPromote.Raise(); }

protected:
    // Binds the row's own buttons, so a pooled copy answers for itself.
    void OnWake() override;

private:
    std::optional<std::string> currentTeamGUID_;
};

class GroupPreview final : public engine::CopyableComponent<GroupPreview> {
public:
    // Scene data.
    engine::Handle<engine::TextLabel> groupNameText;
    engine::Handle<engine::TextLabel> groupCountText;
    engine::Handle<engine::TextLabel> collectedAmountText;
    engine::Handle<engine::TextLabel> joinButtonText;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> visitButton;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> joinButton;

    // Each call replaces the buttons' actions.
    void Setup(const client_data::social::records::SocialGroupPreviewDataContainer& group,
               std::function<void()> onVisit, std::function<void()> onJoin);
};

class GroupRecord final : public engine::CopyableComponent<GroupRecord> {
public:
    // Scene data.
    engine::Handle<engine::TextLabel> recordHeaderText;
    engine::Handle<engine::TextLabel> valueText;
    engine::Handle<engine::TextLabel> teamNameText;

    void Setup(const client_data::social::records::SocialLeagueRecordDataContainer& record);
};

class GroupHistoryPlacement final : public engine::CopyableComponent<GroupHistoryPlacement> {
public:
    // Scene data.
    engine::Handle<engine::TextLabel> placementText;
    engine::Handle<engine::Image> crownImage;

    // `point` is normalised within the chart; the marker sits centred on it.
    void Setup(const client_data::social::records::SocialLeaguePlacementDataContainer& placement, engine::Vector2 point);
};

// Opens the PROFILE popup of the user `userId`.
void OpenProfile(const std::string& userId);

// The sprite tags of the social rows' values.
inline constexpr const char* COLLECTED_SPRITE = "<sprite name=\"Social league collected\">";
inline constexpr const char* MEMBER_SPRITE = "<sprite name=\"Social league member\">";
inline constexpr const char* COIN_SPRITE = "<sprite name=\"Coin\">";
inline constexpr const char* SKILL_SPRITE = "<sprite name=\"Star overall\">";

}  // namespace game::views::social

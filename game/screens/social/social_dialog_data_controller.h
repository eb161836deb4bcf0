#pragma once
// SocialDialogDataController: the popup of the four small social dialogs,
// picked by the context's dialog type: creating a group, the settings of the
// user's group, editing its description and privacy (admins), and
// challenging a friend (the context's id) for a coin stake. A dialog stays
// open with what was typed when a check or a request fails; a successful
// create, edit or challenge closes it. Without a type it closes at once.
//
// Main thread only.

#include <concepts>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/screens/social/social_popup_types.h"
#include "game/views/social/group_rows.h"

namespace engine {
class TextLabel;
}
namespace game::shell::pages {
class ContentPageRoot;
}
namespace game::toolkit::input_field {
class InputFieldValidator;
}
namespace game::toolkit::option_toggle_bar {
template <class T>
    requires std::equality_comparable<T>
class OptionToggleBar;
}
namespace game::toolkit::toggles {
class PressReleasableAnimatedToggle;
}

namespace game::screens::social {

class SocialDialogDataController final : public framework::core::controllers::DataController {
public:
    using SocialDialogType = social::SocialDialogType;
    using StakeBar = toolkit::option_toggle_bar::OptionToggleBar<std::int32_t>;

    // A group name longer than this, without its leading blanks, is refused.
    static constexpr int GROUP_NAME_MAX_LENGTH = 20;

    // The scene's settings.
    engine::Handle<shell::pages::ContentPageRoot> contentPageRoot;
    engine::Handle<engine::SceneObject> createGroupPage;
    engine::Handle<engine::SceneObject> groupSettingsPage;
    engine::Handle<engine::SceneObject> challengeFriendPage;
    engine::Handle<engine::SceneObject> updateGroupPage;
    // The create page.
    engine::Handle<toolkit::input_field::InputFieldValidator> nameInputField;
    engine::Handle<toolkit::input_field::InputFieldValidator> descriptionInputField;
    // On: invite only.
    engine::Handle<toolkit::toggles::PressReleasableAnimatedToggle> typeToggle;
    // The settings page.
    engine::Handle<engine::TextLabel> groupDescriptionText;
    engine::Handle<views::social::SocialGroupMemberTypeFilter> groupFilter;
    // The challenge page.
    engine::Handle<StakeBar> challengeFriendOptionToggle;
    // The edit page.
    engine::Handle<toolkit::input_field::InputFieldValidator> updateDescriptionInputField;
    engine::Handle<toolkit::toggles::PressReleasableAnimatedToggle> updateTypeToggle;

    // The buttons' actions.
    void CreateGroup();
    void OpenAdminSettings();
    void EditGroup();
    void LeaveGroup();
    void ChallengeFriend();

protected:
    void LoadContent() override;

private:
    void ShowPage(const engine::Handle<engine::SceneObject>& page);
    void ShowChallengeOptions(const std::vector<std::int32_t>& options);
    void SendGroup(const std::string& name);
};

}  // namespace game::screens::social

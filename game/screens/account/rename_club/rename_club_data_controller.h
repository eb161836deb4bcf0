#pragma once
// RenameClubDataController: the rename-club popup. It shows the club's
// shield and current name, offers suggested names (the first is the club's
// unique name, the others are the scene's) and a free name field, checks a
// typed name with the team-name rules when the field is left, and sends the
// accepted name as the club's new name. A successful change raises
// OnMatchUpdate, so screens showing the club refresh, and closes the popup;
// so does a failed load of the team, at once. A refused check or change
// shows on the name field and the popup stays.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/data_controller.h"

namespace client_data::team::records {
class TeamDataContainer;
}
namespace game::shell::pages {
class ContentPageRoot;
}
namespace game::shell::popups {
class PopupPanel;
}
namespace game::toolkit::buttons {
class ButtonActivator;
}
namespace game::toolkit::input_field {
class InputFieldValidator;
}
namespace game::views::team {
class TeamEmblem;
}

namespace game::screens::account::rename_club {

class RenameClubDataController final : public framework::core::controllers::DataController {
public:
    // The scene's settings.
    engine::Handle<engine::TextLabel> infoText1;
    engine::Handle<engine::TextLabel> currentClubName;
    engine::Handle<shell::pages::ContentPageRoot> pageRoot;
    engine::Handle<shell::popups::PopupPanel> popupPanel;
    std::vector<engine::Handle<engine::TextLabel>> suggestedNameTexts;
    engine::Handle<views::team::TeamEmblem> emblem;
    engine::Handle<toolkit::input_field::InputFieldValidator> clubNameInputField;
    engine::Handle<toolkit::buttons::ButtonActivator> selectCustomNameButton;

    int ChosenIndex() const noexcept { return chosenIndex_; }
    const std::string& CustomName() const noexcept { return customName_; }

    // The operations the scene's controls are bound to.
    void OnClickSuggestName(int index);
    void ClearSuggestion();
    void GoNextWithSuggestedName();
    void OnClickCustomName();
    void OnTextFieldEdited(bool isEditing);

    void Setup(const client_data::team::records::TeamDataContainer& team);

protected:
    void OnWake() override;
    void LoadContent() override;

private:
    void TryNewName(const std::string& newName);
    void NewNameSelected();
    void ShowRefusal(int code);

    int chosenIndex_ = -1;
    std::string customName_;
    // Counts of the name checks started; only the newest one's answer counts.
    std::uint64_t nameChecks_ = 0;
};

}  // namespace game::screens::account::rename_club

#pragma once
// PlayerLoanDataController: the sliding footer in which the user lends one
// of the squad's players to the members of his social group. A role bar
// picks attackers, midfielders, defenders or goalkeepers; a snapping row
// shows the squad's players of that role, the centred one highlighted; the
// sign button reads "current/maximum" outgoing loans before its text and
// offers the centred player. A player who cannot be lent (listed, on loan,
// from the academy) is shown, but the button is disabled while he is
// centred, and at the club's loan limit it is disabled for everyone.
//
// The offer goes through the central status policy (no group chat is
// NotFound: its popup, the footer stays); an answered offer closes the
// footer, refreshes the row and explains a refusal in an error popup. A
// failed refresh leaves the row as it was. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "client_data/player/containers/player_data_container.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/toolkit/pools/object_pool.h"
#include "network/core/enums/player.h"

namespace engine {
class Button;
class TextLabel;
}  // namespace engine
namespace game::toolkit::animation {
class PivotAnimatedFooter;
}
namespace game::toolkit::option_toggle_bar {
template <class T>
    requires std::equality_comparable<T>
class OptionToggleBar;
}
namespace game::toolkit::scroll {
class ScrollSnap;
}
namespace game::views::social {
class PlayerLoanSelection;
}
namespace game::views::team {
class TeamJersey;
}

namespace game::screens::squad {

class PlayerLoanDataController : public framework::core::controllers::DataController {
public:
    using Role = ::Enum::Services::Player::Role;
    using PlayerDataContainer = client_data::player::containers::PlayerDataContainer;
    using RoleBar = toolkit::option_toggle_bar::OptionToggleBar<Role>;

    static constexpr const char* SIGN_BUTTON_TERM = "transfer/loan_player";

    // Scene fields.
    engine::Handle<views::team::TeamJersey> openButtonJersey;
    engine::Handle<RoleBar> roleBar;
    engine::Handle<toolkit::scroll::ScrollSnap> playerScrollSnap;
    engine::Handle<toolkit::animation::PivotAnimatedFooter> footer;
    engine::Handle<engine::Button> signButton;
    engine::Handle<engine::TextLabel> signButtonLabel;
    std::string signButtonTerm = SIGN_BUTTON_TERM;
    // The entry template (a PlayerLoanSelection) and the row's content it goes under.
    engine::Handle<engine::SceneObject> playerEntryTemplate;
    engine::Handle<engine::SceneObject> playerEntryParent;

    std::vector<PlayerDataContainer> currentPlayerList;
    std::vector<engine::Handle<views::social::PlayerLoanSelection>> currentObjectsList;
    // Set by every refresh: the current outgoing loans reach the maximum.
    bool isAtMaxPlayerLoans = false;

    void OpenPlayerLoanFooter();
    void ClosePlayerLoanFooter();
    void OfferPlayerLoan();
    void RefreshPlayers();
    void RefreshInteractButton();
    void OnPositionUpdated(int first, int second, float value);

    // The role bar's options, in order, each toggle's colour when on.
    static const std::vector<Role>& Roles();
    static constexpr float TOGGLE_COLOR[4] = {0.024F, 0.106F, 0.149F, 1.0F};

protected:
    void LoadContent() override;
    void SceneDisabled() override;

private:
    void ShowPlayers(const std::vector<PlayerDataContainer>& squad,
                     const client_data::team::containers::TeamJerseyDataContainer& jersey, std::int32_t current,
                     std::int32_t maximum);
    toolkit::pools::ObjectPool& Entries();

    toolkit::pools::ObjectPool entries_;
};

}  // namespace game::screens::squad

#pragma once
// PlayerDetailsDataController: the player-details popup. One scene holds a
// container per window; the context's window picks the one shown, and a
// window change reloads the scene with a fresh context (same player, new
// window) while this controller and its fields live on. This file holds the
// frame and the contract windows: the overview with the release and the
// extension for cash.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/widgets/color.h"
#include "network/core/status/request_status.h"
#include "platform/time/date_time.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/toolkit/pools/object_pool.h"
#include "game/views/player/details/player_details_window.h"

namespace engine {
class Image;
class SceneObject;
class TextLabel;
}  // namespace engine
namespace client_data::player::containers {
class PlayerContractDataContainer;
class PlayerContractExtendDataContainer;
class PlayerDataContainer;
}  // namespace client_data::player::containers
namespace client_data::team::containers {
class TeamJerseyDataContainer;
}
namespace game::toolkit::buttons {
class PressReleasableAnimatedButton;
}
namespace game::toolkit::toggles {
class PressReleasableAnimatedToggleGroup;
}
namespace game::views::player {
class PlayerDetailsHeaderWidget;
class PlayerTrait;
}  // namespace game::views::player

namespace game::screens::squad {

class PlayerDetailsDataController final : public framework::core::controllers::DataController {
public:
    using PlayerDetailsWindow = views::player::PlayerDetailsWindow;
    using Player = client_data::player::containers::PlayerDataContainer;
    using Jersey = client_data::team::containers::TeamJerseyDataContainer;
    using Contract = client_data::player::containers::PlayerContractDataContainer;
    using Button = toolkit::buttons::PressReleasableAnimatedButton;
    using RequestStatusValue = network::core::status::RequestStatus;

    static constexpr const char* RELEASE_HEADER_TERM = "team/player/termination/header";
    static constexpr const char* MISSING_WINDOW_ERROR = "Tried to open PlayerDetails without specifying window!";

    // Scene data: one container per window; the two value windows (asking
    // price and auction length) share one.
    engine::Handle<engine::SceneObject> contractWindow;
    engine::Handle<engine::SceneObject> contractExtendWindow;
    engine::Handle<engine::SceneObject> recentRatingsWindow;
    engine::Handle<engine::SceneObject> listPlayerWindow;
    engine::Handle<engine::SceneObject> placeBidWindow;
    engine::Handle<engine::SceneObject> specialAbilityDetailsWindow;
    engine::Handle<engine::SceneObject> valueSelectionWindow;
    engine::Handle<engine::SceneObject> specialAbilityAmountRevealWindow;
    engine::Handle<engine::SceneObject> convertPlayerWindow;

    // Scene data of the contract overview.
    engine::Handle<views::player::PlayerDetailsHeaderWidget> contractPlayerHeader;
    engine::Handle<engine::TextLabel> contractLengthText;
    engine::Handle<engine::TextLabel> dailySalaryText;
    engine::Handle<engine::TextLabel> joinSourceText;
    engine::Handle<engine::TextLabel> joinDateText;
    engine::Handle<engine::SceneObject> retirementNotice;
    engine::Handle<Button> extendButton;
    engine::Handle<Button> terminateButton;
    engine::Handle<engine::TextLabel> contractTypeLabel;
    engine::Handle<engine::TextLabel> contractLengthTypeLabel;
    std::vector<engine::Handle<engine::SceneObject>> youthItemsToEnable;
    std::vector<engine::Handle<engine::SceneObject>> youthItemsToDisable;
    engine::Handle<engine::Image> contractLengthImage;
    engine::Color proContractColor;
    engine::Color youthContractColor;
    engine::Handle<views::player::PlayerTrait> youthTrait;
    engine::Handle<engine::SceneObject> notEnoughPlayersNotice;

    // Scene data of the contract extension.
    engine::Handle<views::player::PlayerDetailsHeaderWidget> extendPlayerHeader;
    engine::Handle<engine::TextLabel> extendDailySalaryText;
    engine::Handle<toolkit::toggles::PressReleasableAnimatedToggleGroup> contractLengthToggleGroup;
    toolkit::pools::ObjectPool contractLengthTogglePool;
    engine::Handle<engine::TextLabel> totalCostText;
    engine::Handle<Button> submitButton;

    // Handlers of the scene's controls.
    void EnableContractExtend() { ChangeWindow(PlayerDetailsWindow::CONTRACT_EXTEND); }
    void EnableContract() { ChangeWindow(PlayerDetailsWindow::CONTRACT); }

    void ContractOptionChanged(int index);
    void ExtendPlayerContract();
    void ReleasePlayer();

    // The window shown: its container active, every other one hidden.
    void EnableWindow(PlayerDetailsWindow window);

    int CurrentContractOptionIndex() const noexcept { return currentContractOptionIndex_; }

protected:
    void LoadContent() override;

private:
    void ChangeWindow(PlayerDetailsWindow window);
    void SetupWindow(PlayerDetailsWindow window, const Player& player, const Jersey& jersey);
    void RefreshContract(const Player& player, const Jersey& jersey);
    void ShowNoContract();
    void ShowContract(const Player& player, const Contract& contract, const std::string& club,
                      platform::time::DateTime joinDate);
    void RefreshTerminateButton(const Contract& contract);
    void WriteJoinSourceFromHistory(const Player& player, const Contract& contract, const std::string& club,
                                    platform::time::DateTime joinDate);
    void WriteJoinSource(const std::string& term, const std::vector<std::string>& parameters,
                         platform::time::DateTime joinDate);
    void SetupProContractView();
    void SetupYouthContractView(const Player& player);

    void ConfirmRelease();
    void RefreshContractExtend(const Player& player, const Jersey& jersey);
    void WriteTotalCost(std::int64_t cash, std::int64_t cost);
    void FinishExtension(const RequestStatusValue& status, bool academyPlayer);

    int currentContractOptionIndex_ = 0;
    // One extension at a time: a second tap would pay twice.
    bool extending_ = false;
};

}  // namespace game::screens::squad

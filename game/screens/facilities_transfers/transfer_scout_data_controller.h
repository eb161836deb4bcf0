#pragma once
// The transfer facility's scouting:
//
// TransferScoutDataController, the scouts view (a page of TRANSFER_FACILITY):
// one row per scout slot, the busy scouts first with their countdowns and
// the coin price of finishing at once, then the free slots, each opening the
// send-scout popup; below them the players the finished scouts found, each
// reserved until its end time. Every refresh first claims the scouts whose
// time has passed, so their players join the list. A refresh is scheduled at
// each busy scout's and each reservation's end (local timed actions of the
// EventManager, dropped by any transition); the end times are server times,
// turned into device times for the timed actions. Like the market, it shows
// nothing while the facility is locked.
//
// TransferSendScoutDataController, the popup TRANSFER_SEND_SCOUT: role,
// midfield sub-role and reach, then the send. The choice starts from all
// roles, no sub-role and worldwide on every load. The send goes to the data
// layer directly, not through the status policy: whatever the answer, the
// popup closes, and the scouts view beneath shows the result when it loads
// again (the popup's scene asks for that).
//
// Main thread only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include "client_data/transfer/containers/scout_data_container.h"
#include "client_data/transfer/requests/transfer_requests.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/toolkit/pools/object_pool.h"
#include "network/core/enums/player.h"
#include "platform/time/date_time.h"

namespace game::toolkit::toggles {
class PressReleasableAnimatedToggle;
}
namespace game::views::transfer {
class RoleSelectionToggle;
class ScoutAreaObject;
}  // namespace game::views::transfer

namespace game::screens::facilities_transfers {

class TransferScoutDataController final : public framework::core::controllers::DataController {
public:
    using ScoutList = client_data::transfer::TransferRequests::ScoutList;
    using PlayerList = client_data::transfer::TransferPlayerList;

    static constexpr const char* AVAILABLE_SCOUTS_TERM = "transfer/scouting/available_scouts";

    TransferScoutDataController() = default;

    // Scene data. The slot template carries a PlayerScoutItem, the scouted
    // template a PlayerAuctionItem and an engine button.
    engine::Handle<engine::SceneObject> scoutSlotParent;
    engine::Handle<engine::SceneObject> scoutSlotTemplate;
    engine::Handle<engine::SceneObject> scoutedPlayerParent;
    engine::Handle<engine::SceneObject> scoutedPlayerTemplate;
    engine::Handle<engine::TextLabel> availableScoutsText;

    const toolkit::pools::ObjectPool& SlotPool() const noexcept { return slotPool_; }
    const toolkit::pools::ObjectPool& ScoutedPlayerPool() const noexcept {
        return scoutedPlayerPool_;
    }

    void RefreshEverything();

protected:
    void OnWake() override;
    void LoadContent() override;

private:
    void Show(std::size_t claimed, const ScoutList& scouts, std::int32_t maxActiveScouts,
              const PlayerList& results);
    void ShowScoutedPlayers(const PlayerList& results);
    void ShowSlots(const ScoutList& scouts, std::int32_t maxActiveScouts);
    void FinishScout(const client_data::transfer::ScoutDataContainer& scout);
    // A refresh at `serverEndTime` when it is still ahead on the server clock.
    void ScheduleRefresh(platform::time::DateTime serverEndTime);

    toolkit::pools::ObjectPool slotPool_;
    toolkit::pools::ObjectPool scoutedPlayerPool_;
    // Refreshes started; only the newest one's answer is drawn.
    std::uint64_t refreshes_ = 0;
    // The end times (ticks) the shown fill has scheduled a refresh at.
    std::set<std::int64_t> scheduled_;
};

class TransferSendScoutDataController final : public framework::core::controllers::DataController {
public:
    using Role = ::Enum::Services::Player::Role;
    using SidedPlayingPosition = ::Enum::Services::Player::SidedPlayingPosition;
    using NationalityRegionLevel = client_data::transfer::NationalityRegionLevel;
    using Toggle = engine::Handle<toolkit::toggles::PressReleasableAnimatedToggle>;
    using RegionList = client_data::transfer::TransferRequests::ScoutRegionList;

    static constexpr std::size_t SUB_ROLE_COUNT = 8;
    static constexpr const char* ALL_TERM = "team/all";

    TransferSendScoutDataController();

    // Scene data. Role toggles by Role value (DEFAULT is "all"); sub-role
    // toggles by SubRoles(); the area objects each carry their toggle.
    std::vector<engine::Handle<views::transfer::RoleSelectionToggle>> roleToggles;
    engine::Handle<engine::SceneObject> subRoleContainer;
    std::vector<Toggle> subRoleToggles;
    engine::Handle<views::transfer::ScoutAreaObject> localArea;
    Toggle localAreaToggle;
    engine::Handle<views::transfer::ScoutAreaObject> regionalArea;
    Toggle regionalAreaToggle;
    engine::Handle<views::transfer::ScoutAreaObject> globalArea;
    Toggle globalAreaToggle;

    // Index 0 is "all"; only midfielders have sub-roles here.
    const std::array<SidedPlayingPosition, SUB_ROLE_COUNT>& SubRoles() const noexcept {
        return subRoles_;
    }

    Role CurrentlySelectedScoutingRole() const noexcept { return currentlySelectedScoutingRole_; }
    SidedPlayingPosition CurrentlySelectedScoutingSubRole() const noexcept {
        return currentlySelectedScoutingSubRole_;
    }
    NationalityRegionLevel CurrentlySelectedScoutingScope() const noexcept {
        return currentlySelectedScoutingScope_;
    }

    void SetScoutingRole(std::size_t role);
    void SetScoutingSubRole(SidedPlayingPosition subRole);
    void SetScoutingScope(NationalityRegionLevel scope);
    void SendScoutClicked();
    void CancelClicked();

protected:
    void OnWake() override;
    void LoadContent() override;

private:
    void ShowRegions(const RegionList& regions);

    std::array<SidedPlayingPosition, SUB_ROLE_COUNT> subRoles_;
    Role currentlySelectedScoutingRole_ = Role::DEFAULT;
    SidedPlayingPosition currentlySelectedScoutingSubRole_ = SidedPlayingPosition::DEFAULT;
    NationalityRegionLevel currentlySelectedScoutingScope_ =
        NationalityRegionLevel::ALL_NATIONALITIES;
    bool sending_ = false;
};

}  // namespace game::screens::facilities_transfers

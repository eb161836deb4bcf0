#pragma once
// TransferSearchForPlayersDataController: the market's search popup
// (TRANSFER_SEARCH_FOR_PLAYERS). Every control writes its change into the
// data layer's process-wide filter at once (each change goes back to the
// first page); there is no apply step and the popup sends no search: the
// market beneath loads again when the popup closes (its scene asks for it).
//
// Role, sub-role and average-skill filters are always shown; the age range,
// the single-skill filters and the buy-now switch only once the transfer
// facility's level has unlocked them. A locked group still searches with
// what the filter holds. Sliders are refilled with their listener detached,
// so showing the filter never writes it back; slider values are cut to
// whole numbers before they are stored.
//
// Page 1 of the page root is the skill selection; its leaving raises
// EventManager::OnSkillSelectorFinished, on which this popup refreshes.
//
// Main thread only.

#include <array>
#include <cstddef>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/toolkit/pools/object_pool.h"
#include "network/core/enums/player.h"

namespace game::shell::pages {
class ContentPageRoot;
}
namespace game::toolkit::buttons {
class PressReleasableAnimatedButton;
}
namespace game::toolkit::sliders {
class RangeSlider;
}
namespace game::toolkit::toggles {
class PressReleasableAnimatedToggle;
}

namespace game::screens::facilities_transfers {

class TransferSearchForPlayersDataController final : public framework::core::controllers::DataController {
public:
    using Role = ::Enum::Services::Player::Role;
    using SidedPlayingPosition = ::Enum::Services::Player::SidedPlayingPosition;
    using Toggle = engine::Handle<toolkit::toggles::PressReleasableAnimatedToggle>;

    static constexpr std::size_t SUB_ROLE_COUNT = 13;
    static constexpr std::size_t MIDFIELDER_SUBROLES = 7;
    static constexpr std::size_t DEFENDER_SUBROLES = 5;
    static constexpr const char* ALL_TERM = "team/all";
    // Index 0 is "all"; then the midfield and the back positions.
    static const std::array<SidedPlayingPosition, SUB_ROLE_COUNT>& SubRoles();

    // Scene data. Role toggles by Role value: DEFAULT ("all"), ATTACKER,
    // MIDFIELDER, DEFENDER, GOALKEEPER; sub-role toggles by SubRoles().
    std::vector<Toggle> roleToggles;
    engine::Handle<engine::SceneObject> subRoleContainer;
    std::vector<Toggle> subRoleToggles;
    engine::Handle<toolkit::sliders::RangeSlider> ageSlider;
    engine::Handle<toolkit::sliders::RangeSlider> averageSkillSlider;
    // The row template carries an IndividualSkillFilter.
    engine::Handle<engine::SceneObject> skillFilterTemplate;
    engine::Handle<engine::SceneObject> skillFilterParent;
    engine::Handle<engine::SceneObject> addSkillObject;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> buyNowButton;
    engine::Handle<engine::SceneObject> buyNowTick;
    engine::Handle<engine::SceneObject> ageContainer;
    engine::Handle<engine::SceneObject> skillContainer;
    engine::Handle<engine::SceneObject> buyNowContainer;
    engine::Handle<shell::pages::ContentPageRoot> pageRoot;

    TransferSearchForPlayersDataController() = default;
    ~TransferSearchForPlayersDataController() override;

    const toolkit::pools::ObjectPool& SkillFilterPool() const noexcept { return skillFilterPool_; }
    bool ExpressBuyOnly() const noexcept { return expressBuyOnly_; }

    void ClearAll();
    void SearchClicked();
    void GoToAddSkillFilterPage();
    void GoToStartPage();
    void BuyNowPressed();
    void RoleSelected(std::size_t role);
    void SubRoleSelected(std::size_t index);
    void AgeRangeChanged(float min, float max);
    void AverageSkillRangeChanged(float min, float max);

    void RefreshFilters();
    void RefreshSubRoles(Role role, SidedPlayingPosition position);

protected:
    void OnWake() override;
    void OnDestroyed() override;
    void LoadContent() override;

private:
    void SetExpressBuyOnly(bool on);
    void ListenToSliders(bool listen);

    toolkit::pools::ObjectPool skillFilterPool_;
    bool expressBuyOnly_ = false;
};

}  // namespace game::screens::facilities_transfers

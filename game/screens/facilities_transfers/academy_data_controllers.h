#pragma once
// The academy's two screens.
//
// AcademyFacilityDataController (ACADEMY_FACILITY): the academy's slots with
// the players in them, the recruits of the first recruit list with their
// sign buttons, and the countdown to the next list. It refreshes fully on
// loading (once the academy is unlocked), on every facility update while
// its scene is active and at the list's refresh time while it stays on
// screen. A failed refresh keeps what was shown.
//
// AcademyPlayerDetailsDataController (ACADEMY_PLAYER_RECRUIT_WINDOW): one
// recruit (DataContextIdentifiers::Player::PLAYER_GUID) with the youth and
// pro contract lengths and the sign button with his price in coins; signing
// closes the popup and opens the new player's reward, or says why it could
// not be done.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "client_data/facilities/academy_records/academy_records.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/pools/object_pool.h"
#include "game/toolkit/tabs/tab_bar.h"
#include "game/toolkit/timer_display/timer_display.h"

namespace game::views::player {
class PlayerDetailsHeaderWidget;
}
namespace game::views::facilities {
class AcademyCurrentRecruit;
class AcademyPotentialRecruit;
}

namespace game::screens::facilities_transfers {

class AcademyFacilityDataController final : public framework::core::controllers::DataController {
public:
    // The recruit list the screen shows.
    static constexpr std::uint32_t LIST_INDEX = 0;
    static constexpr int RECRUITS_PAGE = 1;
    static constexpr const char* SLOTS_FEWER_ERROR = "Slots fewer than entries! This should not be possible!";
    static constexpr const char* ACADEMY_SLOT_TERM = "tutorial/sign_academy_player/academy_slot_v2";

    // Scene data.
    engine::Handle<toolkit::tabs::TabBar> menuTabBar;
    std::vector<engine::Handle<toolkit::timer_display::TimerDisplay>> newRecruitsTimers;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> recruitPlayersButton;
    engine::Color colorFromAvailable;
    engine::Color colorToAvailable;
    engine::Color colorFromUnavailable;
    engine::Color colorToUnavailable;
    // The slot template (an AcademyCurrentRecruit) under the slot grid, and
    // the recruit template (an AcademyPotentialRecruit) under its container.
    engine::Handle<engine::SceneObject> slotTemplate;
    engine::Handle<engine::SceneObject> slotGrid;
    engine::Handle<engine::SceneObject> recruitTemplate;
    engine::Handle<engine::SceneObject> recruitContainer;

    const std::vector<engine::Handle<views::facilities::AcademyCurrentRecruit>>& CurrentSlots() const noexcept {
        return currentSlots_;
    }
    const std::vector<engine::Handle<views::facilities::AcademyPotentialRecruit>>& CurrentRecruitables() const noexcept {
        return currentRecruitables_;
    }

    void RefreshEverything();
    void RefreshCurrentRecruits();
    void GoToPlayerSignPage();

protected:
    void OnWake() override;
    void LoadContent() override;
    void SceneEnabled() override;
    void SceneDisabled() override;
    void TutorialStateRefreshed() override;

private:
    using Slots = std::vector<client_data::facilities::AcademySlotDataContainer>;
    using Recruits = std::vector<client_data::facilities::AcademyRecruitDataContainer>;
    using Entries = std::vector<client_data::facilities::AcademyEntryDataContainer>;
    using Jersey = client_data::team::containers::TeamJerseyDataContainer;

    void Show(const Slots& slots, const client_data::facilities::AcademyInfoDataContainer& info,
              const Recruits& recruits, const Jersey& jersey, const Entries& entries);
    void ShowRecruits(const Recruits& recruits, const Jersey& jersey);
    // False (and the error logged) when the slots cannot hold the players.
    bool FillSlots(const Entries& entries, const Jersey& jersey);

    toolkit::pools::ObjectPool slotPool_;
    toolkit::pools::ObjectPool recruitPool_;
    std::vector<engine::Handle<views::facilities::AcademyCurrentRecruit>> currentSlots_;
    std::vector<engine::Handle<views::facilities::AcademyPotentialRecruit>> currentRecruitables_;
    // Full refreshes started; only the newest one's answer counts.
    std::uint64_t refreshes_ = 0;
};

class AcademyPlayerDetailsDataController final : public framework::core::controllers::DataController {
public:
    static constexpr std::uint32_t LIST_INDEX = AcademyFacilityDataController::LIST_INDEX;
    static constexpr const char* NO_GUID_ERROR = "Tried to open ACademyPlayerDetails without specifying window!";
    static constexpr const char* EMPTY_GUID_ERROR = "AcademyPlayerDetailsDataController guid empty";
    static constexpr const char* NOT_FOUND_ERROR = "AcademyPlayerDetailsDataController guid not found";
    static constexpr const char* DESCRIPTION_TERM = "facilities/academy/youth_contract_description";
    static constexpr const char* YOUTH_CONTRACT_TERM = "facilities/academy/youth_contract";
    static constexpr const char* DURATION_TERM = "team/duration_days";
    static constexpr const char* ERROR_TITLE_TERM = "error/header/something_went_wrong";
    static constexpr const char* ALREADY_SIGNED_TERM = "facilities/academy/already_signed";
    static constexpr const char* ACADEMY_FULL_TERM = "facilities/academy/academy_full";

    // Scene data.
    engine::Handle<views::player::PlayerDetailsHeaderWidget> academyContractPlayerHeader;
    engine::Handle<engine::TextLabel> academyContractDescriptionText;
    engine::Handle<engine::TextLabel> academyYouthContractLengthText;
    engine::Handle<engine::TextLabel> academyProContractLengthText;
    engine::Handle<engine::TextLabel> academyButtonText;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> academyExtendButton;

    void RequestRecruit(const client_data::facilities::AcademyRecruitDataContainer& recruit);

protected:
    void LoadContent() override;

private:
    using ContractDays = std::pair<std::uint32_t, std::uint32_t>;

    void RefreshAcademyContract(const client_data::facilities::AcademyRecruitDataContainer& recruit,
                                const client_data::team::containers::TeamJerseyDataContainer& jersey,
                                ContractDays days);
    void SignRecruit(const std::string& recruitGUID);

    std::uint64_t loads_ = 0;
};

}  // namespace game::screens::facilities_transfers

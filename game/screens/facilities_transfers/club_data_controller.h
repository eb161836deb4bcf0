#pragma once
// ClubDataController (CLUB): the club's five facilities as items, each with
// its picture, name, level and lock state, the upgrade mark with its timer
// while an upgrade runs, and the unlock effect of a facility just unlocked
// (DataContextIdentifiers::FacilityUnlocked::NEWLY_UNLOCKED_FACILITY). An
// item's press opens its facility's screen.
//
// It refreshes on loading and at a running upgrade's end while it stays on
// screen. Each of the six reads fails on its own: the status policy shows
// its popup and that item keeps what it showed. The answers may come in any
// order; the upgrading facility's item keeps its mark.
//
// Main thread only.

#include <map>
#include <optional>

#include "client_data/facilities/upgrades/facility_records.h"
#include "engine/scene/handle.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/views/facilities/facility_views.h"

namespace game::screens::facilities_transfers {

class ClubDataController final : public framework::core::controllers::DataController,
                                 public views::facilities::IFacilityItemRequests {
public:
    using FacilityType = client_data::facilities::FacilityType;
    using FacilityData = client_data::facilities::FacilityDataContainer;
    using FacilityUpgradeData = client_data::facilities::FacilityUpgradeDataContainer;

    static constexpr float TUTORIAL_VERTICAL_OBJECT_PERCENT = 0.75F;
    static constexpr const char* GO_TO_ACADEMY_TERM = "tutorial/sign_academy_player/go_to_academy";
    static constexpr const char* GO_TO_TRAINING_TERM = "tutorial/perform_team_training/go_to_training";
    static constexpr const char* GO_TO_ARENA_TERM = "tutorial/upgrade_arena/go_to_arena";
    static constexpr const char* GO_TO_TRANSFER_TERM = "tutorial/explain_transfer/go_to_transfer";

    // Scene data.
    std::map<FacilityType, engine::Handle<views::facilities::FacilityItem>> facilityItems;

    void RefreshFacilities();
    void SetupFacilityItem(const FacilityData& facility);
    void SetupUpgradingFacilityItem(const FacilityUpgradeData& upgrade);

    void RequestArenaAndTeamName(NamesCallback callback) override;
    void RequestFacilityUpgrades(FacilityType facilityType, UpgradesCallback callback) override;

protected:
    void LoadContent() override { RefreshFacilities(); }
    void TutorialStateRefreshed() override;

private:
    views::facilities::FacilityItem* Item(FacilityType type) const;

    // The running upgrade of the current refresh, applied again after a later
    // answer of its facility.
    std::optional<FacilityUpgradeData> upgrade_;
};

}  // namespace game::screens::facilities_transfers

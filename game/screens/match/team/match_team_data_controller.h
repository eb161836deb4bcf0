#pragma once
// MatchTeamDataController: the line-up page of the live match. The user's
// team stands on the formation board with its bench; dropping a token on
// another previews a substitution (bench with field, at most
// PERMITTED_SUBSTITUTIONS in all, confirmed ones counted) or a position swap
// (field with field), the dropdown previews another formation, and the
// footer applies the previewed changes (sent to the simulator) or discards
// them. Every edit is made on the preview copy of the user's live team; the
// line-up shown changes with the simulator's report, which rebuilds the page.
//
// An illegal drop (bench on bench, a sent-off player with the bench either
// way, a token already in a previewed swap or locked) and one beyond the
// limit put both tokens back and change nothing else.
//
// The match menu and the statistics menu are the live screen's: it binds
// the three slots below. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/widgets/color.h"
#include "game/framework/core/events/base_event_handler.h"
#include "game/views/team/lineup/team_data_controller.h"

namespace engine {
class GroupVisibility;
class Image;
class TextLabel;
}  // namespace engine
namespace game::toolkit::buttons {
class PressReleasableAnimatedButton;
}
namespace game::toolkit::styling {
class Styler;
}
namespace game::views::team::draggable {
class DraggablePlayer;
}

namespace game::screens::match::team {

class MatchTeamDataController final : public views::team::lineup::TeamDataController {
public:
    using ILineupSlot = views::team::lineup::ILineupSlot;
    using ILineupToken = views::team::lineup::ILineupToken;

    static constexpr std::int32_t PERMITTED_SUBSTITUTIONS = 3;
    static constexpr double FORMATION_CHANGE_COOLDOWN_TIME = 2.0;
    static constexpr float PAGE_FADE_DURATION = 0.3F;
    static constexpr std::int32_t BENCH_SLOTS = 5;

    enum class FooterState { DEFAULT, APPLY };

    // Scene fields.
    engine::Handle<engine::GroupVisibility> page;
    std::vector<engine::Handle<engine::Image>> swapMarkers;
    std::string swapMarkerEmptySprite;
    std::string swapMarkerFilledSprite;
    engine::Color swapMarkerDefaultColor;
    engine::Color swapMarkerPreviewColor;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> leftButton;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> rightButton;
    engine::Handle<toolkit::styling::Styler> rightButtonStyler;
    engine::Handle<engine::TextLabel> rightButtonText;

    // The match menu told when the page opens and closes, and the statistics
    // menu held hidden while it is open; bound by the live screen.
    std::function<void()> matchMenuOpenLineup;
    std::function<void()> matchMenuCloseLineup;
    std::function<void(bool)> matchStatsForceHide;

    MatchTeamDataController() = default;

    void ShowPage(bool instant);
    void HidePage(bool instant);
    void ApplyChanges();
    void DiscardChanges();
    void PlayerInjured(const std::string& playerGUID, bool isHeavy);
    void ChangeTeamFormation(TeamFormation teamFormation) override;

    // Substitutions the simulator has confirmed, as of the last card build.
    std::int32_t SubstitutionsMade() const noexcept { return substitutionsMade_; }
    std::int32_t SubstitutionsPreviewed() const noexcept { return substitutionsPreviewed_; }
    FooterState Footer() const noexcept { return footer_; }
    const std::vector<TeamFormation>& AvailableFormations() const noexcept { return availableFormations_; }

protected:
    void OnWake() override;
    void LoadContent() override;
    void SceneEnabled() override;
    void SceneDisabled() override;
    void OnSlotSwap(ILineupToken& droppedPlayer, ILineupSlot& slot1, ILineupSlot& slot2) override;

private:
    void SetupPage();
    void Rebuild();
    void SetupPlayers();
    void RefreshSwapMarkers();
    void SetFooter(FooterState state);
    void UpdateEnergy();
    void ReverseSwap(views::team::draggable::DraggablePlayer& dropped, ILineupSlot& origin,
                     views::team::draggable::DraggablePlayer* target, ILineupSlot& drop);
    void RightButton();
    // The pooled cards, shown or not.
    std::vector<views::team::draggable::DraggablePlayer*> Cards() const;
    static engine::Routine FadeRoutine(MatchTeamDataController* self, bool in, std::function<void()> done);

    std::int32_t substitutionsMade_ = 0;
    std::int32_t substitutionsPreviewed_ = 0;
    FooterState footer_ = FooterState::DEFAULT;
    std::vector<TeamFormation> availableFormations_;
    engine::RoutineHandle currentFadeRoutine_;
    // Live listeners stay for the process: they are registered once, and
    // each asks whether this controller still is.
    bool liveListenersRegistered_ = false;
    bool pageListenersRegistered_ = false;
    // Counts the loads; a set-up announced for an earlier one is dropped.
    std::uint64_t load_ = 0;
    std::uint64_t pageSetUpFor_ = 0;
};

}  // namespace game::screens::match::team

/*
 * Loads the stored tactics into the panel and turns each selection into a typed request. The type
 * held in the std::any is what tells one tactic from another, so a single callback serves all the
 * categories. Control runs in a loop: LoadContent fills the panel, a selection enters
 * ChangeStrategy, its answer reaches OnStrategyAnswer, and a failure leads back to LoadContent.
 * The callbacks capture an engine::Handle and test it first, so an answer that finds the
 * controller gone does nothing.
 */
#include "game/screens/squad/team_tactics_data_controller.h"

#include <utility>

#include "client_data/team/containers/team_tactics_data_container.h"
#include "client_data/team/requests/team_tactics_requests.h"
#include "game/screens/squad/team_data_controller.h"
#include "game/views/team/tactics/tactics_panel.h"
#include "network/core/enums/team.h"

namespace game::screens::squad {

namespace {

using client_data::team::requests::TeamTacticsRequests;
using network::core::status::RequestStatus;
namespace Team = ::Enum::Services::Team;

// Sends `option` when it holds a value of T; true when it did.
template <class T, class F>
bool SendAs(const std::any& option, F&& answer) {
    // The pointer form of any_cast yields null on a mismatch instead of throwing. The match is
    // exact: an int or another enumeration is not converted to T.
    const T* value = std::any_cast<T>(&option);
    if (value == nullptr) return false;
    TeamTacticsRequests::RequestSetTeamTactic(*value, std::forward<F>(answer));
    return true;
}

}  // namespace

void TeamTacticsDataController::LoadContent() {
    const auto group = ActiveRequestGroup();
    group->AddRequest(&TeamTacticsRequests::RequestGetTeamTactics, {});
    group->StartHandledRequests([self = engine::Handle<TeamTacticsDataController>(*this)](
                                    client_data::team::containers::TeamTacticsDataContainer tactics) {
        views::team::tactics::TacticsPanel* panel = self ? self->tacticsPanel.Get() : nullptr;
        if (panel == nullptr) return;
        // A refused choice runs this load again, so the panel may already have been filled once.
        panel->ResetCategories();
        const auto chosen = [self](std::any option) {
            if (self) self->ChangeStrategy(option);
        };
        panel->SetupCategory(tactics.Mentality(), chosen);
        panel->SetupCategory(tactics.Tackle(), chosen);
        panel->SetupCategory(tactics.Pass(), chosen);
        panel->SetupCategory(tactics.PassingTempo(), chosen);
        panel->SetupCategory(tactics.LongShoot(), chosen);
        panel->SetupCategory(tactics.LongPass(), chosen);
        panel->SetupCategory(tactics.Pressure(), chosen);
    });
}

void TeamTacticsDataController::ChangeStrategy(const std::any& selectedOption) {
    if (!selectedOption.has_value()) return;
    // Passed on as an lvalue, so no SendAs attempt moves from it. The || chain stops at the first
    // match: a StrategyPass fails two casts, is sent by the third, and the other four are not
    // tried.
    const auto answer = [self = engine::Handle<TeamTacticsDataController>(*this)](RequestStatus status) {
        if (self) self->OnStrategyAnswer(status.IsSuccess());
    };
    // The formation is the line-up page's; any other type sends nothing.
    static_cast<void>(SendAs<Team::StrategyMentality>(selectedOption, answer) ||
                      SendAs<Team::StrategyTackle>(selectedOption, answer) ||
                      SendAs<Team::StrategyPass>(selectedOption, answer) ||
                      SendAs<Team::StrategyPassingTempo>(selectedOption, answer) ||
                      SendAs<Team::StrategyLongShoot>(selectedOption, answer) ||
                      SendAs<Team::StrategyLongPass>(selectedOption, answer) ||
                      SendAs<Team::StrategyPressure>(selectedOption, answer));
}

void TeamTacticsDataController::OnStrategyAnswer(bool stored) {
    // Without a TeamDataController the refresh is skipped, but a failed request still reloads.
    if (auto* lineup = Object().GetComponent<TeamDataController>()) lineup->RefreshTeamValues();
    // The panel shows the refused choice until it reads the stored one again.
    if (!stored) LoadContent();
}

}  // namespace game::screens::squad

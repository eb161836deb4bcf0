#pragma once
// The home screen's ticket carousel. Page 0 is the upcoming-match widget,
// then the result of the last league match while the user has not seen it,
// then the home tickets in the order the data layer's ticket builder gives.
// Each ticket opens its screen; a snoozed ticket's text is kept on the device
// under "snoozed_tickets" and sent with every ticket request.
//
// HomeTicketDataController rebuilds the carousel on every load, while the
// scene is enabled on every facility update, after a snooze that cannot find
// its page and once the league-match ticket is seen. Views come from one pool
// per view kind, taken in ticket order before their data is fetched, so pages
// stand in ticket order; a view then fills when its data answers, and only
// while no later refresh has taken it again. A refresh does not cancel the
// requests of an earlier one.
//
// TicketContainer animates the carousel's container: a peeking first ticket
// bounces while page 0 is shown, and a tap on it then brings the tickets into
// view instead of opening the ticket.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/framework/core/controllers/data_controller.h"

namespace client_data::tickets::records {
class TicketDataContainer;
}
namespace engine {
class Animator;
class GroupVisibility;
}  // namespace engine
namespace game::toolkit::scroll {
class ScrollSnap;
}
namespace game::views::tickets {
enum class HomeTicketKind;
}

namespace game::screens::account::home_tickets {

class TicketContainer final : public engine::Component {
public:
    // Scene data.
    engine::Handle<engine::Animator> animator;
    engine::Handle<toolkit::scroll::ScrollSnap> scrollSnap;
    std::string idleTrigger;
    std::string bounceTrigger;

    // Snaps, animated, to the first ticket.
    void Open();
    // The idle state; the first ticket's click-anywhere button opens the
    // ticket again.
    void GoToIdle();
    // On page 0 the bounce state, the first ticket's click-anywhere button
    // running Open; on any other page GoToIdle.
    void GoToBounce();
};

class HomeTicketDataController final : public framework::core::controllers::DataController {
public:
    using Object = engine::Handle<engine::SceneObject>;
    using Ticket = client_data::tickets::records::TicketDataContainer;

    // Seconds from the first expanding set-up to the carousel's own opening.
    static constexpr double TICKET_FIRST_POPUP_DELAY = 1.0;
    // Seconds from a set-up to the first upcoming-match alpha.
    static constexpr double UPCOMING_MATCH_ALPHA_DELAY = 0.1;

    // Scene data.
    Object ticketRoot;
    engine::Handle<TicketContainer> ticketContainerObject;
    engine::Handle<toolkit::scroll::ScrollSnap> ticketScrollSnap;
    engine::Handle<engine::GroupVisibility> upcomingMatchFadeGroup;
    // The view templates, one per view kind.
    Object finishedLeagueMatchTicket;
    Object academyEmptySlotsTicket;
    Object arenaUpgradeCompleteTicket;
    Object arenaUpgradeInProgressTicket;
    Object arenaUpgradePromptTicket;
    Object facilityUpgradeCompleteTicket;
    Object facilityUpgradeInProgressTicket;
    Object facilityUpgradePromptTicket;
    Object auctionPlayerOutbidTicket;
    Object auctionPlayerSoldTicket;
    Object auctionPlayerWonTicket;
    Object scoutFinishedTicket;
    Object scoutInProgressTicket;
    Object scoutPromptTicket;
    // No ticket type shows this kind; its pool is made and reset all the same.
    Object signScoutedPlayerTicket;
    Object individualTrainingPromptTicket;
    Object teamTrainingPromptTicket;
    Object playerAnalysisFinishedTicket;
    Object playerAnalysisInProgressTicket;
    Object playerAnalysisPromptTicket;
    Object playerContractExpiringTicket;
    Object playerInjuredTicket;
    Object playerLowEnergyTicket;
    Object playerLowMoraleTicket;
    Object playerSpecialAbilityClaimableTicket;
    Object playerSpecialAbilityAssignPromptTicket;

    HomeTicketDataController();
    ~HomeTicketDataController() override;

    void RefreshTickets();
    // Bound to the carousel's settled page.
    void OnPageChanged(int page);

    // Whether the carousel still has to open by itself once.
    bool FirstShown() const noexcept { return firstShown_; }

protected:
    void OnWake() override;
    void LoadContent() override;
    void SceneEnabled() override;
    void SceneDisabled() override;

private:
    struct State;

    void SetupTickets(std::uint64_t refresh, std::function<void()> preTicketAction);
    void SetupTicket(const Ticket& ticket, std::uint64_t refresh);
    void SnoozeTicket(const Ticket& ticket, Object view);
    void Expand();
    void Collapse();
    void ResetPools();
    void SetUpcomingMatchAlpha();
    void MakePools();

    std::unique_ptr<State> state_;
    bool firstShown_ = true;
};

// A view template of the controller: its field's name, which is also the
// template object's, the kind it carries and the field.
struct TicketTemplateField {
    const char* name;
    views::tickets::HomeTicketKind kind;
    HomeTicketDataController::Object HomeTicketDataController::*field;
};
// The 26, in the order their pools are made.
const std::vector<TicketTemplateField>& TicketTemplateFields();

}  // namespace game::screens::account::home_tickets

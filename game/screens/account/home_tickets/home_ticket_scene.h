#pragma once
// Adds the home-ticket carousel to a home scene. Under `parent`:
//   "TicketContainer" (the container, its animator with the "Idle" and
//   "Bounce" triggers):
//     "Carousel" (the page-snapping scroll view):
//       "Content": "UpcomingMatchPage" (page 0, over the upcoming-match
//         widget), then the ticket views in ticket order;
//     "Templates" (inactive): the 26 view templates, named as the
//       controller's fields ("playerLowEnergyTicket", ...).
// The controller goes on `root`, the scene's root object. A settled page is
// logged and sets the container bouncing on page 0, idle on any other.

namespace engine {
class GroupVisibility;
class SceneObject;
}  // namespace engine

namespace game::screens::account::home_tickets {

class HomeTicketDataController;

inline constexpr const char* IDLE_TRIGGER = "Idle";
inline constexpr const char* BOUNCE_TRIGGER = "Bounce";

HomeTicketDataController& AddHomeTicketCarousel(engine::SceneObject& root, engine::SceneObject& parent,
                                                engine::GroupVisibility& upcomingMatchFadeGroup);

}  // namespace game::screens::account::home_tickets

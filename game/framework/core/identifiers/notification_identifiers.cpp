/*
 * Describes the tree of notification badges as data, so that a badge can be found by its path of
 * names. The one function here builds a CatalogueClass from the accessors in the header, each
 * level listing its properties first and its nested classes second. The nesting is written out by
 * hand and has to mirror the header's structs.
 */
#include "game/framework/core/identifiers/notification_identifiers.h"

#include <string>

namespace game::framework::core::identifiers {

// Children attach to a badge by name: "TopBar" in upper case is TOPBAR, so INVENTORY and INBOX sit
// below that badge, whereas a property spelled TOP_BAR would not match. SHOP has no nested class
// and is therefore a leaf.
const CatalogueClass& NotificationIdentifiers::Class() {
    using N = NotificationIdentifiers;
    // Built once, at the first call; the language makes that initialization safe across threads.
    // The root name comes from CatalogueRegistry, so it is not spelled a second time here.
    static const CatalogueClass catalogue(
        std::string(CatalogueRegistry::NOTIFICATION_IDENTIFIERS),
        {KLD_CATALOGUE_PROPERTY(N, SOCIAL), KLD_CATALOGUE_PROPERTY(N, TEAM), KLD_CATALOGUE_PROPERTY(N, HOME),
         KLD_CATALOGUE_PROPERTY(N, CLUB), KLD_CATALOGUE_PROPERTY(N, SHOP), KLD_CATALOGUE_PROPERTY(N, TOPBAR)},
        {
            CatalogueClass(
                "Social", {KLD_CATALOGUE_PROPERTY(N::Social, FRIENDS), KLD_CATALOGUE_PROPERTY(N::Social, CHAT)},
                {CatalogueClass("Friends", {KLD_CATALOGUE_PROPERTY(N::Social::Friends, PENDING),
                                            KLD_CATALOGUE_PROPERTY(N::Social::Friends, CHALLENGE)}),
                 CatalogueClass("Chat", {KLD_CATALOGUE_PROPERTY(N::Social::Chat, NEW_MESSAGE)})}),
            CatalogueClass(
                "Team", {KLD_CATALOGUE_PROPERTY(N::Team, PLAYERS), KLD_CATALOGUE_PROPERTY(N::Team, LINEUP)},
                {CatalogueClass(
                     "Players", {KLD_CATALOGUE_PROPERTY(N::Team::Players, PLAYER)},
                     {CatalogueClass("Player", {KLD_CATALOGUE_PROPERTY(N::Team::Players::Player, CONTRACT),
                                                KLD_CATALOGUE_PROPERTY(N::Team::Players::Player, HISTORY),
                                                KLD_CATALOGUE_PROPERTY(N::Team::Players::Player, ANALYSIS),
                                                KLD_CATALOGUE_PROPERTY(N::Team::Players::Player,
                                                                       SPECIAL_ABILITY_CLAIMABLE)})}),
                 CatalogueClass("Lineup", {KLD_CATALOGUE_PROPERTY(N::Team::Lineup, INJURY)})}),
            CatalogueClass("Home", {KLD_CATALOGUE_PROPERTY(N::Home, MISSION), KLD_CATALOGUE_PROPERTY(N::Home, LEAGUE),
                                    KLD_CATALOGUE_PROPERTY(N::Home, PROFILE)}),
            CatalogueClass("Club", {KLD_CATALOGUE_PROPERTY(N::Club, ACADEMY),
                                    KLD_CATALOGUE_PROPERTY(N::Club, BOARDROOM),
                                    KLD_CATALOGUE_PROPERTY(N::Club, TRAINING),
                                    KLD_CATALOGUE_PROPERTY(N::Club, TRANSFER)}),
            CatalogueClass("TopBar",
                           {KLD_CATALOGUE_PROPERTY(N::TopBar, INVENTORY), KLD_CATALOGUE_PROPERTY(N::TopBar, INBOX)},
                           {CatalogueClass("Inbox", {KLD_CATALOGUE_PROPERTY(N::TopBar::Inbox, MESSAGE)})}),
        });
    return catalogue;
}

}  // namespace game::framework::core::identifiers

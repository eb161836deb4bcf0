#pragma once
// The identifiers of the notification badges, minted with New on first use;
// badge components in scenes refer to them by path
// ("NotificationIdentifiers.Team.Players.Player.CONTRACT").
//
// The identifiers form the badge tree: a nested class named like a property
// of its class (compared in upper case) holds that property's children, so
// Team.Players.Player.CONTRACT sits below Team.Players.PLAYER, below
// Team.PLAYERS, below TEAM.

#include "game/framework/core/identifiers/catalogue.h"
#include "game/framework/core/identifiers/unique_identifier.h"

// One badge identifier: a property returning it, made on first use.
#define KLD_NOTIFICATION_IDENTIFIER(Name)                              \
    static const UniqueIdentifier<>& Name() {                          \
        static const auto identifier = UniqueIdentifier<>::New();      \
        return identifier;                                             \
    }

namespace game::framework::core::identifiers {

struct NotificationIdentifiers {
    KLD_NOTIFICATION_IDENTIFIER(SOCIAL)
    struct Social {
        KLD_NOTIFICATION_IDENTIFIER(FRIENDS)
        struct Friends {
            // One instance per pending friend request.
            KLD_NOTIFICATION_IDENTIFIER(PENDING)
            // One instance per received friendly-match challenge.
            KLD_NOTIFICATION_IDENTIFIER(CHALLENGE)
        };
        KLD_NOTIFICATION_IDENTIFIER(CHAT)
        struct Chat {
            // One instance per unseen chat message.
            KLD_NOTIFICATION_IDENTIFIER(NEW_MESSAGE)
        };
    };

    KLD_NOTIFICATION_IDENTIFIER(TEAM)
    struct Team {
        KLD_NOTIFICATION_IDENTIFIER(PLAYERS)
        struct Players {
            KLD_NOTIFICATION_IDENTIFIER(PLAYER)
            // Each on per player, by the player's id.
            struct Player {
                KLD_NOTIFICATION_IDENTIFIER(CONTRACT)
                KLD_NOTIFICATION_IDENTIFIER(HISTORY)
                KLD_NOTIFICATION_IDENTIFIER(ANALYSIS)
                KLD_NOTIFICATION_IDENTIFIER(SPECIAL_ABILITY_CLAIMABLE)
            };
        };
        KLD_NOTIFICATION_IDENTIFIER(LINEUP)
        struct Lineup {
            // One instance per injured player.
            KLD_NOTIFICATION_IDENTIFIER(INJURY)
        };
    };

    KLD_NOTIFICATION_IDENTIFIER(HOME)
    struct Home {
        KLD_NOTIFICATION_IDENTIFIER(MISSION)
        KLD_NOTIFICATION_IDENTIFIER(LEAGUE)
        KLD_NOTIFICATION_IDENTIFIER(PROFILE)
    };

    KLD_NOTIFICATION_IDENTIFIER(CLUB)
    struct Club {
        KLD_NOTIFICATION_IDENTIFIER(ACADEMY)
        KLD_NOTIFICATION_IDENTIFIER(BOARDROOM)
        KLD_NOTIFICATION_IDENTIFIER(TRAINING)
        KLD_NOTIFICATION_IDENTIFIER(TRANSFER)
    };

    KLD_NOTIFICATION_IDENTIFIER(SHOP)

    KLD_NOTIFICATION_IDENTIFIER(TOPBAR)
    struct TopBar {
        KLD_NOTIFICATION_IDENTIFIER(INVENTORY)
        KLD_NOTIFICATION_IDENTIFIER(INBOX)
        struct Inbox {
            // One instance per new inbox message.
            KLD_NOTIFICATION_IDENTIFIER(MESSAGE)
        };
    };

    static const CatalogueClass& Class();
};

}  // namespace game::framework::core::identifiers

#undef KLD_NOTIFICATION_IDENTIFIER

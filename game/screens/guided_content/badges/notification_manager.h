#pragma once
// NotificationManager: the badge tree of the base scene. It holds one
// NotificationConnection per identifier of NotificationIdentifiers (built
// when it becomes the instance), switches identifiers on and off for
// instances, attaches badge components, and computes several identifiers
// from the data layer:
//
//   TopBar.INVENTORY              a card pack is owned
//   TopBar.Inbox.MESSAGE          per unseen inbox message dated from the sign-in on
//   Team.Lineup.INJURY,           per player of the squad, for as long as he is
//   Team.Players.Player.CONTRACT, injured / his contract ends within
//   ...SPECIAL_ABILITY_CLAIMABLE  CONTRACT_NOTIFICATION_DAY_LIMIT days / he can claim an ability
//   Team.Players.Player.ANALYSIS  the player whose analysis is claimable
//   Social.Friends.PENDING        per pending friend request
//   Social.Friends.CHALLENGE      per received friendly-match challenge
//   Social.Chat.NEW_MESSAGE       per group chat message of others after the last seen one
//   Home.LEAGUE                   one of the user's players among the league's new top five
//
// When it starts it refreshes the social badges on the data layer's
// OnChatChanged, everything at the event manager's OnLogIn, and switches
// everything off at OnLogOut. Unknown identifiers are ignored.
//
// Server dates are compared on the server clock: the sign-in time, stored
// from the device's clock, is converted first.
//
// Main thread only, like every manager.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/framework/core/identifiers/catalogue.h"
#include "game/framework/core/identifiers/unique_identifier.h"
#include "game/framework/core/singleton/scene_singleton.h"
#include "game/screens/guided_content/badges/notification_connection.h"

namespace game::views::team::lists {
class RowBadgeBinder;
}

namespace game::screens::guided_content::badges {

class NotificationObject;

class NotificationManager final : public framework::core::singleton::SceneSingleton<NotificationManager> {
public:
    using UniqueIdentifier = framework::core::identifiers::UniqueIdentifier<>;
    using ConnectionMap = std::unordered_map<UniqueIdentifier, std::unique_ptr<NotificationConnection>>;

    // A contract with this many days left, or fewer, is badged.
    static constexpr std::int32_t CONTRACT_NOTIFICATION_DAY_LIMIT = 3;

    // The identifier classes whose paths the debug log names: the badges' own.
    static std::vector<const framework::core::identifiers::CatalogueClass*> IdentifierClasses();

    const ConnectionMap& Connections() const noexcept { return connections_; }
    // The identifier's node; null for an unknown one.
    NotificationConnection* FindConnection(const UniqueIdentifier& notificationIdentifier) const;

    // The empty instance stands for none.
    void Notify(const UniqueIdentifier& notificationIdentifier, std::string_view instance = {});
    void FinishNotify(const UniqueIdentifier& notificationIdentifier, std::string_view instance = {});
    // Off for every instance it is on for itself.
    void Reset(const UniqueIdentifier& notificationIdentifier);

    // False without an identifier or a node for it.
    bool ConnectObject(NotificationObject& notificationObject);
    bool DisconnectObject(NotificationObject& notificationObject);
    // Shows the badge as its node stands; hides one without a node.
    void RefreshObject(NotificationObject& notificationObject);

    // The card packs, then the inbox, player and social badges.
    void RefreshNotifications();
    void RefreshInboxNotifications();
    void RefreshPlayerNotifications();
    void RefreshSocialNotifications();
    void RefreshLeagueNotifications();
    // Everything off.
    void ResetNotifications();
    // Logs, as errors, "<path> with id <instance>" for every instance an
    // identifier is on for itself.
    void ShowActives();

protected:
    void Initiated() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    void BuildConnections(const framework::core::identifiers::CatalogueClass& identifierClass,
                          NotificationConnection* parent);
    void SetActive(const UniqueIdentifier& notificationIdentifier, std::string_view instance, bool active);
    // Off for every instance the identifier itself is on for that the squad lacks.
    template <class Squad>
    void FinishNotifyOutside(const UniqueIdentifier& notificationIdentifier, const Squad& squad);
    static void OnChatChanged();

    ConnectionMap connections_;
    bool subscribed_ = false;
    // Bound while the manager lives, for the list rows below the screens.
    std::shared_ptr<views::team::lists::RowBadgeBinder> rowBadges_;
};

}  // namespace game::screens::guided_content::badges

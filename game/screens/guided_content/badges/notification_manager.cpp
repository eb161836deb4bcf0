/*
 * Turns answers from the data layer into switches on a tree of NotificationConnection nodes.
 * Initiated builds the tree and binds the list-row badges, OnStart subscribes to the chat, sign-in
 * and sign-out events, and OnDestroyed takes both back. The refresh methods start requests and do
 * their switching in the callbacks, so the answers of one refresh may come in separately. Every
 * switch looks its node up in connections_, and the node itself handles propagation and redrawing.
 * The tree must therefore be built first: a switch without a node is dropped silently.
 */
#include "game/screens/guided_content/badges/notification_manager.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "client_data/events/subscribable_event_manager.h"
#include "client_data/inbox/inbox_requests.h"
#include "client_data/inventory/requests/inventory_requests.h"
#include "client_data/league/requests/league_requests.h"
#include "client_data/player/requests/player_requests.h"
#include "client_data/social/requests/social_requests.h"
#include "common/containers/type_name.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/debug/debug_wrapper.h"
#include "game/framework/core/events/base_event_handler.h"
#include "game/framework/core/identifiers/notification_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/framework/core/requests/request_group.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/screens/guided_content/badges/notification_object.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/views/team/lists/stat_list_views.h"
#include "network/core/time/server_time.h"
#include "platform/text/case.h"

namespace game::screens::guided_content::badges {

namespace {

using client_data::inbox::InboxRequests;
using client_data::inventory::InventoryRequests;
using client_data::league::LeagueRequests;
using client_data::player::requests::PlayerRequests;
using client_data::social::requests::SocialRequests;
using framework::core::identifiers::CatalogueClass;
using framework::core::identifiers::PreferenceIdentifiers;
using framework::core::requests::RequestGroup;
using framework::core::app_events::EventManager;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using services::preferences::PreferenceUtilities;
using N = framework::core::identifiers::NotificationIdentifiers;
using Handler = framework::core::events::Handler<>;
using LeagueCategory = LeagueRequests::Category;
using PlayerData = client_data::player::containers::PlayerDataContainer;
using ContractData = client_data::player::containers::PlayerContractDataContainer;
using AnalysisData = client_data::player::containers::PlayerAnalysisDataContainer;
using ContractType = client_data::player::containers::PlayerContractType;
using AnalysisState = client_data::player::containers::AnalysisState;

// A list row's badge object carries the badge component.
class RowBadges final : public views::team::lists::RowBadgeBinder {
public:
    void BindToInstance(engine::SceneObject& badge, const std::string& instance) override {
        // Rows hand over a plain scene object; one without the badge component is left alone, here
        // and in Disconnect.
        if (auto* object = badge.GetComponent<NotificationObject>()) object->SetInstance(instance);
    }
    void Disconnect(engine::SceneObject& badge) override {
        if (auto* object = badge.GetComponent<NotificationObject>()) object->DisableNotificationObject();
    }
};

// The top-player categories, in the order they are checked.
constexpr std::array<LeagueCategory, 4> TOP_PLAYER_CATEGORIES{
    LeagueCategory::ASSISTS, LeagueCategory::GOALKEEPER_RATING, LeagueCategory::GOALS, LeagueCategory::PLAYER_RATING};

bool HasClaimableSpecialAbility(const PlayerData& player) {
    const auto& abilities = player.SpecialAbilities();
    // A player without an ability list has nothing to claim. IsClaimed is tested first, so
    // UnclaimedData is read just for abilities that are still unclaimed.
    return abilities && std::any_of(abilities->begin(), abilities->end(), [](const auto& ability) {
               return !ability.IsClaimed() && ability.UnclaimedData().Claimable();
           });
}

// Visits every identifier of `identifierClass` and its nested classes with
// its dotted path, in declaration order.
template <class Visit>
void VisitPaths(const CatalogueClass& identifierClass, const std::string& path, const Visit& visit) {
    for (const auto& property : identifierClass.Properties()) visit(*property.value, path + "." + property.name);
    // Each level adds its class name, so MESSAGE in Inbox in TopBar gets a path ending in
    // "TopBar.Inbox.MESSAGE".
    for (const auto& nested : identifierClass.NestedClasses()) VisitPaths(nested, path + "." + nested.Name(), visit);
}

}  // namespace

std::vector<const CatalogueClass*> NotificationManager::IdentifierClasses() { return {&N::Class()}; }

NotificationConnection* NotificationManager::FindConnection(const UniqueIdentifier& notificationIdentifier) const {
    const auto found = connections_.find(notificationIdentifier);
    // The map keeps ownership. The node is allocated on its own, so the pointer survives a rehash
    // of the map and lasts until the entry is removed.
    return found == connections_.end() ? nullptr : found->second.get();
}

void NotificationManager::Initiated() {
    // Starts without a parent, so the properties of the outermost class become the roots.
    BuildConnections(N::Class(), nullptr);
    rowBadges_ = std::make_shared<RowBadges>();
    views::team::lists::RowBadgeBinding::Bind(rowBadges_);
}

// Creates a node for each property of the class, then descends into a nested class under the
// property that shares its name. Letter case is ignored: a nested class Home hangs below a
// property HOME. This pairing makes a switch on a nested identifier light its parent's badge.
void NotificationManager::BuildConnections(const CatalogueClass& identifierClass, NotificationConnection* parent) {
    std::map<std::string, NotificationConnection*> byName;
    for (const auto& property : identifierClass.Properties()) {
        std::unique_ptr<NotificationConnection>& connection = connections_[*property.value];
        // An identifier that is met again keeps its first node and first parent, so pointers
        // already handed to children stay valid.
        if (!connection) connection = std::make_unique<NotificationConnection>(parent);
        byName[platform::text::ToUpperInvariant(property.name)] = connection.get();
    }
    // Comes after the whole property loop, because byName must be complete before a nested class
    // can look for its owner.
    for (const auto& nested : identifierClass.NestedClasses()) {
        const auto owner = byName.find(platform::text::ToUpperInvariant(nested.Name()));
        // A nested class without a matching property is not entered. Its identifiers get no node
        // here, and switches on them do nothing, so a new nested class needs a property of the
        // same name beside it.
        if (owner != byName.end()) BuildConnections(nested, owner->second);
    }
}

void NotificationManager::OnStart() {
    // A second start must not subscribe again, or each event would run its handler twice.
    if (subscribed_) return;
    subscribed_ = true;
    // A plain function: a manager that is gone is never called.
    client_data::events::SubscribableEventManager::OnChatChanged().Subscribe(&NotificationManager::OnChatChanged);
    // Without an event manager the chat subscription above still stands, but sign-in no longer
    // refreshes and sign-out no longer clears; the log entry is the one sign of it.
    if (const auto events = EventManager::Instance()) {
        events->OnLogIn.Subscribe(Handler::Of(*this, &NotificationManager::RefreshNotifications));
        events->OnLogOut.Subscribe(Handler::Of(*this, &NotificationManager::ResetNotifications));
    } else {
        framework::core::debug::DebugWrapper::LogError("NotificationManager: no event manager to follow the sign-in");
    }
}

void NotificationManager::OnDestroyed() {
    if (subscribed_) {
        client_data::events::SubscribableEventManager::OnChatChanged().Desubscribe(&NotificationManager::OnChatChanged);
        if (const auto events = EventManager::Instance()) {
            // The handlers are built anew from the same object and method, so these pairs must
            // stay in step with those in OnStart for the removal to find them.
            events->OnLogIn.Unsubscribe(Handler::Of(*this, &NotificationManager::RefreshNotifications));
            events->OnLogOut.Unsubscribe(Handler::Of(*this, &NotificationManager::ResetNotifications));
        }
    }
    // Unbinds just its own binder. If another one has been bound in the meantime, clearing the
    // binding would take the row badges away from its owner.
    if (rowBadges_ && views::team::lists::RowBadgeBinding::Get() == rowBadges_) {
        views::team::lists::RowBadgeBinding::Bind(nullptr);
    }
    SceneSingleton::OnDestroyed();
}

void NotificationManager::OnChatChanged() {
    // Looks the instance up at the time of the event, and ignores the event when there is none.
    if (const auto manager = Instance()) manager->RefreshSocialNotifications();
}

// ---- switching ----

void NotificationManager::SetActive(const UniqueIdentifier& notificationIdentifier, std::string_view instance,
                                    bool active) {
    if (NotificationConnection* connection = FindConnection(notificationIdentifier)) {
        connection->SetActive(active, std::string(instance));
    }
}

void NotificationManager::Notify(const UniqueIdentifier& notificationIdentifier, std::string_view instance) {
    SetActive(notificationIdentifier, instance, true);
}

void NotificationManager::FinishNotify(const UniqueIdentifier& notificationIdentifier, std::string_view instance) {
    SetActive(notificationIdentifier, instance, false);
}

void NotificationManager::Reset(const UniqueIdentifier& notificationIdentifier) {
    if (NotificationConnection* connection = FindConnection(notificationIdentifier)) connection->Reset();
}

void NotificationManager::ResetNotifications() {
    // The order of the map does not matter: each node withdraws its own entries from itself and
    // its ancestors, so once every node has been reset all the total lists are empty.
    for (const auto& [identifier, connection] : connections_) connection->Reset();
}

// Clears the badges of players no longer in the squad: with the identifier on for a, b and c and a
// squad of a and c, just b is switched off.
template <class Squad>
void NotificationManager::FinishNotifyOutside(const UniqueIdentifier& notificationIdentifier, const Squad& squad) {
    NotificationConnection* connection = FindConnection(notificationIdentifier);
    if (!connection) return;
    // A copy, because SetActive erases from the node's own set and would invalidate the iterator
    // of a loop running over it.
    const std::set<std::string> instances = connection->SelfActives();
    for (const std::string& instance : instances) {
        if (!squad.contains(instance)) connection->SetActive(false, instance);
    }
}

// ---- badges ----

bool NotificationManager::ConnectObject(NotificationObject& notificationObject) {
    if (notificationObject.Identifier() == nullptr) return false;
    NotificationConnection* connection = FindConnection(notificationObject.Identifier());
    if (!connection) return false;
    // Attaching does not draw. The badge keeps its present look until RefreshObject is called for
    // it or its node next refreshes.
    connection->ConnectObject(notificationObject);
    return true;
}

bool NotificationManager::DisconnectObject(NotificationObject& notificationObject) {
    if (notificationObject.Identifier() == nullptr) return false;
    // The node is found by the identifier the badge has now, so a badge must be detached before
    // its identifier changes; afterwards the search would lead to a different node.
    NotificationConnection* connection = FindConnection(notificationObject.Identifier());
    if (!connection) return false;
    connection->DisconnectObject(notificationObject);
    return true;
}

void NotificationManager::RefreshObject(NotificationObject& notificationObject) {
    NotificationConnection* connection =
        notificationObject.Identifier() == nullptr ? nullptr : FindConnection(notificationObject.Identifier());
    if (connection) {
        connection->RefreshObject(notificationObject);
    } else {
        // A badge with no identifier or an unknown one is told it is off, with an empty instance
        // list, rather than keeping what it showed before.
        notificationObject.SetActive(false, {});
    }
}

// ---- refreshes ----

void NotificationManager::RefreshNotifications() {
    // The card packs have no refresh method of their own and are asked for here. The league badge
    // is not part of this round and has to be refreshed by its own call.
    DataRequest(
        &InventoryRequests::RequestGetCardPacks,
        [this](std::vector<client_data::inventory::CardPackDataContainer> packs) {
            if (!packs.empty()) Notify(N::TopBar::INVENTORY());
        },
        {});
    RefreshInboxNotifications();
    RefreshPlayerNotifications();
    RefreshSocialNotifications();
}

void NotificationManager::RefreshInboxNotifications() {
    UnhandledDataRequest(&InboxRequests::RequestGetInboxMessages,
                         [this](RequestStatus status, client_data::inbox::InboxMessageList messages) {
                             // A failed answer leaves the badges as they were; the reset below
                             // waits for a successful one.
                             if (status.IsFail()) return;
                             // Clearing first drops messages that were seen or removed since the
                             // last refresh. It comes before the check for a missing list, so an
                             // answer without messages still empties the badge.
                             Reset(N::TopBar::Inbox::MESSAGE());
                             if (!messages) return;
                             const PreferenceUtilities::TextSet seen =
                                 PreferenceUtilities::GetPreference(PreferenceIdentifiers::SEEN_INBOX_MESSAGES());
                             // Stored from the device's clock; the messages carry server dates.
                             const platform::time::DateTime signedIn = ServerTime::ToServerUtc(
                                 PreferenceUtilities::GetPreference(PreferenceIdentifiers::LOGIN_TIME(),
                                                                    platform::time::DateTime::MinValue()));
                             for (const auto& message : *messages) {
                                 const std::string guid = message.GUID().value_or(std::string());
                                 // A message without a GUID would be switched on under the empty
                                 // instance, which means no instance at all. The date test is
                                 // strict: with a sign-in at 10:00, a message of 09:59 is skipped
                                 // and one of 10:00 is badged.
                                 if (guid.empty() || seen.contains(guid) || message.Date() < signedIn) continue;
                                 Notify(N::TopBar::Inbox::MESSAGE(), guid);
                             }
                         });
}

void NotificationManager::RefreshPlayerNotifications() {
    using Player = N::Team::Players::Player;
    DataRequest(
        &PlayerRequests::RequestGetAllPlayersInMyTeam,
        [this](std::vector<PlayerData> players) {
            // Collects the GUIDs of this answer, so that badges of players missing from it can be
            // cleared after the loop.
            std::set<std::string> squad;
            for (const auto& player : players) {
                const std::string& guid = player.GUID();
                squad.insert(guid);
                // Passing the state itself, instead of resetting and notifying again, means a
                // player whose state is unchanged causes no propagation and no redraw.
                SetActive(N::Team::Lineup::INJURY(), guid, player.IsInjured());
                SetActive(Player::SPECIAL_ABILITY_CLAIMABLE(), guid, HasClaimableSpecialAbility(player));
                // Read here: a tolerated 704 (no contract) leaves the badge as it is.
                UnhandledDataRequest(
                    &PlayerRequests::RequestGetContract,
                    [this, guid](RequestStatus status, ContractData contract) {
                        // The callback holds its own copy of the GUID, since the player it came
                        // from belongs to the outer answer and may be gone by now.
                        const bool accepted =
                            framework::core::status_policy::HandleRequestStatus(status, {RequestStatusCode::NotFound});
                        if (!accepted || status.Code() == RequestStatusCode::NotFound) return;
                        // Loans and perpetual contracts count as lasting whatever their days say.
                        // For other types the limit of 3 is inclusive: 4 days left switches the
                        // badge off, 3 days left switches it on.
                        const bool lasting = contract.ContractType() == ContractType::LOAN ||
                                             contract.ContractType() == ContractType::PERPETUAL ||
                                             contract.DurationDaysLeft() > CONTRACT_NOTIFICATION_DAY_LIMIT;
                        SetActive(Player::CONTRACT(), guid, !lasting);
                    },
                    PlayerRequests::Id(guid));
            }
            // Players who left the squad keep no badge of theirs.
            FinishNotifyOutside(Player::CONTRACT(), squad);
            // The contract answers may still be on their way at this point. That does no harm to
            // the clean-up, because they concern players of this very squad, which it leaves
            // alone.
            FinishNotifyOutside(Player::SPECIAL_ABILITY_CLAIMABLE(), squad);
            FinishNotifyOutside(N::Team::Lineup::INJURY(), squad);
        },
        {});
    UnhandledDataRequest(&PlayerRequests::RequestGetCurrentlyAnalysingPlayerDevelopment,
                         [this](RequestStatus status, AnalysisData analysis) {
                             // Unlike the contract badge, this one is also cleared by a failed
                             // request, so it does not outlast an answer that could not confirm
                             // it.
                             if (status.IsFail() || analysis.CurrentAnalysisState() != AnalysisState::CLAIMABLE) {
                                 Reset(Player::ANALYSIS());
                                 return;
                             }
                             Notify(Player::ANALYSIS(), analysis.PlayerGUID());
                         });
}

void NotificationManager::RefreshSocialNotifications() {
    using Social = N::Social;
    DataRequest(
        &SocialRequests::RequestGetFriendRequests,
        [this](SocialRequests::FriendRequestList requests) {
            // Requests answered since the last refresh are absent from the new list, so the old
            // badges go first. This also covers an answer without a list.
            Reset(Social::Friends::PENDING());
            if (!requests) return;
            for (const auto& request : *requests) Notify(Social::Friends::PENDING(), request.RequestId());
        },
        {});
    DataRequest(
        &SocialRequests::RequestGetFriendList,
        [this](SocialRequests::FriendList friends) {
            Reset(Social::Friends::CHALLENGE());
            if (!friends) return;
            for (const auto& entry : *friends) {
                // A friend entry in any other match state is passed over. The match's request id
                // is the instance, so two received challenges are switched separately.
                if (entry.Match().State() == client_data::social::friends::FriendMatchState::RECEIVED) {
                    Notify(Social::Friends::CHALLENGE(), entry.Match().RequestId());
                }
            }
        },
        {});
    DataRequest(
        &SocialRequests::RequestGetSocialLeagueChat,
        [this](SocialRequests::ChatMessages messages) {
            Reset(Social::Chat::NEW_MESSAGE());
            if (!messages) return;
            // An empty chat has no message to take a date from, so the present server time is the
            // starting mark.
            platform::time::DateTime newest = ServerTime::UtcNow();
            if (!messages->empty()) {
                // With messages at hand the search starts from the lowest date, so the mark comes
                // from the messages and not from the present time.
                newest = platform::time::DateTime::MinValue();
                for (const auto& message : *messages) {
                    if (message) newest = std::max(newest, message->DateServer());
                }
            }
            const auto& key = PreferenceIdentifiers::LAST_SEEN_CHAT_MESSAGE_TIME();
            if (!PreferenceUtilities::IsPreferenceInitiated(key)) {
                // The first look after installation only marks where the user starts.
                PreferenceUtilities::SetPreference(key, newest);
                return;
            }
            // This method sets the mark just once, in the branch above. Later refreshes compare
            // with whatever is stored, so messages stay badged until the stored time moves past
            // them.
            const platform::time::DateTime lastSeen = PreferenceUtilities::GetPreference(key);
            for (const auto& message : *messages) {
                // Missing entries are skipped, as are messages without a GUID, which would end up
                // under the empty instance.
                if (!message || message->GUID().empty()) continue;
                // A message without a sender counts as someone else's and can be badged.
                if (message->Sender() && message->Sender()->IsMyMessage()) continue;
                // The test is strict, so the message whose own date became the mark is not badged.
                // Both dates are on the server clock and need no conversion.
                if (message->DateServer() > lastSeen) Notify(Social::Chat::NEW_MESSAGE(), message->GUID());
            }
        },
        {RequestStatusCode::NotFound});
}

void NotificationManager::RefreshLeagueNotifications() {
    using client_data::league::LeagueDataContainer;
    using Top = client_data::league::LeagueTopPlayerCategoryDataContainer;
    const PreferenceUtilities::TextList seen =
        PreferenceUtilities::GetPreference(PreferenceIdentifiers::SEEN_TOP_PLAYERS_THIS_SEASON());
    // Gathers five requests, the league and four rankings, so that one callback sees all the
    // answers together.
    auto group = RequestGroup::Create(common::containers::TypeFullName(typeid(*this)));
    group->AddRequest(&LeagueRequests::RequestGetLeagueInMyTeam, {RequestStatusCode::NotFound});
    // The callback takes its answers in the order they are added: the league, then the categories
    // as TOP_PLAYER_CATEGORIES lists them. The four rankings share one type, so the compiler would
    // not notice if that array and the parameter names fell out of step.
    for (const LeagueCategory category : TOP_PLAYER_CATEGORIES) {
        group->AddRequest(&LeagueRequests::RequestGetBestPlayerRecordsFromMyLeague, {RequestStatusCode::NotFound},
                          category);
    }
    // Captures a handle instead of the bare object, since the manager may be destroyed before the
    // answers arrive; Get then gives null and the callback ends.
    group->StartHandledRequests([self = engine::Handle<NotificationManager>(*this), seen](
                                    LeagueDataContainer league, Top assists, Top goalkeeperRating, Top goals,
                                    Top playerRating) {
        NotificationManager* manager = self.Get();
        if (!manager) return;
        const auto& seasonKey = PreferenceIdentifiers::LAST_TOP_PLAYER_SEASON_START_TIME();
        // A start that was never stored reads as the lowest date, so the first league with a later
        // start is taken as a new season. An equal start leaves the stored list untouched.
        if (PreferenceUtilities::GetPreference(seasonKey, platform::time::DateTime::MinValue()) < league.StartTime()) {
            PreferenceUtilities::SetPreference(seasonKey, league.StartTime());
            PreferenceUtilities::RemovePreference(PreferenceIdentifiers::SEEN_TOP_PLAYERS_THIS_SEASON());
        }
        for (const Top* category : {&assists, &goalkeeperRating, &goals, &playerRating}) {
            // A ranking without a list is skipped, and the remaining ones are still searched.
            if (!category->Top5Players()) continue;
            for (const auto& entry : *category->Top5Players()) {
                const std::string guid = entry.GUID().value_or(std::string());
                if (entry.IsMyPlayer() && std::find(seen.begin(), seen.end(), guid) == seen.end()) {
                    manager->Notify(N::Home::LEAGUE());
                    // The badge carries no instance, so a second match could add nothing and the
                    // search ends at the first.
                    return;
                }
            }
        }
    });
}

// ---- debug ----

void NotificationManager::ShowActives() {
    for (const CatalogueClass* identifierClass : IdentifierClasses()) {
        const auto log = [this](const UniqueIdentifier& identifier, const std::string& path) {
            const NotificationConnection* connection = FindConnection(identifier);
            if (!connection) return;
            // Goes by what each identifier is on for itself, so a parent that is lit through a
            // child is not logged; the child's line names the source. For a switch without an
            // instance the line ends right after "with id ".
            for (const std::string& instance : connection->SelfActives()) {
                framework::core::debug::DebugWrapper::LogError(path + " with id " + instance);
            }
        };
        // The class name is the first part of each logged path, and the visitor adds the nested
        // names to it.
        VisitPaths(*identifierClass, identifierClass->Name(), log);
    }
}

}  // namespace game::screens::guided_content::badges

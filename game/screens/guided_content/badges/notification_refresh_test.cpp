// The manager's refreshes against the loopback services on the headless
// loop, with its badges in a scene: the squad's contracts, abilities,
// injuries and analysis, the inbox, friend requests, friendly-match
// challenges and the group chat, sign-in and sign-out, failures and an
// account without any data. The server clock runs three hours ahead of the
// device's; the signed-in user is "me".

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/inbox/inbox_manager.h"
#include "client_data/inbox/inbox_test_support.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/social/chats/chat_fixture.h"
#include "client_data/social/friends/other_users_fixture.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/screens/guided_content/badges/badge_test_support.h"
#include "game/services/preferences/preference_utilities.h"
#include "network/cache/entry/cache_entry.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/club/club_document.h"
#include "network/config/economy/pack_document.h"
#include "network/config/platform/account_document.h"
#include "network/config/platform/inbox_document.h"
#include "network/config/social/social_document.h"
#include "network/core/time/server_time.h"
#include "network/messages/player/player_contract.h"
#include "testing/inventory/pack_records.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/contract_config.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/squad.h"
#include "testing/player_data/translation_map.h"
#include "testing/rules/currency_documents.h"

namespace game::screens::guided_content::badges::test {
namespace {

namespace kit = test_kit::player_data;
namespace Social = ::Message::Services::Social;
namespace Chats = client_data::social::chats::test;
using client_data::inventory::InventoryManager;
using framework::core::identifiers::PreferenceIdentifiers;
using network::core::time::ServerTime;
using platform::time::TimeSpan;
using services::preferences::PreferenceUtilities;
using ContractType = ::Enum::Services::Player::PlayerContractType;
using PlayerResponse = ::Message::Services::Player::PlayerResponse;
using RequestState = ::Enum::Services::Social::FriendRequestState;
using Player = N::Team::Players::Player;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string ME = "me";
const std::string INBOX_PATH = "/api/inbox/getinboxmessagebyuser/me";
const std::string OWNED_PACKS_PATH = "/api/inventoryitem/getpackbyowner/me";

// A squad member with a contract of `type` and `days` days left, shaped
// further by `more`. The contract starts in an hour, so that the frames' time
// does not take a day off.
kit::Member WithContract(ContractType type, double days, std::function<void(PlayerResponse&)> more = {}) {
    // Captured by value, because the shape runs after this function has returned and its arguments
    // are gone.
    return kit::Member{.shape = [type, days, more](PlayerResponse& player) {
        player.Contract = std::make_shared<::Message::Services::Player::PlayerContract>(
            ME, type, ServerTime::UtcNow() + TimeSpan::FromHours(1), TimeSpan::FromDays(days), 0);
        // Runs after the contract is in place, so `more` sees it and may replace it; an empty
        // function is skipped.
        if (more) more(player);
    }};
}
// An unclaimed ability slot the member's skill (50) reaches.
void GiveClaimableAbility(PlayerResponse& player) {
    using Slots = std::vector<std::shared_ptr<::Message::Services::Player::SpecialAbilityData>>;
    // One slot at 40. ServeSquad gives the skills their 50 before it runs a member's shape, so 50
    // against 40 makes the slot claimable.
    player.SpecialAbilities = std::make_shared<Slots>(1, kit::UnclaimedSlot(40));
}
// An analysis whose end has passed: claimable.
void GiveClaimableAnalysis(PlayerResponse& player) {
    namespace P = ::Message::Services::Player;
    player.Analysis = std::make_shared<P::AnalysisData>();
    player.Analysis->Progress = std::make_shared<P::AnalysisProgressData>();
    player.Analysis->Progress->TargetStage = 1;
    // Set on the server clock. With the device at 12:00 the server stands at 15:00 and the end is
    // 14:00: past for the server, still two hours ahead for the device, so a check against the
    // device's time would not find it claimable.
    player.Analysis->Progress->End = ServerTime::UtcNow() - TimeSpan::FromHours(1);
}

std::shared_ptr<Social::FriendRequestResponse> PendingRequest(std::string id, std::string from) {
    auto request = test_kit::social::FriendRequest(std::move(id), std::move(from), ME);
    request->State = RequestState::PENDING;
    return request;
}
// The direction lies in the two user ids: owner "c" with user "me" is a challenge received, owner
// "me" with user "d" one that was sent. Swapping the arguments turns a badged challenge into one
// that must stay off.
std::shared_ptr<Social::FriendMatchRequestResponse> MatchRequest(std::string id, std::string owner,
                                                                 std::string userId) {
    auto request = std::make_shared<Social::FriendMatchRequestResponse>();
    request->Identifier = std::move(id);
    request->Owner = std::move(owner);
    request->UserId = std::move(userId);
    request->State = RequestState::PENDING;
    request->Match = std::make_shared<::Message::Services::Match::FriendChallengeData>();
    return request;
}

// The base fixture brings the loopback service, the config answers and the loop; `badges` adds a
// scene with the manager on that loop. As a member it is built before SetUp runs and destroyed
// after TearDown, so the manager exists while the configuration is served and while the caches are
// emptied. A test typically serves what it needs over the empty defaults, starts a refresh or an
// event, waits for it to settle and checks which ids are on.
class NotificationRefreshTest : public client_data::social::friends::test::OtherUsersTest {
protected:
    void SetUp() override {
        OtherUsersTest::SetUp();
        auto player = kit::SquadPlayerConfig();
        player->Contract = kit::RenewableContract();
        config.Answer<::Config::PlayerConfig>(::Config::PlayerConfig::GetResponseFromValue(player));
        kit::AnswerClub(config);
        kit::ServeEmptyTranslationMap(service, config);
        auto social = test_kit::social::SocialDocument();
        // Longer than the longest history served below, four messages, so the limit cuts none of
        // them off.
        social->Chat->ClientChatHistoryLength = 25;
        config.Answer<::Config::SocialConfig>(social);
        config.Answer<::Config::InboxConfig>(std::make_shared<::Config::InboxConfigResponse>());
        config.Answer<::Config::PackConfig>(std::make_shared<::Config::PackConfigResponse>());
        config.Answer<::Config::AccountConfig>(test_kit::rules::AccountRounding(2, 1)->ToResponse());

        client_data::callbacks::MyIdentifier::Set(ME);
        // The inventory and inbox of the signed-in user hang on static setters, outside the
        // fixture, and outlive a test unless TearDown clears them.
        InventoryManager::MyInventory(std::make_shared<InventoryManager>(ME));
        client_data::inbox::InboxManager::SetMyInbox(
            network::cache::entry::MakeEntry<client_data::inbox::InboxMessageUserData>(ME));
        // Nothing anywhere until a test serves it.
        ServeSquad({});
        ServePacks({});
        ServeInbox({});
        Serve(test_kit::social::GET_FRIEND_REQUEST_BY_USER_PATH + ME,
              std::vector<std::shared_ptr<Social::FriendRequestResponse>>{});
        ServeFriends({}, {});
        ServeGroupChat(std::nullopt, {}, {});
        // Signed in at the device's now.
        PreferenceUtilities::SetPreference(PreferenceIdentifiers::LOGIN_TIME(), platform::time::DateTime::UtcNow());
    }
    // Undoes what lives outside the fixture. The user's managers go first, then the base is torn
    // down, and the shared card, pack, message and configuration stores are emptied last; player
    // ids such as "me-p0" recur from test to test, so a record left behind could be taken for the
    // next test's.
    void TearDown() override {
        InventoryManager::MyInventory(nullptr);
        client_data::inbox::InboxManager::SetMyInbox(nullptr);
        OtherUsersTest::TearDown();
        kit::EmptyMap(InventoryManager::Cards());
        kit::EmptyMap(InventoryManager::CardPacks());
        client_data::inbox::test::ForgetMessages();
        kit::ClearTranslationMap();
        ::Config::ClubConfig::Clear();
        ::Config::InboxConfig::Clear();
        ::Config::PackConfig::Clear();
        ::Config::AccountConfig::Clear();
    }

    // The squad of "me", players "me-p0", "me-p1", ...; a later squad is read
    // once the caches are cleared.
    void ServeSquad(std::vector<kit::Member> members) {
        for (kit::Member& member : members) {
            // The lists a player record needs, keeping the member's injury.
            member.shape = [shape = std::move(member.shape)](PlayerResponse& player) {
                // Taken before GiveSkills, which may put its own list in place. A member who has a
                // list gets it back; where the pointer is null, whatever GiveSkills left stays.
                const auto effects = player.StatusEffects;
                kit::GiveSkills(player, 50);
                if (effects) player.StatusEffects = effects;
                player.Records = ::Message::Services::Player::PlayerRecords::Create();
                // Last, so that a shape can rely on the skills and records above and override
                // them.
                if (shape) shape(player);
            };
        }
        kit::ServeSquad(service, ME, members);
    }
    void ServePacks(const std::vector<std::string>& ids) {
        test_kit::inventory::PackList packs;
        for (const std::string& id : ids) {
            auto pack = test_kit::inventory::Pack(id);
            pack->Owner = ME;
            pack->Timestamp = ServerTime::UtcNow();
            packs.push_back(pack);
        }
        Serve(OWNED_PACKS_PATH, packs);
        // Packs are answered both by owner and by id. The by-id path is built from the ids, so
        // with none there is no such path to serve, while the owner's list goes out even when
        // empty.
        if (!ids.empty()) Serve(test_kit::inventory::GetPackPath(ids), packs);
    }
    void ServeInbox(const client_data::inbox::test::Messages& messages) { Serve(INBOX_PATH, messages); }
    void ServeFriends(const std::vector<std::shared_ptr<Social::FriendResponse>>& friends,
                      const std::vector<std::shared_ptr<Social::FriendMatchRequestResponse>>& matches) {
        Serve(test_kit::social::GET_FRIEND_BY_USER_PATH + ME, friends);
        Serve(test_kit::social::GET_FRIEND_MATCH_REQUEST_BY_USER_PATH + ME, matches);
    }
    // The user in group `groupId` (none: in no group) whose chat history is
    // `messages`, newest first, sent by the teams `senders`.
    void ServeGroupChat(std::optional<std::string> groupId, const std::vector<Chats::MessagePtr>& messages,
                        const std::vector<std::string>& senders) {
        // Without a group the user still has a membership record, one that names no group, and not
        // an empty list.
        Serve(test_kit::social::GET_SOCIAL_GROUP_USER_PATH + ME,
              std::vector{test_kit::social::Membership(ME, groupId)});
        if (!groupId) return;
        auto group = test_kit::social::Group(*groupId, {test_kit::social::Member(ME)});
        group->Timestamp = ServerTime::UtcNow();
        Serve(test_kit::social::GET_SOCIAL_GROUP_PATH + *groupId, std::vector{group});
        service.Route(Chats::GET_CHAT_HISTORY_PATH,
                      kit::Answer(std::vector{Chats::History("chat-" + *groupId, messages)}));
        std::vector<std::shared_ptr<::Message::Services::Team::TeamResponse>> teams;
        for (const std::string& id : senders) teams.push_back(Chats::ChatTeam(id));
        // One path covers the senders together, so `senders` names each distinct sender once: {ME,
        // "a"} serves a history of four messages by two teams.
        if (!senders.empty()) service.Route(kit::GetTeamPath(senders), kit::Answer(teams));
    }

    // Runs a refresh and waits until everything it asked has answered.
    void Refresh(void (NotificationManager::*refresh)()) {
        (badges.manager->*refresh)();
        badges.Settle();
    }
    // The instances the identifier is on for, in ascending order and not in the order they were
    // switched on: in the first test "me-p5" comes on before the refresh and is still listed last.
    Texts On(const UniqueIdentifier<>& identifier) const { return badges.On(identifier); }

    BadgeScene badges{loop};
};

// ---------------------------------------------------------------------------
// Players

TEST_F(NotificationRefreshTest, ContractsWithinTheDayLimitAndClaimableAbilitiesAreBadgedPerPlayer) {
    ServeSquad({
        WithContract(ContractType::PAID, 3, GiveClaimableAbility),  // p0: both
        WithContract(ContractType::FREE, 4),                        // p1: a day too many
        WithContract(ContractType::LOAN, 1),                        // p2: never
        WithContract(ContractType::PERPETUAL, 0),                   // p3: never
        WithContract(ContractType::TRIAL, 2),                       // p4: within
        {},                                                         // p5: no contract (704)
    });
    // Answered 704, his contract badge stays as it was.
    badges.manager->Notify(Player::CONTRACT(), "me-p5");
    NotificationObject* playersTab = badges.Badge("Team.PLAYERS");
    NotificationObject* row = badges.Badge("Team.Players.PLAYER", "me-p0");
    NotificationObject* otherRow = badges.Badge("Team.Players.PLAYER", "me-p1");

    Refresh(&NotificationManager::RefreshPlayerNotifications);

    // "me-p5" is here just through the Notify above: a 704 neither switches his badge on nor off.
    // "me-p1" at four days falls outside the limit that "me-p0" at three is still within.
    EXPECT_THAT(On(Player::CONTRACT()), ElementsAre("me-p0", "me-p4", "me-p5"));
    EXPECT_THAT(On(Player::SPECIAL_ABILITY_CLAIMABLE()), ElementsAre("me-p0"));
    EXPECT_THAT(On(N::Team::Lineup::INJURY()), IsEmpty());
    EXPECT_THAT(On(Player::ANALYSIS()), IsEmpty()) << "nobody is analysed";
    // Entries are counted, not players: three contracts and one ability make 4, with "me-p0" in it
    // twice.
    EXPECT_EQ(BadgeScene::Shown(*playersTab), "4");
    // A badge with an instance shows the mark even though both a contract and an ability are on
    // for it.
    EXPECT_EQ(BadgeScene::Shown(*row), "!");
    EXPECT_EQ(BadgeScene::Shown(*otherRow), "hidden");
    // The contracts' answers pass the central policy with 704 tolerated.
    std::size_t tolerated = 0;
    // Selected by the exceptions handed over, not by the outcome, so contract reads that succeeded
    // count as well: one for each of the six members.
    for (const auto& call : badges.policy.Calls()) {
        if (call.exceptions == std::vector{test_kit::game::RequestStatusCode::NotFound}) ++tolerated;
    }
    EXPECT_EQ(tolerated, 6u);
}

TEST_F(NotificationRefreshTest, TheTeamTabCountsAContractAndAnAbilityOfOnePlayer) {
    ServeSquad({WithContract(ContractType::PAID, 3, GiveClaimableAbility)});
    NotificationObject* tab = badges.Badge("TEAM");
    NotificationObject* row = badges.Badge("Team.Players.PLAYER", "me-p0");
    Refresh(&NotificationManager::RefreshPlayerNotifications);
    EXPECT_EQ(BadgeScene::Shown(*tab), "2");
    EXPECT_EQ(BadgeScene::Shown(*row), "!");
}

// Ids follow the place in the served list, so serving a new squad changes what "me-p0" and "me-p1"
// stand for. Three squads in turn move the injury from "me-p1" to "me-p0" and then clear it.
TEST_F(NotificationRefreshTest, InjuriesFollowTheSquadAndAPlayerWhoLeftLosesHisBadges) {
    ServeSquad({
        WithContract(ContractType::PAID, 1, GiveClaimableAbility),
        kit::Member{.injuryLeft = TimeSpan::FromHours(5)},
    });
    Refresh(&NotificationManager::RefreshPlayerNotifications);
    ASSERT_THAT(On(N::Team::Lineup::INJURY()), ElementsAre("me-p1"));
    ASSERT_THAT(On(Player::CONTRACT()), ElementsAre("me-p0"));

    // Later p0 is healthy (never injured here) and p1 has left; p1 was injured.
    network::cache::registry::CacheManager::ClearAllCaches();
    kit::Member injured = WithContract(ContractType::PAID, 30);
    injured.injuryLeft = TimeSpan::FromHours(5);
    // Two members again: "me-p0" now injured with 30 days left, "me-p1" healthy. The refresh has
    // to switch one id on and another off for the same identifier, and to drop the contract and
    // ability of "me-p0", who is still in the squad.
    ServeSquad({injured, WithContract(ContractType::PAID, 30)});
    Refresh(&NotificationManager::RefreshPlayerNotifications);
    EXPECT_THAT(On(N::Team::Lineup::INJURY()), ElementsAre("me-p0"));
    EXPECT_THAT(On(Player::CONTRACT()), IsEmpty()) << "a long contract now";
    EXPECT_THAT(On(Player::SPECIAL_ABILITY_CLAIMABLE()), IsEmpty());

    network::cache::registry::CacheManager::ClearAllCaches();
    ServeSquad({WithContract(ContractType::PAID, 30)});
    Refresh(&NotificationManager::RefreshPlayerNotifications);
    EXPECT_THAT(On(N::Team::Lineup::INJURY()), IsEmpty()) << "healed";
}

// An empty squad has no player whose state could switch a badge off, so the refresh must go by the
// ids that are on and drop those the squad no longer holds.
TEST_F(NotificationRefreshTest, PlayersWhoLeftLoseEveryBadgeOfTheirs) {
    ServeSquad({WithContract(ContractType::PAID, 1, GiveClaimableAbility),
                kit::Member{.injuryLeft = TimeSpan::FromHours(5)}});
    Refresh(&NotificationManager::RefreshPlayerNotifications);
    network::cache::registry::CacheManager::ClearAllCaches();
    ServeSquad({});
    NotificationObject* tab = badges.Badge("TEAM");
    Refresh(&NotificationManager::RefreshPlayerNotifications);
    EXPECT_THAT(On(Player::CONTRACT()), IsEmpty());
    EXPECT_THAT(On(Player::SPECIAL_ABILITY_CLAIMABLE()), IsEmpty());
    EXPECT_THAT(On(N::Team::Lineup::INJURY()), IsEmpty());
    EXPECT_EQ(BadgeScene::Shown(*tab), "hidden");
}

// Two kinds of data react differently to a failure: the analysis badges are reset, while contract
// badges stay as they were, since a squad that could not be read says nothing about its players.
TEST_F(NotificationRefreshTest, AClaimableAnalysisIsBadgedAndAFailedRequestResetsIt) {
    ServeSquad({{}, kit::Member{.shape = GiveClaimableAnalysis}});
    Refresh(&NotificationManager::RefreshPlayerNotifications);
    ASSERT_THAT(On(Player::ANALYSIS()), ElementsAre("me-p1"));
    ASSERT_THAT(On(Player::CONTRACT()), IsEmpty());
    // Neither member has a contract, so one badge is switched on by hand to have something the
    // failed refresh must leave alone.
    badges.manager->Notify(Player::CONTRACT(), "me-p0");

    // The squad's read fails: its refusal reaches the central policy, the
    // player badges stay, and the analysis request fails too.
    network::cache::registry::CacheManager::ClearAllCaches();
    service.Route(kit::GetPlayerByOwnerPath(ME), test_kit::http::Reply{.status = 503});
    const std::size_t before = badges.policy.Calls().size();
    Refresh(&NotificationManager::RefreshPlayerNotifications);

    EXPECT_THAT(On(Player::ANALYSIS()), IsEmpty());
    EXPECT_THAT(On(Player::CONTRACT()), ElementsAre("me-p0"));
    // One call more, not two: the failed analysis request does not show up at the policy.
    ASSERT_EQ(badges.policy.Calls().size(), before + 1) << "the squad's answer";
    EXPECT_EQ(static_cast<int>(badges.policy.Calls().back().status.Code()), 503);
}

// ---------------------------------------------------------------------------
// Inbox

TEST_F(NotificationRefreshTest, UnseenMessagesFromTheSignInOnAreBadged) {
    // Signed in at the device's now, which is three hours earlier on the server clock.
    const auto signedIn = ServerTime::ToServerUtc(platform::time::DateTime::UtcNow());
    // With the sign-in at 12:00 on the device, the server's time is 15:00. "new" at 15:05 and "at"
    // at 15:00 count, "earlier" at 14:00 does not, though the device's clock alone would let it
    // through. `signedIn` is read after SetUp stored the sign-in, so "at" cannot fall before it.
    ServeInbox({
        client_data::inbox::test::Message("new", ME, signedIn + TimeSpan::FromMinutes(5)),
        client_data::inbox::test::Message("at", ME, signedIn),
        client_data::inbox::test::Message("seen", ME, signedIn + TimeSpan::FromMinutes(4)),
        // After the sign-in on the device's clock, before it on the server's.
        client_data::inbox::test::Message("earlier", ME, signedIn - TimeSpan::FromHours(1)),
    });
    PreferenceUtilities::SetPreference(PreferenceIdentifiers::SEEN_INBOX_MESSAGES(), {"seen"});
    // An id the inbox does not hold: a successful refresh replaces the list, so this one has to
    // go.
    badges.manager->Notify(N::TopBar::Inbox::MESSAGE(), "removed");
    NotificationObject* topBar = badges.Badge("TOPBAR");

    Refresh(&NotificationManager::RefreshInboxNotifications);

    EXPECT_THAT(On(N::TopBar::Inbox::MESSAGE()), ElementsAre("at", "new"));
    EXPECT_EQ(BadgeScene::Shown(*topBar), "2");
}

// Unlike the analysis badges, these outlast a failed read: "kept" is in no answer, yet stays on.
TEST_F(NotificationRefreshTest, AFailedInboxRequestLeavesTheInboxBadges) {
    badges.manager->Notify(N::TopBar::Inbox::MESSAGE(), "kept");
    service.Route(INBOX_PATH, test_kit::http::Reply{.status = 503});
    Refresh(&NotificationManager::RefreshInboxNotifications);
    EXPECT_THAT(On(N::TopBar::Inbox::MESSAGE()), ElementsAre("kept"));
    EXPECT_THAT(badges.policy.Calls(), IsEmpty()) << "read by the manager itself";
}

// ---------------------------------------------------------------------------
// Social

TEST_F(NotificationRefreshTest, PendingRequestsAndReceivedChallengesAreBadgedByTheirIds) {
    Serve(test_kit::social::GET_FRIEND_REQUEST_BY_USER_PATH + ME,
          std::vector{PendingRequest("q1", "a"), PendingRequest("q4", "b")});
    // Both opponents are friends of the user, so the friend list gives no reason to leave out
    // either challenge; the direction is what tells "m-c" from "m-out".
    ServeFriends({test_kit::social::Friend("f-c", ME, "c"), test_kit::social::Friend("f-d", ME, "d")},
                 {MatchRequest("m-c", "c", ME), MatchRequest("m-out", ME, "d")});
    // Each read asks for its own users' records together.
    ServeUsers({{.id = "a"}, {.id = "b"}});
    ServeUsers({{.id = "c"}, {.id = "d"}});
    badges.manager->Notify(N::Social::Friends::PENDING(), "answered");
    badges.manager->Notify(N::Social::Friends::CHALLENGE(), "answered");
    NotificationObject* friends = badges.Badge("Social.FRIENDS");

    Refresh(&NotificationManager::RefreshSocialNotifications);

    EXPECT_THAT(On(N::Social::Friends::PENDING()), ElementsAre("q1", "q4"));
    EXPECT_THAT(On(N::Social::Friends::CHALLENGE()), ElementsAre("m-c")) << "not the one the user sent";
    // Two pending requests and one challenge meet at FRIENDS: 2 + 1 = 3.
    EXPECT_EQ(BadgeScene::Shown(*friends), "3");
}

// The stored date separates old from new. The first refresh stores the date of the newest message,
// At(2), and badges nothing. On the second, s3 and s4 are later than At(2), but s4 is the user's
// own, which leaves s3.
TEST_F(NotificationRefreshTest, TheFirstChatRefreshOnlyRecordsTheNewestDateAndALaterOneBadgesNewMessagesOfOthers) {
    ServeGroupChat("g1", {Chats::Text("s2", ME, Chats::At(2), "mine"), Chats::Text("s1", "a", Chats::At(1), "hello")},
                   {ME, "a"});
    Refresh(&NotificationManager::RefreshSocialNotifications);
    EXPECT_THAT(On(N::Social::Chat::NEW_MESSAGE()), IsEmpty());
    // The newest message is the user's own; its date counts all the same.
    EXPECT_EQ(PreferenceUtilities::GetPreference(PreferenceIdentifiers::LAST_SEEN_CHAT_MESSAGE_TIME()), Chats::At(2));

    network::cache::registry::CacheManager::ClearAllCaches();
    ServeGroupChat("g1",
                   {Chats::Text("s4", ME, Chats::At(4), "mine again"), Chats::Text("s3", "a", Chats::At(3), "news"),
                    Chats::Text("s2", ME, Chats::At(2), "mine"), Chats::Text("s1", "a", Chats::At(1), "hello")},
                   {ME, "a"});
    NotificationObject* chat = badges.Badge("Social.CHAT");
    // A pushed chat change refreshes the social badges.
    client_data::events::SubscribableEventManager::OnChatChanged().TriggerEvent();
    badges.Settle();

    EXPECT_THAT(On(N::Social::Chat::NEW_MESSAGE()), ElementsAre("s3"));
    EXPECT_EQ(BadgeScene::Shown(*chat), "!");
    // Because the refresh leaves the date alone, s3 would be found new again by the next one.
    EXPECT_EQ(PreferenceUtilities::GetPreference(PreferenceIdentifiers::LAST_SEEN_CHAT_MESSAGE_TIME()), Chats::At(2))
        << "the chat screen moves it on";
}

// ---------------------------------------------------------------------------
// Sign-in and sign-out

TEST_F(NotificationRefreshTest, SignInRefreshesTheBadgesAndSignOutSwitchesEverythingOff) {
    ServePacks({"pack"});
    ServeSquad({WithContract(ContractType::PAID, 1)});
    NotificationObject* inventory = badges.Badge("TopBar.INVENTORY");
    NotificationObject* team = badges.Badge("TEAM");

    badges.events->OnLogIn.Trigger();
    badges.Settle();
    // Inventory is on as a whole, under the empty instance and not under the pack's id.
    EXPECT_THAT(On(N::TopBar::INVENTORY()), ElementsAre(""));
    EXPECT_THAT(On(Player::CONTRACT()), ElementsAre("me-p0"));
    EXPECT_EQ(BadgeScene::Shown(*inventory), "!");
    EXPECT_EQ(BadgeScene::Shown(*team), "!");

    badges.events->OnLogOut.Trigger();
    // No Settle after the sign-out: the nodes and their badges must be off by the time Trigger
    // returns.
    EXPECT_EQ(badges.ActiveNodes(), 0u);
    EXPECT_EQ(BadgeScene::Shown(*inventory), "hidden");
    EXPECT_EQ(BadgeScene::Shown(*team), "hidden");
}

TEST_F(NotificationRefreshTest, WithoutAnyDataNoBadgeShows) {
    const std::vector<NotificationObject*> shown{badges.Badge("TEAM"), badges.Badge("SOCIAL"), badges.Badge("TOPBAR"),
                                                 badges.Badge("HOME"), badges.Badge("Team.Players.PLAYER", "me-p0")};
    Refresh(&NotificationManager::RefreshNotifications);
    EXPECT_EQ(badges.ActiveNodes(), 0u);
    for (const NotificationObject* badge : shown) EXPECT_EQ(BadgeScene::Shown(*badge), "hidden");
    // Refusals may occur without data, but each must be a status its caller listed as tolerated or
    // one accepted anyway.
    for (const auto& call : badges.policy.Calls()) {
        EXPECT_TRUE(framework::core::status_policy::IsAccepted(call.status, call.exceptions)) << call.status.ToString();
    }
}

}  // namespace
}  // namespace game::screens::guided_content::badges::test

// The social screens' rows: the group header, member, preview, record and
// history marker, the friend row in its three uses, and the loan list's player.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/player/containers/player_data_container.h"
#include "client_data/social/requests/social_requests.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "client_data/transfer/loans/player_loan_data.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/group_visibility.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/tabs/tab_bar.h"
#include "game/shell/localization/localized_term_text.h"
#include "game/views/manager_level/manager_level_widget.h"
#include "game/views/player/card/player_emblem.h"
#include "game/views/player/info/player_info_views.h"
#include "game/views/social/group_rows.h"
#include "game/views/social/player_loan_selection.h"
#include "game/views/social/social_friend.h"
#include "testing/player_data/player_config.h"
#include "game/views/team/jersey/team_emblem.h"
#include "network/messages/player/contracts.h"
#include "testing/player_data/record_makers.h"

namespace game::views::social {
namespace {

using client_data::social::friends::FriendListEntryDataContainer;
using client_data::social::friends::FriendMatchDataContainer;
using client_data::social::friends::FriendMatchState;
using client_data::social::friends::TeamSearchTeamDataContainer;
using client_data::social::records::SocialGroupDataContainer;
using client_data::social::records::SocialGroupMemberDataContainer;
using client_data::social::records::SocialGroupPreviewDataContainer;
using client_data::social::records::SocialGroupState;
using client_data::social::records::SocialLeaguePlacementDataContainer;
using client_data::social::records::SocialLeagueRecordDataContainer;
using client_data::social::requests::FriendRequestDataContainer;
using client_data::social::requests::TeamSearchDataContainer;
using shell::localization::LocalizationManager;
using toolkit::buttons::PressReleasableAnimatedButton;
using MemberType = SocialGroupMemberType;

// Looks a key up the same way for each expected text, so the checks compare a label with the
// localized term and do not depend on the wording of one language.
std::string Term(const char* key) { return LocalizationManager::Term(key); }

// Shared base of the row tests. The scene root, the text and image helpers and the transition
// stack come from the popup fixture; this class adds a button maker and a sample team. The derived
// fixtures wire one row each, while tests of a single row build it in their own body.
class SocialRowsTest : public shell::popups::PopupViewTest {
public:
    // Puts the button on a child object of its own. A test can then check two things apart:
    // Object().IsActiveSelf() for whether the button is shown, and Active() for whether it is
    // enabled.
    PressReleasableAnimatedButton& Button(SceneObject& parent, const std::string& name) {
        return *parent.CreateChild(name).AddComponent<PressReleasableAnimatedButton>();
    }
    // The name is derived from the id, so "f1" becomes "f1 FC" and a check of the name also tells
    // which team the row holds. Skill 71, the league "Gold" and its colour are the same for every
    // id.
    static TeamSearchTeamDataContainer Team(const std::string& id) {
        return TeamSearchTeamDataContainer(id, id + " FC", 71, "A. Manager", {}, "Gold", "FFCC00");
    }
};

// ---- group rows ----

class GroupMemberTest : public SocialRowsTest {
public:
    // The object has to be declared first: members are initialized in the order of their
    // declaration, and the row and all parts below are created on or under it.
    SceneObject& object = root.CreateChild("Member");
    GroupMember& row = *object.AddComponent<GroupMember>();
    engine::TextLabel& position = Text(object, "Position");
    engine::TextLabel& manager = Text(object, "Manager");
    engine::TextLabel& team = Text(object, "Team");
    engine::TextLabel& bonus = Text(object, "Bonus");
    engine::TextLabel& collected = Text(object, "Collected");
    PressReleasableAnimatedButton& kick = Button(object, "Kick");
    PressReleasableAnimatedButton& promote = Button(object, "Promote");
    SceneObject& admin = object.CreateChild("Admin");

    // The handles are filled after the component was added to its object. The tests of this
    // fixture therefore call the row's Trigger methods directly; raising the buttons' own
    // callbacks is left to the test that wires the row before it becomes active.
    GroupMemberTest() {
        row.positionText = position;
        row.userNameText = manager;
        row.teamNameText = team;
        row.bonusAmountText = bonus;
        row.collectedAmountText = collected;
        row.kickButton = kick;
        row.promoteButton = promote;
        row.adminIcon = admin;
    }
    // The user id "u1" and the collected amount 1234 are fixed, while the cases vary ownership,
    // member type and bonus. The default bonus of 0 is the value that shows no bonus text.
    static SocialGroupMemberDataContainer Member(bool mine, MemberType type, std::int64_t bonus = 0) {
        return SocialGroupMemberDataContainer("u1", mine, "Manager One", "One FC", {}, 1234, bonus, type);
    }
};

// Kick depends on whose row it is, promote on the member's type: another admin can be kicked, and
// the user's own normal row still offers promote. The admin icon follows the type alone, whatever
// the edit state.
TEST_F(GroupMemberTest, TheUsersRowNeverOffersKickAndAnAdminNeverPromote) {
    const struct {
        bool mine;
        MemberType type;
        GroupEditState state;
        bool kick, promote, admin;
    } cases[] = {
        {false, MemberType::NORMAL, GroupEditState::KICK, true, false, false},
        {true, MemberType::NORMAL, GroupEditState::KICK, false, false, false},
        {true, MemberType::ADMIN, GroupEditState::KICK, false, false, true},
        {false, MemberType::ADMIN, GroupEditState::KICK, true, false, true},
        {false, MemberType::NORMAL, GroupEditState::PROMOTE, false, true, false},
        {true, MemberType::NORMAL, GroupEditState::PROMOTE, false, true, false},
        {false, MemberType::ADMIN, GroupEditState::PROMOTE, false, false, true},
        {false, MemberType::NORMAL, GroupEditState::NONE, false, false, false},
    };
    // One row serves all cases, so each case also proves that a button or icon shown by the one
    // before is hidden again. After the KICK cases, for example, PROMOTE must take the kick button
    // away.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mine << " " << int(c.type) << " " << int(c.state));
        row.Setup(Member(c.mine, c.type), 3, c.state);
        EXPECT_EQ(kick.Object().IsActiveSelf(), c.kick);
        EXPECT_EQ(promote.Object().IsActiveSelf(), c.promote);
        EXPECT_EQ(admin.IsActiveSelf(), c.admin);
        EXPECT_EQ(position.Text(), "3");
        EXPECT_EQ(manager.Text(), "Manager One");
        EXPECT_EQ(team.Text(), "One FC");
        // 1234 is shortened to three significant digits, giving 1.23K after the sprite and a
        // space.
        EXPECT_EQ(collected.Text(), std::string(COLLECTED_SPRITE) + " 1.23K");
    }
}

// Zero must give a fully empty label, without even the coin sprite. The second set-up switches the
// same row to another member, which is what the profile check at the end relies on.
TEST_F(GroupMemberTest, ABonusBelowOneShowsNothingAndTheProfileOpensForTheLastMember) {
    row.Setup(Member(false, MemberType::NORMAL, 0), 1, GroupEditState::NONE);
    EXPECT_EQ(bonus.Text(), "");
    row.Setup(SocialGroupMemberDataContainer("u2", false, "Two", "Two FC", {}, 5, 2500, MemberType::NORMAL), 2,
              GroupEditState::NONE);
    // 2500 becomes 2.5K: the shortened number carries no trailing zero.
    EXPECT_EQ(bonus.Text(), std::string(COIN_SPRITE) + " 2.5K");
    int kicks = 0;
    row.OnKick.Add([&] { ++kicks; });
    // Calls the action itself instead of the button, because the kick button is not shown in the
    // NONE state and its visibility has no part in raising the event.
    row.TriggerKick();
    EXPECT_EQ(kicks, 1);
    row.GoToProfile();
    Settle();
    // ASSERT rather than EXPECT, because the next line reads the last entry of the stack and makes
    // no sense on a stack of another shape.
    ASSERT_EQ(Stack(), (Texts{"HOME", "PROFILE"}));
    // The id must be that of the second set-up. A row that kept the first member would open "u1"
    // here.
    EXPECT_EQ(transitions.Stack().back().dataContext->ID(), "u2");
}

TEST_F(SocialRowsTest, AMemberRowWiredInTheSceneAnswersItsOwnButtons) {
    SceneObject& parent = root.CreateChild("List");
    // The parent is switched off before the row is added, so the row does not wake until its
    // button handles are filled. Switching the parent on further down then wakes it with all three
    // buttons known, as when a finished scene is loaded.
    parent.SetActive(false);
    SceneObject& object = parent.CreateChild("Member");
    auto& row = *object.AddComponent<GroupMember>();
    auto& kick = Button(object, "Kick");
    auto& promote = Button(object, "Promote");
    auto& profile = Button(object, "Profile");
    row.kickButton = kick;
    row.promoteButton = promote;
    row.profileButton = profile;
    // From here on the row has bound its buttons. The listeners and the member data come
    // afterwards, which shows that binding needs neither of them.
    parent.SetActive(true);
    int kicks = 0, promotions = 0;
    row.OnKick.Add([&] { ++kicks; });
    row.OnPromote.Add([&] { ++promotions; });
    row.Setup(SocialGroupMemberDataContainer("u3", false, "Three", "Three FC", {}, 0, 0, MemberType::NORMAL), 1,
              GroupEditState::KICK);
    kick.buttonCallback.Raise();
    // The row was set up for KICK, which hides the promote button, yet its callback still reaches
    // OnPromote. The edit state decides only what is shown, not what is bound.
    promote.buttonCallback.Raise();
    EXPECT_EQ(kicks, 1);
    EXPECT_EQ(promotions, 1);
    // Goes through the button's callback instead of calling GoToProfile, so it also proves that
    // the profile button is bound to the member of the latest set-up.
    profile.buttonCallback.Raise();
    Settle();
    ASSERT_EQ(Stack(), (Texts{"HOME", "PROFILE"}));
    EXPECT_EQ(transitions.Stack().back().dataContext->ID(), "u3");
}

// The join button stays in place in all states and is only enabled or disabled, with the label
// giving the reason. The cases end with JOINABLE again, so a button disabled for a full group must
// come back enabled on the reused row.
TEST_F(SocialRowsTest, AGroupPreviewOffersTheJoinButtonByItsState) {
    SceneObject& object = root.CreateChild("Preview");
    auto& preview = *object.AddComponent<GroupPreview>();
    auto& name = Text(object, "Name");
    auto& count = Text(object, "Count");
    auto& label = Text(object, "JoinLabel");
    auto& join = Button(object, "Join");
    auto& visit = Button(object, "Visit");
    preview.groupNameText = name;
    preview.groupCountText = count;
    preview.joinButtonText = label;
    preview.joinButton = join;
    preview.visitButton = visit;
    const struct {
        SocialGroupState state;
        bool enabled;
        const char* label;
    } cases[] = {
        {SocialGroupState::JOINABLE, true, "challenge/join"},
        {SocialGroupState::NEED_INVITATION, false, "social/invite_only"},
        {SocialGroupState::GROUP_FULL, false, "social/full"},
        {SocialGroupState::JOINABLE, true, "challenge/join"},
    };
    int joins = 0, visits = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        SocialGroupPreviewDataContainer group;
        group.Name = "Group";
        group.MembersCount = 4;
        group.MaxMembersCount = 30;
        group.State = c.state;
        // Each set-up passes new callbacks that count into the same two variables. Four set-ups
        // that each added a listener would make one press count four times, which the checks after
        // the loop would show.
        preview.Setup(group, [&] { ++visits; }, [&] { ++joins; });
        EXPECT_EQ(join.Active(), c.enabled);
        EXPECT_EQ(label.Text(), Term(c.label));
        EXPECT_EQ(name.Text(), "Group");
        // The count reads members, slash, maximum, so 4 of 30 gives 4/30 after the sprite.
        EXPECT_EQ(count.Text(), std::string(MEMBER_SPRITE) + " 4/30");
    }
    // Raised while the row holds the last case, JOINABLE, so the join button is enabled at this
    // point.
    join.buttonCallback.Raise();
    visit.buttonCallback.Raise();
    EXPECT_EQ(joins, 1) << "one listener for a reused row";
    EXPECT_EQ(visits, 1);
}

// A record with a player's name shows the name in place of the number: "Ann" and "Lee" give "A.
// Lee" and the 12 is not shown. With empty or absent names the number shows, shortened where
// large, so 4500 reads 4.5K and 0 reads 0. A missing team gives a single space, not an empty text,
// and an empty name and an absent one are treated alike.
TEST_F(SocialRowsTest, ARecordShowsItsHoldersPlayerOrValueAndABlankForNoTeam) {
    SceneObject& object = root.CreateChild("Record");
    auto& record = *object.AddComponent<GroupRecord>();
    auto& header = Text(object, "Header");
    auto& value = Text(object, "Value");
    auto& team = Text(object, "Team");
    record.recordHeaderText = header;
    record.valueText = value;
    record.teamNameText = team;
    // The records need a time, but no expectation below depends on it, so a default one will do.
    const platform::time::DateTime when;
    const struct {
        SocialLeagueRecordDataContainer record;
        const char* value;
        const char* team;
    } cases[] = {
        {SocialLeagueRecordDataContainer("Goals", "Rovers", "Ann", "Lee", when, 12), "A. Lee", "Rovers"},
        {SocialLeagueRecordDataContainer("Wins", "Rovers", "", "", when, 4500), "4.5K", "Rovers"},
        {SocialLeagueRecordDataContainer("Wins", "", "", "", when, 0), "0", " "},
        {SocialLeagueRecordDataContainer("Wins", std::nullopt, std::nullopt, std::nullopt, when, 3), "3", " "},
        {SocialLeagueRecordDataContainer("Empty"), "0", " "},
    };
    // The same row takes all records in turn. The cases after the first must replace the player's
    // name, and the last three must clear "Rovers".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        record.Setup(c.record);
        EXPECT_EQ(header.Text(), c.record.Label);
        EXPECT_EQ(value.Text(), c.value);
        EXPECT_EQ(team.Text(), c.team);
    }
}

// The point is given as fractions of the parent's area. Both anchors move onto it and the offset
// from them becomes zero, so {0.25, 0.75} puts the marker at a quarter of the width and three
// quarters of the height, whatever the parent's size.
TEST_F(SocialRowsTest, AHistoryMarkerSitsOnItsPointWithTheCrownForTheFirstPlace) {
    SceneObject& object = root.CreateChild("Marker");
    auto& marker = *object.AddComponent<GroupHistoryPlacement>();
    auto& placement = Text(object, "Placement");
    auto& crown = Image(object, "Crown");
    marker.placementText = placement;
    marker.crownImage = crown;
    // Starts with an offset other than zero. Without it, the check for {0, 0} at the end would
    // also pass for a marker that never resets its offset.
    engine::LayoutRect::On(object).SetAnchoredPosition({5.0F, 7.0F});
    // First place, second, then first again: the crown must go away on a reused marker and also
    // come back.
    for (const int place : {1, 2, 1}) {
        marker.Setup(SocialLeaguePlacementDataContainer(place, 3, false), {0.25F, 0.75F});
        EXPECT_EQ(placement.Text(), std::to_string(place));
        EXPECT_EQ(crown.Object().IsActiveSelf(), place == 1);
    }
    const engine::LayoutRect& rect = *object.GetComponent<engine::LayoutRect>();
    EXPECT_EQ(rect.AnchorMin(), (engine::Vector2{0.25F, 0.75F}));
    EXPECT_EQ(rect.AnchorMax(), (engine::Vector2{0.25F, 0.75F}));
    EXPECT_EQ(rect.AnchoredPosition(), (engine::Vector2{0.0F, 0.0F}));
}

// The details and the buttons show on any tab but the first. The edit button follows the user's
// member type through the filter, which the header applies on set-up and again on a change of tab.
TEST_F(SocialRowsTest, TheGroupHeaderShowsTheDetailsOffTheFirstTabAndFiltersByMemberType) {
    SceneObject& object = root.CreateChild("Header");
    auto& header = *object.AddComponent<GroupHeader>();
    auto& name = Text(object, "Name");
    auto& collected = Text(object, "Collected");
    auto& tabs = *object.CreateChild("Tabs").AddComponent<toolkit::tabs::TabBar>();
    auto& filter = *object.CreateChild("Filter").AddComponent<SocialGroupMemberTypeFilter>();
    SceneObject& edit = object.CreateChild("EditButton");
    // One filter element: the edit button is shown for ADMIN and hidden for other types, so it
    // stands for the type the header last handed to the filter.
    filter.elements = {{edit, {MemberType::ADMIN}}};
    SceneObject& details = object.CreateChild("Details");
    SceneObject& buttons = object.CreateChild("Buttons");
    header.groupNameText = name;
    header.collectedAmountText = collected;
    header.menu = tabs;
    header.filter = filter;
    header.groupDetailsContainer = details;
    header.buttonContainer = buttons;

    SocialGroupDataContainer group;
    group.Name = "The Group";
    group.Points = 2000000;
    group.MyMemberType = MemberType::ADMIN;
    header.Setup(group);
    // Repeats the set-up with the same data, as a refresh of the screen would. Texts, filter and
    // the reactions to tabs checked below must come out the same as after one call.
    header.Setup(group);
    EXPECT_EQ(name.Text(), "The Group");
    EXPECT_EQ(collected.Text(), std::string(COLLECTED_SPRITE) + " 2M");
    EXPECT_TRUE(edit.IsActiveSelf());
    // Two empty tabs are enough to make indexes 0 and 1 valid. They are added after the header's
    // set-up, so the header has to react to later changes of the bar, not just to its state at
    // set-up.
    tabs.tabs = {{}, {}};
    int changes = 0;
    tabs.OnValueChanged.Add([&](int) { ++changes; });
    tabs.GoToTab(1);
    EXPECT_TRUE(details.IsActiveSelf());
    EXPECT_TRUE(buttons.IsActiveSelf());
    // Something else hid the edit button: the filter applies again.
    edit.SetActive(false);
    tabs.GoToTab(0);
    EXPECT_FALSE(details.IsActiveSelf());
    EXPECT_FALSE(buttons.IsActiveSelf());
    EXPECT_TRUE(edit.IsActiveSelf());
    // One change for each of the two GoToTab calls so far, to tab 1 and back to tab 0.
    EXPECT_EQ(changes, 2);

    // A member stays on the tab shown; a visitor goes back to the first.
    tabs.GoToTab(1);
    header.Setup(group);
    EXPECT_EQ(tabs.CurrentTab(), 1);
    // VISITOR is not in the filter's list, so the same set-up that returns to the first tab also
    // hides the edit button, and the move to tab 0 hides the details.
    group.MyMemberType = MemberType::VISITOR;
    header.Setup(group);
    EXPECT_EQ(tabs.CurrentTab(), 0);
    EXPECT_FALSE(details.IsActiveSelf());
    EXPECT_FALSE(edit.IsActiveSelf());
}

// ---- the friend row ----

class SocialFriendTest : public SocialRowsTest {
public:
    // As in the member fixture, the object comes first because the members below are created on it
    // in order.
    SceneObject& object = root.CreateChild("Friend");
    SocialFriend& row = *object.AddComponent<SocialFriend>();
    engine::TextLabel& team = Text(object, "Team");
    engine::TextLabel& manager = Text(object, "Manager");
    engine::TextLabel& ranking = Text(object, "Ranking");
    engine::TextLabel& skill = Text(object, "Skill");
    engine::TextLabel& versus = Text(object, "Versus");
    engine::TextLabel& state = Text(object, "State");
    engine::TextLabel& type = Text(object, "Type");
    engine::TextLabel& cost = Text(object, "Cost");
    PressReleasableAnimatedButton& remove = Button(object, "Remove");
    // The send button sits inside this container, and the two are switched separately. The
    // container chooses between sending and answering a request; the button itself can be hidden
    // while its container stays visible, as for a found team that cannot be asked.
    SceneObject& sendContainer = object.CreateChild("SendContainer");
    PressReleasableAnimatedButton& send = Button(sendContainer, "Send");
    SceneObject& receivedContainer = object.CreateChild("ReceivedContainer");
    FriendMatchStateFilter& filter = *object.CreateChild("Filter").AddComponent<FriendMatchStateFilter>();
    SceneObject& received = object.CreateChild("ChallengeReceived");

    // The accept, decline and profile buttons, the "challenged by" text and the manager level
    // widget stay unset. Every set-up in these tests thus also runs with those parts absent.
    SocialFriendTest() {
        row.teamNameText = team;
        row.managerNameText = manager;
        row.rankingText = ranking;
        row.skillAverageText = skill;
        row.versusScoreText = versus;
        row.stateText = state;
        row.challengeTypeText = type;
        row.challengeCostText = cost;
        row.removeFriendButton = remove;
        row.sendRequestButton = send;
        row.sendRequestButtonContainer = sendContainer;
        row.receivedRequestButtonContainer = receivedContainer;
        filter.elements = {{received, {FriendMatchState::RECEIVED}}};
        row.filter = filter;
    }
    // A friend with a match in the given state, whose match id is derived from the team id: "f1"
    // gets "m-f1". The coins are the challenge's cost.
    static FriendListEntryDataContainer Entry(const std::string& id, FriendMatchState match, bool handicap = false,
                                              std::uint32_t coins = 0) {
        return FriendListEntryDataContainer(Team(id), FriendMatchDataContainer(match, "m-" + id, handicap, coins), {});
    }
};

// A sent challenge leaves the send button visible but disabled, while NONE and RECEIVED enable it.
// The match type follows the handicap flag alone and the remove button follows the remove mode
// alone. The table starts with SENT, so the second case proves that a row disabled by its earlier
// use is enabled again.
TEST_F(SocialFriendTest, AFriendShowsItsChallengeStateAndAReusedRowStartsEnabled) {
    const struct {
        FriendMatchState match;
        bool handicap;
        bool removeMode;
        const char* state;
        const char* type;
        bool sendEnabled, receivedShown;
    } cases[] = {
        {FriendMatchState::SENT, false, false, "social/challenge_sent", "general/match", false, false},
        {FriendMatchState::NONE, false, true, "social/challenge_friend", "general/match", true, false},
        {FriendMatchState::RECEIVED, true, false, "social/challenge_friend", "social/handicap_match", true, true},
        {FriendMatchState::SENT, true, true, "social/challenge_sent", "social/handicap_match", false, false},
        {FriendMatchState::NONE, false, false, "social/challenge_friend", "general/match", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        row.Setup(Entry("f1", c.match, c.handicap, 50), c.removeMode);
        EXPECT_EQ(state.Text(), Term(c.state));
        EXPECT_EQ(type.Text(), Term(c.type));
        EXPECT_EQ(send.Active(), c.sendEnabled);
        // Checked apart from Active(): on a friend's row the button is never hidden, in contrast
        // to a found team, where a team that cannot be asked loses the button.
        EXPECT_TRUE(send.Object().IsActiveSelf());
        EXPECT_EQ(received.IsActiveSelf(), c.receivedShown);
        EXPECT_EQ(remove.Object().IsActiveSelf(), c.removeMode);
        EXPECT_TRUE(sendContainer.IsActiveSelf());
        EXPECT_FALSE(receivedContainer.IsActiveSelf());
        EXPECT_FALSE(versus.Object().IsActiveSelf());
        EXPECT_EQ(cost.Text(), shell::text::StringUtilities::GetCurrencyString(
                                   shell::text::StringUtilities::GameCurrencyType::COIN, 50));
        EXPECT_EQ(team.Text(), "f1 FC");
        EXPECT_EQ(manager.Text(), "A. Manager");
        EXPECT_EQ(skill.Text(), std::string(SKILL_SPRITE) + " 71");
        // Built with the same helper as the row uses, so the test fixes which colour and points go
        // in and that a space and the league's name follow, without depending on the sprite's
        // markup.
        EXPECT_EQ(ranking.Text(), shell::text::StringUtilities::GetColoredRankFlagSpriteString(
                                      "FFCC00", shell::text::StringUtilities::NO_LEAGUE_POINTS) +
                                      " Gold");
        EXPECT_EQ(row.UserGUID(), "f1");
    }
}

// Runs the row through its three uses one after the other. What must vanish between them is as
// important as what appears: a request swaps the containers, a found team swaps them back, and
// both remove the remove button.
TEST_F(SocialFriendTest, ARequestAndAFoundTeamShowTheirButtonsAndTheSentState) {
    // Leaves the row in the state hardest to clear, with the remove button shown and the send
    // button disabled, before it is reused for a request.
    row.Setup(Entry("f1", FriendMatchState::SENT), true);
    row.Setup(FriendRequestDataContainer(Team("r1"), "req-1"));
    EXPECT_TRUE(receivedContainer.IsActiveSelf());
    EXPECT_FALSE(sendContainer.IsActiveSelf());
    EXPECT_FALSE(remove.Object().IsActiveSelf());
    EXPECT_EQ(row.UserGUID(), "r1");

    const struct {
        bool canSend;
        const char* state;
    } cases[] = {{true, "social/send_request"}, {false, "social/player_busy_header"}, {true, "social/send_request"}};
    // A team that cannot be asked hides the send button and shows the busy text. The third case
    // repeats the first to prove that the button returns.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        row.Setup(TeamSearchDataContainer(Team("t1"), c.canSend));
        EXPECT_TRUE(sendContainer.IsActiveSelf());
        EXPECT_FALSE(receivedContainer.IsActiveSelf());
        EXPECT_FALSE(remove.Object().IsActiveSelf());
        EXPECT_EQ(send.Object().IsActiveSelf(), c.canSend);
        EXPECT_EQ(state.Text(), Term(c.state));
    }
    // The case before left the button visible, so its disappearance comes from this call alone.
    // The first argument selects the "sent" text, and the second, false, takes the button away.
    row.SetRequestSent(true, false);
    EXPECT_FALSE(send.Object().IsActiveSelf());
    EXPECT_EQ(state.Text(), Term("social/request_sent"));

    std::vector<bool> responses;
    int sends = 0, removes = 0;
    row.OnResponse.Add([&](bool yes) { responses.push_back(yes); });
    row.OnSend.Add([&] { ++sends; });
    row.OnRemove.Add([&] { ++removes; });
    // False goes first, then true, so the recorded list proves both the value and the order passed
    // on by the event.
    row.TriggerResponse(false);
    row.TriggerResponse(true);
    row.TriggerSend();
    row.TriggerRemove();
    EXPECT_EQ(responses, (std::vector<bool>{false, true}));
    EXPECT_EQ(sends, 1);
    EXPECT_EQ(removes, 1);
    row.OpenProfile();
    Settle();
    ASSERT_EQ(Stack(), (Texts{"HOME", "PROFILE"}));
    // The row has held "f1", "r1" and "t1" in turn, and the profile must open for the last one.
    EXPECT_EQ(transitions.Stack().back().dataContext->ID(), "t1");
}

// ---- the loan list's player ----

TEST_F(SocialRowsTest, APlayerThatCannotBeLoanedStaysDimmedWhileItScales) {
    // The identifier is shared state outside the fixture. Ownership of a player and the direction
    // of a loan are both judged against it, so it is set before any player is built and cleared at
    // the end of the test.
    client_data::callbacks::MyIdentifier::Set("me");
    SceneObject& object = root.CreateChild("Loan");
    auto& selection = *object.AddComponent<PlayerLoanSelection>();
    auto& container = *object.CreateChild("Player").AddComponent<player::PlayerContainer>();
    auto& dimming = *object.CreateChild("Dimming").AddComponent<engine::GroupVisibility>();
    auto& in = Image(object, "In");
    auto& out = Image(object, "Out");
    selection.playerContainer = container;
    selection.dimming = dimming;
    selection.transferInImage = in;
    selection.transferOutImage = out;
    const client_data::team::containers::TeamJerseyDataContainer jersey{
        ::Enum::Services::Team::JerseyPattern::DEFAULT, "FF0000", "00FF00", "0000FF"};
    const auto document = test_kit::player_data::HexTierPlayerConfig();
    // For a player that can be loaned, the scale runs from 0.8 to 1 and the dimming from 0.5 to 0
    // as the highlight goes from 0 to 1: 0.5 gives 0.9 and 0.25. Values outside are clamped, so 2
    // acts as 1 and -1 as 0. For the others the scale moves the same way but the dimming stays at
    // 0.5.
    const struct {
        bool listed;  // another team's
        const char* lender;  // of a running loan; none without one
        float highlight;
        float scale, dimmed;
    } cases[] = {
        {false, nullptr, 0.0F, 0.8F, 0.5F}, {false, nullptr, 0.5F, 0.9F, 0.25F}, {false, nullptr, 1.0F, 1.0F, 0.0F},
        {false, nullptr, 2.0F, 1.0F, 0.0F}, {false, nullptr, -1.0F, 0.8F, 0.5F}, {true, nullptr, 0.0F, 0.8F, 0.5F},
        {true, nullptr, 0.5F, 0.9F, 0.5F},  {true, nullptr, 1.0F, 1.0F, 0.5F},   {false, "me", 1.0F, 1.0F, 0.5F},
        {false, "other", 0.5F, 0.9F, 0.5F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.listed << " " << (c.lender ? c.lender : "-") << " at " << c.highlight);
        // Another team's player cannot be loaned out.
        auto record = test_kit::player_data::Player("p1", c.listed ? "other" : "me", "Ann", "Lee",
                                                    ::Enum::Services::Player::Nationality::SCOTLAND);
        test_kit::player_data::GiveSkills(*record, 60.0);
        client_data::transfer::loans::PlayerLoanDataContainer loan;
        // A running loan needs both halves: the contract names "loan-1" and the loan record
        // carries the same id. Without a lender the record keeps no such contract and the loan
        // stays empty.
        if (c.lender != nullptr) {
            record->Contract = std::make_shared<::Message::Services::Player::PlayerContract>();
            record->Contract->TransferLoan = "loan-1";
            loan = client_data::transfer::loans::PlayerLoanDataContainer(
                *test_kit::player_data::Loan("loan-1", c.lender, "p1", ::Enum::Services::Club::TransferLoanState::SIGNED));
        }
        const client_data::player::containers::PlayerDataContainer player(
            client_data::player::containers::PlayerContainerConfigs(test_kit::player_data::TranslationMap({}), document,
                                                                    test_kit::player_data::FortnightLeague()),
            record, 1.0F, false, loan);
        selection.SetupPlayer(player, jersey);
        const bool loaned = c.lender != nullptr;
        // Either reason is enough to block a loan: the player belongs to another team, or a loan
        // is already running, whichever side lent him.
        const bool canTransfer = !c.listed && !loaned;
        EXPECT_EQ(selection.CanTransfer(), canTransfer);
        // Set-up alone shows a loanable player undimmed, although a highlight of 0 would dim him
        // to 0.5. It must also undo the dimming left by the previous case.
        EXPECT_FLOAT_EQ(dimming.Opacity(), canTransfer ? 0.0F : 0.5F) << "before any highlight";
        // The lender decides the arrow: a player lent by "other" has come in, one lent by "me" has
        // gone out. Without a loan both images are hidden.
        EXPECT_EQ(in.Object().IsActiveSelf(), loaned && std::string(c.lender) != "me");
        EXPECT_EQ(out.Object().IsActiveSelf(), loaned && std::string(c.lender) == "me");
        selection.SetHighlighting(c.highlight);
        // The scale is read from the player's container, the part that is scaled, not from the
        // row's own object.
        const engine::Vector2 scale = engine::LayoutRect::On(container.Object()).LocalScale();
        EXPECT_FLOAT_EQ(scale.x, c.scale);
        EXPECT_FLOAT_EQ(scale.y, c.scale);
        EXPECT_FLOAT_EQ(dimming.Opacity(), c.dimmed);
    }
    // Clears the shared identifier so that later tests do not run as "me". The checks above are
    // all EXPECT, so a failed one does not skip this line.
    client_data::callbacks::MyIdentifier::Set(std::nullopt);
}

}  // namespace
}  // namespace game::views::social
